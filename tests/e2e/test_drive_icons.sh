#!/usr/bin/env bash
# Every drive lies on the desktop as an icon titled with its letter and label;
# an icon dragged elsewhere comes back there at the next start; opening an icon
# keeps it an icon; a right double-click runs the undelete program on that drive.
source "$(dirname "$0")/lib.sh"
e2e_setup

DDIR="$E2E_TMP/ddrive"
prefix_map_drive "$WINEPREFIX" d "$DDIR" hd VERYLONGLBL
INI="$WINEPREFIX/drive_c/windows/TaRn.ini"
# The undelete program leaves the directory it was started in.
printf '[Undelete]\r\nProg=cmd /c cd > C:\\undelete-cwd.txt\r\n' >"$INI"

D_TITLE="D [VERYLONGLBL]"

wait_for_title() {
    local cls="$1" title="$2" i
    for i in $(seq 1 50); do
        window_titles "$cls" | grep -qxF "$title" && return 0
        sleep 0.2
    done
    return 1
}

tarn_start
wait_for_title wdxtarnhard "$D_TITLE" || fail "no icon titled '$D_TITLE' (hard icons: $(window_titles wdxtarnhard | tr '\n' '|'))"
wait_for_title wdxtarnhard "C" || fail "no icon titled 'C' (hard icons: $(window_titles wdxtarnhard | tr '\n' '|'))"
tarnctl list | awk -F'\t' -v t="$D_TITLE" '$1 == "wdxtarnhard" && $2 == t && $5 == 1 { f = 1 } END { exit !f }' \
    || fail "the D icon is not minimized"

# Drag the D icon to the middle of the desktop.
read -r l t r b <<<"$(window_rect wdxtarnhard "$D_TITLE")"
log "D icon at $l $t $r $b"
drag "$(( l + 60 ))" "$(( t + 12 ))" 420 300
icon_left_its_place() { [ "$(window_rect wdxtarnhard "$D_TITLE")" != "$l $t $r $b" ]; }
wait_until 10 icon_left_its_place || true
wait_settled 10 || log "the windows did not settle after the drag"
moved="$(window_rect wdxtarnhard "$D_TITLE")"
log "D icon dragged to $moved"
[ "$moved" != "$l $t $r $b" ] || fail "the drag did not move the D icon"

# The disk is relabelled while Tarn runs: opening the icon shows the new
# label in its title and leaves it an icon.
printf 'RELABELLED\n' >"$DDIR/.windows-label"
read -r ml mt mr mb <<<"$moved"
double_click "$(( ml + 60 ))" "$(( mt + 12 ))"
sleep 1
wait_for_title wdxtarnhard "D [RELABELLED]" || fail "opening did not show the new label ($(window_titles wdxtarnhard | tr '\n' '|'))"
[ "$(window_rect wdxtarnhard "D [RELABELLED]")" = "$moved" ] || fail "opening moved the D icon"
tarnctl list | awk -F'\t' '$1 == "wdxtarnhard" && $2 == "D [RELABELLED]" && $5 == 1 { f = 1 } END { exit !f }' \
    || fail "the D icon was opened instead of staying an icon"
printf 'VERYLONGLBL\n' >"$DDIR/.windows-label"
double_click "$(( ml + 60 ))" "$(( mt + 12 ))"
wait_for_title wdxtarnhard "$D_TITLE" || fail "the D icon did not take its label back when opened"

# A right double-click runs the undelete program with D: as the current drive.
# The reopened window came forward over the icon: closed, it uncovers it.
tarnctl close wdxtarnw || fail "no directory window after opening D"
for i in $(seq 1 50); do [ -z "$(window_titles wdxtarnw)" ] && break; sleep 0.2; done
rm -f "$WINEPREFIX/drive_c/undelete-cwd.txt"
double_click "$(( ml + 60 ))" "$(( mt + 12 ))" 3
for i in $(seq 1 50); do [ -s "$WINEPREFIX/drive_c/undelete-cwd.txt" ] && break; sleep 0.2; done
cwd="$(tr -d '\r\n' <"$WINEPREFIX/drive_c/undelete-cwd.txt" 2>/dev/null || true)"
[ "${cwd:0:2}" = "D:" ] || fail "the undelete program ran in '$cwd', not on D:"
xdotool key Escape 2>/dev/null || true

# End the program; the placements are saved.
tarnctl close || fail "no main window to close"
code="$(tarn_wait_exit 20)" || fail "tarn did not end"
[ "$code" -eq 0 ] || fail "tarn ended with $code"
grep -q '^D=12 ' "$INI" || fail "no placement saved for D: $(tr '\r' ' ' <"$INI")"
grep -q '^TaRn=12 ' "$INI" || fail "no placement saved for the main window"
main_before="$(grep '^TaRn=' "$INI")"

# Next start: the icon is where it was left.
tarn_start
wait_for_title wdxtarnhard "$D_TITLE" || fail "no D icon at the second start"
again="$(window_rect wdxtarnhard "$D_TITLE")"
log "D icon at the second start: $again"
[ "$again" = "$moved" ] || fail "the D icon came back at $again, not at $moved"

tarnctl close || true
tarn_wait_exit 20 >/dev/null || fail "tarn did not end the second time"
[ "$(grep '^TaRn=' "$INI")" = "$main_before" ] || fail "the main icon moved between starts"
log "drive icons: ok"
