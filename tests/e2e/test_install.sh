# Installing into a prefix given only at install time: the program, the xscreensaver hack link
# and description, a valid desktop entry, the icon and the man page; the installed copy counts
# as installed; cpack builds a Debian package with its dependencies.
source "$(dirname "$0")/lib.sh"
BUILD=$(dirname "$VORTISMA")
PREFIX="$WORK/prefix"
cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null || fail "cmake --install failed"

for f in bin/vortisma libexec/xscreensaver/vortisma share/xscreensaver/config/vortisma.xml \
         share/applications/vortisma.desktop share/icons/hicolor/scalable/apps/vortisma.svg \
         share/man/man6/vortisma.6; do
  [ -e "$PREFIX/$f" ] || fail "not installed: $f"
done
[ "$(readlink -f "$PREFIX/libexec/xscreensaver/vortisma")" = "$(readlink -f "$PREFIX/bin/vortisma")" ] ||
  fail "the hack link does not lead to the program"
pass "every file is installed, the hack link leads to the program"

desktop-file-validate "$PREFIX/share/applications/vortisma.desktop" || fail "the desktop entry does not validate"
grep -q '^Exec=vortisma --settings$' "$PREFIX/share/applications/vortisma.desktop" ||
  fail "the desktop entry does not open the Properties dialog"
XML="$PREFIX/share/xscreensaver/config/vortisma.xml"
grep -q '<command arg="--root"/>' "$XML" || fail "the description does not start the hack with --root"
grep -q 'arg="--delay %"' "$XML" && grep -q 'arg-set="--fps"' "$XML" || fail "no delay or fps option in the description"
grep -q 'vortisma --settings' "$XML" || fail "the description does not name the settings command"
MAN="$WORK/man.txt"
sed 's/\\-/-/g' "$PREFIX/share/man/man6/vortisma.6" > "$MAN"   # roff's \- is a plain dash
for word in --root --window-id --delay --fps --seed --snapshot --frames --size --settings \
            --password --saver --preview --import --help --version XSCREENSAVER_WINDOW XDG_RUNTIME_DIR DISPLAY; do
  grep -q -- "$word" "$MAN" || fail "the man page does not mention $word"
done
for section in FILES ENVIRONMENT "EXIT STATUS" "SEE ALSO"; do
  grep -q "^.SH $section" "$MAN" || fail "the man page has no $section"
done
pass "desktop entry validates; description and man page are complete"

# The installed copy counts as installed: a mouse movement past the threshold ends it.
start_x 640x480x24
mkdir -p "$XDG_CONFIG_HOME/Mirandel"
printf '[%%General]\nAnimationType=1\n' > "$CONF"
"$PREFIX/bin/vortisma" & P=$!
wait_window $P 10 >/dev/null || fail "the installed copy shows no window"
sleep 1.3
xdotool mousemove 10 10; sleep 0.2; xdotool mousemove 200 200
wait_exit $P 5 || fail "the installed copy did not end on a mouse movement (status $?)"
pass "a copy installed at install time counts as installed"
# The copy in the build folder does not.
"$VORTISMA" & P=$!
wait_window $P 10 >/dev/null || fail "the build copy shows no window"
sleep 1.3
xdotool mousemove 10 10; sleep 0.2; xdotool mousemove 200 200; sleep 1
alive $P || fail "the build copy ended on a mouse movement"
kill $P; wait_exit $P 5 || true
pass "the build copy does not"

if command -v dpkg-shlibdeps >/dev/null; then
  cpack --config "$BUILD/CPackConfig.cmake" -B "$WORK/pkg" >/dev/null || fail "cpack failed"
  DEB=$(ls "$WORK"/pkg/*.deb)
  DEPENDS=$(dpkg-deb -f "$DEB" Depends)
  for dep in libqt6widgets6 libx11-6 qt6-qpa-plugins; do
    grep -q "$dep" <<<"$DEPENDS" || fail "the package does not depend on $dep: $DEPENDS"
  done
  dpkg-deb -c "$DEB" | grep -q "./usr/libexec/xscreensaver/vortisma -> ../../bin/vortisma" ||
    fail "the package has no hack link"
  dpkg-deb -c "$DEB" | grep -q "./usr/share/xscreensaver/config/vortisma.xml" || fail "no description in the package"
  pass "cpack builds $(basename "$DEB") depending on $DEPENDS"
fi
