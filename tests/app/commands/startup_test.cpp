// The start-up and shut-down sequences on a program folder seeded from the samples: their order,
// the folders and files they make or write, the INI's viewer options, and the program folder's
// fallback for an executable in a folder that cannot be written.
#include "commands/startup.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/program_folder.h"
#include "stock/stock_cells.h"
#include "support/ini.h"
#include "support/user_settings.h"
#include "testing/scripted_ui.h"
#include "testing/temp_folder.h"
#include "viewer/viewer_procedures.h"

namespace tv::commands {
namespace {

namespace fs = std::filesystem;
using test_support::ReadText;

class StartupTest : public ::testing::Test {
 protected:
  // Copies the samples into the temporary folder, so the executable's folder holds a working
  // configuration and stock file. The printer fonts are stubbed, and the time of day 36000 set
  // here is what Startup records as SplashStart.
  StartupTest() {
    fs::copy(fs::path(TAVOLIN_SOURCE_DIR) / "samples", folder_.Path(), fs::copy_options::recursive);
    program_.RegistryFolder = folder_.Path() + "registry";
    program_.PrinterFonts = [] { return std::vector<std::string>{"Sans"}; };
    ui_.SetTimeOfDay(36000);
  }

  // Steps that note their names (and the event pumps between them) in order.
  StartupSteps RecordingSteps() {
    // Records each event pump, so the test can see that the splash is followed by a pump before
    // the next step.
    ui_.SetProcessEventsHook([this] { order_.push_back("events"); });
    StartupSteps steps;
    steps.ShowSplash = [this] { order_.push_back("splash"); };
    steps.BuildToolbar = [this] { order_.push_back("toolbar"); };
    steps.PlaceInputWindow = [this] { order_.push_back("input"); };
    steps.PlaceStockWindow = [this] { order_.push_back("stock"); };
    steps.PlaceViewer = [this] {
      order_.push_back("viewer");
      // The width PlaceViewer returns is what Startup stores as RightPaneWidth.
      return 14000L;
    };
    return steps;
  }
  // The executable's own folder is writable, so ProgramFolder makes it the program folder.
  std::string Exe() const { return folder_.Path() + "tavolin"; }

  test_support::TempFolder folder_;
  test_support::ScriptedUi ui_;
  core::Program program_{ui_};
  std::vector<std::string> order_;
};

TEST_F(StartupTest, RunsItsStepsInOrderAndPreparesTheProgramFolder) {
  std::vector<core::Change> notices;
  // NestFiles starts non-empty, so the test can check that Startup both empties it and sends a
  // NestFiles change notice.
  auto listening = program_.Changes.Subscribe([&](core::Change c) { notices.push_back(c); });
  program_.NestFiles = {"old"};
  ASSERT_EQ(Startup(program_, Exe(), RecordingSteps()), StartupResult::Started);

  ASSERT_GE(order_.size(), 6u);
  EXPECT_EQ(order_[0], "splash");
  EXPECT_EQ(order_[1], "events");
  std::vector<std::string> windows;
  // Event pumps may fall anywhere between the window steps, so they are dropped before the order
  // of the steps is compared.
  for (const std::string& step : order_) {
    if (step != "events") windows.push_back(step);
  }
  EXPECT_EQ(windows, (std::vector<std::string>{"splash", "toolbar", "input", "stock", "viewer"}));

  EXPECT_EQ(program_.SplashStart, 36000);
  EXPECT_EQ(program_.AppDir, folder_.Path());
  EXPECT_EQ(program_.IniPath, folder_.Path() + "TAVO.INI");
  EXPECT_TRUE(fs::is_directory(folder_.Path() + "TMP"));
  EXPECT_TRUE(fs::is_directory(folder_.Path() + "NestTmp"));
  EXPECT_EQ(support::GetUserSetting(program_, "Paths", "Executable"), folder_.Path());
  EXPECT_EQ(program_.RightPaneWidth, 14000);
  EXPECT_EQ(program_.DXF1.TmpFileNamePath(), folder_.Path() + "TMP/");
  EXPECT_TRUE(program_.NestFiles.empty());
  EXPECT_NE(std::find(notices.begin(), notices.end(), core::Change::NestFiles), notices.end());
  // The input window's load read the configuration and the material window's the stock.
  EXPECT_EQ(program_.FrameSetCaption, "Tavo.CFG");
  EXPECT_FALSE(program_.SSList.CellText(1, 2).empty());
  // The splash stays up 3 seconds, without handling events.
  EXPECT_EQ(ui_.Waits(), (std::vector<double>{3}));
  EXPECT_EQ(ui_.SplashCloseCalls(), 1);
}

TEST_F(StartupTest, FoldersThatExistAlreadyAreNoError) {
  // Folders and a nest file that exist before the start must not produce messages; any message
  // shown is reported as a failure.
  fs::create_directories(folder_.Path() + "TMP");
  fs::create_directories(folder_.Path() + "NestTmp");
  fs::create_directories(folder_.Path() + "Nests");
  test_support::WriteText(folder_.Path() + "Nests/NEST001.DXF", "0\nEOF\n");
  ASSERT_EQ(Startup(program_, Exe()), StartupResult::Started);
  for (const auto& message : ui_.Messages()) ADD_FAILURE() << message.title << ": " << message.text;
}

TEST_F(StartupTest, WithoutConfigurationTheProgramEndsBeforeTheWindowsArePlaced) {
  fs::remove(folder_.Path() + "Tavo.CFG");
  // Without Tavo.CFG the start stops with one message and never runs the window steps that read
  // the configuration.
  EXPECT_EQ(Startup(program_, Exe(), RecordingSteps()), StartupResult::NoConfiguration);
  EXPECT_EQ(ui_.CountMessages("Configuration file not found"), 1u);
  for (const char* step : {"input", "stock", "viewer"}) {
    EXPECT_EQ(std::find(order_.begin(), order_.end(), step), order_.end()) << step;
  }
}

TEST_F(StartupTest, ViewerOptionsFollowTheIniRules) {
  const struct {
    const char* options;  // lines of [Options]
    bool printBlack, displayBlack;
    int backColor;
    float zoomLeft, zoomRight;  // 0: the drawing's own value stays
  } cases[] = {
      {"", false, false, 0, 0, 0},
      {"PrintBlack= 1\nDisplayBlack= 0\nBackColor= 16777215\nZoomLeft=150\nZoomRight=75\n", true, false,
       16777215, 150, 75},
      {"PrintBlack=2\nDisplayBlack=-1\nBackColor=255.5\nZoomLeft=0\nZoomRight=-20\n", true, true, 256, 0, 0},
  };
  for (const auto& c : cases) {
    test_support::ScriptedUi ui;
    core::Program program(ui);
    program.AppDir = folder_.Path();
    program.IniPath = folder_.Path() + "case.ini";
    test_support::WriteText(program.IniPath, std::string("[Options]\n") + c.options);
    const float ownLeft = program.DXF1.SpotZoomLeft();
    const float ownRight = program.DXF1.SpotZoomRight();
    ApplyViewerOptions(program);
    EXPECT_EQ(program.DXF1.PrintBlackWhite(), c.printBlack) << c.options;
    EXPECT_EQ(program.DXF1.DisplayBlackWhite(), c.displayBlack) << c.options;
    EXPECT_EQ(program.DXF1.BackColor(), c.backColor) << c.options;
    EXPECT_EQ(program.DXF1.SpotZoomLeft(), c.zoomLeft > 0 ? c.zoomLeft : ownLeft) << c.options;
    EXPECT_EQ(program.DXF1.SpotZoomRight(), c.zoomRight > 0 ? c.zoomRight : ownRight) << c.options;
  }
}

TEST_F(StartupTest, TheSpotZoomPanelShowsThePercentagesOfTheIniOnceStarted) {
  test_support::WriteText(folder_.Path() + "TAVO.INI",
                          "[Config]\r\nCfgFile=Tavo.CFG\r\n[Options]\r\nZoomLeft=80\r\nZoomRight=120\r\n");
  StartupSteps steps;
  // The viewer's activation shows the percentages in force when it comes up.
  steps.PlaceViewer = [this] {
    // Startup applies the INI's zoom percentages before PlaceViewer is called, so the panel shows
    // 80 and 120 from the INI.
    viewer::ShowSpotZoomStatus(program_);
    return 14000L;
  };
  ASSERT_EQ(Startup(program_, Exe(), steps), StartupResult::Started);
  EXPECT_EQ(ui_.Status(core::StatusPanel::ZoomPct), "Spot Zoom (L/R): 80% / 120% ");
}

TEST_F(StartupTest, ShutdownSavesStockSettingsAndTheirNameWithoutAsking) {
  ASSERT_EQ(Startup(program_, Exe()), StartupResult::Started);
  program_.SSList.SetCellText(3, 2, "BIRCH PLY 18");
  program_.FrameSetCaption = "Shop.CFG";
  ui_.ClearMessages();

  // Shutdown returns the failures of its steps. Empty means Mat.dat, the configuration under the
  // FrameSetCaption name and the INI's CfgFile entry were all written, with no questions asked.
  EXPECT_TRUE(Shutdown(program_).empty());
  EXPECT_TRUE(ui_.Messages().empty());
  EXPECT_NE(ReadText(folder_.Path() + "Mat.dat").find("BIRCH PLY 18"), std::string::npos);
  EXPECT_NE(ReadText(folder_.Path() + "Shop.CFG").find("Nest Name,NEST"), std::string::npos);
  EXPECT_EQ(support::ReadIni(program_, "Config", "CfgFile"), "Shop.CFG");
}

// A configuration or "Mat.dat" that start-up reads only in part is kept as it is while what it
// gave stands; a change of the operator's, or a run's stock update, used to vanish at shut-down
// without a word. Now the change is saved, and the next start shows it.
TEST(StartupDamagedFiles, AFileReadOnlyInPartIsKeptUntilWhatItGaveChanges) {
  const struct {
    const char* file;
    std::string (*damage)(const std::string& good);
    void (*change)(core::Program& program);  // the cell (1, 2) of the settings, (1, Qty) of the stock
    std::string (*shown)(const core::Program& program);
    const char* saved;
  } cases[] = {
      {"Tavo.CFG", [](const std::string& good) { return good + "Broken line\r\n"; },
       [](core::Program& p) { p.Settings.UserEditText(1, 2, "12"); },
       [](const core::Program& p) { return p.Settings.CellText(1, 2); }, "Perimeter Margin,12\r\n"},
      // The run's stock update writes its counts so.
      {"Mat.dat",
       [](const std::string& good) { return good.substr(0, good.rfind("end\n")) + "bogus\nend\n"; },
       [](core::Program& p) { stock::SetStockCell(p, 1, stock::kColQty, "12"); },
       [](const core::Program& p) { return stock::GetStockCell(p, 1, stock::kColQty); }, "cell\t1\t5\t12\n"},
  };
  for (const auto& c : cases) {
    // Unchanged, the damaged file must stay byte for byte as it is. Changed, it must be rewritten
    // with the edit, and a new start must read it without the kept-as-is message and show 12.
    for (const bool changed : {false, true}) {
      SCOPED_TRACE(std::string(c.file) + (changed ? " changed" : " unchanged"));
      test_support::TempFolder folder;
      fs::copy(fs::path(TAVOLIN_SOURCE_DIR) / "samples", folder.Path(), fs::copy_options::recursive);
      const std::string path = folder.Path() + c.file;
      const std::string damaged = c.damage(ReadText(path));
      test_support::WriteText(path, damaged);
      auto start = [&](core::Program& program) {
        program.RegistryFolder = folder.Path() + "registry";
        program.PrinterFonts = [] { return std::vector<std::string>{"Sans"}; };
        ASSERT_EQ(Startup(program, folder.Path() + "tavolin"), StartupResult::Started);
      };
      {
        test_support::ScriptedUi ui;
        core::Program program(ui);
        start(program);
        ASSERT_EQ(ui.CountMessages("The file is kept as it is until"), 1u);
        if (changed) c.change(program);
        EXPECT_TRUE(Shutdown(program).empty());
      }
      const std::string after = ReadText(path);
      if (!changed) {
        EXPECT_EQ(after, damaged);
        continue;
      }
      EXPECT_NE(after.find(c.saved), std::string::npos);
      test_support::ScriptedUi ui;
      core::Program program(ui);
      start(program);
      EXPECT_EQ(ui.CountMessages("The file is kept as it is until"), 0u);
      EXPECT_EQ(c.shown(program), "12");
    }
  }
}

TEST_F(StartupTest, ShutdownGoesOnPastAStepThatFails) {
  ASSERT_EQ(Startup(program_, Exe()), StartupResult::Started);
  // "Mat.dat" cannot be written where a folder of that name stands.
  program_.MaterialDataPath = folder_.Path() + "stock/";
  fs::create_directories(folder_.Path() + "stock/Mat.dat");
  program_.FrameSetCaption = "Shop.CFG";
  const std::vector<std::string> failures = Shutdown(program_);
  ASSERT_EQ(failures.size(), 1u);
  // The one failure names Mat.dat, and the steps after it still write the configuration and the
  // INI entry.
  EXPECT_NE(failures[0].find("Mat.dat"), std::string::npos);
  EXPECT_TRUE(fs::exists(folder_.Path() + "Shop.CFG"));
  EXPECT_EQ(support::ReadIni(program_, "Config", "CfgFile"), "Shop.CFG");
}

TEST_F(StartupTest, ASecondProgramOnTheFolderIsRefusedAndTheFirstKeepsItsSaves) {
  ASSERT_EQ(Startup(program_, Exe()), StartupResult::Started);

  test_support::ScriptedUi secondUi;
  core::Program second(secondUi);
  second.RegistryFolder = program_.RegistryFolder;
  std::vector<std::string> steps;
  StartupSteps secondSteps;
  secondSteps.ShowSplash = [&steps] { steps.push_back("splash"); };
  secondSteps.BuildToolbar = [&steps] { steps.push_back("toolbar"); };
  // The second program on the same folder gets only as far as the splash, which it closes. It
  // shows one message naming the folder and reads no stock.
  EXPECT_EQ(Startup(second, Exe(), secondSteps), StartupResult::AlreadyRunning);
  EXPECT_EQ(steps, std::vector<std::string>{"splash"});
  EXPECT_EQ(secondUi.SplashCloseCalls(), 1);
  ASSERT_EQ(secondUi.Messages().size(), 1u);
  EXPECT_NE(secondUi.LastMessage().text.find("already running"), std::string::npos);
  EXPECT_NE(secondUi.LastMessage().text.find(folder_.Path()), std::string::npos);
  EXPECT_EQ(second.SSList.CellText(1, 2), "");  // it read nothing of the folder
  // Both programs run in this test's process, so the holder the second one sees is this process's
  // id.
  EXPECT_EQ(ProgramFolderHolder(second), static_cast<long>(getpid()));

  // The first one's edit is what the folder keeps.
  program_.SSList.SetCellText(1, 5, "5");
  EXPECT_TRUE(Shutdown(program_).empty());
  EXPECT_NE(ReadText(folder_.Path() + "Mat.dat").find("cell\t1\t5\t5\n"), std::string::npos);

  // Once the first program is gone the folder is free again.
  program_.ProgramFolderLock.Release();
  EXPECT_EQ(Startup(second, Exe()), StartupResult::Started);
}

TEST_F(StartupTest, ALockFileLeftByACrashDoesNotStopTheStart) {
  // A lock file from a run that did not shut down, whose holder is not running, is taken over, and
  // the program then holds the lock itself.
  test_support::WriteText(folder_.Path() + kProgramLockName, "4194304 lost-host\n");
  EXPECT_EQ(Startup(program_, Exe()), StartupResult::Started);
  EXPECT_TRUE(program_.ProgramFolderLock.Held());
  // Starting the same program again does not shut it out of its own folder.
  EXPECT_EQ(Startup(program_, Exe()), StartupResult::Started);
}

TEST_F(StartupTest, TemporaryFilesOfCutShortWritesAreRemovedFromTheProgramsFolders) {
  // Every file is made two hours old before the start.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
  const struct {
    const char* file;
    bool removed;
  } files[] = {
      {".Mat.dat.~1234", true},
      {"Nests/.JOB001.DXF.~77", true},
      {"CSV/.JOB001.CSV.~5", true},
      {"Nests/JOB001.DXF", false},
      {"Nests/.JOB001.DXF.~x1", false},
      {"Parts/.B1_Back.dxf.~9", false},
      {"Nests/old/.JOB001.DXF.~3", false},
  };
  for (const auto& f : files) {
    test_support::WriteText(folder_.Path() + f.file, "0\nEOF\n");
    fs::last_write_time(folder_.Path() + f.file, old);
  }
  ASSERT_EQ(Startup(program_, Exe()), StartupResult::Started);
  for (const auto& f : files) EXPECT_EQ(fs::exists(folder_.Path() + f.file), !f.removed) << f.file;
}

TEST(ProgramFolderTest, ExecutableFolderWhenWritableElseTheUsersDataFolder) {
  test_support::TempFolder folder;
  // A writable executable folder is returned as it is, with a trailing slash.
  EXPECT_EQ(ProgramFolder(folder.Path() + "tavolin"), folder.Path());

  const char* saved = getenv("XDG_DATA_HOME");
  const std::string before = saved ? saved : "";
  setenv("XDG_DATA_HOME", (folder.Path() + "data").c_str(), 1);
  // A folder that does not exist cannot be written, so the fallback is XDG_DATA_HOME followed by
  // tavolin/, which is created.
  const std::string fallback = ProgramFolder("/nonexistent-tavolin-folder/bin/tavolin");
  // XDG_DATA_HOME is restored before the checks, so a failing check cannot leave it changed for
  // later tests.
  if (saved) {
    setenv("XDG_DATA_HOME", before.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
  EXPECT_EQ(fallback, folder.Path() + "data/tavolin/");
  EXPECT_TRUE(fs::is_directory(fallback));
}

}  // namespace
}  // namespace tv::commands
