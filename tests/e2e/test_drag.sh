#!/usr/bin/env bash
# Dragging marked files with real input: two files onto a folder of another
# window are copied, with Alt moved; onto a drive icon they are copied into
# its root; onto a program entry the program starts once per file; onto the
# program's own icon they are deleted; a .txt onto Wine's notepad opens there,
# and a file onto a program that registered an OLE drop target reaches it
# (tests/drag/helper/droptarget.cpp, built beside the tests).
source "$(dirname "$0")/lib.sh"
e2e_setup

DDIR="$E2E_TMP/ddrive"
EDIR="$E2E_TMP/edrive"
prefix_map_drive "$WINEPREFIX" d "$DDIR" hd DEMO
prefix_map_drive "$WINEPREFIX" e "$EDIR" hd OTHER
mkdir -p "$DDIR/src" "$DDIR/dest" "$DDIR/moved"
head -c 1000 /dev/urandom >"$DDIR/src/one.txt"
head -c 2000 /dev/urandom >"$DDIR/src/two.txt"
head -c 4000 /dev/zero >"$DDIR/src/three.txt"
head -c 8000 /dev/zero >"$DDIR/src/four.txt"
printf 'notes for notepad\r\n' >"$DDIR/src/notes.txt"
# A program entry that records each start's argument, in a file per start
# (starts that run at once would compete for one file).
mkdir -p "$EDIR/started"
printf '@echo %%1>E:\\started\\%%~n1.log\r\n' >"$DDIR/rec.bat"
cp "$DDIR/src/one.txt" "$E2E_TMP/one.orig"
cp "$DDIR/src/two.txt" "$E2E_TMP/two.orig"

# Every window in List Display with the small pictures, every file listed;
# two directory windows side by side, reopened at the start.
list_display_defaults
printf '[WindowInfo]\r\nD:\\src=1\r\nD:=1\r\n' >"$WINEPREFIX/drive_c/windows/TaRnSTRT.ini"
printf '[WindowInfo]\r\nD:\\src=12 0 1 -1 -1 -1 -1 10 10 400 330 0 0\r\n' >"$DDIR/src/TaRn.ini"
printf '[WindowInfo]\r\nD:=12 0 1 -1 -1 -1 -1 420 10 810 330 0 0\r\n' >"$DDIR/TaRn.ini"

# Deleted files go to the Trash of the program's HOME: one of the test's own.
export HOME="$E2E_TMP/home"
unset XDG_DATA_HOME
mkdir -p "$HOME"

SRC="D:\\src [DEMO]"
ROOT="D: [DEMO]"

# Marks the entries $2 and $3 of window $1 and drags from the second
# (pressed with Ctrl, which keeps the first marked) to the desktop point
# $4 $5; $6 is a key held through the drag (alt), if any. The entries are
# where the window says it painted them.
drag_two() {
    local title="$1" x1 y1 x2 y2 tx="$4" ty="$5" key="${6:-}"
    read -r x1 y1 <<<"$(entry_point "$title" "$2")"
    read -r x2 y2 <<<"$(entry_point "$title" "$3")"
    click_at "$x1" "$y1"
    drag_marked "$x2" "$y2" "$tx" "$ty" "$key"
    sleep 1.2
}

# Ctrl+press at $1 $2 (marking that entry too; with $6 "plain" a plain press,
# which keeps a lone marked entry marked), drag to $3 $4, release; $5 a key
# held from before the pointer reaches the target until the release.



tarn_start
wait_for_dir_window "$SRC" || fail "no window '$SRC' ($(window_titles wdxtarnw | tr '\n' '|'))"
wait_for_dir_window "$ROOT" || fail "no window '$ROOT' ($(window_titles wdxtarnw | tr '\n' '|'))"
# The status lines are composed after every paint: both windows are drawn.
wait_for_status "$SRC" "5 File(s)" >/dev/null
wait_for_status "$ROOT" "1 File(s), 3 Folder(s)" >/dev/null
tarnctl list >&2

# The targets in the root window: the folders dest and moved, the program
# entry rec.bat.
read -r dest_x dest_y <<<"$(entry_point "$ROOT" dest)"
read -r moved_x moved_y <<<"$(entry_point "$ROOT" moved)"
read -r rec_x rec_y <<<"$(entry_point "$ROOT" rec.bat)"
log "root: dest at $dest_x $dest_y, moved at $moved_x $moved_y, rec.bat at $rec_x $rec_y"
read -r rl rt rr rb <<<"$(tarnctl client "$ROOT")"
read -r dl dt dr db <<<"$(entry_rect "$ROOT" dest)"

# While the pointer rests on a folder, the folder carries the dark-blue
# frame (the program's drop frame pen) around its row.
read -r x1 y1 <<<"$(entry_point "$SRC" one.txt)"
read -r x2 y2 <<<"$(entry_point "$SRC" two.txt)"
click_at "$x1" "$y1"
xdotool mousemove "$x2" "$y2" sleep 0.2 keydown ctrl mousedown 1 sleep 0.2 keyup ctrl \
    mousemove "$(( x2 + 20 ))" "$(( y2 + 10 ))" sleep 0.2 mousemove "$dest_x" "$dest_y" sleep 0.3 \
    mousemove "$(( dest_x + 1 ))" "$dest_y"
# The frame's pixels in a band around dest's row, looked at until it shows.
framed=0
for i in $(seq 1 20); do
    screenshot "$E2E_TMP/hover.png"
    framed="$(convert "$E2E_TMP/hover.png" -crop "$(( rr - rl ))x$(( db - dt + 16 ))+$rl+$(( dt - 8 ))" txt:- | grep -c '#000080' || true)"
    [ "$framed" -gt 100 ] && break
    sleep 0.25
done
xdotool mousemove "$(( rl + 200 ))" "$(( rb + 200 ))" sleep 0.3 mouseup 1
sleep 1
[ "$framed" -gt 100 ] || fail "no dark-blue frame around dest while hovering ($framed pixels)"
[ -z "$(ls "$DDIR/dest")" ] || fail "a release off every window dropped something ($(ls "$DDIR/dest" | tr '\n' ' '))"
log "frame: $framed pixels"

# Two files onto the folder "dest" of the other window: copied.
drag_two "$SRC" one.txt two.txt "$dest_x" "$dest_y"
wait_for_file "$DDIR/dest/two.txt" || fail "the drop onto dest copied nothing ($(ls "$DDIR/dest" | tr '\n' ' '))"
sleep 1
same_file "$DDIR/dest/one.txt" "$E2E_TMP/one.orig" || fail "dest/one.txt is not one.txt"
same_file "$DDIR/dest/two.txt" "$E2E_TMP/two.orig" || fail "dest/two.txt is not two.txt"
[ -e "$DDIR/src/one.txt" ] && [ -e "$DDIR/src/two.txt" ] || fail "the copy took the sources away"
# The release off every window was handled before this drop: it left nothing.
[ "$(ls "$DDIR/dest" | tr '\n' ' ')" = "one.txt two.txt " ] || fail "dest holds $(ls "$DDIR/dest" | tr '\n' ' ')"
log "copied onto a folder"
screenshot "$TARN_BUILD/e2e-drag.png"

# Onto the icon of drive E: copied into its root.
read -r el et er eb <<<"$(window_rect wdxtarnhard "E [OTHER]")"
[ -n "${eb:-}" ] || fail "no E icon"
drag_two "$SRC" one.txt two.txt $(icon_centre "$el $et $er $eb")
wait_for_file "$EDIR/two.txt" || fail "the drop onto E's icon copied nothing ($(ls "$EDIR" | tr '\n' ' '))"
sleep 1
same_file "$EDIR/one.txt" "$E2E_TMP/one.orig" || fail "E:\\one.txt is not one.txt"
log "copied onto a drive icon"

# Onto the program entry rec.bat: started once per file, with the file.
drag_two "$SRC" one.txt two.txt "$rec_x" "$rec_y"
for i in $(seq 1 50); do
    [ -s "$EDIR/started/one.log" ] && [ -s "$EDIR/started/two.log" ] && break
    sleep 0.2
done
started="$(cat "$EDIR"/started/*.log 2>/dev/null | tr -d '\r ' | tr 'A-Z' 'a-z' | sort | tr '\n' '|')"
[ "$started" = 'd:\src\one.txt|d:\src\two.txt|' ] || fail "rec.bat was started with '$started'"
log "started twice: $started"

# With Alt onto the folder "moved": moved, and the source window no longer
# lists them.
drag_two "$SRC" one.txt two.txt "$moved_x" "$moved_y" alt
wait_for_file "$DDIR/moved/two.txt" || fail "the Alt drop onto moved moved nothing ($(ls "$DDIR/moved" | tr '\n' ' '))"
sleep 1
same_file "$DDIR/moved/one.txt" "$E2E_TMP/one.orig" || fail "moved/one.txt is not one.txt"
same_file "$DDIR/moved/two.txt" "$E2E_TMP/two.orig" || fail "moved/two.txt is not two.txt"
[ ! -e "$DDIR/src/one.txt" ] && [ ! -e "$DDIR/src/two.txt" ] || fail "the move left its sources ($(ls "$DDIR/src" | tr '\n' ' '))"
status="$(tarnctl status "$SRC")"
case "$status" in "3 File(s), 1 Folder(s), 12,019 Bytes Used"*) ;; *) fail "the source window shows '$status' after the move" ;; esac
log "moved with Alt"

# Onto the program's own icon: after a question naming them, into the Trash.
read -r ml mt mr mb <<<"$(window_rect wdxtarn TaRn)"
drag_two "$SRC" three.txt four.txt $(icon_centre "$ml $mt $mr $mb")
for i in $(seq 1 50); do message_box_shown && break; sleep 0.2; done
question="$(tarnctl message | tr '\n' '|')"
case "$question" in
    "Move 2 Files To The Trash?||"*four.txt*three.txt*) ;;
    *) fail "the drop onto the program's icon asked '$question'" ;;
esac
xdotool key Return
for i in $(seq 1 50); do
    [ ! -e "$DDIR/src/three.txt" ] && [ ! -e "$DDIR/src/four.txt" ] && break
    sleep 0.2
done
[ ! -e "$DDIR/src/three.txt" ] && [ ! -e "$DDIR/src/four.txt" ] || fail "the drop onto the program's icon deleted nothing"
[ -e "$DDIR/src/notes.txt" ] || fail "an unmarked file was deleted"
[ -e "$HOME/.local/share/Trash/files/three.txt" ] && [ -e "$HOME/.local/share/Trash/files/four.txt" ] ||
    fail "the files dropped on the program's icon are not in the Trash"
wait_for_status "$SRC" "1 File(s)" >/dev/null
log "deleted on the program's icon, into the Trash"

# A .txt onto Wine's notepad: notepad opens it.
# Notepad keeps its place in the registry: beside the source window, off ours.
for v in "iWindowPosX 420" "iWindowPosY 350" "iWindowPosDX 500" "iWindowPosDY 300"; do
    wine reg add 'HKCU\Software\Microsoft\Notepad' /v "${v% *}" /t REG_DWORD /d "${v#* }" /f >/dev/null 2>&1
done
(cd "$E2E_TMP" && wine notepad >/dev/null 2>&1 &)
tarnctl wait Notepad 20 || fail "notepad did not start"
sleep 1.5
read -r nl nt nr nb <<<"$(window_rect Notepad)"
log "notepad at $nl $nt $nr $nb"
read -r notes_x notes_y <<<"$(entry_point "$SRC" notes.txt)"
[ "$nl" -ge 400 ] || [ "$nt" -ge 330 ] || fail "notepad covers the source window"
nx=$(( (nl + nr) / 2 )); ny=$(( (nt + nb) / 2 ))
drag_marked "$notes_x" "$notes_y" "$nx" "$ny" "" plain
sleep 1.2
for i in $(seq 1 30); do
    window_titles Notepad | grep -qi notes && break
    sleep 0.2
done
window_titles Notepad | grep -qi notes || fail "notepad does not show notes.txt ($(window_titles Notepad | tr '\n' '|'))"
tarnctl close Notepad || true
log "notepad opened the dropped file"

# A program that registered an OLE drop target gets the file through OLE.
helper="$TARN_BUILD/tests/tarn_droptarget.exe"
[ -f "$helper" ] || fail "tarn_droptarget.exe is not built in $TARN_BUILD/tests"
(wine "$helper" ole 'E:\ole.log' 420 350 400 250 >/dev/null 2>&1 &)
tarnctl wait TarnDropTarget 20 || fail "the OLE drop target did not start"
sleep 1
read -r ol ot or ob <<<"$(window_rect TarnDropTarget)"
drag_marked "$notes_x" "$notes_y" "$(( (ol + or) / 2 ))" "$(( (ot + ob) / 2 ))" "" plain
sleep 1.2
wait_for_file "$EDIR/ole.log" || fail "the OLE drop target got nothing"
got="$(tr -d '\r' <"$EDIR/ole.log" | tr 'A-Z' 'a-z')"
[ "$got" = 'd:\src\notes.txt' ] || fail "the OLE drop target got '$got'"
tarnctl close TarnDropTarget || true
log "an OLE drop target got the file"

tarnctl close || fail "no main window to close"
code="$(tarn_wait_exit 20)" || fail "tarn did not end"
[ "$code" -eq 0 ] || fail "tarn ended with $code"
log "drag: ok"
