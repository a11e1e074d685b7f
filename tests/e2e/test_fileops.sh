#!/usr/bin/env bash
# File operations with real input while a long copy runs:
# - a right-click on another file during a copy started from the Copy dialog
#   changes neither where the copy goes nor whether it is kept;
# - three files dropped on a folder of another window all land in that
#   folder, copied, or with Alt moved, although that window is read anew
#   during the first file; letting go of Alt during the copy does not stall it;
# - an Alt accelerator (Alt+M) and an Alt drop onto a window's background do
#   not leave the window deaf to the next key (Del asks to delete);
# - a move whose source is rewritten by another program during the copy
#   keeps the source and says so.
source "$(dirname "$0")/lib.sh"
e2e_setup

# The files start in D:\src; the folders they go to lie on E:, so a move
# copies first (on one drive it would be a rename).
DDIR="$E2E_TMP/ddrive"
EDIR="$E2E_TMP/edrive"
prefix_map_drive "$WINEPREFIX" d "$DDIR" hd DEMO
prefix_map_drive "$WINEPREFIX" e "$EDIR" hd OTHER
mkdir -p "$DDIR/src" "$EDIR/sub" "$EDIR/sub2"

# A big file whose copy takes seconds: random bytes at both ends, so a copy
# of the wrong file or a cut copy shows. $1 path, $2 size in MiB, $3 extra bytes.
big_file() {
    head -c 65536 /dev/urandom >"$1"
    truncate -s "$(( $2 * 1048576 + $3 - 65536 ))" "$1"
    head -c 65536 /dev/urandom >>"$1"
}
BIG_MB="${E2E_BIG_MB:-1000}"
big_file "$EDIR/big0.dat" "$BIG_MB" 1
big_file "$DDIR/src/m1.dat" "$BIG_MB" 3
printf 'victim data\n' >"$EDIR/victim.txt"
head -c 2000 /dev/urandom >"$DDIR/src/m2.txt"
head -c 3000 /dev/urandom >"$DDIR/src/m3.txt"
head -c 4000 /dev/urandom >"$DDIR/src/s4.txt"
mkdir -p "$E2E_TMP/orig"
cp "$EDIR/big0.dat" "$EDIR/victim.txt" "$DDIR/src/"*.* "$E2E_TMP/orig/"

# Every window in List Display with the small pictures; the source folder
# on the left, E:'s root on the right.
list_display_defaults
printf '[WindowInfo]\r\nD:\\src=1\r\nE:=1\r\n' >"$WINEPREFIX/drive_c/windows/TaRnSTRT.ini"
printf '[WindowInfo]\r\nD:\\src=12 0 1 -1 -1 -1 -1 10 10 400 330 0 0\r\n' >"$DDIR/src/TaRn.ini"
printf '[WindowInfo]\r\nE:=12 0 1 -1 -1 -1 -1 420 10 810 330 0 0\r\n' >"$EDIR/TaRn.ini"
SRC="D:\\src [DEMO]"
ROOT="E: [OTHER]"

progress_shown() { tarnctl list | awk -F'\t' '$2 == "Copy Progress" && $5 == 1 { f = 1 } END { exit !f }'; }

# True while a copy is being written into directory $1: its temporary file
# is there (looked at from Linux, which is quicker than asking the program).
copying_into() { compgen -G "$1/trn*.tmp" >/dev/null; }

# Waits up to $2 seconds for a copy into directory $1 to start.
wait_for_copy_into() {
    local i
    for i in $(seq 1 $(( $2 * 10 ))); do
        copying_into "$1" && return 0
        sleep 0.1
    done
    return 1
}

# Waits up to $1 seconds for every copy to end: no progress window twice in
# a row. A copy held up by a menu would keep it up.
wait_for_copies_done() {
    local i gone=0
    for i in $(seq 1 $(( $1 * 2 ))); do
        if progress_shown; then gone=0; else gone=$(( gone + 1 )); fi
        [ "$gone" -ge 2 ] && return 0
        sleep 0.5
    done
    return 1
}

# Fails unless the copy into directory $1 is still on: what was done
# meanwhile happened during the copy ($2 says what).
expect_copy_running() {
    copying_into "$1" || fail "the copy ended before $2: make E2E_BIG_MB larger"
}


# Ctrl+presses at $1 $2 (marking that entry too), drags to $3 $4 and lets go;
# $5 a key held from before the pointer reaches the target until just after
# the release.

# Marks the rows $2, $3 and $4 of window $1 and drags them to $5 $6 ($7 a key).
drag_three() {
    local title="$1" cl ct cr cb
    read -r cl ct cr cb <<<"$(tarnctl client "$title")"
    click_at "$(( cl + 40 ))" "$2"
    click_at "$(( cl + 40 ))" "$3" ctrl
    drag_marked "$(( cl + 40 ))" "$4" "$5" "$6" "${7:-}"
}

# The drive icon E: opened again reads the root's window anew.
refresh_root_by_icon() { double_click $(icon_centre "$el $et $er $eb"); }

tarn_start
wait_for_dir_window "$SRC" || fail "no window '$SRC' ($(window_titles wdxtarnw | tr '\n' '|'))"
wait_for_dir_window "$ROOT" || fail "no window '$ROOT' ($(window_titles wdxtarnw | tr '\n' '|'))"
sleep 1

read -r rl rt rr rb <<<"$(tarnctl client "$ROOT")"
read -r el et er eb <<<"$(window_rect wdxtarnhard "E [OTHER]")"
[ -n "${eb:-}" ] || fail "no E icon"
read -r sl st sr sb <<<"$(tarnctl client "$SRC")"
# The root lists the folders sub and sub2, then big0.dat and victim.txt.
y_sub="$(find_row "$ROOT" "0 Of 2 Selected File(s), 0 Bytes, 1 Of 2 Folder(s)")"
y_big="$(find_row "$ROOT" "1 Of 2 Selected File(s), $(stat -c %s "$EDIR/big0.dat" | sed ':a;s/\B[0-9]\{3\}\>/,&/;ta') Bytes" "$y_sub")"
y_victim="$(find_row "$ROOT" "1 Of 2 Selected File(s), 12 Bytes" "$y_big")"
y_sub2=$(( (y_sub + y_big) / 2 ))
y_m1="$(find_row "$SRC" "1 Of 4 Selected File(s), $(stat -c %s "$DDIR/src/m1.dat" | sed ':a;s/\B[0-9]\{3\}\>/,&/;ta') Bytes")"
y_m2="$(find_row "$SRC" "1 Of 4 Selected File(s), 2,000 Bytes" "$y_m1")"
y_m3="$(find_row "$SRC" "1 Of 4 Selected File(s), 3,000 Bytes" "$y_m2")"
log "root rows: sub $y_sub, sub2 $y_sub2, big0 $y_big, victim $y_victim; src rows: $y_m1 $y_m2 $y_m3"

# An Alt accelerator, then Del: Alt+M marks all, and Del asks about them.
click_at "$(( sl + 200 ))" "$(( sb - 20 ))"
xdotool key alt+m
sleep 1
case "$(tarnctl status "$SRC")" in "4 Of 4 Selected"*) ;; *) fail "Alt+M did not mark all: $(tarnctl status "$SRC")" ;; esac
xdotool key Delete
sleep 1.5
message_box_shown || fail "Del after Alt+M did nothing: the window was left in menu mode"
xdotool key n
sleep 1
message_box_shown && fail "the question is still up after No"
[ -e "$DDIR/src/m2.txt" ] || fail "No deleted the marked files"
log "Del after Alt+M asks"

# The Copy dialog copies big0.dat to e:\bigcopy.dat; a right-click on
# victim.txt during the copy changes neither.
click_at "$(( rl + 40 ))" "$y_big"
xdotool mousemove "$(( rl + 40 ))" "$y_big" sleep 0.2 click 3 sleep 0.5 key Escape sleep 0.3 key ctrl+c
tarnctl wait '#32770' 10 >/dev/null || fail "no Copy dialog"
sleep 0.5
read -r dl dt dr db <<<"$(window_rect '#32770' Copy)"
[ -n "${db:-}" ] || fail "no dialog titled Copy ($(tarnctl list | grep 32770 | tr '\n' '|'))"
# The destination field lies at about three quarters of the dialog's height.
xdotool mousemove "$(( dl + (dr - dl) * 39 / 100 ))" "$(( dt + 20 + (db - dt - 20) * 73 / 100 ))" sleep 0.2 click 1 \
    sleep 0.2 key End shift+Home sleep 0.2 type 'e:\bigcopy.dat'
sleep 0.3
xdotool key Return
wait_for_copy_into "$EDIR" 20 || fail "the copy did not start"
xdotool mousemove "$(( rl + 40 ))" "$y_victim" sleep 0.1 click 3 sleep 0.5 key Escape
sleep 0.3
expect_copy_running "$EDIR" "the right-click"
wait_for_copies_done 180 || fail "the copy did not end"
sleep 0.5
message_box_shown && fail "a message came after the copy: $(tarnctl list | awk -F'\t' '$1 == "#32770" { print $2 }')"
[ -e "$EDIR/bigcopy.dat" ] || fail "no e:\\bigcopy.dat ($(ls "$EDIR" | tr '\n' ' '))"
same_file "$EDIR/bigcopy.dat" "$E2E_TMP/orig/big0.dat" || fail "e:\\bigcopy.dat is not big0.dat"
same_file "$EDIR/victim.txt" "$E2E_TMP/orig/victim.txt" || fail "victim.txt was changed"
[ -z "$(ls "$EDIR" | grep -i '^trn')" ] || fail "a temporary file was left: $(ls "$EDIR" | tr '\n' ' ')"
log "copy from the dialog kept its destination"

# Three files onto the folder sub; the root's window is read anew during
# the first copy: all three land in sub.
drag_three "$SRC" "$y_m1" "$y_m2" "$y_m3" "$(( rl + 40 ))" "$y_sub"
wait_for_copy_into "$EDIR/sub" 20 || fail "the drop copied nothing into sub"
refresh_root_by_icon
expect_copy_running "$EDIR/sub" "the root window was read anew"
wait_for_copies_done 180 || fail "the drop's copies did not end"
sleep 1
for f in m1.dat m2.txt m3.txt; do
    same_file "$EDIR/sub/$f" "$E2E_TMP/orig/$f" || fail "sub/$f is not $f (sub: $(ls "$EDIR/sub" | tr '\n' ' '); root: $(ls "$EDIR" | tr '\n' ' '))"
    [ -e "$EDIR/$f" ] && fail "$f went to the root instead of sub"
    [ -e "$DDIR/src/$f" ] || fail "the copy took $f away"
done
log "three files copied into sub"

# The same with Alt onto sub2: moved, although the root's window is read
# anew during the first file, and Alt is let go while it is copied.
click_at "$(( sl + 200 ))" "$(( sb - 20 ))"
drag_three "$SRC" "$y_m1" "$y_m2" "$y_m3" "$(( rl + 40 ))" "$y_sub2" alt
wait_for_copy_into "$EDIR/sub2" 20 || fail "the Alt drop copied nothing into sub2"
refresh_root_by_icon
expect_copy_running "$EDIR/sub2" "the root window was read anew"
wait_for_copies_done 180 || fail "the move stalled: $(ls -la "$EDIR/sub2" | tr '\n' ' ')"
sleep 1
for f in m1.dat m2.txt m3.txt; do
    same_file "$EDIR/sub2/$f" "$E2E_TMP/orig/$f" || fail "sub2/$f is not $f (sub2: $(ls "$EDIR/sub2" | tr '\n' ' '); root: $(ls "$EDIR" | tr '\n' ' '))"
    [ -e "$DDIR/src/$f" ] && fail "the Alt drop copied $f instead of moving it"
done
log "three files moved into sub2"

# A small file dragged with Alt onto the root's background: copied, and the
# source window still hears Del afterwards.
sleep 1
y_s4="$(find_row "$SRC" "1 Of 1 Selected File(s), 4,000 Bytes")"
xdotool mousemove "$(( sl + 40 ))" "$y_s4" sleep 0.2 mousedown 1 sleep 0.2 \
    mousemove "$(( sl + 50 ))" "$(( y_s4 + 10 ))" sleep 0.2 mousemove "$(( rl + 200 ))" "$(( rb - 30 ))" sleep 0.2 \
    keydown alt sleep 0.3 mousemove "$(( rl + 201 ))" "$(( rb - 30 ))" sleep 0.3 mouseup 1 sleep 0.3 keyup alt
for i in $(seq 1 50); do [ -e "$EDIR/s4.txt" ] && break; sleep 0.2; done
same_file "$EDIR/s4.txt" "$E2E_TMP/orig/s4.txt" || fail "the Alt drop on the background did not copy s4.txt"
[ -e "$DDIR/src/s4.txt" ] || fail "the drop on the background moved s4.txt"
wait_for_copies_done 30 || fail "the small copy stalled"
sleep 1
xdotool key Delete
sleep 1.5
message_box_shown || fail "Del after the Alt drop did nothing: the window was left in menu mode"
xdotool key n
sleep 1
[ -e "$DDIR/src/s4.txt" ] || fail "No deleted s4.txt"
log "Del after an Alt drop asks"

# A move whose source another (Linux) program rewrites in place during the
# copy: the source stays, and the user is told.
big_file "$DDIR/src/m5.dat" "$BIG_MB" 5
xdotool key F5
sleep 1.5
y_m5="$(find_row "$SRC" "1 Of 2 Selected File(s), $(stat -c %s "$DDIR/src/m5.dat" | sed ':a;s/\B[0-9]\{3\}\>/,&/;ta') Bytes")"
xdotool mousemove "$(( sl + 40 ))" "$y_m5" sleep 0.2 mousedown 1 sleep 0.2 \
    mousemove "$(( sl + 50 ))" "$(( y_m5 + 10 ))" sleep 0.2 mousemove "$(( rl + 40 ))" "$y_sub" sleep 0.2 \
    keydown alt sleep 0.3 mousemove "$(( rl + 41 ))" "$y_sub" sleep 0.3 mouseup 1 sleep 0.3 keyup alt
wait_for_copy_into "$EDIR/sub" 20 || fail "the move of m5.dat copied nothing"
dd if=/dev/urandom of="$DDIR/src/m5.dat" bs=65536 count=1 conv=notrunc status=none
expect_copy_running "$EDIR/sub" "the source was rewritten"
cp "$DDIR/src/m5.dat" "$E2E_TMP/m5.rewritten"
wait_for_copies_done 180 || fail "the move of m5.dat did not end"
sleep 1
message_box_shown || fail "no message about the source that changed"
xdotool key Return
sleep 1
[ -e "$DDIR/src/m5.dat" ] || fail "the move deleted a source that changed during the copy"
same_file "$DDIR/src/m5.dat" "$E2E_TMP/m5.rewritten" || fail "the kept source is not what was written to it"
[ -e "$EDIR/sub/m5.dat" ] || fail "the copy of m5.dat is not in sub"
log "a source rewritten during its move stays"

tarnctl close || fail "no main window to close"
code="$(tarn_wait_exit 20)" || fail "tarn did not end"
[ "$code" -eq 0 ] || fail "tarn ended with $code"
log "fileops: ok"
