#pragma once

#include <functional>
#include <memory>
#include <type_traits>

namespace platform {

// A target and an action, as controls and bar button items keep them: the
// target is held weakly, and once it has gone the action does nothing. The
// action is a member function taking either nothing or the sender.
template <typename Sender, typename Target, typename Method>
std::function<void(const std::shared_ptr<Sender>&)> bindTargetAction(
    const std::shared_ptr<Target>& target, Method method) {
  std::weak_ptr<Target> weak = target;
  return [weak, method](const std::shared_ptr<Sender>& sender) {
    auto strong = weak.lock();
    if (!strong) {
      return;
    }
    if constexpr (std::is_invocable_v<Method, Target&, const std::shared_ptr<Sender>&>) {
      std::invoke(method, *strong, sender);
    } else {
      (void)sender;
      std::invoke(method, *strong);
    }
  };
}

}  // namespace platform
