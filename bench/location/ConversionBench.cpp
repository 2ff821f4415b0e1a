/*
 * Times the YCLocation conversions one call at a time: three coordinate functions share the
 * convertEach loop over 1024 fixed sample positions, and the CLLocation form is timed on a single
 * fixed location.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "location/YCLocation.h"

namespace {

// Positions spread over the converted area, so that no call sees a constant.
std::vector<CLLocationCoordinate2D> samplePositions() {
  std::vector<CLLocationCoordinate2D> positions;
  // Latitude follows i%32 and longitude i/32, a 32 by 32 grid; i=33 gives 19.1 and 76.9033, and
  // the i*0.0001 nudge keeps each position in a column distinct.
  for (int i = 0; i < 1024; ++i) {
    positions.push_back(
        CLLocationCoordinate2DMake(18.0 + (i % 32) * 1.1, 75.0 + (i / 32) * 1.9 + i * 0.0001));
  }
  return positions;
}

template <CLLocationCoordinate2D (*Convert)(CLLocationCoordinate2D)>
void convertEach(benchmark::State& state) {
  const auto positions = samplePositions();
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Convert(positions[next]));
    // The modulo walks all 1024 positions in turn, then starts over.
    next = (next + 1) % positions.size();
  }
}

void BM_MarsFromEarth(benchmark::State& state) {
  convertEach<coordinateMarsFromEarth>(state);
}
void BM_BaiduFromMars(benchmark::State& state) {
  convertEach<coordinateBaiduFromMars>(state);
}
void BM_MarsFromBaidu(benchmark::State& state) {
  convertEach<coordinateMarsFromBaidu>(state);
}

void BM_LocationMarsFromEarth(benchmark::State& state) {
  const CLLocation location(39.908823, 116.397470);
  for (auto _ : state) {
    benchmark::DoNotOptimize(locationMarsFromEarth(location));
  }
}

}  // namespace

BENCHMARK(BM_MarsFromEarth);
BENCHMARK(BM_BaiduFromMars);
BENCHMARK(BM_MarsFromBaidu);
BENCHMARK(BM_LocationMarsFromEarth);
