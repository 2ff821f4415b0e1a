#include "platform/foundation/ClassRegistry.h"

#include <map>
#include <mutex>

namespace platform {
namespace {

struct Entry {
  std::type_index type;
  std::type_index base;
  std::function<std::shared_ptr<void>()> make;
};

std::mutex& registryMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<std::string, Entry>& entries() {
  static std::map<std::string, Entry> registry;
  return registry;
}

}  // namespace

void ClassRegistry::add(const std::string& name, std::type_index type, std::type_index base,
                        std::function<std::shared_ptr<void>()> make) {
  std::lock_guard lock(registryMutex());
  entries().insert_or_assign(name, Entry{type, base, std::move(make)});
}

void ClassRegistry::unregisterClass(const std::string& name) {
  std::lock_guard lock(registryMutex());
  entries().erase(name);
}

bool ClassRegistry::isRegistered(const std::string& name) {
  std::lock_guard lock(registryMutex());
  return entries().contains(name);
}

std::shared_ptr<void> ClassRegistry::make(const std::string& name, std::type_index base) {
  std::function<std::shared_ptr<void>()> maker;
  {
    std::lock_guard lock(registryMutex());
    const auto found = entries().find(name);
    if (found == entries().end() || found->second.base != base) {
      return nullptr;
    }
    maker = found->second.make;
  }
  // Outside the lock: a constructor may look classes up itself.
  return maker();
}

std::optional<std::string> ClassRegistry::nameOf(std::type_index type) {
  std::lock_guard lock(registryMutex());
  for (const auto& [name, entry] : entries()) {
    if (entry.type == type) {
      return name;
    }
  }
  return std::nullopt;
}

}  // namespace platform
