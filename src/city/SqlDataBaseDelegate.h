#pragma once

// What a SqlDataBase may tell its delegate. The wrapper tells it nothing yet;
// the interface exists so that an owner can register itself.
class SqlDataBaseDelegate {
 public:
  virtual ~SqlDataBaseDelegate() = default;
};
