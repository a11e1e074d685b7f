# Shared by ./run, ./test and ./bench: dependencies, the build, Wine prefixes.
# shellcheck shell=bash

TARN_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
TARN_BUILD="${TARN_BUILD:-$TARN_ROOT/build}"
TARN_CACHE="${TARN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarn}"
export WINEDEBUG="${WINEDEBUG:--all}"
# Wine must never offer to download Mono or Gecko into a prefix of ours.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree=;mshtml=}"

log() { printf '%s\n' "$*" >&2; }

# Installs the Debian packages that provide missing commands.
ensure_packages() {
    local need=()
    command -v cmake >/dev/null || need+=(cmake)
    command -v make >/dev/null || need+=(make)
    command -v wine >/dev/null || need+=(wine wine64)
    command -v x86_64-w64-mingw32-g++-posix >/dev/null || need+=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64)
    [ -f /usr/src/googletest/CMakeLists.txt ] || need+=(googletest)
    [ -f /usr/share/wine/fonts/tahoma.ttf ] || need+=(fonts-wine)
    [ -d /usr/share/fonts/truetype/liberation ] || need+=(fonts-liberation)
    command -v Xvfb >/dev/null || need+=(xvfb xauth)
    command -v xdotool >/dev/null || need+=(xdotool)
    command -v import >/dev/null || need+=(imagemagick)
    command -v xwininfo >/dev/null || need+=(x11-utils)
    command -v python3 >/dev/null || need+=(python3)
    if [ ${#need[@]} -gt 0 ]; then
        log "Installing: ${need[*]}"
        local sudo=""
        [ "$(id -u)" -ne 0 ] && sudo="sudo"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
    fi
}

# Configures and builds into $TARN_BUILD (arguments go to the build, e.g.
# --target tarn). Configuring every time is cheap and picks up new folders.
build_all() {
    cmake -S "$TARN_ROOT" -B "$TARN_BUILD" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$TARN_ROOT/cmake/mingw-w64-x86_64.cmake" >/dev/null
    cmake --build "$TARN_BUILD" -j "$(nproc)" "$@"
}

# Appends a registry section to a prefix's user.reg; Wine reads it at its
# next start (the prefix's wineserver must not be running).
reg_append_user() {
    local prefix="$1" key="$2"; shift 2
    {
        printf '\n[%s] 1700000000\n' "$key"
        printf '%s\n' "$@"
    } >>"$prefix/user.reg"
}
reg_append_system() {
    local prefix="$1" key="$2"; shift 2
    {
        printf '\n[%s] 1700000000\n' "$key"
        printf '%s\n' "$@"
    } >>"$prefix/system.reg"
}

# A prepared prefix: booted, with Wine's own fonts, no crash dialog. Made once
# per cache directory and copied for every use (a copy takes 2 s, a boot 8 s).
template_prefix() {
    local tpl="$TARN_CACHE/template-prefix"
    if [ ! -f "$tpl/.tarn-ready" ]; then
        log "Preparing a Wine prefix template in $tpl"
        rm -rf "$tpl"
        mkdir -p "$TARN_CACHE"
        WINEPREFIX="$tpl" DISPLAY= wineboot -i >/dev/null 2>&1 || true
        WINEPREFIX="$tpl" wineserver -w
        mkdir -p "$tpl/drive_c/windows/Fonts"
        cp /usr/share/wine/fonts/*.ttf /usr/share/wine/fonts/*.fon "$tpl/drive_c/windows/Fonts/" 2>/dev/null || true
        reg_append_user "$tpl" 'Software\\Wine\\WineDbg' '"ShowCrashDialog"=dword:00000000'
        touch "$tpl/.tarn-ready"
    fi
    printf '%s\n' "$tpl"
}

# Copies the template into a fresh prefix at $1.
fresh_prefix() {
    local dest="$1" tpl
    tpl="$(template_prefix)"
    if [ -d "$dest" ]; then
        WINEPREFIX="$dest" wineserver -k 2>/dev/null || true
        rm -rf "$dest"
    fi
    mkdir -p "$(dirname "$dest")"
    cp -a "$tpl" "$dest"
}

# Makes every program of the prefix run inside one Wine virtual desktop of the
# given size, so that minimized windows lie on a desktop a person can see.
prefix_use_desktop() {
    local prefix="$1" size="$2"
    reg_append_user "$prefix" 'Software\\Wine\\Explorer' '"Desktop"="Tarn"'
    reg_append_user "$prefix" 'Software\\Wine\\Explorer\\Desktops' "\"Tarn\"=\"$size\""
}

# Maps a Linux directory to a drive letter of the prefix, of the given Wine
# drive type ("hd", "floppy", "network", "cdrom"), with an optional label.
prefix_map_drive() {
    local prefix="$1" letter="$2" dir="$3" type="${4:-hd}" label="${5:-}"
    letter="$(printf '%s' "$letter" | tr 'A-Z' 'a-z')"
    mkdir -p "$dir" "$prefix/dosdevices"
    ln -sfn "$dir" "$prefix/dosdevices/$letter:"
    reg_append_system "$prefix" 'Software\\Wine\\Drives' "\"$letter:\"=\"$type\""
    if [ -n "$label" ]; then printf '%s\n' "$label" >"$dir/.windows-label"; fi
}

# Starts an Xvfb of the given size on a display Xvfb picks itself (-displayfd),
# so parallel runs never take the same number, and exports DISPLAY.
# Sets XVFB_PID.
start_xvfb() {
    local size="$1" fifo n=""
    fifo="$(mktemp -u /tmp/tarn-xvfb.XXXXXX)"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    XVFB_PID=$!
    # Xvfb writes the display number once it accepts connections.
    read -r -t 20 n <"$fifo" || true
    rm -f "$fifo"
    if [ -z "$n" ]; then
        log "Xvfb did not start"
        return 1
    fi
    export DISPLAY=":$n"
}
