// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tfrmmain.h"

#include "cellpicture.h"
#include "scaledlayout.h"
#include "speedbutton.h"
#include "ui_tfrmmain.h"

#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

static void InitGameResources() {
    Q_INIT_RESOURCE(game);
}

namespace trimarka {

namespace {

const QString kClickCue = QStringLiteral("click.wav");
const QString kGoodCue = QStringLiteral("good.wav");
const QString kBadCue = QStringLiteral("bad.wav");
const QString kFanfareCue = QStringLiteral("tada.wav");
const QString kEmptyPicture = QStringLiteral("empty.bmp");
const QString kCrossPicture = QStringLiteral("cross.bmp");
const QString kNoughtPicture = QStringLiteral("zero.bmp");
const QString kDefaultQuestionFile = QStringLiteral("default.qz");
const QString kTitle = QStringLiteral("Тримарка");

const QString kCellLetters[kCellCount] = {
    QStringLiteral("А"), QStringLiteral("Б"), QStringLiteral("В"),
    QStringLiteral("Г"), QStringLiteral("Д"), QStringLiteral("Е"),
    QStringLiteral("Ж"), QStringLiteral("З"), QStringLiteral("И"),
};

const QString kGameHeaders[kGameCount] = {
    QStringLiteral(": первый гейм"),  QStringLiteral(": второй гейм"),
    QStringLiteral(": третий гейм"),  QStringLiteral(": четвертый гейм"),
    QStringLiteral(": пятый гейм"),   QStringLiteral(": шестой гейм"),
    QStringLiteral(": седьмой гейм"),
};

// Colours that are fixed, and the standard scheme's values for scheme colours
// that have no palette role.
const QColor kNavy(0x00, 0x00, 0x80);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kLime(0x00, 0xFF, 0x00);
const QColor kBlack(0x00, 0x00, 0x00);
const QColor kGradientActiveCaption(0xA6, 0xCA, 0xF0);
const QColor kDesktopBackground(0x3A, 0x6E, 0xA5);

constexpr int kTitleBandHeight = 49;
constexpr int kFadeInterval = 100;
constexpr int kFadeStep = 10;

// A disabled control keeps the style's greyed colours.
void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
    widget->setPalette(palette);
}

void SetBold(QLabel* label, bool bold) {
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
}

QImage ButtonPicture(const QString& resource) {
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    return DecodeCellPicture(file.readAll());
}

} // namespace

TfrmMAin::TfrmMAin(const GameEnvironment& environment, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TfrmMAin>()), mp(environment.mp),
      m_errors(environment.errors), m_executableDir(environment.executableDir),
      m_files(environment.executableDir), m_options(environment.options),
      m_openDialog(environment.questionFiles) {
    InitGameResources();
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    ApplyLook();
    m_layout = std::make_unique<ScaledLayout>(
        *this, std::initializer_list<QWidget*>{ui->lbl, ui->lblHod},
        std::initializer_list<QWidget*>{ui->Label2, ui->Label3, ui->Label4, ui->Label5, ui->Label6,
                                        ui->Label7});
    installEventFilter(this);
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);

    m_timerStop.setObjectName(QStringLiteral("TimerStop"));
    m_timerStop.setInterval(kFadeInterval);
    connect(&m_timerStop, &QTimer::timeout, this, &TfrmMAin::TimerStopTimer);

    connect(ui->Button2, &QPushButton::clicked, this, &TfrmMAin::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TfrmMAin::Button3Click);
    connect(ui->Button4, &QPushButton::clicked, this, &TfrmMAin::Button4Click);
    connect(ui->Button5, &QPushButton::clicked, this, &TfrmMAin::Button5Click);
    connect(ui->Button6, &QPushButton::clicked, this, &TfrmMAin::Button6Click);
    connect(ui->Button7, &QPushButton::clicked, this, &TfrmMAin::Button7Click);
    connect(ui->Button8, &QPushButton::clicked, this, &TfrmMAin::Button8Click);
    connect(ui->Button9, &QPushButton::clicked, this, &TfrmMAin::Button9Click);
    connect(ui->SpeedButton1, &SpeedButton::clicked, this, &TfrmMAin::SpeedButton1Click);
    connect(ui->SpeedButton2, &SpeedButton::clicked, this, &TfrmMAin::SpeedButton2Click);
    connect(ui->SpeedButton3, &SpeedButton::clicked, this, &TfrmMAin::SpeedButton3Click);
    connect(ui->SpeedButton4, &SpeedButton::clicked, this, &TfrmMAin::SpeedButton4Click);
    connect(ui->SpeedButton5, &SpeedButton::clicked, this, &TfrmMAin::SpeedButton5Click);
    connect(ui->SpeedButton6, &SpeedButton::clicked, this, &TfrmMAin::SpeedButton6Click);
    connect(ui->SpeedButton7, &SpeedButton::clicked, this, &TfrmMAin::SpeedButton7Click);
    connect(ui->SpeedButton8, &SpeedButton::clicked, this, &TfrmMAin::SpeedButton8Click);
    connect(ui->SpeedButton9, &SpeedButton::clicked, this, &TfrmMAin::SpeedButton9Click);
    connect(ui->SpeedButton10, &SpeedButton::clicked, this, &TfrmMAin::SpeedButton10Click);
    connect(ui->SpeedButton11, &SpeedButton::clicked, this, &TfrmMAin::SpeedButton11Click);
    connect(ui->SpeedButton12, &SpeedButton::clicked, this, &TfrmMAin::SpeedButton12Click);
    connect(ui->SpeedButton13, &SpeedButton::clicked, this, &TfrmMAin::SpeedButton13Click);
    connect(ui->lblcrossA, &ClickLabel::clicked, this, &TfrmMAin::lblcrossAClick);
    connect(ui->lblcrossB, &ClickLabel::clicked, this, &TfrmMAin::lblcrossBClick);
    connect(ui->lblcrossC, &ClickLabel::clicked, this, &TfrmMAin::lblcrossCClick);
    connect(ui->lblZeroA, &ClickLabel::clicked, this, &TfrmMAin::lblZeroAClick);
    connect(ui->lblZeroB, &ClickLabel::clicked, this, &TfrmMAin::lblZeroBClick);
    connect(ui->lblZeroC, &ClickLabel::clicked, this, &TfrmMAin::lblZeroCClick);

    Guarded(m_errors, [this] { FormCreate(); });
}

TfrmMAin::~TfrmMAin() = default;

void TfrmMAin::ApplyLook() {
    // The layout keeps each font's pixel height in the property fontPixelSize,
    // as its font entries can only hold point sizes.
    for (QWidget* widget : findChildren<QWidget*>()) {
        const QVariant pixels = widget->property("fontPixelSize");
        if (pixels.isValid()) {
            QFont font = widget->font();
            font.setPixelSize(pixels.toInt());
            widget->setFont(font);
        }
    }
    QFont formFont = font();
    formFont.setPixelSize(property("fontPixelSize").toInt());
    setFont(formFont);

    const QPalette scheme = QGuiApplication::palette();
    SetColour(this, QPalette::Window, scheme.color(QPalette::Button));
    SetColour(this, QPalette::WindowText, scheme.color(QPalette::WindowText));

    SetColour(ui->lbl, QPalette::WindowText, kGradientActiveCaption);
    SetColour(ui->lbl, QPalette::Window, scheme.color(QPalette::ButtonText));
    SetColour(ui->lblHod, QPalette::WindowText, kLime);
    SetColour(ui->lblHod, QPalette::Window, kBlack);
    for (QLabel* label :
         {ui->lblQuestion, static_cast<QLabel*>(ui->lblcrossA), static_cast<QLabel*>(ui->lblcrossB),
          static_cast<QLabel*>(ui->lblcrossC), static_cast<QLabel*>(ui->lblZeroA),
          static_cast<QLabel*>(ui->lblZeroB), static_cast<QLabel*>(ui->lblZeroC)})
        SetColour(label, QPalette::WindowText, kNavy);
    for (QLabel* marker :
         {ui->Label2, ui->Label3, ui->Label4, ui->Label5, ui->Label6, ui->Label7}) {
        SetColour(marker, QPalette::WindowText, kRed);
        marker->adjustSize();
    }
    for (int game = 1; game <= kGameCount; ++game)
        SetColour(GameButton(game), QPalette::ButtonText, scheme.color(QPalette::Link));
    SetColour(ui->Button9, QPalette::ButtonText, kNavy);
    for (int cell = 1; cell <= kCellCount; ++cell)
        SetColour(CellButton(cell), QPalette::ButtonText, kDesktopBackground);

    Guarded(m_errors, [this] {
        ui->SpeedButton1->SetGlyph(ButtonPicture(QStringLiteral(":/pictures/cross.bmp")));
        ui->SpeedButton2->SetGlyph(ButtonPicture(QStringLiteral(":/pictures/nought.bmp")));
        ui->SpeedButton12->SetGlyph(ButtonPicture(QStringLiteral(":/pictures/stop.bmp")));
        ui->SpeedButton13->SetGlyph(ButtonPicture(QStringLiteral(":/pictures/folder.bmp")));
    });
    ApplyToolTips();
}

void TfrmMAin::ApplyToolTips() {
    auto keys = [](KeyAction action, int number = 0) { return KeysOf({action, number}); };
    for (int game = 1; game <= kGameCount; ++game)
        GameButton(game)->setToolTip(
            QStringLiteral("Гейм %1: %2").arg(game).arg(keys(KeyAction::StartGame, game)));
    ui->SpeedButton1->setToolTip(
        QStringLiteral("Отвечают крестики: %1").arg(keys(KeyAction::CrossesAnswer)));
    ui->SpeedButton2->setToolTip(
        QStringLiteral("Отвечают нолики: %1").arg(keys(KeyAction::NoughtsAnswer)));
    for (int cell = 1; cell <= kCellCount; ++cell)
        CellButton(cell)->setToolTip(
            QStringLiteral("Клетка %1: %2")
                .arg(kCellLetters[cell - 1], keys(KeyAction::OpenCell, cell)));
    for (bool crossesSide : {true, false}) {
        const auto labels = SideLabels(crossesSide);
        for (int variant = 1; variant <= 3; ++variant)
            labels[variant - 1]->setToolTip(QStringLiteral("Вариант %1 отвечающей команды: %2")
                                                .arg(QChar(u'A' + variant - 1))
                                                .arg(keys(KeyAction::ChooseVariant, variant)));
    }
    const QString undo = QStringLiteral("Отменить последний ответ: %1").arg(keys(KeyAction::Undo));
    ui->Button9->setToolTip(
        QStringLiteral("Подтвердить выбор: %1\n%2").arg(keys(KeyAction::Confirm), undo));
    ui->SpeedButton12->setToolTip(QStringLiteral("Выход: %1").arg(keys(KeyAction::Stop)));
    ui->SpeedButton13->setToolTip(
        QStringLiteral("Открыть файл вопросов: %1").arg(keys(KeyAction::OpenQuestionFile)));
    ui->lbl->setToolTip(
        QStringLiteral("%1\nЗвук выключить или включить: %2").arg(undo, keys(KeyAction::Mute)));
}

void TfrmMAin::ShowMaximizedOnWorkArea() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (m_options.screen >= 1 && m_options.screen <= screens.size())
        setScreen(screens[m_options.screen - 1]);
    if (const QScreen* screen = this->screen())
        setGeometry(screen->availableGeometry());
    SetFitToWindow(!m_options.actualSize);
    showMaximized();
}

void TfrmMAin::SetFitToWindow(bool fit) {
    m_fitToWindow = fit;
    m_layout->Apply(fit ? FitInto(size()) : LayoutFit{}, size());
}

// --- Start-up -------------------------------------------------------------

void TfrmMAin::OpenClickCueOnce() {
    if (m_startUpCueDone || m_muted)
        return;
    m_startUpCueDone = true;
    Guarded(m_errors, [this] { OpenClickCue(); });
}

void TfrmMAin::OpenClickCue() {
    mp.SetFileName(BareFile(kClickCue));
    mp.Open();
}

void TfrmMAin::FormCreate() {
    m_openDialog.InitialDir = m_executableDir;
    LoadQuestionFile(m_options.questionFile ? *m_options.questionFile
                                            : BareFile(kDefaultQuestionFile));
    m_board.ResetBoard();
    m_gameTitle = kTitle;
    setWindowTitle(m_gameTitle);
}

void TfrmMAin::LoadQuestionFile(const QString& name) {
    m_questionBank = ReadQuestionFile(name);
}

QString TfrmMAin::ExecutableFile(const QString& name) const {
    return m_files.OwnFolder(name);
}

QString TfrmMAin::BareFile(const QString& name) const {
    return m_files.Bare(name);
}

// --- Games and question files ---------------------------------------------

void TfrmMAin::Button2Click() {
    Guarded(m_errors, [this] { StartGame(1); });
}
void TfrmMAin::Button3Click() {
    Guarded(m_errors, [this] { StartGame(2); });
}
void TfrmMAin::Button4Click() {
    Guarded(m_errors, [this] { StartGame(3); });
}
void TfrmMAin::Button5Click() {
    Guarded(m_errors, [this] { StartGame(4); });
}
void TfrmMAin::Button6Click() {
    Guarded(m_errors, [this] { StartGame(5); });
}
void TfrmMAin::Button7Click() {
    Guarded(m_errors, [this] { StartGame(6); });
}
void TfrmMAin::Button8Click() {
    Guarded(m_errors, [this] { StartGame(7); });
}

void TfrmMAin::StartGame(int game) {
    GameButton(game)->setEnabled(false);
    m_answerOpen = true;

    const QString header = m_gameTitle + kGameHeaders[game - 1];
    if (game == 2 || game == 3) {
        Cue(ExecutableFile(kClickCue));
        ui->lblHod->clear();
        ui->lbl->setText(header);
    } else {
        ui->lbl->setText(header);
        ui->lblHod->clear();
        Cue(ExecutableFile(kClickCue));
        if (game == 1)
            EmptyQuestionAndVariants();
    }

    for (int cell = 1; cell <= kCellCount; ++cell)
        CellButton(cell)->setText(kCellLetters[cell - 1]);
    for (int cell = 1; cell <= kCellCount; ++cell)
        CellButton(cell)->SetGlyph(LoadCellPicture(BareFile(kEmptyPicture)));

    for (int cell = 1; cell <= kCellCount; ++cell)
        m_gameQuestions[cell - 1] = m_questionBank[RecordOfCell(game, cell) - 1];
    m_board.ResetBoard();
    EmptyQuestionAndVariants();
}

void TfrmMAin::SpeedButton13Click() {
    Guarded(m_errors, [this] {
        Cue(ExecutableFile(kClickCue));
        if (!m_openDialog.Execute())
            return;
        LoadQuestionFile(m_openDialog.FileName);
    });
}

// --- Teams, cells, variants, confirm --------------------------------------

void TfrmMAin::SpeedButton1Click() {
    Guarded(m_errors, [this] { ChooseTeam(true); });
}
void TfrmMAin::SpeedButton2Click() {
    Guarded(m_errors, [this] { ChooseTeam(false); });
}

void TfrmMAin::ChooseTeam(bool crosses) {
    m_crossesToMove = crosses;
    Cue(ExecutableFile(kClickCue));
    EmptyQuestionAndVariants();
    ShowTeam(crosses);
}

void TfrmMAin::ShowTeam(bool crosses) {
    ui->lblHod->setText(crosses ? QStringLiteral("Ход крестиков") : QStringLiteral("Ход ноликов"));
}

void TfrmMAin::SpeedButton3Click() {
    Guarded(m_errors, [this] { ShowQuestion(1); });
}
void TfrmMAin::SpeedButton4Click() {
    Guarded(m_errors, [this] { ShowQuestion(2); });
}
void TfrmMAin::SpeedButton5Click() {
    Guarded(m_errors, [this] { ShowQuestion(3); });
}
void TfrmMAin::SpeedButton6Click() {
    Guarded(m_errors, [this] { ShowQuestion(4); });
}
void TfrmMAin::SpeedButton7Click() {
    Guarded(m_errors, [this] { ShowQuestion(5); });
}
void TfrmMAin::SpeedButton8Click() {
    Guarded(m_errors, [this] { ShowQuestion(6); });
}
void TfrmMAin::SpeedButton9Click() {
    Guarded(m_errors, [this] { ShowQuestion(7); });
}
void TfrmMAin::SpeedButton10Click() {
    Guarded(m_errors, [this] { ShowQuestion(8); });
}
void TfrmMAin::SpeedButton11Click() {
    Guarded(m_errors, [this] { ShowQuestion(9); });
}

void TfrmMAin::ShowQuestion(int cell) {
    if (!m_board.CellIsFree(cell))
        return;
    m_answerOpen = true;
    // Cells 1 and 2 become current only once their click cue has started.
    const bool currentAfterCue = cell <= 2;
    if (!currentAfterCue)
        m_currentCell = cell;
    Cue(ExecutableFile(kClickCue));
    if (currentAfterCue)
        m_currentCell = cell;
    ShowQuestionTexts(cell);
}

void TfrmMAin::ShowQuestionTexts(int cell) {
    for (bool crossesSide : {true, false})
        for (QLabel* label : SideLabels(crossesSide))
            label->clear();
    for (bool crossesSide : {true, false})
        for (QLabel* label : SideLabels(crossesSide))
            SetBold(label, false);

    const TQuestionRecord& question = m_gameQuestions[cell - 1];
    ui->lblQuestion->setText(TakeText(question, QuestionField::Question));
    const auto labels = SideLabels(m_crossesToMove);
    labels[0]->setText(TakeText(question, QuestionField::Variant1));
    labels[1]->setText(TakeText(question, QuestionField::Variant2));
    labels[2]->setText(TakeText(question, QuestionField::Variant3));
}

void TfrmMAin::lblcrossAClick() {
    Guarded(m_errors, [this] { ChooseVariant(true, 1); });
}
void TfrmMAin::lblcrossBClick() {
    Guarded(m_errors, [this] { ChooseVariant(true, 2); });
}
void TfrmMAin::lblcrossCClick() {
    Guarded(m_errors, [this] { ChooseVariant(true, 3); });
}
void TfrmMAin::lblZeroAClick() {
    Guarded(m_errors, [this] { ChooseVariant(false, 1); });
}
void TfrmMAin::lblZeroBClick() {
    Guarded(m_errors, [this] { ChooseVariant(false, 2); });
}
void TfrmMAin::lblZeroCClick() {
    Guarded(m_errors, [this] { ChooseVariant(false, 3); });
}

void TfrmMAin::ChooseVariant(bool crossesSide, int variant) {
    if (!m_answerOpen)
        return;
    const auto labels = SideLabels(crossesSide);
    for (int index = 0; index < 3; ++index)
        SetBold(labels[index], index + 1 == variant);
    m_chosenVariant = variant;
}

void TfrmMAin::Button9Click() {
    Guarded(m_errors, [this] { Confirm(); });
}

void TfrmMAin::Confirm() {
    m_answerOpen = false;
    // With no cell opened since start there is nothing to judge or mark.
    if (m_currentCell == 0) {
        LineCheck();
        return;
    }
    const TQuestionRecord& question = m_gameQuestions[m_currentCell - 1];
    const bool right = TakeRightVariant(question) == m_chosenVariant;
    Cue(ExecutableFile(right ? kGoodCue : kBadCue));

    const Mark mark = AwardMark(right, m_crossesToMove);
    m_board.ConfirmAnswer(m_currentCell, mark, m_crossesToMove, m_chosenVariant);

    SpeedButton* button = CellButton(m_currentCell);
    button->setText(QString());
    button->SetGlyph(
        LoadCellPicture(BareFile(mark == Mark::Cross ? kCrossPicture : kNoughtPicture)));

    LineCheck();
}

void TfrmMAin::UndoLastAnswer() {
    Guarded(m_errors, [this] { Undo(); });
}

void TfrmMAin::Undo() {
    if (!m_board.CanUndo())
        return;
    Cue(ExecutableFile(kClickCue));
    const ConfirmedAnswer answer = *m_board.UndoLastAnswer();

    m_crossesToMove = answer.crossesAnswered;
    ShowTeam(answer.crossesAnswered);
    m_answerOpen = true;
    m_currentCell = answer.cell;
    m_chosenVariant = answer.chosenVariant;
    ShowQuestionTexts(answer.cell);
    const auto labels = SideLabels(answer.crossesAnswered);
    for (int variant = 1; variant <= 3; ++variant)
        SetBold(labels[variant - 1], variant == answer.chosenVariant);

    SpeedButton* button = CellButton(answer.cell);
    if (answer.previousMark == Mark::Free) {
        button->setText(kCellLetters[answer.cell - 1]);
        button->SetGlyph(LoadCellPicture(BareFile(kEmptyPicture)));
    } else {
        button->SetGlyph(LoadCellPicture(
            BareFile(answer.previousMark == Mark::Cross ? kCrossPicture : kNoughtPicture)));
    }
}

void TfrmMAin::LineCheck() {
    if (m_board.HasLine())
        Cue(BareFile(kFanfareCue));
}

// --- Window ---------------------------------------------------------------

void TfrmMAin::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    Guarded(m_errors, [this] { FormPaint(); });
    // Queued: this paint reaches the screen before the sound libraries load.
    if (!m_clickCueAsked) {
        m_clickCueAsked = true;
        QMetaObject::invokeMethod(this, &TfrmMAin::OpenClickCueOnce, Qt::QueuedConnection);
    }
}

void TfrmMAin::FormPaint() {
    ui->lblHod->resize(ui->lbl->width(), ui->lblHod->height());
}

void TfrmMAin::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_fitToWindow)
        m_layout->Apply(FitInto(size()), size());
    else
        ui->lbl->setGeometry(0, 0, width(), kTitleBandHeight);
}

void TfrmMAin::SpeedButton12Click() {
    Guarded(m_errors, [this] {
        Cue(ExecutableFile(kClickCue));
        // A running fade keeps its pace.
        if (!m_timerStop.isActive())
            m_timerStop.start();
    });
}

void TfrmMAin::TimerStopTimer() {
    Guarded(m_errors, [this] {
        if (m_opacity <= kFadeStep) {
            emit TerminateRequested();
            return;
        }
        m_opacity -= kFadeStep;
        setWindowOpacity(m_opacity / 255.0);
    });
}

// --- Keyboard and sound ---------------------------------------------------

bool TfrmMAin::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<const QKeyEvent*>(event);
    const KeyCommand command = CommandOfKey(KeyStroke::Of(*key));
    if (command.action == KeyAction::None)
        return QWidget::eventFilter(watched, event);
    // A held key acts once.
    if (!key->isAutoRepeat())
        RunKeyCommand(command);
    return true;
}

void TfrmMAin::RunKeyCommand(const KeyCommand& command) {
    switch (command.action) {
    case KeyAction::StartGame:
        GameButton(command.number)->click();
        break;
    case KeyAction::CrossesAnswer:
        ui->SpeedButton1->click();
        break;
    case KeyAction::NoughtsAnswer:
        ui->SpeedButton2->click();
        break;
    case KeyAction::OpenCell:
        CellButton(command.number)->click();
        break;
    case KeyAction::ChooseVariant:
        Guarded(m_errors, [this, command] { ChooseVariant(m_crossesToMove, command.number); });
        break;
    case KeyAction::Confirm:
        ui->Button9->click();
        break;
    case KeyAction::Undo:
        UndoLastAnswer();
        break;
    case KeyAction::OpenQuestionFile:
        ui->SpeedButton13->click();
        break;
    case KeyAction::Stop:
        ui->SpeedButton12->click();
        break;
    case KeyAction::Mute:
        ToggleMute();
        break;
    case KeyAction::None:
        break;
    }
}

void TfrmMAin::ToggleMute() {
    Guarded(m_errors, [this] {
        m_muted = !m_muted;
        if (m_muted)
            mp.Close();
    });
}

void TfrmMAin::Cue(const QString& path) {
    // Opening click.wav now would cut this cue off.
    m_startUpCueDone = true;
    if (!m_muted)
        PlayCue(mp, path);
}

// --- Controls -------------------------------------------------------------

SpeedButton* TfrmMAin::CellButton(int cell) const {
    SpeedButton* const buttons[kCellCount] = {
        ui->SpeedButton3, ui->SpeedButton4, ui->SpeedButton5,  ui->SpeedButton6,  ui->SpeedButton7,
        ui->SpeedButton8, ui->SpeedButton9, ui->SpeedButton10, ui->SpeedButton11,
    };
    return buttons[cell - 1];
}

QPushButton* TfrmMAin::GameButton(int game) const {
    QPushButton* const buttons[kGameCount] = {
        ui->Button2, ui->Button3, ui->Button4, ui->Button5, ui->Button6, ui->Button7, ui->Button8,
    };
    return buttons[game - 1];
}

std::array<QLabel*, 3> TfrmMAin::SideLabels(bool crossesSide) const {
    if (crossesSide)
        return {ui->lblcrossA, ui->lblcrossB, ui->lblcrossC};
    return {ui->lblZeroA, ui->lblZeroB, ui->lblZeroC};
}

void TfrmMAin::EmptyQuestionAndVariants() {
    for (bool crossesSide : {true, false})
        for (QLabel* label : SideLabels(crossesSide))
            label->clear();
    ui->lblQuestion->clear();
}

} // namespace trimarka
