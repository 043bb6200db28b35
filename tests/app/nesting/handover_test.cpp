// The hand-over file for the companion CNC program.
#include "nesting/handover.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "files/files.h"
#include "testing/scripted_ui.h"
#include "testing/temp_folder.h"

namespace tv::nesting {
namespace {

namespace fs = std::filesystem;

// Each row's column 12 holds the folder, which is joined to the name in column 3 and followed by
// "^". Inclusion follows the quantity in column 2, not the OK cell in column 1. B1_Back has OK "1"
// but quantity "0", so it is left out. B1_Shelf has OK "0" but quantity "1", so it is listed.
TEST(HandOverText, ListsSheetsThenEveryWorkListRowWithAQuantity) {
  core::WorkListGrid workList(4, 26);
  const struct {
    long row;
    const char* ok;
    const char* qty;
    const char* name;
  } rows[] = {{1, "1", "2", "B1_Door.dxf"}, {2, "1", "0", "B1_Back.dxf"}, {3, "0", "1", "B1_Shelf.dxf"}};
  for (const auto& r : rows) {
    workList.SetCellText(r.row, 1, r.ok);
    workList.SetCellText(r.row, 2, r.qty);
    workList.SetCellText(r.row, 3, r.name);
    workList.SetCellText(r.row, 12, "/jobs/2417/");
  }
  // The sheet lines come first, one path per line ending in \r\n. The parts text then follows them
  // directly.
  std::string sheets = HandOverHead();
  for (int k = 1; k <= 3; ++k) sheets += HandOverSheetLine("/nests/JOB00" + std::to_string(k) + ".DXF");
  EXPECT_EQ(sheets + HandOverPartsText(workList),
            "!HBDOff\r\n/nests/JOB001.DXF\r\n/nests/JOB002.DXF\r\n/nests/JOB003.DXF\r\n"
            "!CNCOff\r\n!HBDOn\r\n/jobs/2417/B1_Door.dxf^\r\n/jobs/2417/B1_Shelf.dxf^\r\n");
}

// Notes what the hand-over file held each time the companion program was raised.
class CompanionUi : public test_support::ScriptedUi {
 public:
  // Every time the companion window is raised, this records what the list file holds at that
  // moment. It then calls the base class, so ActivatedTitles still lists the raise.
  explicit CompanionUi(std::string list) : list_(std::move(list)) {}
  void ActivateWindowByTitle(const std::string& title) override {
    listAtRaise.push_back(files::ReadFile(list_));
    ScriptedUi::ActivateWindowByTitle(title);
  }
  std::vector<std::optional<std::string>> listAtRaise;

 private:
  std::string list_;
};

// Folder() is joined directly to file names, so it ends in a separator. The parent_path of such a
// path only drops that trailing separator, so folder names the same directory as an fs::path.
class HandOverFile : public ::testing::Test {
 protected:
  const std::string& Folder() const { return temp.Path(); }
  test_support::TempFolder temp;
  fs::path folder = fs::path(temp.Path()).parent_path();
  test_support::ScriptedUi ui;
};

TEST_F(HandOverFile, ReplacesTheOldListAndThenRaisesTheCompanion) {
  // The old list is longer than the new one, so any leftover tail would show up if the file were
  // rewritten in place rather than replaced.
  ASSERT_TRUE(
      files::WriteFileAtomic(Folder() + "Batch.lst", "old list with more lines than the new one\r\n"));
  CompanionUi companionUi(Folder() + "Batch.lst");
  EXPECT_TRUE(WriteHandOver(companionUi, Folder(), "!HBDOff\r\n/n/A001.DXF\r\n", "!CNCOff\r\n!HBDOn\r\n"));
  const std::string written = "!HBDOff\r\n/n/A001.DXF\r\n!CNCOff\r\n!HBDOn\r\n";
  EXPECT_EQ(files::ReadFile(Folder() + "Batch.lst"), written);
  EXPECT_EQ(companionUi.ActivatedTitles(), std::vector<std::string>{"Fennoway"});
  // The companion, once raised, reads this run's list.
  EXPECT_EQ(companionUi.listAtRaise, std::vector<std::optional<std::string>>{written});
  EXPECT_TRUE(companionUi.Messages().empty());
}

TEST_F(HandOverFile, ANewListThatCannotBeWrittenLeavesNoOldOneAndRaisesNoCompanion) {
  ASSERT_TRUE(files::WriteFileAtomic(Folder() + "Batch.lst", "!HBDOff\r\n/n/OLD001.DXF\r\n"));
  // The injected writer always fails with this error. The alert must name both the file and this
  // error text.
  const FileWriter fullDisk = [](const std::string&, std::string_view, std::string* error) {
    *error = "No space left on device";
    return false;
  };
  EXPECT_FALSE(WriteHandOver(ui, Folder(), "!HBDOff\r\n", "!CNCOff\r\n!HBDOn\r\n", fullDisk));
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.LastMessage().title, "Alert!");
  EXPECT_NE(ui.LastMessage().text.find("Batch.lst"), std::string::npos);
  EXPECT_NE(ui.LastMessage().text.find("No space left on device"), std::string::npos);
  EXPECT_FALSE(fs::exists(folder / "Batch.lst"));  // the older run's sheets are not handed over
  EXPECT_TRUE(ui.ActivatedTitles().empty());
}

TEST_F(HandOverFile, AFolderInTheWayStaysAndTheCompanionIsNotRaised) {
  // A directory sits where Batch.lst should be. The call fails with one alert, leaves the
  // directory and its contents as they were, and raises nothing.
  fs::create_directories(folder / "Batch.lst" / "in the way");  // a folder where the file belongs
  EXPECT_FALSE(WriteHandOver(ui, Folder(), "!HBDOff\r\n", "!CNCOff\r\n!HBDOn\r\n"));
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.LastMessage().title, "Alert!");
  EXPECT_NE(ui.LastMessage().text.find("Batch.lst"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(folder / "Batch.lst" / "in the way"));
  EXPECT_TRUE(ui.ActivatedTitles().empty());
}

}  // namespace
}  // namespace tv::nesting
