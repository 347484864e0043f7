#!/usr/bin/env bash
# Checks a built Debian package: its file list, its control fields, lintian
# (no error), the desktop entry (no error or warning) and the AppStream
# metainfo (valid). In a throwaway environment (CI=true, run as root) it also
# installs the package with apt, starts the game from /usr/bin/morvane under
# Xvfb, removes it again and checks that nothing of it is left; packages that
# apt brought in for it are removed too.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/start_xvfb.sh"

deb=${1:?usage: check_package.sh <morvane_*.deb>}
deb=$(realpath "$deb")
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
installed=0
before=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  if [ "$installed" -eq 1 ]; then
    apt-get purge -y -q morvane >/dev/null 2>&1
    remove_new_packages
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  [ -f "$work/app.log" ] && sed 's/^/  program: /' "$work/app.log"
  exit 1
}
wait_for() {
  local tenths=$1 i
  shift
  for ((i = 0; i < tenths; i++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}
packages_now() { dpkg-query -W -f='${Package} ${db:Status-Status}\n' | awk '$2 == "installed" {print $1}' | sort; }
remove_new_packages() {
  [ -n "$before" ] || return 0
  local extra
  extra=$(comm -13 <(echo "$before") <(packages_now))
  # shellcheck disable=SC2086
  [ -z "$extra" ] || DEBIAN_FRONTEND=noninteractive apt-get purge -y -q $extra >/dev/null
}

for tool in dpkg-deb lintian desktop-file-validate appstreamcli file; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh installs it)"
done

root="$(cd "$(dirname "$0")/../.." && pwd)"

# The file list. The desktop entry's name is the program's desktop id; the
# metainfo and the icons must carry the same one. The computer player comes
# with the game where the tree has it.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort >"$work/files" || fail "dpkg-deb cannot list $deb"
id=$(sed -n 's|^\./usr/share/applications/\(.*\)\.desktop$|\1|p' "$work/files")
[ -n "$id" ] || fail "no desktop entry in usr/share/applications"
{
  echo ./usr/bin/morvane
  if [ -f "$root/opponent/CMakeLists.txt" ]; then
    echo ./usr/bin/morvane-opponent
    echo ./usr/share/man/man6/morvane-opponent.6.gz
  fi
  echo "./usr/share/applications/$id.desktop"
  echo ./usr/share/doc/morvane/changelog.Debian.gz
  echo ./usr/share/doc/morvane/copyright
  for size in 16 22 24 32 48 64 128 256; do
    echo "./usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
  done
  echo ./usr/share/man/man6/morvane.6.gz
  echo "./usr/share/metainfo/$id.metainfo.xml"
  echo "./usr/share/mime/packages/$id.xml"
  for f in icon.png logo.png reverse.wav sheet.png smalllogo.png; do echo "./usr/share/morvane/$f"; done
} | sort >"$work/expected"
diff -u "$work/expected" "$work/files" || fail "the package's files differ from the expected list"
echo "file list as expected (desktop id $id)"

dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb cannot unpack $deb"
for size in 16 22 24 32 48 64 128 256; do
  file "$work/root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png" | grep -q "PNG image data, $size x $size," ||
    fail "the ${size}x${size} icon is not a $size x $size PNG"
done
for program in "$work"/root/usr/bin/*; do
  file "$program" | grep -q "ELF.*, stripped" || fail "usr/bin/$(basename "$program") is not a stripped ELF program"
done

# Built for AVX2 and BMI2, each program tells a processor without them (an
# emulated one) what is missing instead of dying of an illegal instruction.
if [ "$(dpkg-deb -f "$deb" Architecture)" = amd64 ] && grep -q -- '-mavx2' "$root/engine/CMakeLists.txt"; then
  command -v qemu-x86_64 >/dev/null || fail "qemu-x86_64 is missing (scripts/setup.sh installs qemu-user)"
  for program in "$work"/root/usr/bin/*; do
    name=$(basename "$program")
    QT_QPA_PLATFORM=offscreen qemu-x86_64 -cpu Nehalem "$program" --version >"$work/old-cpu" 2>&1
    status=$?
    [ "$status" -eq 70 ] && grep -q "^$name: this processor lacks AVX2 or BMI2" "$work/old-cpu" ||
      { sed 's/^/  old processor: /' "$work/old-cpu"; fail "usr/bin/$name on a processor without AVX2 exits $status without naming it"; }
  done
  qemu-x86_64 -cpu Haswell "$work/root/usr/bin/morvane-opponent" --version >"$work/new-cpu" 2>&1 &&
    grep -q '^morvane-opponent ' "$work/new-cpu" ||
    { sed 's/^/  new processor: /' "$work/new-cpu"; fail "usr/bin/morvane-opponent does not start on an emulated processor with AVX2"; }
  echo "without AVX2 or BMI2 the programs name what is missing"
fi

version=$(dpkg-deb -f "$deb" Version)
depends=$(dpkg-deb -f "$deb" Depends)
[[ $(basename "$deb") == "morvane_${version}_$(dpkg-deb -f "$deb" Architecture).deb" ]] ||
  fail "package file $(basename "$deb") is not named morvane_<version>_<arch>.deb"
read -r -a fonts < <(sed -n 's/^set(MORVANE_FONT_PACKAGES \(.*\))$/\1/p' "$root/CMakeLists.txt")
[ ${#fonts[@]} -gt 0 ] || fail "no MORVANE_FONT_PACKAGES in CMakeLists.txt"
for dep in libqt6widgets6 libcanberra0 libc6 qt6-qpa-plugins qt6-wayland "${fonts[@]}"; do
  [[ $depends == *"$dep"* ]] || fail "Depends lacks $dep: $depends"
done
zcat "$work/root/usr/share/doc/morvane/changelog.Debian.gz" | head -n1 | grep -q "^morvane ($version) " ||
  fail "the changelog's last entry is not version $version"
grep -q "<release version=\"${version%-*}\"" "$work/root/usr/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo does not list the release ${version%-*}"
# Discovery needs the Avahi daemon, the game does not.
[[ $depends != *avahi-daemon* ]] || fail "Depends names avahi-daemon: $depends"
[[ $(dpkg-deb -f "$deb" Recommends) == *avahi-daemon* ]] || fail "Recommends lacks avahi-daemon"
echo "control fields: version $version; depends $depends"

lintian --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1
sed 's/^/  lintian: /' "$work/lintian"
grep -q '^E:' "$work/lintian" && fail "lintian reports errors"
echo "lintian: no error"

dfv=$(desktop-file-validate "$work/root/usr/share/applications/$id.desktop" 2>&1)
[ $? -eq 0 ] && [ -z "$dfv" ] || fail "desktop-file-validate: $dfv"
echo "desktop-file-validate: clean"

# The desktop entry opens the match files whose type the package defines.
mime=$(sed -n 's|^MimeType=\([^;]*\);$|\1|p' "$work/root/usr/share/applications/$id.desktop")
[ -n "$mime" ] || fail "the desktop entry names no MIME type"
grep -q "<mime-type type=\"$mime\">" "$work/root/usr/share/mime/packages/$id.xml" ||
  fail "usr/share/mime/packages/$id.xml does not define $mime"
grep -q '^Exec=morvane %f$' "$work/root/usr/share/applications/$id.desktop" ||
  fail "the desktop entry does not pass a file to the game"
echo "MIME type: $mime"

appstreamcli validate --no-net "$work/root/usr/share/metainfo/$id.metainfo.xml" >"$work/appstream" 2>&1 ||
  { cat "$work/appstream"; fail "appstreamcli validate failed"; }
sed 's/^/  appstream: /' "$work/appstream"
echo "appstreamcli validate: passed"

if [ "${CI:-}" != true ] || [ "$(id -u)" -ne 0 ]; then
  echo "not installed: apt runs only as root in a throwaway environment (CI=true)"
  exit 0
fi
for tool in Xvfb xdotool xwininfo import convert; do
  command -v "$tool" >/dev/null || fail "$tool is missing"
done
dpkg -s morvane >/dev/null 2>&1 && fail "morvane is installed already; this check would remove it"

before=$(packages_now)
installed=1
DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt-get install failed"; }
[ -x /usr/bin/morvane ] || fail "no /usr/bin/morvane after installing"
echo "installed with apt"

mkdir -p "$work"/{home,config,data,cache,runtime}
chmod 700 "$work/runtime"
start_xvfb "$work" 1024x768x24 || fail "Xvfb did not start: $(tail -n 3 "$work/xvfb.log")"
export DISPLAY=$xvfb_display
(
  export QT_QPA_PLATFORM=xcb
  export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
  export XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"
  unset SESSION_MANAGER
  exec /usr/bin/morvane >"$work/app.log" 2>&1
) &
app_pid=$!
wait_for 150 xdotool search --onlyvisible --name '^Morvane \(No Entry\)$' ||
  fail "the installed game shows no main window named 'Morvane (No Entry)'"
grep -q "not found" "$work/app.log" && fail "the installed game misses data"
# The title picture at (72, 40) of the client area, the bottom 264 rows.
sleep 0.5
main=$(xdotool search --onlyvisible --name '^Morvane \(No Entry\)$' | head -n1)
eval "$(xwininfo -id "$main" | awk '/Absolute upper-left X/ {print "wx=" $4}
  /Absolute upper-left Y/ {print "wy=" $4} /Height:/ {print "wh=" $2}')"
import -window root "$work/shot.png" || fail "no screenshot"
cx=$wx
cy=$((wy + wh - 264))
title=""
for xy in "71 39" "72 40" "82 50" "100 60"; do
  read -r x y <<<"$xy"
  title+="$(convert "$work/shot.png" -format "%[hex:p{$((cx + x)),$((cy + y))}]" info: | cut -c1-6) "
done
[ "$title" = "004000 004000 004A00 005400 " ] || fail "the installed game shows no title picture: $title"
echo "the installed game starts from /usr/bin/morvane, shows its title, its data from /usr/share/morvane"
kill "$app_pid"
wait "$app_pid" 2>/dev/null
app_pid=""

DEBIAN_FRONTEND=noninteractive apt-get purge -y -q morvane >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt-get purge failed"; }
installed=0
dpkg -s morvane >/dev/null 2>&1 && fail "morvane is still installed"
while read -r f; do
  [ -e "${f#.}" ] && fail "${f#.} is left after removing the package"
done <"$work/files"
[ -e /usr/share/morvane ] && fail "/usr/share/morvane is left after removing the package"
remove_new_packages
echo "removed; nothing of the package is left"
