// The configuration-file dialog from the settings frame's buttons: load a file picked in the list,
// save under a typed name, and Cancel; and the search dialog's restart and not-found report.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "gui/dialogs/frm_search.h"
#include "gui/dialogs/load_cfg.h"
#include "support/ini.h"
#include "windows_fixture.h"
#include "worklist/work_list.h"

namespace tv::gui::testing {
namespace {

// A fixture on WindowsTest whose helpers open the configuration-file dialog from the settings
// frame and read back what a load or a save left behind.
class LoadCfgTest : public WindowsTest {
 protected:
  // The frame's button opens the dialog, and what the operator does in it happens while it shows.
  void Press(const char* button, const std::function<void(LoadCfg*)>& inDialog) {
    // The function given here is what the frame's button runs. It makes the dialog, shows it,
    // hands it to the test's steps, and then expects those steps to have closed it, so every step
    // list must end with OK, Return or Cancel.
    ui.SetConfigFileDialog([this, inDialog] {
      LoadCfg* dialog = LoadCfg::Of(program, main.get());
      dialog->show();
      inDialog(dialog);
      EXPECT_FALSE(dialog->isVisible());
    });
    // The click runs that function, so the test's steps happen inside this call.
    QTest::mouseClick(Control<QPushButton>(Input(), button), Qt::LeftButton);
  }
  std::string FrameCaption() {
    return Control<QWidget>(Input(), "FrameSet")->property("title").toString().toStdString();
  }
  // Column 2 of the settings table holds the value, and row 1 is the perimeter margin, as the
  // loaded "25" shows.
  std::string Setting(long row) { return program.Settings.CellText(row, 2); }
};

TEST_F(LoadCfgTest, LoadTakesTheFilePickedInTheList) {
  // Each line of a configuration file is a name and a value split by a comma, ending in CR LF.
  test_support::WriteText(AppDir() + "Shop.cfg", "Perimeter Margin,25\r\nNest Name,SHOP\r\n");
  Press("BtnLoadCfg", [this](LoadCfg* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "Load Configuration File");
    auto* list = Control<QListWidget>(dialog, "File3");
    const auto found = list->findItems(QStringLiteral("Shop.cfg"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    // A click on the centre of the item's rectangle picks the file and puts its name into the name
    // box.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
    EXPECT_EQ(Control<QLineEdit>(dialog, "FileTB")->text(), "Shop.cfg");
    QTest::mouseClick(Control<QPushButton>(dialog, "OKButton"), Qt::LeftButton);
  });
  EXPECT_EQ(FrameCaption(), "Shop.cfg");
  EXPECT_EQ(program.CurrentNestName, "SHOP");
  EXPECT_EQ(Setting(1), "25");
  // The ini file's Config section remembers the loaded file by name.
  EXPECT_EQ(support::ReadIni(program, "Config", "CfgFile"), "Shop.cfg");
}

// A typed name wins over the one picked in the list. A misspelt name first gives one "not found"
// message and leaves the dialog open for another try.
TEST_F(LoadCfgTest, ANameTypedAfterPickingOneIsTheOneLoaded) {
  test_support::WriteText(AppDir() + "Shop.cfg", "Perimeter Margin,25\r\nNest Name,SHOP\r\n");
  test_support::WriteText(AppDir() + "Night.cfg", "Perimeter Margin,30\r\nNest Name,NIGHT\r\n");
  Press("BtnLoadCfg", [this](LoadCfg* dialog) {
    auto* list = Control<QListWidget>(dialog, "File3");
    auto* name = Control<QLineEdit>(dialog, "FileTB");
    const auto found = list->findItems(QStringLiteral("Shop.cfg"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
    // A name that is not there: the dialog says so and stays open.
    name->selectAll();
    QTest::keyClicks(name, "Nigt.cfg");
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(ui.CountMessages("Configuration file not found:"), 1u);
    name->selectAll();
    QTest::keyClicks(name, "Night.cfg");
    QTest::keyClick(name, Qt::Key_Return);
  });
  EXPECT_EQ(FrameCaption(), "Night.cfg");
  EXPECT_EQ(program.CurrentNestName, "NIGHT");
  EXPECT_EQ(support::ReadIni(program, "Config", "CfgFile"), "Night.cfg");
}

TEST_F(LoadCfgTest, SaveAsWritesTheTypedNameWithItsExtension) {
  // The save dialog starts with the current file name selected. The typed "Night" therefore
  // replaces it whole and gains the ".CFG" extension when OK is pressed.
  Press("BtnSaveCfg(0)", [this](LoadCfg* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "Save Configuration File");
    auto* name = Control<QLineEdit>(dialog, "FileTB");
    EXPECT_EQ(name->text(), "Tavo.CFG");
    EXPECT_EQ(name->selectedText(), "Tavo.CFG");
    QTest::keyClicks(name, "Night");  // replaces the selected name
    QTest::mouseClick(Control<QPushButton>(dialog, "OKButton"), Qt::LeftButton);
    EXPECT_EQ(name->text(), "Night.CFG");
  });
  EXPECT_EQ(FrameCaption(), "Night.CFG");
  // The saved file holds the current settings, among them the nest name NEST.
  EXPECT_NE(test_support::ReadText(AppDir() + "Night.CFG").find("Nest Name,NEST\r\n"), std::string::npos);
  EXPECT_EQ(support::ReadIni(program, "Config", "CfgFile"), "Night.CFG");
}

// Cancel after picking a row loads nothing. The frame keeps naming Tavo.CFG, row 1 keeps its
// value, and no configuration path is chosen.
TEST_F(LoadCfgTest, CancelLoadsNothingAndKeepsTheName) {
  test_support::WriteText(AppDir() + "Shop.cfg", "Perimeter Margin,25\r\n");
  const std::string before = Setting(1);
  Press("BtnLoadCfg", [this](LoadCfg* dialog) {
    auto* list = Control<QListWidget>(dialog, "File3");
    list->setCurrentRow(0);
    QTest::mouseClick(Control<QPushButton>(dialog, "CancelButton"), Qt::LeftButton);
  });
  EXPECT_EQ(FrameCaption(), "Tavo.CFG");
  EXPECT_EQ(Setting(1), before);
  EXPECT_EQ(program.ChosenConfigPath, "");
}

// Lower-case "kitch" finds "Kitchen", so the search ignores case. The second Next finds nothing
// further and reports it in a box titled "Search Status". Hiding and showing the dialog starts
// over: the text is empty, the search column is back to 3 and the keyboard is in the text box.
TEST_F(WindowsTest, TheSearchStartsAgainWhenShownAndSaysWhenNothingIsLeft) {
  program.PList.SetMaxRows(5);
  worklist::SetWorkListCell(program, 2, worklist::kColRoom, "Kitchen");
  FrmSearch* search = FrmSearch::Of(program, main.get());
  EXPECT_EQ(search->windowTitle(), "Search Worklist");
  search->show();
  auto* text = Control<QLineEdit>(search, "txtSearch");
  QTest::keyClicks(text, "kitch");
  QTest::mouseClick(Control<QPushButton>(search, "cmdNext"), Qt::LeftButton);
  EXPECT_EQ(search->Search().SearchColumn(), ColumnNumber(worklist::kColRoom));
  QTest::mouseClick(Control<QPushButton>(search, "cmdNext"), Qt::LeftButton);
  EXPECT_EQ(ui.LastMessage().text, "Search Text Not Found  ");
  EXPECT_EQ(ui.LastMessage().title, "Search Status");
  search->hide();
  search->show();
  EXPECT_EQ(text->text(), "");
  EXPECT_EQ(search->Search().SearchColumn(), 3);
  EXPECT_EQ(search->focusWidget(), text);
}

}  // namespace
}  // namespace tv::gui::testing
