#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A quiz made by `qztool import` from a CSV with long texts, accented letters,
# «₂», a picture column and a topic column is played in the real game on a
# 1920x1080 virtual screen, with the presenter's console as a window of its
# own (--console):
#   game 2 starts and its header names its topic (OCR finds «Geography»);
#   the crosses open cell Д, whose question has a picture: the picture covers
#   the board's square along its longer side (its colour counted on a
#   screenshot), and the whole question, past what a record holds, stands
#   above it (OCR finds its last word);
#   the console shows the picture small and the whole question;
#   R shows the board again, the confirm brings the mark.
#
# Usage: game_rich_scenario.sh QZ_EXECUTABLE QZTOOL_EXECUTABLE SCREENSHOT_FOLDER
# Exits 0 when every check holds, 1 when one fails, 77 (skipped) when a tool it
# needs is missing.
set -u
here=$(dirname "$0")
# shellcheck source=e2e_env.sh
. "$here/e2e_env.sh"

qz=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
qztool=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
e2e_require Xvfb setxkbmap openbox xdotool xprop import convert identify pulseaudio pactl tesseract unzip
e2e_setup game-rich "$3"

bin=$(dirname "$qz")
run=$E2E_WORK/run
mkdir -p "$run/source"
for file in empty.bmp cross.bmp zero.bmp tada.wav click.wav good.wav bad.wav; do
    cp "$bin/$file" "$run/"
done

# The picture: one colour, wider than high, as a map is.
picture_colour='#2E8B57'
convert -size 800x600 "xc:$picture_colour" "$run/source/map.png"
last_word=Atlantic
question="На карте зелёным залита страна, где протекают реки Миссисипи и Миссури, а завод выбрасывает CO₂ и SO₂. Какой океан омывает её восточный берег, у города Québec и залива Мэн? Одним словом: $last_word"
cat >"$run/source/quiz.csv" <<CSV
Гейм;Клетка;Вопрос;Вариант 1;Вариант 2;Вариант 3;Правильный;Тема;Картинка
2;А;Какая река длиннее всех в Европе?;Волга;Дунай;Днепр;1;География (Geography);
2;Д;"$question";Атлантический океан, у восточного побережья (Côte-Nord и Новая Англия);Тихий океан;Индийский океан;1;География (Geography);map.png
CSV
e2e_import "$qztool" "$run/source/quiz.csv" "$run/rich.qz" game_rich_scenario
e2e_check "the file carries the picture after its records" \
    sh -c "unzip -l '$run/rich.qz' | grep -q 'pictures/'"

width=1920
height=1080
e2e_start_display "$width" "$height"
e2e_start_sound
if ! e2e_start_program "$run" "^Тримарка$" "$qz" --new --console rich.qz; then
    e2e_finish game_rich_scenario
fi
game=$E2E_WINDOW
console=$(e2e_find_window 10 --onlyvisible --name "пульт ведущего")
sleep 1

# The layout scaled to the screen: scale s and the centred origin, as the game
# fits its design of 1010x740.
read -r scale left top < <(awk -v w=$width -v h=$height 'BEGIN {
    s = w / 1010; if (h / 740 < s) s = h / 740
    printf "%.6f %d %d\n", s, int((w - int(1010 * s + 0.5)) / 2), int((h - int(740 * s + 0.5)) / 2) }')
at() { awk -v s="$scale" -v d="$1" -v o="$2" 'BEGIN { printf "%d", o + int(d * s + 0.5) }'; }
square_left=$(at 328 "$left")
square_top=$(at 224 "$top")
square_side=$(($(at 697 "$left") - square_left))
echo "board's square: ${square_side}px at $square_left,$square_top"

key() {
    xdotool windowactivate --sync "$game" >/dev/null 2>&1
    xdotool key --window "$game" "$1"
    sleep 0.6
}

# colour_box PICTURE: "width height count" of the picture's colour in it: its
# bounding box and its number of pixels ("0 0 0" when there are none).
colour_box() {
    convert "$1" -fuzz 6% -fill black +opaque "$picture_colour" -fill white \
        -opaque "$picture_colour" -format '%[fx:int(mean*w*h+0.5)]' info: >"$E2E_WORK/count"
    if [ "$(cat "$E2E_WORK/count")" -eq 0 ]; then
        echo 0 0 0 0 0
        return
    fi
    echo "$(convert "$1" -fuzz 6% -fill black +opaque "$picture_colour" -fill white \
        -opaque "$picture_colour" -trim -format '%w %h' info:) $(cat "$E2E_WORK/count")" \
        "$(convert "$1" -fuzz 6% -fill black +opaque "$picture_colour" -fill white \
            -opaque "$picture_colour" -trim -format '%X %Y' info: | tr -d +)"
}
ocr() { # ocr PICTURE GEOMETRY: the text tesseract reads in the region, enlarged, dark on light
    convert "$1" -crop "$2" +repage -resize 200% -colorspace Gray -normalize "$E2E_WORK/ocr.png"
    local mean
    mean=$(convert "$E2E_WORK/ocr.png" -format '%[fx:mean]' info:)
    awk -v m="$mean" 'BEGIN { exit !(m < 0.5) }' && convert "$E2E_WORK/ocr.png" -negate "$E2E_WORK/ocr.png"
    tesseract "$E2E_WORK/ocr.png" - -l eng 2>/dev/null
}

key ctrl+2
shot=$(e2e_shot header)
header_text=$(ocr "$shot" "${width}x$(at 49 0)+0+0")
echo "header reads: $header_text"
e2e_check "the header names game 2's topic" grep -qi geography <<<"$header_text"

key Left
key l
shot=$(e2e_shot picture)
read -r box_w box_h count box_x box_y < <(colour_box "$shot")
echo "picture's colour: ${box_w}x${box_h}, $count pixels"
e2e_check "the picture covers the board's square along its longer side (${box_w} of ${square_side} pixels)" \
    [ "$box_w" -ge $((square_side - 2)) -a "$box_w" -le $((square_side + 2)) ]
e2e_check "the picture keeps its aspect (${box_w}x${box_h}, 4:3)" \
    awk "BEGIN { r = $box_w / $box_h; exit !(r > 1.30 && r < 1.37) }"
e2e_check "the picture lies in the board's square (at $box_x,$box_y, ${count} pixels of its colour)" \
    [ "$box_x" -ge $((square_left - 1)) -a $((box_x + box_w)) -le $((square_left + square_side + 1)) \
    -a "$box_y" -ge $((square_top - 1)) -a $((box_y + box_h)) -le $((square_top + square_side + 1)) \
    -a "$count" -gt $((box_w * box_h * 85 / 100)) ]
question_text=$(ocr "$shot" "${width}x$((square_top - $(at 49 0) - 40))+0+$(($(at 89 0)))")
echo "question reads: $question_text"
e2e_check "the whole question stands above the picture (OCR finds «$last_word»)" \
    grep -q "$last_word" <<<"$question_text"

if [ -n "$console" ]; then
    xdotool windowactivate --sync "$console" >/dev/null 2>&1
    sleep 0.6
    import -window "$console" "$E2E_SHOTS/console.png"
    read -r small_w small_h _ < <(colour_box "$E2E_SHOTS/console.png")
    e2e_check "the console shows the picture small (${small_w}x${small_h})" \
        [ "$small_w" -ge 60 -a "$small_w" -le 200 ]
    console_text=$(ocr "$E2E_SHOTS/console.png" "$(identify -format '%wx%h+0+0' "$E2E_SHOTS/console.png")")
    e2e_check "the console shows the whole question (OCR finds «$last_word»)" \
        grep -q "$last_word" <<<"$console_text"
else
    e2e_fail "the console window appeared"
fi

key r
shot=$(e2e_shot board)
read -r _ _ count _ < <(colour_box "$shot")
e2e_check "R shows the board again ($count pixels of the picture's colour left)" [ "$count" -lt 100 ]
key r
key 1
key Return
shot=$(e2e_shot confirmed)
read -r _ _ count _ < <(colour_box "$shot")
e2e_check "the confirm brings the board back ($count pixels of the picture's colour left)" \
    [ "$count" -lt 100 ]
e2e_finish game_rich_scenario
