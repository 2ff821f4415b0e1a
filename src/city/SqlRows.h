#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The rows of one query: each row maps column names to cell texts, each name
// at most once. Every name and cell lives once in one block of the list, and
// rows and entries are views into it, valid while the list lives unchanged:
// a table of many rows costs a few allocations, not a few per row.
class SqlRows {
 public:
  struct Entry {
    std::string_view column;
    std::string_view text;
  };
  class Row;
  class const_iterator;
  using value_type = Row;

  SqlRows() = default;
  // The rows given, in order; a later entry of a name replaces an earlier
  // one of its row.
  SqlRows(std::initializer_list<std::initializer_list<Entry>> rows);

  // Building, as a query's results arrive. Each returns false, changing
  // nothing, when the list would grow past what it can address (4 GiB).
  //
  // A column's id; a name added before answers the id it has.
  std::optional<std::uint32_t> addColumn(std::string_view name);
  void startRow();
  // Puts a cell into the last row, replacing the cell that an earlier column
  // of the same id put there.
  bool setCell(std::uint32_t column, std::string_view text);
  // As setCell, for a column known to have no cell in the last row yet.
  bool appendCell(std::uint32_t column, std::string_view text);
  void reserve(std::size_t rows, std::size_t cells, std::size_t bytes);

  // The id of a column name, or nullopt when no row can have it.
  std::optional<std::uint32_t> columnId(std::string_view name) const;

  std::size_t size() const { return rowStarts_.size(); }
  bool empty() const { return rowStarts_.empty(); }
  Row operator[](std::size_t row) const;
  const_iterator begin() const;
  const_iterator end() const;

  // Equal when both hold as many rows, and each row equals its partner.
  friend bool operator==(const SqlRows& a, const SqlRows& b);

 private:
  // Where a text lies in the block.
  struct Span {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
  };
  struct Cell {
    std::uint32_t column = 0;
    Span text;
  };

  std::optional<Span> store(std::string_view text);
  std::string_view view(Span span) const { return {block_.data() + span.offset, span.length}; }
  Entry entryAt(std::size_t cell) const;
  std::size_t rowEnd(std::size_t row) const;

  std::string block_;  // read through offsets, so moving it moves nothing
  std::vector<Span> columns_;
  std::vector<Cell> cells_;
  std::vector<std::uint32_t> rowStarts_;  // each row's first cell
};

// One row of a list: its entries in column order.
class SqlRows::Row {
 public:
  class const_iterator;

  // The cell of a column, or nullopt when the row has none.
  std::optional<std::string_view> find(std::string_view column) const;
  std::optional<std::string_view> find(std::uint32_t columnId) const;
  bool contains(std::string_view column) const { return find(column).has_value(); }

  std::size_t size() const { return end_ - begin_; }
  bool empty() const { return begin_ == end_; }
  const_iterator begin() const;
  const_iterator end() const;

  // Equal when both hold the same cells under the same names, in any order.
  friend bool operator==(const Row& a, const Row& b);

 private:
  friend class SqlRows;
  Row(const SqlRows* rows, std::size_t begin, std::size_t end)
      : rows_(rows), begin_(begin), end_(end) {}

  const SqlRows* rows_;
  std::size_t begin_;  // cells of the list
  std::size_t end_;
};

// Walks cells of the list by index; reads the list, not a Row, so that it
// stays valid when the Row it came from is gone.
class SqlRows::Row::const_iterator {
 public:
  using value_type = Entry;
  using difference_type = std::ptrdiff_t;

  const_iterator() = default;
  Entry operator*() const { return rows_->entryAt(cell_); }
  const_iterator& operator++() {
    ++cell_;
    return *this;
  }
  const_iterator operator++(int) {
    auto old = *this;
    ++cell_;
    return old;
  }
  friend bool operator==(const const_iterator& a, const const_iterator& b) {
    return a.cell_ == b.cell_;
  }

 private:
  friend class Row;
  const_iterator(const SqlRows* rows, std::size_t cell) : rows_(rows), cell_(cell) {}
  const SqlRows* rows_ = nullptr;
  std::size_t cell_ = 0;
};

class SqlRows::const_iterator {
 public:
  using value_type = Row;
  using difference_type = std::ptrdiff_t;

  const_iterator() = default;
  Row operator*() const { return (*rows_)[row_]; }
  const_iterator& operator++() {
    ++row_;
    return *this;
  }
  const_iterator operator++(int) {
    auto old = *this;
    ++row_;
    return old;
  }
  friend bool operator==(const const_iterator& a, const const_iterator& b) {
    return a.row_ == b.row_;
  }

 private:
  friend class SqlRows;
  const_iterator(const SqlRows* rows, std::size_t row) : rows_(rows), row_(row) {}
  const SqlRows* rows_ = nullptr;
  std::size_t row_ = 0;
};
