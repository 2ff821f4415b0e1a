#!/usr/bin/env bash
# Builds the libFuzzer targets (in the asan preset's clang build) and runs each for a short
# while on its committed seed corpus; new inputs go to a scratch folder, not
# into fuzz/corpus. Prints the executions of each target.
# Usage: scripts/fuzz.sh [seconds per target, default 10]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds="${1:-10}"

bash scripts/install-deps.sh
cmake --preset asan > /dev/null
cmake --build --preset asan --target fuzz_targets

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
status=0
for seeds in fuzz/corpus/*/; do
  name="$(basename "$seeds")"
  mkdir -p "$scratch/$name"
  log="$scratch/$name.log"
  if "build/asan/fuzz/$name" -max_total_time="$seconds" -print_final_stats=1 \
      -rss_limit_mb=2048 -artifact_prefix="$scratch/" "$scratch/$name" "$seeds" > "$log" 2>&1; then
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
    echo "fuzz $name: ${runs:-?} executions in ${seconds} s, no failure"
  else
    status=1
    echo "fuzz $name: FAILED"
    tail -n 40 "$log"
  fi
done
exit "$status"
