#!/usr/bin/env bash
# The pointer gestures of a directory window with real input: a double-click
# on a folder's picture opens its window; clicks, Ctrl+clicks, Alt+M and
# Alt+U mark and unmark, as the status line shows; a double-click on a name,
# a click into the editor, typing and Enter rename the file on disk; a
# double-click on a text file's picture opens it in notepad.
source "$(dirname "$0")/lib.sh"
e2e_setup

DDIR="$E2E_TMP/ddrive"
prefix_map_drive "$WINEPREFIX" d "$DDIR" hd DEMO
mkdir -p "$DDIR/docs"
head -c 5 /dev/zero >"$DDIR/root.txt"
head -c 1000 /dev/zero >"$DDIR/docs/alpha.txt"
head -c 2000 /dev/zero >"$DDIR/docs/beta.txt"
head -c 4000 /dev/zero >"$DDIR/docs/gamma.txt"
# Every window in List Display with the small pictures, every file listed.
list_display_defaults

ROOT="D: [DEMO]"
DOCS="D:\\docs [DEMO]"

expect_status() {
    local got
    log "after $3:"
    got="$(wait_for_status "$1" "$2")"
    log "status: $got"
}

# Text files open with notepad, as ./run associates them.
tarnctl associate txt "notepad.exe ^.txt"
tarn_start
open_drive_icon "D [DEMO]" "$ROOT"
wait_for_status "$ROOT" "1 File(s), 1 Folder(s)" >/dev/null

# A double-click on the folder's picture opens its own window.
double_click $(entry_point "$ROOT" docs picture)
wait_for_dir_window "$DOCS" || fail "the double-click did not open '$DOCS' ($(window_titles wdxtarnw | tr '\n' '|'))"
wait_for_status "$DOCS" "3 File(s), 1 Folder(s)" >/dev/null
wait_settled 10 || log "the windows did not settle after the folder opened"
[ "$(window_titles wdxtarnw | grep -cxF "$DOCS")" -eq 1 ] || fail "more than one window on docs"

# Marking in the folder's window: the places of the entries' names (a) and
# pictures (p), as the window painted them.
read -r xa ya <<<"$(entry_point "$DOCS" alpha.txt)"
read -r xb yb <<<"$(entry_point "$DOCS" beta.txt)"
read -r pxa pya <<<"$(entry_point "$DOCS" alpha.txt picture)"
read -r pxg pyg <<<"$(entry_point "$DOCS" gamma.txt picture)"
log "alpha at $xa $ya (picture $pxa $pya), beta at $xb $yb, gamma's picture at $pxg $pyg"
read -r gl gt gr gb <<<"$(entry_rect "$DOCS" gamma.txt)"

click_at "$xa" "$ya"
expect_status "$DOCS" "1 Of 3 Selected File(s), 1,000 Bytes, 1 Folder(s)" "a click on alpha"
click_at "$pxg" "$pyg" ctrl
expect_status "$DOCS" "2 Of 3 Selected File(s), 5,000 Bytes, 1 Folder(s)" "Ctrl+click on gamma's picture"
click_at "$xa" "$ya" ctrl
expect_status "$DOCS" "1 Of 3 Selected File(s), 4,000 Bytes, 1 Folder(s)" "Ctrl+click on alpha"
click_at "$xa" "$(( gb + 12 ))"
expect_status "$DOCS" "3 File(s), 1 Folder(s), 7,000 Bytes Used" "a click on the empty area"
xdotool key alt+m
expect_status "$DOCS" "3 Of 3 Selected File(s), 7,000 Bytes, 1 Folder(s)" "Alt+M"
xdotool key alt+u
expect_status "$DOCS" "3 File(s), 1 Folder(s), 7,000 Bytes Used" "Alt+U"

# Renaming in place: a double-click on beta's name opens the editor over it;
# a click into it, the name typed over, Enter.
double_click "$xb" "$yb"
expect_status "$DOCS" "Renaming D:\\docs\\beta.txt" "a double-click on beta's name"
click_at "$xb" "$yb"
xdotool key End shift+Home sleep 0.2 type --delay 60 "notes.txt"
xdotool sleep 0.2 key Return
for i in $(seq 1 30); do
    [ -f "$DDIR/docs/notes.txt" ] && break
    sleep 0.2
done
[ -f "$DDIR/docs/notes.txt" ] || fail "beta.txt was not renamed to notes.txt ($(ls "$DDIR/docs" | tr '\n' ' '))"
[ ! -e "$DDIR/docs/beta.txt" ] || fail "beta.txt is still there"
[ "$(stat -c %s "$DDIR/docs/notes.txt")" -eq 2000 ] || fail "notes.txt is not beta's content"
expect_status "$DOCS" "3 File(s), 1 Folder(s), 7,000 Bytes Used" "the rename's rescan"
screenshot "$TARN_BUILD/e2e-gestures.png"

# A double-click on alpha.txt's picture opens it in Wine's notepad, through
# the WIN.INI association.
double_click "$pxa" "$pya"
tarnctl wait Notepad 20 || fail "a double-click on alpha.txt started no notepad"
notepad_shows_alpha() { window_titles Notepad | grep -qi "alpha"; }
wait_until 10 notepad_shows_alpha || fail "notepad does not show alpha.txt ($(window_titles Notepad | tr '\n' '|'))"
tarnctl close Notepad || true

tarnctl close || fail "no main window to close"
code="$(tarn_wait_exit 20)" || fail "tarn did not end"
[ "$code" -eq 0 ] || fail "tarn ended with $code"
log "gestures: ok"
