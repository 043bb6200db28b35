/*
 * Prints test drawings and a pull list through QtPrintDevice into a PDF file and checks the result
 * by rendering its pages and measuring the ink. The fixture points its printer at out.pdf in a
 * temporary folder at 300 dots per inch. Each test loads a DXF sheet or fills the pull-list grid,
 * scripts the answer the print-setup prompt gets, and calls one print command. It then checks page
 * count, orientation, where dark and coloured ink fall, and the extracted text. InkBox and
 * LineWidthAt measure the ink's bounding box and the width of a printed line for the border test.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "gui/printing/qt_print_device.h"
#include "pdf_pages.h"
#include "printing/print_commands.h"
#include "testing/calendar_time.h"
#include "testing/dxf_fixture.h"
#include "testing/run_command.h"
#include "testing/scripted_ui.h"
#include "testing/temp_folder.h"
#include "viewer/viewer_procedures.h"

namespace tv::gui {
namespace {

using test_support::CalendarTime;
using test_support::DxfFixture;
using test_support::Ink;
using test_support::InkIn;
using test_support::PageCount;
using test_support::PageImage;
using test_support::PdfText;
using test_support::RunCommand;
using test_support::ScriptedUi;
using test_support::TempFolder;

class PdfPrintTest : public ::testing::Test {
 protected:
  // The PDF output must be set before any print command runs. Otherwise the job would go to a real
  // printer and leave no file to inspect.
  PdfPrintTest() {
    current.printer.setOutputFormat(QPrinter::PdfFormat);
    current.printer.setOutputFileName(QString::fromStdString(pdf));
    current.printer.setResolution(300);
  }
  // A sheet of 200 by 100 with a filled quarter at the left and a red line along the top.
  std::string Sheet(const std::string& name) {
    return folder.Write(name, DxfFixture()
                                  .LineRect("BORDER", 0, 0, 200, 100)
                                  .Solid("FILL", 0, 0, 50, 0, 0, 100, 50, 100)
                                  .ColorLine("RED", 1, 60, 90, 190, 90)
                                  .Dxf());
  }

  TempFolder folder;
  // This relies on folder being declared above pdf: members are built in declaration order, so
  // folder.Path() already exists here.
  std::string pdf = folder.Path() + "out.pdf";
  ProgramPrinter current;
  // The device keeps current, and program keeps ui, so both are declared after what they take.
  QtPrintDevice device{current};
  ScriptedUi ui;
  core::Program program{ui};
  // This is the shared setup answer for the tests that check for a landscape A4 page.
  core::PrintSetup landscapeA4{2, "", 7, 9};
};

TEST_F(PdfPrintTest, ExtentsFillALandscapePageWithTheWholeDrawing) {
  ASSERT_TRUE(viewer::ShowDxf(program, Sheet("S.DXF")));
  ui.ExpectPrintSetup(landscapeA4);
  printing::mFPrintExtents_Click(program, device);
  ASSERT_EQ(PageCount(pdf), 1);
  EXPECT_NE(RunCommand("pdfinfo '" + pdf + "'").output.find("(A4)"), std::string::npos);
  const QImage page = PageImage(pdf, 1, folder.Path());
  ASSERT_FALSE(page.isNull());
  EXPECT_GT(page.width(), page.height());
  const int w = page.width(), h = page.height();
  // The filled quarter lies in the left quarter of the page, the right half has only lines.
  const Ink left = InkIn(page, QRect(w / 10, h / 4, w / 10, h / 2));
  const Ink right = InkIn(page, QRect(w * 6 / 10, h / 4, w / 10, h / 2));
  // For an A4 landscape page at 300 dpi (3508 by 2480), each window is 350 by 1240 pixels, or
  // 434000. The left one then needs more than 347200 dark pixels, and the right one fewer than
  // 43400.
  EXPECT_GT(left.dark, (w / 10) * (h / 2) * 8 / 10);
  EXPECT_LT(right.dark, (w / 10) * (h / 2) / 10);
  EXPECT_GT(InkIn(page).colored, 0) << "the red line prints red";
  EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(PdfPrintTest, CurrentViewPrintsOnlyWhatTheViewerShowsAndBlackWhiteHasNoColour) {
  ASSERT_TRUE(viewer::ShowDxf(program, Sheet("S.DXF")));
  program.DXF1.SetViewportSize(400, 200);
  program.DXF1.ZoomToExtents();
  // Zoomed in on the right part of the sheet, far from the filled quarter.
  program.DXF1.SpotZoomAt(330, 100, drawing::kLeftButton);
  program.DXF1.SpotZoomAt(330, 100, drawing::kLeftButton);
  program.DXF1.SetPrintBlackWhite(true);
  ui.ExpectPrintSetup(core::PrintSetup{1, "", 7, 9});
  printing::mFPrintCurrentView_Click(program, device);
  const QImage page = PageImage(pdf, 1, folder.Path());
  ASSERT_FALSE(page.isNull());
  EXPECT_LT(page.width(), page.height());
  const Ink ink = InkIn(page);
  EXPECT_GT(ink.dark, 0);
  // A twentieth of the page allows for lines but not for any part of the filled quarter.
  EXPECT_LT(ink.dark, page.width() * page.height() / 20) << "no filled quarter in view";
  EXPECT_EQ(ink.colored, 0);
}

TEST_F(PdfPrintTest, CurrentViewOnAWiderPageLeavesOutWhatLiesBesideTheView) {
  ASSERT_TRUE(viewer::ShowDxf(program, Sheet("S.DXF")));
  drawing::Drawing& dxf = program.DXF1;
  dxf.SetViewportSize(200, 200);
  dxf.ZoomToExtents();
  // A square view just right of the filled quarter, over the red line (x 55 to 125, y 30 to 100).
  dxf.SetZoomFunction(drawing::kZoomWindow);
  dxf.MouseDownAt(dxf.DrawingToScreenX(55), dxf.DrawingToScreenY(100));
  dxf.MouseMoveAt(dxf.DrawingToScreenX(125), dxf.DrawingToScreenY(30));
  dxf.MouseUpAt();
  float left, top, right, bottom;
  ASSERT_TRUE(dxf.GetCurrentZoom(left, top, right, bottom));
  // The fill ends at x 50, so a view starting past 50.5 must not show it.
  ASSERT_GT(left, 50.5f) << "the view must not show the filled quarter";
  ui.ExpectPrintSetup(landscapeA4);
  printing::mFPrintCurrentView_Click(program, device);
  const QImage page = PageImage(pdf, 1, folder.Path());
  ASSERT_FALSE(page.isNull());
  // The landscape page is wider than the square view: its side strips stay white.
  const int strip = page.width() / 8;
  EXPECT_EQ(InkIn(page, QRect(0, 0, strip, page.height())).dark, 0);
  EXPECT_EQ(InkIn(page, QRect(page.width() - strip, 0, strip, page.height())).dark, 0);
  EXPECT_GT(InkIn(page).dark, 0);
}

TEST_F(PdfPrintTest, AllNestsPrintsOnePagePerRemainingSheetAndRestoresTheViewer) {
  const std::string earlier = Sheet("Part.DXF");
  ASSERT_TRUE(viewer::ShowDxf(program, earlier));
  program.NestFiles = {Sheet("NEST001.DXF"), Sheet("NEST002.DXF"), Sheet("NEST003.DXF")};
  // Deleting the middle nest file checks that a missing sheet is skipped, giving two pages instead
  // of three.
  std::filesystem::remove(program.NestFiles[1]);
  ui.ExpectPrintSetup(landscapeA4);
  printing::mfPAN_Click(program, device);
  EXPECT_EQ(PageCount(pdf), 2);
  // After printing every nest, the viewer must show the drawing it had before.
  EXPECT_EQ(program.DXF1.DrawingFile(), earlier);
  for (int page : {1, 2}) EXPECT_GT(InkIn(PageImage(pdf, page, folder.Path())).dark, 0) << page;
}

// The rectangle of ink on page 1, in points from the page's top left (drawn at 72 dots per inch).
QRect InkBox(const std::string& pdf, const std::string& folder) {
  // At 72 dpi one pixel is one point. Any grey below 250 counts as ink, and each inked pixel
  // widens the box.
  const QImage page = PageImage(pdf, 1, folder, 72).convertToFormat(QImage::Format_Grayscale8);
  QRect box;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      if (page.constScanLine(y)[x] < 250) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

// How wide a line crossing the middle of area (points, from the page's top left) prints, in
// points: page 1 drawn finely there, the ink of each row (a vertical line) or column (a
// horizontal one) summed and the median taken.
double LineWidthAt(const std::string& pdf, const std::string& folder, const QRect& area, bool vertical) {
  // 1200 dpi gives 16.67 pixels per point. A 12 by 4 point area becomes a crop of 200 by 67 pixels
  // starting at the area's scaled corner.
  constexpr int kDpi = 1200;
  const double scale = kDpi / 72.0;
  const std::string base = folder + "crop";
  RunCommand("pdftoppm -r " + std::to_string(kDpi) + " -x " + std::to_string(qRound(area.x() * scale)) +
             " -y " + std::to_string(qRound(area.y() * scale)) + " -W " +
             std::to_string(qRound(area.width() * scale)) + " -H " +
             std::to_string(qRound(area.height() * scale)) + " -png -singlefile -f 1 -l 1 '" + pdf + "' '" +
             base + "'");
  const QImage crop =
      QImage(QString::fromStdString(base + ".png")).convertToFormat(QImage::Format_Grayscale8);
  // If pdftoppm wrote nothing, the result is 0, so the callers' greater-than checks fail instead
  // of reading a null image.
  if (crop.isNull()) return 0;
  std::vector<double> widths;
  const int lines = vertical ? crop.height() : crop.width();
  const int across = vertical ? crop.width() : crop.height();
  for (int i = 0; i < lines; ++i) {
    double ink = 0;
    for (int k = 0; k < across; ++k)
      ink += 255 - (vertical ? crop.constScanLine(i)[k] : crop.constScanLine(k)[i]);
    // Darkness summed across one row, divided by 255, counts fully black pixels. Dividing by the
    // scale gives points: 5 black pixels make 0.3 points.
    widths.push_back(ink / 255 / scale);
  }
  // The median ignores rows that cross a corner or a stray mark. The vector is never empty,
  // because the crop is non-null.
  std::nth_element(widths.begin(), widths.begin() + static_cast<long>(widths.size() / 2), widths.end());
  return widths[widths.size() / 2];
}

TEST_F(PdfPrintTest, ExtentsAndAllNestsPrintTheSheetBordersEdgesAsWideAsTheLinesInside) {
  // A border with a cross inside it; the extents run through the middle of the border's lines.
  const std::string sheet = folder.Write("JOB001.DXF", DxfFixture()
                                                           .LineRect("Border_Z19", 0, 0, 200, 100)
                                                           .Line("Route901_T1L", 0, 50, 200, 50)
                                                           .Line("Route901_T1L", 100, 0, 100, 100)
                                                           .Dxf());
  ASSERT_TRUE(viewer::ShowDxf(program, sheet));
  ui.ExpectPrintSetup(landscapeA4);
  printing::mFPrintExtents_Click(program, device);
  const std::string allNests = folder.Path() + "all.pdf";
  current.printer.setOutputFileName(QString::fromStdString(allNests));
  program.NestFiles = {sheet};
  ui.ExpectPrintSetup(landscapeA4);
  printing::mfPAN_Click(program, device);

  for (const std::string& printed : {pdf, allNests}) {
    SCOPED_TRACE(printed);
    const QRect box = InkBox(printed, folder.Path());
    // More than 400 points wide means the sheet fills most of the page, so the small windows land
    // where intended.
    ASSERT_GT(box.width(), 400);
    const int w = box.width(), h = box.height();
    // Small windows on each line, a quarter of the way along it, clear of the corners and the cross.
    const auto across = [&](int x, int y) { return QRect(x - 6, y - 2, 12, 4); };
    const auto along = [&](int x, int y) { return QRect(x - 2, y - 6, 4, 12); };
    const double inside =
        LineWidthAt(printed, folder.Path(), across(box.left() + w / 2, box.top() + h / 4), true);
    EXPECT_GT(inside, 0.2);
    const struct {
      const char* edge;
      QRect area;
      bool vertical;
    } edges[] = {
        {"left", across(box.left(), box.top() + h / 4), true},
        {"right", across(box.right(), box.top() + h / 4), true},
        {"top", along(box.left() + w / 4, box.top()), false},
        {"bottom", along(box.left() + w / 4, box.bottom()), false},
    };
    for (const auto& e : edges) {
      // Every edge of the border must print at least 80 percent as wide as the cross's lines.
      // Otherwise a border clipped at the page extents would show as thin.
      EXPECT_GT(LineWidthAt(printed, folder.Path(), e.area, e.vertical), inside * 0.8) << e.edge;
    }
    EXPECT_GT(LineWidthAt(printed, folder.Path(), along(box.left() + w / 4, box.top() + h / 2), false),
              inside * 0.8)
        << "the middle line across";
  }
}

TEST_F(PdfPrintTest, CancelWritesNoFile) {
  ASSERT_TRUE(viewer::ShowDxf(program, Sheet("S.DXF")));
  // With no setup given back, the prompt is cancelled, and no PDF file may be created.
  ui.ExpectPrintSetup(std::nullopt);
  printing::mFPrintExtents_Click(program, device);
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(PdfPrintTest, PullListPagesCarryTheJobHeaderAndTheGridsTexts) {
  grid::Grid& mpl = program.MPL;
  mpl.SetMaxCols(8);
  mpl.SetMaxRows(120);
  mpl.SetHeaders({"OK", "Pull List Material", "Drop", "Grain", "Qty", "Length", "Width", "Thickness"});
  // This hides the OK column, which is column 1.
  mpl.SetColumnHiddenAt(1, true);
  for (long row = 1; row <= 90; ++row) {
    mpl.SetCellText(row, 1, "1");
    mpl.SetCellText(row, 2, "MELAMINE WHITE " + std::to_string(row));
    mpl.SetCellText(row, 5, std::to_string(row % 7 + 1));
    mpl.SetCellText(row, 6, "2440");
    mpl.SetCellText(row, 7, "1220");
    mpl.SetCellText(row, 8, "19");
  }
  program.JobName = "K12";
  ui.ExpectPrintSetup(core::PrintSetup{1, "", 7, 9});
  // A fixed time makes the header's date and time known in advance.
  printing::mFPrtMPL_Click(program, device, CalendarTime(2024, 3, 5, 14, 7, 9));

  const int pages = PageCount(pdf);
  ASSERT_GE(pages, 2) << "90 rows do not fit one page";
  const std::string text = PdfText(pdf);
  const std::string headerText = PdfText(pdf, "6.02");
  // The expected header spacing is exact: eleven spaces after the job name and four between date
  // and time.
  const std::string header =
      "Job: K12" + std::string(11, ' ') + "03-05-2024" + std::string(4, ' ') + "14:07:09";
  std::size_t headers = 0;
  // Searching again from one character past each match counts every header. There should be one
  // per page.
  for (auto at = headerText.find(header); at != std::string::npos; at = headerText.find(header, at + 1))
    ++headers;
  EXPECT_EQ(headers, static_cast<std::size_t>(pages)) << headerText.substr(0, 400);
  for (const char* expected :
       {"Pull List Material", "Thickness", "MELAMINE WHITE 1 ", "MELAMINE WHITE 90", "2440"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  }
  // The hidden column's header, followed by a space, must be absent from the extracted text.
  EXPECT_EQ(text.find("OK "), std::string::npos) << "the hidden column is not printed";
  EXPECT_GT(InkIn(PageImage(pdf, 1, folder.Path())).dark, 0);
}

}  // namespace
}  // namespace tv::gui
