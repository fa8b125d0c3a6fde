# Installing into a prefix given only at install time: the program, the xscreensaver hack link
# and description, valid desktop entries (settings; the saver entry of mate-screensaver and
# xfce4-screensaver; the idle watcher's autostart entry in <prefix>/etc/xdg/autostart), the icon, the compressed man page, the copyright file and changelog; the
# installed copy counts as installed; cpack builds a Debian package with its dependencies, its
# copyright file, changelog and compressed man page, the autostart entry in /etc/xdg/autostart
# as a conffile, in which lintian (where installed) finds no
# error and no warning beyond the few allowed below.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/installed.sh"
BUILD=$(dirname "$VORTISMA")
SRC=$(cd "$(dirname "$0")/../.." && pwd)
PREFIX="$WORK/prefix"
cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null || fail "cmake --install failed"

for f in bin/vortisma libexec/xscreensaver/vortisma share/xscreensaver/config/vortisma.xml \
         share/applications/vortisma.desktop share/applications/screensavers/vortisma.desktop \
         share/icons/hicolor/scalable/apps/vortisma.svg share/man/man6/vortisma.6.gz \
         share/doc/vortisma/copyright share/doc/vortisma/changelog.gz \
         etc/xdg/autostart/vortisma-idle.desktop; do
  [ -e "$PREFIX/$f" ] || fail "not installed: $f"
done
[ ! -e "$PREFIX/share/man/man6/vortisma.6" ] || fail "the man page is installed uncompressed too"
[ "$(readlink -f "$PREFIX/libexec/xscreensaver/vortisma")" = "$(readlink -f "$PREFIX/bin/vortisma")" ] ||
  fail "the hack link does not lead to the program"
pass "every file is installed, the hack link leads to the program"

# A file compressed as `gzip -9n` does it: no name, no time stamp (the same bytes at every
# build), maximum compression; its content is the source's.
check_gzip() {
  local gz=$1 source=$2 header
  header=$(od -An -tx1 -N10 "$gz" | tr -d ' \n')
  # ID1 ID2 CM FLG MTIME(4) XFL OS: deflate, no flags (no name), no time, XFL 2 (-9).
  [[ $header == 1f8b08000000000002* ]] || fail "$gz is not compressed as gzip -9n does it: $header"
  zcat "$gz" | cmp -s - "$source" || fail "$gz is not $source compressed"
}
check_gzip "$PREFIX/share/man/man6/vortisma.6.gz" "$SRC/data/vortisma.6"
check_gzip "$PREFIX/share/doc/vortisma/changelog.gz" "$SRC/data/changelog"
cmp -s "$PREFIX/share/doc/vortisma/copyright" "$SRC/data/copyright" || fail "the copyright file is not data/copyright"
pass "the man page and changelog are compressed as gzip -9n does it; the copyright file is installed"

# The settings entry and the saver entry the desktop-entry hosts read (the latter names the
# hack link by its absolute path), and the idle watcher's autostart entry, hidden from menus,
# which GNOME and KDE Plasma start at login.
check_desktop_entries() {
  local root=$1 hack=$2 sysconf=$3
  local settings="$root/share/applications/vortisma.desktop"
  local saver="$root/share/applications/screensavers/vortisma.desktop"
  local autostart="$sysconf/xdg/autostart/vortisma-idle.desktop"
  desktop-file-validate "$settings" || fail "the desktop entry does not validate"
  grep -q '^Exec=vortisma --settings$' "$settings" || fail "the desktop entry does not open the Properties dialog"
  desktop-file-validate "$saver" || fail "the saver entry does not validate"
  grep -qxF "Exec=$hack --root" "$saver" || fail "the saver entry does not run $hack --root: $(grep '^Exec=' "$saver")"
  grep -qxF "TryExec=$hack" "$saver" || fail "the saver entry's TryExec is not $hack: $(grep '^TryExec=' "$saver")"
  grep -qx 'Categories=Screensaver;' "$saver" || fail "the saver entry is not in the Screensaver category"
  grep -qx 'OnlyShowIn=MATE;XFCE;' "$saver" || fail "the saver entry is not shown only in MATE and Xfce"
  ! grep -q '^NoDisplay=' "$saver" || fail "the saver entry is hidden (NoDisplay)"
  desktop-file-validate "$autostart" || fail "the autostart entry does not validate"
  grep -qx 'Exec=vortisma --idle' "$autostart" || fail "the autostart entry does not start the watcher: $(grep '^Exec=' "$autostart")"
  grep -qx 'NoDisplay=true' "$autostart" || fail "the autostart entry is shown in menus"
  grep -qx 'X-GNOME-Autostart-enabled=true' "$autostart" || fail "the autostart entry is not enabled for GNOME"
  ! grep -Eq '^(OnlyShowIn|NotShowIn|Hidden)=' "$autostart" || fail "the autostart entry is kept from some desktops"
}
check_desktop_entries "$PREFIX" "$PREFIX/libexec/xscreensaver/vortisma" "$PREFIX/etc"
XML="$PREFIX/share/xscreensaver/config/vortisma.xml"
grep -q '<command arg="--root"/>' "$XML" || fail "the description does not start the hack with --root"
grep -q 'arg="--delay %"' "$XML" && grep -q 'arg-set="--fps"' "$XML" || fail "no delay or fps option in the description"
# The settings for one run, each within the bounds the program holds it to, and the themes.
for option in "--stars % 10 9999" "--galaxies % 1 999" "--pixel-size % 1 9"; do
  read -r name _ low high <<<"$option"
  tr '\n' ' ' < "$XML" | grep -Eq "arg=\"$name %\"[^>]* low=\"$low\" high=\"$high\"" ||
    fail "the description offers no $name from $low to $high"
done
for n in 1 2 3 4 5; do
  grep -q "arg-set=\"--universe-theme $n\"" "$XML" || fail "the description offers no universe theme $n"
done
if command -v xmllint >/dev/null; then xmllint --noout "$XML" || fail "the description is not well-formed XML"
else leave_out "xmllint is not installed: whether the description is well-formed XML"; fi
grep -q 'vortisma --settings' "$XML" || fail "the description does not name the settings command"
MAN="$WORK/man.txt"
zcat "$PREFIX/share/man/man6/vortisma.6.gz" | sed 's/\\-/-/g' > "$MAN"   # roff's \- is a plain dash
for word in --root --window-id --delay --fps --seed --snapshot --frames --size --settings \
            --password --saver --idle --preview --import --help --version --universe-theme --stars --galaxies \
            --pixel-size SIGUSR1 XSCREENSAVER_WINDOW XDG_RUNTIME_DIR DISPLAY "STARTING WHEN IDLE" vortisma-idle.desktop; do
  grep -q -- "$word" "$MAN" || fail "the man page does not mention $word"
done
for section in FILES ENVIRONMENT "EXIT STATUS" "SEE ALSO"; do
  grep -q "^.SH $section" "$MAN" || fail "the man page has no $section"
done
pass "desktop entries validate; description and man page are complete"

# The installed copy counts as installed: a mouse movement past the threshold ends it. Each
# copy is moved past the second after it parked the pointer, in which movement is ignored.
start_x 640x480x24
mkdir -p "$XDG_CONFIG_HOME/Mirandel"
printf '[%%General]\nAnimationType=1\n' > "$CONF"
"$PREFIX/bin/vortisma" & P=$!
WIN=$(wait_window $P 10) || fail "the installed copy shows no window"
wait_parked "$WIN" || fail "the installed copy did not park the pointer: $(xdotool getmouselocation)"
after_park 1300
xdotool mousemove 10 10; sleep 0.2; xdotool mousemove 200 200
wait_exit $P 5 || fail "the installed copy did not end on a mouse movement (status $?)"
pass "a copy installed at install time counts as installed"
# The copy in the build folder does not: its stars go on moving after the movements.
"$VORTISMA" & P=$!
WIN=$(wait_window $P 10) || fail "the build copy shows no window"
wait_parked "$WIN" || fail "the build copy did not park the pointer: $(xdotool getmouselocation)"
after_park 1300
xdotool mousemove 10 10; sleep 0.2; xdotool mousemove 200 200
if ! WHY=$(wait_moving "$WIN"); then
  alive $P || fail "the build copy ended on a mouse movement"
  fail "the build copy stands still after a mouse movement: $WHY"
fi
alive $P || fail "the build copy ended on a mouse movement"
kill $P; wait_exit $P 5 || true
pass "the build copy does not"

# Tags lintian may give the package that it cannot help, each with why. Only error (E:) and
# warning (W:) tags fail the test; info and pedantic ones are printed and never fail it.
LINTIAN_ALLOWED=(
  # one tag a line, with the reason it cannot be fixed in the packaging:
  # tag-name   # why
  # (none today: lintian 2.116 gives the package no error and no warning)
)

if command -v dpkg-shlibdeps >/dev/null; then
  DEB=$(build_deb "$WORK/pkg") || exit 1
  field() { dpkg-deb -f "$DEB" "$1"; }
  DEPENDS=$(field Depends)
  # The libraries (dpkg-shlibdeps), the Qt the program's private-API use was built against and
  # Qt's two platform plugins.
  for dep in libqt6widgets6 libqt6gui6 libqt6core6 libqt6network6 libx11-6 libxext6 libwayland-client0 \
             qt6-qpa-plugins qt6-wayland 'qt6-base-abi (= '; do
    grep -qF "$dep" <<<"$DEPENDS" || fail "the package does not depend on $dep: $DEPENDS"
  done
  for host in xscreensaver mate-screensaver xfce4-screensaver; do
    ! grep -qw "$host" <<<"$DEPENDS, $(field Recommends)" || fail "the package needs the host $host"
    grep -qw "$host" <<<"$(field Suggests)" || fail "the package does not suggest $host"
    grep -qw "$host" <<<"$(field Enhances)" || fail "the package does not enhance $host"
  done
  grep -qw fonts-dejavu-core <<<"$(field Recommends)" || fail "the package does not recommend a font"
  # Installed-Size as dpkg measures it: within one KiB per file, link and directory of the
  # files' sizes (CPack's own count had the program twice, through the hack link).
  read -r bytes entries < <(dpkg-deb --fsys-tarfile "$DEB" | tar -tv |
                            awk '{ n++; if ($1 ~ /^-/) b += $3 } END { print b, n }')
  size=$(field Installed-Size)
  (( size * 1024 >= bytes && size <= bytes / 1024 + entries + 1 )) ||
    fail "Installed-Size $size KiB is not the files' size ($bytes bytes in $entries entries)"

  CONTENTS=$(dpkg-deb -c "$DEB")
  grep -q "./usr/libexec/xscreensaver/vortisma -> ../../bin/vortisma" <<<"$CONTENTS" ||
    fail "the package has no hack link"
  grep -q "./usr/share/xscreensaver/config/vortisma.xml" <<<"$CONTENTS" || fail "no description in the package"
  grep -q '^-rw-r--r-- root/root .* ./usr/share/doc/vortisma/copyright$' <<<"$CONTENTS" ||
    fail "no copyright file of mode 0644 in the package"
  grep -q ' ./usr/share/doc/vortisma/changelog.gz$' <<<"$CONTENTS" || fail "no changelog in the package"
  grep -q ' ./usr/share/man/man6/vortisma.6.gz$' <<<"$CONTENTS" || fail "no compressed man page in the package"
  ! grep -q ' ./usr/share/man/man6/vortisma.6$' <<<"$CONTENTS" || fail "an uncompressed man page in the package"
  grep -q '^-rw-r--r-- root/root .* ./etc/xdg/autostart/vortisma-idle.desktop$' <<<"$CONTENTS" ||
    fail "no autostart entry of mode 0644 in /etc/xdg/autostart in the package"
  ! grep -q ' ./usr/etc/' <<<"$CONTENTS" || fail "the package has files in /usr/etc"
  [ "$(dpkg-deb --info "$DEB" conffiles)" = /etc/xdg/autostart/vortisma-idle.desktop ] ||
    fail "the autostart entry is not the package's one conffile: $(dpkg-deb --info "$DEB" conffiles 2>&1)"
  ROOT="$WORK/deb"
  dpkg-deb -x "$DEB" "$ROOT"
  check_gzip "$ROOT/usr/share/man/man6/vortisma.6.gz" "$SRC/data/vortisma.6"
  check_gzip "$ROOT/usr/share/doc/vortisma/changelog.gz" "$SRC/data/changelog"
  zcat "$ROOT/usr/share/doc/vortisma/changelog.gz" > "$WORK/changelog"
  [ "$(dpkg-parsechangelog -l "$WORK/changelog" -S Version)" = "$(field Version)" ] ||
    fail "the changelog's last entry is not of version $(field Version)"
  grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' \
    "$ROOT/usr/share/doc/vortisma/copyright" || fail "the copyright file is not in Debian's machine-readable format"
  check_desktop_entries "$ROOT/usr" /usr/libexec/xscreensaver/vortisma "$ROOT/etc"
  pass "cpack builds $(basename "$DEB"): Depends: $DEPENDS; Recommends: $(field Recommends);" \
       "Suggests: $(field Suggests); Enhances: $(field Enhances); Installed-Size: $size"

  if command -v lintian >/dev/null; then
    lintian --pedantic --display-info --fail-on none "$DEB" > "$WORK/lintian.txt" 2> "$WORK/lintian.err" ||
      { cat "$WORK/lintian.err" >&2; fail "lintian did not run"; }
    cat "$WORK/lintian.txt"
    bad=$(awk '$1 ~ /^[EW]:$/ { print $3 }' "$WORK/lintian.txt" | sort -u)
    for tag in $bad; do
      allowed=0
      for a in "${LINTIAN_ALLOWED[@]}"; do [ "$tag" = "$a" ] && allowed=1; done
      [ $allowed = 1 ] || fail "lintian: $tag ($(grep -m1 " $tag\b" "$WORK/lintian.txt"))"
    done
    pass "lintian finds no error or warning beyond the allowed ones"
  else
    leave_out "lintian is not installed: the package's lintian check"
  fi
else
  leave_out "dpkg-shlibdeps is not installed: the .deb package and its lintian check"
fi
end_test
