// The city chooser: opening it (load, views, first layout) against a bare
// sqlite3_get_table of the same table, one search keystroke against a bare
// substring scan of the same names and pinyin, and recording one frame of the
// window for a painter (still, and while scrolling); on the shipped database
// and on a synthetic table of 30,000 cities.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ChooserStage.h"
#include "SyntheticCities.h"
#include "city/ChooseCityViewController.h"
#include "city/CitySearch.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NSBundle.h"

namespace {

const char* const kFileName = "vorlund_cities.db";

std::filesystem::path folderFor(int which) {
  if (which == 0) {
    return WEATHER_BUILD_RESOURCES_DIR;
  }
  return syntheticCityFolder();
}

// The chooser as the tests open it, on the folder's database.
class Environment {
 public:
  explicit Environment(int which) : stage_(folderFor(which)) {}
  bool hasDatabase() const {
    return NSBundle::mainBundle()->pathForResourceOfType("vorlund_cities", "db").has_value();
  }

  std::shared_ptr<ChooseCityViewController> open() {
    auto chooser = stage_.open([](const std::shared_ptr<const ChooseCityModel>&) {});
    stage_.window->layoutIfNeeded();
    return chooser;
  }
  void close() { stage_.nav->popViewControllerAnimated(false); }
  UIWindow& window() { return *stage_.window; }

 private:
  ChooserStage stage_;
};

const char* label(int which) {
  return which == 0 ? "shipped" : "synthetic30000";
}

// Marks the benchmark skipped when its database has not been built.
bool skippedWithoutDatabase(benchmark::State& state, const Environment& environment) {
  if (!environment.hasDatabase()) {
    state.SkipWithError("no city database; build target city_resources");
    return true;
  }
  return false;
}

void BM_OpenChooser(benchmark::State& state) {
  Environment environment(static_cast<int>(state.range(0)));
  if (skippedWithoutDatabase(state, environment)) {
    return;
  }
  for (auto _ : state) {
    auto chooser = environment.open();
    benchmark::DoNotOptimize(chooser->myTabeleView()->numberOfSections());
    environment.close();
  }
  state.SetLabel(label(static_cast<int>(state.range(0))));
}

void BM_BareGetTable(benchmark::State& state) {
  const auto path = folderFor(static_cast<int>(state.range(0))) / kFileName;
  if (!std::filesystem::exists(path)) {
    state.SkipWithError("no city database; build target city_resources");
    return;
  }
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    char** table = nullptr;
    int rows = 0;
    int columns = 0;
    sqlite3_get_table(db, "SELECT * FROM city", &table, &rows, &columns, nullptr);
    benchmark::DoNotOptimize(rows);
    sqlite3_free_table(table);
    sqlite3_close(db);
  }
  state.SetLabel(label(static_cast<int>(state.range(0))));
}

const char* const kKeystrokes[] = {"b", "an", "北"};

// The text a keystroke benchmark types, named in its label.
std::string keystroke(benchmark::State& state) {
  const std::string text = kKeystrokes[state.range(1)];
  state.SetLabel(std::string(label(static_cast<int>(state.range(0)))) + " \"" + text + "\"");
  return text;
}

// One change of the search text as a person makes it: the posted search
// runs, the table reloads and lays out the rows in sight.
void BM_SearchKeystroke(benchmark::State& state) {
  Environment environment(static_cast<int>(state.range(0)));
  if (skippedWithoutDatabase(state, environment)) {
    return;
  }
  auto chooser = environment.open();
  auto bar = chooser->searchBar();
  const std::string text = keystroke(state);
  for (auto _ : state) {
    chooser->searchBarTextDidChange(*bar, text);
    platform::MainQueue::main().runPending();
    benchmark::DoNotOptimize(chooser->dataSource().size());
  }
}

// The search alone, without the table's reload.
void BM_SearchOnly(benchmark::State& state) {
  Environment environment(static_cast<int>(state.range(0)));
  if (skippedWithoutDatabase(state, environment)) {
    return;
  }
  auto chooser = environment.open();
  const std::string text = keystroke(state);
  for (auto _ : state) {
    auto result = CitySearch::search(chooser->tempDataArray(), text);
    benchmark::DoNotOptimize(result.sections.size());
  }
}

// The floor: one substring test of every name and pinyin, nothing collected.
void BM_BareSubstringScan(benchmark::State& state) {
  Environment environment(static_cast<int>(state.range(0)));
  if (skippedWithoutDatabase(state, environment)) {
    return;
  }
  auto chooser = environment.open();
  const std::string text = keystroke(state);
  for (auto _ : state) {
    std::size_t hits = 0;
    for (const auto& section : chooser->tempDataArray()) {
      for (const auto& city : section) {
        const auto& name = city->name();
        const auto& pinyin = city->pinyin();
        hits += (name && name->find(text) != std::string::npos) ||
                (pinyin && pinyin->find(text) != std::string::npos);
      }
    }
    benchmark::DoNotOptimize(hits);
  }
}

// One frame as the front end records it: a layout pass, then every view in
// sight into the display list.
void BM_RecordFrame(benchmark::State& state) {
  Environment environment(static_cast<int>(state.range(0)));
  if (skippedWithoutDatabase(state, environment)) {
    return;
  }
  auto chooser = environment.open();
  std::size_t commands = 0;
  for (auto _ : state) {
    const auto list = environment.window().recordDisplayList();
    commands = list.commands().size();
    benchmark::DoNotOptimize(commands);
  }
  state.counters["commands"] = static_cast<double>(commands);
  state.SetLabel(label(static_cast<int>(state.range(0))));
}

// A frame of a fling through the list: the table moves a row and a half,
// takes in the rows that come into sight, and the frame is recorded.
void BM_ScrollAndRecordFrame(benchmark::State& state) {
  Environment environment(static_cast<int>(state.range(0)));
  if (skippedWithoutDatabase(state, environment)) {
    return;
  }
  auto chooser = environment.open();
  auto table = chooser->myTabeleView();
  const double end = table->contentSize().height - table->frame().size.height;
  for (auto _ : state) {
    const double next = table->contentOffset().y + 90;
    table->setContentOffset(CGPoint{0, next > end ? 0 : next});
    benchmark::DoNotOptimize(environment.window().recordDisplayList().commands().size());
  }
  state.SetLabel(label(static_cast<int>(state.range(0))));
}

void keystrokeArgs(benchmark::internal::Benchmark* b) {
  for (int which : {0, 1}) {
    for (int text = 0; text < 3; ++text) {
      b->Args({which, text});
    }
  }
}

}  // namespace

BENCHMARK(BM_OpenChooser)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareGetTable)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeystroke)->Apply(keystrokeArgs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchOnly)->Apply(keystrokeArgs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareSubstringScan)->Apply(keystrokeArgs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollAndRecordFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
