// The File menu's print items, Help > About, Online Help and the toolbar's help reach their
// commands.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "gui/dialogs/frm_about.h"
#include "gui/windows/mdi_main.h"
#include "testing/scripted_ui.h"
#include "testing/temp_folder.h"
#include "windows_fixture.h"

namespace tv::gui {
namespace {

using test_support::ScriptedUi;
using test_support::TempFolder;

class MdiPrintHelpTest : public ::testing::Test {
 protected:
  MdiPrintHelpTest() {
    program.RegistryFolder = store.Path();
    program.AppDir = store.Path();
  }
  TempFolder store;
  ScriptedUi ui;
  core::Program program{ui};
  MdiMain window{program};
};

TEST_F(MdiPrintHelpTest, EachPrintItemAsksForThePrintSetUpAndCancelPrintsNothing) {
  for (const char* name : {"mFPrtMPL", "mFPrintExtents", "mFPrintCurrentView", "mfPAN"}) {
    QAction* item = window.Command(QString::fromUtf8(name));
    ASSERT_NE(item, nullptr) << name;
    EXPECT_TRUE(item->isEnabled()) << name;
    ui.ExpectPrintSetup(std::nullopt);
    item->trigger();
  }
  EXPECT_EQ(ui.PrintSetupCalls(), 4);
  EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(MdiPrintHelpTest, AboutShowsTheBoxModalWithOKWithoutHoldingItsCaller) {
  QAction* about = window.Command(QStringLiteral("mHAbout"));
  ASSERT_NE(about, nullptr);
  ASSERT_TRUE(about->isEnabled());
  window.show();
  about->trigger();  // returns with the box open
  QPointer<FrmAbout> box = window.findChild<FrmAbout*>(QStringLiteral("frmAbout"));
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(QApplication::activeModalWidget(), box.data());
  auto* ok = box->findChild<QPushButton*>("cmdOK");
  ASSERT_NE(ok, nullptr);
  EXPECT_TRUE(ok->isVisible());
  ok->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(box.isNull());
}

// The manual opens from the toolbar's "?" and from Help > Online Help (it has no address on the
// web) in a program folder that holds no manual of its own, as the one scripts/run makes.
class HelpTest : public testing::WindowsTest {};

TEST_F(HelpTest, TheToolbarsHelpAndOnlineHelpOpenTheManual) {
  std::filesystem::remove(AppDir() + "Tavolin.html");
  auto* toolbar = main->findChild<QToolBar*>();
  ASSERT_NE(toolbar, nullptr);
  QAction* help = main->Command(QStringLiteral("btnHelp"));
  ASSERT_NE(help, nullptr);
  QTest::mouseClick(toolbar->widgetForAction(help), Qt::LeftButton);
  QAction* online = main->Command(QStringLiteral("mHOLHelp"));
  ASSERT_NE(online, nullptr);
  online->trigger();
  const std::string manual = "file://" + AppDir() + "TMP/Tavolin.html";
  EXPECT_EQ(ui.OpenedUrls(), (std::vector<std::string>{manual, manual}));
  EXPECT_NE(test_support::ReadText(AppDir() + "TMP/Tavolin.html").find("<title>Tavolin help</title>"),
            std::string::npos);
}

}  // namespace
}  // namespace tv::gui
