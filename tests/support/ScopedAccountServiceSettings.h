#pragma once

#include <optional>

#include "ScopedOverride.h"
#include "platform/accounts/AccountServiceSettings.h"

// The account client uses the given settings while alive (a loopback
// service, a test CA, a temporary store); none: the build's defaults.
using ScopedAccountServiceSettings =
    ScopedOverride<std::optional<AccountServiceSettings>, &AccountServiceSettings::setCurrent>;
