// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "consolewindow.h"

#include "gamecontroller.h"
#include "matchview.h"
#include "quizshape.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace trimarka {

namespace {

// Builds the host's window and keeps it in step with the game. Buttons, check boxes, the length
// field and keys all turn into commands for the controller's Run; the window changes no game state
// itself. Results come back through signals of the controller, its timer and its sound, and the
// Draw methods answer them by reading the state again. The Build methods create the widgets that
// the Draw methods fill, so they have to run first, and the event filter is installed last, when
// all the controls exist.
const QString kTitle = QStringLiteral("Тримарка — пульт ведущего");
const QColor kExpired(0xFF, 0x00, 0x00);

// The key a button's caption names: the first the key map lists.
QString CaptionKey(const KeyCommand& command) {
    // Takes the part before the first comma and space; a command with a single key gives that key
    // unchanged.
    return KeysOf(command).section(QStringLiteral(", "), 0, 0);
}

bool TypesText(const QWidget* widget) {
    // A spin box takes the focus on behalf of the line edit inside it, so both kinds are tested. A
    // null widget, when nothing has the focus, matches neither.
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

// A line in red on what cannot be used, hidden while empty.
QLabel* WarningLine(const QString& name) {
    auto* line = new QLabel;
    line->setObjectName(name);
    line->setWordWrap(true);
    // Plain text shows a character such as < in a message as it is instead of reading it as
    // markup.
    line->setTextFormat(Qt::PlainText);
    QPalette warning = line->palette();
    warning.setColor(QPalette::WindowText, kExpired);
    line->setPalette(warning);
    line->hide();
    return line;
}

} // namespace

ConsoleWindow::ConsoleWindow(GameController& controller, QWidget* parent)
    : QWidget(parent), m_controller(controller) {
    setObjectName(QStringLiteral("ConsoleWindow"));
    setWindowTitle(kTitle);
    auto* layout = new QVBoxLayout(this);
    // The steps with the timer beside them under the match. The timer is
    // added first, so that Tab goes to its length first, then to the team
    // names.
    auto* controls = new QHBoxLayout;
    auto* side = new QVBoxLayout;
    side->addWidget(BuildTimer());
    side->addWidget(BuildReading());
    controls->addLayout(side);
    // Position 0 puts the steps to the left of the column added before them, and the stretch of 1
    // gives them the spare width.
    controls->insertWidget(0, BuildSteps(), 1);
    layout->addLayout(controls);
    auto* view = new MatchView(m_controller);
    // Inserted at 0 to stand above the controls although it is created after them, which keeps its
    // fields later in the Tab order.
    layout->insertWidget(0, view, 1);
    // The match view's own cell buttons join the list so that StepButton finds them too. No click
    // is connected here, unlike in AddStep.
    for (int cell = 1; cell <= kCellCount; ++cell)
        m_steps.append({{KeyAction::OpenCell, cell}, view->CellButton(cell)});

    connect(&m_controller.Timer(), &AnswerTimer::Changed, this, &ConsoleWindow::DrawTimer);
    connect(&m_controller, &GameController::Changed, this, &ConsoleWindow::DrawSwitches);
    connect(&m_controller, &GameController::Changed, this, &ConsoleWindow::DrawReading);
    // The save state has a signal of its own, so its label is redrawn also when nothing in the
    // game has changed.
    connect(&m_controller, &GameController::SaveStateChanged, this, &ConsoleWindow::DrawSwitches);
    connect(&m_controller, &GameController::Changed, this, &ConsoleWindow::DrawQuestionSound);
    connect(&m_controller.Sound(), &QuestionSound::Changed, this,
            &ConsoleWindow::DrawQuestionSound);
    // No signal has reached the window yet, so the first state is drawn by hand.
    DrawTimer();
    DrawSwitches();
    DrawReading();
    DrawQuestionSound();

    // A key press goes to the focused widget first, so the filter has to sit on every descendant
    // as well as on the window. Only the children that exist now are covered; a control added
    // later needs its own call.
    installEventFilter(this);
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);
    // The window itself has the focus, not a text field, so that keys act.
    setFocusPolicy(Qt::StrongFocus);
    setFocus();
}

ConsoleWindow::~ConsoleWindow() = default;

QPushButton* ConsoleWindow::AddStep(const QString& caption, const KeyCommand& command) {
    // Both texts go in with one arg call, so a percent sign in the caption or the key is not taken
    // for a place to fill.
    auto* button = new QPushButton(QStringLiteral("%1\n%2").arg(caption, CaptionKey(command)));
    button->setToolTip(QStringLiteral("%1: %2").arg(caption, KeysOf(command)));
    // A click does not take the focus, which stays with the window or with the field being typed
    // in.
    button->setFocusPolicy(Qt::NoFocus);
    // The command is captured by copy because callers pass temporaries that are gone by the time
    // of a click.
    connect(button, &QPushButton::clicked, this, [this, command] { m_controller.Run(command); });
    m_steps.append({command, button});
    return button;
}

// Returns the first match in the order of adding. Two buttons share ReplaySound, and the one that
// starts it was added first, so that one is found. A command without a listed button, such as
// TimerReset, gives null.
QPushButton* ConsoleWindow::StepButton(const KeyCommand& command) const {
    for (const auto& [stepCommand, button] : m_steps)
        if (stepCommand == command)
            return button;
    return nullptr;
}

QWidget* ConsoleWindow::BuildSteps() {
    auto* box = new QGroupBox(QStringLiteral("Ход игры"));
    auto* grid = new QGridLayout(box);
    // The games' buttons set the grid's seven columns, 0 to 6, and the spans of the rows below
    // fill the same seven: row 1 takes 2 + 2 + 2 + 1, row 2 takes 1 + 1 + 1 + 2 + 2. A changed
    // span has to be made up for by its neighbours.
    for (int game = 1; game <= kGameCount; ++game)
        grid->addWidget(AddStep(QStringLiteral("Гейм %1").arg(game), {KeyAction::StartGame, game}),
                        0, game - 1);
    grid->addWidget(AddStep(QStringLiteral("Отвечают крестики"), {KeyAction::CrossesAnswer}), 1, 0,
                    1, 2);
    grid->addWidget(AddStep(QStringLiteral("Отвечают нолики"), {KeyAction::NoughtsAnswer}), 1, 2, 1,
                    2);
    grid->addWidget(AddStep(QStringLiteral("Счёт на экране"), {KeyAction::Score}), 1, 4, 1, 2);
    grid->addWidget(AddStep(QStringLiteral("Картинка / доска"), {KeyAction::Picture}), 1, 6);
    // Letters follow from the number: variant 1 gives A, 2 gives B and 3 gives C, in columns 0 to
    // 2.
    for (int variant = 1; variant <= 3; ++variant)
        grid->addWidget(AddStep(QStringLiteral("Вариант %1").arg(QChar(u'A' + variant - 1)),
                                {KeyAction::ChooseVariant, variant}),
                        2, variant - 1);
    grid->addWidget(AddStep(QStringLiteral("Подтвердить"), {KeyAction::Confirm}), 2, 3, 1, 2);
    grid->addWidget(AddStep(QStringLiteral("Отменить ответ"), {KeyAction::Undo}), 2, 5, 1, 2);
    grid->addWidget(AddStep(QStringLiteral("Затемнить экран"), {KeyAction::Blank}), 3, 0, 1, 2);
    grid->addWidget(AddStep(QStringLiteral("Поменять экраны"), {KeyAction::SwapScreens}), 3, 2, 1,
                    2);
    grid->addWidget(AddStep(QStringLiteral("Звук"), {KeyAction::Mute}), 3, 4);
    grid->addWidget(AddStep(QStringLiteral("Файл вопросов"), {KeyAction::OpenQuestionFile}), 3, 5);
    grid->addWidget(AddStep(QStringLiteral("Выход"), {KeyAction::Stop}), 3, 6);
    // These labels are left empty here; DrawSwitches gives them their text.
    m_sound = new QLabel;
    m_sound->setObjectName(QStringLiteral("sound"));
    m_blank = new QLabel;
    m_blank->setObjectName(QStringLiteral("blank"));
    m_saveState = new QLabel;
    m_saveState->setObjectName(QStringLiteral("saveState"));
    grid->addWidget(m_sound, 4, 0, 1, 2);
    grid->addWidget(m_blank, 4, 2, 1, 3);
    grid->addWidget(m_saveState, 4, 5, 1, 2);
    m_notice = WarningLine(QStringLiteral("notice"));
    grid->addWidget(m_notice, 5, 0, 1, kGameCount);
    grid->addWidget(BuildQuestionSound(), 6, 0, 1, kGameCount);
    return box;
}

QWidget* ConsoleWindow::BuildQuestionSound() {
    // The position and its two buttons share one parent widget, so DrawQuestionSound can show or
    // hide the whole row with one call.
    m_questionSound = new QWidget;
    m_questionSound->setObjectName(QStringLiteral("questionSound"));
    auto* row = new QHBoxLayout(m_questionSound);
    row->setContentsMargins(0, 0, 0, 0);
    m_soundPosition = new QLabel;
    m_soundPosition->setObjectName(QStringLiteral("soundPosition"));
    row->addWidget(m_soundPosition, 1);
    // Both run the replay key's command, each where it does what it says.
    m_soundPlay = AddStep(QStringLiteral("▶ Слушать"), {KeyAction::ReplaySound});
    m_soundStop = AddStep(QStringLiteral("■ Стоп"), {KeyAction::ReplaySound});
    row->addWidget(m_soundPlay);
    row->addWidget(m_soundStop);
    m_questionSound->hide();
    return m_questionSound;
}

QWidget* ConsoleWindow::BuildTimer() {
    auto* box = new QGroupBox(QStringLiteral("Таймер"));
    auto* grid = new QGridLayout(box);
    const AnswerTimer& timer = m_controller.Timer();

    m_timerDigits = new QLabel;
    m_timerDigits->setObjectName(QStringLiteral("timerDigits"));
    QFont digits = m_timerDigits->font();
    // The size is relative to the label's own font, so the digits follow the system's setting: 10
    // points become 25.
    digits.setPointSizeF(digits.pointSizeF() * 2.5);
    digits.setBold(true);
    m_timerDigits->setFont(digits);
    m_timerDigits->setAlignment(Qt::AlignCenter);
    grid->addWidget(m_timerDigits, 0, 0, 1, 2);

    grid->addWidget(AddStep(QStringLiteral("Пуск / пауза"), {KeyAction::Timer}), 1, 0);
    // Made without AddStep, so its caption names no key and it is not in the list StepButton
    // searches.
    auto* reset = new QPushButton(QStringLiteral("Сбросить"));
    reset->setObjectName(QStringLiteral("timerReset"));
    reset->setFocusPolicy(Qt::NoFocus);
    connect(reset, &QPushButton::clicked, this,
            [this] { m_controller.Run({KeyAction::TimerReset}); });
    grid->addWidget(reset, 1, 1);

    m_timerLength = new QSpinBox;
    m_timerLength->setObjectName(QStringLiteral("timerLength"));
    // The range has to be set before the value: a spin box clamps what it is given to its current
    // range, at first 0 to 99.
    m_timerLength->setRange(Countdown::kMinSeconds, Countdown::kMaxSeconds);
    m_timerLength->setSuffix(QStringLiteral(" с"));
    // Set before valueChanged is connected, so taking over the timer's length does not send a
    // TimerLength command back.
    m_timerLength->setValue(timer.State().LengthSeconds());
    // Enter ends the typing: the keys are the game's again, after this one.
    connect(m_timerLength, &QSpinBox::editingFinished, this, &ConsoleWindow::LeaveTextField,
            Qt::QueuedConnection);
    const auto setLength = [this](int seconds) {
        m_controller.Run({KeyAction::TimerLength, seconds});
    };
    connect(m_timerLength, &QSpinBox::valueChanged, this, setLength);
    auto* lengthLabel = new QLabel(QStringLiteral("Время на ответ:"));
    lengthLabel->setBuddy(m_timerLength);
    grid->addWidget(lengthLabel, 2, 0);
    grid->addWidget(m_timerLength, 2, 1);

    m_timerOnCellOpen = new QCheckBox(QStringLiteral("Запускать при открытии клетки"));
    m_timerOnCellOpen->setObjectName(QStringLiteral("timerOnCellOpen"));
    m_timerOnCellOpen->setFocusPolicy(Qt::NoFocus);
    // toggled is emitted for changes made in code as well as for clicks, which is why DrawTimer
    // blocks signals when it sets this box. The command carries the state as 1 or 0.
    connect(m_timerOnCellOpen, &QCheckBox::toggled, this, [this](bool starts) {
        m_controller.Run({KeyAction::TimerOnCellOpen, starts ? 1 : 0});
    });
    grid->addWidget(m_timerOnCellOpen, 3, 0, 1, 2);
    return box;
}

QWidget* ConsoleWindow::BuildReading() {
    auto* box = new QGroupBox(QStringLiteral("Чтение вслух"));
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(AddStep(QStringLiteral("Прочитать вопрос"), {KeyAction::ReadAloud}));
    m_readsOnOpen = new QCheckBox(QStringLiteral("Читать вслух"));
    m_readsOnOpen->setObjectName(QStringLiteral("readAloudOnOpen"));
    m_readsOnOpen->setToolTip(QStringLiteral("Читать каждый вопрос, когда он открывается"));
    m_readsOnOpen->setFocusPolicy(Qt::NoFocus);
    const auto readOnOpen = [this](bool on) {
        m_controller.Run({KeyAction::ReadAloudOnOpen, on ? 1 : 0});
    };
    connect(m_readsOnOpen, &QCheckBox::toggled, this, readOnOpen);
    layout->addWidget(m_readsOnOpen);
    m_readingLine = WarningLine(QStringLiteral("readingLine"));
    layout->addWidget(m_readingLine);
    return box;
}

void ConsoleWindow::DrawTimer() {
    const AnswerTimer& timer = m_controller.Timer();
    // The settings as the timer holds them, the length unless being typed.
    if (!m_timerLength->hasFocus() && m_timerLength->value() != timer.State().LengthSeconds()) {
        // Without the blocker setValue would emit valueChanged, and merely drawing the state would
        // run a TimerLength command.
        const QSignalBlocker blocker(m_timerLength);
        m_timerLength->setValue(timer.State().LengthSeconds());
    }
    if (m_timerOnCellOpen->isChecked() != timer.StartsOnCellOpen()) {
        const QSignalBlocker blocker(m_timerOnCellOpen);
        m_timerOnCellOpen->setChecked(timer.StartsOnCellOpen());
    }
    const Countdown& state = timer.State();
    // Before the first start the full length is shown, afterwards the time that is left, also
    // while paused.
    const int seconds = state.Started() ? state.ShownSeconds() : state.LengthSeconds();
    QString text = TimerText(seconds);
    // Started but neither running nor expired means paused; a countdown that has run out is also
    // not running and must not get this suffix.
    if (state.Started() && !state.Running() && !state.Expired())
        text += QStringLiteral(" — пауза");
    m_timerDigits->setText(text);
    // Each drawing starts from the window's palette, so the red of an expired countdown goes away
    // at the first drawing after the state changes.
    QPalette colours = palette();
    if (state.Expired())
        colours.setColor(QPalette::WindowText, kExpired);
    m_timerDigits->setPalette(colours);
}

void ConsoleWindow::DrawSwitches() {
    const AudienceScreen& screen = m_controller.Screen();
    m_sound->setText(screen.muted ? QStringLiteral("Звук выключен")
                                  : QStringLiteral("Звук включён"));
    m_blank->setText(screen.blank ? QStringLiteral("Экран зала затемнён")
                                  : QStringLiteral("Экран зала показывает игру"));
    m_saveState->setText(m_controller.Autosave().SaveState());
    const QString& notice = m_controller.Quiz().Notice();
    m_notice->setText(notice);
    // The line is hidden, not just emptied, so that it takes no room in the grid when there is
    // nothing to tell.
    m_notice->setVisible(!notice.isEmpty());
}

void ConsoleWindow::DrawReading() {
    const QuestionReading& reading = m_controller.Reading();
    if (m_readsOnOpen->isChecked() != reading.ReadsOnOpen()) {
        // As with the timer's box, setting the check from code must not run the command again.
        const QSignalBlocker blocker(m_readsOnOpen);
        m_readsOnOpen->setChecked(reading.ReadsOnOpen());
    }
    m_readingLine->setText(reading.Line());
    m_readingLine->setVisible(!reading.Line().isEmpty());
}

void ConsoleWindow::DrawQuestionSound() {
    const QuestionSound& sound = m_controller.Sound();
    m_questionSound->setVisible(sound.Present());
    m_soundPosition->setText(SoundPositionText(sound.PositionMs(), sound.LengthMs()));
    const bool playing = sound.Playing();
    // Both buttons send the same command, so at most one is enabled and each does what its caption
    // says. Muting disables only the start; a sound already playing can still be stopped.
    m_soundPlay->setEnabled(!playing && !m_controller.Screen().muted);
    m_soundStop->setEnabled(playing);
}

void ConsoleWindow::LeaveTextField() {
    if (TypesText(focusWidget()))
        setFocus();
}

// Sees the events of the window and of each control before they do. Returning true ends the event
// there, so a press that ran a command does not also act on the focused control.
bool ConsoleWindow::eventFilter(QObject* watched, QEvent* event) {
    // A text field keeps every key, also those it passes on to the window.
    if (!TypesText(QApplication::focusWidget()) &&
        RunKeyPress(*event, [this](const KeyCommand& command) { m_controller.Run(command); }))
        return true;
    // Events that ran no command, and all events while a text field has the focus, go on to their
    // usual handling.
    return QWidget::eventFilter(watched, event);
}

} // namespace trimarka
