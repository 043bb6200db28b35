// What a run writes after the files it depends on were loaded in ways that once went wrong: a
// configuration without folders taken through "Load" or a work list's directive, and a damaged
// "Mat.dat" whose stock a run then updates.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "commands/startup.h"
#include "nesting/run_driver.h"
#include "sample_job.h"
#include "settings/config_commands.h"
#include "stock/stock_cells.h"
#include "testing/temp_folder.h"
#include "text/number_text.h"

namespace tv::e2e {
namespace {

// The sample's "Tavo.CFG" names no nest or CSV folder. Taken again through "Load" or a
// directive, it used to send the run's sheets, CSV files and composite into "/".
class TakenAgain : public SampleJob, public ::testing::WithParamInterface<std::string> {};

TEST_P(TakenAgain, AConfigurationWithoutFoldersSendsTheRunBelowTheProgramFolder) {
  StartWithJob();
  if (GetParam() == "LoadButton") {
    std::string box;
    ui.SetConfigFileDialog([&] { EXPECT_TRUE(settings::LoadCfg_OK(program, box, std::string("Tavo.CFG"))); });
    settings::BtnLoadCfg_Click(program);
  } else {
    ui.ExpectQuestion("Load Configuration (Tavo.CFG) Specified in Worklist?", core::MsgResult::Yes);
    EXPECT_FALSE(settings::HandleConfigLine(program, "TAVOLIN CONFIGURATION = Tavo.CFG", 0));
  }
  // The run copies its folders from the grid: checked there first, so that no run of this test
  // can write into the root folder.
  ASSERT_EQ(settings::GetSettingText(program, "NEST PATH"), NestFolder());
  ASSERT_EQ(settings::GetSettingText(program, "CSV Path"), CsvFolder());
  ui.ClearMessages();

  nesting::Proc_Click(program);

  for (const auto& message : ui.Messages()) ADD_FAILURE() << message.title << ": " << message.text;
  ASSERT_FALSE(program.NestFiles.empty());
  for (const std::string& sheet : program.NestFiles) EXPECT_EQ(sheet.rfind(NestFolder(), 0), 0u) << sheet;
  EXPECT_TRUE(fs::exists(NestFolder() + "CompNest.DXF"));
  EXPECT_TRUE(fs::exists(CsvFolder() + "NEST001.CSV"));
}

std::string WayName(const ::testing::TestParamInfo<std::string>& way) {
  return way.param;
}
INSTANTIATE_TEST_SUITE_P(Configuration, TakenAgain, ::testing::Values("LoadButton", "Directive"), WayName);

// A "Mat.dat" damaged at start-up is kept as it is until the stock changes. The stock update a
// run's operator agreed to is such a change: it used to be dropped at shut-down without a word,
// and the next start showed the old counts.
TEST_F(SampleJob, AStockUpdateAfterADamagedStockFileIsSavedAtShutDown) {
  const std::string matDat = program.AppDir + "Mat.dat";
  const std::string good = test_support::ReadText(matDat);
  test_support::WriteText(matDat, good.substr(0, good.rfind("end\n")) + "bogus\nend\n");
  StartWithJob();
  ASSERT_EQ(ui.CountMessages("Sheet Stock Not Loaded Whole"), 1u);
  ui.ClearMessages();
  Flag("Sheet Stock Qty", true);
  ui.ExpectQuestion("Update Sheet Stock Quantities?", core::MsgResult::Yes);
  nesting::Proc_Click(program);
  ASSERT_FALSE(program.NestFiles.empty());
  std::vector<std::string> counts;
  for (long r = 1; r <= 6; ++r) counts.push_back(stock::GetStockCell(program, r, stock::kColQty));
  ASSERT_NE(counts, (std::vector<std::string>{"20", "2", "10", "10", "0", "10"}));

  EXPECT_TRUE(commands::Shutdown(program).empty());

  test_support::ScriptedUi nextUi;
  core::Program next(nextUi);
  next.AppDir = program.AppDir;
  next.IniPath = program.IniPath;
  stock::ShtStk_Load(next);
  EXPECT_TRUE(nextUi.Messages().empty());
  for (long r = 1; r <= 6; ++r)
    EXPECT_EQ(stock::GetStockCell(next, r, stock::kColQty), counts[static_cast<std::size_t>(r - 1)]) << r;
}

}  // namespace
}  // namespace tv::e2e
