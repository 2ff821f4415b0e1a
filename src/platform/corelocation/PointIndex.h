#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/corelocation/CLLocationCoordinate2D.h"

namespace platform {

// Nearest-point search over a fixed set of positions: a k-d tree of their unit
// vectors, built once, so a query visits a few nodes instead of every point.
class PointIndex {
 public:
  struct Hit {
    std::size_t index;  // into the positions given
    double distance;    // great-circle, metres
  };

  explicit PointIndex(const std::vector<CLLocationCoordinate2D>& positions);

  // The nearest position at least `minDistance` and at most `maxDistance`
  // metres away; of equally near ones, the first given.
  std::optional<Hit> nearest(CLLocationCoordinate2D coordinate, double maxDistance,
                             double minDistance = 0.0) const;

  std::size_t size() const { return nodes_.size(); }

 private:
  using Vector = std::array<double, 3>;
  struct Node {
    Vector point;
    std::uint32_t index;
  };
  struct Search;

  void build(std::size_t begin, std::size_t end, std::size_t axis);
  void search(std::size_t begin, std::size_t end, std::size_t axis, Search& state) const;

  std::vector<Node> nodes_;
};

}  // namespace platform
