// What every input must survive: shared by the reader's fuzz target and the regression
// test that replays the inputs it found.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/drawing.h"

namespace tv::drawing::checks {

// A drawing to merge into, so that merges meet layer and block name clashes.
inline constexpr std::string_view kBase =
    "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n70\n0\n10\n0\n20\n0\n30\n0\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n2"
    "1\n1\n"
    "0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\nBORDER\n2\nB\n10\n5\n20\n5\n0\nLINE\n8\nBOR"
    "DER\n"
    "10\n0\n20\n0\n11\n10\n21\n0\n0\nENDSEC\n0\nEOF\n";

// The extents of the entities of the last read, as the run measures a placed part.
struct PartBox {
  bool any = false;
  float x = 0, y = 0, w = 0, h = 0;
};

inline PartBox LastReadBox(const Drawing& d) {
  PartBox b;
  b.any = d.GetEntityExtents(b.x, b.y, b.w, b.h);
  return b;
}

// Whether a box equals the expected one up to the rounding of single-precision extents.
// Only boxes of plain numbers are compared: a part so large that its extents overflow says
// nothing about where it went.
inline bool SameBox(const PartBox& got, const PartBox& want) {
  if (got.any != want.any) return false;
  if (!got.any) return true;
  double size = 1;
  for (double v : {want.x, want.y, want.w, want.h, got.x, got.y, got.w, got.h}) {
    if (!std::isfinite(v) || std::fabs(v) > 1e12) return true;
    size = std::max(size, std::fabs(v));
  }
  const double tolerance = 1e-5 * size;
  return std::fabs(got.x - want.x) <= tolerance && std::fabs(got.y - want.y) <= tolerance &&
         std::fabs(got.w - want.w) <= tolerance && std::fabs(got.h - want.h) <= tolerance;
}

// Extents are measured on the curves' splits at their own axes, which a turn about the
// sheet's normal carries onto each other; an entity in a tilted plane is split on other axes
// once turned, so its box may differ by more than rounding. Those drawings (extrusion groups
// anywhere) are turned and written but their boxes are not compared.
inline bool FlatOnTheSheet(std::string_view bytes) {
  for (std::string_view code : {"210", "220", "230"})
    if (bytes.find(code) != std::string_view::npos) return false;
  return true;
}

// A quarter turn counter-clockwise about (baseX, baseY), then a move along x, as the run
// puts a part that lies across its length onto its placed rectangle.
inline PartBox TurnedBox(const PartBox& b, double baseX, double baseY, double shiftX) {
  PartBox t = b;
  if (!b.any) return t;
  t.x = static_cast<float>(baseX + baseY - (static_cast<double>(b.y) + b.h) + shiftX);
  t.y = static_cast<float>(baseY + (b.x - baseX));
  t.w = b.h;
  t.h = b.w;
  return t;
}

// Mirrored across the vertical through baseX.
inline PartBox MirroredBox(const PartBox& b, double baseX) {
  PartBox m = b;
  if (!b.any) return m;
  m.x = static_cast<float>(2 * baseX - (static_cast<double>(b.x) + b.w));
  return m;
}

// Writes the drawing, reads it back and writes it again: the file must read back, and the
// second write must give the same bytes.
inline bool WritesAndReadsBack(const Drawing& d, std::string_view what, std::string& why) {
  std::string error;
  const std::string out = d.WriteDrawingToString();
  Drawing again;
  if (!again.ReadDrawingFromBytes(out, "written.dxf", 0, 0, 0, &error)) {
    why = std::string(what) + ": the written file does not read back: " + error;
    return false;
  }
  // Once written, a drawing is in its R12 form: reading and writing it again changes nothing.
  const std::string second = again.WriteDrawingToString();
  Drawing third;
  if (!third.ReadDrawingFromBytes(second, "second.dxf", 0, 0, 0, &error)) {
    why = std::string(what) + ": the file written again does not read back: " + error;
    return false;
  }
  if (third.WriteDrawingToString() != second) {
    why = std::string(what) + ": writing the written drawing again gives other bytes";
    return false;
  }
  return true;
}

// Turns the part read last a quarter about its placed corner and moves it along x by its width,
// as the run puts a part that lies across its length onto its placed rectangle. False (why
// says what) when the turn adds or loses entities, or, with compareBoxes, when the part does
// not lie on its turned rectangle.
inline bool TurnAsPlaced(Drawing& sheet, double cornerX, double cornerY, bool compareBoxes,
                         std::string_view part, std::string& why) {
  const int count = sheet.EntityCount();
  const PartBox before = LastReadBox(sheet);
  const double width = before.any ? before.h : 0;
  sheet.TransformEntities(count, cornerX, cornerY, width, 0, 90, 1, 1);
  if (sheet.EntityCount() != count) {
    why = "turning " + std::string(part) + " changed the number of entities";
    return false;
  }
  if (compareBoxes && !SameBox(LastReadBox(sheet), TurnedBox(before, cornerX, cornerY, width))) {
    why = std::string(part) + " does not lie on its turned rectangle";
    return false;
  }
  return true;
}

// The nesting run's own path for a part drawing: read onto a sheet at its placed corner (the
// first part replaces the sheet), turned a quarter about that corner and moved onto its
// rectangle; the same drawing merged as a second part, mirrored, turned and moved; then what
// the run does to a composed sheet (depths written to the items, border layers renamed,
// annotation layers stripped, the sheet's lines and texts added) and the write. False (why
// says what) when a part does not land where its turn or mirror puts it, when a transform
// adds or loses entities, or when the sheet does not write and read back.
inline bool CheckPlacedPart(std::string_view bytes, std::string& why) {
  constexpr double kMargin = 0.5;
  Drawing sheet;
  std::string error;
  // The corner the part is placed at, and turned about.
  const double cornerX = 100 + kMargin, cornerY = 40 + kMargin;
  if (!sheet.ReadDrawingFromBytes(bytes, "part.dxf", 0, cornerX - 3, cornerY + 2, &error)) return true;
  const bool compareBoxes = FlatOnTheSheet(bytes);
  const int partCount = sheet.EntityCount();
  if (!TurnAsPlaced(sheet, cornerX, cornerY, compareBoxes, "the first part", why)) return false;

  // The second part, merged into the sheet as the run merges every part after the first.
  const double secondX = 400 + kMargin, secondY = 10 + kMargin;
  if (!sheet.ReadDrawingFromBytes(bytes, "part.dxf", 1, secondX, secondY, &error)) {
    why = "the part read once does not merge as a second part: " + error;
    return false;
  }
  if (sheet.EntityCount() != 2 * partCount) {
    why = "the merged part brought another number of entities than the part read alone";
    return false;
  }
  const PartBox merged = LastReadBox(sheet);
  sheet.TransformEntities(sheet.EntityCount(), secondX, secondY, 0, 0, 0, -1, 1);
  if (compareBoxes && !SameBox(LastReadBox(sheet), MirroredBox(merged, secondX))) {
    why = "the mirrored part does not lie on its mirrored rectangle";
    return false;
  }
  if (!TurnAsPlaced(sheet, secondX, secondY, compareBoxes, "the merged part", why)) return false;

  // What the run does to the composed sheet before it writes it.
  std::vector<SegmentItem> lines = sheet.GetEntities1();
  std::vector<SegmentItem> others = sheet.GetEntities2();
  for (std::size_t i = 0; i < lines.size(); i += 3) lines[i].SetZ1(18.5f);
  for (std::size_t i = 0; i < others.size(); i += 3) others[i].SetZ2(18.5f);
  LayerCollection layers = sheet.Layers();
  for (int i = 1; i <= layers.Count(); ++i) {
    Layer& layer = layers.Item(i);
    if (i % 3 == 0) layer.SetName("L_Nested_Part_" + std::to_string(i));
    if (i % 4 == 0) layer.SetStripped(true);
  }
  sheet.AddLine(0, 0, 0, 0, 610, 0, "Border_Z18");
  sheet.AddLine(0, 610, 0, 1220, 610, 0, "Border_Z18");
  sheet.AddText(cornerX + 10, cornerY + 10, " 3, Cab 1, Door", "Zuvodavi", 1, 5, 1, 90);
  sheet.AddText(0, 640, "MDF 18   -    L 1220    W 610    T 18   -   JOB001", "TavolinT1", 1, 6);
  return WritesAndReadsBack(sheet, "the composed sheet", why);
}

// Merges bytes into a small drawing and puts the result through every query, transform,
// the view and the writer, then through the nesting run's path (CheckPlacedPart). False (why
// says what) when a read failed without an error text or changed the drawing, when the
// written file does not read back, or when writing it once more gives other bytes. Crashes and endless loops
// are for the sanitizers and the fuzzer's timeout to find.
inline bool CheckInput(std::string_view bytes, std::string& why) {
  Drawing d;
  std::string error;
  if (!d.ReadDrawingFromBytes(kBase, "base.dxf", 0, 0, 0, &error)) {
    why = "base drawing: " + error;
    return false;
  }
  const int before = d.EntityCount();
  if (!d.ReadDrawingFromBytes(bytes, "input.dxf", 1, 12.5, -3, &error)) {
    if (error.empty()) why = "a failed read gave no error text";
    if (d.EntityCount() != before) why = "a failed read changed the drawing";
    return why.empty();
  }
  d.TransformEntities(d.EntityCount(), 1, 2, 3, 4, 90, 1, 1);
  d.TransformEntities(d.EntityCount(), 0, 0, 0, 0, 30, 2, 0.5);
  d.TransformEntities(d.EntityCount(), 0, 0, 0, 0, 0, -1, 1);
  auto lines = d.GetEntities1();
  auto others = d.GetEntities2();
  if (!lines.empty()) lines.front().SetZ1(19.8f);
  if (!others.empty()) others.back().SetZ2(-1.5f);
  (void)d.GetEntities3();
  (void)d.GetTexts();
  float a, b, c, e;
  d.GetExtents(a, b, c, e);
  d.GetEntityExtents(a, b, c, e);
  for (int i = 1; i <= d.Layers().Count(); ++i)
    if (i % 2 == 0) d.Layers().Item(i).SetStripped(true);
  d.AddText(1, 2, "x", "Tavolin", 1, 0, 1, 90);
  d.SetViewportSize(640, 480);
  d.ZoomToExtents();
  d.ZoomPercent(99);
  d.SpotZoomAt(10, 10, kLeftButton);
  (void)d.ScreenToDrawingX(320);
  (void)d.BuildDisplayList(0.5);
  if (!WritesAndReadsBack(d, "the merged drawing", why)) return false;
  return CheckPlacedPart(bytes, why);
}

}  // namespace tv::drawing::checks
