#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIViewController.h"

// The button with this title in the screen's view tree, or none.
std::shared_ptr<UIButton> findButton(const UIView& view, const std::string& title);

// A person's tap on the screen's button with this title; fails the test when
// there is none.
void tapButton(UIViewController& screen, const std::string& title);
