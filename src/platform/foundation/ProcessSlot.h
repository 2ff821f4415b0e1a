#pragma once

#include <concepts>
#include <functional>
#include <mutex>
#include <type_traits>
#include <utility>

namespace platform {

// One process-wide value that tests or a front end may replace: the main
// bundle, the shared location services, a configuration. Any thread reads and
// replaces it; each call takes the slot's lock.
//
// A slot made with a default factory takes an empty value (null pointer,
// empty optional) to mean "the default": the first get() makes it, once, and
// keeps it; setting an empty value brings a fresh default on the next get().
// The factory runs under the lock, so it must not use its own slot.
template <std::copyable T>
class ProcessSlot {
 public:
  using Factory = std::function<T()>;

  ProcessSlot() = default;
  explicit ProcessSlot(T initial) : value_(std::move(initial)) {}
  explicit ProcessSlot(Factory makeDefault) requires std::constructible_from<bool, const T&>
      : makeDefault_(std::move(makeDefault)) {}
  ProcessSlot(const ProcessSlot&) = delete;
  ProcessSlot& operator=(const ProcessSlot&) = delete;

  T get() {
    std::lock_guard lock(mutex_);
    return current();
  }

  // Puts `value` in and answers what it replaced (empty if the default was
  // never made). The old value is released by the caller, outside the lock.
  T set(T value) {
    std::lock_guard lock(mutex_);
    std::swap(value_, value);
    return value;
  }

  // Runs `use` on the value in place, under the lock, and answers what it
  // answers: for a value read and changed in one step.
  template <std::invocable<T&> Use>
  std::invoke_result_t<Use, T&> apply(Use&& use) {
    std::lock_guard lock(mutex_);
    return std::invoke(std::forward<Use>(use), current());
  }

 private:
  T& current() {
    if constexpr (std::constructible_from<bool, const T&>) {
      if (makeDefault_ && !static_cast<bool>(value_)) {
        value_ = makeDefault_();
      }
    }
    return value_;
  }

  std::mutex mutex_;
  T value_{};
  Factory makeDefault_;
};

}  // namespace platform
