#!/usr/bin/env bash
# The Debian package end to end on this machine: build it with CPack from the build tree,
# install it with dpkg, play the first level headless from the installed binary with the
# checkout out of sight, then remove it and check that none of its files is left.
#
# usage: install_package.sh SOURCE_DIR BUILD_DIR CPACK
# Exit 77 (skipped) when not root or without dpkg. Whatever fails, the package is purged.
set -euo pipefail
SRC=$(realpath "$1")
BUILD=$(realpath "$2")
CPACK=$3
PKG=quillmoor
APP_ID=net.quillmoor.Quillmoor
FRAMES=120

skip() { echo "install_package: skipped: $*"; exit 77; }
fail() { echo "install_package: FAILED: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
command -v dpkg >/dev/null || skip "no dpkg on this machine"
for tool in dpkg-shlibdeps desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps"
done

# dpkg refuses while apt or another dpkg runs: wait for it a while.
dpkg_waiting() {
  local out
  for _ in $(seq 1 60); do
    if out=$(dpkg "$@" 2>&1); then return 0; fi
    grep -qi "lock" <<<"$out" || { echo "$out"; return 1; }
    sleep 2
  done
  echo "$out"
  return 1
}

# One run at a time on the machine: several build trees share its dpkg database. The
# marker says the installed package is this test's, left by a run that was killed.
exec 9>/tmp/quillmoor-install-package.lock
flock -w 300 9 || fail "another run of this test holds /tmp/quillmoor-install-package.lock"
MARKER=/var/tmp/quillmoor-install-package.installed
state=$(dpkg-query -W -f='${db:Status-Status}' "$PKG" 2>/dev/null || true)
if [ -n "$state" ] && [ "$state" != not-installed ]; then
  [ -e "$MARKER" ] || skip "$PKG is already installed here; this test leaves that installation alone"
  echo "install_package: purging the $PKG a killed run of this test left"
  dpkg_waiting --purge "$PKG" || fail "could not purge the $PKG a killed run left: dpkg --purge $PKG"
fi
rm -f "$MARKER"

WORK=$(mktemp -d /tmp/quillmoor-package.XXXXXX)
installed=0
cleanup() {
  if [ "$installed" -eq 1 ]; then
    if dpkg_waiting --purge "$PKG" >/dev/null; then
      rm -f "$MARKER"
    else
      echo "install_package: could not purge $PKG: dpkg --purge $PKG" >&2
    fi
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

step() { echo "== $* ($SECONDS s)"; }

step "package"
"$CPACK" -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/pkg" >"$WORK/cpack.log" 2>&1 ||
  { cat "$WORK/cpack.log"; fail "cpack -G DEB"; }
deb=$(ls "$WORK"/pkg/*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$WORK/contents"
for want in /usr/bin/quillmoor /usr/bin/quillmoor-puzzle /usr/bin/quillmoor-push \
  /usr/share/quillmoor/scenes/build.json /usr/share/quillmoor/resources/ \
  /usr/share/doc/quillmoor/LICENSE /usr/share/doc/quillmoor/LICENSES.md \
  /usr/share/applications/$APP_ID.desktop /usr/share/metainfo/$APP_ID.metainfo.xml; do
  grep -qxF "$want" "$WORK/contents" || fail "the package lacks $want"
done
for n in 16 22 24 32 48 64 128 256 512; do
  grep -qxF "/usr/share/icons/hicolor/${n}x${n}/apps/$APP_ID.png" "$WORK/contents" ||
    fail "the package lacks the ${n} px icon"
done
if grep -v '^/usr/' "$WORK/contents" | grep -qvx '/'; then
  fail "the package puts files outside /usr: $(grep -v '^/usr/' "$WORK/contents" | grep -vx '/' | head -3)"
fi
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2 libopenal libsqlite3 libcurl libbullet librecast libepoxy fonts-dejavu-core; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done

step "install"
installed=1
touch "$MARKER"
dpkg_waiting -i "$deb" || fail "dpkg -i"
desktop-file-validate /usr/share/applications/$APP_ID.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net /usr/share/metainfo/$APP_ID.metainfo.xml || fail "appstreamcli validate"

# With a mount namespace, an empty folder covers the checkout for the run, so any read of
# the source tree's assets fails; the assets log line is checked either way.
step "play"
mkdir -p "$WORK/run" "$WORK/data" "$WORK/home"
play=(env -u QM_ASSETS HOME="$WORK/home" XDG_DATA_HOME="$WORK/data" XDG_CONFIG_HOME="$WORK/home/.config"
  /usr/bin/quillmoor --headless --scene SimpleGameLevel --frames $FRAMES)
hide=()
if unshare --mount --propagation private true 2>/dev/null; then
  hide=(unshare --mount --propagation private sh -c
    'mount -t tmpfs -o size=1m,mode=0755 hidden "$1" && if [ -n "$2" ]; then mount -t tmpfs hidden "$2"; fi &&
     shift 2 && cd "$0" && exec "$@"' "$WORK/run" "$SRC")
  case "$BUILD/" in "$SRC"/*) hide+=("") ;; *) hide+=("$BUILD") ;; esac
else
  echo "install_package: no mount namespace here; the checkout stays visible, the log says which assets were read"
fi
(cd "$WORK/run" && "${hide[@]}" "${play[@]}") >"$WORK/play.log" 2>&1 ||
  { cat "$WORK/play.log"; fail "the installed game did not play SimpleGameLevel"; }
grep -q "^frames=$FRAMES " "$WORK/play.log" || { cat "$WORK/play.log"; fail "no frames=$FRAMES line"; }
game_log="$WORK/data/quillmoor/quillmoor.log"
grep -q "assets from /usr/share/quillmoor$" "$game_log" ||
  fail "the installed game did not read /usr/share/quillmoor: $(grep 'assets from' "$game_log" || echo 'no assets line')"
[ -f "$WORK/data/quillmoor/prefs.sqlite" ] || fail "no preferences under \$XDG_DATA_HOME/quillmoor"
"${hide[@]}" /usr/bin/quillmoor-puzzle solve --board 'AA.' >"$WORK/puzzle.log" 2>&1 ||
  { cat "$WORK/puzzle.log"; fail "the installed quillmoor-puzzle"; }

step "remove"
dpkg_waiting --purge "$PKG" || fail "dpkg --purge"
installed=0
rm -f "$MARKER"
left=()
while read -r path; do
  [ "$path" = / ] && continue
  case "$path" in
    */) ;;  # folders shared with other packages (/usr/share/icons/...) stay
    *) if [ -e "$path" ]; then left+=("$path"); fi ;;
  esac
done <"$WORK/contents"
for dir in /usr/share/quillmoor /usr/share/doc/quillmoor; do
  if [ -e "$dir" ]; then left+=("$dir"); fi
done
[ ${#left[@]} -eq 0 ] || fail "left after removal: ${left[*]:0:5}"
step "done"
