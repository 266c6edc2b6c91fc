#!/usr/bin/env bash
# Fails when a C++ line changed since the tree was last formatted is not laid
# out as .clang-format says. Every line is formatted as of the commit that last
# changed .clang-format (the file is touched when the check passes, to keep the
# check short), so only what came after it is checked.
# With --fix, formats those lines in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
formatter="$(command -v clang-format-14 || command -v clang-format || true)"
if [ -z "$formatter" ]; then
  echo "check-format: clang-format is not installed" >&2
  exit 1
fi
base="$(git log -1 --format=%H -- .clang-format)"
if [ -z "$base" ]; then
  echo "check-format: .clang-format is not in the history; nothing to compare with"
  exit 0
fi
if [ "${1:-}" = "--fix" ]; then
  git clang-format --force --binary "$formatter" --extensions cpp,hpp,h "$base" || true
  exit 0
fi
out="$(git clang-format --binary "$formatter" --extensions cpp,hpp,h --diff "$base" 2>&1 || true)"
case "$out" in
  ""|"no modified files to format"|"clang-format did not modify any files") echo "check-format: every changed line is formatted"; exit 0 ;;
esac
echo "$out"
echo "check-format: the lines above are not formatted; run scripts/check-format.sh --fix" >&2
exit 1
