#!/usr/bin/env bash
# Makes the Debian package from this build as `make package` does (cpack; dependencies computed by
# dpkg-shlibdeps), checks its name, control data and contents, and runs lintian on it: any error
# fails, warnings are printed (the known ones are explained in packaging/README.md).
#
#   package_test.sh BUILD_DIR
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; fail "cpack"; }
debs=("$out"/plandor_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single plandor_*.deb in $(ls "$out")"
deb=${debs[0]}
[[ $(basename "$deb") =~ ^plandor_[0-9]+\.[0-9]+\.[0-9]+_[a-z0-9]+\.deb$ ]] || fail "package name $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
depends_on() { tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' | grep -qxF "$1"; }
for lib in libc6 libstdc++6; do
  depends_on "$lib" || fail "Depends lacks $lib"
done
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/plandor-cli ./usr/share/man/man1/plandor-cli.1.gz ./usr/share/doc/plandor/PlandorHelp.pdf \
         ./usr/share/doc/plandor/copyright ./usr/share/doc/plandor/changelog.gz \
         ./usr/share/bash-completion/completions/plandor-cli; do
  grep -q " $f$" <<<"$contents" || fail "the package lacks $f"
done
if grep -q ' ./usr/bin/plandor$' <<<"$contents"; then
  for lib in libqt6widgets6 libqt6svg6 qt6-qpa-plugins; do
    depends_on "$lib" || fail "Depends lacks $lib"
  done
  for f in ./usr/share/applications/io.github.plandor.Plandor.desktop \
           ./usr/share/metainfo/io.github.plandor.Plandor.metainfo.xml \
           ./usr/share/mime/packages/io.github.plandor.Plandor.xml ./usr/share/man/man1/plandor.1.gz; do
    grep -q " $f$" <<<"$contents" || fail "the package lacks $f"
  done
fi

# lintian says it runs as root (CI runs as root); that line is no finding.
lintian --fail-on error "$deb" 2>&1 | tee "$out/lintian.log" ||
  fail "lintian found errors"
echo "$(basename "$deb"): $(grep -c '^W:' "$out/lintian.log" || true) lintian warnings, no errors"
