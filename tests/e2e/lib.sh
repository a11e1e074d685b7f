# End-to-end test helpers: a fresh prefix inside Wine's virtual desktop on a
# private Xvfb, the real tarn.exe, and ways to look at and poke its windows.
# shellcheck shell=bash
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"

E2E_SCREEN="${E2E_SCREEN:-1024x768}"
E2E_TMP=""
TARN_PID=""
XVFB_PID=""

e2e_cleanup() {
    [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    if [ -n "$E2E_TMP" ] && [ -z "${E2E_KEEP:-}" ]; then rm -rf "$E2E_TMP"; fi
}

fail() {
    log "FAIL: $*"
    if [ -n "$E2E_TMP" ]; then
        import -window root "$E2E_TMP/failure.png" 2>/dev/null && log "screenshot: $E2E_TMP/failure.png"
        E2E_KEEP=1
    fi
    exit 1
}

# e2e_setup: a fresh prefix (with the virtual desktop) and a private X server.
# Map drives with prefix_map_drive "$WINEPREFIX" ... before tarn_start.
e2e_setup() {
    [ -f "$TARN_BUILD/tarn.exe" ] || fail "tarn.exe is not built in $TARN_BUILD"
    E2E_TMP="$(mktemp -d /tmp/tarn-e2e.XXXXXX)"
    trap e2e_cleanup EXIT
    export WINEPREFIX="$E2E_TMP/prefix"
    fresh_prefix "$WINEPREFIX"
    prefix_use_desktop "$WINEPREFIX" "$E2E_SCREEN"
    start_xvfb "$E2E_SCREEN"
}

tarnctl() { wine "$TARN_BUILD/tarnctl.exe" "$@" 2>/dev/null | tr -d '\r'; }

# Starts tarn.exe in the background and waits for its main window.
# Its exit code is written to $E2E_TMP/tarn.exit when it ends.
tarn_start() {
    rm -f "$E2E_TMP/tarn.exit"
    (wine "$TARN_BUILD/tarn.exe" >/dev/null 2>&1; echo $? >"$E2E_TMP/tarn.exit") &
    TARN_PID=$!
    tarnctl wait wdxtarn 30 || fail "the main window did not appear"
    sleep 1
}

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
    tarnctl list | awk -F'\t' -v c="$cls" -v t="$title" '$1 == c && (t == "" || $2 == t) { print $3; exit }'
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

# Rows of List Display with the small pictures: the picture 3 pixels in, the
# name 33 pixels in. A plain click on a name marks that entry alone and the
# status line tells which one, so rows are found by clicking down the name
# column. Prints a "y" inside the row of window $1 whose status starts with
# $2, looking from desktop row $3 down (the client's top by default).
find_row() {
    local title="$1" want="$2" cl ct cr cb y got
    read -r cl ct cr cb <<<"$(tarnctl client "$title")"
    [ -n "${cb:-}" ] || fail "no client area for '$title'"
    for y in $(seq "${3:-$(( ct + 4 ))}" 6 $(( ct + 240 ))); do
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
