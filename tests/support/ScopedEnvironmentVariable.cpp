/*
 * Remembers the variable's old value, if it is set, before setting or unsetting it; the destructor
 * restores that value, or unsets the variable when it was absent before.
 */
#include "ScopedEnvironmentVariable.h"

#include <stdlib.h>

ScopedEnvironmentVariable::ScopedEnvironmentVariable(std::string name, const char* value)
    : name_(std::move(name)) {
  if (const char* old = getenv(name_.c_str())) {
    old_ = old;
  }
  if (value != nullptr) {
    setenv(name_.c_str(), value, 1);
  } else {
    unsetenv(name_.c_str());
  }
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable() {
  if (old_) {
    setenv(name_.c_str(), old_->c_str(), 1);
  } else {
    unsetenv(name_.c_str());
  }
}
