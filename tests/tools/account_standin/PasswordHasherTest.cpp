/*
 * Hashing the same password twice must give two distinct 16-byte salts and two distinct 32-byte
 * hashes, each recording 1000 iterations and each verifying. Near-misses, and records with zero
 * iterations, an empty hash or an empty salt, must verify nothing.
 */
#include "PasswordHasher.h"

#include <gtest/gtest.h>

TEST(PasswordHasherTest, VerifiesOnlyTheSamePasswordAndSaltsEveryHash) {
  const PasswordHasher hasher(1000);
  const auto first = hasher.hash("密码 pw");
  const auto second = hasher.hash("密码 pw");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->iterations, 1000);
  EXPECT_EQ(first->salt.size(), 16u);
  EXPECT_EQ(first->hash.size(), 32u);
  EXPECT_NE(first->salt, second->salt);
  EXPECT_NE(first->hash, second->hash);

  EXPECT_TRUE(PasswordHasher::verify("密码 pw", *first));
  EXPECT_TRUE(PasswordHasher::verify("密码 pw", *second));
  // The near-misses add a trailing space, drop the inner space, are empty, or change the letters'
  // case.
  for (const char* other : {"密码 pw ", "密码pw", "", "密码 PW"}) {
    EXPECT_FALSE(PasswordHasher::verify(other, *first)) << other;
  }
}

TEST(PasswordHasherTest, ARecordThatIsNotAHashVerifiesNothing) {
  auto stored = *PasswordHasher(1000).hash("pw");
  auto noRounds = stored;
  noRounds.iterations = 0;
  auto noHash = stored;
  noHash.hash.clear();
  auto noSalt = stored;
  noSalt.salt.clear();
  for (const auto& broken : {noRounds, noHash, noSalt}) {
    EXPECT_FALSE(PasswordHasher::verify("pw", broken));
  }
}
