/*
 * Finds nearest positions by mapping each to a unit vector and storing them in an implicit k-d
 * tree. build() reorders nodes_ in place so that each range's middle element splits it on one
 * axis, cycling through x, y and z, and search() walks the same ranges. Chord length grows with
 * great-circle angle, so comparing squared chords ranks points as great-circle distance would.
 * Distances become squared chords at the start of a query and are turned back at the end.
 */
#include "platform/corelocation/PointIndex.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace platform {

namespace {

constexpr double kEarthRadius = 6371008.8;

std::array<double, 3> unitVector(CLLocationCoordinate2D coordinate) {
  constexpr double kRadians = std::numbers::pi / 180.0;
  const double latitude = coordinate.latitude * kRadians;
  const double longitude = coordinate.longitude * kRadians;
  return {std::cos(latitude) * std::cos(longitude), std::cos(latitude) * std::sin(longitude),
          std::sin(latitude)};
}

// Squared chord between two unit vectors for a great-circle distance.
double squaredChord(double distance) {
  // Clamped to pi: any distance beyond half the circumference (about 20,015 km) maps to chord 2,
  // which reaches the whole sphere.
  const double angle = std::min(distance / kEarthRadius, std::numbers::pi);
  const double chord = 2.0 * std::sin(angle / 2.0);
  return chord * chord;
}

double distanceOfSquaredChord(double squared) {
  // min(1.0) keeps asin's argument in range despite rounding. For example, a squared chord of 2
  // gives 2·asin(0.7071) = pi/2, about 10,007.5 km.
  return 2.0 * std::asin(std::min(1.0, std::sqrt(squared) / 2.0)) * kEarthRadius;
}

}  // namespace

// bestSquared starts at the maximum distance, so it bounds the search before any hit; minSquared
// is the lower bound.
struct PointIndex::Search {
  Vector query;
  double minSquared;
  double bestSquared;
  std::optional<std::uint32_t> best;
};

PointIndex::PointIndex(const std::vector<CLLocationCoordinate2D>& positions) {
  nodes_.reserve(positions.size());
  for (std::size_t i = 0; i < positions.size(); ++i) {
    // Each node keeps its position's index because build() reorders nodes_.
    nodes_.push_back(Node{unitVector(positions[i]), static_cast<std::uint32_t>(i)});
  }
  build(0, nodes_.size(), 0);
}

void PointIndex::build(std::size_t begin, std::size_t end, std::size_t axis) {
  // Ranges of zero or one node need no ordering.
  if (end - begin < 2) {
    return;
  }
  const std::size_t middle = begin + (end - begin) / 2;
  const auto at = [this](std::size_t i) { return nodes_.begin() + static_cast<std::ptrdiff_t>(i); };
  // The median on this axis lands at middle: no earlier node is greater and no later node is less
  // on this axis.
  std::nth_element(at(begin), at(middle), at(end),
                   [axis](const Node& a, const Node& b) { return a.point[axis] < b.point[axis]; });
  build(begin, middle, (axis + 1) % 3);
  build(middle + 1, end, (axis + 1) % 3);
}

std::optional<PointIndex::Hit> PointIndex::nearest(CLLocationCoordinate2D coordinate,
                                                   double maxDistance, double minDistance) const {
  Search state{unitVector(coordinate), squaredChord(minDistance), squaredChord(maxDistance), {}};
  search(0, nodes_.size(), 0, state);
  if (!state.best) {
    return std::nullopt;
  }
  return Hit{*state.best, distanceOfSquaredChord(state.bestSquared)};
}

void PointIndex::search(std::size_t begin, std::size_t end, std::size_t axis, Search& state) const {
  if (begin >= end) {
    return;
  }
  const std::size_t middle = begin + (end - begin) / 2;
  const Node& node = nodes_[middle];
  double squared = 0.0;
  for (std::size_t i = 0; i < 3; ++i) {
    const double delta = node.point[i] - state.query[i];
    squared += delta * delta;
  }
  // An equally near node with a smaller index wins, giving the first position given among ties.
  const bool closer = squared < state.bestSquared ||
                      (squared == state.bestSquared && state.best && node.index < *state.best);
  // Before any hit, a node exactly at bestSquared is accepted, so maxDistance is inclusive. Nodes
  // nearer than minDistance are skipped, but their subtrees are still searched.
  if (squared >= state.minSquared && (closer || (!state.best && squared <= state.bestSquared))) {
    state.bestSquared = squared;
    state.best = node.index;
  }
  const double offset = state.query[axis] - node.point[axis];
  const std::size_t next = (axis + 1) % 3;
  const bool lowerFirst = offset < 0.0;
  search(lowerFirst ? begin : middle + 1, lowerFirst ? middle : end, next, state);
  // Every node across the splitting plane is at least |offset| away, so that side is searched only
  // if it could hold one within bestSquared.
  if (offset * offset <= state.bestSquared) {
    search(lowerFirst ? middle + 1 : begin, lowerFirst ? end : middle, next, state);
  }
}

}  // namespace platform
