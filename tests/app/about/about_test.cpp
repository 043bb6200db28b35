/*
 * Tests the about box texts, the system-facts report, the system-information command and the help
 * index. System facts are gathered from files under a root folder passed in, so the tests write
 * os-release, kernel and proc files into a temporary folder and look for the lines the report
 * builds from them; an empty folder checks the fallbacks. SysInfoTest points the program at a
 * temporary registry folder and replaces the tool launcher with one that records each path and
 * returns a chosen result. This shows which store entry picks the tool, and when the program's own
 * message box is shown instead. The help tests check where the built-in manual is written and
 * which file URL is opened.
 */
#include "about/about.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "registry/registry.h"
#include "testing/run_command.h"
#include "testing/scripted_ui.h"
#include "testing/temp_folder.h"

namespace tv::about {
namespace {

using test_support::ScriptedUi;
using test_support::TempFolder;

TEST(About, TextsAndTheVersionOfThisBuild) {
  EXPECT_EQ(AboutCaption(), "About Tavolin");
  EXPECT_EQ(VersionText(), std::string("Version ") + TAVOLIN_PROJECT_VERSION);
  // The three-number form joins the numbers with dots and no padding, so a two-digit major number
  // comes out as it is.
  EXPECT_EQ(VersionText(2, 0, 17), "Version 2.0.17");
  EXPECT_EQ(VersionText(10, 3, 0), "Version 10.3.0");
}

TEST(About, SystemFactsAreReadFromTheSystemsFiles) {
  TempFolder root;
  root.Write("etc/os-release", "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
  root.Write("proc/sys/kernel/ostype", "Linux\n");
  root.Write("proc/sys/kernel/osrelease", "6.1.0-18-amd64\n");
  // Two processor blocks with the same model name are reported as that model once, with a count of
  // 2 logical processors.
  root.Write(
      "proc/cpuinfo",
      "processor\t: 0\nmodel name\t: AMD Ryzen 7 5700G\n\nprocessor\t: 1\nmodel name\t: AMD Ryzen 7 5700G\n");
  // 16777216 kB divided by 1024 twice gives the 16.0 GB total, and MemAvailable's 8388608 kB gives
  // the 8.0 GB in brackets; the MemFree line is not what the report shows.
  root.Write("proc/meminfo", "MemTotal:       16777216 kB\nMemFree: 1 kB\nMemAvailable:    8388608 kB\n");
  ScriptedUi ui;
  core::Program program(ui);
  program.AppDir = "/opt/tavolin/";
  const std::string text = SystemInfoText(GatherSystemFacts(program, root.Path()));
  // Each report line ends with \r\n, so a search that includes the ending also proves the line
  // holds nothing after its value.
  for (const char* line : {"Distribution: Debian GNU/Linux 12 (bookworm)\r\n",
                           "Processor: AMD Ryzen 7 5700G, 2 logical processors\r\n",
                           "Memory: 16.0 GB (8.0 GB available)\r\n", "Program folder: /opt/tavolin/\r\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
  }
  EXPECT_NE(text.find("Kernel: Linux 6.1.0-18-amd64"), std::string::npos) << text;
  EXPECT_NE(text.find(std::string("Program: Tavolin ") + TAVOLIN_PROJECT_VERSION), std::string::npos) << text;

  // A system that lets nothing be read still gives every line.
  TempFolder empty;
  // With nothing readable, GatherSystemFacts still returns its 6 lines, filling in "unknown" where
  // a value could not be read.
  const auto facts = GatherSystemFacts(program, empty.Path());
  EXPECT_EQ(facts.lines.size(), 6u);
  EXPECT_NE(SystemInfoText(facts).find("Memory: unknown\r\n"), std::string::npos);
}

// Each test reads the registry through a fresh Registry on the same temporary folder the program
// uses, so values set through Store() are what StartSysInfo finds.
class SysInfoTest : public ::testing::Test {
 protected:
  SysInfoTest() { program.RegistryFolder = store.Path(); }
  registry::Registry Store() { return registry::Registry(store.Path()); }
  // Records every path the command tries to start and reports success or failure as startWorks
  // says.
  bool Start(const std::string& tool) {
    started.push_back(tool);
    return startWorks;
  }
  void Run() {
    // A single fact is passed, so when the program's own box is shown its whole text is "Kernel:
    // X\r\n".
    StartSysInfo(
        program, [this](const std::string& tool) { return Start(tool); }, SystemFacts{{{"Kernel", "X"}}});
  }

  TempFolder store, tools;
  ScriptedUi ui;
  core::Program program{ui};
  std::vector<std::string> started;
  bool startWorks = true;
};

TEST_F(SysInfoTest, WithoutAConfiguredToolTheProgramsOwnBoxTellsTheFacts) {
  Run();
  EXPECT_TRUE(started.empty());
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.LastMessage().text, "Kernel: X\r\n");
  EXPECT_EQ(ui.LastMessage().title, "System Information");
}

TEST_F(SysInfoTest, TheToolPathIsStartedFirst) {
  // A PATH value under the tool's key is started directly, and no message box follows a start that
  // works.
  Store().SetString(registry::Root::LocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH",
                    "/usr/bin/hardinfo");
  Run();
  EXPECT_EQ(started, std::vector<std::string>{"/usr/bin/hardinfo"});
  EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(SysInfoTest, TheToolFolderCountsOnlyWhenItHoldsTheTool) {
  // The folder value is joined with the tool's file name, so the folder path must end in a
  // separator; an empty folder is passed over until the file exists.
  Store().SetString(registry::Root::LocalMachine, "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO",
                    tools.Path());
  Run();  // the folder has no tool: the program's own box
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(ui.LastMessage().title, "System Information");

  tools.Write("MSINFO32.EXE", "");
  Run();
  EXPECT_EQ(started, std::vector<std::string>{tools.Path() + "MSINFO32.EXE"});
}

TEST_F(SysInfoTest, AToolThatDoesNotStartIsReported) {
  Store().SetString(registry::Root::LocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH",
                    "/nowhere/msinfo");
  // When the launcher reports failure, the command shows kSysInfoUnavailable rather than the facts
  // box.
  startWorks = false;
  Run();
  EXPECT_EQ(ui.LastMessage().text, kSysInfoUnavailable);
}

// Help opened nothing in the program folder the README's set-up makes (scripts/run leaves no
// manual there) nor in an installed copy's data folder: "The help file could not be opened".
// The manual built into the program is written into the program's TMP folder and opened.
TEST(HelpIndex, OpensTheManualWhereverTheProgramRuns) {
  const std::string manual =
      test_support::ReadText(std::string(TAVOLIN_SOURCE_DIR) + "/samples/Tavolin.html");
  TempFolder seeded;
  const test_support::CommandResult seeding = test_support::RunCommand(
      std::string(TAVOLIN_SOURCE_DIR) + "/scripts/seed-program-folder '" + seeded.Path() + "' 2>&1");
  ASSERT_EQ(seeding.exitCode, 0) << seeding.output;
  ASSERT_TRUE(std::filesystem::exists(seeded.Path() + "Tavo.CFG"));
  TempFolder installed;  // an installed copy's data folder before its first start
  TempFolder own;
  own.Write("Tavolin.html", "<html>the shop's own manual</html>");
  // Three cases: a folder seeded by the script with TmpDir set, an installed copy whose TmpDir is
  // still empty yet whose manual lands in its TMP subfolder, and a folder with its own
  // Tavolin.html, which is opened where it stands instead of being replaced.
  const struct {
    const char* name;
    std::string appDir;
    std::string tmpDir;
    std::string opened;
    std::string content;
  } cases[] = {
      {"seeded by scripts/run", seeded.Path(), seeded.Path() + "TMP/", seeded.Path() + "TMP/Tavolin.html",
       manual},
      {"installed, TMP not made yet", installed.Path(), "", installed.Path() + "TMP/Tavolin.html", manual},
      {"a manual of its own", own.Path(), own.Path() + "TMP/", own.Path() + "Tavolin.html",
       "<html>the shop's own manual</html>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedUi ui;
    core::Program program(ui);
    program.AppDir = c.appDir;
    program.TmpDir = c.tmpDir;
    ShowHelpIndex(program);
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_EQ(ui.OpenedUrls(), std::vector<std::string>{"file://" + c.opened});
    // Reading the opened file back shows that the built-in manual matches samples/Tavolin.html,
    // and that a folder's own manual is left untouched.
    EXPECT_EQ(test_support::ReadText(c.opened), c.content);
  }
}

TEST(HelpIndex, AManualThatCannotBeWrittenIsNamedInAMessage) {
  TempFolder appDir;
  // A plain file named TMP stops the TMP folder from being made, so writing the manual fails; the
  // message joins its text and the path with \r, and nothing is opened.
  appDir.Write("TMP", "a file where the folder should be");
  ScriptedUi ui;
  core::Program program(ui);
  program.AppDir = appDir.Path();
  program.TmpDir = appDir.Path() + "TMP/";
  ShowHelpIndex(program);
  EXPECT_TRUE(ui.OpenedUrls().empty());
  EXPECT_EQ(ui.CountMessages("The help file could not be opened:\r" + appDir.Path() + "TMP/Tavolin.html"),
            1u);
}

}  // namespace
}  // namespace tv::about
