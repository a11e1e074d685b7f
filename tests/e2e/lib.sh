# End-to-end test helpers: a fresh prefix inside Wine's virtual desktop on a
# private Xvfb, the real tarn.exe, and ways to look at and poke its windows.
# shellcheck shell=bash
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"

E2E_SCREEN="${E2E_SCREEN:-1024x768}"
E2E_TMP=""
TARN_PID=""
XVFB_PID=""

E2E_SHELL_PID=$$

e2e_cleanup() {
    [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    if [ -n "$E2E_TMP" ] && [ -z "${E2E_KEEP:-}" ] && [ ! -e "$E2E_TMP/failed" ]; then rm -rf "$E2E_TMP"; fi
}

# Ends the script with a failure, also from inside $(...) or a pipeline: a
# subshell's exit alone would leave the script running on an empty answer.
fail() {
    log "FAIL: $*"
    if [ -n "$E2E_TMP" ]; then
        import -window root "$E2E_TMP/failure.png" 2>/dev/null && log "screenshot: $E2E_TMP/failure.png"
        printf '%s\n' "$*" >>"$E2E_TMP/failed"
        E2E_KEEP=1
    fi
    if [ "$BASHPID" != "$E2E_SHELL_PID" ]; then kill -USR1 "$E2E_SHELL_PID" 2>/dev/null || true; fi
    exit 1
}
trap 'exit 1' USR1

# e2e_setup: a fresh prefix (with the virtual desktop) and a private X server.
# Map drives with prefix_map_drive "$WINEPREFIX" ... before tarn_start.
e2e_setup() {
    [ -f "$TARN_BUILD/tarn.exe" ] || fail "tarn.exe is not built in $TARN_BUILD"
    E2E_TMP="$(mktemp -d /tmp/tarn-e2e.XXXXXX)"
    trap e2e_cleanup EXIT
    export WINEPREFIX="$E2E_TMP/prefix"
    fresh_prefix "$WINEPREFIX"
    # Deleted files go to the Trash of the program's HOME: never the user's.
    export HOME="$E2E_TMP/home"
    unset XDG_DATA_HOME
    mkdir -p "$HOME"
    prefix_use_desktop "$WINEPREFIX" "$E2E_SCREEN"
    start_xvfb "$E2E_SCREEN"
}

tarnctl() { wine "$TARN_BUILD/tarnctl.exe" "$@" 2>/dev/null | tr -d '\r'; }

# Runs a command every 0.2 s until it succeeds, for at most $1 seconds.
wait_until() {
    local seconds="$1" i
    shift
    for i in $(seq 1 $(( seconds * 5 ))); do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}

# The drive icons on the desktop.
drive_icon_count() { tarnctl list | awk -F'\t' '$1 ~ /^wdxtarn(hard|remote|removable)$/' | grep -c . || true; }
drive_icons_at_least() { [ "$(drive_icon_count)" -ge "$1" ]; }

# Waits up to $1 seconds until the list of top-level windows (classes,
# titles, places, states) stays the same over three looks 0.3 s apart: the
# program has done what it was doing with its windows.
wait_settled() {
    local seconds="${1:-10}" last="" now same=0 i
    for i in $(seq 1 $(( seconds * 10 / 3 ))); do
        now="$(tarnctl list | sort)"
        if [ "$now" = "$last" ]; then
            same=$(( same + 1 ))
            [ "$same" -ge 2 ] && return 0
        else
            same=0
            last="$now"
        fi
        sleep 0.3
    done
    return 1
}

# Starts tarn.exe in the background and waits for its main window, an icon
# for every drive of the prefix, and the windows to settle (those the
# start-up reopens included). Its exit code is written to $E2E_TMP/tarn.exit
# when it ends.
tarn_start() {
    local drives
    rm -f "$E2E_TMP/tarn.exit"
    (wine "$TARN_BUILD/tarn.exe" >/dev/null 2>&1; echo $? >"$E2E_TMP/tarn.exit") &
    TARN_PID=$!
    tarnctl wait wdxtarn 30 || fail "the main window did not appear"
    drives="$(find "$WINEPREFIX/dosdevices/" -maxdepth 1 -name '[a-z]:' | wc -l)"
    wait_until 30 drive_icons_at_least "$drives" || fail "$(drive_icon_count) drive icons of $drives appeared"
    wait_settled 15 || log "the windows did not settle after the start"
}

# Waits up to $3 seconds (5 by default) until the status line of window $1
# starts with $2; prints the line. Fails with the last line seen.
wait_for_status() {
    local title="$1" want="$2" i got=""
    for i in $(seq 1 $(( ${3:-5} * 5 ))); do
        got="$(tarnctl status "$title")"
        case "$got" in "$want"*) printf '%s\n' "$got"; return 0 ;; esac
        sleep 0.2
    done
    fail "the status of '$title' is '$got', not '$want...'"
}

# Where the program painted something, as "left top right bottom" on the
# desktop: the entry $2 of directory window $1 (its text, or with $3
# "picture" its picture), or the item $1 of an open popup menu.
entry_rect() {
    local r
    r="$(tarnctl entry "$1" "$2" ${3:-})"
    [ -n "$r" ] || fail "'$1' shows no entry '$2'"
    printf '%s\n' "$r"
}
menu_item_rect() {
    local r
    r="$(tarnctl menuitem "$1")"
    [ -n "$r" ] || fail "no open menu has an item '$1'"
    printf '%s\n' "$r"
}

# A point inside entry $2 of window $1 as "x y": on its text, or with $3
# "picture" on its picture; both lie in the entry's row.
entry_point() { rect_centre "$(entry_rect "$@")"; }

# Waits up to $1 seconds for tarn.exe to end; prints its exit code.
tarn_wait_exit() {
    local i
    for i in $(seq 1 $(( ${1:-20} * 10 ))); do
        if [ -f "$E2E_TMP/tarn.exit" ]; then cat "$E2E_TMP/tarn.exit"; return 0; fi
        sleep 0.1
    done
    return 1
}

# Prints "left top right bottom" of the first top-level window of a class
# (and, if given, an exact title), in desktop coordinates.
window_rect() {
    local cls="$1" title="${2:-}"
    # The title through the environment: awk -v would read "D:\big" as "D:" and a backspace.
    tarnctl list | WANT_TITLE="$title" awk -F'\t' -v c="$cls" \
        '$1 == c && (ENVIRON["WANT_TITLE"] == "" || $2 == ENVIRON["WANT_TITLE"]) { print $3; exit }'
}

# Prints the title of every top-level window of a class, one per line.
window_titles() {
    tarnctl list | awk -F'\t' -v c="$1" '$1 == c { print $2 }'
}

# Double-clicks the left (1) or right (3) button at a desktop position; the
# virtual desktop lies at the root's origin.
double_click() {
    local x="$1" y="$2" button="${3:-1}"
    xdotool mousemove "$x" "$y" sleep 0.2 click --repeat 2 --delay 80 "$button"
}

# Drags with the left button from one desktop position to another.
drag() {
    xdotool mousemove "$1" "$2" sleep 0.2 mousedown 1 sleep 0.2 \
        mousemove "$(( ($1 + $3) / 2 ))" "$(( ($2 + $4) / 2 ))" sleep 0.2 \
        mousemove "$3" "$4" sleep 0.2 mouseup 1
}

# The centre of a window's rectangle as "x y".
rect_centre() { awk '{ printf "%d %d\n", ($1 + $3) / 2, ($2 + $4) / 2 }' <<<"$1"; }

screenshot() { import -window root "$1"; }

# True when a message box (dialog class #32770) is up.
message_box_shown() { tarnctl list | awk -F'\t' '$1 == "#32770" && $5 == 1 { f = 1 } END { exit !f }'; }

# Waits up to 10 s for a directory window titled exactly $1.
wait_for_dir_window() {
    local i
    for i in $(seq 1 50); do
        window_titles wdxtarnw | grep -qxF "$1" && return 0
        sleep 0.2
    done
    return 1
}

# Clicks (button 1) at a desktop point, with a held modifier key if given. The
# pause keeps two clicks from ever making a double-click.
click_at() {
    local x="$1" y="$2" modifier="${3:-}"
    if [ -n "$modifier" ]; then
        xdotool mousemove "$x" "$y" sleep 0.1 keydown "$modifier" click 1 keyup "$modifier"
    else
        xdotool mousemove "$x" "$y" sleep 0.1 click 1
    fi
    sleep 0.7
}

# Rows of List Display with the small pictures. A plain click on a name
# marks that entry alone and the status line tells which one, so rows are
# found by clicking down the name column (33 pixels in). Prints a "y" inside
# the row of window $1 whose status starts with $2, looking from desktop row
# $3 down (the client's top by default) to the client's bottom. Where the
# entry's name is known, entry_point asks the window instead.
find_row() {
    local title="$1" want="$2" cl ct cr cb y got=""
    read -r cl ct cr cb <<<"$(tarnctl client "$title")"
    [ -n "${cb:-}" ] || fail "no client area for '$title'"
    for y in $(seq "${3:-$(( ct + 4 ))}" 6 "$cb"); do
        click_at "$(( cl + 40 ))" "$y"
        got="$(tarnctl status "$title")"
        # The first hit lies near the name's top edge; a few pixels lower
        # is inside the picture's rows as well.
        case "$got" in "$want"*) echo "$(( y + 4 ))"; return 0 ;; esac
    done
    fail "no row of '$title' gives the status '$want' (last: '$got')"
}

# The centre of an icon's picture (32 x 32, centred at the top of the icon's
# rectangle) as "x y": where a person clicks, drags from and drops on an icon.
icon_centre() { awk '{ printf "%d %d\n", ($1 + $3) / 2, $2 + 18 }' <<<"$1"; }

# Prints "left top right bottom" of the drive icon titled $1; fails without one.
drive_icon_rect() {
    local r
    r="$(window_rect wdxtarnhard "$1")"
    [ -n "$r" ] || fail "no drive icon '$1' ($(window_titles wdxtarnhard | tr '\n' '|'))"
    printf '%s\n' "$r"
}

# Opens the drive icon titled $1 with a real double-click and waits for the
# directory window titled $2.
open_drive_icon() {
    double_click $(icon_centre "$(drive_icon_rect "$1")")
    wait_for_dir_window "$2" || fail "no directory window titled '$2' ($(window_titles wdxtarnw | tr '\n' '|'))"
}

# The Windows directory's TaRn.ini: every window in List Display with the
# small pictures, every file listed.
list_display_defaults() {
    printf '[DefDisplay]\r\nType=0\r\nIcon=0\r\nSHOWassoc=1\r\n' >"$WINEPREFIX/drive_c/windows/TaRn.ini"
}

# True when the screen shows an icon as Windows 3.1 drew one: the rectangle
# $1 ("left top right bottom") is at most 100 pixels wide, the 32 x 32 square
# at its top middle is the picture of the icon file $2 on the desktop's
# colour, and the rows below hold a label. Says why on failure.
shows_icon() {
    local l t r b w px py bg shot differ label
    read -r l t r b <<<"$1"
    w=$(( r - l ))
    [ "$w" -le 100 ] || { log "the icon at $1 is $w pixels wide"; return 1; }
    shot="$E2E_TMP/icon-shot.png"
    screenshot "$shot"
    px=$(( l + (w - 32) / 2 )); py=$(( t + 2 ))
    # The icon's corner beside its picture is desktop.
    bg="$(convert "$shot" -format "%[hex:p{$l,$t}]" info:)"
    convert "$2[0]" -background "#$bg" -flatten "$E2E_TMP/icon-want.png"
    convert "$shot" -crop "32x32+$px+$py" +repage "$E2E_TMP/icon-got.png"
    differ="$(compare -metric AE -fuzz 8% "$E2E_TMP/icon-want.png" "$E2E_TMP/icon-got.png" null: 2>&1 || true)"
    differ="${differ%% *}"
    [ "${differ%.*}" -le 16 ] 2>/dev/null || { log "the picture at $1 differs from $(basename "$2") in $differ pixels"; return 1; }
    label="$(convert "$shot" -crop "${w}x$(( b - py - 34 ))+$l+$(( py + 34 ))" +repage txt:- | tail -n +2 | grep -vic "#$bg" || true)"
    [ "$label" -ge 10 ] || { log "no label below the picture at $1"; return 1; }
}

# Waits up to $2 seconds (10 by default) for a file to exist, or to be gone.
wait_for_file() { wait_until "${2:-10}" test -e "$1"; }
wait_for_gone() { wait_until "${2:-10}" test ! -e "$1"; }
same_file() { cmp -s "$1" "$2"; }

# Drags marked files from a point onto another, as a person does: a press
# (with Ctrl by default, "plain" for none), a few moves, the release over the
# target while holding key $5 (e.g. alt) if given.
drag_marked() {
    local x="$1" y="$2" tx="$3" ty="$4" key="${5:-}" press="${6:-ctrl}"
    if [ "$press" = ctrl ]; then
        xdotool mousemove "$x" "$y" sleep 0.2 keydown ctrl mousedown 1 sleep 0.2 keyup ctrl
    else
        xdotool mousemove "$x" "$y" sleep 0.2 mousedown 1 sleep 0.2
    fi
    xdotool mousemove "$(( x + 10 ))" "$(( y + 10 ))" sleep 0.2 \
        mousemove "$(( (x + tx) / 2 ))" "$(( (y + ty) / 2 ))" sleep 0.2
    [ -n "$key" ] && xdotool keydown "$key" sleep 0.2
    xdotool mousemove "$tx" "$ty" sleep 0.3 mousemove "$(( tx + 1 ))" "$ty" sleep 0.3 mouseup 1 sleep 0.3
    [ -n "$key" ] && xdotool keyup "$key"
    return 0
}
