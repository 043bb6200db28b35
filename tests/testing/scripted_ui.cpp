/*
 * Plays the dialogs and status display for tests from scripted queues: a test queues the answers
 * it expects (questions, folder and file choices, nest names, print set-ups), and each dialog call
 * pops the front of its queue, checks that the prompt or title contains the queued fragment and
 * returns the queued reply. A call with nothing queued adds a gtest failure and returns a fallback
 * such as Refusal(buttons), std::nullopt or an empty string, and the destructor fails the test for
 * every queued entry never used. Messages, choices, waits, status texts and pointer changes are
 * recorded for later inspection, and the queueing methods return *this so that calls can be
 * chained.
 */
#include "testing/scripted_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tv::test_support {
namespace {

// Whether the button set shows this result; Yes under OkCancel, for example, gives false, as does
// a buttons value outside the enumerators.
bool Offers(MsgButtons buttons, MsgResult result) {
  switch (buttons) {
    case MsgButtons::Ok:
      return result == MsgResult::Ok;
    case MsgButtons::OkCancel:
      return result == MsgResult::Ok || result == MsgResult::Cancel;
    case MsgButtons::YesNo:
      return result == MsgResult::Yes || result == MsgResult::No;
    case MsgButtons::YesNoCancel:
      return result == MsgResult::Yes || result == MsgResult::No || result == MsgResult::Cancel;
  }
  return false;
}

}  // namespace

// Names used in failure messages; a value outside the enumerators prints as "?".
const char* ToString(MsgResult result) {
  switch (result) {
    case MsgResult::Ok:
      return "Ok";
    case MsgResult::Cancel:
      return "Cancel";
    case MsgResult::Yes:
      return "Yes";
    case MsgResult::No:
      return "No";
  }
  return "?";
}

const char* ToString(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok:
      return "Ok";
    case MsgButtons::OkCancel:
      return "OkCancel";
    case MsgButtons::YesNo:
      return "YesNo";
    case MsgButtons::YesNoCancel:
      return "YesNoCancel";
  }
  return "?";
}

const char* ToString(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::None:
      return "None";
    case MsgIcon::Information:
      return "Information";
    case MsgIcon::Warning:
      return "Warning";
    case MsgIcon::Critical:
      return "Critical";
    case MsgIcon::Question:
      return "Question";
  }
  return "?";
}

// An entry still queued means the code under test never made that call; each leftover is reported
// on its own, except print set-ups, which are reported as a single count.
ScriptedUi::~ScriptedUi() {
  for (const ExpectedAnswer& expected : answers_) {
    ADD_FAILURE() << "Expected question never asked: \"" << expected.fragment << "\" (answer "
                  << ToString(expected.answer) << ")";
  }
  for (const ExpectedFolder& expected : folders_) {
    ADD_FAILURE() << "Expected folder choice never made: \"" << expected.fragment << "\"";
  }
  for (const ExpectedFile& expected : files_) {
    ADD_FAILURE() << "Expected file choice never made: \"" << expected.fragment << "\"";
  }
  for (const ExpectedNestName& expected : nestNames_) {
    ADD_FAILURE() << "Expected nest-name dialog never shown (reply \"" << expected.reply << "\")";
  }
  if (!printSetups_.empty())
    ADD_FAILURE() << printSetups_.size() << " expected print set-up dialog(s) never shown";
}

ScriptedUi& ScriptedUi::ExpectPrintSetup(std::optional<core::PrintSetup> setup) {
  printSetups_.push_back(std::move(setup));
  return *this;
}

// Every call is counted, expected or not; a queued std::nullopt is handed back as it stands, like
// the unexpected case but without a failure.
std::optional<core::PrintSetup> ScriptedUi::AskPrintSetup() {
  ++printSetupCalls_;
  if (printSetups_.empty()) {
    ADD_FAILURE() << "Unexpected print set-up dialog";
    return std::nullopt;
  }
  // The entry is copied out before pop_front destroys it.
  auto setup = printSetups_.front();
  printSetups_.pop_front();
  return setup;
}

ScriptedUi& ScriptedUi::ExpectNestName(std::string reply, bool pressClear) {
  nestNames_.push_back({std::move(reply), pressClear});
  return *this;
}

// The proposed name is recorded before the queue is checked, so unexpected calls keep it too;
// clearNestDir runs only when the entry asks for it and a callback was given, before the reply is
// returned.
std::string ScriptedUi::AskNestName(const std::string& proposedName,
                                    const std::function<void()>& clearNestDir) {
  proposedNestNames_.push_back(proposedName);
  if (nestNames_.empty()) {
    ADD_FAILURE() << "Unexpected nest-name dialog proposing \"" << proposedName << "\"";
    return {};
  }
  const ExpectedNestName expected = nestNames_.front();
  nestNames_.pop_front();
  if (expected.pressClear && clearNestDir) clearNestDir();
  return expected.reply;
}

ScriptedUi& ScriptedUi::ExpectQuestion(std::string fragment, MsgResult answer) {
  answers_.push_back({std::move(fragment), answer});
  return *this;
}

ScriptedUi& ScriptedUi::ExpectFolderChoice(std::optional<std::string> folder, std::string promptFragment) {
  folders_.push_back({std::move(folder), std::move(promptFragment)});
  return *this;
}

ScriptedUi& ScriptedUi::ExpectFileChoice(std::optional<std::string> path, std::string titleFragment) {
  files_.push_back({std::move(path), std::move(titleFragment)});
  return *this;
}

// A static empty record gives callers a valid reference even after the failure for an empty
// history.
const RecordedMessage& ScriptedUi::LastMessage() const {
  static const RecordedMessage none{};
  if (messages_.empty()) {
    ADD_FAILURE() << "No message was shown";
    return none;
  }
  return messages_.back();
}

// Counts the recorded messages whose text contains the fragment anywhere.
std::size_t ScriptedUi::CountMessages(const std::string& fragment) const {
  return static_cast<std::size_t>(
      std::count_if(messages_.begin(), messages_.end(),
                    [&](const RecordedMessage& m) { return m.text.find(fragment) != std::string::npos; }));
}

// Messages start answered Ok and only questions consume the queue; a fragment mismatch still
// returns the queued answer, but an answer the buttons do not offer is replaced by
// Refusal(buttons); every message is recorded.
MsgResult ScriptedUi::Message(const std::string& text, const std::string& title, MsgIcon icon,
                              MsgButtons buttons) {
  RecordedMessage message{text, title, icon, buttons, MsgResult::Ok};
  if (message.IsQuestion()) {
    if (answers_.empty()) {
      message.answer = Refusal(buttons);
      ADD_FAILURE() << "Unexpected question (" << ToString(buttons) << ", title \"" << title << "\"): \""
                    << text << "\"; answered " << ToString(message.answer);
    } else {
      const ExpectedAnswer expected = answers_.front();
      answers_.pop_front();
      message.answer = expected.answer;
      if (text.find(expected.fragment) == std::string::npos) {
        ADD_FAILURE() << "Question \"" << text << "\" does not contain the expected \"" << expected.fragment
                      << "\"";
      }
      if (!Offers(buttons, expected.answer)) {
        ADD_FAILURE() << "Queued answer " << ToString(expected.answer) << " is not a button of "
                      << ToString(buttons) << " for \"" << text << "\"";
        message.answer = Refusal(buttons);
      }
    }
  }
  messages_.push_back(message);
  return message.answer;
}

// An unexpected call answers std::nullopt; a prompt mismatch fails but still returns the queued
// folder.
std::optional<std::string> ScriptedUi::ChooseFolder(const std::string& title, const std::string& prompt,
                                                    const std::string& startFolder) {
  RecordedFolderChoice choice{title, prompt, startFolder, std::nullopt};
  if (folders_.empty()) {
    ADD_FAILURE() << "Unexpected folder choice \"" << title << "\": \"" << prompt << "\"; cancelled";
  } else {
    ExpectedFolder expected = folders_.front();
    folders_.pop_front();
    if (prompt.find(expected.fragment) == std::string::npos) {
      ADD_FAILURE() << "Folder prompt \"" << prompt << "\" does not contain the expected \""
                    << expected.fragment << "\"";
    }
    choice.answer = expected.folder;
  }
  folderChoices_.push_back(choice);
  return choice.answer;
}

// Shared by the open and save dialogs, with the save flag kept in the record; the queue and checks
// work as for folders.
std::optional<std::string> ScriptedUi::ChooseFile(bool save, const FileChoice& choice) {
  RecordedFileChoice record{save, choice, std::nullopt};
  if (files_.empty()) {
    ADD_FAILURE() << "Unexpected file dialog \"" << choice.title << "\"; cancelled";
  } else {
    ExpectedFile expected = files_.front();
    files_.pop_front();
    if (choice.title.find(expected.fragment) == std::string::npos) {
      ADD_FAILURE() << "File dialog \"" << choice.title << "\" does not contain the expected \""
                    << expected.fragment << "\"";
    }
    record.answer = expected.path;
  }
  fileChoices_.push_back(record);
  return record.answer;
}

std::optional<std::string> ScriptedUi::ChooseFileToOpen(const FileChoice& choice) {
  return ChooseFile(false, choice);
}

std::optional<std::string> ScriptedUi::ChooseFileToSave(const FileChoice& choice) {
  return ChooseFile(true, choice);
}

// Records the wait and advances the scripted clock modulo 86400 seconds, so it wraps past a day:
// 86000 plus 600 gives 200.
void ScriptedUi::WaitWithoutEvents(double seconds) {
  waits_.push_back(seconds);
  timeOfDay_ = std::fmod(timeOfDay_ + seconds, 86400.0);
}

// Replaces any moves still pending; the next ChooseFolderFollowing uses them up.
ScriptedUi& ScriptedUi::MoveFolderSelection(std::vector<std::string> folders) {
  folderMoves_ = std::move(folders);
  return *this;
}

std::optional<std::string> ScriptedUi::ChooseFolderFollowing(
    const std::string& title, const std::string& prompt, const std::string& startFolder,
    const std::function<void(const std::string&)>& selectionChanged) {
  // Swapping empties folderMoves_ first, so each list of moves is used once, even when no callback
  // is given.
  std::vector<std::string> moves;
  moves.swap(folderMoves_);
  if (selectionChanged) {
    for (const std::string& folder : moves) selectionChanged(folder);
  }
  return ChooseFolder(title, prompt, startFolder);
}

// Runs the callback a test supplied, or fails when none was set.
void ScriptedUi::ShowConfigFileDialog() {
  if (!configFileDialog_) {
    ADD_FAILURE() << "Unexpected configuration-file dialog";
    return;
  }
  configFileDialog_();
}

// Keeps the latest text per panel key, plus every write in order in the history.
void ScriptedUi::SetStatus(StatusPanel panel, const std::string& text) {
  const std::string key = StatusPanelKey(panel);
  status_[key] = text;
  statusHistory_.emplace_back(key, text);
}

// The work runs at once on the calling thread; the counter records how often background work was
// asked for.
void ScriptedUi::RunWhileHandlingEvents(const std::function<void()>& work) {
  ++backgroundWorkCalls_;
  work();
}

// A panel never set reads as an empty string.
std::string ScriptedUi::Status(const std::string& panelKey) const {
  const auto found = status_.find(panelKey);
  return found == status_.end() ? std::string() : found->second;
}

// Keeps the current pointer and every change in order.
void ScriptedUi::SetPointer(Pointer pointer) {
  pointer_ = pointer;
  pointerHistory_.push_back(pointer);
}

// Counts the calls and runs a test's hook, if one is set, so a test can act in the middle of the
// work.
void ScriptedUi::ProcessEvents() {
  ++processEventsCalls_;
  if (processEventsHook_) processEventsHook_();
}

}  // namespace tv::test_support
