/*
 * Derives PBKDF2-HMAC-SHA256 keys through OpenSSL. hash draws a 16-byte random salt and derives a
 * 32-byte key with the hasher's iteration count. It records the salt and count in the PasswordHash
 * so that verify can re-derive the key with the stored parameters. verify is static and ignores
 * the hasher's current count, so records made with another count still verify.
 */
#include "PasswordHasher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>

namespace {

constexpr std::size_t kSaltSize = 16;
constexpr std::size_t kHashSize = 32;
// Below this a stored record is not ours.
constexpr int kMinimumIterations = 1;

std::optional<std::vector<unsigned char>> derive(std::string_view password,
                                                 const std::vector<unsigned char>& salt,
                                                 int iterations, std::size_t size) {
  std::vector<unsigned char> out(size);
  // OpenSSL takes int lengths, and it returns 1 on success.
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                        static_cast<int>(salt.size()), iterations, EVP_sha256(),
                        static_cast<int>(out.size()), out.data()) != 1) {
    return std::nullopt;
  }
  return out;
}

}  // namespace

// Counts below 1 are raised to 1, e.g. PasswordHasher(0) and PasswordHasher(-5) both use 1
// iteration.
PasswordHasher::PasswordHasher(int iterations)
    : iterations_(std::max(iterations, kMinimumIterations)) {}

std::optional<PasswordHash> PasswordHasher::hash(std::string_view password) const {
  PasswordHash result;
  result.salt.resize(kSaltSize);
  result.iterations = iterations_;
  if (RAND_bytes(result.salt.data(), static_cast<int>(result.salt.size())) != 1) {
    return std::nullopt;
  }
  auto derived = derive(password, result.salt, iterations_, kHashSize);
  if (!derived) {
    return std::nullopt;
  }
  result.hash = std::move(*derived);
  return result;
}

bool PasswordHasher::verify(std::string_view password, const PasswordHash& stored) {
  // A record with no iterations, salt or hash, such as a default-constructed PasswordHash, cannot
  // have come from hash, so it never verifies.
  if (stored.iterations < kMinimumIterations || stored.hash.empty() || stored.salt.empty()) {
    return false;
  }
  // The key is derived at the stored hash's length, so the comparison covers the whole stored
  // hash.
  const auto derived = derive(password, stored.salt, stored.iterations, stored.hash.size());
  return derived && CRYPTO_memcmp(derived->data(), stored.hash.data(), stored.hash.size()) == 0;
}
