#!/usr/bin/env bash
# The questions before files are lost, met as a user meets them, answered
# with keys: the Copy dialog onto an existing file brings "Copy Warning" with
# Yes, No and Cancel, Yes the default, and Enter overwrites; Del on a marked
# file brings "Confirm" with Yes and No, Yes the default, and Enter deletes.
# Escape at the overwrite question cancels and keeps the old file.
source "$(dirname "$0")/lib.sh"
e2e_setup

DDIR="$E2E_TMP/ddrive"
prefix_map_drive "$WINEPREFIX" d "$DDIR" hd DEMO
mkdir -p "$DDIR/src" "$DDIR/dest"
printf 'the new text\r\n' >"$DDIR/src/a.txt"
printf 'keep me\r\n' >"$DDIR/src/b.txt"
printf 'old\r\n' >"$DDIR/dest/a.txt"
printf 'old\r\n' >"$DDIR/dest/b.txt"
# List Display, every file listed; the source window reopened at the start.
list_display_defaults
printf '[WindowInfo]\r\nD:\\src=1\r\n' >"$WINEPREFIX/drive_c/windows/TaRnSTRT.ini"
printf '[WindowInfo]\r\nD:\\src=12 0 1 -1 -1 -1 -1 10 10 400 330 0 0\r\n' >"$DDIR/src/TaRn.ini"

SRC="D:\\src [DEMO]"

box_up() { tarnctl box "$1" >/dev/null 2>&1; }
box_gone() { ! box_up "$1"; }

# The buttons of box $1 without their '&', sorted, "*" before the default:
# "*Yes|Cancel|No".
buttons_of() { tarnctl box "$1" | tail -n +3 | tr -d '&' | LC_ALL=C sort | tr '\n' '|' | sed 's/|$//'; }

# Copies entry $1 of the source window to $2 through its menu and the Copy
# dialog; the question about the existing destination comes up.
copy_onto_existing() {
    local x y
    read -r x y <<<"$(entry_point "$SRC" "$1")"
    xdotool mousemove "$x" "$y" sleep 0.2 click 3
    wait_until 5 tarnctl menuitem "Copy..." >/dev/null || fail "the entry's menu did not open"
    read -r x y <<<"$(rect_centre "$(menu_item_rect "Copy...")")"
    xdotool mousemove "$x" "$y" sleep 0.2 click 1
    wait_until 10 box_up Copy || fail "no Copy dialog"
    tarnctl dlgtext Copy 101 "$2" || fail "the Copy dialog has no destination field"
    xdotool key Return
    wait_until 10 box_up "Copy Warning" || fail "no question before $2 was overwritten"
}

tarn_start
wait_for_dir_window "$SRC" || fail "no window '$SRC' ($(window_titles wdxtarnw | tr '\n' '|'))"

# Escape at the overwrite question: Cancel, the old file stays.
copy_onto_existing b.txt 'd:\dest\b.txt'
tarnctl box "Copy Warning" >&2
xdotool key Escape
wait_until 10 box_gone "Copy Warning" || fail "Escape did not close the overwrite question"
wait_until 10 box_gone Copy || true
[ "$(cat "$DDIR/dest/b.txt")" = $'old\r' ] || fail "Escape at the overwrite question changed dest\\b.txt"
log "Escape kept the file"

# Enter at the overwrite question: Yes, the default, overwrites.
copy_onto_existing a.txt 'd:\dest\a.txt'
got="$(buttons_of "Copy Warning")"
[ "$got" = '*Yes|Cancel|No' ] || fail "the overwrite question's buttons are '$got'"
tarnctl box "Copy Warning" | sed -n 2p | grep -q 'Overwrite d:\\dest\\a.txt' ||
    fail "the question does not name the file: $(tarnctl box "Copy Warning" | sed -n 2p)"
xdotool key Return
wait_until 10 cmp -s "$DDIR/dest/a.txt" "$DDIR/src/a.txt" || fail "Enter at the overwrite question did not overwrite"
wait_until 10 box_gone "Copy Warning" || fail "the overwrite question stayed"
log "Enter overwrote"

# Delete Marked with the Del key: the confirmation's buttons, then Enter.
read -r x y <<<"$(entry_point "$SRC" a.txt)"
click_at "$x" "$y"
wait_for_status "$SRC" "1 Of 2 Selected File(s)" >/dev/null
xdotool key Delete
wait_until 10 box_up Confirm || fail "Del brought no confirmation"
got="$(buttons_of Confirm)"
[ "$got" = '*Yes|No' ] || fail "the Delete Marked question's buttons are '$got'"
tarnctl box Confirm | sed -n 2p | grep -q 'Move a.txt To The Trash?' || fail "the confirmation asks '$(tarnctl box Confirm | sed -n 2p)'"
xdotool key Return
wait_until 10 test ! -e "$DDIR/src/a.txt" || fail "Enter at the confirmation did not delete a.txt"
[ -e "$HOME/.local/share/Trash/files/a.txt" ] || fail "a.txt did not go to the Trash"
[ -e "$DDIR/src/b.txt" ] || fail "an unmarked file was deleted"
wait_for_status "$SRC" "1 File(s)" >/dev/null
log "Enter deleted the marked file"

tarnctl close || fail "no main window to close"
code="$(tarn_wait_exit 20)" || fail "tarn did not end"
[ "$code" -eq 0 ] || fail "tarn ended with $code"
log "prompts: ok"
