#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UIStoryboard.h"

// While alive, `board` answers storyboardWithName(name); the registration
// goes with it and the bundle's file is found again.
class ScopedStoryboardRegistration {
 public:
  ScopedStoryboardRegistration(std::string name, std::shared_ptr<UIStoryboard> board)
      : name_(std::move(name)) {
    UIStoryboard::registerStoryboard(name_, std::move(board));
  }
  ~ScopedStoryboardRegistration() { UIStoryboard::registerStoryboard(name_, nullptr); }
  ScopedStoryboardRegistration(const ScopedStoryboardRegistration&) = delete;
  ScopedStoryboardRegistration& operator=(const ScopedStoryboardRegistration&) = delete;

 private:
  std::string name_;
};
