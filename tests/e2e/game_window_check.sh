#!/usr/bin/env bash
# Runs the real game in a virtual X server with a window manager, at 1280x800
# and, with --actual-size, at 1920x1080 (the game scaled to that screen is
# checked by the classroom scenario): checks from a screenshot that the game
# fills the screen, that the title band and the status line span its width and
# that the panel of cells sits at 328,224; plays one move; then presses the exit
# button and checks that the game fades out and ends with exit code 0.
#
# Usage: game_window_check.sh <folder of qz and its files> <folder for screenshots>
# Exits 77 (skipped) when Xvfb, openbox, ImageMagick or xdotool is missing.
set -u

bin=$1
shots=$2

. "$(dirname "$0")/e2e_env.sh"
e2e_require Xvfb openbox setxkbmap import convert compare xdotool xprop
if [ ! -x "$bin/qz" ]; then
    echo "FAIL: no qz in $bin"
    exit 1
fi
e2e_setup game-window "$shots"
work=$E2E_WORK

click() {
    xdotool mousemove "$1" "$2" click 1
    sleep 0.4
}

run_at() { # run_at <width> <height> [qz argument...]
    local width=$1 height=$2 size="$1x$2"
    shift 2
    echo "--- screen $size $*"

    e2e_start_display "$width" "$height"

    # Each run plays a match of its own: --new, not the question about the last.
    if ! e2e_start_program "$bin" "Тримарка" ./qz --new "$@"; then
        e2e_stop_all
        return
    fi
    local window=$E2E_WINDOW
    sleep 1.5
    local shot="$shots/qz-$size.png"
    import -window root "$shot"

    e2e_expect "window geometry" "$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')" "$size"
    e2e_expect "title band, left end" "$(e2e_pixel "$shot" 2 45)" 000000
    e2e_expect "title band, right end" "$(e2e_pixel "$shot" $((width - 2)) 45)" 000000
    e2e_expect "status line, right end" "$(e2e_pixel "$shot" $((width - 2)) 70)" 000000
    e2e_expect "panel's raised top-left corner at 328,224" "$(e2e_pixel "$shot" 328 224)" FFFFFF
    e2e_expect "window face left of the panel" "$(e2e_pixel "$shot" 327 224)" "$(e2e_pixel "$shot" 1100 400)"
    e2e_expect "panel's shaded bottom-right corner at 696,592" "$(e2e_pixel "$shot" 696 592)" \
        "$(e2e_pixel "$shot" 696 224)"
    e2e_expect "window face beyond the panel" "$(e2e_pixel "$shot" 697 593)" "$(e2e_pixel "$shot" 1100 400)"

    # One move: game 1, the crosses, cell А, variant A, confirm.
    convert "$shot" -crop 113x113+336+232 "$work/cell-before.png"
    click 45 132
    click 44 268
    click 392 288
    click 150 330
    click 508 636
    local played="$shots/qz-$size-move.png"
    import -window root "$played"
    convert "$played" -crop 113x113+336+232 "$work/cell-after.png"
    local changed
    changed=$(compare -metric AE "$work/cell-before.png" "$work/cell-after.png" null: 2>&1)
    if [ "${changed%%.*}" -gt 500 ]; then
        e2e_pass "cell А shows its mark ($changed pixels changed)"
    else
        e2e_fail "cell А unchanged after the move ($changed pixels changed)"
    fi

    # Exit: the fade takes about 2.6 s, then the game ends with code 0. Without a
    # compositing manager the window stays opaque while the steps count down.
    local pressed=$SECONDS
    click 980 708
    if e2e_program_ends 10 "the exit button"; then
        local took=$((SECONDS - pressed))
        if [ "$took" -ge 2 ]; then
            e2e_pass "ended ${took} s after the exit button"
        else
            e2e_fail "ended ${took} s after the exit button, before the fade"
        fi
    fi
    e2e_stop_all
}

run_at 1280 800
run_at 1920 1080 --actual-size

echo "screenshots in $shots"
e2e_finish "game window"
