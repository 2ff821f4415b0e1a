/*
 * Tests ClassRegistry. A ScopedClassRegistration registers a type under a name against a base
 * class for as long as it lives. makeInstance<Base> builds a new object by name only when the name
 * was registered for that base. NSStringFromClass maps a registered type back to its name and
 * gives an empty string once the registration has ended.
 */
#include "platform/foundation/ClassRegistry.h"

#include <gtest/gtest.h>

namespace {

struct Shape {
  virtual ~Shape() = default;
  virtual int corners() const = 0;
};
struct Square : Shape {
  int corners() const override { return 4; }
};
struct Other {
  virtual ~Other() = default;
};
struct Plain : Other {};

TEST(ClassRegistryTest, AClassIsMadeByItsNameAndNamedByItsType) {
  platform::ScopedClassRegistration<Square, Shape> square("Square");
  auto one = platform::ClassRegistry::makeInstance<Shape>("Square");
  auto two = platform::ClassRegistry::makeInstance<Shape>("Square");
  ASSERT_TRUE(one);
  EXPECT_EQ(one->corners(), 4);
  // Two calls give two distinct objects, so each call builds a new instance.
  EXPECT_NE(one, two) << "a new instance every time";
  EXPECT_EQ(NSStringFromClass<Square>(), "Square");
}

TEST(ClassRegistryTest, UnknownNamesAndOtherBaseClassesMakeNothing) {
  platform::ScopedClassRegistration<Square, Shape> square("Square");
  platform::ScopedClassRegistration<Plain, Other> plain("Plain");
  EXPECT_EQ(platform::ClassRegistry::makeInstance<Shape>("Circle"), nullptr);
  // A name registered against Other yields nothing when asked for as a Shape, and the reverse
  // holds too.
  EXPECT_EQ(platform::ClassRegistry::makeInstance<Shape>("Plain"), nullptr);
  EXPECT_EQ(platform::ClassRegistry::makeInstance<Other>("Square"), nullptr);
  EXPECT_TRUE(platform::ClassRegistry::makeInstance<Other>("Plain"));
}

TEST(ClassRegistryTest, ARegistrationEndsWithItsScope) {
  {
    platform::ScopedClassRegistration<Square, Shape> square("Square");
    EXPECT_TRUE(platform::ClassRegistry::isRegistered("Square"));
  }
  EXPECT_FALSE(platform::ClassRegistry::isRegistered("Square"));
  EXPECT_EQ(NSStringFromClass<Square>(), "");
}

}  // namespace
