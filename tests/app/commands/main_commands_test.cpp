// The main window's own commands without the window: Sheet Stock Clear, Copy and Paste on the
// grid that had the focus, the mouse mode, Open and Save DXF as, and their refusal while a run
// is in progress.
#include "commands/main_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "core/run_lock.h"
#include "stock/stock.h"
#include "support/user_settings.h"
#include "testing/cat.h"
#include "testing/scripted_ui.h"
#include "testing/temp_folder.h"
#include "worklist/work_list.h"

namespace tv::commands {
namespace {

// Keeps every file the commands write inside the temporary folder: the program folder, the INI and
// the registry folder. It fills column 2 of the sheet stock grid with M1 to M40, so the tests need
// that grid to have at least 40 rows.
class MainCommandsTest : public ::testing::Test {
 protected:
  MainCommandsTest() {
    program_.AppDir = folder_.Path();
    program_.IniPath = folder_.Path() + "TAVO.INI";
    program_.RegistryFolder = folder_.Path() + "registry";
    stock::SetUpStockGrids(program_);
    worklist::SetUpWorkListGrid(program_, 10);
    for (long row = 1; row <= 40; ++row)
      program_.SSList.SetCellText(row, 2, test_support::Cat("M", std::to_string(row)));
  }
  // Joins the cells of one column with a "|" after each, so an empty cell shows as a bare "|" and
  // a cleared run of 40 rows is 40 bars.
  std::string Column(const grid::Grid& g, long col, long first, long last) const {
    std::string text;
    for (long row = first; row <= last; ++row) text += g.CellText(row, col) + "|";
    return text;
  }

  test_support::TempFolder folder_;
  test_support::ScriptedUi ui_;
  core::Program program_{ui_};
};

TEST_F(MainCommandsTest, SheetStockClearEmptiesEveryCellOnlyAfterYes) {
  const long rows = program_.SSList.MaxRows();
  // The first answer is No, which leaves every cell as it was and makes the command return false.
  ui_.ExpectQuestion("This will clear all entries", core::MsgResult::No);
  EXPECT_FALSE(SheetStockClear(program_));
  EXPECT_EQ(program_.SSList.CellText(40, 2), "M40");

  ui_.ExpectQuestion(core::MsgResult::Yes);
  EXPECT_TRUE(SheetStockClear(program_));
  EXPECT_EQ(ui_.LastMessage().title, "Deleting Sheet Stock Material");
  EXPECT_EQ(ui_.LastMessage().text,
            "This will clear all entries in the Sheet Stock Materials list.\rDo you want to continue?");
  // After Yes, rows 1 to 40 of column 2 are empty, but the row count, the row-0 heading and the
  // lack of a block selection all stay as they were.
  EXPECT_EQ(Column(program_.SSList, 2, 1, 40), std::string(40, '|'));
  EXPECT_EQ(program_.SSList.MaxRows(), rows);
  EXPECT_EQ(program_.SSList.CellText(0, 2), "Sheet Stock Material");
  EXPECT_FALSE(program_.SSList.BlockSelect());
}

TEST_F(MainCommandsTest, PasteFillsTheFirstRowsTextDownTheFocusedGrid) {
  // Sheet stock, nothing selected, active cell in row 5 of 40: rows 5 to 40 take the value, trimmed.
  program_.FocusedGrid = 2;
  program_.SSList.SetActiveCell(5, 2);
  // With no selection the text is trimmed and written from the active row down to the last row, so
  // row 4 above it keeps M4.
  PasteFocusedGrid(program_, "  OAK 19  ");
  EXPECT_EQ(program_.SSList.CellText(4, 2), "M4");
  EXPECT_EQ(Column(program_.SSList, 2, 5, 40), [] {
    std::string all;
    for (int i = 5; i <= 40; ++i) all += "OAK 19|";
    return all;
  }());

  // Work list, rows 3 to 6 of column 2 selected: those rows end with the pasted text, untrimmed.
  program_.FocusedGrid = 1;
  // With a block selected only rows 3 to 6 change, the text keeps its leading space, and rows 2
  // and 7 stay empty.
  program_.PList.AddSelection({3, 2, 6, 2});
  program_.PList.SetActiveCell(3, 2);
  PasteFocusedGrid(program_, " 4");
  EXPECT_EQ(Column(program_.PList, 2, 2, 7), "| 4| 4| 4| 4||");

  // No grid had the focus: nothing happens, and Copy gives nothing.
  program_.FocusedGrid = 0;
  PasteFocusedGrid(program_, "x");
  EXPECT_EQ(CopyFocusedGrid(program_), "");
  program_.FocusedGrid = 2;
  program_.SSList.ClearSelection();
  program_.SSList.SetActiveCell(4, 2);
  // With no selection, Copy gives the active cell's text followed by a newline.
  EXPECT_EQ(CopyFocusedGrid(program_), "M4\n");
}

TEST_F(MainCommandsTest, MouseModeSetsTheZoomFunctionAndItsStatusText) {
  const struct {
    int index;
    const char* text;
  } cases[] = {{2, "Pan "}, {1, "Zoom Spot "}, {0, "Zoom Window "}};
  for (const auto& c : cases) {
    // Index 2 sets Pan, 1 Zoom Spot and 0 Zoom Window; each status text ends with a space.
    SetMouseMode(program_, c.index);
    EXPECT_EQ(program_.DXF1.ZoomFunction(), c.index);
    EXPECT_EQ(ui_.Status("ZoomState"), c.text);
  }
  // An index beyond 2 falls back to zoom function 0.
  SetMouseMode(program_, 3);
  EXPECT_EQ(program_.DXF1.ZoomFunction(), 0);
}

TEST_F(MainCommandsTest, OpenRemembersTheFolderAndSaveAsOffersTheLastName) {
  const std::string drawing = folder_.Write("parts/Side.dxf",
                                            "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nBORDER\n10\n0\n20\n0\n11\n"
                                            "100\n21\n50\n0\nENDSEC\n0\nEOF\n");
  std::string lastName;
  ui_.ExpectFileChoice(drawing, "Open DXF File");
  // Open starts the dialog with no file name, a single DXF filter and .DXF as the default
  // extension. It stores the chosen file's folder, with a trailing slash, under Paths/Open and
  // sets the viewer caption to the file's path.
  EXPECT_TRUE(OpenDrawing(program_, lastName));
  EXPECT_EQ(ui_.FileChoices().back().choice.fileName, "");
  EXPECT_EQ(ui_.FileChoices().back().choice.filters,
            (std::vector<core::FileFilter>{{"DXF (*.dxf)", {"*.dxf"}}}));
  EXPECT_EQ(ui_.FileChoices().back().choice.defaultExt, ".DXF");
  EXPECT_EQ(support::GetUserSetting(program_, "Paths", "Open"), folder_.Path() + "parts/");
  EXPECT_EQ(program_.ViewerCaption, drawing);

  // Save DXF as offers the drawing just opened.
  const std::string copy = folder_.Path() + "out/Copy.DXF";
  std::filesystem::create_directories(folder_.Path() + "out");
  ui_.ExpectFileChoice(copy, "Save DXF File As...");
  // lastName is passed by reference: Save As offers it as the file name, starts in the Paths/Open
  // folder, writes the copy and then sets lastName to the new path.
  EXPECT_TRUE(SaveDrawingAs(program_, lastName));
  EXPECT_EQ(ui_.FileChoices().back().choice.fileName, drawing);
  EXPECT_EQ(ui_.FileChoices().back().choice.startFolder, folder_.Path() + "parts/");
  EXPECT_TRUE(std::filesystem::exists(copy));
  EXPECT_EQ(lastName, copy);
  // The next time the dialog offers that name; Cancel writes nothing and keeps it.
  ui_.ExpectFileChoice(std::nullopt);
  // A cancelled dialog returns false, writes nothing and leaves both lastName and Paths/Open as
  // they were.
  EXPECT_FALSE(SaveDrawingAs(program_, lastName));
  EXPECT_EQ(ui_.FileChoices().back().choice.fileName, copy);
  EXPECT_EQ(support::GetUserSetting(program_, "Paths", "Open"), folder_.Path() + "parts/");
}

TEST_F(MainCommandsTest, CommandsThatChangeWhatARunBuildsWaitForIt) {
  // The RunLock is held until the end of the test, and while it is held each command returns false
  // or does nothing without asking the user anything.
  const core::RunLock running(program_);
  program_.FocusedGrid = 2;
  program_.SSList.SetActiveCell(1, 2);
  std::string lastName;
  // None of them asks or opens a dialog (the scripted Ui would fail the test).
  EXPECT_FALSE(OpenDrawing(program_, lastName));
  EXPECT_FALSE(SaveDrawingAs(program_, lastName));
  EXPECT_FALSE(SheetStockClear(program_));
  PasteFocusedGrid(program_, "X");
  EXPECT_EQ(program_.SSList.CellText(1, 2), "M1");
  EXPECT_EQ(program_.SSList.CellText(40, 2), "M40");
}

TEST_F(MainCommandsTest, DiagnosticTextsNameExtentsAndZoom) {
  // Before any drawing is open, both parts of the text are error lines, joined by a blank line.
  EXPECT_EQ(ZoomCoordinatesText(program_),
            "An error occured retreiving the current zoom coordinates.\r\n\r\n"
            "An error occured retreiving the drawing extents.");
  const std::string drawing = folder_.Write("Box.dxf",
                                            "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n"
                                            "100\n21\n50\n0\nENDSEC\n0\nEOF\n");
  ui_.ExpectFileChoice(drawing);
  std::string lastName;
  ASSERT_TRUE(OpenDrawing(program_, lastName));
  const std::string zoom = ZoomCoordinatesText(program_);
  // The drawing is one line from (0,0) to (100,50), so its extents are known exactly. The current
  // zoom depends on the viewer, so only the start of its part is checked.
  EXPECT_EQ(zoom.rfind("The current zoom coordinates are: \r\nLeft = ", 0), 0u) << zoom;
  EXPECT_NE(
      zoom.find("\r\n\r\nThe drawing extents are: \r\nLeft = 0\r\nRight = 100\r\nTop = 50\r\nBottom = 0"),
      std::string::npos)
      << zoom;
  const std::string extents = ExtentsAndZoomText(program_);
  // This text writes the extents as two corners, (left,top) - (right,bottom), and then the zoom in
  // the same bracket form.
  EXPECT_EQ(extents.rfind("The drawing extents are: \r\n(0,50) - (100,0)\r\nThe current zoom is: \r\n(", 0),
            0u)
      << extents;
}

}  // namespace
}  // namespace tv::commands
