// The city list load against a bare sqlite3_get_table of the same table, on the
// shipped database and on a synthetic table of 30,000 cities.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "ScopedMainBundle.h"
#include "SyntheticCities.h"
#include "city/CityLists.h"

namespace {

const std::filesystem::path kShippedFolder = WEATHER_BUILD_RESOURCES_DIR;
const char* const kFileName = "vorlund_cities.db";

const std::filesystem::path& folderFor(const benchmark::State& state) {
  return state.range(0) == 0 ? kShippedFolder : syntheticCityFolder();
}

bool haveDataBase(benchmark::State& state) {
  if (!std::filesystem::is_regular_file(folderFor(state) / kFileName)) {
    state.SkipWithError("no city database; build target city_resources first");
    return false;
  }
  return true;
}

void BM_Load(benchmark::State& state) {
  if (!haveDataBase(state)) {
    return;
  }
  const platform::ScopedMainBundle bundle({folderFor(state)});
  std::size_t sections = 0;
  for (auto _ : state) {
    CityLists lists;
    lists.initlizeDataSource();
    sections = lists.dataSource.size();
    benchmark::DoNotOptimize(lists);
  }
  state.counters["sections"] = static_cast<double>(sections);
}

// Open, sqlite3_get_table of the whole table, free, close: the SQLite work
// that the load cannot avoid.
void BM_BareGetTable(benchmark::State& state) {
  if (!haveDataBase(state)) {
    return;
  }
  const std::string file = (folderFor(state) / kFileName).string();
  int rows = 0;
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    char** table = nullptr;
    int columns = 0;
    sqlite3_get_table(db, "SELECT * FROM city", &table, &rows, &columns, nullptr);
    benchmark::DoNotOptimize(table);
    sqlite3_free_table(table);
    sqlite3_close(db);
  }
  state.counters["rows"] = rows;
}

// Argument 0: the shipped database; 1: the synthetic 30,000 cities.
BENCHMARK(BM_BareGetTable)->ArgName("synthetic")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Load)->ArgName("synthetic")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
