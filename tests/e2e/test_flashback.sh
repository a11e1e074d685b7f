#!/usr/bin/env bash
# FlashBack across two runs: a drive opened into a directory window is
# recorded, and the program's end writes it into TaRnFLSH.ini beside an
# entry the file already held; at the next start the FlashBack popup of the
# program's icon lists both, and choosing them with the keyboard launches
# the program and opens the directory again.
source "$(dirname "$0")/lib.sh"
e2e_setup

DDIR="$E2E_TMP/ddrive"
prefix_map_drive "$WINEPREFIX" d "$DDIR" hd DEMO
mkdir -p "$DDIR/letters"
printf 'hello\r\n' >"$DDIR/readme.txt"
FLASH="$WINEPREFIX/drive_c/windows/TaRnFLSH.ini"
# An older launch of Notepad, as an earlier run left it.
printf '[FlashBack]\r\nc:\\windows\\notepad.exe=5f000000 1\r\n' >"$FLASH"

TITLE="D: [DEMO]"

# The title of the directory window of drive D, in whichever case it came.
d_window() { window_titles wdxtarnw | grep -ix "d: \[DEMO\]" | head -n 1; }

wait_for() {
    local i
    for i in $(seq 1 50); do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}
d_window_shown() { [ -n "$(d_window)" ]; }
d_window_gone() { [ -z "$(d_window)" ]; }
notepad_shown() { tarnctl list | awk -F'\t' '$2 ~ /Notepad/ { f = 1 } END { exit !f }'; }

# Reads the list file as "key value" lines, in its order.
flash_entries() { tr -d '\r' <"$FLASH" | awk -F= 'NR > 1 { print $1 " " $2 }'; }

tarn_start
read -r l t r b <<<"$(window_rect wdxtarnhard "D [DEMO]")"
[ -n "${b:-}" ] || fail "no D icon ($(window_titles wdxtarnhard | tr '\n' '|'))"
double_click $(icon_centre "$l $t $r $b")
wait_for d_window_shown || fail "no directory window titled '$TITLE'"
wait_settled 10 || log "the windows did not settle after the opening"
# Closed by the user: the window is not reopened at the next start, only
# FlashBack remembers it.
tarnctl close wdxtarnw
wait_for d_window_gone || fail "the directory window did not close"

tarnctl close || fail "no main window to close"
code="$(tarn_wait_exit 20)" || fail "tarn did not end"
[ "$code" -eq 0 ] || fail "tarn ended with $code"

entries="$(flash_entries)"
log "TaRnFLSH.ini: $(tr '\n' '|' <<<"$entries")"
[ "$(sed -n 1p <<<"$entries")" != "" ] || fail "TaRnFLSH.ini is empty"
# Recorded as opened, in its own case: the drive icon opens "D:".
grep -Eq '^D: [0-9a-f]+ 0$' <<<"$(sed -n 1p <<<"$entries")" ||
    fail "the opened drive is not the first entry: $(tr '\n' '|' <<<"$entries")"
[ "$(sed -n 2p <<<"$entries")" = 'c:\windows\notepad.exe 5f000000 1' ] ||
    fail "the earlier entry was not kept as it was: $(tr '\n' '|' <<<"$entries")"
[ "$(grep -c . <<<"$entries")" -eq 2 ] || fail "unexpected entries: $(tr '\n' '|' <<<"$entries")"
stamp_before="$(sed -n 1p <<<"$entries" | awk '{ print $2 }')"

tarn_start

# The open menus (class #32768).
open_menus() { tarnctl list | awk -F'\t' '$1 == "#32768" && $5 == 1' | grep -c . || true; }
menus_open() { [ "$(open_menus)" -ge "$1" ]; }

# Opens the FlashBack popup of the program's icon: a click on the icon opens
# its system menu, "f" its "&FlashBack" popup with the first entry chosen.
open_flashback() {
    local ml mt mr mb mx my
    read -r ml mt mr mb <<<"$(window_rect wdxtarn TaRn)"
    [ -n "${mb:-}" ] || fail "no program icon"
    read -r mx my <<<"$(icon_centre "$ml $mt $mr $mb")"
    xdotool mousemove "$mx" "$my" sleep 0.3 click 1
    wait_until 10 menus_open 1 || fail "the program's system menu did not open"
    xdotool key f
    wait_until 10 menus_open 2 || fail "the FlashBack popup did not open"
}

# The second entry, Notepad, launched from the popup.
open_flashback
# The FlashBack popup exists once the start-up command has run, and a menu
# opens only after it ended, its reopening of windows included: the start
# has been handled, and the window closed by the user has not come back.
[ -z "$(d_window)" ] || fail "the directory window closed by the user came back"
screenshot "$E2E_TMP/flashback-popup.png"
xdotool key Down sleep 0.3 key Return
wait_for notepad_shown || fail "choosing the Notepad entry launched nothing"
notepad="$(tarnctl list | awk -F'\t' '$2 ~ /Notepad/ { print $1 " " $2; exit }')"
log "launched: $notepad"
tarnctl close "${notepad%% *}" || true
notepad_gone() { ! notepad_shown; }
wait_for notepad_gone || fail "Notepad did not close"

# Notepad's launch moved it to the top: the drive is the second entry now.
open_flashback
xdotool key Down sleep 0.3 key Return
wait_for d_window_shown || fail "choosing the drive's entry opened no directory window ($(window_titles wdxtarnw | tr '\n' '|'))"
log "opened: $(d_window)"

tarnctl close || true
tarn_wait_exit 20 >/dev/null || fail "tarn did not end the second time"
entries="$(flash_entries)"
log "TaRnFLSH.ini: $(tr '\n' '|' <<<"$entries")"
# Both were used again: the drive last, then Notepad, each with a new stamp.
first="$(sed -n 1p <<<"$entries")"
second="$(sed -n 2p <<<"$entries")"
grep -Eq '^D: [0-9a-f]+ 0$' <<<"$first" || fail "the drive is not first after its use: $(tr '\n' '|' <<<"$entries")"
grep -Eq '^c:\\windows\\notepad\.exe [0-9a-f]+ 1$' <<<"$second" ||
    fail "Notepad is not second after its launch: $(tr '\n' '|' <<<"$entries")"
[ "$(( 16#$(awk '{ print $2 }' <<<"$second") ))" -gt "$(( 16#5f000000 ))" ] || fail "Notepad's stamp did not change"
[ "$(( 16#$(awk '{ print $2 }' <<<"$first") ))" -ge "$(( 16#$stamp_before ))" ] || fail "the drive's stamp went back"
log "flashback: ok"
