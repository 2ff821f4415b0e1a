// The property list and the desktop entry the build makes from the settings.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "BuildSettings.h"
#include "platform/foundation/NSBundle.h"
#include "platform/share/SocialPlatformRegistration.h"
#include "platform/share/SocialPlatformType.h"

namespace {

// The callback schemes the share kit takes for the launch's registrations.
std::set<std::string> kitSchemes() {
  std::set<std::string> schemes;
  // Three registrations built from the build settings; the set merges any scheme that two of them
  // share.
  const SocialPlatformRegistration registrations[] = {
      {SocialPlatformType_WechatSession, settings::kWechatAppId, std::nullopt, ""},
      {SocialPlatformType_QQ, settings::kQQAppId, std::nullopt, ""},
      {SocialPlatformType_Sina, settings::kWeiboAppKey, std::nullopt, ""},
  };
  for (const auto& registration : registrations) {
    for (const auto& scheme : registration.callbackSchemes()) {
      schemes.insert(scheme);
    }
  }
  return schemes;
}

TEST(PropertyListTest, NamesTheStoryboardTheLocationTextsAndTheKitsCallbackSchemes) {
  NSBundle bundle({WEATHER_BUILD_RESOURCES_DIR});
  const auto info = bundle.infoDictionary();
  EXPECT_EQ(info.value("UIMainStoryboardFile", ""), "Main");
  EXPECT_FALSE(info.value("NSLocationAlwaysUsageDescription", "").empty());
  EXPECT_FALSE(info.value("NSLocationWhenInUseUsageDescription", "").empty());
  std::set<std::string> listed;
  // Collects every scheme from every URL type; the set ignores duplicates and order across types.
  for (const auto& type : info.at("CFBundleURLTypes")) {
    for (const auto& scheme : type.at("CFBundleURLSchemes")) {
      listed.insert(scheme.get<std::string>());
    }
  }
  EXPECT_EQ(listed, kitSchemes());
  // Three registrations give four schemes, so at least one registration takes more than one
  // callback scheme.
  EXPECT_EQ(listed.size(), 4u);
}

TEST(PropertyListTest, TheDesktopEntryRegistersEverySchemeAsAHandler) {
  // The test fails at once if the desktop entry named by the build cannot be opened.
  std::ifstream in(WEATHER_DESKTOP_ENTRY);
  ASSERT_TRUE(in);
  std::string line;
  std::string mimeTypes;
  while (std::getline(in, line)) {
    // The last MimeType= line wins; substr(9) drops the nine characters of the key and its equals
    // sign.
    if (line.starts_with("MimeType=")) {
      mimeTypes = line.substr(9);
    }
  }
  std::set<std::string> handlers;
  std::istringstream list(mimeTypes);
  // Splits on ';'. A trailing ';' adds no empty entry, because getline fails at the end of the
  // stream.
  for (std::string type; std::getline(list, type, ';');) {
    handlers.insert(type);
  }
  std::set<std::string> expected;
  for (auto scheme : kitSchemes()) {
    // Lowercased, so the entry has to list each scheme's handler in lower case even when the kit's
    // scheme is mixed case.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    expected.insert("x-scheme-handler/" + scheme);
  }
  EXPECT_EQ(handlers, expected);
}

}  // namespace
