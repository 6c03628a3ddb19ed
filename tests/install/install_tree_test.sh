#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and uses what was installed, as a user would: the
# installed plandor-cli tells its version, runs a batch job and finds the installed manual; the
# manual pages render; the desktop entry validates, the MIME database learns the layout type and
# the icon comes in its sizes; the bash completion completes the options --help lists.
#
#   install_tree_test.sh CMAKE BUILD_DIR VERSION
set -euo pipefail
cmake=$1 build=$2 version=$3
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR=$root "$cmake" --install "$build" --prefix /usr >"$root/install.log" || { cat "$root/install.log"; fail "install"; }
usr=$root/usr
cli=$usr/bin/plandor-cli

[ "$("$cli" --version)" = "plandor-cli $version" ] || fail "installed plandor-cli --version: $("$cli" --version)"
manual=$("$cli" --manual) || fail "the installed plandor-cli finds no manual"
[ "$manual" = "$usr/share/doc/plandor/PlandorHelp.pdf" ] || fail "manual found at $manual"
[ "$(head -c 5 "$manual")" = "%PDF-" ] || fail "$manual is no PDF"
# The user manual itself when the window program was built, else the manual pages standing in for it.
if [ -x "$usr/bin/plandor" ]; then
  # Read whole first: grep -q would stop early and pipefail would count pdftotext's broken pipe.
  text=$(pdftotext "$manual" -) || fail "pdftotext $manual"
  grep -q "Plandor User Manual" <<<"$text" || fail "$manual is not the user manual"
fi
[ -s "$usr/share/doc/plandor/copyright" ] || fail "no copyright file"
gzip -t "$usr/share/doc/plandor/changelog.gz" || fail "changelog.gz"

# One job through the installed program, in batch mode, from another folder.
(cd "$root" && echo '{"set": {"TopDiameter": 10, "BottomDiameter": 20, "ConeHeight": 10}, "outputs": {"flat": "a.dxf"}}' |
  "$cli" --batch >results.jsonl) || fail "batch job exited $?"
grep -q '^{"job":1,"exit":0,"result":0,' "$root/results.jsonl" || fail "batch result: $(cat "$root/results.jsonl")"
grep -q AC1009 "$root/a.dxf" || fail "batch job wrote no DXF"

programs=(plandor-cli)
[ -e "$usr/bin/plandor" ] && programs+=(plandor)
for p in "${programs[@]}"; do
  page=$usr/share/man/man1/$p.1.gz
  text=$(MANWIDTH=100 man --warnings=w -l "$page" 2>"$root/man.err") || fail "man $p"
  [ ! -s "$root/man.err" ] || fail "man $p: $(cat "$root/man.err")"
  # The page is made from --help: every option there is in the page.
  for option in $("$usr/bin/$p" --help | grep -oE -- '--[a-z][a-z-]+' | sort -u); do
    grep -qe "$option" <<<"$text" || fail "$p.1 lacks $option"
  done
done
man -l "$usr/share/man/man1/plandor-cli.1.gz" 2>/dev/null | grep -q "BATCH MODE" || fail "plandor-cli.1 has no batch section"

if [ -e "$usr/bin/plandor" ]; then
  [ "$("$usr/bin/plandor" --version)" = "plandor $version" ] || fail "installed plandor --version"
  desktop-file-validate "$usr/share/applications/io.github.plandor.Plandor.desktop" || fail "desktop entry"
  update-mime-database "$usr/share/mime" >"$root/mime.log" 2>&1 || { cat "$root/mime.log"; fail "update-mime-database"; }
  grep -qx 'application/x-plandor-layout' "$usr/share/mime/types" || fail "the layout type is not in the MIME types"
  grep -qx '50:application/x-plandor-layout:\*\.layout' "$usr/share/mime/globs2" || fail "*.layout not in the MIME globs"
  grep -qaF '[50:application/x-plandor-layout]' "$usr/share/mime/magic" || fail "no magic for a layout file"
  icons=$usr/share/icons/hicolor
  [ -s "$icons/scalable/apps/io.github.plandor.Plandor.svg" ] || fail "no SVG icon"
  for size in 16 24 32 48 64 128 256 512; do
    png=$icons/${size}x${size}/apps/io.github.plandor.Plandor.png
    [ "$(identify -format '%m %wx%h' "$png")" = "PNG ${size}x${size}" ] || fail "$png"
  done
fi

# Bash completion: an option, a value, a layout file.
completion=$usr/share/bash-completion/completions/plandor-cli
complete_words() {
  bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _plandor_cli 2>/dev/null
           printf "%s\n" "${COMPREPLY[@]}"' _ "$completion" "$@"
}
[ "$(complete_words plandor-cli --ty)" = "--type" ] || fail "completion of --ty: $(complete_words plandor-cli --ty)"
[ "$(complete_words plandor-cli --units m)" = "mm" ] || fail "completion of --units m"
mkdir "$root/jobs" && touch "$root/jobs/hopper.layout" "$root/jobs/hopper.dxf"
[ "$(complete_words plandor-cli "$root/jobs/h")" = "$root/jobs/hopper.layout" ] || fail "completion of a layout file"
for option in $("$cli" --help | grep -oE -- '--[a-z][a-z-]+' | sort -u); do
  grep -qe "$option" "$completion" || fail "the completion lacks $option"
done
echo "install tree under $root: programs, manual, manual pages, desktop files and completion work"
