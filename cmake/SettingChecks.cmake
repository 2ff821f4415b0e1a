# Form checks of the build-time settings. Each form is a name; a fault is a
# message naming the setting, its expected form and what was wrong, so that a
# mistyped key stops the configure step instead of a launch or a request.

set(_host_pattern "[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]+)?")
set(_encoded_host_pattern "[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(%3A[0-9]+)?")

# _weather_has_form(<out> <value> <chars-regex> <length>)
function(_weather_has_form out value chars length)
  string(LENGTH "${value}" actual)
  if(actual EQUAL length AND value MATCHES "^${chars}+$")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# weather_setting_fault(<out> <name> <value> <form>): the fault of one
# setting, or the empty text.
function(weather_setting_fault out name value form)
  set(fault "")
  set(ok TRUE)
  if(value MATCHES "[\"\\\\]" OR value MATCHES "[\n\r\t]")
    set(fault "must not hold a quote, a backslash or a control character")
  elseif(form STREQUAL "HEX32")
    _weather_has_form(ok "${value}" "[0-9a-f]" 32)
    set(expected "32 lower-case hexadecimal digits")
  elseif(form STREQUAL "HEX24")
    _weather_has_form(ok "${value}" "[0-9a-f]" 24)
    set(expected "24 lower-case hexadecimal digits")
  elseif(form STREQUAL "ALNUM24")
    _weather_has_form(ok "${value}" "[A-Za-z0-9]" 24)
    set(expected "24 letters and digits")
  elseif(form STREQUAL "ACCOUNT_ID")
    string(LENGTH "${value}" length)
    if(NOT (length EQUAL 33 AND value MATCHES "^[A-Za-z0-9]+-[A-Za-z0-9]+$"
            AND value MATCHES "^........................-"))
      set(ok FALSE)
    endif()
    set(expected "24 letters and digits, a hyphen, 8 letters and digits")
  elseif(form STREQUAL "DIGITS10")
    _weather_has_form(ok "${value}" "[0-9]" 10)
    set(expected "10 decimal digits")
  elseif(form STREQUAL "QQ_ID")
    _weather_has_form(ok "${value}" "[0-9]" 10)
    if(ok AND value GREATER 4294967295)
      set(ok FALSE)
    endif()
    set(expected "10 decimal digits, at most 4294967295 (its callback scheme holds it as eight hexadecimal digits)")
  elseif(form STREQUAL "WECHAT_ID")
    string(LENGTH "${value}" length)
    if(NOT (length EQUAL 18 AND value MATCHES "^wx[0-9a-f]+$"))
      set(ok FALSE)
    endif()
    set(expected "\"wx\" followed by 16 lower-case hexadecimal digits")
  elseif(form STREQUAL "HOST")
    if(NOT value MATCHES "^${_host_pattern}$")
      set(ok FALSE)
    endif()
    set(expected "a host name, optionally with \":port\", without scheme or path")
  elseif(form STREQUAL "WECHAT_REDIRECT")
    set(pattern "^https://${_host_pattern}/connect/oauth2/authorize\\?appid=(wx[0-9a-f]+)&redirect_uri=http%3A%2F%2F${_encoded_host_pattern}%2Foauth_response\\.php&response_type=code&scope=snsapi_login&state=STATE#wechat_redirect$")
    if(value MATCHES "${pattern}")
      string(LENGTH "${CMAKE_MATCH_3}" appid_length)
      if(NOT appid_length EQUAL 18)
        set(ok FALSE)
      endif()
    else()
      set(ok FALSE)
    endif()
    set(expected "https://<host>/connect/oauth2/authorize?appid=<wx + 16 hex digits>&redirect_uri=http%3A%2F%2F<host>%2Foauth_response.php&response_type=code&scope=snsapi_login&state=STATE#wechat_redirect")
  elseif(form STREQUAL "QQ_REDIRECT")
    if(NOT value MATCHES "^http://${_host_pattern}/social$")
      set(ok FALSE)
    endif()
    set(expected "http://<host>/social")
  elseif(form STREQUAL "WEIBO_REDIRECT")
    if(NOT value MATCHES "^https://${_host_pattern}/oauth2/default\\.html$")
      set(ok FALSE)
    endif()
    set(expected "https://<host>/oauth2/default.html")
  else()
    set(fault "has an unknown form ${form}")
  endif()
  if(fault STREQUAL "" AND NOT ok)
    set(fault "must be ${expected}")
  endif()
  if(NOT fault STREQUAL "")
    set(fault "${name} ${fault}")
  endif()
  set(${out} "${fault}" PARENT_SCOPE)
endfunction()

# The settings and their forms, in pairs.
set(WEATHER_SETTING_FORMS
  WEATHER_SERVICE_HOST HOST
  WEATHER_SERVICE_KEY HEX32
  USER_ACCOUNT_APPLICATION_ID ACCOUNT_ID
  USER_ACCOUNT_CLIENT_KEY ALNUM24
  SHARE_KIT_APP_KEY HEX24
  WECHAT_APP_ID WECHAT_ID
  WECHAT_APP_SECRET HEX32
  WECHAT_REDIRECT_URL WECHAT_REDIRECT
  QQ_APP_ID QQ_ID
  QQ_REDIRECT_URL QQ_REDIRECT
  WEIBO_APP_KEY DIGITS10
  WEIBO_APP_SECRET HEX32
  WEIBO_REDIRECT_URL WEIBO_REDIRECT)

# weather_settings_faults(<out>): every fault of the current settings, one per
# line, including those between settings.
function(weather_settings_faults out)
  set(faults "")
  set(forms ${WEATHER_SETTING_FORMS})
  list(LENGTH forms count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET forms ${i} name)
    list(GET forms ${j} form)
    weather_setting_fault(fault ${name} "${${name}}" ${form})
    if(NOT fault STREQUAL "")
      string(APPEND faults "  ${fault}\n")
    endif()
  endforeach()
  if(faults STREQUAL "" AND WECHAT_REDIRECT_URL MATCHES "appid=(wx[0-9a-f]+)&")
    if(CMAKE_MATCH_1 STREQUAL WECHAT_APP_ID)
      string(APPEND faults
        "  WECHAT_REDIRECT_URL must carry the app ID of a WeChat web application, not WECHAT_APP_ID\n")
    endif()
  endif()
  set(${out} "${faults}" PARENT_SCOPE)
endfunction()

# weather_qq_hex_scheme(<out> <qq app id>): "QQ" and the ID as eight (or more)
# upper-case hexadecimal digits.
function(weather_qq_hex_scheme out id)
  string(REGEX REPLACE "^0+" "" decimal "${id}")
  if(decimal STREQUAL "")
    set(decimal 0)
  endif()
  math(EXPR hex "${decimal}" OUTPUT_FORMAT HEXADECIMAL)
  string(REGEX REPLACE "^0x" "" hex "${hex}")
  string(TOUPPER "${hex}" hex)
  string(LENGTH "${hex}" length)
  while(length LESS 8)
    string(PREPEND hex "0")
    math(EXPR length "${length} + 1")
  endwhile()
  set(${out} "QQ${hex}" PARENT_SCOPE)
endfunction()
