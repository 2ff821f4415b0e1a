#pragma once

#include <optional>
#include <string_view>
#include <vector>

// A password as the stand-in keeps it: PBKDF2-HMAC-SHA256 over a random salt.
struct PasswordHash {
  std::vector<unsigned char> salt;
  std::vector<unsigned char> hash;
  int iterations = 0;
};

// Hashes passwords with a fresh salt each and checks them in constant time.
class PasswordHasher {
 public:
  // What current guidance asks of PBKDF2-HMAC-SHA256.
  static constexpr int kDefaultIterations = 600'000;

  // Tests pass a small count; the program keeps the default.
  explicit PasswordHasher(int iterations = kDefaultIterations);

  // None when the system gives no random bytes.
  std::optional<PasswordHash> hash(std::string_view password) const;
  static bool verify(std::string_view password, const PasswordHash& stored);

 private:
  int iterations_;
};
