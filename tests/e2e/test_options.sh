#!/usr/bin/env bash
# The view options of a directory window through its system menu, with real
# clicks: a click on the window's icon opens the system menu, then "&Options",
# "View" and "List Display". The window shows its entries as rows at once,
# its directory's TaRn.ini keeps the choice, and after the program ends and
# starts again the window comes back in List Display, with the View popup's
# check mark on "List Display".
source "$(dirname "$0")/lib.sh"
e2e_setup

DDIR="$E2E_TMP/ddrive"
prefix_map_drive "$WINEPREFIX" d "$DDIR" hd DEMO
for i in $(seq 1 12); do head -c $(( i * 100 )) /dev/zero >"$DDIR/$(printf 'file%02d.txt' "$i")"; done
# Every file listed; the view is the built-in default, Icon Display.
printf '[DefDisplay]\r\nSHOWassoc=1\r\n' >"$WINEPREFIX/drive_c/windows/TaRn.ini"

TITLE="D: [DEMO]"
SHOTS="$E2E_TMP"

# The rectangles of the open menus (class #32768), the newest last.
menu_rects() { tarnctl list | awk -F'\t' '$1 == "#32768" && $5 == 1 { print $3 }'; }

no_menus() { [ -z "$(menu_rects)" ]; }

# The directory's TaRn.ini keeps List Display (Type=0 in [Display]).
ini_has_list_display() {
    tr -d '\r' <"$DDIR/TaRn.ini" 2>/dev/null | awk '/^\[/ { s = $0 } s == "[Display]" && $0 == "Type=0" { f = 1 } END { exit !f }'
}

# Waits until $1 menus are open; prints the rectangle of the last one.
wait_for_menus() {
    local i rects
    for i in $(seq 1 30); do
        rects="$(menu_rects)"
        if [ "$(grep -c . <<<"$rects")" -ge "$1" ]; then
            # Wine lists the newest top-level window first.
            head -n 1 <<<"$rects"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# How tall the drawn entries of the window are: the height of everything
# that is not background in the client area above the status bar.
content_height() {
    local cl ct cr cb h shot="$SHOTS/$2.png"
    read -r cl ct cr cb <<<"$(tarnctl client "$1")"
    [ -n "${cb:-}" ] || fail "no client area for '$1'"
    screenshot "$shot"
    h="$(convert "$shot" -crop "$(( cr - cl ))x$(( cb - ct - 40 ))+$cl+$ct" +repage -fuzz 5% -trim \
        -format '%h' info:)" || fail "the picture of '$1' could not be measured"
    [[ "$h" =~ ^[0-9]+$ ]] || fail "the picture of '$1' measured '$h'"
    echo "$h"
}

# The dark pixels in the check-mark margin of a menu item (its first 14
# columns), the item given as "left top right bottom".
check_mark_pixels() {
    local l t r b n shot="$SHOTS/menu.png"
    read -r l t r b <<<"$1"
    screenshot "$shot"
    n="$(convert "$shot" -crop "14x$(( b - t ))+$l+$t" +repage -colorspace gray -threshold 50% -negate \
        -format '%[fx:round(mean*w*h)]' info:)" || fail "the menu item at $1 could not be measured"
    [[ "$n" =~ ^[0-9]+$ ]] || fail "the menu item at $1 measured '$n'"
    echo "$n"
}

# Clicks the item $1 of an open menu, at the place the program gives for it,
# and waits for $2 menus to be open.
click_menu_item() {
    local x y
    wait_until 10 tarnctl menuitem "$1" >/dev/null || fail "no open menu has an item '$1'"
    read -r x y <<<"$(rect_centre "$(menu_item_rect "$1")")"
    xdotool mousemove "$x" "$y" sleep 0.2 click 1
    [ -z "${2:-}" ] || wait_for_menus "$2" >/dev/null || fail "clicking '$1' opened no popup"
}

# Opens the window's View popup with clicks: the window's icon, "Options",
# "View".
open_view_popup() {
    local wl wt wr wb
    read -r wl wt wr wb <<<"$(window_rect wdxtarnw "$TITLE")"
    [ -n "${wb:-}" ] || fail "no window '$TITLE'"
    xdotool mousemove "$(( wl + 12 ))" "$(( wt + 12 ))" sleep 0.2 click 1
    wait_for_menus 1 >/dev/null || fail "the system menu did not open"
    click_menu_item "Options" 2
    click_menu_item "View" 3
    log "View popup: $(wait_for_menus 3)"
}

tarn_start
open_drive_icon "D [DEMO]" "$TITLE"
# The status line is composed after every paint of the window.
wait_for_status "$TITLE" "12 File(s)" >/dev/null

icon_height="$(content_height "$TITLE" icon)"
log "Icon Display: entries $icon_height pixels tall"

open_view_popup
screenshot "$SHOTS/view-popup.png"
# "Icon Display" carries the check mark, "List Display" none.
icon_item="$(menu_item_rect "Icon Display")"
list_item="$(menu_item_rect "List Display")"
[ "$(check_mark_pixels "$icon_item")" -gt 0 ] || fail "no check mark on Icon Display"
[ "$(check_mark_pixels "$list_item")" -eq 0 ] || fail "a check mark on List Display"
click_menu_item "List Display"
wait_until 10 no_menus || fail "a menu is still open"

wait_until 10 ini_has_list_display ||
    fail "D:\\TaRn.ini does not keep Type=0 in [Display] ($(tr '\r\n' '  ' <"$DDIR/TaRn.ini" 2>/dev/null))"
for i in $(seq 1 25); do
    list_height="$(content_height "$TITLE" list)"
    [ "$list_height" -gt $(( icon_height + 60 )) ] && break
    sleep 0.4
done
log "List Display: entries $list_height pixels tall"
# Thirteen rows (the files and the parent) against one or two rows of pictures.
[ "$list_height" -gt $(( icon_height + 60 )) ] || fail "the window did not change to List Display ($icon_height -> $list_height)"

tarnctl close || fail "no main window to close"
code="$(tarn_wait_exit 20)" || fail "tarn did not end"
[ "$code" -eq 0 ] || fail "tarn ended with $code"

tarn_start
wait_for_dir_window "$TITLE" || fail "the directory window did not come back at the next start"
wait_for_status "$TITLE" "12 File(s)" >/dev/null
again_height="$(content_height "$TITLE" again)"
log "after the restart: entries $again_height pixels tall"
[ "$(( again_height - list_height ))" -le 4 ] && [ "$(( list_height - again_height ))" -le 4 ] ||
    fail "the window did not come back in List Display ($list_height -> $again_height)"

open_view_popup
screenshot "$SHOTS/view-popup-again.png"
[ "$(check_mark_pixels "$(menu_item_rect "Icon Display")")" -eq 0 ] || fail "Icon Display still checked"
[ "$(check_mark_pixels "$(menu_item_rect "List Display")")" -gt 0 ] || fail "no check mark on List Display"
xdotool key Escape sleep 0.2 key Escape sleep 0.2 key Escape
wait_until 10 no_menus || fail "Escape left a menu open"

tarnctl close || true
tarn_wait_exit 20 >/dev/null || fail "tarn did not end the second time"
log "options: ok"
