#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/uikit/TargetAction.h"

class UIView;

namespace platform {

// A value set on a screen by key: nothing (nil), a text, or a view (an outlet
// that a storyboard connects).
using KeyValue = std::variant<std::monostate, std::string, std::shared_ptr<UIView>>;

// An action a control sends to a screen, with the control as the sender.
using ControlAction = std::function<void(const std::shared_ptr<UIView>& sender)>;

// One key of a screen's key-value table. `set` answers false when the value is
// of the wrong kind for the key (a button for a label outlet, a view for a
// text), leaving the screen unchanged.
template <class Owner>
struct KeyBinding {
  std::string_view key;
  std::function<bool(Owner&, const KeyValue&)> set;
};

// A weak outlet: takes a view of its kind, or nil.
template <class Owner, class View>
KeyBinding<Owner> outletBinding(std::string_view key, std::weak_ptr<View> Owner::*member) {
  return {key, [member](Owner& owner, const KeyValue& value) {
            if (std::holds_alternative<std::monostate>(value)) {
              (owner.*member).reset();
              return true;
            }
            const auto* view = std::get_if<std::shared_ptr<UIView>>(&value);
            auto typed = view ? std::dynamic_pointer_cast<View>(*view) : nullptr;
            if (!typed) {
              return false;
            }
            owner.*member = typed;
            return true;
          }};
}

// A text property set through its setter: takes a text, or nil (no text).
template <class Owner>
KeyBinding<Owner> textBinding(std::string_view key,
                              void (Owner::*setter)(std::optional<std::string>)) {
  return {key, [setter](Owner& owner, const KeyValue& value) {
            if (std::holds_alternative<std::shared_ptr<UIView>>(value)) {
              return false;
            }
            const auto* text = std::get_if<std::string>(&value);
            (owner.*setter)(text ? std::optional<std::string>(*text) : std::nullopt);
            return true;
          }};
}

// The binding of `key`, or none.
template <class Owner>
const KeyBinding<Owner>* findKeyBinding(std::span<const KeyBinding<Owner>> bindings,
                                        std::string_view key) {
  for (const auto& binding : bindings) {
    if (binding.key == key) {
      return &binding;
    }
  }
  return nullptr;
}

// One action of a screen: its selector and how to bind it to a screen, held
// weakly as a control holds its target.
template <class Owner>
struct ActionBinding {
  std::string_view selector;
  std::function<ControlAction(const std::shared_ptr<Owner>&)> bind;
};

// `method` takes nothing or the sender.
template <class Owner, class Method>
ActionBinding<Owner> actionBinding(std::string_view selector, Method method) {
  return {selector, [method](const std::shared_ptr<Owner>& owner) {
            return bindTargetAction<UIView>(owner, method);
          }};
}

// The action of `selector` bound to `owner`, or none.
template <class Owner>
ControlAction findAction(std::span<const ActionBinding<Owner>> bindings,
                         const std::shared_ptr<Owner>& owner, std::string_view selector) {
  for (const auto& binding : bindings) {
    if (binding.selector == selector) {
      return binding.bind(owner);
    }
  }
  return nullptr;
}

}  // namespace platform
