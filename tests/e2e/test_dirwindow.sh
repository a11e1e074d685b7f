#!/usr/bin/env bash
# Opening a drive icon with a real double-click opens one directory window on
# the drive's root, titled with the path and the label, in the view and font
# its own TaRn.ini keeps, with the status line of its counts; opening it again
# finds the same window; F5 rescans it; ending the program lists it for the
# next start, which reopens it.
source "$(dirname "$0")/lib.sh"
e2e_setup

DDIR="$E2E_TMP/ddrive"
prefix_map_drive "$WINEPREFIX" d "$DDIR" hd DEMO
mkdir -p "$DDIR/letters" "$DDIR/tools"
printf 'hello\r\n' >"$DDIR/readme.txt"
head -c 1000 /dev/zero >"$DDIR/data.bin"
head -c 2000 /dev/zero >"$DDIR/notes.doc"
# The root's own settings: List Display with unassociated files, a larger bold font.
printf '[Display]\r\nType=0\r\nIcon=1\r\nSHOWassoc=1\r\n[Fonts]\r\nSize=16\r\nWeight=700\r\n' >"$DDIR/TaRn.ini"

TITLE="D: [DEMO]"

tarn_start
open_drive_icon "D [DEMO]" "$TITLE"

# Three files (TaRn.ini is never listed) and two folders: 6 + 1000 + 2000
# bytes; the drive's label file (a dot file, reported hidden) is counted as
# hidden by the view.
status="$(wait_for_status "$TITLE" "3 File(s), 2 Folder(s), 3,007 Bytes Used, 1 Hidden By The View (")"
log "status: $status"
case "$status" in
    *" KB Free)") ;;
    *) fail "unexpected status line: '$status'" ;;
esac
screenshot "$TARN_BUILD/e2e-dirwindow.png"

# Opening the icon again brings the same window forward and reads the
# directory anew: once the new file shows in its counts the opening has been
# handled, and there is still one window.
printf 'new' >"$DDIR/again.txt"
double_click $(icon_centre "$(drive_icon_rect "D [DEMO]")")
wait_for_status "$TITLE" "4 File(s), 2 Folder(s), 3,010 Bytes Used, 1 Hidden By The View (" >/dev/null
wait_settled 10 || log "the windows did not settle after the second opening"
[ "$(window_titles wdxtarnw | grep -cxF "$TITLE")" -eq 1 ] || fail "a second window opened for $TITLE"

# F5 rescans: a new file shows in the counts.
printf 'more' >"$DDIR/later.txt"
read -r wl wt wr wb <<<"$(window_rect wdxtarnw "$TITLE")"
xdotool mousemove "$(( (wl + wr) / 2 ))" "$(( wt + 8 ))" click 1 sleep 0.3 key F5
status="$(wait_for_status "$TITLE" "5 File(s), 2 Folder(s), 3,014 Bytes Used, 1 Hidden By The View (")"
log "after F5: $status"

# The end lists the window for the next start, which reopens it.
tarnctl close || fail "no main window to close"
code="$(tarn_wait_exit 20)" || fail "tarn did not end"
[ "$code" -eq 0 ] || fail "tarn ended with $code"
START="$WINEPREFIX/drive_c/windows/TaRnSTRT.ini"
grep -q '^D:=[0-9]* [0-9]* Yarrow ' "$START" || fail "the start-up file does not list D: ($(tr '\r' ' ' <"$START" 2>/dev/null))"
grep -q '^D:=12 ' "$DDIR/TaRn.ini" || fail "no placement kept in the root's TaRn.ini"

tarn_start
wait_for_dir_window "$TITLE" || fail "the directory window did not come back at the next start"
tarnctl close || true
tarn_wait_exit 20 >/dev/null || fail "tarn did not end the second time"
log "directory window: ok"
