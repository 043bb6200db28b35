// The step scan eight blocks at a time in AVX-512 lanes. Each lane runs exactly the operations
// of ScoreBlockAt (step_scan.cpp) in the same order, with no fused multiply-add (this file is
// built with -ffp-contract=off and without FMA), and the lanes' candidates are offered to the
// five best in table order, so the result is that of the scalar scan bit for bit. What differs
// from the AVX2 lanes is only how lanes are chosen: comparisons give mask registers, and a
// masked move stands for each blend. Built only for x86-64; only this function carries the
// AVX-512 target (see step_scan_avx2.cpp for why).
#include "step_scan.h"

#include <cstdint>
#include <vector>

#include "optimizer.h"

#if defined(__x86_64__)
#include <immintrin.h>

#define SAWPLAN_AVX512 __attribute__((target("avx512f"), always_inline)) inline

namespace sawplan {

namespace {

SAWPLAN_AVX512 __m512d Set(double value) {
  return _mm512_set1_pd(value);
}
SAWPLAN_AVX512 __mmask8 Gt(__m512d a, __m512d b) {
  return _mm512_cmp_pd_mask(a, b, _CMP_GT_OQ);
}
SAWPLAN_AVX512 __mmask8 Lt(__m512d a, __m512d b) {
  return _mm512_cmp_pd_mask(a, b, _CMP_LT_OQ);
}
SAWPLAN_AVX512 __mmask8 Le(__m512d a, __m512d b) {
  return _mm512_cmp_pd_mask(a, b, _CMP_LE_OQ);
}
SAWPLAN_AVX512 __mmask8 Eq(__m512d a, __m512d b) {
  return _mm512_cmp_pd_mask(a, b, _CMP_EQ_OQ);
}
// mask ? b : a
SAWPLAN_AVX512 __m512d Pick(__m512d a, __m512d b, __mmask8 mask) {
  return _mm512_mask_blend_pd(mask, a, b);
}
// std::min(a, b): b when b < a, else a.
SAWPLAN_AVX512 __m512d Min(__m512d a, __m512d b) {
  return Pick(a, b, Lt(b, a));
}
SAWPLAN_AVX512 __m512d Add(__m512d a, __m512d b) {
  return _mm512_add_pd(a, b);
}
SAWPLAN_AVX512 __m512d Sub(__m512d a, __m512d b) {
  return _mm512_sub_pd(a, b);
}
SAWPLAN_AVX512 __m512d Mul(__m512d a, __m512d b) {
  return _mm512_mul_pd(a, b);
}
SAWPLAN_AVX512 __m512d Load(const double* p) {
  return _mm512_loadu_pd(p);
}
// The lanes whose 64-bit flag is non-zero.
SAWPLAN_AVX512 __mmask8 LoadMask(const int64_t* p) {
  const __m512i flags = _mm512_loadu_si512(p);
  return _mm512_test_epi64_mask(flags, flags);
}

// The blocks of the lanes, from x to xEnd (x + length - eps) and y to yEnd likewise (x and y
// with eps added).
struct LaneBlocks {
  __m512d x, xEnd, y, yEnd;
};
SAWPLAN_AVX512 LaneBlocks LanesAt(__m512d x, __m512d y, __m512d length, __m512d width) {
  const __m512d eps = Set(kEps);
  return {Add(x, eps), Sub(Add(x, length), eps), Add(y, eps), Sub(Add(y, width), eps)};
}
// The mask as it stands, opaque to the compiler: it would otherwise take a mask that is and-ed
// with a compare as that compare's write mask, and a chain of such compares waits for each
// link in turn. Box after box, the lanes still searching would make every compare wait for the
// previous box's answer.
SAWPLAN_AVX512 __mmask8 Settled(__mmask8 mask) {
  __asm__("" : "+k"(mask));
  return mask;
}

// The lanes whose block overlaps box j: four compares that do not wait for each other.
SAWPLAN_AVX512 __mmask8 Overlap(const LaneBlocks& b, const BoxList& boxes, int32_t j) {
  const __mmask8 startsBeforeX1 = Settled(Lt(b.x, Set(boxes.x1[j])));
  const __mmask8 endsAfterX0 = Settled(Lt(Set(boxes.x0[j]), b.xEnd));
  const __mmask8 startsBeforeY1 = Settled(Lt(b.y, Set(boxes.y1[j])));
  const __mmask8 endsAfterY0 = Settled(Lt(Set(boxes.y0[j]), b.yEnd));
  return Settled(static_cast<__mmask8>((startsBeforeX1 & endsAfterX0) & (startsBeforeY1 & endsAfterY0)));
}

// The first box of the list that each of the lanes overlaps, into the four corners of first;
// those lanes leave open. The boxes are taken from the last to the first, each overwriting what
// a later one left: no box waits for the answer of another.
SAWPLAN_AVX512 void FindFirstBox(const LaneBlocks& b, const BoxList& boxes, __mmask8 lanes, __mmask8& open,
                                 __m512d (&first)[4]) {
  if (lanes == 0) return;
  __mmask8 found = 0;
  for (int32_t j = boxes.count - 1; j >= 0; --j) {
    const __mmask8 here = Overlap(b, boxes, j) & lanes;
    first[0] = _mm512_mask_mov_pd(first[0], here, Set(boxes.x0[j]));
    first[1] = _mm512_mask_mov_pd(first[1], here, Set(boxes.y0[j]));
    first[2] = _mm512_mask_mov_pd(first[2], here, Set(boxes.x1[j]));
    first[3] = _mm512_mask_mov_pd(first[3], here, Set(boxes.y1[j]));
    found |= here;
  }
  open &= static_cast<__mmask8>(~found);
}

// The lanes that overlap some box of the list. The search ends once every lane has met one.
SAWPLAN_AVX512 __mmask8 AnyBox(const LaneBlocks& b, const BoxList& boxes, __mmask8 lanes) {
  __mmask8 found = 0;
  for (int32_t j = 0; j < boxes.count && lanes != 0; ++j) {
    const __mmask8 here = Overlap(b, boxes, j) & lanes;
    found |= here;
    lanes &= static_cast<__mmask8>(~here);
  }
  return found;
}

// The step's values in every lane.
struct StepLanes {
  __m512d x0, y0, rectLength, rectWidth, lengthLimit, stripLimitAtY, panelLength, panelWidth, stripCut,
      stripCutLow, band75Width, band75Length, bigMinimum, drillLengthLimit, drillWidthLimit, smallMinimum,
      lowLength, highLength, lowWidth, highWidth;
};

// Entries of the queue of blocks to score: the block's slot in the list, and above it whether
// the small-parts rule moves it along the length or across the width.
constexpr int64_t kMovedAlong = int64_t{1} << 32;
constexpr int64_t kMovedAcross = int64_t{2} << 32;

// The least misfit value of the lanes (StepFrame::LeastValue).
SAWPLAN_AVX512 __m512d LeastValue(const StepFrame& f, __m512d dL, __m512d dW) {
  if (!f.scoringVariant) return Min(dL, dW);
  const __m512d two = Set(2);
  const __m512d four = Set(4);
  return Min(Add(Mul(four, dL), Mul(two, dW)), Add(Mul(two, dL), Mul(four, dW)));
}

// The lanes whose score, at least ratio x (6 x shift + leastValue), is sure to be above refused
// (StepFrame::SureAbove).
SAWPLAN_AVX512 __mmask8 SureAbove(__m512d ratio, __m512d shift, __m512d leastValue, __m512d refused) {
  const __m512d bound = Mul(Mul(ratio, Add(Mul(Set(6), shift), leastValue)), Set(1 - 1e-9));
  return Gt(ratio, _mm512_setzero_pd()) & Gt(bound, refused);
}

// The field of the queued blocks' lanes.
SAWPLAN_AVX512 __m512d Gather(const std::vector<double>& field, __m256i slots, __mmask8 lanes) {
  return _mm512_mask_i32gather_pd(_mm512_setzero_pd(), lanes, slots, field.data(), 8);
}

// Scores the queued blocks of the lanes and offers them to the five best in queue order.
SAWPLAN_AVX512 void ScoreQueued(const StepFrame& f, const StepLanes& c, const ActiveBlocks& a,
                                const NearBoxes& near, BestFive& best, const int64_t* queue, __mmask8 m) {
  const __m512d eps = Set(kEps);
  const __m512d huge = Set(kHuge);
  const __m512d zero = _mm512_setzero_pd();
  const __m512i entries = _mm512_loadu_si512(queue);
  const __m256i slots = _mm512_maskz_cvtepi64_epi32(0xFF, entries);
  const __mmask8 movedAlong = _mm512_test_epi64_mask(entries, _mm512_set1_epi64(kMovedAlong));
  const __mmask8 movedAcross = _mm512_test_epi64_mask(entries, _mm512_set1_epi64(kMovedAcross));
  const __m512d bl = Gather(a.length, slots, m);
  const __m512d bw = Gather(a.width, slots, m);
  const __m512d ratio = Gather(a.ratio, slots, m);
  const __m512d dL = _mm512_abs_pd(Sub(c.rectLength, bl));
  const __m512d dW = _mm512_abs_pd(Sub(c.rectWidth, bw));
  const __m512d leastValue = LeastValue(f, dL, dW);
  // The list may have got better since the blocks were queued.
  const __m512d refused = Set(best.worst + kEps);
  m &= static_cast<__mmask8>(~SureAbove(ratio, zero, leastValue, refused));
  if (m == 0) return;

  // The lanes whose block has the corner's x, and those with its y (see NearBoxes).
  __mmask8 atX = static_cast<__mmask8>(~movedAlong);
  __mmask8 atY = static_cast<__mmask8>(~movedAcross);
  __m512d x = Pick(c.x0, Sub(c.panelLength, bl), movedAlong);
  __m512d y = Pick(c.y0, Sub(c.panelWidth, bw), movedAcross);

  // The first box, in placement order, that each lane's block overlaps.
  __mmask8 open = m;
  __m512d first[4] = {zero, zero, zero, zero};
  {
    const LaneBlocks at = LanesAt(x, y, bl, bw);
    FindFirstBox(at, near.corner, static_cast<__mmask8>(m & atX & atY), open, first);
    FindFirstBox(at, near.across, static_cast<__mmask8>(m & atX & ~atY), open, first);
    FindFirstBox(at, near.along, static_cast<__mmask8>(m & ~atX & atY), open, first);
    FindFirstBox(at, near.all, static_cast<__mmask8>(m & ~atX & ~atY), open, first);
  }
  const __m512d fx0 = first[0];
  const __m512d fy0 = first[1];
  const __m512d fx1 = first[2];
  const __m512d fy1 = first[3];
  __m512d shift = zero;
  const __mmask8 blocked = static_cast<__mmask8>(m & ~open);
  if (blocked != 0) {
    const __m512d alongLength = Sub(fx1, x);
    const __mmask8 lengthOk = Lt(fx0, Sub(x, eps)) & Le(Add(Add(x, bl), alongLength), c.lengthLimit);
    const __m512d lengthShift = Pick(huge, alongLength, lengthOk);
    const __m512d acrossWidth = Sub(fy1, y);
    const __m512d strip = Pick(c.panelWidth, c.stripCut, Lt(y, c.stripCutLow));
    const __mmask8 widthOk = Lt(fy0, Sub(y, eps)) & Le(Add(Add(y, bw), acrossWidth), Add(strip, eps));
    const __m512d widthShift = Pick(huge, acrossWidth, widthOk);
    const __mmask8 stuck = Eq(lengthShift, huge) & Eq(widthShift, huge);
    m &= static_cast<__mmask8>(~(blocked & stuck));
    const __mmask8 acrossFirst = Lt(Add(widthShift, eps), lengthShift);
    const __m512d shiftedY = Pick(y, Add(y, widthShift), acrossFirst);
    const __m512d shiftedX = Pick(Add(x, lengthShift), x, acrossFirst);
    x = Pick(x, shiftedX, blocked);
    y = Pick(y, shiftedY, blocked);
    shift = Pick(zero, Pick(lengthShift, widthShift, acrossFirst), blocked);
    // The shift only adds to the score: a block it puts out of the running needs no last look.
    m &= static_cast<__mmask8>(~SureAbove(ratio, shift, leastValue, refused));
    if (m == 0) return;

    // Still blocked after the shift: no place here. A shift moves one coordinate only.
    atX &= static_cast<__mmask8>(~(blocked & ~acrossFirst));
    atY &= static_cast<__mmask8>(~(blocked & acrossFirst));
    const __mmask8 shifted = static_cast<__mmask8>(blocked & m);
    const LaneBlocks at = LanesAt(x, y, bl, bw);
    __mmask8 again = AnyBox(at, near.across, static_cast<__mmask8>(shifted & atX));
    again |= AnyBox(at, near.along, static_cast<__mmask8>(shifted & ~atX & atY));
    again |= AnyBox(at, near.all, static_cast<__mmask8>(shifted & ~atX & ~atY));
    m &= static_cast<__mmask8>(~again);
    if (m == 0) return;
  }

  const __m512i drilledFlags =
      _mm512_mask_i32gather_epi64(_mm512_setzero_si512(), m, slots, a.drilled.data(), 8);
  const __mmask8 drilled = _mm512_test_epi64_mask(drilledFlags, drilledFlags);
  if (drilled != 0) {
    const __mmask8 outside = Gt(Add(x, Gather(a.drillLength, slots, drilled)), c.drillLengthLimit) |
                             Gt(Add(y, Gather(a.drillWidth, slots, drilled)), c.drillWidthLimit);
    m &= static_cast<__mmask8>(~(drilled & outside));
    if (m == 0) return;
  }

  const __mmask8 lengthTighter = Le(dL, Add(dW, eps));
  const __m512d sixShift = Mul(Set(6), shift);
  __m512d value;
  if (!f.scoringVariant) {
    value = Add(sixShift, Pick(dW, dL, lengthTighter));
  } else {
    const __m512d two = Set(2);
    const __m512d four = Set(4);
    const __m512d lengthWeighted = Add(Add(sixShift, Mul(four, dL)), Mul(two, dW));
    const __m512d widthWeighted = Add(Add(sixShift, Mul(two, dL)), Mul(four, dW));
    value = Pick(widthWeighted, lengthWeighted, lengthTighter);
  }
  if (f.smallPartsInside) {
    const __mmask8 alongBand = Lt(Gather(a.minLength, slots, m), c.smallMinimum) &
                               (Lt(x, c.lowLength) | Gt(Add(x, bl), c.highLength));
    value = Pick(value, Add(value, huge), alongBand);
    const __mmask8 acrossBand =
        Lt(Gather(a.minWidth, slots, m), c.smallMinimum) & (Lt(y, c.lowWidth) | Gt(Add(y, bw), c.highWidth));
    value = Pick(value, Add(value, huge), acrossBand);
  }
  const __m512d score = _mm512_div_pd(Mul(Gather(a.area, slots, m), value), Gather(a.weight, slots, m));

  // Lanes that cannot enter the five best as they stand need no merge: the list only gets
  // better while the lanes are merged.
  unsigned lanes = static_cast<__mmask8>(m & ~Gt(score, refused));
  if (lanes == 0) return;
  alignas(64) double scores[8];
  alignas(64) double xs[8];
  alignas(64) double ys[8];
  _mm512_store_pd(scores, score);
  _mm512_store_pd(xs, x);
  _mm512_store_pd(ys, y);
  while (lanes != 0) {
    const int lane = __builtin_ctz(lanes);
    lanes &= lanes - 1;
    const auto slot = static_cast<std::size_t>(static_cast<int32_t>(queue[lane]));
    best.Offer(scores[lane], a.block[slot], a.length[slot], a.width[slot], a.area[slot], xs[lane], ys[lane]);
  }
}

}  // namespace

// Two stages: the cheap tests (the bound, the panel and strip, which blocks the small-parts rule
// moves) go through the list eight entries at a time, and the blocks that pass them join a
// queue, in table order; eight at a time, the queue's blocks are scored in full. Most entries
// fail the cheap tests, and the costly rest of the scoring then runs on full lane groups.
__attribute__((target("avx512f"))) void ScanStepAvx512(const StepFrame& f, const ActiveBlocks& a,
                                                       const NearBoxes& near, BestFive& best) {
  // Only moved blocks wanted, and none can move: nothing to score.
  if (f.onlyMoved && !f.smallParts) return;
  const double* blockLength = a.length.data();
  const double* blockWidth = a.width.data();
  const double* blockRatio = a.ratio.data();
  const double* blockMinLength = a.minLength.data();
  const double* blockMinWidth = a.minWidth.data();
  const int64_t* blockLive = a.live.data();
  StepLanes c;
  c.x0 = Set(f.x);
  c.y0 = Set(f.y);
  c.rectLength = Set(f.rectLength);
  c.rectWidth = Set(f.rectWidth);
  c.lengthLimit = Set(f.lengthLimit);
  c.stripLimitAtY = Set(f.stripLimitAtY);
  c.panelLength = Set(f.panelLength);
  c.panelWidth = Set(f.panelWidth);
  c.stripCut = Set(f.stripCut);
  c.stripCutLow = Set(f.stripCutLow);
  c.band75Width = Set(f.band75Width);
  c.band75Length = Set(f.band75Length);
  c.bigMinimum = Set(f.bigMinimum);
  c.drillLengthLimit = Set(f.drillLengthLimit);
  c.drillWidthLimit = Set(f.drillWidthLimit);
  c.smallMinimum = Set(f.smallMinimum);
  c.lowLength = Set(f.lowLength);
  c.highLength = Set(f.highLength);
  c.lowWidth = Set(f.lowWidth);
  c.highWidth = Set(f.highWidth);
  const bool moveY = f.smallParts && f.moveYCorner;
  const bool moveX = f.smallParts && f.moveXCorner;
  const __m512d zero = _mm512_setzero_pd();
  const __m512i laneNumbers = _mm512_set_epi64(7, 6, 5, 4, 3, 2, 1, 0);

  // The queue: entries [head, tail) wait. At most seven wait before a group joins and adds up to
  // eight; then eight are scored. Its start moves up eight at a time and now and then the few
  // waiting are moved back to the front.
  alignas(64) int64_t queue[64];
  int head = 0;
  int tail = 0;
  __m512d refused = Set(best.worst + kEps);
  for (int32_t g = 0; g < a.count; g += 8) {
    const __m512d bl = Load(blockLength + g);
    const __m512d bw = Load(blockWidth + g);

    // The bound against the five best as they stand now (see the scalar scan for why that is
    // exact); then beyond the panel or the strip. No lane group is passed over by a branch: which
    // ones have lanes left follows no pattern a processor could predict.
    const __m512d leastValue =
        LeastValue(f, _mm512_abs_pd(Sub(c.rectLength, bl)), _mm512_abs_pd(Sub(c.rectWidth, bw)));
    __mmask8 m = LoadMask(blockLive + g);
    m &= static_cast<__mmask8>(~SureAbove(Load(blockRatio + g), zero, leastValue, refused));
    m &= static_cast<__mmask8>(~Gt(Add(c.x0, bl), c.lengthLimit));
    m &= static_cast<__mmask8>(~Gt(Add(c.y0, bw), c.stripLimitAtY));

    __m512i entries = _mm512_add_epi64(_mm512_set1_epi64(g), laneNumbers);
    if (f.smallParts) {
      const __mmask8 toFarWidth =
          moveY ? Gt(Add(c.y0, bw), c.band75Width) & Gt(Load(blockMinWidth + g), c.bigMinimum) : 0;
      const __mmask8 toFarLength =
          moveX ? Gt(Add(c.x0, bl), c.band75Length) & Gt(Load(blockMinLength + g), c.bigMinimum) : 0;
      entries = _mm512_mask_or_epi64(entries, toFarLength, entries, _mm512_set1_epi64(kMovedAlong));
      entries = _mm512_mask_or_epi64(entries, toFarWidth, entries, _mm512_set1_epi64(kMovedAcross));
      if (f.onlyMoved) m &= static_cast<__mmask8>(toFarWidth | toFarLength);
    }

    _mm512_storeu_si512(queue + tail, _mm512_maskz_compress_epi64(m, entries));
    tail += __builtin_popcount(m);
    if (tail - head < 8) continue;
    ScoreQueued(f, c, a, near, best, queue + head, 0xFF);
    refused = Set(best.worst + kEps);
    head += 8;
    if (head < 40) continue;
    _mm512_storeu_si512(queue, _mm512_loadu_si512(queue + head));
    tail -= head;
    head = 0;
  }
  if (tail > head)
    ScoreQueued(f, c, a, near, best, queue + head, static_cast<__mmask8>((1u << (tail - head)) - 1));
}

}  // namespace sawplan

#else

namespace sawplan {

// Never chosen where the processor is not x86-64 (ScanPathAvailable).
void ScanStepAvx512(const StepFrame& frame, const ActiveBlocks& active, const NearBoxes& near,
                    BestFive& best) {
  ScanStepScalar(frame, active, near, best);
}

}  // namespace sawplan

#endif
