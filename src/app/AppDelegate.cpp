/*
 * Configures the user-account client and the share kit at launch from build-time settings, and
 * hands each incoming URL to the share kit, returning whatever it answers; the remaining
 * life-cycle hooks do nothing.
 */
#include "app/AppDelegate.h"

#include "BuildSettings.h"
#include "platform/accounts/UserAccountClient.h"
#include "platform/share/SocialManager.h"
#include "platform/share/SocialPlatformType.h"

// The source application and annotation are ignored; only the URL decides, through the share kit.
bool AppDelegate::applicationOpenURLSourceApplicationAnnotation(
    const std::shared_ptr<UIApplication>&, const std::string& url,
    const std::optional<std::string>&, const nlohmann::json&) {
  return SocialManager::defaultManager()->handleOpenURL(url);
}

bool AppDelegate::applicationHandleOpenURL(const std::shared_ptr<UIApplication>&,
                                           const std::string& url) {
  return SocialManager::defaultManager()->handleOpenURL(url);
}

bool AppDelegate::applicationDidFinishLaunchingWithOptions(const std::shared_ptr<UIApplication>&,
                                                           const nlohmann::json&) {
  UserAccountClient::setApplicationIdClientKey(settings::kUserAccountApplicationId,
                                               settings::kUserAccountClientKey);
  // Logging is turned on before any key is set, and the kit's own key is set before the
  // per-platform keys.
  SocialManager::defaultManager()->openLog(true);
  SocialManager::defaultManager()->setAppKey(settings::kShareKitAppKey);
  // Three share platforms are registered, each with its app key and redirect URL; the first and
  // third also pass a secret, wrapped in std::string to fill the optional, while the second passes
  // none.
  SocialManager::defaultManager()->setPlatformAppKeyAppSecretRedirectURL(
      SocialPlatformType_WechatSession, settings::kWechatAppId,
      std::string(settings::kWechatAppSecret), settings::kWechatRedirectURL);
  SocialManager::defaultManager()->setPlatformAppKeyAppSecretRedirectURL(
      SocialPlatformType_QQ, settings::kQQAppId, std::nullopt, settings::kQQRedirectURL);
  SocialManager::defaultManager()->setPlatformAppKeyAppSecretRedirectURL(
      SocialPlatformType_Sina, settings::kWeiboAppKey, std::string(settings::kWeiboAppSecret),
      settings::kWeiboRedirectURL);
  // Launch always reports success, whatever the share kit's setup did.
  return true;
}

void AppDelegate::applicationWillResignActive(const std::shared_ptr<UIApplication>&) {}

void AppDelegate::applicationDidEnterBackground(const std::shared_ptr<UIApplication>&) {}

void AppDelegate::applicationWillEnterForeground(const std::shared_ptr<UIApplication>&) {}

void AppDelegate::applicationDidBecomeActive(const std::shared_ptr<UIApplication>&) {}

void AppDelegate::applicationWillTerminate(const std::shared_ptr<UIApplication>&) {}
