#!/usr/bin/env bash
# The program starts with its icon (its picture with "TaRn" below) in the
# bottom right corner, a second start hands over to the first copy, and a
# double-click on the icon ends it cleanly.
source "$(dirname "$0")/lib.sh"
e2e_setup
# The undelete program leaves a trace that it ran.
printf '[Undelete]\r\nProg=cmd /c echo ran > C:\\undelete-ran.txt\r\n' >"$WINEPREFIX/drive_c/windows/TaRn.ini"
tarn_start

read -r l t r b <<<"$(window_rect wdxtarn TaRn)"
[ -n "${b:-}" ] || fail "no main window"
W=${E2E_SCREEN%x*}; H=${E2E_SCREEN#*x}
log "main icon at $l $t $r $b on ${W}x$H"
[ "$r" -eq "$W" ] && [ "$b" -eq "$H" ] || fail "the icon is not in the bottom right corner: $l $t $r $b"
tarnctl list | awk -F'\t' '$1 == "wdxtarn" && $4 == 1 && $5 == 1 { f = 1 } END { exit !f }' || fail "the main window is not an icon"
shows_icon "$l $t $r $b" "$TARN_ROOT/src/resources/art/tarn.ico" || fail "the program's icon does not look like an icon"
read -r x y <<<"$(icon_centre "$l $t $r $b")"

# A second copy signals the first and ends with 0, showing nothing.
# Another program takes the focus first, so the hand-over is what activates us.
wine notepad >/dev/null 2>&1 &
tarnctl wait Notepad 20 || fail "notepad did not start"
active_is() { [ "$(tarnctl active | cut -f1)" = "$1" ]; }
wait_until 10 active_is Notepad || fail "notepad did not become active"
second=0
wine "$TARN_BUILD/tarn.exe" >/dev/null 2>&1 || second=$?
[ "$second" -eq 0 ] || fail "the second copy ended with $second"
# Once the first copy is active it has handled the hand-over; the windows
# then settle, and there is still one main window.
wait_until 10 active_is wdxtarn || fail "the first copy was not activated (active: $(tarnctl active || true))"
wait_settled 10 || log "the windows did not settle after the hand-over"
[ "$(window_titles wdxtarn | wc -l)" -eq 1 ] || fail "a second main window appeared"

# A right double-click on the icon runs the undelete program.
rm -f "$WINEPREFIX/drive_c/undelete-ran.txt"
double_click "$x" "$y" 3
for i in $(seq 1 50); do [ -s "$WINEPREFIX/drive_c/undelete-ran.txt" ] && break; sleep 0.2; done
[ -s "$WINEPREFIX/drive_c/undelete-ran.txt" ] || fail "a right double-click on the icon did not run the undelete program"

# A left double-click on the icon ends the program with 0 and no message box.
double_click "$x" "$y"
code="$(tarn_wait_exit 20)" || { message_box_shown && fail "a message box is up at exit"; fail "tarn did not end"; }
[ "$code" -eq 0 ] || fail "tarn ended with $code"
[ ! -f "$WINEPREFIX/drive_c/windows/TaRnSTRT.ini" ] || fail "the start-up file survived a closing with no directory windows"
tarnctl close Notepad || true
log "startup: ok"
