/*
 * Copies the settings grid into Program's fields: each setting is looked up by name, then
 * converted to a length in work units, a yes/no flag, a clamped whole number or text. Lengths pass
 * through stock::ToWorkUnits with a per-setting threshold. Folder paths are read with their case
 * kept. Empty or too-short folders are then replaced by defaults under the program folder, which
 * are written back into the grid.
 */
#include "settings/set_settings.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "core/program.h"
#include "files/file_ops.h"
#include "settings/setting_lookup.h"
#include "stock/units.h"
#include "support/paths.h"
#include "text/ascii_text.h"
#include "text/number_text.h"

namespace tv::settings {

namespace {

// Whole-number settings held within their type, so that a wild value cannot wrap round.
template <typename T>
T WholeSetting(core::Program& p, const char* name) {
  // Val reads the text as a number and RoundHalfEven rounds ties to the even neighbour, so "2.5"
  // gives 2 and "3.5" gives 4; an empty answer gives 0.
  const long long value = text::RoundHalfEven(text::Val(GetSettingValue(p, name)));
  // Out-of-range values are pinned to the type's bounds rather than truncated: "70000" as
  // std::int16_t gives 32767, and "-70000" gives -32768.
  return static_cast<T>(
      std::clamp<long long>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// An empty folder setting would name the root folder "/": the program's own folders below the
// program folder stand in, made when missing and shown in the grid so the operator sees where
// the sheets go.
void UseDefaultFolders(core::Program& p) {
  // The nest folder needs at least 4 characters, but the CSV folder below needs only 2.
  if (p.NestPath.size() < 4) {
    p.NestPath = p.AppDir + "Nests/";
    files::MakeDir(p.NestPath);
    SetSettingValue(p, "NEST PATH", p.NestPath);
  }
  if (p.CsvPath.size() < 2) {
    p.CsvPath = p.AppDir + "CSV/";
    files::MakeDir(p.CsvPath);
    SetSettingValue(p, "CSV Path", p.CsvPath);
  }
}

}  // namespace

void SetSettings(core::Program& p) {
  auto length = [&](const char* name, float threshold) {
    return stock::ToWorkUnits(p, GetSettingValue(p, name), threshold);
  };
  // GetSettingValue upper-cases edit-cell text, so an edit cell typed "yes" also counts; a check
  // box answers "YES" or "NO".
  auto flag = [&](const char* name) { return GetSettingValue(p, name) == "YES"; };

  p.PerimeterMargin = length("Perimeter Margin", 5);
  p.CurrentNestName = text::TrimBlanks(GetSettingValue(p, "Nest Name"));
  p.NestPath = support::AddBackslash(GetSettingText(p, "NEST PATH"));
  p.CsvPath = support::AddBackslash(GetSettingText(p, "CSV Path"));
  p.OsArea = length("OS Area <", -1000);
  p.OsThickness = length("OS Thickness", 0.05f);
  p.LeadLength = length("Lead Length", 5);
  p.CutOutClearance = length("Cut Out Clearance", 0.05f);
  p.CutOutDiameter = length("Cut Out Diameter", 2);
  p.CutOutRouter = GetSettingValue(p, "Cut Out Router#");
  p.CutOutFirst = flag("Cut Out First");
  // "Cut Out Direction" is a choice index. Index 0 means clockwise and index 2 turns cut-outs off.
  // A missing row answers "", which gives counter-clockwise with cut-outs on.
  p.CutOutClockwise = GetSettingValue(p, "Cut Out Direction") == "0";
  p.CutOutsOn = GetSettingValue(p, "Cut Out Direction") != "2";
  p.CutOutDepthPlus = length("Cut Out Depth +", 0.05f);
  p.NestFromCorner = WholeSetting<std::int16_t>(p, "Nest From Corner");
  // Unlike the other flags, this one is stored as the number 1 or 0.
  p.SmallPartsInside = flag("Small Parts Inside") ? 1 : 0;
  p.GenerateBatch = flag("Generate Batch");
  p.RespondToBatch = flag("Respond to Batch");
  p.PerimeterClean = flag("Perimeter Clean");
  p.DropCut = flag("Drop Cut");
  p.DropCutLength = static_cast<float>(length("Drop Cut Length", 100));
  p.DropCutPasses = WholeSetting<std::int32_t>(p, "Drop Cut Passes");
  p.AttachBarcode = flag("Attach Barcode");
  p.BcmBarcode = flag("BCM Barcode");
  p.SFieldBarcode = GetSettingValue(p, "SField Barcode");
  p.TagParts = flag("Tag Parts");
  p.ZLimitOn = flag("Z Limit On");
  p.NestByCabinet = flag("Nest by Cabinet");
  p.MakeCsvFiles = flag("Make CSV Files");
  p.SheetStockQty = flag("Sheet Stock Qty");
  p.PromptForNest = flag("Prompt for Nest");
  // Must come last, because it tests the NestPath and CsvPath set above.
  UseDefaultFolders(p);
}

}  // namespace tv::settings
