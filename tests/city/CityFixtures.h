#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "city/CityLists.h"

namespace cityfixtures {

using Cell = std::optional<std::string>;

struct CityRow {
  Cell name;
  Cell pinyin;
  Cell zangwen = std::nullopt;
  Cell zangpy = std::nullopt;
};

// Runs statements on the database file with a connection of its own; fails the
// test on an error.
void runSql(const std::filesystem::path& file, const std::string& sql);

// Every row of a query, each cell as text or std::nullopt for NULL.
std::vector<std::vector<Cell>> selectRows(const std::filesystem::path& file,
                                          const std::string& sql);

// Writes table "city" (name, zangwen, pinyin, zangpy, latitude, longitude)
// with the rows in order, values bound as parameters.
void writeCityTable(const std::filesystem::path& file, const std::vector<CityRow>& rows);

// Checks everything a load guarantees: lists aligned and sorted, no empty or
// repeated section, every one of `cityCount` records once, copies equal.
void expectLoadInvariants(const CityLists& lists, std::size_t cityCount);

}  // namespace cityfixtures
