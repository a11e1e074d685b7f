#!/usr/bin/env bash
# Icons saved where nobody can use them are put on free places at start-up: a
# drive icon saved on the program's own icon, one saved off the desktop, one
# restored off the desktop before it was made an icon, and one saved on
# another drive's icon; the program's own icon saved off the desktop goes back
# to its corner. Every icon ends up on the desktop, none
# over another, and a free saved place is kept.
source "$(dirname "$0")/lib.sh"
e2e_setup

prefix_map_drive "$WINEPREFIX" d "$E2E_TMP/ddrive" hd
prefix_map_drive "$WINEPREFIX" e "$E2E_TMP/edrive" hd
prefix_map_drive "$WINEPREFIX" f "$E2E_TMP/fdrive" hd
INI="$WINEPREFIX/drive_c/windows/TaRn.ini"
# The program's own icon lies in the bottom right corner. An icon cell is 96
# to 100 pixels wide and 41 to 80 tall: C at 914 688 lies on the desktop and
# over the program's icon.
{
    printf '[WindowInfo]\r\n'
    printf 'TaRn=12 2 2 -40000 -40000 -1 -1 10 10 300 200 0 0\r\n'
    printf 'C=12 2 2 914 688 -1 -1 10 10 300 200 0 0\r\n'
    printf 'D=12 2 2 400 300 -1 -1 10 10 300 200 0 0\r\n'
    printf 'E=12 2 2 400 300 -1 -1 10 10 300 200 0 0\r\n'
    printf 'F=12 2 2 -40000 -40000 -1 -1 10 10 300 200 0 0\r\n'
    printf 'Z=12 0 1 -1 -1 -1 -1 -40000 -40000 -39000 -39000 0 0\r\n'
} >"$INI"

tarn_start
for i in $(seq 1 50); do
    [ "$(tarnctl list | awk -F'\t' '$1 ~ /^wdxtarn(hard|remote|removable)$/' | wc -l)" -ge 5 ] && break
    sleep 0.2
done
icons="$(tarnctl list | awk -F'\t' '$1 ~ /^wdxtarn(hard|remote|removable)?$/ { print $1 "\t" $2 "\t" $3 "\t" $4 }')"
log "icons:"$'\n'"$icons"

awk -F'\t' -v W=1024 -v H=768 '
    { split($3, r, " "); n++; name[n] = $2; l[n] = r[1]; t[n] = r[2]; rr[n] = r[3]; b[n] = r[4]; iconic[n] = $4 }
    END {
        bad = 0
        if (n < 6) { print "only " n " windows"; bad = 1 }
        for (i = 1; i <= n; i++) {
            if (iconic[i] != 1) { print name[i] " is not an icon"; bad = 1 }
            if (l[i] < 0 || t[i] < 0 || rr[i] > W || b[i] > H) { print name[i] " lies off the desktop"; bad = 1 }
            for (j = 1; j < i; j++)
                if (l[i] < rr[j] && l[j] < rr[i] && t[i] < b[j] && t[j] < b[i]) { print name[i] " lies over " name[j]; bad = 1 }
        }
        exit bad
    }' <<<"$icons" || fail "icons misplaced"

read -r ml mt mr mb <<<"$(window_rect wdxtarn TaRn)"
cw=$(( mr - ml )); ch=$(( mb - mt ))
[ "$cw" -le 100 ] || fail "the program's icon is $cw pixels wide"
[ "$mr $mb" = "1024 768" ] || fail "the program's icon is not in its corner: $ml $mt $mr $mb"
[ "$(window_rect wdxtarnhard D)" = "400 300 $(( 400 + cw )) $(( 300 + ch ))" ] || fail "the free saved place of D was not kept: $(window_rect wdxtarnhard D)"

tarnctl close || fail "no main window to close"
tarn_wait_exit 20 >/dev/null || fail "tarn did not end"
log "icon places: ok"
