# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# Sourced by the end-to-end scenarios. Gives each scenario a private X display
# with a window manager, optionally a private sound server with a null output,
# its own temporary folder, checks that report what they saw, and screenshots.
# Every process started here is recorded and stopped by its process id when the
# scenario ends, however it ends.

E2E_FAILURES=0
E2E_CHECKS=0
E2E_STARTED=()
E2E_WORK=
E2E_SHOTS=
E2E_PROGRAM=
E2E_WINDOW=

# e2e_require TOOL...: skip the scenario (exit 77), naming every missing tool.
e2e_require() {
    local tool missing=()
    for tool; do
        command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "SKIP: not installed: ${missing[*]} (Debian packages xvfb x11-xkb-utils openbox" \
            "xdotool imagemagick x11-utils pulseaudio pulseaudio-utils sox; for two screens" \
            "xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils)"
        exit 77
    fi
}

e2e_stop_all() {
    local i pid
    for ((i = ${#E2E_STARTED[@]} - 1; i >= 0; i--)); do
        pid=${E2E_STARTED[i]}
        if kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null
            for _ in $(seq 30); do
                kill -0 "$pid" 2>/dev/null || break
                sleep 0.1
            done
            kill -KILL "$pid" 2>/dev/null
        fi
        wait "$pid" 2>/dev/null
    done
    E2E_STARTED=()
}

# e2e_forget PID: a process that has ended and been waited for; its id may be
# reused, so it must not be stopped again.
e2e_forget() {
    local kept=() pid
    for pid in "${E2E_STARTED[@]}"; do
        [ "$pid" = "$1" ] || kept+=("$pid")
    done
    E2E_STARTED=("${kept[@]}")
}

# e2e_setup NAME SHOTS_FOLDER: the temporary folder, a private HOME inside it
# (so that no user setting of Qt, openbox or PulseAudio leaks in or out), and
# the folder for screenshots.
e2e_setup() {
    E2E_WORK=$(mktemp -d -t "trimarka-$1.XXXXXX")
    E2E_SHOTS=$2
    trap 'e2e_stop_all; rm -rf "$E2E_WORK"' EXIT
    trap 'echo "interrupted"; exit 1' INT TERM HUP
    rm -rf "$E2E_SHOTS"
    mkdir -p "$E2E_SHOTS" "$E2E_WORK/home" "$E2E_WORK/runtime"
    chmod 700 "$E2E_WORK/runtime"
    export HOME=$E2E_WORK/home
    export XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache XDG_DATA_HOME=$HOME/.local/share
    export XDG_STATE_HOME=$HOME/.local/state
    export XDG_RUNTIME_DIR=$E2E_WORK/runtime
    export QT_QPA_PLATFORM=xcb
    unset PULSE_SERVER SESSION_MANAGER
    echo "screenshots: $E2E_SHOTS"
}

# e2e_wait TENTHS COMMAND...: run COMMAND until it succeeds, at most TENTHS
# tenths of a second.
e2e_wait() {
    local tries=$1
    shift
    until "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ "$tries" -le 0 ] && return 1
        sleep 0.1
    done
}

# e2e_find_window SECONDS SEARCH_ARGUMENTS...: the first window that
# "xdotool search" finds within SECONDS; fails when there is none. Searches
# again and again rather than with --sync, which gives up when a window
# vanishes while it looks (a starting program maps and drops windows).
e2e_find_window() {
    local tries=$(($1 * 10)) found
    shift
    while [ "$tries" -gt 0 ]; do
        found=$(xdotool search "$@" 2>/dev/null | head -n1)
        [ -n "$found" ] && echo "$found" && return 0
        tries=$((tries - 1))
        sleep 0.1
    done
    return 1
}

# e2e_start_program FOLDER WINDOW_NAME PROGRAM [ARGUMENT...]: starts PROGRAM
# in FOLDER, its output going to $E2E_WORK/<its file name>.log, and waits up to
# 20 s for a visible window whose name matches WINDOW_NAME (a regular
# expression). Sets E2E_PROGRAM to its process id and E2E_WINDOW to the window.
# When no window appears it fails that check, shows the program's output and
# returns 1.
e2e_start_program() {
    local folder=$1 name=$2 log
    shift 2
    log=$E2E_WORK/$(basename "$1").log
    (cd "$folder" && exec "$@") >"$log" 2>&1 &
    E2E_PROGRAM=$!
    E2E_STARTED+=("$E2E_PROGRAM")
    # shellcheck disable=SC2034 # read by the scenarios
    if ! E2E_WINDOW=$(e2e_find_window 20 --onlyvisible --name "$name"); then
        e2e_fail "a window \"$name\" of $(basename "$1") appeared"
        cat "$log"
        return 1
    fi
}

# e2e_program_ends SECONDS WHAT: the program of e2e_start_program ends within
# SECONDS with exit code 0 (checks named after WHAT); returns 1 when it is still
# running.
e2e_program_ends() {
    local pid=$E2E_PROGRAM code
    if ! e2e_wait $(($1 * 10)) sh -c "! kill -0 $pid"; then
        e2e_fail "$2 ended the program within $1 s"
        return 1
    fi
    wait "$pid"
    code=$?
    e2e_forget "$pid"
    e2e_check "$2 ended the program with exit code 0 (got $code)" [ "$code" -eq 0 ]
}

# e2e_active WINDOW: WINDOW becomes the active window within 5 s.
e2e_active() {
    e2e_wait 50 sh -c "[ \"\$(xdotool getactivewindow)\" = $1 ]"
}

# e2e_stuck WHAT SHOT: WHAT did not happen: fails, keeps the screenshot SHOT and
# presses Escape to close the window in the way.
e2e_stuck() {
    e2e_fail "$1"
    e2e_shot "$2" >/dev/null
    xdotool key Escape
}

# e2e_caption_is WINDOW TEXT: WINDOW's caption becomes TEXT within 5 s.
e2e_caption_is() {
    local tries=50
    until [ "$(xdotool getwindowname "$1")" = "$2" ]; do
        tries=$((tries - 1))
        [ "$tries" -le 0 ] && return 1
        sleep 0.1
    done
}

# e2e_region WINDOW TOP W H X Y: the region WxH at X,Y of WINDOW's client area
# below its top TOP pixels (a menu bar), as a geometry on the screen. The
# window's place comes from xwininfo: xdotool's getwindowgeometry counts the
# window manager's title bar twice.
e2e_region() {
    local x y
    x=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left X: *//p')
    y=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left Y: *//p')
    echo "$3x$4+$((x + $5))+$((y + $2 + $6))"
}

# e2e_other_active MAIN_WINDOW: waits up to 10 s for a window other than
# MAIN_WINDOW (a dialog) to become active; prints it, or fails.
e2e_other_active() {
    timeout 10 bash -c "until w=\$(xdotool getactivewindow 2>/dev/null) && [ \"\$w\" != $1 ]; do sleep 0.1; done; echo \$w"
}

# e2e_dialog_path MAIN_WINDOW SHOT PATH: waits for a window other than
# MAIN_WINDOW to become active (a file dialog), takes the screenshot SHOT,
# types PATH into its file name box and presses Enter. Fails and returns 1 when
# no dialog appears.
e2e_dialog_path() {
    local dialog
    if ! dialog=$(e2e_other_active "$1"); then
        e2e_fail "a file dialog appeared"
        return 1
    fi
    sleep 0.8
    e2e_pass "a file dialog appeared (\"$(xdotool getwindowname "$dialog")\")"
    e2e_shot "$2" >/dev/null
    xdotool type --delay 30 "$3"
    sleep 0.3
    xdotool key Return
}

# e2e_dialog_closes MAIN_WINDOW SHOT: the file dialog closed, MAIN_WINDOW being
# active again within 5 s; when not, fails, keeps the screenshot SHOT-stuck and
# presses Escape, returning 1.
e2e_dialog_closes() {
    if e2e_active "$1"; then
        e2e_pass "the file dialog closed on Enter"
        return 0
    fi
    e2e_stuck "the file dialog closed on Enter" "$2-stuck"
    return 1
}

# e2e_start_display WIDTH HEIGHT [WIDTH2 HEIGHT2]: Xvfb on a display that no
# other server holds (Xvfb picks a free number itself and reports it through
# -displayfd), no TCP, then openbox as the window manager. With a second size
# the display has a second screen, to the right of the first ($DISPLAY.1, not
# managed by openbox); programs list it as their second screen.
e2e_start_display() {
    local screens=(-screen 0 "$1x$2x24")
    [ $# -ge 4 ] && screens+=(-screen 1 "$3x$4x24")
    : >"$E2E_WORK/display"
    Xvfb -displayfd 3 "${screens[@]}" -nolisten tcp 3>"$E2E_WORK/display" \
        >"$E2E_WORK/xvfb.log" 2>&1 &
    E2E_STARTED+=($!)
    if ! e2e_wait 150 test -s "$E2E_WORK/display"; then
        echo "FAIL: Xvfb did not start:"
        cat "$E2E_WORK/xvfb.log"
        exit 1
    fi
    DISPLAY=":$(head -n1 "$E2E_WORK/display")"
    export DISPLAY
    echo "display $DISPLAY, $1x$2${3:+ and $3x$4}"
    e2e_start_window_manager
}

# e2e_start_window_manager: openbox on $DISPLAY, and the keyboard's layouts.
e2e_start_window_manager() {
    openbox >"$E2E_WORK/openbox.log" 2>&1 &
    E2E_STARTED+=($!)
    if ! e2e_wait 150 sh -c 'xprop -root -notype _NET_SUPPORTING_WM_CHECK | grep -q "window id"'; then
        echo "FAIL: openbox did not take over the display:"
        cat "$E2E_WORK/openbox.log"
        exit 1
    fi
    # With the Russian layout as a second group xdotool finds every Cyrillic
    # letter on the keyboard; otherwise it remaps spare key codes on the fly,
    # and a program that has not yet taken the new map loses letters.
    setxkbmap -layout us,ru
}

# e2e_start_two_monitors: an extended desktop as a laptop with a projector
# makes it, which Xvfb cannot give: Xorg with the dummy video driver on a
# display no other server holds, one X screen of 3200x1080 whose outputs
# DUMMY0 (1280x800, the primary, at 0,0) and DUMMY1 (1920x1080, at 1280,0) Qt
# lists as two screens; then openbox. Xorg is started as the user running the
# scenario (it needs root; the caller checks). e2e_unplug and e2e_plug turn
# DUMMY1 off and on again.
e2e_start_two_monitors() {
    cat >"$E2E_WORK/xorg.conf" <<'CONF'
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoAddGPU" "false"
    Option "DontVTSwitch" "true"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 256000
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0-1000.0
    VertRefresh 5.0-200.0
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual 3200 1080
    EndSubSection
EndSection
CONF
    : >"$E2E_WORK/display"
    Xorg -displayfd 3 -config "$E2E_WORK/xorg.conf" -logfile "$E2E_WORK/xorg.log" \
        -nolisten tcp -noreset 3>"$E2E_WORK/display" >"$E2E_WORK/xorg.out" 2>&1 </dev/null &
    E2E_STARTED+=($!)
    if ! e2e_wait 200 test -s "$E2E_WORK/display"; then
        echo "FAIL: Xorg did not start:"
        cat "$E2E_WORK/xorg.out" "$E2E_WORK/xorg.log"
        exit 1
    fi
    DISPLAY=":$(head -n1 "$E2E_WORK/display")"
    export DISPLAY
    # CVT timings of 1280x800 and 1920x1080 at 60 Hz.
    if ! { xrandr --newmode laptop 83.50 1280 1352 1480 1680 800 803 809 831 -hsync +vsync &&
        xrandr --newmode projector 173.00 1920 2048 2248 2576 1080 1083 1088 1120 -hsync +vsync &&
        xrandr --addmode DUMMY0 laptop && xrandr --addmode DUMMY1 projector &&
        xrandr --output DUMMY0 --mode laptop --pos 0x0 --primary && e2e_plug; }; then
        echo "FAIL: xrandr could not set up the two outputs"
        exit 1
    fi
    echo "display $DISPLAY: DUMMY0 1280x800 (primary) and DUMMY1 1920x1080 at 1280,0"
    e2e_start_window_manager
}

# e2e_unplug / e2e_plug: the projector's output DUMMY1 off, or on again at the
# right of the laptop's.
e2e_unplug() { xrandr --output DUMMY1 --off; }
e2e_plug() { xrandr --output DUMMY1 --mode projector --pos 1280x0; }

# e2e_geometry WINDOW: the window's place on the desktop as WxH+X+Y, frame
# excluded.
e2e_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
        /Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h "+" x "+" y }'
}

# e2e_start_sound: a private PulseAudio server whose only output is the null
# sink "e2e"; its monitor "e2e.monitor" records what the programs play.
e2e_start_sound() {
    local dir=$E2E_WORK/pulse
    mkdir -p "$dir"
    PULSE_RUNTIME_PATH=$dir PULSE_STATE_PATH=$dir \
        pulseaudio --system=false --daemonize=no --exit-idle-time=-1 -n --use-pid-file=no \
        --load="module-null-sink sink_name=e2e" \
        --load="module-native-protocol-unix socket=$dir/native auth-anonymous=1" \
        </dev/null >"$E2E_WORK/pulseaudio.log" 2>&1 &
    E2E_STARTED+=($!)
    export PULSE_SERVER=unix:$dir/native
    if ! e2e_wait 100 pactl info; then
        echo "FAIL: the private PulseAudio server did not start:"
        cat "$E2E_WORK/pulseaudio.log"
        exit 1
    fi
    echo "sound server $PULSE_SERVER, output sink e2e"
}

e2e_pass() {
    E2E_CHECKS=$((E2E_CHECKS + 1))
    echo "ok    $*"
}
e2e_fail() {
    E2E_CHECKS=$((E2E_CHECKS + 1))
    E2E_FAILURES=$((E2E_FAILURES + 1))
    echo "FAIL  $*"
}
# e2e_check WHAT CONDITION...: passes when the command CONDITION succeeds.
e2e_check() {
    local what=$1
    shift
    if "$@"; then e2e_pass "$what"; else e2e_fail "$what"; fi
}

# e2e_expect WHAT ACTUAL EXPECTED: passes when the two texts are equal.
e2e_expect() {
    if [ "$2" = "$3" ]; then e2e_pass "$1: $2"; else e2e_fail "$1: $2, expected $3"; fi
}

# e2e_pixel PICTURE X Y: the colour of one pixel, as RRGGBB.
e2e_pixel() { convert "$1" -format "%[hex:u.p{$2,$3}]" info:; }

# e2e_ended PID TENTHS WHAT: the process PID ends within TENTHS tenths of a
# second, with exit code 0.
e2e_ended() {
    local code
    if e2e_wait "$2" sh -c "! kill -0 $1"; then
        wait "$1"
        code=$?
        e2e_forget "$1"
        e2e_check "$3 ended with exit code 0 (got $code)" [ "$code" -eq 0 ]
    else
        e2e_fail "$3 ended within $(($2 / 10)) s"
        return 1
    fi
}

# e2e_finish SCENARIO: the verdict, as the exit code ctest reads.
e2e_finish() {
    if [ "$E2E_FAILURES" -eq 0 ]; then
        echo "$1: every one of $E2E_CHECKS checks held"
        exit 0
    fi
    echo "$1: $E2E_FAILURES of $E2E_CHECKS checks failed"
    exit 1
}

# e2e_import QZTOOL SOURCE TARGET SCENARIO: qztool imports SOURCE into
# TARGET, and the scenario ends here, failed, with qztool's words when it
# cannot.
e2e_import() {
    if ! "$1" import "$2" "$3" >"$E2E_WORK/import.log" 2>&1; then
        cat "$E2E_WORK/import.log"
        e2e_fail "qztool imports the CSV"
        e2e_finish "$4"
    fi
    e2e_pass "qztool imports the CSV: $(tail -n1 "$E2E_WORK/import.log")"
}

# e2e_windows_of PID: how many windows the window manager manages for process
# PID. A message box counts; tooltips and menus, which it does not manage, do
# not.
e2e_windows_of() {
    local w n=0
    for w in $(xprop -root -notype _NET_CLIENT_LIST | sed 's/^[^#]*#//; s/,/ /g'); do
        [ "$(xprop -id "$w" -notype _NET_WM_PID 2>/dev/null | sed 's/.*= //')" = "$1" ] && n=$((n + 1))
    done
    echo "$n"
}

# e2e_shot NAME: a screenshot of the whole screen; prints its path.
e2e_shot() {
    local file=$E2E_SHOTS/$1.png
    import -window root "$file"
    echo "$file"
}

# e2e_shot_until NAME GEOMETRY KIND TEST NUMBER: takes the screenshot NAME
# again and again, for at most 5 s, until the number of KIND pixels in its
# region GEOMETRY (see e2e_count_colour) passes [ count TEST NUMBER ]; prints
# the screenshot's path. A program on a busy machine may repaint late.
e2e_shot_until() {
    local file count tries=10
    while :; do
        file=$(e2e_shot "$1")
        count=$(e2e_count_colour "$file" "$2" "$3")
        test "$count" "$4" "$5" && break
        tries=$((tries - 1))
        [ "$tries" -le 0 ] && break
        sleep 0.5
    done
    echo "$file"
}

# e2e_count_colour PICTURE GEOMETRY KIND: how many pixels of the region
# (WxH+X+Y) are of KIND: blue (the cross), red (the nought), navy (question
# text), lime (the status line).
e2e_count_colour() {
    convert "$1" -crop "$2" +repage -depth 8 txt:- | awk -v kind="$3" '
        NR > 1 {
            s = $0; sub(/^[^(]*\(/, "", s); sub(/\).*$/, "", s)
            split(s, c, ","); r = c[1] + 0; g = c[2] + 0; b = c[3] + 0
            if (kind == "blue" && b > 150 && b - r > 80 && b - g > 60) n++
            else if (kind == "red" && r > 140 && r - g > 80 && r - b > 80) n++
            else if (kind == "navy" && b > 70 && r < 60 && g < 60) n++
            else if (kind == "lime" && g > 200 && r < 80 && b < 80) n++
        }
        END { print n + 0 }'
}

# e2e_differ PICTURE1 PICTURE2 GEOMETRY: how many pixels of the region differ
# by more than a tenth of the colour range.
e2e_differ() {
    convert "$1" -crop "$3" +repage "$E2E_WORK/differ-a.png"
    convert "$2" -crop "$3" +repage "$E2E_WORK/differ-b.png"
    compare -fuzz 10% -metric AE "$E2E_WORK/differ-a.png" "$E2E_WORK/differ-b.png" null: 2>&1 |
        sed 's/[^0-9].*//'
}

# e2e_hex_to_file HEX FILE OFFSET: writes the bytes given in hex into FILE at
# OFFSET, leaving the rest of FILE as it is.
e2e_hex_to_file() {
    # shellcheck disable=SC2059 # the format is the data, made of \xHH escapes only
    printf "$(printf '%s' "$1" | sed 's/../\\x&/g')" |
        dd of="$2" bs=1 seek="$3" conv=notrunc status=none
}

# e2e_empty_question_file FILE: 63 empty records (18,144 zero bytes).
e2e_empty_question_file() {
    head -c $((63 * 288)) /dev/zero >"$1"
}

# e2e_put_record FILE K RIGHT QUESTION VARIANT1 VARIANT2 VARIANT3: stores
# record K (1..63) as the question file holds it: each text in windows-1251
# after its length byte, in 71-byte fields, then RIGHT as a little-endian
# 32-bit integer at byte 284. Bytes after a text are left as they were.
e2e_put_record() {
    local file=$1 start=$((288 * ($2 - 1))) right=$3 field=0 text hex
    shift 3
    for text; do
        hex=$(printf '%s' "$text" | iconv -f UTF-8 -t CP1251 | od -An -v -tx1 | tr -d ' \n')
        e2e_hex_to_file "$(printf '%02x' $((${#hex} / 2)))$hex" "$file" $((start + 71 * field))
        field=$((field + 1))
    done
    e2e_hex_to_file "$(printf '%02x%02x%02x%02x' $((right & 255)) $((right >> 8 & 255)) \
        $((right >> 16 & 255)) $((right >> 24 & 255)))" "$file" $((start + 284))
}

# e2e_field FILE K OFFSET: the text of record K's field at OFFSET (0, 71, 142
# or 213), in UTF-8.
e2e_field() {
    local at=$((288 * ($2 - 1) + $3)) length
    length=$(od -An -tu1 -j "$at" -N1 "$1" | tr -d ' ')
    if [ "$length" -gt 0 ]; then
        dd if="$1" bs=1 skip=$((at + 1)) count="$length" 2>/dev/null | iconv -f WINDOWS-1251 -t UTF-8
    fi
}

# e2e_game_folder BIN FOLDER [FILE...]: FOLDER made and given the game's files
# from BIN (the shipped quiz, the cell pictures and the cues) and any FILE more,
# so that the game runs there as in its own folder.
e2e_game_folder() {
    local bin=$1 folder=$2 file
    shift 2
    mkdir -p "$folder"
    for file in default.qz empty.bmp cross.bmp zero.bmp tada.wav click.wav good.wav bad.wav "$@"; do
        cp "$bin/$file" "$folder/"
    done
}

# e2e_right_variant FILE K: RightVariant of record K.
e2e_right_variant() {
    od -An -v -t u1 -j $((288 * ($2 - 1) + 284)) -N 4 "$1" |
        awk '{ print $1 + 256 * $2 + 65536 * $3 + 16777216 * $4 }'
}
