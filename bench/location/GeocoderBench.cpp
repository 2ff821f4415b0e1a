/*
 * Times reverse geocoding over the bundled gazetteer.tsv in stages: parsing text into a Gazetteer,
 * building one from already parsed places, single placeAt lookups, a scan of every place for
 * comparison, and a whole GazetteerGeocoder request with its completion. Each benchmark skips with
 * an error when the file is absent, and the query benchmarks cycle over the same random points.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "platform/corelocation/GazetteerGeocoder.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/ReadFile.h"

namespace {

std::optional<std::string> gazetteerText() {
  const auto path = NSBundle::mainBundle()->pathForResourceOfType("gazetteer", "tsv");
  // Without the bundled file there is no text, and every caller turns that into a skip.
  if (!path) {
    return std::nullopt;
  }
  return platform::readFile(*path);
}

// Random points over China's bounding box, land and sea alike.
std::vector<CLLocationCoordinate2D> queryPoints() {
  // The fixed seed makes every run, and every benchmark here, query the same 4096 points.
  std::mt19937 random(42);
  std::uniform_real_distribution<double> latitude(18.0, 53.0), longitude(74.0, 134.0);
  std::vector<CLLocationCoordinate2D> points(4096);
  for (auto& point : points) {
    point = CLLocationCoordinate2DMake(latitude(random), longitude(random));
  }
  return points;
}

// Reading the file, parsing it and building the index, as the first request does.
void BM_GazetteerBuild(benchmark::State& state) {
  const auto text = gazetteerText();
  if (!text) {
    state.SkipWithError("gazetteer.tsv not found");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::Gazetteer::parse(*text));
  }
}

void BM_GazetteerIndexOnly(benchmark::State& state) {
  const auto text = gazetteerText();
  if (!text) {
    state.SkipWithError("gazetteer.tsv not found");
    return;
  }
  // Parsing happens once, outside the loop, so each iteration pays only for building the index
  // from the parsed places; the counter reports how many there are.
  const auto places = platform::Gazetteer::parse(*text).places();
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::Gazetteer(places));
  }
  state.counters["places"] = static_cast<double>(places.size());
}

void BM_GazetteerLookup(benchmark::State& state) {
  const auto text = gazetteerText();
  if (!text) {
    state.SkipWithError("gazetteer.tsv not found");
    return;
  }
  const auto gazetteer = platform::Gazetteer::parse(*text);
  const auto points = queryPoints();
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(gazetteer.placeAt(points[next]));
    next = (next + 1) % points.size();
  }
}

// What the index saves: the same query by measuring every place.
void BM_GazetteerFullScanForComparison(benchmark::State& state) {
  const auto text = gazetteerText();
  if (!text) {
    state.SkipWithError("gazetteer.tsv not found");
    return;
  }
  const auto gazetteer = platform::Gazetteer::parse(*text);
  const auto points = queryPoints();
  std::size_t next = 0;
  for (auto _ : state) {
    // Starting far above any real distance lets the first place replace it; every query measures
    // every place, so its cost grows with the gazetteer's size.
    double best = 1e300;
    for (const auto& place : gazetteer.places()) {
      best = std::min(best, platform::greatCircleDistance(points[next], place.coordinate));
    }
    benchmark::DoNotOptimize(best);
    next = (next + 1) % points.size();
  }
}

// One whole reverse geocoding: lookup, placemark, and the completion's trip
// through the main queue.
void BM_ReverseGeocode(benchmark::State& state) {
  platform::GazetteerGeocoder geocoder;
  // An empty gazetteer() means the file was not found, and the run stops before timing anything.
  if (!geocoder.gazetteer()) {
    state.SkipWithError("gazetteer.tsv not found");
    return;
  }
  const auto points = queryPoints();
  std::size_t next = 0, answers = 0;
  for (auto _ : state) {
    geocoder.reverseGeocode(
        std::make_shared<CLLocation>(points[next].latitude, points[next].longitude),
        [&answers](const std::vector<std::shared_ptr<CLPlacemark>>&,
                   const std::optional<CLError>&) { ++answers; });
    // Running what is pending on the main queue inside the iteration puts the completion's
    // delivery into the timed work; answers counts the completions that ran.
    platform::MainQueue::main().runPending();
    next = (next + 1) % points.size();
  }
  benchmark::DoNotOptimize(answers);
}

}  // namespace

BENCHMARK(BM_GazetteerBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GazetteerIndexOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GazetteerLookup);
BENCHMARK(BM_GazetteerFullScanForComparison);
BENCHMARK(BM_ReverseGeocode);
