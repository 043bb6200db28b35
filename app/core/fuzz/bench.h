// A program in a folder of its own for the readers' fuzz checks: nothing reaches the user's
// registry store, INI file or folders.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/program.h"
#include "core/quiet_ui.h"

namespace tv::core {

// Nobody at the keyboard, but it counts the messages shown (so a check can ask whether a
// failure was reported) and picks the file the check names in the file dialogs.
class FuzzUi : public QuietUi {
 public:
  int MessageCount = 0;
  std::string LastMessage;
  std::optional<std::string> FileToOpen;
  std::optional<std::string> FileToSave;
  std::function<void()> ConfigFileDialog;  // what picking in the configuration-file dialog does

  MsgResult Message(const std::string& text, const std::string& title, MsgIcon icon,
                    MsgButtons buttons) override {
    ++MessageCount;
    LastMessage = text;
    return QuietUi::Message(text, title, icon, buttons);
  }
  std::optional<std::string> ChooseFileToOpen(const FileChoice&) override { return FileToOpen; }
  std::optional<std::string> ChooseFileToSave(const FileChoice&) override { return FileToSave; }
  void ShowConfigFileDialog() override {
    if (ConfigFileDialog) ConfigFileDialog();
  }
};

struct FuzzBench {
  // folder ends in "/".
  explicit FuzzBench(const std::string& folder) : program(ui) {
    std::filesystem::create_directories(folder + "app");
    program.AppDir = folder + "app/";
    program.IniPath = program.AppDir + "TAVO.INI";
    program.TmpDir = program.AppDir + "TMP/";
    program.NestTmpDir = program.AppDir + "NestTmp/";
    program.RegistryFolder = folder + "registry";
    program.PrinterFonts = [] { return std::vector<std::string>{"Sans", "Serif"}; };
  }
  FuzzUi ui;
  Program program;
};

}  // namespace tv::core
