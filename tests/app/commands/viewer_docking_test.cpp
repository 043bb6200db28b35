// The viewer's docking under the material window, from either side.
#include <gtest/gtest.h>

#include "commands/viewer_docking.h"

namespace tv::commands {
namespace {

// The operator moved or resized one window of the right column (moved): where the material
// window and the viewer end up. The input window stays as the start layout placed it.
struct Case {
  const char* what;
  TwipRect moved;
  long rightPaneWidth;
  TwipRect stock;
  TwipRect viewer;
};

void ExpectDocked(const Case& c, const MainLayout& start, const MainLayout& docked) {
  EXPECT_EQ(docked.ShtStk, c.stock) << c.what;
  EXPECT_EQ(docked.Viewer, c.viewer) << c.what;
  EXPECT_EQ(docked.FileMgr, start.FileMgr) << c.what;
}

TEST(ViewerDocking, TheMaterialWindowFollowsTheViewersTopAndTheViewerKeepsToTheRightColumn) {
  const MainLayout start = StartLayout(12000, 9000);
  const Case cases[] = {
      {"top edge dragged up",
       {4000, 3000, 8000, 6000},
       8000,
       {4000, 0, 8000, 3000},
       {4000, 3000, 8000, 6000}},
      {"moved left and narrowed",
       {2500, 5000, 5000, 4000},
       8000,
       {4000, 0, 8000, 5000},
       {4000, 5000, 8000, 4000}},
      {"no right pane width yet",
       {2500, 5000, 5000, 4000},
       0,
       {4000, 0, 8000, 5000},
       {4000, 5000, 5000, 4000}},
      {"top at the very top", {4000, 0, 8000, 9000}, 8000, {4000, 0, 8000, 0}, {4000, 0, 8000, 9000}},
  };
  for (const Case& c : cases) {
    const MainLayout docked = DockViewer(start, c.moved, c.rightPaneWidth);
    ExpectDocked(c, start, docked);
    // Docking twice changes nothing more: the two windows never push each other back and forth.
    EXPECT_EQ(DockViewer(docked, docked.Viewer, c.rightPaneWidth), docked) << c.what;
  }
}

TEST(ViewerDocking, AViewerMovedAboveTheClientAreaDocksNothing) {
  const MainLayout start = StartLayout(12000, 9000);
  const MainLayout moved = DockViewer(start, {3000, -200, 8000, 6000}, 8000);
  EXPECT_EQ(moved.ShtStk, start.ShtStk);
  EXPECT_EQ(moved.Viewer, (TwipRect{3000, -200, 8000, 6000}));
}

TEST(StockWindowDocking, TheViewerTakesTheHeightBelowTheMaterialWindowWhichKeepsToTheRightColumn) {
  const MainLayout start = StartLayout(12000, 9000);
  // Input window 4000 x 9000, viewer {4000, 3600, 8000, 5400}; the material window was dragged
  // off its place and its height changed.
  const Case cases[] = {
      {"grown", {2500, 0, 6000, 4500}, 8000, {4000, 0, 8000, 4500}, {4000, 4500, 8000, 4500}},
      {"shrunk", {2500, 0, 6000, 1200}, 8000, {4000, 0, 8000, 1200}, {4000, 1200, 8000, 7800}},
      {"no right pane width yet", {2500, 0, 6000, 4500}, 0, {4000, 0, 6000, 4500}, {4000, 4500, 8000, 4500}},
      {"one twip short of the input window",
       {2500, 0, 6000, 8999},
       8000,
       {4000, 0, 8000, 8999},
       {4000, 8999, 8000, 1}},
      {"as tall as the input window",
       {2500, 0, 6000, 9000},
       8000,
       {2500, 0, 6000, 9000},
       {4000, 3600, 8000, 5400}},
      {"taller", {2500, 0, 6000, 9600}, 8000, {2500, 0, 6000, 9600}, {4000, 3600, 8000, 5400}},
  };
  for (const Case& c : cases) {
    MainLayout now = start;
    now.ShtStk = c.moved;
    const MainLayout docked = DockStockWindow(now, c.rightPaneWidth);
    ExpectDocked(c, start, docked);
    EXPECT_EQ(DockStockWindow(docked, c.rightPaneWidth), docked) << c.what;
  }
}

}  // namespace
}  // namespace tv::commands
