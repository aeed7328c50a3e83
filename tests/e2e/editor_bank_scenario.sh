#!/usr/bin/env bash
# Drives the real question editor KvizorEditor through its File menu's
# «Импорт…», «Экспорт…» and «Печать ответов…» as a teacher would, on a virtual
# screen with a window manager and the real dialogs: imports a spreadsheet
# with a fault (the error box comes up and the window stays as it was), then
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
            printf 'Вопрос %d, который длиннее семидесяти знаков и потому не поместится в файл?;а;б;в;2\r\n' "$k"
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

(cd "$E2E_WORK/run" && exec "$editor") >"$E2E_WORK/editor.log" 2>&1 &
program=$!
E2E_STARTED+=("$program")

if ! window=$(e2e_find_window 20 --onlyvisible --name '^Редактор вопросов для игры'); then
    e2e_fail "the editor window appeared"
    cat "$E2E_WORK/editor.log"
    e2e_finish "editor bank"
fi
sleep 1
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
menu=$((${geometry#*x} - 230))
e2e_pass "the editor window appeared: $geometry, menu bar $menu px"

shot() {
    xdotool mousemove "$((${screen%x*} - 1))" "$((${screen#*x} - 1))"
    sleep 0.3
    e2e_shot "$1"
}
form_region() {
    local x y
    x=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left X: *//p')
    y=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left Y: *//p')
    echo "$1x$2+$((x + $3))+$((y + menu + $4))"
}
editor_windows() { e2e_windows_of "$program"; }
wait_for_caption() {
    local tries=50
    until [ "$(xdotool getwindowname "$window")" = "$1" ]; do
        tries=$((tries - 1))
        [ "$tries" -le 0 ] && return 1
        sleep 0.1
    done
}
# active_other: waits up to 10 s for a window other than the main one to be
# active; prints it.
active_other() {
    timeout 10 bash -c "until w=\$(xdotool getactivewindow 2>/dev/null) && [ \"\$w\" != $window ]; do sleep 0.1; done; echo \$w"
}
back_to_main() { e2e_wait 50 sh -c "[ \"\$(xdotool getactivewindow)\" = $window ]"; }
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
# dialog_path NAME PATH: types PATH into the file dialog that comes up and
# presses Enter; the dialog must close within 5 s.
dialog_path() {
    local dialog
    if ! dialog=$(active_other); then
        e2e_fail "the $1 dialog appeared"
        return 1
    fi
    sleep 0.8
    e2e_pass "the $1 dialog appeared (\"$(xdotool getwindowname "$dialog")\")"
    e2e_shot "$1-dialog" >/dev/null
    xdotool type --delay 20 "$2"
    sleep 0.3
    xdotool key Return
    if back_to_main || [ "$(editor_windows)" -gt 1 ]; then
        e2e_pass "the $1 dialog closed on Enter"
    else
        e2e_fail "the $1 dialog closed on Enter"
        e2e_shot "$1-dialog-stuck" >/dev/null
        xdotool key Escape
        return 1
    fi
}

question_text=(569 25 20 68) # inside the frame of EditQuestion
form=(604 230 0 0)
start=$(shot 02-start)

# --- A spreadsheet with a fault: the error box, and nothing changes.
file_item 4
if dialog_path import "$files/faulty.csv"; then
    if box=$(e2e_find_window 10 --onlyvisible --name '^Kvizoreditor$'); then
        sleep 0.5
        e2e_pass "a fault in the spreadsheet brings up the error box \"$(xdotool getwindowname "$box")\""
        shot 03-import-error >/dev/null
        xdotool key Return
        e2e_check "the error box closed" back_to_main
    else
        e2e_fail "a fault in the spreadsheet brings up the error box"
        shot 03-no-import-error >/dev/null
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
    if wait_for_caption "quiz.csv - $title"; then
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
if dialog=$(active_other); then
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
    e2e_check "the print dialog closed" back_to_main
else
    e2e_fail "the print dialog appeared"
    shot 06-no-print-dialog >/dev/null
fi

xdotool key ctrl+alt+x
if e2e_wait 50 sh -c "! kill -0 $program"; then
    wait "$program"
    code=$?
    e2e_forget "$program"
    e2e_check "Ctrl+Alt+X ended the editor with exit code 0 (got $code)" [ "$code" -eq 0 ]
else
    e2e_fail "Ctrl+Alt+X ended the editor within 5 s"
fi

if [ "$E2E_FAILURES" -gt 0 ]; then
    echo "--- KvizorEditor output"
    cat "$E2E_WORK/editor.log"
fi
e2e_finish "editor bank"
