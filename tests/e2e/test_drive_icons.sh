#!/usr/bin/env bash
# Every drive lies on the desktop as an icon titled with its letter and label,
# drawn as its picture with the title below; an icon dragged elsewhere comes
# back there at the next start; opening an icon keeps it an icon; a right
# double-click runs the undelete program on that drive; Alt+Esc reaches the
# icons and Enter opens the active one. A directory window
# minimized is an icon too: opened again where it was, and an icon still at
# the next start.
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
tarnctl list | awk -F'\t' -v t="$D_TITLE" '$1 == "wdxtarnhard" && $2 == t && $4 == 1 && $5 == 1 { f = 1 } END { exit !f }' \
    || fail "the D icon is not an icon"
ART="$TARN_ROOT/src/resources/art"
# Every drive icon and the program's icon: a picture with its title below.
icon_count=0
while IFS=$'\t' read -r cls title rect _; do
    case "$cls" in
        wdxtarn) art=tarn ;;
        wdxtarnhard) art=diskhard ;;
        wdxtarnremote) art=diskremote ;;
        wdxtarnremovable) art=diskremovable ;;
        *) continue ;;
    esac
    shows_icon "$rect" "$ART/$art.ico" || fail "the icon '$title' ($cls) does not look like an icon"
    icon_count=$(( icon_count + 1 ))
done < <(tarnctl list)
[ "$icon_count" -ge 4 ] || fail "only $icon_count icons on the desktop (C, D, Z and the program's)"
screenshot "$TARN_BUILD/e2e-drive-icons.png"

# Alt+Esc goes from window to window, icons among them; Enter on the active
# C icon opens the drive.
for i in $(seq 1 8); do
    [ "$(tarnctl active)" = $'wdxtarnhard\tC' ] && break
    xdotool key alt+Escape
    sleep 0.5
done
[ "$(tarnctl active)" = $'wdxtarnhard\tC' ] || fail "Alt+Esc never reached the C icon (active: $(tarnctl active))"
xdotool key Return
wait_for_dir_window "C: " || fail "Enter on the active C icon opened no directory window ($(window_titles wdxtarnw | tr '\n' '|'))"
tarnctl list | awk -F'\t' '$1 == "wdxtarnhard" && $2 == "C " && $4 == 1 { f = 1 } END { exit !f }' \
    || fail "Enter opened the C icon itself"
# Closed by the user: not reopened at the next start.
tarnctl close wdxtarnw

# Drag the D icon to the right of the desktop, where the directory windows
# opened below (at the top left, three quarters of the screen) leave it seen.
read -r l t r b <<<"$(window_rect wdxtarnhard "$D_TITLE")"
log "D icon at $l $t $r $b"
read -r x y <<<"$(icon_centre "$l $t $r $b")"
drag "$x" "$y" 900 300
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
read -r mx my <<<"$(icon_centre "$moved")"
double_click "$mx" "$my"
sleep 1
wait_for_title wdxtarnhard "D [RELABELLED]" || fail "opening did not show the new label ($(window_titles wdxtarnhard | tr '\n' '|'))"
[ "$(window_rect wdxtarnhard "D [RELABELLED]")" = "$moved" ] || fail "opening moved the D icon"
tarnctl list | awk -F'\t' '$1 == "wdxtarnhard" && $2 == "D [RELABELLED]" && $4 == 1 && $5 == 1 { f = 1 } END { exit !f }' \
    || fail "the D icon was opened instead of staying an icon"
wait_for_dir_window "D: [RELABELLED]" || fail "opening the D icon opened no directory window ($(window_titles wdxtarnw | tr '\n' '|'))"
printf 'VERYLONGLBL\n' >"$DDIR/.windows-label"
double_click "$mx" "$my"
wait_for_title wdxtarnhard "$D_TITLE" || fail "the D icon did not take its label back when opened"

# A right double-click runs the undelete program with D: as the current drive.
# The icon lies right of where the directory windows open: still uncovered.
rm -f "$WINEPREFIX/drive_c/undelete-cwd.txt"
double_click "$mx" "$my" 3
for i in $(seq 1 50); do [ -s "$WINEPREFIX/drive_c/undelete-cwd.txt" ] && break; sleep 0.2; done
cwd="$(tr -d '\r\n' <"$WINEPREFIX/drive_c/undelete-cwd.txt" 2>/dev/null || true)"
[ "${cwd:0:2}" = "D:" ] || fail "the undelete program ran in '$cwd', not on D:"
xdotool key Escape 2>/dev/null || true

# The directory window opened from D: minimized with its minimize button is
# an icon (a folder with the title below), and a double-click opens it again
# where it was.
DIR_TITLE="D: [VERYLONGLBL]"
read -r wl wt wr wb <<<"$(window_rect wdxtarnw "$DIR_TITLE")"
[ -n "${wb:-}" ] || fail "no directory window '$DIR_TITLE'"
xdotool mousemove "$(( wr - 50 ))" "$(( wt + 12 ))" sleep 0.3 click 1
for i in $(seq 1 25); do
    tarnctl list | awk -F'\t' -v t="$DIR_TITLE" '$1 == "wdxtarnw" && $2 == t && $4 == 1 { f = 1 } END { exit !f }' && break
    sleep 0.2
done
dir_icon="$(window_rect wdxtarnw "$DIR_TITLE")"
log "directory window $wl $wt $wr $wb minimized to $dir_icon"
tarnctl list | awk -F'\t' -v t="$DIR_TITLE" '$1 == "wdxtarnw" && $2 == t && $4 == 1 { f = 1 } END { exit !f }' \
    || fail "the minimize button did not make the directory window an icon"
shows_icon "$dir_icon" "$ART/folder.ico" || fail "the minimized directory window does not look like an icon"
double_click $(icon_centre "$dir_icon")
for i in $(seq 1 25); do [ "$(window_rect wdxtarnw "$DIR_TITLE")" = "$wl $wt $wr $wb" ] && break; sleep 0.2; done
[ "$(window_rect wdxtarnw "$DIR_TITLE")" = "$wl $wt $wr $wb" ] \
    || fail "the directory window came back at $(window_rect wdxtarnw "$DIR_TITLE"), not at $wl $wt $wr $wb"
# Minimized again, it stays an icon across the restart.
xdotool mousemove "$(( wr - 50 ))" "$(( wt + 12 ))" sleep 0.3 click 1
for i in $(seq 1 25); do [ "$(window_rect wdxtarnw "$DIR_TITLE")" = "$dir_icon" ] && break; sleep 0.2; done
[ "$(window_rect wdxtarnw "$DIR_TITLE")" = "$dir_icon" ] || fail "minimized again, the window's icon is at $(window_rect wdxtarnw "$DIR_TITLE"), not at $dir_icon"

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
wait_for_dir_window "$DIR_TITLE" || fail "the minimized directory window was not reopened"
for i in $(seq 1 25); do [ "$(window_rect wdxtarnw "$DIR_TITLE")" = "$dir_icon" ] && break; sleep 0.2; done
[ "$(window_rect wdxtarnw "$DIR_TITLE")" = "$dir_icon" ] \
    || fail "the directory window came back as $(window_rect wdxtarnw "$DIR_TITLE"), not as its icon at $dir_icon"
double_click $(icon_centre "$dir_icon")
for i in $(seq 1 25); do [ "$(window_rect wdxtarnw "$DIR_TITLE")" = "$wl $wt $wr $wb" ] && break; sleep 0.2; done
[ "$(window_rect wdxtarnw "$DIR_TITLE")" = "$wl $wt $wr $wb" ] \
    || fail "after the restart the directory window opened at $(window_rect wdxtarnw "$DIR_TITLE"), not at $wl $wt $wr $wb"

tarnctl close || true
tarn_wait_exit 20 >/dev/null || fail "tarn did not end the second time"
[ "$(grep '^TaRn=' "$INI")" = "$main_before" ] || fail "the main icon moved between starts"
log "drive icons: ok"
