#!/usr/bin/env bash
# Runs the real game in a virtual X server with a window manager, at 1280x800
# and at 1920x1080: checks from a screenshot that the game fills the screen,
# that the title band and the status line span its width and that the panel of
# cells sits at 328,224; plays one move; then presses the exit button and
# checks that the game fades out and ends with exit code 0.
#
# Usage: realwindow_check.sh <folder of qz and its files> <folder for screenshots>
# Exits 77 (skipped) when Xvfb, openbox, ImageMagick or xdotool is missing.
set -u

bin=$1
shots=$2

. "$(dirname "$0")/../e2e/e2e_env.sh"
e2e_require Xvfb openbox setxkbmap import convert compare xdotool xprop
if [ ! -x "$bin/qz" ]; then
    echo "FAIL: no qz in $bin"
    exit 1
fi
e2e_setup game-window "$shots"
work=$E2E_WORK

failures=0
check() { # check <what> <actual> <expected>
    if [ "$2" = "$3" ]; then
        echo "ok   $1: $2"
    else
        echo "FAIL $1: $2, expected $3"
        failures=$((failures + 1))
    fi
}
pixel() { convert "$1" -format "%[hex:u.p{$2,$3}]" info:; }
click() {
    xdotool mousemove "$1" "$2" click 1
    sleep 0.4
}

run_at() { # run_at <width> <height>
    local width=$1 height=$2 size="$1x$2"
    echo "--- screen $size"

    e2e_start_display "$width" "$height"

    (cd "$bin" && QT_QPA_PLATFORM=xcb exec ./qz) >"$work/qz.log" 2>&1 &
    local game=$!
    E2E_STARTED+=("$game")
    if ! e2e_wait 150 xdotool search --onlyvisible --name "Тримарка"; then
        echo "FAIL: no game window appeared"
        cat "$work/qz.log"
        failures=$((failures + 1))
        e2e_stop_all
        return
    fi
    sleep 1.5
    local shot="$shots/qz-$size.png"
    import -window root "$shot"

    local window
    window=$(xdotool search --onlyvisible --name "Тримарка" | head -n1)
    check "window geometry" "$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')" "$size"
    check "title band, left end" "$(pixel "$shot" 2 45)" 000000
    check "title band, right end" "$(pixel "$shot" $((width - 2)) 45)" 000000
    check "status line, right end" "$(pixel "$shot" $((width - 2)) 70)" 000000
    check "panel's raised top-left corner at 328,224" "$(pixel "$shot" 328 224)" FFFFFF
    check "window face left of the panel" "$(pixel "$shot" 327 224)" "$(pixel "$shot" 1100 400)"
    check "panel's shaded bottom-right corner at 696,592" "$(pixel "$shot" 696 592)" \
        "$(pixel "$shot" 696 224)"
    check "window face beyond the panel" "$(pixel "$shot" 697 593)" "$(pixel "$shot" 1100 400)"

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
        echo "ok   cell А shows its mark ($changed pixels changed)"
    else
        echo "FAIL cell А unchanged after the move ($changed pixels changed)"
        failures=$((failures + 1))
    fi

    # Exit: the fade takes about 2.6 s, then the game ends with code 0. Without a
    # compositing manager the window stays opaque while the steps count down.
    local pressed=$SECONDS
    click 980 708
    local tenths=0
    while kill -0 "$game" 2>/dev/null && [ "$tenths" -lt 100 ]; do
        sleep 0.1
        tenths=$((tenths + 1))
    done
    if kill -0 "$game" 2>/dev/null; then
        echo "FAIL: the game did not end within 10 s of the exit button"
        failures=$((failures + 1))
    else
        wait "$game"
        local code=$?
        e2e_forget "$game"
        check "exit code after the fade" "$code" 0
        local took=$((SECONDS - pressed))
        if [ "$took" -ge 2 ]; then
            echo "ok   ended ${took} s after the exit button"
        else
            echo "FAIL ended ${took} s after the exit button, before the fade"
            failures=$((failures + 1))
        fi
    fi
    e2e_stop_all
}

run_at 1280 800
run_at 1920 1080

echo "screenshots in $shots"
[ "$failures" -eq 0 ]
