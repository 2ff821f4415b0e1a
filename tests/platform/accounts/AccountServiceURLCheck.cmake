# Runs the configure-time check of ACCOUNT_SERVICE_BASE_URL over a table of
# URLs: cmake -DMODULE=<cmake/AccountServiceURL.cmake> -P <this file>
include("${MODULE}")

set(valid
  "https://accounts.example.com"
  "https://accounts.example.com:8443/1.1/"
  "https://[2001:db8::1]/api"
  "http://127.0.0.1:47300"
  "http://127.1.2.3/1.1"
  "http://localhost:8080"
  "http://[::1]:9000")
set(invalid
  "http://accounts.example.com"
  "http://10.0.0.1"
  "http://127.0.0.1.example.com"
  "http://127.0.0.256"
  "ftp://127.0.0.1"
  "accounts.example.com"
  "https://user@accounts.example.com"
  "https://accounts.example.com:0"
  "https://accounts.example.com:65536"
  "https://accounts.example.com:123456"
  "https://accounts.example.com/a?b=c"
  "https://accounts.example.com/a#b"
  "https://accounts.example.com/a b"
  "https://")

foreach(url IN LISTS valid)
  account_service_url_error("${url}" error)
  if(error)
    message(SEND_ERROR "refused a valid URL '${url}': ${error}")
  endif()
endforeach()
foreach(url IN LISTS invalid)
  account_service_url_error("${url}" error)
  if(NOT error)
    message(SEND_ERROR "accepted an invalid URL '${url}'")
  endif()
endforeach()
