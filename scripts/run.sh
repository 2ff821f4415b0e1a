#!/usr/bin/env bash
# Installs what is missing, builds what is out of date and starts the app in a
# window. Arguments go to the app (e.g. a callback URL).
# When the build still has the placeholder weather service, a local stand-in
# service with sample data runs beside the app and stops when it exits.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=build/default

bash scripts/install-deps.sh
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake --preset default
fi
cmake --build --preset default --target weather-app weather-standin

# shellcheck source=/dev/null
source "$build/run-settings.sh"

standin_pid=""
port_file=""
stop_standin() {
  if [[ -n "$standin_pid" ]]; then
    kill "$standin_pid" 2>/dev/null || true
    wait "$standin_pid" 2>/dev/null || true
  fi
  [[ -z "$port_file" ]] || rm -f "$port_file"
}
trap stop_standin EXIT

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

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  echo "No display found (DISPLAY, WAYLAND_DISPLAY); the window may not open." >&2
fi

status=0
"$build/src/app/weather-app" "$@" || status=$?
exit "$status"
