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
  void setPinyin(std::optional<std::string> pinyin);

  const std::optional<std::string>& zangpy() const { return zangpy_; }
  void setZangpy(std::optional<std::string> zangpy) { zangpy_ = std::move(zangpy); }

  // The pinyin under full Unicode case folding, made once when the pinyin is
  // set, so that each search keystroke need not fold every city again.
  // Absent when the pinyin is absent or not valid UTF-8.
  const std::optional<std::string>& foldedPinyin() const { return foldedPinyin_; }

 private:
  std::optional<std::string> name_;
  std::optional<std::string> zangwen_;
  std::optional<std::string> pinyin_;
  std::optional<std::string> zangpy_;
  std::optional<std::string> foldedPinyin_;
};
