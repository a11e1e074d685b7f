#!/usr/bin/env bash
# Real names end to end: the start-up file names "My Documents" in other
# spellings (lower case, through "..", with a trailing backslash) and one
# window opens, titled with the long path, listing its five "letter N.txt";
# a drag of "Meeting Notes 2024.txt" onto another drive's icon creates
# exactly that name there; the next start reopens the long-named window.
source "$(dirname "$0")/lib.sh"
e2e_setup

DDIR="$E2E_TMP/ddrive"
EDIR="$E2E_TMP/edrive"
prefix_map_drive "$WINEPREFIX" d "$DDIR" hd DEMO
prefix_map_drive "$WINEPREFIX" e "$EDIR" hd OTHER
mkdir -p "$DDIR/My Documents" "$DDIR/sub1" "$DDIR/Notes Folder" "$EDIR"
for n in 1 2 3 4 5; do head -c $(( n * 100 )) /dev/urandom >"$DDIR/My Documents/letter $n.txt"; done
head -c 3000 /dev/urandom >"$DDIR/Notes Folder/Meeting Notes 2024.txt"
cp "$DDIR/Notes Folder/Meeting Notes 2024.txt" "$E2E_TMP/meeting.orig"

list_display_defaults
printf '[WindowInfo]\r\nd:\\my documents=1\r\nD:\\sub1\\..\\My Documents\\=1\r\nD:\\Notes Folder=1\r\n' \
    >"$WINEPREFIX/drive_c/windows/TaRnSTRT.ini"
printf '[WindowInfo]\r\nD:\\Notes Folder=12 0 1 -1 -1 -1 -1 10 10 400 330 0 0\r\n' >"$DDIR/Notes Folder/TaRn.ini"
printf '[WindowInfo]\r\nD:\\My Documents=12 0 1 -1 -1 -1 -1 420 10 810 330 0 0\r\n' >"$DDIR/My Documents/TaRn.ini"

DOCS="D:\\My Documents [DEMO]"
NOTES="D:\\Notes Folder [DEMO]"

tarn_start
wait_for_dir_window "$DOCS" || fail "no window '$DOCS' ($(window_titles wdxtarnw | tr '\n' '|'))"
wait_for_dir_window "$NOTES" || fail "no window '$NOTES' ($(window_titles wdxtarnw | tr '\n' '|'))"
sleep 1
titles="$(window_titles wdxtarnw | sort | tr '\n' '|')"
[ "$titles" = "$DOCS|$NOTES|" ] || fail "three spellings of one folder must open one window: $titles"

status="$(tarnctl status "$DOCS")"
log "status: $status"
case "$status" in
    "5 File(s), 1 Folder(s), 1,500 Bytes Used ("*) ;;
    *) fail "My Documents does not list its five letters: '$status'" ;;
esac
# Each letter has a row of its own (told apart by their sizes).
y=""
for n in 1 2 3 4 5; do
    y="$(find_row "$DOCS" "1 Of 5 Selected File(s), $(( n * 100 )) Bytes" ${y:+"$y"})"
done
screenshot "$TARN_BUILD/e2e-long-names.png"

# Onto the icon of drive E: a copy under exactly its own name.
y_meeting="$(find_row "$NOTES" "1 Of 1 Selected File(s), 3,000 Bytes")"
read -r nl nt nr nb <<<"$(tarnctl client "$NOTES")"
read -r el et er eb <<<"$(window_rect wdxtarnhard "E [OTHER]")"
[ -n "${eb:-}" ] || fail "no E icon ($(window_titles wdxtarnhard | tr '\n' '|'))"
xdotool mousemove "$(( nl + 40 ))" "$y_meeting" sleep 0.2 mousedown 1 sleep 0.2 \
    mousemove "$(( nl + 50 ))" "$(( y_meeting + 10 ))" sleep 0.2 \
    mousemove "$(( (nl + el) / 2 ))" "$(( (y_meeting + et) / 2 ))" sleep 0.2 \
    mousemove "$(( el + 60 ))" "$(( et + 12 ))" sleep 0.3 mousemove "$(( el + 61 ))" "$(( et + 12 ))" sleep 0.3 \
    mouseup 1
for i in $(seq 1 50); do
    [ -e "$EDIR/Meeting Notes 2024.txt" ] && break
    sleep 0.2
done
sleep 1
made="$(ls -A "$EDIR" | grep -v '^\.windows-label$' | tr '\n' '|')"
[ "$made" = "Meeting Notes 2024.txt|" ] || fail "the drop onto E made '$made'"
cmp -s "$EDIR/Meeting Notes 2024.txt" "$E2E_TMP/meeting.orig" || fail "the copy differs from its source"
[ -e "$DDIR/Notes Folder/Meeting Notes 2024.txt" ] || fail "the copy took the source away"
log "copied under its own name"

# The end lists the long-named window; the next start reopens it.
tarnctl close || fail "no main window to close"
code="$(tarn_wait_exit 20)" || fail "tarn did not end"
[ "$code" -eq 0 ] || fail "tarn ended with $code"
START="$WINEPREFIX/drive_c/windows/TaRnSTRT.ini"
grep -q '^D:\\My Documents=' "$START" || fail "the start-up file does not list D:\\My Documents ($(tr '\r\n' '  ' <"$START"))"
tarn_start
wait_for_dir_window "$DOCS" || fail "the long-named window did not come back ($(window_titles wdxtarnw | tr '\n' '|'))"
tarnctl close || true
tarn_wait_exit 20 >/dev/null || fail "tarn did not end the second time"
log "long names: ok"
