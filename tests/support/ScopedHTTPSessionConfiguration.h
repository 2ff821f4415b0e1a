#pragma once

#include <optional>

#include "ScopedOverride.h"
#include "platform/net/HTTPSessionConfiguration.h"

// New HTTP clients take the given default configuration while alive.
using ScopedHTTPSessionConfiguration =
    ScopedOverride<std::optional<HTTPSessionConfiguration>,
                   &HTTPSessionConfiguration::setDefaultConfiguration>;
