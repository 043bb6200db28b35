/*
 * Computes new main-window layouts from copies of the current one: the viewer's move docks the
 * material window above it, and the material window's height docks the viewer below it.
 */
#include "commands/viewer_docking.h"

namespace tv::commands {

MainLayout DockViewer(const MainLayout& current, const TwipRect& viewerNow, long rightPaneWidth) {
  MainLayout layout = current;
  layout.Viewer = viewerNow;
  // A negative top leaves only the viewer's own rectangle changed, docking nothing.
  if (viewerNow.Top < 0) return layout;
  layout.ShtStk.Height = viewerNow.Top;
  layout.Viewer.Left = current.FileMgr.Width;
  if (rightPaneWidth != 0) layout.Viewer.Width = rightPaneWidth;
  return layout;
}

MainLayout DockStockWindow(const MainLayout& current, long rightPaneWidth) {
  MainLayout layout = current;
  // Example: input height 9000 and material height 3000 give the viewer top 3000 and height 6000.
  if (current.ShtStk.Height >= current.FileMgr.Height) return layout;
  layout.Viewer.Top = current.ShtStk.Height;
  layout.Viewer.Height = current.FileMgr.Height - current.ShtStk.Height;
  layout.ShtStk.Left = current.FileMgr.Width;
  if (rightPaneWidth != 0) layout.ShtStk.Width = rightPaneWidth;
  return layout;
}

}  // namespace tv::commands
