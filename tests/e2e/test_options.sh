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
    local cl ct cr cb shot="$SHOTS/$2.png"
    read -r cl ct cr cb <<<"$(tarnctl client "$1")"
    [ -n "${cb:-}" ] || fail "no client area for '$1'"
    screenshot "$shot"
    convert "$shot" -crop "$(( cr - cl ))x$(( cb - ct - 40 ))+$cl+$ct" +repage -fuzz 5% -trim \
        -format '%h' info: 2>/dev/null
}

# The dark pixels of a strip of the screen (a menu item's check-mark margin).
dark_pixels() {
    local x="$1" y="$2" w="$3" h="$4" shot="$SHOTS/menu.png"
    screenshot "$shot"
    convert "$shot" -crop "${w}x${h}+$x+$y" +repage -colorspace gray -threshold 50% -negate \
        -format '%[fx:round(mean*w*h)]' info:
}

# Opens the window's View popup with clicks: the window's icon, "&Options"
# (the last items of the system menu are "Ru&n...", "&Options" and
# "&FlashBack"), "View" (the first of the four items of "&Options").
# Prints "left top right bottom item-height" of the View popup.
open_view_popup() {
    local wl wt wr wb ml mt mr mb ol ot or ob vl vt vr vb item
    read -r wl wt wr wb <<<"$(window_rect wdxtarnw "$TITLE")"
    [ -n "${wb:-}" ] || fail "no window '$TITLE'"
    xdotool mousemove "$(( wl + 12 ))" "$(( wt + 12 ))" sleep 0.2 click 1
    read -r ml mt mr mb <<<"$(wait_for_menus 1)"
    [ -n "${mb:-}" ] || fail "the system menu did not open"
    log "system menu: $ml $mt $mr $mb"
    # Items of text are as tall as those of "&Options"; the system menu's
    # frame takes 3 pixels. "&Options" is the second item from the bottom.
    item=17
    xdotool mousemove "$(( ml + 30 ))" "$(( mb - 3 - item - item / 2 ))" sleep 0.2 click 1
    read -r ol ot or ob <<<"$(wait_for_menus 2)"
    [ -n "${ob:-}" ] || fail "the options popup did not open"
    log "options popup: $ol $ot $or $ob"
    item=$(( (ob - ot - 6) / 4 ))
    xdotool mousemove "$(( ol + 30 ))" "$(( ot + 3 + item / 2 ))" sleep 0.2 click 1
    read -r vl vt vr vb <<<"$(wait_for_menus 3)"
    [ -n "${vb:-}" ] || fail "the View popup did not open"
    log "View popup: $vl $vt $vr $vb"
    echo "$vl $vt $vr $vb $item"
}

tarn_start
read -r l t r b <<<"$(window_rect wdxtarnhard "D [DEMO]")"
[ -n "${b:-}" ] || fail "no D icon ($(window_titles wdxtarnhard | tr '\n' '|'))"
double_click $(icon_centre "$l $t $r $b")
wait_for_dir_window "$TITLE" || fail "no directory window titled '$TITLE'"
sleep 1

icon_height="$(content_height "$TITLE" icon)"
log "Icon Display: entries $icon_height pixels tall"

read -r vl vt vr vb item <<<"$(open_view_popup)"
[ -n "${item:-}" ] || fail "the View popup did not open"
screenshot "$SHOTS/view-popup.png"
# "Icon Display" carries the check mark, "List Display" (the second item) none.
[ "$(dark_pixels "$(( vl + 3 ))" "$(( vt + 3 ))" 14 "$item")" -gt 0 ] || fail "no check mark on Icon Display"
[ "$(dark_pixels "$(( vl + 3 ))" "$(( vt + 3 + item ))" 14 "$item")" -eq 0 ] || fail "a check mark on List Display"
xdotool mousemove "$(( vl + 40 ))" "$(( vt + 3 + item + item / 2 ))" sleep 0.2 click 1
sleep 2
[ -z "$(menu_rects)" ] || fail "a menu is still open"

tr -d '\r' <"$DDIR/TaRn.ini" | awk '/^\[/ { s = $0 } s == "[Display]" && $0 == "Type=0" { f = 1 } END { exit !f }' ||
    fail "D:\\TaRn.ini does not keep Type=0 in [Display] ($(tr '\r\n' '  ' <"$DDIR/TaRn.ini" 2>/dev/null))"
list_height="$(content_height "$TITLE" list)"
log "List Display: entries $list_height pixels tall"
# Thirteen rows (the files and the parent) against one or two rows of pictures.
[ "$list_height" -gt $(( icon_height + 60 )) ] || fail "the window did not change to List Display ($icon_height -> $list_height)"

tarnctl close || fail "no main window to close"
code="$(tarn_wait_exit 20)" || fail "tarn did not end"
[ "$code" -eq 0 ] || fail "tarn ended with $code"

tarn_start
wait_for_dir_window "$TITLE" || fail "the directory window did not come back at the next start"
sleep 1
again_height="$(content_height "$TITLE" again)"
log "after the restart: entries $again_height pixels tall"
[ "$(( again_height - list_height ))" -le 4 ] && [ "$(( list_height - again_height ))" -le 4 ] ||
    fail "the window did not come back in List Display ($list_height -> $again_height)"

read -r vl vt vr vb item <<<"$(open_view_popup)"
[ -n "${item:-}" ] || fail "the View popup did not open after the restart"
screenshot "$SHOTS/view-popup-again.png"
[ "$(dark_pixels "$(( vl + 3 ))" "$(( vt + 3 ))" 14 "$item")" -eq 0 ] || fail "Icon Display still checked"
[ "$(dark_pixels "$(( vl + 3 ))" "$(( vt + 3 + item ))" 14 "$item")" -gt 0 ] || fail "no check mark on List Display"
xdotool key Escape sleep 0.2 key Escape sleep 0.2 key Escape
sleep 0.5

tarnctl close || true
tarn_wait_exit 20 >/dev/null || fail "tarn did not end the second time"
log "options: ok"
