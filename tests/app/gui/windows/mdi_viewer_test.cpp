// The viewer inside the main window: docking under the material window, the view menu's Zoom
// Previous redrawing the viewer, and the Options command that is available.
#include <QToolBar>

#include "gui/canvas/drawing_canvas.h"
#include "gui/windows/viewer.h"
#include "testing/paint_counter.h"
#include "viewer/viewer_procedures.h"
#include "windows_fixture.h"

namespace tv::gui::testing {
namespace {

using test_support::PaintCounter;

using MdiViewerTest = WindowsTest;

TEST_F(MdiViewerTest, TheMaterialWindowFollowsTheViewersTopAndTheViewerKeepsToTheRightColumn) {
  QMdiSubWindow* viewerPlace = main->ViewerPlace();
  QMdiSubWindow* stockPlace = main->StockWindowPlace();
  ASSERT_TRUE(viewerPlace && stockPlace);
  const QRect start = viewerPlace->geometry();
  EXPECT_EQ(stockPlace->height(), start.top());

  // The operator drags the viewer up and a little to the left, and narrows it.
  viewerPlace->setGeometry(start.left() - 30, start.top() - 100, start.width() - 50, start.height() + 100);
  QTest::qWait(20);
  EXPECT_EQ(stockPlace->height(), start.top() - 100);
  EXPECT_EQ(viewerPlace->geometry(),
            QRect(start.left(), start.top() - 100, start.width(), start.height() + 100));

  // The main window's own resize leaves the docked places alone (heights aside).
  main->resize(main->width(), main->height() + 20);
  QTest::qWait(20);
  EXPECT_EQ(stockPlace->height(), start.top() - 100);
  EXPECT_EQ(viewerPlace->y(), start.top() - 100);
}

TEST_F(MdiViewerTest, ZoomPreviousFromTheMenuShowsThePreviousViewAgain) {
  ASSERT_TRUE(viewer::ShowDxf(program, program.AppDir + "Parts/B1_Door.dxf"));
  QTest::qWait(20);
  canvas::DrawingCanvas* canvas = main->ViewerWindow()->Canvas();
  const QImage whole = canvas->grab().toImage();
  main->mVZFunction_Click(1);  // spot zoom
  QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier,
                    QPoint(canvas->width() / 3, canvas->height() / 3));
  QTest::qWait(20);
  EXPECT_NE(canvas->grab().toImage(), whole);

  QAction* previous = main->Command(QStringLiteral("mVZoomPrevious"));
  ASSERT_NE(previous, nullptr);
  ASSERT_TRUE(previous->isEnabled());
  PaintCounter counter;
  canvas->installEventFilter(&counter);
  previous->trigger();
  QTest::qWait(20);
  EXPECT_GT(counter.paints, 0);  // shown without being asked for
  EXPECT_EQ(canvas->grab().toImage(), whole);
}

TEST_F(MdiViewerTest, TheMouseModeOutlivesSwitchingToAnotherProgramAndBack) {
  auto* toolbar = main->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
  ASSERT_NE(toolbar, nullptr);
  const auto clickButton = [this, toolbar](const char* key) {
    QWidget* button = toolbar->widgetForAction(main->Command(QString::fromUtf8(key)));
    ASSERT_NE(button, nullptr) << key;
    QTest::mouseClick(button, Qt::LeftButton);
  };
  clickButton("btnPan");
  ASSERT_EQ(program.DXF1.ZoomFunction(), 2);

  // Another program takes the focus; a mode button clicked meanwhile still takes effect.
  QApplication::setActiveWindow(nullptr);
  QEvent deactivate(QEvent::ApplicationDeactivate);
  QApplication::sendEvent(qApp, &deactivate);
  QTRY_VERIFY(!main->isActiveWindow());
  ASSERT_EQ(main->ClientArea()->activeSubWindow(), nullptr);
  clickButton("btnKeyStatzoom");
  EXPECT_EQ(program.DXF1.ZoomFunction(), 1);
  EXPECT_EQ(ui.Status("ZoomState"), "Zoom Spot ");
  EXPECT_TRUE(main->Command(QStringLiteral("btnKeyStatzoom"))->isChecked());

  // Back in the program: the viewer is the active child window again, and keeps the mode.
  QEvent activate(QEvent::ApplicationActivate);
  QApplication::sendEvent(qApp, &activate);
  main->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
  QTRY_COMPARE(main->ClientArea()->activeSubWindow(), main->ViewerPlace());
  EXPECT_EQ(program.DXF1.ZoomFunction(), 1);
  EXPECT_EQ(ui.Status("ZoomState"), "Zoom Spot ");

  // Moving inside the program from another child window to the viewer is its activation.
  main->ClientArea()->setActiveSubWindow(main->StockWindowPlace());
  main->ClientArea()->setActiveSubWindow(main->ViewerPlace());
  EXPECT_EQ(program.DXF1.ZoomFunction(), 0);
  EXPECT_EQ(ui.Status("ZoomState"), "Zoom Window ");
}

TEST_F(MdiViewerTest, TheOptionsCommandIsAvailable) {
  QAction* options = main->Command(QStringLiteral("mEOptions"));
  ASSERT_NE(options, nullptr);
  EXPECT_TRUE(options->isEnabled());
  EXPECT_TRUE(options->isVisible());
}

}  // namespace
}  // namespace tv::gui::testing
