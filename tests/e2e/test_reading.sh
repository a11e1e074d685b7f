#!/usr/bin/env bash
# A folder of 100,000 files: a double-click shows its window at once, titled,
# its status line saying "Reading... N Entries" with a count that moves, and
# the counts of all 100,000 files once the read has been handed over. F5
# reads it again the same way, and the program ends at once in the middle of
# a read.
source "$(dirname "$0")/lib.sh"
e2e_setup

DDIR="$E2E_TMP/ddrive"
prefix_map_drive "$WINEPREFIX" d "$DDIR" hd DEMO
mkdir -p "$DDIR/big"
python3 - "$DDIR/big" <<'EOF'
import os, sys
for i in range(100000):
    open(os.path.join(sys.argv[1], "file%06d.txt" % i), "w").close()
EOF
list_display_defaults

ROOT="D: [DEMO]"
BIG="D:\\big [DEMO]"
WATCH="$E2E_TMP/watch.log"

# Follows the big window's status line in the background until its read
# ends; returns once the watch is looking.
start_watch() {
    : >"$WATCH"
    # Straight to the file: a pipe would hold the lines back.
    wine "$TARN_BUILD/tarnctl.exe" watch "$BIG" 120 >"$WATCH" 2>/dev/null &
    WATCH_PID=$!
    wait_until 20 grep -q watching "$WATCH" || fail "the watch did not start"
}
end_watch() {
    wait_until 120 eval '! kill -0 "$WATCH_PID" 2>/dev/null' || fail "the read did not end ($(watched | tail -1))"
    wait "$WATCH_PID" || fail "the window never showed its counts: $(watched | tr '\n\t' '| ')"
}
watched() { tr -d '\r' <"$WATCH"; }
# Checks the watch: on screen while reading (from its first line on screen
# for a new window; F5's starts from the list it shows), a count that moved,
# then all 100,000 files.
check_watch() {
    local what="$1" first last counts
    first="$(watched | awk -F'\t' -v skip="${2:-0}" '$2 == 1 && skip-- <= 0 { print $3; exit }')"
    case "$first" in
        "Reading... "*) ;;
        *) fail "$what: the window's first line on screen was '$first', not 'Reading...': $(watched | tr '\n\t' '| ')" ;;
    esac
    counts="$(watched | awk -F'\t' '$2 == 1 && $3 ~ /^Reading\.\.\. [1-9]/' | wc -l)"
    [ "$counts" -ge 1 ] || fail "$what: the count never moved: $(watched | tr '\n\t' '| ')"
    last="$(watched | tail -1 | cut -f3)"
    case "$last" in
        "100000 File(s), 1 Folder(s), 0 Bytes Used ("*) ;;
        *) fail "$what: the read ended with '$last'" ;;
    esac
    log "$what: on screen reading at $(watched | awk -F'\t' '$2 == 1 && $3 ~ /^Reading/ { print $1; exit }') ms," \
        "$counts moving counts, listed at $(watched | tail -1 | cut -f1) ms"
}

tarn_start
open_drive_icon "D [DEMO]" "$ROOT"
wait_for_status "$ROOT" "1 Folder(s)" >/dev/null

# The double-click on the folder: the window is there before its entries.
start_watch
double_click $(entry_point "$ROOT" big picture)
wait_until 30 grep -q $'\t1\tReading' "$WATCH" && screenshot "$TARN_BUILD/e2e-reading.png"
end_watch
check_watch "opening"

# F5 reads it again the same way; the list stays until the new one is there.
read -r wl wt wr wb <<<"$(window_rect wdxtarnw "$BIG")"
[ -n "${wb:-}" ] || fail "no window '$BIG'"
xdotool mousemove "$(( (wl + wr) / 2 ))" "$(( wt + 8 ))" click 1 sleep 0.3
start_watch
xdotool key F5
end_watch
check_watch "F5" 1

# The end of the program waits for no read.
xdotool key F5
wait_until 10 eval '[[ "$(tarnctl status "$BIG")" == Reading* ]]' || log "the second F5's read ended before it was seen"
tarnctl close || fail "no main window to close"
code="$(tarn_wait_exit 20)" || fail "tarn did not end during a read"
[ "$code" -eq 0 ] || fail "tarn ended with $code"
log "reading: ok"
