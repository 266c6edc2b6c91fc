#!/usr/bin/env bash
# Fails when a C++ file of the tree (tracked, or new and not ignored) is not
# laid out as .clang-format says. With --fix, formats those files in place;
# with --staged, checks only the C++ files staged for the next commit, as
# they are staged (the pre-commit hook, scripts/hooks/pre-commit).
set -euo pipefail
cd "$(dirname "$0")/.."
formatter="$(command -v clang-format-14 || command -v clang-format || true)"
if [ -z "$formatter" ]; then
  echo "check-format: clang-format is not installed" >&2
  exit 1
fi
files="$(mktemp)"
trap 'rm -f "$files"' EXIT
if [ "${1:-}" = "--staged" ]; then
  # The staged text of each file, not the working tree's.
  bad=0
  while IFS= read -r -d '' f; do
    if ! git show ":$f" | "$formatter" --dry-run --Werror --assume-filename="$f" >/dev/null 2>&1; then
      echo "check-format: $f is not formatted as staged" >&2
      bad=1
    fi
  done < <(git diff --cached --name-only -z --diff-filter=ACMR -- '*.cpp' '*.hpp' '*.h')
  if [ "$bad" = 1 ]; then
    echo "check-format: run scripts/check-format.sh --fix and stage the result" >&2
    exit 1
  fi
  exit 0
fi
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
