/*
 * Drives the working drawing in Program::DXF1 for the rest of the program: loading, zooming,
 * listing layers, saving, and answering the viewer's mouse. Each step that changes what is shown
 * ends with program.Notify and the matching Change, so the windows can redraw. ShowDxf chains the
 * others: it reads the file, calls ZoomExtents at -2 and FillLayerList, then takes the caption
 * from a drawing field. A mouse press first refreshes the part information for the label under the
 * pointer, then hands the press to the drawing's current zoom mode; moves and releases carry on
 * the drag that the press began.
 */
#include "viewer/viewer_procedures.h"

#include <cmath>

#include "text/ascii_text.h"
#include "text/number_text.h"
#include "viewer/drawing_inspection.h"

namespace tv::viewer {
namespace {

// Restores the normal pointer however the load ends.
class BusyPointer {
 public:
  explicit BusyPointer(core::Ui& ui) : ui_(ui) { ui_.SetPointer(core::Pointer::Busy); }
  ~BusyPointer() { ui_.SetPointer(core::Pointer::Normal); }
  // Copying is deleted so that the pointer is reset once, by the one object that set it.
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

 private:
  core::Ui& ui_;
};

}  // namespace

bool ShowDxf(core::Program& program, const std::string& path, std::string* error) {
  BusyPointer busy(program.ui());
  drawing::Drawing& dxf = program.DXF1;
  // Taken before the read so the name can be put back, whatever a failed read left in it.
  const std::string previousFile = dxf.DrawingFile();
  if (!dxf.ReadDrawing(path, 0, 0, 0, error)) {
    // The title of a later request must come from the drawing that is still loaded.
    dxf.SetDrawingFile(previousFile);
    return false;
  }
  ZoomExtents(program, -2);
  FillLayerList(program);
  std::string key = "Tavolin";
  std::string fieldError;
  const std::string caption = GetDrawingField(program, key, &fieldError);
  // A field error fails the whole load even though the drawing is already read, zoomed and its
  // layers listed; the caption then keeps its earlier value.
  if (!fieldError.empty()) {
    if (error) *error = fieldError;
    return false;
  }
  program.ViewerCaption = caption.empty() ? path : caption;
  program.Notify(core::Change::ViewerCaption);
  return true;
}

void ZoomExtents(core::Program& program, int offset) {
  drawing::Drawing& dxf = program.DXF1;
  // The drawing is fitted to its extents first and then scaled, so an offset of -2 shows the whole
  // drawing at 98 percent of that fit, leaving a margin.
  dxf.ZoomToExtents();
  dxf.ZoomPercent(100.0 + offset);
  dxf.Regenerate();
  program.Notify(core::Change::Drawing);
}

void ZoomPrevious(core::Program& program) {
  program.DXF1.ZoomPrevious();
  program.Notify(core::Change::Drawing);
}

void FillLayerList(core::Program& program) {
  // The list is cleared first so it holds exactly the drawing's layers; the collection counts from
  // 1, hence i runs from 1 to Count.
  program.LayerList.clear();
  drawing::LayerCollection layers = program.DXF1.Layers();
  for (int i = 1; i <= layers.Count(); ++i) program.LayerList.push_back(layers.Item(i).Name());
  program.Notify(core::Change::LayerList);
}

int layerIndex(core::Program& program, std::string& name) {
  // The caller's string is upper-cased in place. The ASCII-only comparison makes the match
  // case-blind, the first match wins, and 0 can mean "none" because indices start at 1.
  name = text::UpperAscii(name);
  drawing::LayerCollection layers = program.DXF1.Layers();
  for (int i = 1; i <= layers.Count(); ++i) {
    if (text::UpperAscii(layers.Item(i).Name()) == name) return i;
  }
  return 0;
}

bool SaveViewerDxfAs(core::Program& program, const std::string& path, std::string* error,
                     files::LinkRule links) {
  drawing::Drawing& dxf = program.DXF1;
  dxf.SetOutputFile(path);
  if (!dxf.WriteDrawing(error, links)) return false;
  // The current file changes only after a successful write, so a failed save leaves the drawing
  // named as before.
  dxf.SetDrawingFile(path);
  return true;
}

void ShowPartInfoAt(core::Program& program, float x, float y) {
  drawing::Drawing& dxf = program.DXF1;
  // The click is turned from control pixels into drawing units, so the hit window below is
  // measured in drawing units.
  const double px = dxf.ScreenToDrawingX(x);
  const double py = dxf.ScreenToDrawingY(y);
  // The hit window keeps its physical size when the work list is in inches.
  const double s = program.MetricUnits ? 1.0 : 1.0 / 25.4;

  long long row = 0;
  for (const drawing::TextItem& text : dxf.GetTexts()) {
    if (text::UpperAscii(text.LayerName).find("ZUVODAVI") == std::string::npos) continue;
    bool hit;
    // Labels at 90 degrees use the same window turned on its side, measured from X. Example in
    // millimetres: a flat label at (500,200) and a click at (540,215) give above=15 and a
    // horizontal gap of 40, so it is a hit.
    if (text.Rotation == 90) {
      const double across = text.X1 - px;
      hit = -10 * s < across && across < 30 * s && std::fabs(text.Y1 - py) < 125 * s;
    } else {
      const double above = py - text.Y1;
      hit = -10 * s < above && above < 30 * s && std::fabs(text.X1 - px) < 125 * s;
    }
    // Labels begin with the work-list row of their part; a later hit wins.
    if (hit) row = text::RoundHalfEven(text::Val(text.Txt));
  }

  core::Program::PartSpecList& spec = program.PartSpec;
  spec.Lines.clear();
  // Covers both no hit at all and a hit on a label whose number is below 1: a blank line, then the
  // hint.
  if (row < 1) {
    spec.Lines.emplace_back();
    spec.Lines.emplace_back(" Click on Part Label to get part information.");
    program.Notify(core::Change::PartSpec);
    return;
  }
  spec.BringToFront = true;
  const grid::Grid& workList = program.PList;
  // Each line pairs the header (row 0) with the part's cell, from the quantity column to the last
  // column.
  for (long c = ColumnNumber(core::WorkListColumn::kColQty); c <= workList.MaxCols(); ++c) {
    spec.Lines.push_back(workList.CellText(0, c) + ", " + workList.CellText(static_cast<long>(row), c));
  }
  program.Notify(core::Change::PartSpec);
}

void ViewerMouseDown(core::Program& program, int button, int /*shift*/, float x, float y) {
  // The part information is refreshed on every press, whatever the zoom mode.
  ShowPartInfoAt(program, x, y);
  drawing::Drawing& dxf = program.DXF1;
  switch (dxf.ZoomFunction()) {
    case drawing::kZoomSpot:
      dxf.SpotZoomAt(x, y, button);
      break;
    case drawing::kZoomWindow:
    case drawing::kZoomPan:
      if (button == drawing::kLeftButton) {
        dxf.MouseDownAt(x, y);
      } else {
        // In window or pan mode, any button other than the left one returns to the whole drawing
        // at 99 percent.
        ZoomExtents(program, -1);
      }
      break;
    default:
      break;
  }
}

void ViewerMouseMove(core::Program& program, int /*button*/, int /*shift*/, float x, float y) {
  drawing::Drawing& dxf = program.DXF1;
  dxf.MouseMoveAt(x, y);
  // The pointer position is taken at whole pixels.
  const auto px = static_cast<double>(text::RoundHalfEven(x));
  const auto py = static_cast<double>(text::RoundHalfEven(y));
  program.ui().SetStatus(core::StatusPanel::X, "X: " + text::CStr(dxf.ScreenToDrawingX(px)));
  program.ui().SetStatus(core::StatusPanel::Y, "Y: " + text::CStr(dxf.ScreenToDrawingY(py)));
}

void ViewerMouseUp(core::Program& program, int button, int /*shift*/, float /*x*/, float /*y*/) {
  // Only the left button ends a drag, matching the press, which starts one only for the left
  // button.
  if (button == drawing::kLeftButton) program.DXF1.MouseUpAt();
}

void ShowSpotZoomStatus(core::Program& program) {
  const drawing::Drawing& dxf = program.DXF1;
  program.ui().SetStatus(core::StatusPanel::ZoomPct,
                         "Spot Zoom (L/R): " + text::CStrSingle(dxf.SpotZoomLeft()) + "% / " +
                             text::CStrSingle(dxf.SpotZoomRight()) + "% ");
}

}  // namespace tv::viewer
