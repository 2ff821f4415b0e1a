# account_service_url_error(<url> <out-var>): sets <out-var> to why <url> is not
# a base URL of the user-account service, or to "" when it is one. The form is
# https://host[:port][/path], or http:// with a loopback host (127.0.0.0/8,
# localhost, [::1]); no user info, query or fragment. The client checks the
# same again at run time.
function(account_service_url_error url out)
  set(host "([A-Za-z0-9_.-]+|\\[[0-9A-Fa-f:.]+\\])")
  set(octet "([0-9]|[1-9][0-9]|1[0-9][0-9]|2[0-4][0-9]|25[0-5])")
  set(loopback "(127\\.${octet}\\.${octet}\\.${octet}|[Ll][Oo][Cc][Aa][Ll][Hh][Oo][Ss][Tt]|\\[::1\\])")
  set(tail "(:[0-9][0-9]?[0-9]?[0-9]?[0-9]?)?(/[-A-Za-z0-9._~!$&'()*+,=:@%/]*)?$")
  if(NOT url MATCHES "^https://${host}${tail}" AND NOT url MATCHES "^http://${loopback}${tail}")
    set(${out} "must be https://host[:port][/path], or http://host[:port][/path] for a loopback host" PARENT_SCOPE)
    return()
  endif()
  if(url MATCHES "^https?://[^/]*:([0-9]+)(/|$)")
    if(CMAKE_MATCH_1 LESS 1 OR CMAKE_MATCH_1 GREATER 65535)
      set(${out} "has a port outside 1-65535" PARENT_SCOPE)
      return()
    endif()
  endif()
  set(${out} "" PARENT_SCOPE)
endfunction()
