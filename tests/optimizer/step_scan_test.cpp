// The step scan on made-up steps: the scalar and every vector path keep the same five best to
// the last bit, the corner boxes find the first blocker the whole list finds, and a rectangle
// proved to take no unmoved block indeed takes none.
#include <gtest/gtest.h>

#include <cstring>

#include "optimizer.h"
#include "testing/draw.h"

namespace sawplan {
namespace {

using tv::test_support::Draw;

struct MadeUpStep {
  StepFrame frame;
  ActiveBlocks active;
  NearBoxes near;
};

// A step on a 2440 x 1220 panel: sizes on a coarse grid, so that blocks end exactly on the
// rectangle's and the parts' edges and scores tie, and now and then a tolerance off.
MadeUpStep MakeStep(Draw& draw) {
  Optimizer optimizer;
  optimizer.settings.small_parts_inside = draw.Chance(1, 2) ? 1 : 0;
  Layout layout;
  layout.panel.length = 2440;
  layout.panel.width = 1220;
  layout.panel.drilling_area_length = draw.Chance(1, 3) ? 1800 : 2440;
  layout.panel.drilling_area_width = draw.Chance(1, 3) ? 900 : 1220;
  layout.stripCut = draw.Chance(1, 4) ? 610 + 10 * draw.Uniform(0, 30) : 1220;
  layout.scoringVariant = draw.Chance(1, 2);
  layout.remainingArea = draw.Chance(1, 2) ? 1e7 : 4e6;
  auto coordinate = [&](int32_t most) {
    double value = 10.0 * draw.Uniform(0, most / 10);
    if (draw.Chance(1, 10)) value += draw.Chance(1, 2) ? 0.0001 : -0.0001;
    return value;
  };
  FreeRect rect{coordinate(2000), coordinate(1100), coordinate(1500) + 10, coordinate(900) + 10,
                draw.Chance(2, 3)};

  MadeUpStep step;
  step.frame = optimizer.ConstructionFrame(layout);
  Optimizer::SetFrameRect(step.frame, layout, rect);

  const int32_t parts = draw.Uniform(0, 12);
  step.near.Reserve(parts);
  step.near.Start(rect.x, rect.y);
  for (int32_t i = 0; i < parts; ++i) {
    // Parts around the corner: some cover it, some end on its edges. Others lie along the
    // panel's far edges, where the small-parts rule moves blocks to.
    double x0 = rect.x + coordinate(600) - 300;
    double y0 = rect.y + coordinate(400) - 200;
    if (draw.Chance(1, 3)) x0 = 2440 - coordinate(1000) - 10;
    if (draw.Chance(1, 3)) y0 = 1220 - coordinate(600) - 10;
    step.near.Add(x0, y0, x0 + coordinate(500) + 10, y0 + coordinate(300) + 10);
  }

  const int32_t blocks = draw.Uniform(1, 23);
  step.active.Reserve(blocks);
  step.active.Clear();
  for (int32_t b = 0; b < blocks; ++b) {
    Block block;
    block.length = coordinate(1600) + 10;
    block.width = coordinate(1000) + 10;
    block.minLength = draw.Chance(1, 2) ? block.length : block.length / 2;
    block.minWidth = draw.Chance(1, 2) ? block.width : block.width / 2;
    block.area = block.length * block.width * (draw.Chance(1, 4) ? 0.5 : 1);
    block.weight = draw.Chance(1, 3) ? block.area : block.area * 1.25;
    block.drilled = draw.Chance(1, 4);
    block.drillLength = block.drilled ? block.length * 0.75 : 0;
    block.drillWidth = block.drilled ? block.width * 0.75 : 0;
    step.active.Append(block, b);
    if (draw.Chance(1, 8)) step.active.Kill(b);
  }
  step.active.Pad();
  return step;
}

bool SameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

void ExpectSameFiveBest(const BestFive& expected, const BestFive& actual, int32_t c) {
  for (int k = 0; k < 5; ++k) {
    ASSERT_EQ(expected.entry[k].block, actual.entry[k].block) << "case " << c << " entry " << k;
    ASSERT_TRUE(SameBits(expected.entry[k].score, actual.entry[k].score)) << "case " << c << " entry " << k;
    ASSERT_TRUE(SameBits(expected.entry[k].position.x, actual.entry[k].position.x)) << "case " << c;
    ASSERT_TRUE(SameBits(expected.entry[k].position.y, actual.entry[k].position.y)) << "case " << c;
  }
}

BestFive Scan(ScanStep scan, const MadeUpStep& step, const NearBoxes& near) {
  BestFive best;
  best.Reset();
  scan(step.frame, step.active, near, best);
  return best;
}

class VectorPaths : public ::testing::TestWithParam<ScanPath> {};

TEST_P(VectorPaths, KeepTheSameFiveBestAsTheScalarPath) {
  if (!ScanPathAvailable(GetParam())) GTEST_SKIP() << "this processor has no " << ScanPathName(GetParam());
  Draw draw(20261210);
  int32_t withCandidates = 0;
  for (int32_t c = 0; c < 4000; ++c) {
    MadeUpStep step = MakeStep(draw);
    step.frame.onlyMoved = draw.Chance(1, 5);
    const BestFive scalar = Scan(ScanStepScalar, step, step.near);
    if (scalar.entry[0].block >= 0) ++withCandidates;
    ExpectSameFiveBest(scalar, Scan(ScanStepOf(GetParam()), step, step.near), c);
  }
  // The cases must exercise placements, not only refusals.
  EXPECT_GT(withCandidates, 1000);
}

INSTANTIATE_TEST_SUITE_P(StepScanTest, VectorPaths, ::testing::Values(ScanPath::Avx2, ScanPath::Avx512),
                         [](const ::testing::TestParamInfo<ScanPath>& param) {
                           return std::string(ScanPathName(param.param));
                         });

// One block moved to the far edge across the width and one moved along the length in the same
// lane group: each must meet its own first blocker. Box 2, the first in the way of block 0 at
// the top edge, is left out of the along list (box 1 dominates it there), where box 3 comes
// first; were block 0 to take box 3 as its blocker it would shift too little and be refused.
TEST(StepScanTest, BlocksMovedAcrossAndAlongInOneGroupMeetTheirOwnFirstBlocker) {
  Optimizer optimizer;
  optimizer.settings.small_parts_inside = 1;
  Layout layout;
  layout.panel.length = 2440;
  layout.panel.width = 1220;
  layout.panel.drilling_area_length = 2440;
  layout.panel.drilling_area_width = 1220;
  layout.stripCut = 1220;
  layout.remainingArea = 1e7;
  MadeUpStep step;
  step.frame = optimizer.ConstructionFrame(layout);
  Optimizer::SetFrameRect(step.frame, layout, {1000, 400, 800, 500, true});
  step.near.Reserve(3);
  step.near.Start(1000, 400);
  step.near.Add(900, 500, 1400, 600);
  step.near.Add(950, 550, 1350, 700);
  step.near.Add(850, 1000, 1300, 1100);
  ASSERT_EQ(step.near.along.count, 2);

  auto block = [](double length, double width, double minLength, double minWidth) {
    Block b;
    b.length = length;
    b.width = width;
    b.minLength = minLength;
    b.minWidth = minWidth;
    b.area = b.weight = length * width;
    return b;
  };
  step.active.Reserve(2);
  step.active.Clear();
  step.active.Append(block(300, 600, 150, 600), 0);  // to y = 620, then past box 2 to x = 1350
  step.active.Append(block(900, 200, 900, 100), 1);  // to x = 1540
  step.active.Pad();

  for (const ScanPath path : {ScanPath::Scalar, ScanPath::Avx2, ScanPath::Avx512}) {
    if (!ScanPathAvailable(path)) continue;
    const BestFive best = Scan(ScanStepOf(path), step, step.near);
    bool placed = false;
    for (const Candidate& entry : best.entry) {
      if (entry.block != 0) continue;
      placed = true;
      EXPECT_EQ(entry.position.x, 1350) << ScanPathName(path);
      EXPECT_EQ(entry.position.y, 620) << ScanPathName(path);
    }
    EXPECT_TRUE(placed) << ScanPathName(path);
  }
}

// The scans leave a block out once a bound on its score (misfit, then shift too) is sure to be
// refused: every block scored in full and offered in table order must give the same five.
TEST(StepScanTest, TheBoundsLeaveOutOnlyBlocksTheFiveBestRefuse) {
  Draw draw(31337);
  int32_t withCandidates = 0;
  for (int32_t c = 0; c < 4000; ++c) {
    MadeUpStep step = MakeStep(draw);
    BestFive everyBlock;
    everyBlock.Reset();
    for (int32_t i = 0; i < step.active.count; ++i) {
      const auto slot = static_cast<size_t>(i);
      double x = 0;
      double y = 0;
      double score = 0;
      if (step.active.live[slot] != 0 &&
          ScoreBlockAt(step.frame, step.active, slot, step.near, &x, &y, &score)) {
        everyBlock.Offer(score, step.active.block[slot], step.active.length[slot], step.active.width[slot],
                         step.active.area[slot], x, y);
      }
    }
    if (everyBlock.entry[0].block >= 0) ++withCandidates;
    ExpectSameFiveBest(everyBlock, Scan(ScanStepScalar, step, step.near), c);
  }
  EXPECT_GT(withCandidates, 1000);
}

// Blocks at the corner's x or y look for boxes among a short list only: every path must come to
// what the whole list gives.
TEST(StepScanTest, TheShortListsFindWhatTheWholeListFinds) {
  Draw draw(777);
  int32_t shortened = 0;
  for (int32_t c = 0; c < 4000; ++c) {
    MadeUpStep step = MakeStep(draw);
    // Every list the whole list: what the search found before the short lists.
    NearBoxes whole = step.near;
    whole.corner = whole.across = whole.along = whole.all;
    for (const BoxList* list : {&step.near.corner, &step.near.across, &step.near.along}) {
      if (list->count < step.near.all.count) ++shortened;
    }
    const BestFive expected = Scan(ScanStepScalar, step, whole);
    for (const ScanPath path : {ScanPath::Scalar, ScanPath::Avx2, ScanPath::Avx512}) {
      if (ScanPathAvailable(path)) ExpectSameFiveBest(expected, Scan(ScanStepOf(path), step, step.near), c);
    }
  }
  // Many steps must have boxes left out of the short lists.
  EXPECT_GT(shortened, 3000);
}

TEST(StepScanTest, ARectangleProvedEmptyTakesNoUnmovedBlock) {
  Draw draw(4242);
  int32_t proved = 0;
  for (int32_t c = 0; c < 4000; ++c) {
    MadeUpStep step = MakeStep(draw);
    step.active.RefreshLeast();
    if (!NoUnmovedBlockFits(step.frame, step.near, step.active.leastLength, step.active.leastWidth)) continue;
    ++proved;
    const StepFrame& f = step.frame;
    for (int32_t i = 0; i < step.active.count; ++i) {
      if (step.active.live[i] == 0) continue;
      const auto slot = static_cast<size_t>(i);
      const bool moved =
          f.smallParts && (f.MovesAcross(step.active, slot) || f.MovesAlong(step.active, slot));
      if (moved) continue;
      double x = 0;
      double y = 0;
      double score = 0;
      EXPECT_FALSE(ScoreBlockAt(f, step.active, static_cast<size_t>(i), step.near, &x, &y, &score))
          << "case " << c << " block " << i << " fits at " << x << ", " << y;
    }
    // Scoring only the moved blocks then keeps the same five best as scoring all.
    BestFive all;
    BestFive movedOnly;
    all.Reset();
    movedOnly.Reset();
    ScanStepScalar(f, step.active, step.near, all);
    step.frame.onlyMoved = true;
    ScanStepScalar(step.frame, step.active, step.near, movedOnly);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(all.entry[k].block, movedOnly.entry[k].block) << "case " << c;
  }
  EXPECT_GT(proved, 200);
}

}  // namespace
}  // namespace sawplan
