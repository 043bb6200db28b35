// The scan of one construction step: every live block of the current sequence scored at the
// chosen rectangle and the five best kept. The same arithmetic runs either one block at a time
// (any processor), four blocks side by side in AVX2 lanes or eight in AVX-512 lanes; all give
// the same bits.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "tolerance.h"

namespace sawplan {

struct Block;

// The blocks of the current sequence, field by field in table order, padded with dead entries
// to a whole number of lane groups. A block whose demand is exceeded dies in place; the list is
// compacted only now and then, keeping the order.
struct ActiveBlocks {
  // The widest lane group of any path; a narrower one takes the groups in parts.
  static constexpr int32_t kLanes = 8;
  std::vector<double> length, width, ratio, area, weight, minLength, minWidth, drillLength, drillWidth;
  std::vector<int64_t> live;     // -1: may be scored; 0: dead or padding
  std::vector<int64_t> drilled;  // -1: a drilled block
  std::vector<int32_t> block;    // index into the block table
  int32_t count = 0;             // entries, padding included (a multiple of kLanes)
  int32_t dead = 0;              // entries that died since the list was built
  // The longest entry whose parts are all longer than bigMinimum, and the widest whose parts
  // are all wider (MeasureMovable): only those can the small-parts rule move to a far edge.
  double maxMovableLength = 0;
  double maxMovableWidth = 0;
  double movableMeasuredFor = std::numeric_limits<double>::quiet_NaN();  // its bigMinimum
  // The shortest length and the smallest width among the live entries; leastStale when a
  // death may have raised them.
  double leastLength = 0;
  double leastWidth = 0;
  bool leastStale = false;
  // Some entry's size is not a number: sizes order nothing and nothing is proved from them.
  bool unordered = false;

  void Reserve(int32_t blocks);
  void Clear() {
    count = 0;
    dead = 0;
    leastLength = leastWidth = std::numeric_limits<double>::infinity();
    leastStale = false;
    unordered = false;
    movableMeasuredFor = std::numeric_limits<double>::quiet_NaN();
  }
  void Append(const Block& block, int32_t index);
  // Becomes a copy of other, whose arrays are no longer than these: only its entries are
  // copied, not the room behind them.
  void CopyFrom(const ActiveBlocks& other);
  void Kill(int32_t slot) {
    live[slot] = 0;
    ++dead;
    if (length[slot] == leastLength || width[slot] == leastWidth) leastStale = true;
  }
  void RefreshLeast();
  void MeasureMovable(double bigMinimum);
  void Pad();
};

// Boxes of placed parts in placement order: x1 and y1 are x + length and y + width as the
// blocking test computes them.
struct BoxList {
  std::vector<double> x0, y0, x1, y1;
  int32_t count = 0;

  void Reserve(int32_t boxes);
  void Append(double boxX0, double boxY0, double boxX1, double boxY1) {
    const auto i = static_cast<std::size_t>(count++);
    x0[i] = boxX0;
    y0[i] = boxY0;
    x1[i] = boxX1;
    y1[i] = boxY1;
  }
};

// The placed parts that may block a block at the step's rectangle (all), and three short
// lists of them for the blocks whose position shares a coordinate with the rectangle's corner.
//
// A block overlaps a box when the box ends beyond the block's start and starts before the
// block's end, in both directions. For a block at the corner's x (y), the end of a box in that
// direction is compared with the same value for every block, so only boxes that pass that
// comparison can block; among those, a box that an earlier one dominates (starts no later in
// both directions and ends no earlier in the other) can block only where the earlier one does.
// So the first blocker, and whether any box blocks at all, are the same over the short list as
// over the whole. The corner list serves blocks at the corner in both coordinates, the across
// list those at the corner's x (moved or shifted across the width), the along list those at the
// corner's y.
struct NearBoxes {
  BoxList all;
  BoxList corner;
  BoxList across;
  BoxList along;

  void Reserve(int32_t parts);
  // The list for a block whose x is (atCornerX) or is not the corner's, and its y likewise.
  const BoxList& For(bool atCornerX, bool atCornerY) const {
    if (atCornerX) return atCornerY ? corner : across;
    return atCornerY ? along : all;
  }
  // Empties the lists for a step whose rectangle has its corner at (x, y).
  void Start(double x, double y) {
    all.count = corner.count = across.count = along.count = 0;
    reachX_ = x + kEps;
    reachY_ = y + kEps;
  }
  // Appends a box, as the next placed part, to the lists it belongs in.
  void Add(double boxX0, double boxY0, double boxX1, double boxY1) {
    all.Append(boxX0, boxY0, boxX1, boxY1);
    const bool pastX = reachX_ < boxX1;
    const bool pastY = reachY_ < boxY1;
    if (pastX && pastY && !Dominated(corner, boxX0, boxY0, [](const BoxList&, int32_t) { return true; })) {
      corner.Append(boxX0, boxY0, boxX1, boxY1);
    }
    if (pastX &&
        !Dominated(across, boxX0, boxY0, [boxY1](const BoxList& l, int32_t k) { return l.y1[k] >= boxY1; })) {
      across.Append(boxX0, boxY0, boxX1, boxY1);
    }
    if (pastY &&
        !Dominated(along, boxX0, boxY0, [boxX1](const BoxList& l, int32_t k) { return l.x1[k] >= boxX1; })) {
      along.Append(boxX0, boxY0, boxX1, boxY1);
    }
  }

 private:
  // Whether a box of the list starts at or before (boxX0, boxY0) and meets endsNoEarlier.
  template <class EndsNoEarlier>
  static bool Dominated(const BoxList& list, double boxX0, double boxY0, EndsNoEarlier endsNoEarlier) {
    for (int32_t k = 0; k < list.count; ++k) {
      if (list.x0[k] <= boxX0 && list.y0[k] <= boxY0 && endsNoEarlier(list, k)) return true;
    }
    return false;
  }

  double reachX_ = 0;
  double reachY_ = 0;
};

// What one step's scan reads besides the blocks and boxes, each value computed as the
// scoring computes it.
struct StepFrame {
  double x = 0, y = 0;                   // the rectangle's corner
  double rectLength = 0, rectWidth = 0;  // its size
  bool smallParts = false;               // its small-parts flag
  bool scoringVariant = false;
  bool smallPartsInside = false;  // the setting is non-zero
  // Only the blocks the small-parts rule moves to a far edge are scored: every other one is
  // known not to fit (NoUnmovedBlockFits).
  bool onlyMoved = false;
  double panelLength = 0, panelWidth = 0;
  double stripCut = 0;
  double lengthLimit = 0;       // panel length + eps
  double stripLimitAtY = 0;     // strip limit at the corner + eps
  double stripCutLow = 0;       // strip cut - eps
  double drillLengthLimit = 0;  // drilling area length + eps
  double drillWidthLimit = 0;   // drilling area width + eps
  // Small-parts rectangles: a block may go to the far edge across (moveY) or along (moveX).
  bool moveYCorner = false;                  // y > 0.25 x width + eps
  bool moveXCorner = false;                  // areaExceedsPanel and x > 0.25 x length + eps
  bool areaExceedsPanel = false;             // panel area + eps < the layout's remaining area
  double band75Width = 0, band75Length = 0;  // 0.75 x width + eps, 0.75 x length + eps
  double bigMinimum = 0;                     // 0.2 x min(length, width) + eps
  // Penalties of small blocks in the outer band.
  double smallMinimum = 0;               // 0.1 x min(length, width) - eps
  double lowLength = 0, highLength = 0;  // 0.1 x length - eps, 0.9 x length + eps
  double lowWidth = 0, highWidth = 0;    // 0.1 x width - eps, 0.9 x width + eps

  // Whether the small-parts rule, at a rectangle that has the flag, moves entry i of the list
  // to the panel's far edge across the width, or along the length.
  bool MovesAcross(const ActiveBlocks& a, std::size_t i) const {
    return moveYCorner && y + a.width[i] > band75Width && a.minWidth[i] > bigMinimum;
  }
  bool MovesAlong(const ActiveBlocks& a, std::size_t i) const {
    return moveXCorner && x + a.length[i] > band75Length && a.minLength[i] > bigMinimum;
  }
  // The least misfit value a block with these differences from the rectangle's size can score
  // (its value less six times its shift, less any penalty).
  double LeastValue(double dL, double dW) const {
    return scoringVariant ? std::min(4 * dL + 2 * dW, 2 * dL + 4 * dW) : std::min(dL, dW);
  }
  // Whether a block whose score is at least ratio x (6 x shift + leastValue) is sure to score
  // above refused: the bound, less a margin far above the rounding of either computation, is.
  static bool SureAbove(double ratio, double shift, double leastValue, double refused) {
    return ratio > 0 && ratio * (6 * shift + leastValue) * (1 - 1e-9) > refused;
  }
};

struct Point {
  double x = 0;
  double y = 0;
};

// An entry of the list of the five best placements of one construction step.
struct Candidate {
  double score = 0;
  int32_t block = -1;  // index into the block table; -1 for none
  Point position;
};

struct BestFive {
  Candidate entry[5];
  // The size and area of each entry's block, which the list compares.
  double entryLength[5] = {};
  double entryWidth[5] = {};
  double entryArea[5] = {};
  double worst = 0;  // the largest score of the five

  void Reset();
  // The candidate at the first position where it is among the best, shifting the rest down:
  // the same candidate (same score, same size) never takes two places; a lower score goes
  // before an entry, an equal one (within eps) only with more area.
  void Offer(double score, int32_t block, double length, double width, double area, double x, double y) {
    // A score above every entry by more than the tolerance is refused at every position.
    if (score > worst + kEps) return;
    for (int k = 0; k < 5; ++k) {
      // The same candidate already in the list before position k refuses it here and at every
      // later position; the entries before k - 1 were looked at on the way.
      if (k > 0 && entry[k - 1].block >= 0 && entry[k - 1].score == score && entryLength[k - 1] == length &&
          entryWidth[k - 1] == width) {
        return;
      }
      bool among = score < entry[k].score;
      if (!among && !(score > entry[k].score + kEps)) {
        among = area > (entry[k].block >= 0 ? entryArea[k] : 0) + kEps;
      }
      if (!among) continue;
        // At most four moves: unrolled, so the compiler makes no library calls of them.
#pragma GCC unroll 4
      for (int e = 4; e > k; --e) {
        entry[e] = entry[e - 1];
        entryLength[e] = entryLength[e - 1];
        entryWidth[e] = entryWidth[e - 1];
        entryArea[e] = entryArea[e - 1];
      }
      entry[k] = {score, block, {x, y}};
      entryLength[k] = length;
      entryWidth[k] = width;
      entryArea[k] = area;
      worst = entry[0].score;
      for (int e = 1; e < 5; ++e) worst = entry[e].score > worst ? entry[e].score : worst;
      return;
    }
  }
};

enum class ScanPath { Scalar, Avx2, Avx512 };

// The best scan path this processor runs, unless SAWPLAN_SCAN names one ("scalar", "avx2",
// "avx512").
ScanPath DefaultScanPath();
bool ScanPathAvailable(ScanPath path);
const char* ScanPathName(ScanPath path);

// One block (entry i of the list) at the step's rectangle: false when it cannot go there, or
// when its score is sure to be above refused (found before the last overlap test), else its
// position and score, lower being better.
bool ScoreBlockAt(const StepFrame& frame, const ActiveBlocks& active, std::size_t i, const NearBoxes& near,
                  double* x, double* y, double* score,
                  double refused = std::numeric_limits<double>::infinity());

// True when no block that stays at the rectangle's corner (one the small-parts rule does not
// move) can be placed: the smallest length and width among the blocks, as one block, fits
// nowhere a block can end up. Every test of a placement is monotone in the block's length and
// width (floating-point addition keeps order), so what the smallest cannot do, no block can.
bool NoUnmovedBlockFits(const StepFrame& frame, const NearBoxes& near, double leastLength, double leastWidth);

void ScanStepScalar(const StepFrame& frame, const ActiveBlocks& active, const NearBoxes& near,
                    BestFive& best);
void ScanStepAvx2(const StepFrame& frame, const ActiveBlocks& active, const NearBoxes& near, BestFive& best);
void ScanStepAvx512(const StepFrame& frame, const ActiveBlocks& active, const NearBoxes& near,
                    BestFive& best);
// The scan of a path (one the processor offers).
using ScanStep = void (*)(const StepFrame&, const ActiveBlocks&, const NearBoxes&, BestFive&);
ScanStep ScanStepOf(ScanPath path);

}  // namespace sawplan
