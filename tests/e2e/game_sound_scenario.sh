#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A quiz made by `qztool import` from a CSV with a sound column, the sounds a
# 880 Hz tone of ten seconds made here in Ogg Vorbis and in MP3, is played in
# the real game on a 1920x1080 virtual screen while the private sound server's
# output is recorded:
#   the crosses open cell Д (Ogg Vorbis): the recording holds the cell's cue,
#   then the tone at once (its frequency counted after the cue); the title
#   band shows the loudspeaker sign;
#   S stops the tone, S again plays it from its start; confirming stops it,
#   and the sign goes;
#   cell А (MP3) plays its tone after its cue the same way.
#
# Usage: game_sound_scenario.sh QZ QZTOOL TONE_FILE SCREENSHOT_FOLDER
# Exits 0 when every check holds, 1 when one fails, 77 (skipped) when a tool it
# needs is missing.
set -u
here=$(dirname "$0")
# shellcheck source=e2e_env.sh
. "$here/e2e_env.sh"

absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
qz=$(absolute "$1")
qztool=$(absolute "$2")
tone_file=$(absolute "$3")
e2e_require Xvfb setxkbmap openbox xdotool xprop import convert pulseaudio pactl parecord sox soxi
e2e_setup game-sound "$4"

bin=$(dirname "$qz")
run=$E2E_WORK/run
mkdir -p "$run/source/звуки"
for file in empty.bmp cross.bmp zero.bmp tada.wav click.wav good.wav bad.wav; do
    cp "$bin/$file" "$run/"
done

hz=880
for suffix in ogg mp3; do
    "$tone_file" $hz 10 "$run/source/звуки/ля.$suffix" || e2e_fail "the $suffix tone is written"
done
cat >"$run/source/quiz.csv" <<'CSV'
Гейм;Клетка;Вопрос;Вариант 1;Вариант 2;Вариант 3;Правильный;Звук
1;А;Какая нота звучит (MP3)?;Ля;До;Ми;1;звуки/ля.mp3
1;Б;Сколько будет дважды два?;4;3;5;1;
1;Д;Какая нота звучит (Ogg)?;Ля;До;Ми;1;звуки/ля.ogg
CSV
e2e_import "$qztool" "$run/source/quiz.csv" "$run/sound.qz" game_sound_scenario
e2e_check "the file carries the two sounds after its records" \
    sh -c "[ \$(unzip -l '$run/sound.qz' | grep -c 'sounds/') -eq 2 ]"

width=1920
height=1080
e2e_start_display "$width" "$height"
e2e_start_sound
if ! e2e_start_program "$run" "^Тримарка$" "$qz" --new --no-console sound.qz; then
    e2e_finish game_sound_scenario
fi
game=$E2E_WINDOW
sleep 1

key() {
    xdotool windowactivate --sync "$game" >/dev/null 2>&1
    xdotool key --window "$game" "$1"
}

# record NAME SECONDS KEY...: records the server's output while pressing the
# keys, 0.4 s apart, then for SECONDS more; prints the path of the recording,
# which starts about 0.4 s before the first key. The null output first hands
# the recorder what it had rendered ahead before the recorder asked for short
# fragments: the first 2.3 s recorded are left out. A copy is kept beside the
# screenshots.
record() {
    local name=$1 seconds=$2 file=$E2E_WORK/$1.wav recorder
    shift 2
    rm -f "$E2E_WORK/raw.wav"
    parecord --device=e2e.monitor --file-format=wav --channels=1 --rate=44100 --latency-msec=10 \
        "$E2E_WORK/raw.wav" 2>"$E2E_WORK/parecord.log" &
    recorder=$!
    E2E_STARTED+=("$recorder")
    # 2.3 s of 16-bit samples at 44.1 kHz after the header.
    e2e_wait 100 sh -c "[ \$(stat -c %s '$E2E_WORK/raw.wav' 2>/dev/null || echo 0) -gt 202904 ]" ||
        e2e_fail "the recorder records ($(cat "$E2E_WORK/parecord.log"))"
    for pressed; do
        sleep 0.4
        key "$pressed"
    done
    sleep "$seconds"
    kill -INT "$recorder" 2>/dev/null
    wait "$recorder" 2>/dev/null
    e2e_forget "$recorder"
    sox "$E2E_WORK/raw.wav" "$file" trim 2.3
    cp "$file" "$E2E_SHOTS/$name.wav"
    echo "$file"
}

# onset WAV [FILTER...]: seconds from the recording's start to its first
# sound above 2% of full scale, after the sox effects given (a band-pass).
onset() {
    local wav=$1 total rest
    shift
    total=$(soxi -D "$wav")
    sox "$wav" "$E2E_WORK/onset.wav" "$@" silence 1 0.001 2% 2>/dev/null
    rest=$(soxi -D "$E2E_WORK/onset.wav" 2>/dev/null || echo 0)
    awk -v t="$total" -v r="$rest" 'BEGIN { printf "%.3f", t - r }'
}
# band_rms WAV FROM LENGTH: the RMS of the tone's band (780-980 Hz) from FROM
# for LENGTH seconds.
band_rms() {
    sox "$1" -n trim "$2" "$3" sinc 780-980 stat 2>&1 | awk '/RMS +amplitude/ { print $3 }'
}
# frequency WAV FROM LENGTH: sox's rough frequency of that part.
frequency() {
    sox "$1" -n trim "$2" "$3" stat 2>&1 | awk '/Rough +frequency/ { print $3 }'
}
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }
# tone_heard RMS FREQUENCY: the band holds the tone's energy at its frequency.
tone_heard() { above "$1" 0.1 && awk -v f="$2" -v hz=$hz 'BEGIN { exit !(f > hz * 0.97 && f < hz * 1.03) }'; }

# The title band's left corner, where the sign stands: its lime pixels.
read -r scale < <(awk -v w=$width -v h=$height 'BEGIN { s = w / 1010; if (h / 740 < s) s = h / 740; print s }')
band=$(awk -v s="$scale" 'BEGIN { printf "%d", 49 * s + 0.5 }')
sign_pixels() {
    convert "$1" -crop "$((band * 2))x${band}+0+0" +repage -fuzz 15% -fill white -opaque '#00FF00' \
        -fill black +opaque white -format '%[fx:int(mean*w*h+0.5)]' info:
}

# checks_tone WAV WHAT: after the first sound of WAV (the cell's cue), the tone
# follows at once and sounds on.
checks_tone() {
    local cue tone rms freq
    cue=$(onset "$1")
    tone=$(onset "$1" sinc 780-980)
    rms=$(band_rms "$1" "$(awk -v c="$cue" 'BEGIN { print c + 0.15 }')" 1)
    freq=$(frequency "$1" "$(awk -v c="$cue" 'BEGIN { print c + 0.15 }')" 1)
    echo "$2: first sound at ${cue} s, the tone's band from ${tone} s, RMS $rms, ${freq} Hz after the cue"
    e2e_check "$2: the tone follows the cell's cue at once (cue at $cue s, tone at $tone s)" \
        awk -v c="$cue" -v t="$tone" 'BEGIN { exit !(c > 0.2 && t >= c - 0.005 && t - c < 0.1) }'
    e2e_check "$2: the recording after the cue holds the tone ($freq Hz, band RMS $rms)" \
        tone_heard "$rms" "$freq"
}

key ctrl+1
sleep 0.6
key Left
sleep 0.6
shot=$(e2e_shot no-question)
e2e_check "no sign before a question is open ($(sign_pixels "$shot") lime pixels)" \
    [ "$(sign_pixels "$shot")" -lt 10 ]

# Cell Д: Ogg Vorbis.
wav=$(record open-ogg 1.3 l)
checks_tone "$wav" "cell Д (Ogg Vorbis)"
shot=$(e2e_shot sign)
pixels=$(sign_pixels "$shot")
e2e_check "the loudspeaker sign is in the title band while the question is open ($pixels lime pixels)" \
    [ "$pixels" -gt $((band * band / 10)) ]

# S stops the tone while it plays; S again plays it from its start.
wav=$(record stop 0.8 s)
before=$(band_rms "$wav" 0.1 0.4)
after=$(band_rms "$wav" 0.9 0.45)
e2e_check "S stops the tone (band RMS $before before, $after after)" \
    sh -c "awk -v a='$before' -v b='$after' 'BEGIN { exit !(a > 0.1 && b < 0.03) }'"
wav=$(record replay 1.2 s)
start=$(onset "$wav")
rms=$(band_rms "$wav" "$start" 1)
freq=$(frequency "$wav" "$start" 1)
e2e_check "S again plays the tone, with no cue before it ($freq Hz, band RMS $rms from $start s)" \
    tone_heard "$rms" "$freq"

# Confirming stops it: the tone before the confirm, none after.
wav=$(record confirm 1.4 1 Return)
before=$(band_rms "$wav" 0.1 0.5)
after=$(band_rms "$wav" 1.4 0.9)
e2e_check "the tone sounds before the confirm (band RMS $before)" above "$before" 0.1
e2e_check "confirming stops the tone (band RMS $after after it)" above 0.03 "$after"
shot=$(e2e_shot confirmed)
e2e_check "the sign goes with the confirm ($(sign_pixels "$shot") lime pixels)" \
    [ "$(sign_pixels "$shot")" -lt 10 ]

# Cell А: MP3.
key Left
sleep 0.6
wav=$(record open-mp3 1.3 f)
checks_tone "$wav" "cell А (MP3)"

e2e_check "no line on standard error about a sound ($(grep -c 'Звук' "$E2E_WORK/qz.log") lines)" \
    sh -c "! grep -q 'Звук' '$E2E_WORK/qz.log'"
e2e_finish game_sound_scenario
