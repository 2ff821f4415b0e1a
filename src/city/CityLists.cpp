#include "city/CityLists.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "city/SqlDataBase.h"
#include "platform/foundation/NSBundle.h"

namespace {

const char* const kCityTable = "city";

std::string selectAllFrom(std::string_view table) {
  std::string query = "SELECT * FROM %@";
  query.replace(query.find("%@"), 2, table);
  return query;
}

// The four columns a record takes, found once for the whole table.
struct RecordColumns {
  explicit RecordColumns(const SqlRows& rows)
      : name(rows.columnId("name")),
        zangwen(rows.columnId("zangwen")),
        pinyin(rows.columnId("pinyin")),
        zangpy(rows.columnId("zangpy")) {}

  std::optional<std::uint32_t> name;
  std::optional<std::uint32_t> zangwen;
  std::optional<std::uint32_t> pinyin;
  std::optional<std::uint32_t> zangpy;
};

std::optional<std::string> cellOf(const SqlRows::Row& row, std::optional<std::uint32_t> column) {
  if (!column) {
    return std::nullopt;
  }
  const auto cell = row.find(*column);
  return cell ? std::optional<std::string>(std::in_place, *cell) : std::nullopt;
}

// Records straight from the rows' one block, in table order.
CityLists::Section recordsOf(const SqlRows& rows) {
  const RecordColumns columns(rows);
  CityLists::Section cities;
  cities.reserve(rows.size());
  for (const auto row : rows) {
    auto city = std::make_shared<ChooseCityModel>();
    city->setName(cellOf(row, columns.name));
    city->setZangwen(cellOf(row, columns.zangwen));
    city->setPinyin(cellOf(row, columns.pinyin));
    city->setZangpy(cellOf(row, columns.zangpy));
    cities.push_back(std::move(city));
  }
  return cities;
}

std::string_view sortKey(const ChooseCityModel& city) {
  const auto& pinyin = city.pinyin();
  return pinyin ? std::string_view(*pinyin) : std::string_view();
}

// The length of the UTF-8 sequence that `lead` begins (1 for a stray byte).
std::size_t sequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF7) {
    return 4;
  }
  if (lead >= 0xE0) {
    return lead <= 0xEF ? 3 : 1;
  }
  if (lead >= 0xC0) {
    return 2;
  }
  return 1;
}

// The first eight bytes, zero-padded, as a big-endian number: ordering these
// numbers agrees with compare() wherever they differ.
std::uint64_t headOf(std::string_view key) {
  std::uint64_t head = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    head = (head << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
  }
  return head;
}

}  // namespace

std::string_view CityLists::initialOf(std::string_view text) {
  if (text.empty()) {
    return text;
  }
  return text.substr(0, std::min(sequenceLength(static_cast<unsigned char>(text[0])), text.size()));
}

std::string CityLists::initialOf(const ChooseCityModel& city) {
  return std::string(initialOf(sortKey(city)));
}

int CityLists::compare(std::string_view a, std::string_view b) {
  // char_traits<char> compares as unsigned char, and UTF-8 byte order is code
  // point order.
  return a.compare(b);
}

void CityLists::initlizeDataSource() {
  dataSource.clear();
  arrayOfCharacters.clear();
  tempDataArray.clear();
  tempArrayOfCharacters.clear();

  std::optional<SqlDataBase::Rows> rows;
  if (const auto path = NSBundle::mainBundle()->pathForResourceOfType("vorlund_cities", "db")) {
    SqlDataBase dataBase;
    dataBase.open(*path);
    rows = dataBase.get_table(selectAllFrom(kCityTable));
  }
  if (rows) {
    fill(*rows);
  }
}

void CityLists::fill(const SqlRows& rows) {
  dataSource.clear();
  arrayOfCharacters.clear();
  tempDataArray.clear();
  tempArrayOfCharacters.clear();
  Section cities = recordsOf(rows);

  // Sorting (key, table position) entries keeps the records in place and
  // equal pinyin in table order; the key's first bytes, read as one big-endian
  // number, settle most comparisons without touching the records.
  struct SortEntry {
    std::uint64_t head;
    std::string_view key;
    std::size_t index;
  };
  std::vector<SortEntry> order;
  order.reserve(cities.size());
  for (std::size_t i = 0; i < cities.size(); ++i) {
    const std::string_view key = sortKey(*cities[i]);
    order.push_back({headOf(key), key, i});
  }
  std::sort(order.begin(), order.end(), [](const SortEntry& a, const SortEntry& b) {
    if (a.head != b.head) {
      return a.head < b.head;
    }
    const int byKey = compare(a.key, b.key);
    return byKey != 0 ? byKey < 0 : a.index < b.index;
  });

  // Sorted by pinyin, the cities of one initial stand together and the
  // initials come out distinct and ascending, so one pass gives both lists.
  for (const auto& [head, key, index] : order) {
    const std::string_view initial = initialOf(key);
    if (arrayOfCharacters.empty() || initial != arrayOfCharacters.back()) {
      dataSource.emplace_back();
      arrayOfCharacters.emplace_back(initial);
    }
    dataSource.back().push_back(std::move(cities[index]));
  }
  tempDataArray = dataSource;
  tempArrayOfCharacters = arrayOfCharacters;
}
