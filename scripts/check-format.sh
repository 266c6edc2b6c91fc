#!/usr/bin/env bash
# Fails when a C++ file of the tree (tracked, or new and not ignored) is not
# laid out as .clang-format says. With --fix, formats those files in place.
set -euo pipefail
cd "$(dirname "$0")/.."
formatter="$(command -v clang-format-14 || command -v clang-format || true)"
if [ -z "$formatter" ]; then
  echo "check-format: clang-format is not installed" >&2
  exit 1
fi
files="$(mktemp)"
trap 'rm -f "$files"' EXIT
git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.hpp' '*.h' |
  while IFS= read -r -d '' f; do
    if [ -f "$f" ]; then printf '%s\0' "$f"; fi  # not one deleted and not yet committed
  done >"$files"
jobs="${CLINORA_JOBS:-$(nproc)}"
if [ "${1:-}" = "--fix" ]; then
  xargs -0 -P "$jobs" -n 50 "$formatter" -i <"$files"
  exit 0
fi
if ! xargs -0 -P "$jobs" -n 50 "$formatter" --dry-run --Werror <"$files"; then
  echo "check-format: the lines above are not formatted; run scripts/check-format.sh --fix" >&2
  exit 1
fi
echo "check-format: every file is formatted"
