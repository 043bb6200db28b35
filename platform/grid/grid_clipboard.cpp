// Clipboard text of the grid: the Tab-separated form that spreadsheets exchange.
#include <algorithm>

#include "grid/grid.h"

namespace tv::grid {

namespace {

// Wraps a text in double quotes only when it holds a Tab, CR, LF or a double quote, doubling each
// quote inside, so a"b becomes "a""b"; any other text is returned unchanged, which lets
// ParseClipboard split the result back into the same cells.
std::string QuoteIfNeeded(const std::string& text) {
  if (text.find_first_of("\t\r\n\"") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

// Splits clipboard text into rows of cells; a final line end adds no empty row.
std::vector<std::vector<std::string>> ParseClipboard(std::string_view text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string cell;
  size_t i = 0;
  // Set by any character read since the last line end, so "a\tb\n" makes one row; a trailing
  // "a\tb" without its line end is still flushed as a row after the loop.
  bool rowOpen = false;
  while (i < text.size()) {
    rowOpen = true;
    // A quote opens a quoted cell only at the start of a cell; a quote in mid-cell is kept as a
    // plain character.
    if (text[i] == '"' && cell.empty()) {
      // A quoted cell runs to the quote that is not doubled; without one it is taken as typed.
      size_t j = i + 1;
      std::string quoted;
      bool closed = false;
      while (j < text.size()) {
        if (text[j] == '"') {
          if (j + 1 < text.size() && text[j + 1] == '"') {
            quoted += '"';
            j += 2;
            continue;
          }
          closed = true;
          ++j;
          break;
        }
        quoted += text[j++];
      }
      // An unclosed quote falls through, so the opening quote and everything after it are read as
      // plain characters.
      if (closed) {
        cell = std::move(quoted);
        i = j;
        continue;
      }
    }
    const char c = text[i];
    if (c == '\t') {
      row.push_back(std::move(cell));
      cell.clear();
      ++i;
    } else if (c == '\r' || c == '\n') {
      row.push_back(std::move(cell));
      cell.clear();
      rows.push_back(std::move(row));
      row.clear();
      rowOpen = false;
      // CR LF counts as one line end; a lone CR or LF also ends the row.
      i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
    } else {
      cell += c;
      ++i;
    }
  }
  if (rowOpen) {
    row.push_back(std::move(cell));
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

bool Grid::ResolvedFirstSelection(Block& out) const {
  if (selections_.empty()) return false;
  const Block& s = selections_.front();
  return Resolve(s.row, s.col, s.row2, s.col2, out);
}

std::string Grid::CopyText() const {
  Block b;
  // With no first selection that resolves, the active cell alone is copied.
  const bool any = ResolvedFirstSelection(b) || Resolve(activeRow_, activeCol_, activeRow_, activeCol_, b);
  if (!any) return {};
  std::string out;
  for (long r = b.row; r <= b.row2; ++r) {
    for (long c = b.col; c <= b.col2; ++c) {
      if (c > b.col) out += '\t';
      out += QuoteIfNeeded(At(r, c)->text);
    }
    // Every row ends with a line end, including the last, so a 2x2 block gives "a\tb\nc\td\n";
    // ParseClipboard adds no empty row for that final line end.
    out += '\n';
  }
  return out;
}

long Grid::PasteRow() const {
  Block b;
  return ResolvedFirstSelection(b) ? std::max(b.row, 1L) : activeRow_;
}

long Grid::PasteCol() const {
  Block b;
  return ResolvedFirstSelection(b) ? b.col : activeCol_;
}

void Grid::Paste(std::string_view clipboardText) {
  const long top = PasteRow();
  const long left = PasteCol();
  // A locked grid, or a target before row 1 or column 1, takes nothing.
  if (userLocked_ || top < 1 || left < 1) return;
  const auto rows = ParseClipboard(clipboardText);
  // These start one before the target, so an empty clipboard leaves the notify loop below with
  // nothing to visit.
  long lastRow = top - 1;
  long lastCol = left - 1;
  long colsLeftOut = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const long r = top + static_cast<long>(i);
    if (r > c_.maxRows) break;
    lastRow = r;
    const long width = static_cast<long>(rows[i].size());
    // The largest overshoot of any row that fits: left 5, width 4 and maxCols 6 give 5+4-1-6 = 2
    // columns left out; rows that fit are never negative here because the max starts at 0.
    colsLeftOut = std::max(colsLeftOut, left + width - 1 - c_.maxCols);
    for (long j = 0; j < width && left + j <= c_.maxCols; ++j) {
      WriteCell(r, left + j, rows[i][static_cast<size_t>(j)]);
      lastCol = std::max(lastCol, left + j);
    }
  }
  // Checks and CellChange run only after every cell is written, so handlers see the whole pasted
  // block; CellChange takes the column first.
  for (long r = top; r <= lastRow; ++r) {
    const long width = static_cast<long>(rows[static_cast<size_t>(r - top)].size());
    for (long c = left; c < left + width && c <= lastCol; ++c) {
      CheckWritten(r, c);
      if (events_.CellChange) events_.CellChange(c, r);
    }
  }
  // Rows past maxRows: 5 rows pasted at top 9 with maxRows 10 stop at lastRow 10, giving 5 - 2 = 3
  // left out.
  const long rowsLeftOut = static_cast<long>(rows.size()) - (lastRow - top + 1);
  if ((rowsLeftOut > 0 || colsLeftOut > 0) && events_.PasteClipped)
    events_.PasteClipped(rowsLeftOut, colsLeftOut);
}

}  // namespace tv::grid
