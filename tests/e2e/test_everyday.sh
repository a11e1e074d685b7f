#!/usr/bin/env bash
# A first day with real input: with the built-in defaults every file is
# listed; a folder opened from a window lands offset from it, wholly on the
# desktop and above the icons; a press on one of two marked files drags both;
# Shift+click marks a range; Delete Marked asks by name and puts the files in
# the Trash (of a HOME of the test's own); windows that were only looked at
# leave no TaRn.ini behind, a moved one keeps its place.
source "$(dirname "$0")/lib.sh"
e2e_setup

DDIR="$E2E_TMP/ddrive"
prefix_map_drive "$WINEPREFIX" d "$DDIR" hd DEMO
mkdir -p "$DDIR/box" "$DDIR/zeta"
printf '# Read me\n' >"$DDIR/README.md"
printf 'a,b\n1,2\n' >"$DDIR/data.csv"
printf 'notes\n' >"$DDIR/notes.txt"
head -c 1000 /dev/urandom >"$DDIR/box/one.txt"
head -c 2000 /dev/urandom >"$DDIR/box/two.txt"
head -c 3000 /dev/urandom >"$DDIR/box/three.txt"
cp "$DDIR/box/two.txt" "$E2E_TMP/two.orig"
# List Display with the small pictures; nothing said about files without an
# association, so the built-in default decides.
printf '[DefDisplay]\r\nType=0\r\nIcon=0\r\n' >"$WINEPREFIX/drive_c/windows/TaRn.ini"
# The Trash the program uses is its HOME's (e2e_setup made it).
TRASH="$HOME/.local/share/Trash"

ROOT="D: [DEMO]"
BOX="D:\\box [DEMO]"

expect_status() {
    local title="$1" want="$2" got
    got="$(tarnctl status "$title")"
    case "$got" in
        "$want"*) log "status: $got" ;;
        *) fail "after $3 the status of '$title' is '$got', not '$want...'" ;;
    esac
}

# window_rect for a title with backslashes (awk -v would read them as escapes).
rect_titled() {
    tarnctl list | WANT="$2" awk -F'\t' -v c="$1" '$1 == c && $2 == ENVIRON["WANT"] { print $3; exit }'
}


tarn_start
open_drive_icon "D [DEMO]" "$ROOT"
sleep 1

# Every file of the root is listed: README.md, data.csv and notes.txt have
# no association. The view hides only the drive's label file (a dot file,
# which Wine reports hidden), and the status line says so.
expect_status "$ROOT" "3 File(s), 2 Folder(s)" "opening the root"
case "$(tarnctl status "$ROOT")" in
    *", 1 Hidden By The View"*) ;;
    *) fail "the status line does not count the one hidden entry: $(tarnctl status "$ROOT")" ;;
esac

# The folder box opens offset from the root's window, on the desktop, above
# the program's own icon.
y="$(find_row "$ROOT" "0 Of 3 Selected File(s), 0 Bytes, 1 Of 2 Folder(s) Also Selected")"
read -r cl ct cr cb <<<"$(tarnctl client "$ROOT")"
double_click "$(( cl + 10 ))" "$y"
wait_for_dir_window "$BOX" || fail "the double-click did not open '$BOX' ($(window_titles wdxtarnw | tr '\n' '|'))"
sleep 1
read -r rl rt rr rb <<<"$(rect_titled wdxtarnw "$ROOT")"
read -r bl bt br bb <<<"$(rect_titled wdxtarnw "$BOX")"
read -r ml mt mr mb <<<"$(window_rect wdxtarn TaRn)"
log "root at $rl $rt $rr $rb, box at $bl $bt $br $bb, the program's icon at $ml $mt"
dx=$(( bl - rl )); dy=$(( bt - rt ))
[ "$dx" -gt 0 ] && [ "$dx" -le 40 ] && [ "$dx" -eq "$dy" ] || fail "box is not one caption down and right of the root ($dx, $dy)"
[ "$bl" -ge 0 ] && [ "$bt" -ge 0 ] && [ "$br" -le 1024 ] && [ "$bb" -le 768 ] || fail "box is not wholly on the desktop"
[ "$bb" -le "$mt" ] || fail "box covers the icon row (bottom $bb, icon top $mt)"

# Rows of box: one, two, three (1,000, 2,000 and 3,000 bytes).
y1="$(find_row "$BOX" "1 Of 3 Selected File(s), 1,000 Bytes")"
y3="$(find_row "$BOX" "1 Of 3 Selected File(s), 3,000 Bytes" "$y1")"
y2="$(find_row "$BOX" "1 Of 3 Selected File(s), 2,000 Bytes" "$y1")"
read -r cl ct cr cb <<<"$(tarnctl client "$BOX")"
tx=$(( cl + 40 ))
log "rows of box: one $y1, two $y2, three $y3"

# Shift+click marks the range from the last clicked entry, in the window's
# order (one, three, two); a second Shift+click moves the range's far end.
click_at "$tx" "$y1"
click_at "$tx" "$y2" shift
expect_status "$BOX" "3 Of 3 Selected File(s), 6,000 Bytes" "Shift+click from one to two"
click_at "$tx" "$y3" shift
expect_status "$BOX" "2 Of 3 Selected File(s), 4,000 Bytes" "Shift+click from one to three"

# A plain press on one of two marked files, dragged onto drive D's icon:
# both are copied into its root.
click_at "$tx" "$y1"
click_at "$tx" "$y2" ctrl
expect_status "$BOX" "2 Of 3 Selected File(s), 3,000 Bytes" "marking one and two"
read -r ix iy <<<"$(icon_centre "$(drive_icon_rect "D [DEMO]")")"
xdotool mousemove "$tx" "$y1" sleep 0.2 mousedown 1 sleep 0.2 \
    mousemove "$(( tx + 10 ))" "$(( y1 + 10 ))" sleep 0.2 mousemove "$(( (tx + ix) / 2 ))" "$(( (y1 + iy) / 2 ))" sleep 0.2 \
    mousemove "$ix" "$iy" sleep 0.3 mousemove "$(( ix + 1 ))" "$iy" sleep 0.3 mouseup 1
for i in $(seq 1 50); do
    [ -e "$DDIR/one.txt" ] && [ -e "$DDIR/two.txt" ] && break
    sleep 0.2
done
[ -e "$DDIR/one.txt" ] && [ -e "$DDIR/two.txt" ] || fail "the drag from a marked file did not copy both ($(ls "$DDIR" | tr '\n' ' '))"
sleep 1
cmp -s "$DDIR/two.txt" "$E2E_TMP/two.orig" || fail "D:\\two.txt is not two.txt"
log "a press on a marked file dragged both"

# A click without a drag on a marked file marks it alone.
click_at "$tx" "$y1"
click_at "$tx" "$y2" ctrl
click_at "$tx" "$y2"
expect_status "$BOX" "1 Of 3 Selected File(s), 2,000 Bytes" "a click on the marked two"

# Delete Marked: one question naming both, then both are in the Trash.
click_at "$tx" "$y3" ctrl
expect_status "$BOX" "2 Of 3 Selected File(s), 5,000 Bytes" "marking two and three"
xdotool key Delete
for i in $(seq 1 50); do message_box_shown && break; sleep 0.2; done
message_box_shown || fail "Delete Marked asked nothing"
question="$(tarnctl message | tr '\n' '|')"
log "question: $question"
case "$question" in
    "Move 2 Files To The Trash?||three.txt|two.txt|") ;;  # in the window's order
    *) fail "the question was '$question'" ;;
esac
xdotool key Return
wait_for_gone "$DDIR/box/three.txt" || fail "Delete Marked left three.txt"
[ ! -e "$DDIR/box/two.txt" ] || fail "Delete Marked left two.txt"
[ -e "$DDIR/box/one.txt" ] || fail "an unmarked file was deleted"
for f in two.txt three.txt; do
    [ -e "$TRASH/files/$f" ] || fail "$f is not in the Trash ($(ls -R "$TRASH" 2>&1 | tr '\n' ' '))"
    [ -e "$TRASH/info/$f.trashinfo" ] || fail "$f has no .trashinfo"
done
cmp -s "$TRASH/files/two.txt" "$E2E_TMP/two.orig" || fail "the Trash's two.txt is not two.txt"
log "Delete Marked moved both to the Trash"

# The box window is moved by its caption: it keeps its new place. The root
# window was only looked at.
xdotool mousemove "$(( bl + 120 ))" "$(( bt + 8 ))" sleep 0.2 mousedown 1 sleep 0.2 \
    mousemove "$(( bl + 160 ))" "$(( bt + 38 ))" sleep 0.2 mousemove "$(( bl + 170 ))" "$(( bt + 48 ))" sleep 0.3 mouseup 1
sleep 1
read -r nl nt nr nb <<<"$(rect_titled wdxtarnw "$BOX")"
[ "$nl" -ne "$bl" ] || fail "the box window did not move"

tarnctl close || fail "no main window to close"
code="$(tarn_wait_exit 20)" || fail "tarn did not end"
[ "$code" -eq 0 ] || fail "tarn ended with $code"
for dir in "$DDIR" "$DDIR/zeta"; do
    [ ! -e "$dir/TaRn.ini" ] || fail "an unchanged window left $dir/TaRn.ini: $(tr -d '\r' <"$dir/TaRn.ini" | tr '\n' '|')"
done
grep -q "WindowInfo" "$DDIR/box/TaRn.ini" 2>/dev/null || fail "the moved window kept no placement"
log "everyday: ok"
