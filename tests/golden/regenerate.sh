#!/usr/bin/env bash
# Rewrites the golden corpus from a built plandor-cli: expected/<case>/ for every line of
# cases.txt, and no folder for a case that is no longer listed. Run it only when an output is
# meant to change, and read the diff before committing it.
#
#   tests/golden/regenerate.sh build/debug/src/cli/plandor-cli
set -euo pipefail
if [ $# -ne 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 PATH/TO/plandor-cli" >&2
  exit 2
fi
cli=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
expected="$here/expected"
mkdir -p "$expected"

declare -A listed=()
count=0
# cases.txt: NAME<TAB>SOLID_EXTENSION<TAB>ARGUMENTS; the arguments are split at blanks (no quoting).
while IFS=$'\t' read -r name solid line || [ -n "$name" ]; do
  case "$name" in '' | '#'*) continue ;; esac
  read -r -a case_args <<< "$line"
  rm -rf "${expected:?}/$name"
  "$here/run_case.sh" "$cli" "$expected/$name" "$solid" "${case_args[@]}"
  listed[$name]=1
  count=$((count + 1))
done < "$here/cases.txt"

for dir in "$expected"/*/; do
  name=$(basename "$dir")
  if [ -z "${listed[$name]:-}" ]; then
    echo "removing expected/$name: no longer in cases.txt"
    rm -rf "${expected:?}/$name"
  fi
done
echo "regenerated $count cases in $expected ($(du -sh "$expected" | cut -f1))"
