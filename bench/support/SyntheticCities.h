#pragma once

#include <filesystem>

// A folder holding vorlund_cities.db with a synthetic city table shaped like
// the shipped one: 30,000 cities with Hanzi names and random pinyin, one in
// ten with a Tibetan name, zangpy NULL, reals for the position. Made on first
// use, the same on every run, and removed when the program ends.
const std::filesystem::path& syntheticCityFolder();
