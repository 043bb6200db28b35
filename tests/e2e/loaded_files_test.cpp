// What a run writes after the files it depends on were loaded in ways that once went wrong: a
// configuration without folders taken through "Load" or a work list's directive.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "nesting/run_driver.h"
#include "sample_job.h"
#include "settings/config_commands.h"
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

}  // namespace
}  // namespace tv::e2e
