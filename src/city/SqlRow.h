#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One result row: column name -> cell text, each name at most once. Kept flat
// in column order; rows are narrow, so a linear lookup beats a tree.
class SqlRow {
 public:
  using Entry = std::pair<std::string, std::string>;
  using const_iterator = std::vector<Entry>::const_iterator;

  SqlRow() = default;
  SqlRow(std::initializer_list<Entry> entries) {
    for (const auto& [column, text] : entries) {
      set(column, text);
    }
  }

  // Puts the cell in, replacing the cell of an earlier column of that name.
  void set(std::string_view column, std::string_view text) {
    if (std::string* existing = find(column)) {
      existing->assign(text);
    } else {
      entries_.emplace_back(column, text);
    }
  }
  // For a column known to have no entry yet.
  void append(std::string_view column, std::string_view text) {
    entries_.emplace_back(column, text);
  }
  void reserve(std::size_t columns) { entries_.reserve(columns); }

  // The cell of a column, or nullptr when it has none.
  const std::string* find(std::string_view column) const {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const Entry& entry) { return entry.first == column; });
    return found == entries_.end() ? nullptr : &found->second;
  }
  std::string* find(std::string_view column) {
    return const_cast<std::string*>(std::as_const(*this).find(column));
  }
  bool contains(std::string_view column) const { return find(column) != nullptr; }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  // Equal when both hold the same cells under the same names, in any order.
  friend bool operator==(const SqlRow& a, const SqlRow& b) {
    return a.size() == b.size() && std::all_of(a.begin(), a.end(), [&](const Entry& entry) {
             const std::string* other = b.find(entry.first);
             return other != nullptr && *other == entry.second;
           });
  }

 private:
  std::vector<Entry> entries_;
};
