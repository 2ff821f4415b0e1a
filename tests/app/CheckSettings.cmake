# The configure step's checks of the build-time settings, on valid settings
# with one of them replaced: cmake -DNAME=<setting> -DVALUE=<value> -P CheckSettings.cmake
# Prints "settings accepted", or fails with the configure step's message.

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/SettingChecks.cmake")

set(WEATHER_SERVICE_HOST "weather.invalid")
set(WEATHER_SERVICE_KEY "0123456789abcdef0123456789abcdef")
set(USER_ACCOUNT_APPLICATION_ID "AbCdEfGhIjKlMnOpQrStUv12-gzGzoHsz")
set(USER_ACCOUNT_CLIENT_KEY "AbCdEfGhIjKlMnOpQrStUv12")
set(SHARE_KIT_APP_KEY "0123456789abcdef01234567")
set(WECHAT_APP_ID "wx0123456789abcdef")
set(WECHAT_APP_SECRET "0123456789abcdef0123456789abcdef")
set(WECHAT_REDIRECT_URL "https://open.wechat.invalid/connect/oauth2/authorize?appid=wxfedcba9876543210&redirect_uri=http%3A%2F%2Fbackend.invalid%2Foauth_response.php&response_type=code&scope=snsapi_login&state=STATE#wechat_redirect")
set(QQ_APP_ID "1105123456")
set(QQ_REDIRECT_URL "http://share.invalid/social")
set(WEIBO_APP_KEY "2045436852")
set(WEIBO_APP_SECRET "0123456789abcdef0123456789abcdef")
set(WEIBO_REDIRECT_URL "https://api.weibo.invalid/oauth2/default.html")

if(DEFINED NAME)
  set(${NAME} "${VALUE}")
endif()
weather_settings_faults(faults)
if(faults STREQUAL "")
  message("settings accepted")
else()
  message(FATAL_ERROR "Build-time settings of the wrong form:\n${faults}")
endif()
