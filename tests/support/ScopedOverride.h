#pragma once

#include <utility>

// Replaces one process-wide value for a test through its setter, which
// answers the value it replaced, and puts that value back when it goes, so
// that scopes nest and a failing test leaves nothing behind.
template <class T, T (*Set)(T)>
class ScopedOverride {
 public:
  explicit ScopedOverride(T value) : previous_(Set(std::move(value))) {}
  ~ScopedOverride() { Set(std::move(previous_)); }
  ScopedOverride(const ScopedOverride&) = delete;
  ScopedOverride& operator=(const ScopedOverride&) = delete;

 private:
  T previous_;
};
