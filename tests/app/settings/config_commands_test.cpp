// The configuration directive of imported work lists, the settings frame's buttons and the
// configuration-file dialog's logic.
#include <gtest/gtest.h>

#include <filesystem>

#include "settings_fixture.h"
#include "support/ini.h"

namespace tv::settings {
namespace {

class ConfigCommands : public SettingsFixture {
 protected:
  void SetUp() override {
    // The two files differ in Drop Cut and Nest Name, so DropCut and CurrentNestName show which
    // configuration was applied last.
    WriteCfg("Tavo.CFG", "Drop Cut,NO\r\nNest Name,first\r\n");
    WriteCfg("Shop.cfg", "Drop Cut,YES\r\nNest Name,second\r\n");
    ASSERT_TRUE(LoadSettingsCSV(program_, program_.AppDir + "Tavo.CFG"));
    // SetSettings copies the grid into the program values, so every case starts with DropCut
    // false.
    SetSettings(program_);
    // The caption is set by hand to the loaded name; the cases compare against it to see whether
    // another configuration replaced this one.
    program_.FrameSetCaption = "Tavo.CFG";
  }
};

// HandleConfigLine acts on the directive only when the last argument is 0; an ordinary row, or a
// directive passed with any other value, returns true without a message.
TEST_F(ConfigCommands, DirectiveBeforeTheFirstRowOffersItsConfiguration) {
  EXPECT_TRUE(HandleConfigLine(program_, "1,K1_Side.dxf,2417", 0));
  EXPECT_TRUE(HandleConfigLine(program_, "Tavolin Configuration = Shop.cfg", 3));
  EXPECT_TRUE(ui_.Messages().empty());

  // The directive is matched in any case and its name is trimmed of blanks; answering No leaves
  // DropCut and the caption as they were, yet the call still returns false.
  ui_.ExpectQuestion("Load Configuration (Shop.cfg) Specified in Worklist?", core::MsgResult::No);
  EXPECT_FALSE(HandleConfigLine(program_, "tavolin configuration =  Shop.cfg  ", 0));
  EXPECT_FALSE(program_.DropCut);
  EXPECT_EQ(program_.FrameSetCaption, "Tavo.CFG");

  // The directive is also found after other text on the line, with no blank after "=".
  ui_.ExpectQuestion("Load Configuration (Shop.cfg) Specified in Worklist?", core::MsgResult::Yes);
  EXPECT_FALSE(HandleConfigLine(program_, "Job 2417 TAVOLIN CONFIGURATION =Shop.cfg", 0));
  EXPECT_EQ(ui_.LastMessage().title, "Tavolin Notice");
  EXPECT_TRUE(program_.DropCut);
  // "second" reads back upper-cased because SetSettings upper-cases the nest name.
  EXPECT_EQ(program_.CurrentNestName, "SECOND");
  EXPECT_EQ(program_.FrameSetCaption, "Shop.cfg");
  // The name is remembered in the INI file only at shut-down.
  EXPECT_EQ(support::ReadIni(program_, "Config", "CfgFile"), "");
}

TEST_F(ConfigCommands, DirectiveNamingNoFileOfTheProgramFolderIsNotFound) {
  // sub/Other.cfg exists, so refusing it shows that a path into a sub-folder is not found even
  // when the file is there.
  std::filesystem::create_directories(program_.AppDir + "sub");
  WriteCfg("sub/Other.cfg", "Drop Cut,YES\r\n");
  // A pattern names no one file, even when files of the folder match it.
  for (const char* name : {"Missing.cfg", "sub/Other.cfg", "../Tavo.CFG", "", "*.cfg", "Sho?.cfg"}) {
    // Messages are cleared for each name so that the count of one belongs to that name alone.
    ui_.ClearMessages();
    EXPECT_FALSE(HandleConfigLine(program_, std::string("TAVOLIN CONFIGURATION =") + name, 0)) << name;
    ASSERT_EQ(ui_.Messages().size(), 1u) << name;
    // The name is quoted as written, so the empty name gives "Configuration () Specified in
    // Worklist" before the "\r" and the second line.
    EXPECT_EQ(ui_.LastMessage().text,
              "Configuration (" + std::string(name) + ") Specified in Worklist\rNot Found.");
    EXPECT_EQ(ui_.LastMessage().icon, core::MsgIcon::Information);
    // Tavo.CFG stays applied after each refusal.
    EXPECT_FALSE(program_.DropCut) << name;
  }
}

TEST_F(ConfigCommands, LoadButtonLoadsTheFilePickedInTheDialog) {
  std::string nameBox = "old text";
  // BtnLoadCfg_Click reaches this lambda through the fixture's ShowConfigFileDialog, so the
  // dialog's calls run inside the click.
  ui_.Dialog = [&] {
    const LoadCfgView view = LoadCfg_Activate(program_, nameBox);
    EXPECT_EQ(view.caption, "Load Configuration File");
    EXPECT_EQ(view.nameBox, "old text");
    // Both configuration files are listed, whatever the case of their extension.
    EXPECT_EQ(view.files, (std::vector<std::string>{"Shop.cfg", "Tavo.CFG"}));
    // true from LoadCfg_OK means the dialog may close; the picked name is joined to AppDir to give
    // ChosenConfigPath.
    EXPECT_TRUE(LoadCfg_OK(program_, nameBox, std::string("Shop.cfg")));
  };
  BtnLoadCfg_Click(program_);
  EXPECT_EQ(program_.ChosenConfigPath, program_.AppDir + "Shop.cfg");
  EXPECT_EQ(program_.FrameSetCaption, "Shop.cfg");
  // Unlike the directive, the Load button writes the chosen name into the INI file straight away.
  EXPECT_EQ(support::ReadIni(program_, "Config", "CfgFile"), "Shop.cfg");
  EXPECT_TRUE(program_.DropCut);
  EXPECT_EQ(nameBox, "old text");  // load mode leaves the name box alone
}

// A damaged configuration used to half-apply: the settings after the bad line were gone, and
// the shut-down save then wrote the shortened list over the file.
TEST_F(ConfigCommands, AConfigurationThatStopsLoadingChangesNothingAndSaysWhy) {
  // The INI file already names Tavo.CFG, so any write by a failed load would show up here.
  support::WriteIni(program_, "Config", "CfgFile", "Tavo.CFG");
  const struct {
    const char* name;
    std::string bytes;
    const char* reason;
  } files[] = {
      {"no comma", "Drop Cut,YES\r\nNest Name second\r\nTag Parts,YES\r\n",
       "line 2: no comma between name and value"},
      {"NUL byte", std::string("Drop Cut,YES\r\nNest Name,se\0cond\r\n", 31),
       "line 2: unreadable characters"},
  };
  for (const auto& f : files) {
    // Each damaged file goes in through both ways, and each must report the same reason.
    for (const char* way : {"Load button", "directive"}) {
      SCOPED_TRACE(std::string(f.name) + " through the " + way);
      // WriteCfg writes f.bytes as a std::string; the NUL case was built with an explicit length,
      // so its zero byte reaches the file instead of ending the text.
      const std::string path = WriteCfg("Bad.cfg", f.bytes);
      ui_.ClearMessages();
      if (std::string(way) == "Load button") {
        std::string box;
        ui_.Dialog = [&] { EXPECT_TRUE(LoadCfg_OK(program_, box, std::string("Bad.cfg"))); };
        BtnLoadCfg_Click(program_);
      } else {
        ui_.ExpectQuestion("Load Configuration (Bad.cfg) Specified in Worklist?", core::MsgResult::Yes);
        EXPECT_FALSE(HandleConfigLine(program_, "TAVOLIN CONFIGURATION = Bad.cfg", 0));
      }
      // Exactly one error is shown, even though the directive also asks a question first.
      EXPECT_EQ(ui_.CountMessages("Configuration file could not be loaded"), 1u);
      // The message's second line is the full path returned by WriteCfg, and its third is the line
      // number and reason.
      EXPECT_EQ(ui_.LastMessage().text, "Configuration file could not be loaded:\r" + path + "\r" + f.reason);
      EXPECT_EQ(ui_.LastMessage().icon, core::MsgIcon::Critical);
      // The grid still holds both Tavo.CFG rows with "first" in row 2, so none of the bad file was
      // applied.
      EXPECT_EQ(program_.Settings.MaxRows(), 2);
      EXPECT_EQ(program_.Settings.CellText(2, 2), "first");
      EXPECT_FALSE(program_.DropCut);
      EXPECT_EQ(program_.FrameSetCaption, "Tavo.CFG");
      EXPECT_EQ(support::ReadIni(program_, "Config", "CfgFile"), "Tavo.CFG");
    }
  }
}

// "Load" or a directive of a configuration whose folders are empty (as the shipped sample's are)
// gave the folders "/": the next run wrote its sheets into the root folder, while the nest list
// went on showing the old folder. The program folder's own folders stand in, as at start-up.
TEST_F(ConfigCommands, AConfigurationWithEmptyFoldersTakesTheProgramFoldersOwn) {
  // The folder name holds a blank, and its trailing "/" is kept in the expected paths.
  const std::string shop = program_.AppDir + "shop nests/";
  test_support::WriteText(shop + "OLD001.DXF", "0\nEOF\n");
  WriteCfg("Shop.cfg", "NEST PATH," + shop + "\r\nCSV Path," + shop + "\r\n");
  // NEST PATH is empty and CSV Path holds only blanks; both count as empty.
  WriteCfg("Empty.cfg", "Nest Name,job\r\nNEST PATH,\r\nCSV Path,  \r\n");
  // Both passes share program_, so the second pass starts from the state Empty.cfg left behind.
  for (const char* way : {"Load button", "directive"}) {
    SCOPED_TRACE(way);
    auto load = [&](const std::string& file) {
      if (std::string(way) == "Load button") {
        std::string box;
        ui_.Dialog = [&] { EXPECT_TRUE(LoadCfg_OK(program_, box, file)); };
        BtnLoadCfg_Click(program_);
      } else {
        ui_.ExpectQuestion("Load Configuration (" + file + ")", core::MsgResult::Yes);
        EXPECT_FALSE(HandleConfigLine(program_, "TAVOLIN CONFIGURATION = " + file, 0));
      }
    };
    load("Shop.cfg");
    EXPECT_EQ(program_.NestPath, shop);
    EXPECT_EQ(program_.Input.NestList.Path, shop);
    // The nest list follows NestPath and shows the one file placed there.
    EXPECT_EQ(program_.Input.NestList.Items, std::vector<std::string>{"OLD001.DXF"});

    load("Empty.cfg");
    // The empty folders become AppDir + "Nests/" and "CSV/", which are created and written back
    // into the grid.
    ExpectDefaultFolders();
    // The run's own copy of the settings finds them in the grid.
    SetSettings(program_);
    EXPECT_EQ(program_.NestPath, program_.AppDir + "Nests/");
    EXPECT_EQ(program_.Input.NestList.Path, program_.AppDir + "Nests/");
    // The list now points at the new, empty Nests folder, so OLD001.DXF is gone.
    EXPECT_TRUE(program_.Input.NestList.Items.empty());
  }
}

// Cancel, OK with no file selected, and closing without a button all end the click with nothing
// loaded.
TEST_F(ConfigCommands, LoadDialogWithoutAChoiceChangesNothing) {
  const struct {
    const char* name;
    std::function<void(std::string&)> dialog;
  } cases[] = {
      {"cancel", [&](std::string&) { LoadCfg_Cancel(program_); }},
      {"OK without a selected file",
       [&](std::string& box) { EXPECT_TRUE(LoadCfg_OK(program_, box, std::nullopt)); }},
      {"closed without a button", [&](std::string&) {}},
  };
  for (const auto& c : cases) {
    // A path left from an earlier use must be cleared by the click itself.
    program_.ChosenConfigPath = program_.AppDir + "Shop.cfg";  // left from an earlier use
    std::string box;
    ui_.Dialog = [&] { c.dialog(box); };
    BtnLoadCfg_Click(program_);
    EXPECT_EQ(program_.ChosenConfigPath, "") << c.name;
    EXPECT_FALSE(program_.DropCut) << c.name;
    EXPECT_EQ(program_.FrameSetCaption, "Tavo.CFG") << c.name;
  }
  // None of the three cases writes a name into the INI file.
  EXPECT_EQ(support::ReadIni(program_, "Config", "CfgFile"), "");
}

// OK with no file selected takes the name from the box: " Shop.cfg " loads once trimmed, while a
// missing file, "../" or a wildcard each give one message.
TEST_F(ConfigCommands, LoadTakesANameTypedInsteadOfPickedOrSaysWhyNot) {
  const struct {
    const char* typed;
    bool loads;
    const char* why;
  } cases[] = {
      {" Shop.cfg ", true, nullptr},
      {"Night.cfg", false, "Configuration file not found:\r"},
      {"../Shop.cfg", false, "is no file name"},
      {"*.cfg", false, "is no file name"},
  };
  for (const auto& c : cases) {
    // SetUp is run again so that each case starts from Tavo.CFG, after the previous case may have
    // loaded Shop.cfg.
    SetUp();
    ui_.ClearMessages();
    bool closed = false;
    ui_.Dialog = [&] {
      std::string box = c.typed;
      // false keeps the dialog open, so the case cancels it to let the click return.
      closed = LoadCfg_OK(program_, box, std::nullopt);
      if (!closed) LoadCfg_Cancel(program_);
    };
    BtnLoadCfg_Click(program_);
    EXPECT_EQ(closed, c.loads) << c.typed;
    EXPECT_EQ(program_.DropCut, c.loads) << c.typed;
    EXPECT_EQ(program_.FrameSetCaption, c.loads ? "Shop.cfg" : "Tavo.CFG") << c.typed;
    if (c.loads) {
      EXPECT_TRUE(ui_.Messages().empty()) << c.typed;
    } else {
      EXPECT_EQ(ui_.CountMessages(c.why), 1u) << c.typed;
    }
  }
}

// Each typed name is trimmed, and ".CFG" is added unless it already ends in ".cfg" in any case:
// "v1.2" has a dot, but not that extension, and becomes "v1.2.CFG".
TEST_F(ConfigCommands, SaveAsAddsTheExtensionWhenMissing) {
  const struct {
    const char* typed;
    const char* saved;
  } cases[] = {
      {"Night", "Night.CFG"},
      {"Night.cfg", "Night.cfg"},
      {"  Day.Cfg ", "Day.Cfg"},
      {"v1.2", "v1.2.CFG"},
  };
  for (const auto& c : cases) {
    std::string box;
    ui_.Dialog = [&] {
      // In save mode the name box shows the current caption and ignores the text passed in.
      const LoadCfgView view = LoadCfg_Activate(program_, "ignored");
      EXPECT_EQ(view.caption, "Save Configuration File");
      EXPECT_EQ(view.nameBox, program_.FrameSetCaption);
      EXPECT_TRUE(view.selectName);
      box = c.typed;
      EXPECT_TRUE(LoadCfg_OK(program_, box, std::nullopt));
    };
    const std::string before = program_.FrameSetCaption;
    // 0 opens the save dialog; 1 saves under the current name without one.
    BtnSaveCfg_Click(program_, 0);
    EXPECT_EQ(box, c.saved);
    EXPECT_EQ(program_.FrameSetCaption, c.saved);
    EXPECT_EQ(support::ReadIni(program_, "Config", "CfgFile"), c.saved);
    // Each saved file holds the grid's two rows, byte for byte the same as Tavo.CFG.
    EXPECT_EQ(ReadFile(c.saved), "Drop Cut,NO\r\nNest Name,first\r\n");
    EXPECT_EQ(program_.SaveConfigName, "");
    // The caption carries over between cases, so "Night.cfg" is compared with "Night.CFG"; the two
    // differ only in case.
    EXPECT_NE(before, c.saved);
  }
}

TEST_F(ConfigCommands, SaveAsRefusesNamesThatAreNotOneFileOfTheProgramFolderAndSaysWhy) {
  const struct {
    const char* typed;
    const char* why;
  } cases[] = {
      {"", "Type the name of the configuration file."},
      {"   ", "Type the name of the configuration file."},
      {"../x", "is no file name: configuration files are kept in the program folder"},
      {"sub/x.cfg", "cannot hold \"/\" or \"\\\"."},
      {"*", "\"*\" is no file name: it holds \"*\" or \"?\"."},
      {"Night?.cfg", "it holds \"*\" or \"?\""},
  };
  for (const auto& c : cases) {
    std::string box = c.typed;
    // With SaveConfigName set, LoadCfg_OK checks the name in save mode, without a click opening
    // the dialog.
    program_.SaveConfigName = "Tavo.CFG";
    ui_.ClearMessages();
    EXPECT_FALSE(LoadCfg_OK(program_, box, std::nullopt)) << c.typed;
    EXPECT_EQ(program_.FrameSetCaption, "Tavo.CFG");
    ASSERT_EQ(ui_.CountMessages(c.why), 1u) << c.typed;
  }
  // ".CFG" is what the empty name would give once the extension is added, and "*.CFG" is what "*"
  // would give; neither file is written.
  EXPECT_FALSE(std::filesystem::exists(program_.AppDir + ".CFG"));
  EXPECT_FALSE(std::filesystem::exists(program_.AppDir + "*.CFG"));
  EXPECT_FALSE(std::filesystem::exists(program_.AppDir + "Night?.cfg"));
}

TEST_F(ConfigCommands, SaveWritesUnderTheCurrentNameAndReportsFailure) {
  program_.Settings.SetCellText(1, 1, "Drop Cut Length");
  // Row 1's value cell is made an edit cell so that it holds the typed "300" as text.
  program_.Settings.SetCellKindAt(1, 2, grid::Kind::Edit);
  program_.Settings.SetCellText(1, 2, "300");
  BtnSaveCfg_Click(program_, 1);
  EXPECT_EQ(ReadFile("Tavo.CFG"), "Drop Cut Length,300\r\nNest Name,first\r\n");
  EXPECT_TRUE(ui_.Messages().empty());
  EXPECT_EQ(ui_.DialogShown, 0);

  // A directory with the file's name makes the write fail.
  std::filesystem::create_directories(program_.AppDir + "Locked.CFG");  // a folder in the file's place
  program_.FrameSetCaption = "Locked.CFG";
  BtnSaveCfg_Click(program_, 1);
  ASSERT_EQ(ui_.Messages().size(), 1u);
  EXPECT_NE(ui_.LastMessage().text.find("could not be saved"), std::string::npos);
}

TEST_F(ConfigCommands, ButtonsWaitWhileARunIsActive) {
  // While a run is active, neither button opens the dialog.
  program_.RunInProgress = true;
  ui_.Dialog = [&] { ADD_FAILURE() << "no dialog during a run"; };
  BtnLoadCfg_Click(program_);
  BtnSaveCfg_Click(program_, 0);
  EXPECT_EQ(ui_.DialogShown, 0);
}

}  // namespace
}  // namespace tv::settings
