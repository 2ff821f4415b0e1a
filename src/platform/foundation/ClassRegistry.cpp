/*
 * Keeps a name-keyed table of classes in a process-wide slot; each entry holds the concrete type,
 * the base it is made as, and a factory. Registering a name again replaces its entry. Lookup by
 * name checks the requested base before the factory is handed out, and lookup by type scans the
 * whole table.
 */
#include "platform/foundation/ClassRegistry.h"

#include <map>

#include "platform/foundation/ProcessSlot.h"

namespace platform {
namespace {

struct Entry {
  std::type_index type;
  std::type_index base;
  std::function<std::shared_ptr<void>()> make;
};

using Entries = std::map<std::string, Entry>;

ProcessSlot<Entries>& entries() {
  static ProcessSlot<Entries> registry;
  return registry;
}

}  // namespace

void ClassRegistry::add(const std::string& name, std::type_index type, std::type_index base,
                        std::function<std::shared_ptr<void>()> make) {
  entries().apply([&](Entries& registry) {
    registry.insert_or_assign(name, Entry{type, base, std::move(make)});
  });
}

void ClassRegistry::unregisterClass(const std::string& name) {
  entries().apply([&](Entries& registry) { registry.erase(name); });
}

bool ClassRegistry::isRegistered(const std::string& name) {
  return entries().apply([&](const Entries& registry) { return registry.contains(name); });
}

// A name registered under a different base yields nullptr rather than an object cast to the wrong
// type.
std::shared_ptr<void> ClassRegistry::make(const std::string& name, std::type_index base) {
  const auto maker = entries().apply([&](const Entries& registry) {
    const auto found = registry.find(name);
    return found == registry.end() || found->second.base != base
               ? std::function<std::shared_ptr<void>()>()
               : found->second.make;
  });
  // Outside the lock: a constructor may look classes up itself.
  return maker ? maker() : nullptr;
}

// Scans in name order, so when one type is registered under several names the alphabetically first
// name is returned.
std::optional<std::string> ClassRegistry::nameOf(std::type_index type) {
  return entries().apply([&](const Entries& registry) -> std::optional<std::string> {
    for (const auto& [name, entry] : registry) {
      if (entry.type == type) {
        return name;
      }
    }
    return std::nullopt;
  });
}

}  // namespace platform
