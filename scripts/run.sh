#!/usr/bin/env bash
# Installs what is missing, builds what is out of date and starts the app in a
# window. Arguments go to the app (e.g. a callback URL).
# When the build still has the placeholder weather service, a local stand-in
# service with sample data runs beside the app and stops when it exits; so does
# the local stand-in account service while the build's account service URL is
# the loopback default.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=build/default

bash scripts/install-deps.sh
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake --preset default
fi
cmake --build --preset default --target weather-app weather-standin account_standin

# shellcheck source=/dev/null
source "$build/run-settings.sh"

app_pid=""
standin_pid=""
account_standin_pid=""
port_file=""
# Ends what this script started, by process ID.
stop_started() {
  local pid
  for pid in "$app_pid" "$standin_pid" "$account_standin_pid"; do
    [[ -n "$pid" ]] || continue
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  [[ -z "$port_file" ]] || rm -f "$port_file"
}
trap stop_started EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

if [[ "$WEATHER_SERVICE_IS_PLACEHOLDER" == true ]]; then
  port_file=$(mktemp)
  "$build/tools/weather-standin" --port-file "$port_file" > /dev/null &
  standin_pid=$!
  port=""
  for _ in $(seq 100); do
    port=$(cat "$port_file" 2>/dev/null || true)
    [[ "$port" =~ ^[0-9]+$ ]] && break
    kill -0 "$standin_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [[ ! "$port" =~ ^[0-9]+$ ]]; then
    echo "The local stand-in weather service did not start." >&2
    exit 1
  fi
  export WEATHER_STANDIN_WEATHER_HOST="127.0.0.1:$port"
  cat <<MESSAGE
No weather service is configured, so the app asks the local stand-in service on
127.0.0.1:$port, which answers with sample data (marked 示例), not real weather.
To use the real service, configure the build with its host and key:
    cmake --preset default -DWEATHER_SERVICE_HOST=<host> -DWEATHER_SERVICE_KEY=<32 hex digits>
(README, "Settings", lists every setting.)
MESSAGE
fi

# Sign-up and log-in: the local stand-in account service, unless the build
# points at a real one (then the script starts nothing).
account_standin_pid=$(bash scripts/start-account-standin.sh "$build")
if [[ -n "$account_standin_pid" ]]; then
  cat <<MESSAGE
No user-account service is configured, so sign-up and log-in go to the local
stand-in account service above; its users stay on this machine.
To use a real service, configure the build with its base URL:
    cmake --preset default -DACCOUNT_SERVICE_BASE_URL=https://<host>[:port][/path]
MESSAGE
fi

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  echo "No display found (DISPLAY, WAYLAND_DISPLAY); the window may not open." >&2
fi

# In the background, so that a signal to this script ends the app too.
"$build/src/app/weather-app" "$@" &
app_pid=$!
status=0
wait "$app_pid" || status=$?
app_pid=""
exit "$status"
