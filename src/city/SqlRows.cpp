/*
 * Builds and reads the compact result list. All texts go into one string block and are addressed
 * by 32-bit offset and length spans; each column name is stored once and referred to by id, and
 * each row is a run of cells starting at a recorded index. Building calls addColumn for the names,
 * then startRow for each row, followed by setCell or appendCell for its cells; cells always go to
 * the last row started, so startRow must come first. Reading hands out Row views and entries whose
 * spans are resolved against the block only when accessed.
 */
#include "city/SqlRows.h"

#include <algorithm>
#include <limits>

// Ids are shared across rows, so the same name in two rows maps to one column. An entry whose name
// cannot be added is dropped.
SqlRows::SqlRows(std::initializer_list<std::initializer_list<Entry>> rows) {
  for (const auto& row : rows) {
    startRow();
    for (const auto& [column, text] : row) {
      if (const auto id = addColumn(column)) {
        setCell(*id, text);
      }
    }
  }
}

std::optional<SqlRows::Span> SqlRows::store(std::string_view text) {
  constexpr std::size_t kLimit = std::numeric_limits<std::uint32_t>::max();
  // Keeps offset plus length within 32 bits. The subtraction form cannot wrap: with 10 bytes left,
  // a 20-byte text answers nullopt and appends nothing.
  if (block_.size() > kLimit || text.size() > kLimit - block_.size()) {
    return std::nullopt;
  }
  const Span span{static_cast<std::uint32_t>(block_.size()),
                  static_cast<std::uint32_t>(text.size())};
  block_.append(text);
  return span;
}

// A linear scan of the names. New ids are dense from 0 in the order the names were first seen.
std::optional<std::uint32_t> SqlRows::addColumn(std::string_view name) {
  if (const auto id = columnId(name)) {
    return id;
  }
  const auto span = store(name);
  if (!span || columns_.size() >= std::numeric_limits<std::uint32_t>::max()) {
    return std::nullopt;
  }
  columns_.push_back(*span);
  return static_cast<std::uint32_t>(columns_.size() - 1);
}

void SqlRows::startRow() {
  // The start index fits in 32 bits, because appendCell keeps cells_ below that count.
  rowStarts_.push_back(static_cast<std::uint32_t>(cells_.size()));
}

bool SqlRows::setCell(std::uint32_t column, std::string_view text) {
  // Only the cells of the last row are searched; rowStarts_.back() needs a startRow before any
  // cell.
  const auto first = cells_.begin() + rowStarts_.back();
  const auto earlier = std::find_if(first, cells_.end(),
                                    [column](const Cell& cell) { return cell.column == column; });
  if (earlier == cells_.end()) {
    return appendCell(column, text);
  }
  const auto span = store(text);
  if (!span) {
    return false;
  }
  earlier->text = *span;  // the earlier text stays in the block, unused
  return true;
}

bool SqlRows::appendCell(std::uint32_t column, std::string_view text) {
  const auto span = store(text);
  if (!span || cells_.size() >= std::numeric_limits<std::uint32_t>::max()) {
    return false;
  }
  cells_.push_back({column, *span});
  return true;
}

void SqlRows::reserve(std::size_t rows, std::size_t cells, std::size_t bytes) {
  rowStarts_.reserve(rows);
  cells_.reserve(cells);
  block_.reserve(bytes);
}

std::optional<std::uint32_t> SqlRows::columnId(std::string_view name) const {
  for (std::size_t id = 0; id < columns_.size(); ++id) {
    if (view(columns_[id]) == name) {
      return static_cast<std::uint32_t>(id);
    }
  }
  return std::nullopt;
}

std::size_t SqlRows::rowEnd(std::size_t row) const {
  // The last row runs to the end of cells_.
  return row + 1 < rowStarts_.size() ? rowStarts_[row + 1] : cells_.size();
}

SqlRows::Row SqlRows::operator[](std::size_t row) const {
  return Row(this, rowStarts_[row], rowEnd(row));
}

SqlRows::const_iterator SqlRows::begin() const {
  return {this, 0};
}

SqlRows::const_iterator SqlRows::end() const {
  return {this, size()};
}

SqlRows::Entry SqlRows::entryAt(std::size_t cell) const {
  const Cell& c = cells_[cell];
  return {view(columns_[c.column]), view(c.text)};
}

bool operator==(const SqlRows& a, const SqlRows& b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t row = 0; row < a.size(); ++row) {
    if (!(a[row] == b[row])) {
      return false;
    }
  }
  return true;
}

// Compares by name text, not by id, so it works between two lists that gave the same name
// different ids; the Row operator== relies on this.
std::optional<std::string_view> SqlRows::Row::find(std::string_view column) const {
  for (const auto& entry : *this) {
    if (entry.column == column) {
      return entry.text;
    }
  }
  return std::nullopt;
}

std::optional<std::string_view> SqlRows::Row::find(std::uint32_t columnId) const {
  for (std::size_t cell = begin_; cell < end_; ++cell) {
    if (rows_->cells_[cell].column == columnId) {
      return rows_->view(rows_->cells_[cell].text);
    }
  }
  return std::nullopt;
}

SqlRows::Row::const_iterator SqlRows::Row::begin() const {
  return {rows_, begin_};
}

SqlRows::Row::const_iterator SqlRows::Row::end() const {
  return {rows_, end_};
}

bool operator==(const SqlRows::Row& a, const SqlRows::Row& b) {
  if (a.size() != b.size()) {
    return false;
  }
  return std::all_of(a.begin(), a.end(), [&b](const SqlRows::Entry& entry) {
    // Comparing with nullopt is never equal, so a name missing from b fails. Names are unique
    // within a row, so equal sizes plus this check make the equality hold both ways.
    return b.find(entry.column) == entry.text;
  });
}
