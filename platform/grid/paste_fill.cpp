#include "grid/paste_fill.h"

#include <algorithm>

namespace tv::grid {

void PasteFillDown(Grid& grid, std::string_view clipboardText,
                   const std::function<void(long row, long col, const std::string& text)>& writeCell) {
  // The fill starts where the paste lands, so the pasted text is what goes down the rows.
  const long col = std::max(grid.PasteCol(), 1L);
  const long first = std::max(grid.PasteRow(), 1L);
  long last = grid.Selection(0).row2;
  if (last < 1) last = grid.MaxRows();

  grid.Paste(clipboardText);
  const std::string text = grid.CellText(first, col);
  for (long row = first; row <= last && row <= grid.MaxRows(); ++row) writeCell(row, col, text);
}

}  // namespace tv::grid
