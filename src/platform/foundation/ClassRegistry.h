#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

namespace platform {

// The classes the application makes by name and names by type, as the
// platform's runtime does for NSClassFromString and NSStringFromClass: the
// application delegate and the storyboard's screens. A class is registered
// under its name together with the base class it is made as, so that making it
// by name never hands out an object of an unexpected kind.
class ClassRegistry {
 public:
  template <class T, class Base>
  requires std::derived_from<T, Base> && std::default_initializable<T>
  static void registerClass(const std::string& name) {
    add(name, typeid(T), typeid(Base), [] {
      return std::static_pointer_cast<void>(std::shared_ptr<Base>(std::make_shared<T>()));
    });
  }
  static void unregisterClass(const std::string& name);
  static bool isRegistered(const std::string& name);

  // A new instance of the class registered under `name`; none when there is no
  // such class or it was not registered as a `Base`.
  template <class Base>
  static std::shared_ptr<Base> makeInstance(const std::string& name) {
    return std::static_pointer_cast<Base>(make(name, typeid(Base)));
  }

  // The name `T` was registered under; none when it was not.
  template <class T>
  static std::optional<std::string> nameOfClass() {
    return nameOf(typeid(T));
  }

 private:
  static void add(const std::string& name, std::type_index type, std::type_index base,
                  std::function<std::shared_ptr<void>()> make);
  static std::shared_ptr<void> make(const std::string& name, std::type_index base);
  static std::optional<std::string> nameOf(std::type_index type);
};

// While alive, `T` is registered under `name`; the registration goes with it.
template <class T, class Base>
class ScopedClassRegistration {
 public:
  explicit ScopedClassRegistration(std::string name) : name_(std::move(name)) {
    ClassRegistry::registerClass<T, Base>(name_);
  }
  ~ScopedClassRegistration() { ClassRegistry::unregisterClass(name_); }
  ScopedClassRegistration(const ScopedClassRegistration&) = delete;
  ScopedClassRegistration& operator=(const ScopedClassRegistration&) = delete;

 private:
  std::string name_;
};

}  // namespace platform

// The name of a registered class; the empty text for one that is not.
template <class T>
std::string NSStringFromClass() {
  return platform::ClassRegistry::nameOfClass<T>().value_or(std::string());
}
