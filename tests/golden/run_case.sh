#!/usr/bin/env bash
# Runs one golden case: every output plandor-cli gives for the case's arguments, into OUT_DIR.
# regenerate.sh and the golden test both run cases through this script, so the expected files and
# the compared ones are made alike.
#
#   run_case.sh PLANDOR_CLI OUT_DIR SOLID_EXTENSION ARG...
#
# Five runs, at the same time (each writes files of its own):
#   1. --json (result.json) --elements --save-layout --solid --pdf: none of these calculates again,
#      so all of them show the one calculation;
#   2. --flat flat.dxf --sheet sheet.dxf;  3. --flat flat.cdl;  4. --flat flat.igs;
#   5. --dims dims.txt --flat flat.svg.
# Writing a flat pattern, a sheet or a dimension file ends with a new calculation in the window;
# the command line puts the run's own calculation back after each, so every file of a run shows
# the same part (flat.svg, written after the dimension file, included).
#
# SOLID_EXTENSION "-" marks a case that stops before anything is developed: one run then asks for
# every output at once, and runs.txt holds how each option is answered.
#
# runs.txt holds each run's options, exit status, stderr and any stdout not kept in a file.
set -u
if [ $# -lt 3 ]; then
  echo "usage: $0 PLANDOR_CLI OUT_DIR SOLID_EXTENSION ARG..." >&2
  exit 2
fi
cli=$1
[[ $cli == /* ]] || cli=$PWD/$cli
out=$2
solid=$3
shift 3
args=("$@")

mkdir -p "$out"
# Relative file names only: no temporary folder shows up in a message or a file.
cd "$out" || exit 2

if [ "$solid" = - ]; then
  runs=("--json --elements elements.json --save-layout layout.ini --dims dims.txt --flat flat.dxf --sheet sheet.dxf --solid solid.dxf --pdf flat.pdf")
else
  runs=(
    "--json --elements elements.json --save-layout layout.ini --solid solid.$solid --pdf flat.pdf"
    "--flat flat.dxf --sheet sheet.dxf"
    "--flat flat.cdl"
    "--flat flat.igs"
    "--dims dims.txt --flat flat.svg"
  )
fi
stdout_files=(result.json .stdout1 .stdout2 .stdout3 .stdout4)

pids=()
for i in "${!runs[@]}"; do
  read -r -a options <<< "${runs[$i]}"
  "$cli" "${args[@]}" "${options[@]}" > "${stdout_files[$i]}" 2> ".stderr$i" &
  pids+=($!)
done

# Shell built-ins only from here on: the test runs this script for every case.
append() {  # append HEADING FILE: the file's text under HEADING, when there is any
  local text=""
  if [ -s "$2" ]; then
    IFS= read -r -d '' text < "$2"
    printf -- '-- %s\n%s' "$1" "$text"
  fi
}
{
  for i in "${!runs[@]}"; do
    status=0
    wait "${pids[$i]}" || status=$?
    printf '== %s\nexit %d\n' "${runs[$i]}" "$status"
    [ "$i" -gt 0 ] && append stdout ".stdout$i"
    append stderr ".stderr$i"
  done
} > runs.txt
rm -f .stdout? .stderr?

# The PDF's info object carries the local time of writing as /CreationDate (D:YYYYMMDDhhmmss).
# That field alone is set to zeros; it keeps its width, so the cross-reference offsets stay right.
if [ -f flat.pdf ]; then
  LC_ALL=C sed -i -E 's|^/CreationDate \(D:[0-9]{14}\)|/CreationDate (D:00000000000000)|' flat.pdf
fi
exit 0
