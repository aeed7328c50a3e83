#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Drives the real question editor KvizorEditor through its File menu's
# «Импорт…», «Экспорт…» and «Печать ответов…» as a teacher would, on a virtual
# screen with a window manager and the real dialogs: imports a spreadsheet
# with a fault (the list of faults comes up, «Отмена» leaves the window as it was), then
# the mended spreadsheet (the window shows its slot 1 and names it), saves and
# compares the file byte for byte with what qztool imports from the same
# spreadsheet, exports as text and as CSV and imports both back with qztool to
# the same bytes, and prints the answer key through the print dialog to a PDF
# file whose text holds the questions and the marks of the right variants.
#
# Usage: editor_bank_scenario.sh KVIZOREDITOR QZTOOL SCREENSHOT_FOLDER [WIDTHxHEIGHT]
# Exits 0 when every check holds, 1 when one fails, 77 (skipped) when a tool it
# needs is missing.
set -u
here=$(dirname "$0")
# shellcheck source=e2e_env.sh
. "$here/e2e_env.sh"

editor=$1
qztool=$2
screen=${4:-1280x800}
e2e_require Xvfb setxkbmap openbox xdotool xprop xwininfo import convert compare timeout cmp \
    pdftotext
e2e_setup editor-bank "$3"

title='Редактор вопросов для игры "Тримарка"'
files=$E2E_WORK/files
mkdir -p "$files" "$E2E_WORK/run"

# A spreadsheet as a Russian office suite saves it: a byte-order mark,
# semicolons, a header, quotes around cells with separators, quotes and a line
# break. Row k is question k; its right variant is k % 3 + 1.
spreadsheet() {
    printf '\xef\xbb\xbfВопрос;Вариант 1;Вариант 2;Вариант 3;Правильный\r\n'
    local k
    for k in $(seq 1 63); do
        if [ "$k" -eq 1 ]; then
            printf '"Кто написал ""Войну и мир""?";Толстой;"Чехов; Гоголь";"Пушкин\r\nА. С.";1\r\n'
        elif [ "$k" -eq 5 ] && [ "${1:-}" = faulty ]; then
            # Past the 300 characters even a whole question may hold.
            printf 'Вопрос %d, который длиннее трёхсот знаков: %s?;а;б;в;2\r\n' "$k" "$(printf 'очень %.0s' $(seq 1 50))"
        else
            printf 'Вопрос номер %d?;первый %d;второй %d;третий %d;%d\r\n' "$k" "$k" "$k" "$k" $((k % 3 + 1))
        fi
    done
}
spreadsheet >"$files/quiz.csv"
spreadsheet faulty >"$files/faulty.csv"
if ! "$qztool" import "$files/quiz.csv" "$E2E_WORK/expected.qz"; then
    e2e_fail "qztool imports the spreadsheet"
    e2e_finish "editor bank"
fi

e2e_start_display "${screen%x*}" "${screen#*x}"

e2e_start_program "$E2E_WORK/run" '^Редактор вопросов для игры' "$editor" || e2e_finish "editor bank"
program=$E2E_PROGRAM
window=$E2E_WINDOW
sleep 1
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
menu=$((${geometry#*x} - 230))
e2e_pass "the editor window appeared: $geometry, menu bar $menu px"

# shot NAME: a screenshot with the pointer out of the way; prints its path.
shot() {
    xdotool mousemove "$((${screen%x*} - 1))" "$((${screen#*x} - 1))"
    sleep 0.3
    e2e_shot "$1"
}
# form_region W H X Y: a region of the form as a geometry on the screen.
form_region() { e2e_region "$window" "$menu" "$@"; }
editor_windows() { e2e_windows_of "$program"; }
# file_item N NAME: opens the File menu with a click on its title and picks
# its N-th item (separators are stepped over) with the keyboard.
file_item() {
    xdotool mousemove --window "$window" 20 $((menu / 2)) click 1
    sleep 0.6
    [ "$1" -eq 4 ] && [ ! -f "$E2E_SHOTS/01-file-menu.png" ] && shot 01-file-menu >/dev/null
    local i
    for i in $(seq "$1"); do
        xdotool key Down
        sleep 0.1
    done
    xdotool key Return
}
# dialog_path NAME PATH: PATH typed into the NAME dialog, which then closes.
dialog_path() { e2e_dialog_path "$window" "$1-dialog" "$2" && e2e_dialog_closes "$window" "$1-dialog"; }

question_text=(569 25 20 68) # inside the frame of EditQuestion
form=(604 230 0 0)
start=$(shot 02-start)

# --- A spreadsheet with a fault that a fix mends: the list of faults comes up
# offering the fixes; «Отмена», its default, leaves everything as it was.
file_item 4
if e2e_dialog_path "$window" import-dialog "$files/faulty.csv"; then
    if faults=$(e2e_find_window 10 --onlyvisible --name '^Ошибки импорта$'); then
        sleep 0.5
        e2e_pass "a fault in the spreadsheet brings up the list of faults \"$(xdotool getwindowname "$faults")\""
        shot 03-import-faults >/dev/null
        xdotool key Return
        e2e_check "the list of faults closed on Enter («Отмена»)" e2e_active "$window"
    else
        e2e_fail "a fault in the spreadsheet brings up the list of faults"
        shot 03-no-import-faults >/dev/null
    fi
fi
e2e_expect "the caption after the failed import" "$(xdotool getwindowname "$window")" "$title"
after=$(shot 04-after-failed-import)
n=$(e2e_differ "$start" "$after" "$(form_region "${form[@]}")")
# The text cursor in the question box may blink between the two pictures.
e2e_check "the window is as it was before the failed import ($n pixels differ)" [ "$n" -lt 40 ]

# --- The mended spreadsheet: slot 1 shows its question, the caption names it.
file_item 4
if dialog_path import "$files/quiz.csv"; then
    if e2e_caption_is "$window" "quiz.csv - $title"; then
        e2e_pass "the caption names the imported spreadsheet: \"$(xdotool getwindowname "$window")\""
    else
        e2e_fail "the caption names the imported spreadsheet: \"$(xdotool getwindowname "$window")\""
    fi
fi
imported=$(e2e_shot_until 05-imported "$(form_region "${question_text[@]}")" navy -gt 200)
n=$(e2e_count_colour "$imported" "$(form_region "${question_text[@]}")" navy)
e2e_check "slot 1's question is shown ($n navy text pixels)" [ "$n" -gt 200 ]
e2e_check "no warning or error box after the import (visible windows of the editor: $(editor_windows))" \
    [ "$(editor_windows)" -eq 1 ]

# --- Saved, the slots are what qztool imports from the same spreadsheet.
xdotool key ctrl+s
if dialog_path save "$files/saved.qz" && e2e_wait 50 test -s "$files/saved.qz"; then
    if cmp -s "$E2E_WORK/expected.qz" "$files/saved.qz"; then
        e2e_pass "the saved file is, byte for byte, qztool's import of the spreadsheet"
    else
        e2e_fail "the saved file is, byte for byte, qztool's import of the spreadsheet"
        cmp -l "$E2E_WORK/expected.qz" "$files/saved.qz" | head -n 10
    fi
fi

# --- Export as text and as CSV; each imports back to the same bytes.
for name in quiz-export.txt quiz-export.csv; do
    file_item 5
    if dialog_path export "$files/$name" && e2e_wait 50 test -s "$files/$name"; then
        if "$qztool" import "$files/$name" "$E2E_WORK/$name.qz" &&
            cmp -s "$E2E_WORK/expected.qz" "$E2E_WORK/$name.qz"; then
            e2e_pass "$name imports back to the same bytes"
        else
            e2e_fail "$name imports back to the same bytes"
        fi
    else
        e2e_fail "the export wrote $name"
    fi
done
e2e_check "no box after the exports (visible windows of the editor: $(editor_windows))" \
    [ "$(editor_windows)" -eq 1 ]

# --- The answer key through the print dialog, printed to its PDF file.
file_item 6
if dialog=$(e2e_other_active "$window"); then
    sleep 1
    e2e_pass "the print dialog appeared (\"$(xdotool getwindowname "$dialog")\")"
    shot 06-print-dialog >/dev/null
    xdotool key Return
    # Named after the file the caption names, saved.qz, in the home folder.
    pdf="$HOME/Ответы saved.pdf"
    if e2e_wait 100 test -s "$pdf"; then
        sleep 0.5
        text=$(pdftotext -raw "$pdf" - | tr '\n' ' ')
        e2e_check "the PDF holds the first question with its marked right variant" \
            grep -qF 'А Кто написал "Войну и мир"? ✔ 1) Толстой 2) Чехов; Гоголь 3) Пушкин А. С.' <<<"$text"
        e2e_check "the PDF holds the last question with its marked right variant" \
            grep -qF 'И Вопрос номер 63? ✔ 1) первый 63 2) второй 63 3) третий 63' <<<"$text"
        e2e_expect "right variants marked in the PDF" "$(grep -o '✔' <<<"$text" | wc -l)" 63
    else
        e2e_fail "the print dialog printed to $pdf"
        ls -la "$HOME" "$E2E_WORK/run"
    fi
    e2e_check "the print dialog closed" e2e_active "$window"
else
    e2e_fail "the print dialog appeared"
    shot 06-no-print-dialog >/dev/null
fi

xdotool key ctrl+alt+x
e2e_program_ends 5 "Ctrl+Alt+X"

if [ "$E2E_FAILURES" -gt 0 ]; then
    echo "--- KvizorEditor output"
    cat "$E2E_WORK/$(basename "$editor").log"
fi
e2e_finish "editor bank"
