#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UIAlertController.h"

// The notice alert of the account screens: title "提示", the message, and
// one "确定" button that only closes it (its handler holds nothing). A new
// alert for every showing.
std::shared_ptr<UIAlertController> makeNoticeAlert(const std::optional<std::string>& message);

// `screen` presents a new notice alert, animated, with no completion.
void showNoticeAlert(UIViewController& screen, const std::optional<std::string>& message);
