// What the operator is told when a paste into one of the grids reached past its last row or
// column: the clipboard rows and columns that found no cell are left out, and said so.
#pragma once

#include <string>

namespace tv::core {
class Program;
}

namespace tv::support {

// listName names the grid as the operator knows it ("work list", "sheet stock").
std::string PasteLeftOutText(const std::string& listName, long rowsLeftOut, long colsLeftOut);
void TellPasteLeftOut(core::Program& program, const std::string& listName, long rowsLeftOut,
                      long colsLeftOut);

}  // namespace tv::support
