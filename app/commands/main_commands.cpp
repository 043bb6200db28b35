/*
 * Runs the main window's menu commands against the shared Program. The drawing dialogs go through
 * the Ui, with a start folder taken from the "Paths"/"Open" user setting, and the drawing work
 * goes to DXF1. Copy and Paste choose the grid by FocusedGrid: 1 for the work list, 2 for the
 * sheet stock. Opening, saving, clearing the stock and pasting do nothing while RunInProgress is
 * set. Copy, the mouse mode, the layer toggle and the two diagnostic texts do not check it.
 */
#include "commands/main_commands.h"

#include "grid/grid.h"
#include "grid/paste_fill.h"
#include "stock/stock_cells.h"
#include "support/paths.h"
#include "support/user_settings.h"
#include "text/number_text.h"
#include "viewer/viewer_procedures.h"
#include "worklist/work_list.h"

namespace tv::commands {
namespace {

const core::FileFilter kDxfFilter{"DXF (*.dxf)", {"*.dxf"}};

core::Ui::FileChoice DrawingChoice(core::Program& program, const char* title) {
  core::Ui::FileChoice choice;
  choice.title = title;
  choice.filters = {kDxfFilter};
  choice.defaultExt = ".DXF";
  // Only OpenDrawing updates this setting. When it is unset, the default start folder is used.
  choice.startFolder = support::GetUserSetting(program, "Paths", "Open", support::DefaultStartFolder());
  return choice;
}

std::string Number(float value) {
  return text::CStrSingle(value);
}

// "Left = ..." lines of four values in the drawing engine's argument order.
std::string SideLines(float left, float top, float right, float bottom) {
  // The values arrive as left, top, right, bottom but are printed in the order Left, Right, Top,
  // Bottom. A zoom of (0,0,100,50) prints Left = 0, Right = 100, Top = 0, Bottom = 50.
  return "Left = " + Number(left) + "\r\nRight = " + Number(right) + "\r\nTop = " + Number(top) +
         "\r\nBottom = " + Number(bottom);
}

}  // namespace

bool OpenDrawing(core::Program& program, std::string& lastName) {
  if (program.RunInProgress) return false;
  const auto file = program.ui().ChooseFileToOpen(DrawingChoice(program, "Open DXF File"));
  if (!file) return false;
  // lastName changes before the drawing is shown, so it is kept even when ShowDxf returns false.
  lastName = *file;
  support::SaveUserSetting(program, "Paths", "Open", support::GetFolderName(*file));
  return viewer::ShowDxf(program, *file);
}

bool SaveDrawingAs(core::Program& program, std::string& lastName) {
  if (program.RunInProgress) return false;
  core::Ui::FileChoice choice = DrawingChoice(program, "Save DXF File As...");
  choice.fileName = lastName;
  const auto file = program.ui().ChooseFileToSave(choice);
  if (!file) return false;
  // Set before the write, so a write that fails still offers this name in the next dialog.
  lastName = *file;
  std::string error;
  if (!viewer::SaveViewerDxfAs(program, *file, &error)) {
    program.ui().Tell("The drawing could not be written:\r" + *file + "\r" + error, "",
                      core::MsgIcon::Warning);
    return false;
  }
  return true;
}

bool SheetStockClear(core::Program& program) {
  if (program.RunInProgress) return false;
  // Any answer but Yes cancels, closing the box included.
  if (program.ui().Message(
          "This will clear all entries in the Sheet Stock Materials list.\rDo you want to continue?",
          "Deleting Sheet Stock Material", core::MsgIcon::None,
          core::MsgButtons::YesNo) != core::MsgResult::Yes) {
    return false;
  }
  grid::ClearAllText(program.SSList);
  return true;
}

std::string CopyFocusedGrid(core::Program& program) {
  // A FocusedGrid other than 1 or 2 gives "" to copy.
  switch (program.FocusedGrid) {
    case 1:
      return program.PList.CopyText();
    case 2:
      return program.SSList.CopyText();
    default:
      return {};
  }
}

void PasteFocusedGrid(core::Program& program, const std::string& clipboardText) {
  if (program.RunInProgress) return;
  if (program.FocusedGrid == 1) {
    // Each pasted cell goes through SetWorkListCell rather than straight into the grid, so the
    // work list's own handling of a cell applies to it.
    grid::PasteFillDown(program.PList, clipboardText,
                        [&program](long row, long col, const std::string& text) {
                          worklist::SetWorkListCell(program, row, col, text);
                        });
  } else if (program.FocusedGrid == 2) {
    grid::PasteFillDown(program.SSList, clipboardText,
                        [&program](long row, long col, const std::string& text) {
                          // Sheet-stock cells go through SetStockCell in the same way.
                          stock::SetStockCell(program, row, col, text);
                        });
  }
}

void SetMouseMode(core::Program& program, int index) {
  static constexpr const char* kTexts[] = {"Zoom Window", "Zoom Spot", "Pan"};
  // The range check comes before kTexts is indexed, because the array has only three entries.
  if (index < 0 || index > 2) return;
  program.DXF1.SetZoomFunction(index);
  program.ui().SetStatus(core::StatusPanel::ZoomState, std::string(kTexts[index]) + " ");
}

void ToggleLayerList(core::Program& program) {
  // Each call flips the flag, and Notify then tells the observers of LayerList to show the new
  // state.
  program.LayerListShown = !program.LayerListShown;
  program.Notify(core::Change::LayerList);
}

std::string ExtentsAndZoomText(core::Program& program) {
  // The values start at zero, and the engine's success results are ignored here. A failed call
  // therefore prints whatever values are left, unlike in ZoomCoordinatesText.
  float e1 = 0, e2 = 0, e3 = 0, e4 = 0, z1 = 0, z2 = 0, z3 = 0, z4 = 0;
  program.DXF1.GetExtents(e1, e2, e3, e4);
  program.DXF1.GetCurrentZoom(z1, z2, z3, z4);
  return "The drawing extents are: \r\n(" + Number(e1) + "," + Number(e2) + ") - (" + Number(e3) + "," +
         Number(e4) + ")\r\nThe current zoom is: \r\n(" + Number(z1) + "," + Number(z2) + ") - (" +
         Number(z3) + "," + Number(z4) + ")";
}

std::string ZoomCoordinatesText(core::Program& program) {
  std::string text;
  float a1 = 0, a2 = 0, a3 = 0, a4 = 0;
  if (program.DXF1.GetCurrentZoom(a1, a2, a3, a4)) {
    text = "The current zoom coordinates are: \r\n" + SideLines(a1, a2, a3, a4);
  } else {
    text = "An error occured retreiving the current zoom coordinates.";
  }
  // The blank line separating the two parts is added whether or not the zoom was read.
  text += "\r\n\r\n";
  // The same four variables are reused for the extents.
  if (program.DXF1.GetExtents(a1, a2, a3, a4)) {
    text += "The drawing extents are: \r\n" + SideLines(a1, a2, a3, a4);
  } else {
    text += "An error occured retreiving the drawing extents.";
  }
  return text;
}

}  // namespace tv::commands
