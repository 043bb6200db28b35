// The drawing's operations: files, entities, layers, queries and added entities.
#include "drawing/drawing.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "drawing/document.h"
#include "drawing/dxf_reader.h"
#include "drawing/dxf_writer.h"
#include "drawing/merge.h"
#include "drawing/query.h"
#include "drawing/transform.h"
#include "drawing/view_state.h"
#include "files/atomic_write.h"
#include "files/path_resolve.h"

namespace tv::drawing {
namespace {

// Resolves path with FindExisting, then reads the whole file. On failure it returns false and sets
// reason: a fixed text when nothing is found or reading fails, or the system's message when
// opening fails.
bool ReadBytes(const std::string& path, std::string& bytes, std::string& reason) {
  const std::optional<std::string> found = tv::files::FindExisting(path);
  if (!found) {
    reason = "the file does not exist";
    return false;
  }
  std::FILE* f = std::fopen(found->c_str(), "rb");
  if (!f) {
    reason = std::strerror(errno);
    return false;
  }
  // Read straight into room for the whole file; the loop takes what a growing file adds.
  bytes.clear();
  // When seeking or ftell fails, bytes stays empty, so the first fread reads nothing and the loop
  // below reads the whole file instead.
  if (std::fseek(f, 0, SEEK_END) == 0) {
    const long size = std::ftell(f);
    if (size > 0) bytes.resize(static_cast<std::size_t>(size));
    std::rewind(f);
  }
  // Cuts bytes to what fread actually returned, so a file that shrank after ftell leaves no
  // zero-filled tail.
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
  char buffer[1 << 16];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  // One ferror check after the loop covers the first fread and every read in the loop.
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    reason = "the file cannot be read";
    return false;
  }
  return true;
}

Entity NewEntity(Document& doc, std::string_view layer) {
  Entity e;
  // An empty layer name is taken as layer "0".
  e.layer = doc.LayerFor(layer.empty() ? std::string_view("0") : layer);
  return e;
}

// The depth as the decimal the caller meant: a Single 19.8 widened as it stands would be
// written 19.799999237060547.
double ShortestDouble(float z) {
  char buffer[32];
  // With no precision given, to_chars writes the shortest decimal that reads back as the same
  // float. If it fails, the plain widening is kept.
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, z);
  double wide = z;
  // Reading that decimal as a double gives the nearest double to it: 19.8f is written "19.8" and
  // comes back as the double 19.8.
  if (ec == std::errc()) std::from_chars(buffer, end, wide);
  return wide;
}

}  // namespace

void SegmentItem::SetZ1(float z) {
  WriteBack(true, z);
}
void SegmentItem::SetZ2(float z) {
  WriteBack(false, z);
}

void SegmentItem::WriteBack(bool first, float z) {
  (first ? Z1 : Z2) = z;
  Drawing* owner = nullptr;
  std::uint64_t generation = 0;
  long entity = -1;
  int vertex = -1;
  // False when ItemTarget cannot locate the item's drawing, entity and vertex; then only the item
  // changes.
  if (!Document::ItemTarget(*this, owner, generation, entity, vertex)) return;
  // Replacing reads and Clear raise the generation by one, so an item taken from an earlier
  // document never writes into the current one.
  if (owner->doc_->generation != generation) return;  // the drawing was replaced since
  owner->doc_->WriteItemZ(entity, vertex, first, ShortestDouble(z));
}

Drawing::Drawing() : doc_(std::make_unique<Document>()), view_(std::make_unique<ViewState>()) {}
Drawing::~Drawing() = default;

void Drawing::SetDrawingFile(std::string path) {
  drawingFile_ = std::move(path);
}
const std::string& Drawing::DrawingFile() const {
  return drawingFile_;
}

bool Drawing::ReadDrawing(int mode, double dx, double dy, std::string* error) {
  std::string bytes, reason;
  if (drawingFile_.empty()) {
    if (error) *error = "no drawing file given";
    return false;
  }
  if (!ReadBytes(drawingFile_, bytes, reason)) {
    if (error) *error = drawingFile_ + ": " + reason;
    return false;
  }
  // The error text from parsing carries the file name, because drawingFile_ is passed as the name.
  return ReadDrawingFromBytes(bytes, drawingFile_, mode, dx, dy, error);
}

bool Drawing::ReadDrawing(const std::string& path, int mode, double dx, double dy, std::string* error) {
  // DrawingFile changes even when the read below fails.
  SetDrawingFile(path);
  return ReadDrawing(mode, dx, dy, error);
}

bool Drawing::ReadDrawingFromBytes(std::string_view bytes, std::string_view name, int mode, double dx,
                                   double dy, std::string* error) {
  // Both checks come before any parsing, so bad arguments leave the drawing untouched.
  if (mode != 0 && mode != 1) {
    if (error) *error = std::string(name) + ": unknown read mode " + std::to_string(mode);
    return false;
  }
  if (!std::isfinite(dx) || !std::isfinite(dy)) {
    if (error) *error = std::string(name) + ": the offset is not a number";
    return false;
  }
  // Parsing into a separate document means a parse error leaves doc_ exactly as it was.
  auto incoming = std::make_unique<Document>();
  if (!ParseDxf(bytes, name, *incoming, error)) return false;
  // The shift is applied before replacing or merging, so only the file's own entities move.
  if (dx != 0 || dy != 0) {
    const EntityMap shift = EntityMap::Translation(dx, dy);
    for (Entity& e : incoming->entities) TransformEntity(e, shift);
  }
  if (mode == 0) {
    // The new document continues both counters from the old one. The next generation cuts off
    // older items' write-back, the next revision moves Revision(), and the last-read range covers
    // every entity read.
    incoming->generation = doc_->generation + 1;
    incoming->revision = doc_->revision + 1;
    incoming->lastReadBegin = 0;
    incoming->lastReadEnd = incoming->entities.size();
    doc_ = std::move(incoming);
  } else {
    MergeInto(*doc_, std::move(*incoming));
  }
  if (error) error->clear();
  return true;
}

void Drawing::SetOutputFile(std::string path) {
  outputFile_ = std::move(path);
}
const std::string& Drawing::OutputFile() const {
  return outputFile_;
}

bool Drawing::WriteDrawing(std::string* error, files::LinkRule links) {
  if (outputFile_.empty()) {
    if (error) *error = "no output file given";
    return false;
  }
  std::string reason;
  // The whole R12 text is built in memory before anything is written.
  if (!tv::files::WriteFileAtomic(outputFile_, WriteR12(*doc_), &reason, links)) {
    if (error) *error = outputFile_ + ": " + reason;
    return false;
  }
  if (error) error->clear();
  return true;
}

std::string Drawing::WriteDrawingToString() const {
  return WriteR12(*doc_);
}

void Drawing::Clear() {
  auto fresh = std::make_unique<Document>();
  // Like a replacing read, Clear carries both counters forward, so older items stop writing back
  // and a canvas rebuilds.
  fresh->generation = doc_->generation + 1;
  fresh->revision = doc_->revision + 1;
  doc_ = std::move(fresh);
}

int Drawing::EntityCount() const {
  return static_cast<int>(doc_->entities.size());
}

void Drawing::TransformEntities(int count, double baseX, double baseY, double shiftX, double shiftY,
                                double angle, double scaleX, double scaleY) {
  const std::size_t begin = doc_->lastReadBegin;
  // The range is [lastReadBegin, min(lastReadEnd, count)), and a negative count counts as 0. For
  // example, with a range of 10 to 25 and count 20, entities 10 to 19 are transformed; with count
  // 5, none are.
  const std::size_t end = std::min(doc_->lastReadEnd, static_cast<std::size_t>(std::max(count, 0)));
  if (begin >= end) return;
  // Any non-finite parameter makes the call do nothing, and the revision stays.
  for (double v : {baseX, baseY, shiftX, shiftY, angle, scaleX, scaleY})
    if (!std::isfinite(v)) return;
  const EntityMap map = EntityMap::ScaleTurnShift(baseX, baseY, scaleX, scaleY, angle, shiftX, shiftY);
  for (std::size_t i = begin; i < end; ++i) TransformEntity(doc_->entities[i], map);
  ++doc_->revision;
}

LayerCollection Drawing::Layers() {
  return LayerCollection(*doc_);
}

std::vector<SegmentItem> Drawing::GetEntities1() {
  std::vector<SegmentItem> out;
  // Unlike the point and text queries, the segment queries also hand this drawing to
  // CollectSegments.
  CollectSegments(*doc_, true, this, out);
  return out;
}

std::vector<SegmentItem> Drawing::GetEntities2() {
  std::vector<SegmentItem> out;
  CollectSegments(*doc_, false, this, out);
  return out;
}

std::vector<PointItem> Drawing::GetEntities3() const {
  return CollectPoints(*doc_);
}
std::vector<TextItem> Drawing::GetTexts() const {
  return CollectTexts(*doc_);
}

bool Drawing::GetEntityExtents(float& minX, float& minY, float& width, float& height) const {
  Vec3 lo, hi;
  if (!ComputeExtents(*doc_, doc_->lastReadBegin, doc_->lastReadEnd, lo, hi)) {
    minX = minY = width = height = 0;
    return false;
  }
  minX = static_cast<float>(lo.x);
  minY = static_cast<float>(lo.y);
  // Width and height are taken as double differences and only then narrowed to float.
  width = static_cast<float>(hi.x - lo.x);
  height = static_cast<float>(hi.y - lo.y);
  return true;
}

bool Drawing::GetExtents(float& left, float& top, float& right, float& bottom) const {
  Vec3 lo, hi;
  if (!ComputeExtents(*doc_, 0, doc_->entities.size(), lo, hi)) {
    left = top = right = bottom = 0;
    return false;
  }
  left = static_cast<float>(lo.x);
  // Top is the greatest y, because drawing y grows upward.
  top = static_cast<float>(hi.y);
  right = static_cast<float>(hi.x);
  bottom = static_cast<float>(lo.y);
  return true;
}

void Drawing::AddLine(double x1, double y1, double zAtEnd, double x2, double y2, double zAtStart,
                      std::string_view layer) {
  Entity e = NewEntity(*doc_, layer);
  // The start point takes the sixth argument: AddLine(0, 0, 5, 10, 0, 2) stores a = (0, 0, 2) and
  // b = (10, 0, 5).
  e.data = LineData{{x1, y1, zAtStart}, {x2, y2, zAtEnd}};
  doc_->entities.push_back(std::move(e));
  ++doc_->revision;
}

void Drawing::AddSolid(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                       std::string_view layer) {
  Entity e = NewEntity(*doc_, layer);
  FaceData f;
  f.kind = FaceKind::Solid;
  // The file format fills corners 1 2 4 3; the caller's corners go round the area.
  f.corner[0] = {x1, y1, 0};
  f.corner[1] = {x2, y2, 0};
  // Corners 3 and 4 are swapped. Square corners (0,0) (1,0) (1,1) (0,1) are stored as (0,0) (1,0)
  // (0,1) (1,1), which the format's 1-2-4-3 fill takes round the square.
  f.corner[2] = {x4, y4, 0};
  f.corner[3] = {x3, y3, 0};
  e.data = f;
  doc_->entities.push_back(std::move(e));
  ++doc_->revision;
}

void Drawing::AddText(double x, double y, std::string_view text, std::string_view layer, int /*kind*/,
                      double height, int hAlign, double angle) {
  Entity e = NewEntity(*doc_, layer);
  TextData t;
  t.insert = {x, y, 0};
  // A zero, negative or non-finite height falls back to the drawing's default text size.
  t.height = height > 0 && std::isfinite(height) ? height : doc_->DefaultTextSize();
  t.rotation = std::isfinite(angle) ? angle : 0;
  t.value = std::string(text);
  // A text value is one line in the file format.
  std::replace(t.value.begin(), t.value.end(), '\r', ' ');
  std::replace(t.value.begin(), t.value.end(), '\n', ' ');
  // Any value other than 1 or 2 becomes 0; only aligned texts are marked hasAlign, and their
  // alignment point is the insert point.
  t.hAlign = hAlign == 1 || hAlign == 2 ? hAlign : 0;
  t.hasAlign = t.hAlign != 0;
  t.align = t.insert;
  t.style = TextStyleForAdding();
  e.data = std::move(t);
  doc_->entities.push_back(std::move(e));
  ++doc_->revision;
}

std::string Drawing::TextStyleForAdding() {
  // Returns an existing style name, matched without regard to ASCII case and in the drawing's own
  // spelling. Otherwise it adds one style named fontName_, which later calls then find, so
  // repeated texts add no duplicates.
  if (useDxfFont_ || fontName_.empty()) return "STANDARD";
  const std::string upper = UpperAscii(fontName_);
  for (const TableEntry& s : doc_->styles)
    if (UpperAscii(s.name) == upper) return s.name;
  std::string file = fontName_;
  // A name with no dot becomes a lower-case .ttf file name: "Arial" gives "arial.ttf". A name such
  // as "Arial.TTF" is kept as it stands.
  if (file.find('.') == std::string::npos) {
    for (char& c : file)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    file += ".ttf";
  }
  TableEntry style;
  style.name = fontName_;
  // Group 3 holds the font file. A fixed height of 0 (group 40) leaves each text's own height in
  // force.
  style.groups = {{70, "0"}, {40, "0.0"}, {41, "1.0"}, {50, "0.0"},
                  {71, "0"}, {42, "2.5"}, {3, file},   {4, ""}};
  doc_->styles.push_back(std::move(style));
  return fontName_;
}

void Drawing::SetUseDxfFont(bool use) {
  useDxfFont_ = use;
}
bool Drawing::UseDxfFont() const {
  return useDxfFont_;
}
void Drawing::SetFontName(std::string name) {
  fontName_ = std::move(name);
}
const std::string& Drawing::FontName() const {
  return fontName_;
}
void Drawing::SetFontName2(std::string name) {
  fontName2_ = std::move(name);
}
const std::string& Drawing::FontName2() const {
  return fontName2_;
}

DisplayList Drawing::BuildDisplayList(double tolerance) const {
  return CollectDisplay(*doc_, tolerance);
}

std::uint64_t Drawing::Revision() const {
  std::uint64_t layerChanges = 0;
  for (const auto& layer : doc_->layers) layerChanges += Document::LayerChanges(*layer);
  // The document's revision fills the upper 32 bits and the sum of the layer change counts the
  // lower 32. For example, revision 3 with 5 layer changes gives 3 × 2^32 + 5.
  return (doc_->revision << 32) + (layerChanges & 0xFFFFFFFFu);
}

}  // namespace tv::drawing
