#!/usr/bin/env bash
# Renaming in place with the real keyboard: a double-click on a name opens
# the editor with the keys in it, so Del, typing and Enter edit and commit the
# name (the entry the double-click marked is never deleted), and Esc keeps
# the old name. Opening a drive icon whose window is open makes that window
# the one the keys go to.
source "$(dirname "$0")/lib.sh"
e2e_setup

DDIR="$E2E_TMP/ddrive"
prefix_map_drive "$WINEPREFIX" d "$DDIR" hd DEMO
mkdir -p "$DDIR/docs"
head -c 5 /dev/zero >"$DDIR/root.txt"
head -c 1000 /dev/zero >"$DDIR/docs/alpha.txt"
head -c 2000 /dev/zero >"$DDIR/docs/beta.txt"
list_display_defaults

ROOT="D: [DEMO]"
DOCS="D:\\docs [DEMO]"


tarn_start
open_drive_icon "D [DEMO]" "$ROOT"
sleep 1
y="$(find_row "$ROOT" "0 Of 1 Selected File(s), 0 Bytes, 1 Of 1 Folder(s) Also Selected")"
read -r cl ct cr cb <<<"$(tarnctl client "$ROOT")"
double_click "$(( cl + 10 ))" "$y"
wait_for_dir_window "$DOCS" || fail "no window on docs ($(window_titles wdxtarnw | tr '\n' '|'))"
sleep 1

ya="$(find_row "$DOCS" "1 Of 2 Selected File(s), 1,000 Bytes")"
yb="$(find_row "$DOCS" "1 Of 2 Selected File(s), 2,000 Bytes" "$ya")"
read -r cl ct cr cb <<<"$(tarnctl client "$DOCS")"
tx=$(( cl + 40 ))

# A double-click on beta's name, then straight away Del, a new name with an
# apostrophe, and Enter: no click into the editor first.
double_click "$tx" "$yb"
sleep 0.8
case "$(tarnctl status "$DOCS")" in
    "Renaming D:\\docs\\beta.txt"*) ;;
    *) fail "a double-click on beta's name did not start a rename ($(tarnctl status "$DOCS"))" ;;
esac
xdotool key Delete sleep 0.3 type --delay 60 "it's beta.txt"
sleep 0.3
message_box_shown && fail "Del during the rename asked a question"
xdotool key Return
wait_for_file "$DDIR/docs/it's beta.txt" || fail "beta.txt was not renamed ($(ls "$DDIR/docs" | tr '\n' '|'))"
[ ! -e "$DDIR/docs/beta.txt" ] || fail "beta.txt is still there"
[ "$(stat -c %s "$DDIR/docs/it's beta.txt")" -eq 2000 ] || fail "the renamed file is not beta's"
[ -e "$DDIR/docs/alpha.txt" ] || fail "alpha.txt is gone"
message_box_shown && fail "a message box is up after the rename"
sleep 0.5

# Typing replaces the whole name; Esc keeps the old one.
double_click "$tx" "$ya"
sleep 0.8
xdotool type --delay 60 "other.txt"
xdotool sleep 0.2 key Escape
sleep 1
[ -e "$DDIR/docs/alpha.txt" ] || fail "Esc did not keep alpha.txt ($(ls "$DDIR/docs" | tr '\n' '|'))"
[ ! -e "$DDIR/docs/other.txt" ] || fail "Esc renamed alpha.txt"
screenshot "$TARN_BUILD/e2e-rename.png"

# The drive icon again: its window comes forward with the keys, so Alt+M
# marks all of its entries (only its folder is marked before: the root holds
# one file besides).
case "$(tarnctl status "$ROOT")" in
    "0 Of 1 Selected File(s)"*) ;;
    *) fail "the root's status before reopening is '$(tarnctl status "$ROOT")'" ;;
esac
double_click $(icon_centre "$(drive_icon_rect "D [DEMO]")")
sleep 1.5
xdotool key alt+m
sleep 0.8
case "$(tarnctl status "$ROOT")" in
    "1 Of 1 Selected File(s)"*) log "root after Alt+M: $(tarnctl status "$ROOT")" ;;
    *) fail "Alt+M after reopening D did not reach its window ($(tarnctl status "$ROOT"); active: $(tarnctl active))" ;;
esac

tarnctl close || fail "no main window to close"
code="$(tarn_wait_exit 20)" || fail "tarn did not end"
[ "$code" -eq 0 ] || fail "tarn ended with $code"
log "rename: ok"
