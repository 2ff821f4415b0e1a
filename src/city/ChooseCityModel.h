#pragma once

#include <optional>
#include <string>

// One city of the city table. A field is absent when its cell was NULL or its
// column missing; absent is not the same as the empty text.
class ChooseCityModel {
 public:
  const std::optional<std::string>& name() const { return name_; }
  void setName(std::optional<std::string> name) { name_ = std::move(name); }

  const std::optional<std::string>& zangwen() const { return zangwen_; }
  void setZangwen(std::optional<std::string> zangwen) { zangwen_ = std::move(zangwen); }

  const std::optional<std::string>& pinyin() const { return pinyin_; }
  void setPinyin(std::optional<std::string> pinyin) { pinyin_ = std::move(pinyin); }

  const std::optional<std::string>& zangpy() const { return zangpy_; }
  void setZangpy(std::optional<std::string> zangpy) { zangpy_ = std::move(zangpy); }

 private:
  std::optional<std::string> name_;
  std::optional<std::string> zangwen_;
  std::optional<std::string> pinyin_;
  std::optional<std::string> zangpy_;
};
