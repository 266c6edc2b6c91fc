#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds everything and runs every test.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
# Every warning of the compiler is an error here (CI's build); builds by hand keep going.
export CLINORA_WERROR="${CLINORA_WERROR:-ON}"
# The run CI makes: every suite's cases shuffled, and a case whose server,
# office suite, sound server or screen is missing fails instead of skipping
# (the install script below installs them all).
export CLINORA_TEST_STRICT=1
bash "$src/scripts/install-deps.sh"
# Every C++ file is laid out as .clang-format says.
bash "$src/scripts/check-format.sh"
bash "$src/scripts/build.sh"
build="${CLINORA_BUILD_DIR:-$src/build}"
. "$src/scripts/runtime-env.sh"
trap 'rm -rf ${runtime_made:+"$runtime_made"}' EXIT
cd "$build"
# The platform libraries once more under the address and undefined-behaviour
# sanitizers: their build runs beside the tests at the lowest priority, on
# what the tests leave of the cores (a test waiting on its server, the last
# test alone), and the programs run once the tests have ended.
sanitize_log=""
if [ -z "${CLINORA_SKIP_SANITIZE:-}" ]; then
  sanitize_log="$(mktemp)"
  nice -n 19 bash "$src/scripts/sanitize.sh" --build-only >"$sanitize_log" 2>&1 &
  sanitize_build=$!
fi
tested=0
ctest --no-tests=error --output-on-failure -j "${CLINORA_JOBS:-$(nproc)}" --timeout 300 || tested=$?
if [ -n "$sanitize_log" ]; then
  built=0
  wait "$sanitize_build" || built=$?
  cat "$sanitize_log"
  rm -f "$sanitize_log"
  if [ "$tested" != 0 ] || [ "$built" != 0 ]; then
    exit 1
  fi
  bash "$src/scripts/sanitize.sh"
fi
exit "$tested"
