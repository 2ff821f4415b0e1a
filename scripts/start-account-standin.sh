#!/usr/bin/env bash
# Starts the local stand-in of the user-account service when the build's
# ACCOUNT_SERVICE_BASE_URL is a loopback http URL (the default), so that sign-up
# and log-in work on a machine with no account service. Prints the stand-in's
# pid on standard output (nothing when none was started); its own lines go to
# standard error. The caller ends it by that pid.
# Usage: scripts/start-account-standin.sh <build folder>
set -euo pipefail
build="${1:?usage: start-account-standin.sh <build folder>}"
standin="$build/tools/account_standin/account_standin"

if [[ ! -x "$standin" ]]; then
  echo "account stand-in not built: $standin" >&2
  exit 1
fi
# A build pointed at a real service needs no stand-in.
"$standin" --check || exit 0

log="$(mktemp)"
trap 'rm -f "$log"' EXIT
"$standin" > "$log" 2>&1 &
pid=$!
# Up to 10 s for it to listen, or to say why it cannot (another stand-in may
# already serve the address, which is as good).
for _ in $(seq 100); do
  if grep -q "^Serving" "$log"; then
    cat "$log" >&2
    echo "$pid"
    exit 0
  fi
  if ! kill -0 "$pid" 2>/dev/null; then
    cat "$log" >&2
    exit 0
  fi
  sleep 0.1
done
cat "$log" >&2
echo "$pid"
