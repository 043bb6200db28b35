/*
 * Builds the warning for a paste that did not fit. It gives one sentence for rows left below the
 * grid and one for columns left past it, joined by a carriage return when both occur.
 */
#include "support/paste_report.h"

#include "core/program.h"

namespace tv::support {
namespace {

std::string Count(long n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

// A count of zero or less adds no sentence, so both zero gives an empty text and TellPasteLeftOut
// shows nothing. For example, 2 rows and 0 columns on "sheet stock" gives "2 rows of the clipboard
// reached below the last row of the sheet stock and were not pasted."
std::string PasteLeftOutText(const std::string& listName, long rowsLeftOut, long colsLeftOut) {
  std::string text;
  if (rowsLeftOut > 0) {
    text += Count(rowsLeftOut, "row", "rows") + " of the clipboard reached below the last row of the " +
            listName + " and " + (rowsLeftOut == 1 ? "was" : "were") + " not pasted.";
  }
  if (colsLeftOut > 0) {
    if (!text.empty()) text += "\r";
    text += Count(colsLeftOut, "column", "columns") +
            " of the clipboard reached past the last column of the " + listName + " and " +
            (colsLeftOut == 1 ? "was" : "were") + " not pasted.";
  }
  return text;
}

void TellPasteLeftOut(core::Program& program, const std::string& listName, long rowsLeftOut,
                      long colsLeftOut) {
  const std::string text = PasteLeftOutText(listName, rowsLeftOut, colsLeftOut);
  if (!text.empty()) program.ui().Tell(text, "Paste", core::MsgIcon::Warning);
}

}  // namespace tv::support
