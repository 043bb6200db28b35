// The step scan eight blocks at a time in AVX-512 lanes. Each lane runs exactly the operations
// of ScoreBlockAt (step_scan.cpp) in the same order, with no fused multiply-add (this file is
// built with -ffp-contract=off and without FMA), and the lanes' candidates are offered to the
// five best in table order, so the result is that of the scalar scan bit for bit. What differs
// from the AVX2 lanes is only how lanes are chosen: comparisons give mask registers, and a
// masked move stands for each blend. Built only for x86-64; only this function carries the
// AVX-512 target (see step_scan_avx2.cpp for why).
#include "step_scan.h"

#include <cstdint>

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

}  // namespace

__attribute__((target("avx512f"))) void ScanStepAvx512(const StepFrame& f, const ActiveBlocks& a,
                                                       const NearBoxes& near, BestFive& best) {
  // Only moved blocks wanted, and none can move: nothing to score.
  if (f.onlyMoved && !f.smallParts) return;
  const double* blockLength = a.length.data();
  const double* blockWidth = a.width.data();
  const double* blockRatio = a.ratio.data();
  const double* blockArea = a.area.data();
  const double* blockWeight = a.weight.data();
  const double* blockMinLength = a.minLength.data();
  const double* blockMinWidth = a.minWidth.data();
  const double* blockDrillLength = a.drillLength.data();
  const double* blockDrillWidth = a.drillWidth.data();
  const int64_t* blockLive = a.live.data();
  const int64_t* blockDrilled = a.drilled.data();
  const int32_t* blockIndex = a.block.data();
  const __m512d eps = Set(kEps);
  const __m512d huge = Set(kHuge);
  const __m512d x0 = Set(f.x);
  const __m512d y0 = Set(f.y);
  const __m512d rectLength = Set(f.rectLength);
  const __m512d rectWidth = Set(f.rectWidth);
  const __m512d lengthLimit = Set(f.lengthLimit);
  const __m512d stripLimitAtY = Set(f.stripLimitAtY);
  const __m512d panelLength = Set(f.panelLength);
  const __m512d panelWidth = Set(f.panelWidth);
  const __m512d stripCut = Set(f.stripCut);
  const __m512d stripCutLow = Set(f.stripCutLow);
  const bool moveY = f.smallParts && f.moveYCorner;
  const bool moveX = f.smallParts && f.moveXCorner;
  const __m512d band75Width = Set(f.band75Width);
  const __m512d band75Length = Set(f.band75Length);
  const __m512d bigMinimum = Set(f.bigMinimum);
  const __m512d drillLengthLimit = Set(f.drillLengthLimit);
  const __m512d drillWidthLimit = Set(f.drillWidthLimit);
  const __m512d smallMinimum = Set(f.smallMinimum);
  const __m512d lowLength = Set(f.lowLength);
  const __m512d highLength = Set(f.highLength);
  const __m512d lowWidth = Set(f.lowWidth);
  const __m512d highWidth = Set(f.highWidth);
  const __m512d margin = Set(1 - 1e-9);
  const __m512d zero = _mm512_setzero_pd();
  const __m512d two = Set(2);
  const __m512d four = Set(4);
  const __m512d six = Set(6);

  for (int32_t g = 0; g < a.count; g += 8) {
    __mmask8 m = LoadMask(blockLive + g);
    if (m == 0) continue;
    const __m512d bl = Load(blockLength + g);
    const __m512d bw = Load(blockWidth + g);

    // The bound against the five best as they stand when the group begins (see the scalar
    // scan for why that is exact).
    const __m512d dL = _mm512_abs_pd(Sub(rectLength, bl));
    const __m512d dW = _mm512_abs_pd(Sub(rectWidth, bw));
    __m512d leastValue;
    if (f.scoringVariant) {
      leastValue = Min(Add(Mul(four, dL), Mul(two, dW)), Add(Mul(two, dL), Mul(four, dW)));
    } else {
      leastValue = Min(dL, dW);
    }
    const __m512d ratio = Load(blockRatio + g);
    const __m512d refused = Set(best.worst + kEps);
    m &= static_cast<__mmask8>(~(Gt(ratio, zero) & Gt(Mul(Mul(ratio, leastValue), margin), refused)));

    // Beyond the panel or the strip.
    m &= static_cast<__mmask8>(~Gt(Add(x0, bl), lengthLimit));
    m &= static_cast<__mmask8>(~Gt(Add(y0, bw), stripLimitAtY));
    if (m == 0) continue;

    __m512d x = x0;
    __m512d y = y0;
    // The lanes whose block has the corner's x, and those with its y (see NearBoxes).
    __mmask8 atX = 0xFF;
    __mmask8 atY = 0xFF;
    if (f.smallParts) {
      const __mmask8 toFarWidth =
          moveY ? Gt(Add(y0, bw), band75Width) & Gt(Load(blockMinWidth + g), bigMinimum) : 0;
      y = Pick(y, Sub(panelWidth, bw), toFarWidth);
      const __mmask8 toFarLength =
          moveX ? Gt(Add(x0, bl), band75Length) & Gt(Load(blockMinLength + g), bigMinimum) : 0;
      x = Pick(x, Sub(panelLength, bl), toFarLength);
      atX = static_cast<__mmask8>(~toFarLength);
      atY = static_cast<__mmask8>(~toFarWidth);
      if (f.onlyMoved) {
        m &= static_cast<__mmask8>(toFarWidth | toFarLength);
        if (m == 0) continue;
      }
    }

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
      const __mmask8 lengthOk = Lt(fx0, Sub(x, eps)) & Le(Add(Add(x, bl), alongLength), lengthLimit);
      const __m512d lengthShift = Pick(huge, alongLength, lengthOk);
      const __m512d acrossWidth = Sub(fy1, y);
      const __m512d strip = Pick(panelWidth, stripCut, Lt(y, stripCutLow));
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
      if (m == 0) continue;

      // Still blocked after the shift: no place here. A shift moves one coordinate only.
      atX &= static_cast<__mmask8>(~(blocked & ~acrossFirst));
      atY &= static_cast<__mmask8>(~(blocked & acrossFirst));
      const __mmask8 shifted = static_cast<__mmask8>(blocked & m);
      const LaneBlocks at = LanesAt(x, y, bl, bw);
      __mmask8 again = AnyBox(at, near.across, static_cast<__mmask8>(shifted & atX));
      again |= AnyBox(at, near.along, static_cast<__mmask8>(shifted & ~atX & atY));
      again |= AnyBox(at, near.all, static_cast<__mmask8>(shifted & ~atX & ~atY));
      m &= static_cast<__mmask8>(~again);
    }

    const __mmask8 drilled = static_cast<__mmask8>(LoadMask(blockDrilled + g) & m);
    if (drilled != 0) {
      const __mmask8 outside = Gt(Add(x, Load(blockDrillLength + g)), drillLengthLimit) |
                               Gt(Add(y, Load(blockDrillWidth + g)), drillWidthLimit);
      m &= static_cast<__mmask8>(~(drilled & outside));
    }
    if (m == 0) continue;

    const __mmask8 lengthTighter = Le(dL, Add(dW, eps));
    const __m512d sixShift = Mul(six, shift);
    __m512d value;
    if (!f.scoringVariant) {
      value = Add(sixShift, Pick(dW, dL, lengthTighter));
    } else {
      const __m512d lengthWeighted = Add(Add(sixShift, Mul(four, dL)), Mul(two, dW));
      const __m512d widthWeighted = Add(Add(sixShift, Mul(two, dL)), Mul(four, dW));
      value = Pick(widthWeighted, lengthWeighted, lengthTighter);
    }
    if (f.smallPartsInside) {
      const __mmask8 alongBand =
          Lt(Load(blockMinLength + g), smallMinimum) & (Lt(x, lowLength) | Gt(Add(x, bl), highLength));
      value = Pick(value, Add(value, huge), alongBand);
      const __mmask8 acrossBand =
          Lt(Load(blockMinWidth + g), smallMinimum) & (Lt(y, lowWidth) | Gt(Add(y, bw), highWidth));
      value = Pick(value, Add(value, huge), acrossBand);
    }
    const __m512d score = _mm512_div_pd(Mul(Load(blockArea + g), value), Load(blockWeight + g));

    // A group none of whose lanes can enter the five best as they stand needs no merge: the
    // list only gets better while the group is merged.
    unsigned lanes = static_cast<__mmask8>(m & ~Gt(score, refused));
    if (lanes == 0) continue;
    alignas(64) double scores[8];
    alignas(64) double xs[8];
    alignas(64) double ys[8];
    _mm512_store_pd(scores, score);
    _mm512_store_pd(xs, x);
    _mm512_store_pd(ys, y);
    while (lanes != 0) {
      const int lane = __builtin_ctz(lanes);
      lanes &= lanes - 1;
      best.Offer(scores[lane], blockIndex[g + lane], blockLength[g + lane], blockWidth[g + lane],
                 blockArea[g + lane], xs[lane], ys[lane]);
    }
  }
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
