// Sheet drawings, their CSV files and the composite go into the folders the operator named and
// nowhere else: a symbolic link of the same name there is replaced, never written through.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "nesting/run_driver.h"
#include "sample_job.h"
#include "testing/temp_folder.h"

namespace tv::e2e {
namespace {

TEST_F(SampleJob, LinksInTheNestAndCsvFoldersGiveWayToPlainFiles) {
  StartWithJob();
  Flag("Prompt for Nest", true);  // so that no clearing of the nest folder removes the links first
  const std::string elsewhere = temp.Path() + "elsewhere/";
  const struct {
    std::string entry;
    std::string target;
  } links[] = {{NestFolder() + "NEST001.DXF", elsewhere + "drawing.dxf"},
               {NestFolder() + "CompNest.DXF", elsewhere + "composite.dxf"},
               {CsvFolder() + "NEST001.CSV", elsewhere + "list.csv"},
               {NestFolder() + "Batch.lst", elsewhere + "batch.lst"}};
  for (const auto& link : links) {
    test_support::WriteText(link.target, "the operator's own file\n");
    fs::create_symlink(link.target, link.entry);
  }
  Flag("Generate Batch", true);
  ui.ExpectNestName("NEST");
  ui.ClearMessages();

  nesting::Proc_Click(program);

  for (const auto& message : ui.Messages()) ADD_FAILURE() << message.title << ": " << message.text;
  ASSERT_FALSE(program.NestFiles.empty());
  for (const auto& link : links) {
    SCOPED_TRACE(link.entry);
    EXPECT_EQ(test_support::ReadText(link.target), "the operator's own file\n");
    EXPECT_FALSE(fs::is_symlink(link.entry));
    EXPECT_GT(fs::file_size(link.entry), 30u);
  }
}

}  // namespace
}  // namespace tv::e2e
