/*
 * Loads a tab-separated place list and answers which place, if any, covers a coordinate. Parsing
 * skips the header row and any row that is malformed. Each home-country place gets a reach,
 * derived from the distance to its nearest home-country neighbour and clamped between fixed
 * bounds. A lookup takes the nearest place of any country within the maximum reach. It answers
 * that place only when it is at home and the coordinate lies within its reach.
 */
#include "platform/corelocation/Gazetteer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "platform/foundation/ReadFile.h"

namespace platform {

namespace {

// Two rows closer than this are one spot; neither is the other's neighbour.
constexpr double kSameSpot = 1'000.0;

// The country column's code for the places of China.
constexpr std::string_view kHomeCountry = "CN";

std::vector<std::string_view> splitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const auto tab = line.find('\t', start);
    // At the last field tab is npos, and substr clamps the too-large length to the end. E.g.
    // "a\tb" gives "a" and "b", and an empty line gives one empty field.
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string_view::npos) {
      return fields;
    }
    start = tab + 1;
  }
}

std::optional<double> parseDegrees(std::string_view text, double limit) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The limit test is written negated so that a parsed NaN also fails. A trailing character, as in
  // "12.5x", fails the end check, and "91" fails for latitude.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      !(std::fabs(value) <= limit)) {
    return std::nullopt;
  }
  return value;
}

std::optional<GazetteerPlace> parsePlace(std::string_view line) {
  const auto fields = splitFields(line);
  // Columns 3 and 4 hold latitude and longitude; rows with fewer columns or an empty first column
  // are skipped.
  if (fields.size() < 5 || fields[0].empty()) {
    return std::nullopt;
  }
  const auto latitude = parseDegrees(fields[3], 90.0);
  const auto longitude = parseDegrees(fields[4], 180.0);
  if (!latitude || !longitude) {
    return std::nullopt;
  }
  GazetteerPlace place{std::string(fields[0]), std::string(fields[1]), std::string(fields[2]),
                       CLLocationCoordinate2DMake(*latitude, *longitude)};
  // An empty or missing country column counts as home.
  place.abroad = fields.size() > 5 && !fields[5].empty() && fields[5] != kHomeCountry;
  return place;
}

}  // namespace

Gazetteer::Gazetteer(std::vector<GazetteerPlace> places)
    : places_(std::move(places)), index_(positionsOf(places_)) {
  computeReaches();
}

std::vector<CLLocationCoordinate2D> Gazetteer::positionsOf(
    const std::vector<GazetteerPlace>& places) {
  std::vector<CLLocationCoordinate2D> positions;
  positions.reserve(places.size());
  for (const auto& place : places) {
    positions.push_back(place.coordinate);
  }
  return positions;
}

// Only places of China count as neighbours: a town across the border says
// nothing about how far a place of China reaches into China.
void Gazetteer::computeReaches() {
  // The pointers stay valid because places_ is not resized while reaches are set.
  std::vector<GazetteerPlace*> home;
  std::vector<CLLocationCoordinate2D> positions;
  for (auto& place : places_) {
    if (!place.abroad) {
      home.push_back(&place);
      positions.push_back(place.coordinate);
    }
  }
  const PointIndex homeIndex(positions);
  for (auto* place : home) {
    const auto neighbour =
        homeIndex.nearest(place->coordinate, kMaximumReach / kReachPerNeighbourDistance, kSameSpot);
    place->reach = neighbour ? std::clamp(neighbour->distance * kReachPerNeighbourDistance,
                                          kMinimumReach, kMaximumReach)
                             : kMaximumReach;
  }
}

Gazetteer Gazetteer::parse(std::string_view text) {
  std::vector<GazetteerPlace> places;
  bool header = true;
  while (!text.empty()) {
    const auto end = text.find('\n');
    auto line = text.substr(0, end);
    // A last line without a newline is still read, and a final newline adds no empty line.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    // The first line is always the header, whatever it holds; blank lines later fail parsing and
    // are skipped.
    if (std::exchange(header, false)) {
      continue;
    }
    if (auto place = parsePlace(line)) {
      places.push_back(std::move(*place));
    }
  }
  return Gazetteer(std::move(places));
}

std::optional<Gazetteer> Gazetteer::load(const std::filesystem::path& file) {
  const auto text = platform::readFile(file);
  if (!text) {
    return std::nullopt;
  }
  // A readable file with no valid rows gives an empty gazetteer, not none.
  return parse(*text);
}

const GazetteerPlace* Gazetteer::placeAt(CLLocationCoordinate2D coordinate) const {
  // Foreign places are in the index too, so a point nearest a foreign town gets nothing rather
  // than a farther home place.
  const auto hit = index_.nearest(coordinate, kMaximumReach);
  if (!hit) {
    return nullptr;
  }
  const auto& place = places_[hit->index];
  // Foreign places are ruled out before their reach is read; their reach is never computed.
  return place.abroad || hit->distance > place.reach ? nullptr : &place;
}

}  // namespace platform
