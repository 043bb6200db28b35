// QuietUi: the Ui port with nobody at the keyboard, the base of every stand-in for a person
// (the tests' scripted Ui, the benchmarks', the fuzz checks'). Every box gets the answer of a
// person who closes it unread, every dialog is cancelled, the clock stands at midnight, work runs
// at once on the caller's thread, and nothing is shown. A stand-in overrides only what its job
// needs answered or recorded, so a method added to the port needs one answer here. The program's
// own QtUi does not derive from it: it must answer every method itself.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/ui_port.h"

namespace tv::core {

class QuietUi : public Ui {
 public:
  // The answer least likely to do something: OK where it is the only button, No to a Yes/No
  // question, Cancel otherwise.
  static MsgResult Refusal(MsgButtons buttons) {
    switch (buttons) {
      case MsgButtons::Ok:
        return MsgResult::Ok;
      case MsgButtons::YesNo:
        return MsgResult::No;
      case MsgButtons::OkCancel:
      case MsgButtons::YesNoCancel:
        return MsgResult::Cancel;
    }
    return MsgResult::Cancel;
  }

  MsgResult Message(const std::string&, const std::string&, MsgIcon, MsgButtons buttons) override {
    return Refusal(buttons);
  }
  std::optional<std::string> ChooseFolder(const std::string&, const std::string&,
                                          const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> ChooseFolderFollowing(const std::string&, const std::string&, const std::string&,
                                                   const std::function<void(const std::string&)>&) override {
    return std::nullopt;
  }
  std::optional<std::string> ChooseFileToOpen(const FileChoice&) override { return std::nullopt; }
  std::optional<std::string> ChooseFileToSave(const FileChoice&) override { return std::nullopt; }
  double TimeOfDay() override { return 0; }
  void WaitWithoutEvents(double) override {}
  void CloseSplash() override {}
  void ShowConfigFileDialog() override {}
  std::string AskNestName(const std::string&, const std::function<void()>&) override { return {}; }
  std::optional<PrintSetup> AskPrintSetup() override { return std::nullopt; }
  void SetStatus(StatusPanel, const std::string&) override {}
  void SetPointer(Pointer) override {}
  void ProcessEvents() override {}
  void RunWhileHandlingEvents(const std::function<void()>& work) override { work(); }
  void RaiseMainWindow() override {}
  void ActivateWindowByTitle(const std::string&) override {}
  void OpenUrl(const std::string&) override {}
};

}  // namespace tv::core
