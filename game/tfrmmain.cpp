// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tfrmmain.h"

#include "cellpicture.h"
#include "scaledlayout.h"
#include "scorepanel.h"
#include "speedbutton.h"
#include "ui_tfrmmain.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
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
const QString kTimeCue = QStringLiteral("time.wav");
const QString kEmptyPicture = QStringLiteral("empty.bmp");
const QString kCrossPicture = QStringLiteral("cross.bmp");
const QString kNoughtPicture = QStringLiteral("zero.bmp");
const QString kDefaultQuestionFile = QStringLiteral("default.qz");
const QString kTitle = QStringLiteral("Тримарка");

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
constexpr int kStopConfirmMs = 3000;
const QString kStopAgain = QStringLiteral("Нажмите Esc ещё раз, чтобы выйти");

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

// A loudspeaker crossed out in red, side × side pixels, its body in colour.
QPixmap MutedSpeaker(int side, const QColor& colour) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal u = side / 16.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    const QPointF body[] = {{2 * u, 6 * u},    {5 * u, 6 * u},  {9 * u, 2.5 * u},
                            {9 * u, 13.5 * u}, {5 * u, 10 * u}, {2 * u, 10 * u}};
    painter.drawPolygon(body, 6);
    painter.setPen(QPen(kRed, 1.6 * u, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(10.5 * u, 5.5 * u), QPointF(15 * u, 10.5 * u));
    painter.drawLine(QPointF(15 * u, 5.5 * u), QPointF(10.5 * u, 10.5 * u));
    return pixmap;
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
      m_openDialog(environment.questionFiles),
      m_store(environment.stateFolder.isEmpty() ? MatchStateFolder() : environment.stateFolder),
      m_savedMatches(environment.savedMatches) {
    InitGameResources();
    ui->setupUi(this);
    if (!m_savedMatches) {
        m_ownAsker = std::make_unique<MessageBoxSavedMatchAsker>();
        m_savedMatches = m_ownAsker.get();
    }
    m_match.AddObserver(this);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    ApplyLook();
    m_layout = std::make_unique<ScaledLayout>(
        *this, std::initializer_list<QWidget*>{ui->lbl, ui->lblHod},
        std::initializer_list<QWidget*>{ui->Label2, ui->Label3, ui->Label4, ui->Label5, ui->Label6,
                                        ui->Label7});
    installEventFilter(this);
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);

    // Over the cells, inside the board's panel.
    m_scorePanel = new ScorePanel(m_match, ui->Panel1);
    m_stopConfirm.setSingleShot(true);
    m_stopConfirm.setInterval(kStopConfirmMs);
    connect(&m_stopConfirm, &QTimer::timeout, this, [this] {
        if (ui->lblHod->text() == kStopAgain)
            ui->lblHod->setText(m_statusBeforeStop);
    });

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

    m_scorePanel->setGeometry(ui->Panel1->rect());

    // The missing click cue is told before anything the start-up reads.
    if (!QFileInfo::exists(BareFile(kClickCue))) {
        m_startUpCueDone = true;
        Guarded(m_errors, [this] { OpenClickCue(); });
    }
    Guarded(m_errors, [this] { FormCreate(); });
}

TfrmMAin::~TfrmMAin() {
    m_match.RemoveObserver(this);
    SaveMatchNow();
}

bool MessageBoxSavedMatchAsker::ContinueMatch(const QString& question) {
    QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), question);
    QPushButton* resume = box.addButton(QStringLiteral("Продолжить"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("Начать заново"), QMessageBox::RejectRole);
    box.setDefaultButton(resume);
    // A presenter's remote sends Esc: it must not set the match aside.
    box.setEscapeButton(resume);
    box.exec();
    return box.clickedButton() == resume;
}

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
    m_match.ResetBoard();
    m_gameTitle = kTitle;
    setWindowTitle(m_gameTitle);
    OfferSavedMatch();
}

void TfrmMAin::LoadQuestionFile(const QString& name) {
    const QuestionRecords records = ReadQuestionFile(name);
    m_match.SetQuestions(MatchQuestionsOf(records));
    m_quizHash = QuizHash(records);
    m_quizPath = QFileInfo(name).absoluteFilePath();
}

const QuestionRecords& TfrmMAin::QuestionBank() const {
    m_questionBankShown = QuestionRecordsOf(m_match.Questions());
    return m_questionBankShown;
}

const GameQuestionRecords& TfrmMAin::GameQuestions() const {
    for (int cell = 1; cell <= kCellCount; ++cell)
        m_gameQuestionsShown[cell - 1].bytes = m_match.QuestionOfCell(cell).record;
    return m_gameQuestionsShown;
}

// --- The saved match --------------------------------------------------------

QString TfrmMAin::MatchFile() const {
    return m_quizHash.isEmpty() ? QString() : m_store.FileOf(m_quizHash);
}

void TfrmMAin::OfferSavedMatch() {
    // What is saved for this question file stays until the presenter chose.
    m_saving = false;
    if (const std::optional<SavedMatch> saved = m_store.Read(m_quizHash)) {
        Match probe;
        probe.Restore(*saved);
        bool resume = false;
        if (probe.HasAnswers() && !probe.Finished()) {
            switch (m_options.savedMatch) {
            case SavedMatchChoice::Ask:
                resume = m_savedMatches->ContinueMatch(SavedMatchQuestion(*saved, probe));
                break;
            case SavedMatchChoice::Continue:
                resume = true;
                break;
            case SavedMatchChoice::StartAnew:
                break;
            }
        }
        if (resume) {
            m_match.Restore(*saved);
            m_saving = true;
            DrawMatch();
            return;
        }
        m_store.SetAside(m_quizHash);
    }
    m_saving = true;
    // The match played before this question file was opened goes on under it.
    m_saveDue = true;
}

QString TfrmMAin::SavedMatchQuestion(const SavedMatch& saved, const Match& match) const {
    const QDateTime time =
        QDateTime::fromString(QString::fromStdString(saved.savedAt), Qt::ISODate);
    const MatchScore score = match.Score();
    return QStringLiteral("Продолжить игру от %1 в %2? Сыграно геймов: %3, счёт %4 : %5")
        .arg(time.toString(QStringLiteral("dd.MM")), time.toString(QStringLiteral("hh:mm")))
        .arg(match.UsedGameCount())
        .arg(score.crosses)
        .arg(score.noughts);
}

void TfrmMAin::MatchChanged(unsigned changes) {
    if (changes & (MatchChange::kResults | MatchChange::kTeamNames | MatchChange::kRestored))
        m_scorePanel->update();
    if (!(changes & MatchChange::kSaved) || !m_saving)
        return;
    m_saveDue = true;
    if (m_saveQueued)
        return;
    m_saveQueued = true;
    // Queued: the step's cue has started before the file is written.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_saveQueued = false;
            SaveMatchNow();
        },
        Qt::QueuedConnection);
}

void TfrmMAin::SaveMatchNow() {
    if (!m_saveDue || !m_saving || m_quizHash.isEmpty())
        return;
    m_saveDue = false;
    // A match nothing was done in is not worth a file.
    if (m_match.UsedGameCount() == 0 && m_match.CrossesName().empty() &&
        m_match.NoughtsName().empty())
        return;
    SavedMatch saved = m_match.Saved();
    saved.quizHash = m_quizHash.toStdString();
    saved.quizPath = m_quizPath.toStdString();
    saved.savedAt = QDateTime::currentDateTime().toString(Qt::ISODate).toStdString();
    try {
        m_store.Write(saved);
        emit SaveStateChanged(QStringLiteral("сохранено в %1")
                                  .arg(QTime::currentTime().toString(QStringLiteral("HH:mm"))));
    } catch (const std::exception& error) {
        emit SaveStateChanged(
            QStringLiteral("не сохраняется: %1").arg(QString::fromUtf8(error.what())));
        if (m_saveWarned)
            return;
        m_saveWarned = true;
        m_errors.ShowError(
            QStringLiteral("Игра не сохраняется: %1").arg(QString::fromUtf8(error.what())));
    }
}

void TfrmMAin::DrawMatch() {
    for (int game = 1; game <= kGameCount; ++game)
        GameButton(game)->setEnabled(!m_match.GameUsed(game));
    const int header = m_match.HeaderGame();
    ui->lbl->setText(header == 0 ? kTitle : m_gameTitle + kGameHeaders[header - 1]);
    ShowTeamLine();
    EmptyQuestionAndVariants();
    for (bool crossesSide : {true, false})
        for (QLabel* label : SideLabels(crossesSide))
            SetBold(label, false);
    if (m_match.CurrentGame() == 0)
        return;
    for (int cell = 1; cell <= kCellCount; ++cell)
        DrawCell(cell);
}

void TfrmMAin::DrawCell(int cell) {
    SpeedButton* button = CellButton(cell);
    const Mark mark = m_match.CurrentBoard().MarkAt(cell);
    if (mark == Mark::Free) {
        button->setText(QString(QChar(kCellNames[cell - 1])));
        button->SetGlyph(LoadCellPicture(BareFile(kEmptyPicture)));
        return;
    }
    button->setText(QString());
    button->SetGlyph(
        LoadCellPicture(BareFile(mark == Mark::Cross ? kCrossPicture : kNoughtPicture)));
}

void TfrmMAin::ShowTeamLine() {
    if (!m_match.TeamShown())
        ui->lblHod->clear();
    else
        ShowTeam(m_match.CrossesToMove());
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
    if (!m_match.PressGameButton(game))
        return;
    GameButton(game)->setEnabled(false);

    const QString header = m_gameTitle + kGameHeaders[game - 1];
    if (game == 2 || game == 3) {
        Cue(ExecutableFile(kClickCue));
        m_match.ShowGameHeader(game);
        ui->lblHod->clear();
        ui->lbl->setText(header);
    } else {
        m_match.ShowGameHeader(game);
        ui->lbl->setText(header);
        ui->lblHod->clear();
        Cue(ExecutableFile(kClickCue));
        if (game == 1) {
            m_match.HideQuestion();
            EmptyQuestionAndVariants();
        }
    }

    for (int cell = 1; cell <= kCellCount; ++cell)
        CellButton(cell)->setText(QString(QChar(kCellNames[cell - 1])));
    for (int cell = 1; cell <= kCellCount; ++cell)
        CellButton(cell)->SetGlyph(LoadCellPicture(BareFile(kEmptyPicture)));

    m_match.TakeGame(game);
    EmptyQuestionAndVariants();
}

void TfrmMAin::SpeedButton13Click() {
    Guarded(m_errors, [this] {
        Cue(ExecutableFile(kClickCue));
        if (!m_openDialog.Execute())
            return;
        const QString before = m_quizHash;
        LoadQuestionFile(m_openDialog.FileName);
        // The question file in play opened again: its match is the one in play.
        if (m_quizHash != before)
            OfferSavedMatch();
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
    m_match.ChooseTeamBeforeCue(crosses);
    Cue(ExecutableFile(kClickCue));
    m_match.AnnounceTeam();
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
    if (!m_match.OpenCellBeforeCue(cell))
        return;
    Cue(ExecutableFile(kClickCue));
    m_match.OpenCellAfterCue(cell);
    ShowQuestionTexts(cell);
}

void TfrmMAin::ShowQuestionTexts(int cell) {
    for (bool crossesSide : {true, false})
        for (QLabel* label : SideLabels(crossesSide))
            label->clear();
    for (bool crossesSide : {true, false})
        for (QLabel* label : SideLabels(crossesSide))
            SetBold(label, false);

    const MatchQuestion& question = m_match.QuestionOfCell(cell);
    ui->lblQuestion->setText(QString::fromStdString(question.question));
    const auto labels = SideLabels(m_match.CrossesToMove());
    for (int variant = 1; variant <= 3; ++variant)
        labels[variant - 1]->setText(QString::fromStdString(question.variants[variant - 1]));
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
    if (!m_match.AnswerOpen())
        return;
    const auto labels = SideLabels(crossesSide);
    for (int index = 0; index < 3; ++index)
        SetBold(labels[index], index + 1 == variant);
    m_match.ChooseVariant(variant);
}

void TfrmMAin::Button9Click() {
    Guarded(m_errors, [this] { Confirm(); });
}

void TfrmMAin::Confirm() {
    m_match.CloseAnswer();
    // With no cell opened since start there is nothing to judge or mark.
    if (m_match.CurrentCell() == 0) {
        LineCheck();
        return;
    }
    Cue(ExecutableFile(m_match.AnswerRight() ? kGoodCue : kBadCue));

    const Mark mark = m_match.ConfirmAnswer();

    SpeedButton* button = CellButton(m_match.CurrentCell());
    button->setText(QString());
    button->SetGlyph(
        LoadCellPicture(BareFile(mark == Mark::Cross ? kCrossPicture : kNoughtPicture)));

    LineCheck();
}

void TfrmMAin::UndoLastAnswer() {
    Guarded(m_errors, [this] { Undo(); });
}

void TfrmMAin::Undo() {
    if (!m_match.CanUndo())
        return;
    Cue(ExecutableFile(kClickCue));
    const MatchAnswer answer = *m_match.UndoLastAnswer();

    ShowTeamLine();
    ShowQuestionTexts(answer.cell);
    const auto labels = SideLabels(m_match.CrossesToMove());
    for (int variant = 1; variant <= 3; ++variant)
        SetBold(labels[variant - 1], variant == m_match.ChosenVariant());
    DrawCell(answer.cell);
}

void TfrmMAin::LineCheck() {
    if (m_match.HasLine())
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

void TfrmMAin::DrawMuteMark() {
    const int side = std::max(8, ui->lbl->height() * 2 / 3);
    QPainter painter(ui->lbl);
    painter.drawPixmap(ui->lbl->width() - side - side / 2, (ui->lbl->height() - side) / 2,
                       MutedSpeaker(side, ui->lbl->palette().color(QPalette::WindowText)));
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
    if (watched == ui->lbl && event->type() == QEvent::Paint && m_muted) {
        // The band first, the mark over it.
        static_cast<QObject*>(ui->lbl)->event(event);
        DrawMuteMark();
        return true;
    }
    if (watched == ui->Panel1 && event->type() == QEvent::Resize)
        m_scorePanel->setGeometry(ui->Panel1->rect());
    if (RunKeyPress(*event, [this](const KeyCommand& command) { RunKeyCommand(command); }))
        return true;
    return QWidget::eventFilter(watched, event);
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
        Guarded(m_errors,
                [this, command] { ChooseVariant(m_match.CrossesToMove(), command.number); });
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
        StopByKey();
        break;
    case KeyAction::Mute:
        ToggleMute();
        break;
    case KeyAction::Score:
        ToggleScore();
        break;
    case KeyAction::Timer:
    case KeyAction::Blank:
    case KeyAction::SwapScreens:
        emit ConsoleKeyPressed(command);
        break;
    case KeyAction::None:
        break;
    }
}

void TfrmMAin::ToggleMute() {
    Guarded(m_errors, [this] {
        m_muted = !m_muted;
        ui->lbl->update();
        emit MutedChanged();
        if (m_muted)
            mp.Close();
    });
}

QWidget& TfrmMAin::TitleBand() const {
    return *ui->lbl;
}

void TfrmMAin::PlayTimeCue() {
    Guarded(m_errors, [this] { Cue(BareFile(kTimeCue)); });
}

void TfrmMAin::ToggleScore() {
    Guarded(m_errors, [this] {
        m_scorePanel->setGeometry(ui->Panel1->rect());
        m_scorePanel->setVisible(m_scorePanel->isHidden());
        m_scorePanel->raise();
    });
}

bool TfrmMAin::ScoreShown() const {
    return !m_scorePanel->isHidden();
}

void TfrmMAin::StopByKey() {
    Guarded(m_errors, [this] {
        if (m_stopConfirm.isActive()) {
            m_stopConfirm.stop();
            if (ui->lblHod->text() == kStopAgain)
                ui->lblHod->setText(m_statusBeforeStop);
            ui->SpeedButton12->click();
            return;
        }
        if (ui->lblHod->text() != kStopAgain)
            m_statusBeforeStop = ui->lblHod->text();
        ui->lblHod->setText(kStopAgain);
        m_stopConfirm.start();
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
