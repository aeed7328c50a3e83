// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamecontroller.h"

#include "cellpicture.h"
#include "picturedecoder.h"
#include "richquiz.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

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

// The longest side a question's picture is kept at once decoded, in pixels.
constexpr int kLargestShownPicture = 1200;
constexpr int kFadeInterval = 100;
constexpr int kFadeStep = 10;
constexpr int kStopConfirmMs = 3000;
const QString kStopAgain = QStringLiteral("Нажмите Esc ещё раз, чтобы выйти");

} // namespace

void GameController::FlushingErrors::ShowError(const QString& text) {
    // The screen as the failed step left it shows under the error box.
    m_owner.Flush();
    m_owner.m_errors.ShowError(text);
}

GameController::GameController(const GameEnvironment& environment, QObject* parent)
    : QObject(parent), mp(environment.mp), m_errors(environment.errors),
      m_executableDir(environment.executableDir), m_files(environment.executableDir),
      m_options(environment.options), m_questionFiles(environment.questionFiles),
      m_savedMatches(environment.savedMatches),
      m_store(environment.stateFolder.isEmpty() ? MatchStateFolder() : environment.stateFolder) {
    m_match.AddObserver(this);
    m_stopConfirm.setSingleShot(true);
    m_stopConfirm.setInterval(kStopConfirmMs);
    connect(&m_stopConfirm, &QTimer::timeout, this, [this] {
        if (m_screen.status == kStopAgain)
            SetStatus(m_statusBeforeStop);
    });
    m_fadeTimer.setObjectName(QStringLiteral("TimerStop"));
    m_fadeTimer.setInterval(kFadeInterval);
    connect(&m_fadeTimer, &QTimer::timeout, this, &GameController::FadeStep);
    connect(&m_timer, &AnswerTimer::Expired, this, &GameController::PlayTimeCue);

    Command([this] {
        // The missing click cue is told before anything the start-up reads.
        if (!QFileInfo::exists(m_files.Bare(kClickCue))) {
            m_startUpCueDone = true;
            Guarded(m_flushingErrors, [this] { OpenClickCue(); });
        }
        FormCreate();
    });
}

GameController::~GameController() {
    m_match.RemoveObserver(this);
    SaveMatchNow();
}

// --- Commands and their changes --------------------------------------------

template <class Step> void GameController::Command(Step&& step) {
    ++m_commandDepth;
    Guarded(m_flushingErrors, std::forward<Step>(step));
    --m_commandDepth;
    Flush();
}

void GameController::Touch() {
    m_changed = true;
    if (m_commandDepth == 0)
        Flush();
}

void GameController::Flush() {
    if (!m_changed)
        return;
    m_changed = false;
    emit Changed();
}

void GameController::Run(const KeyCommand& command) {
    if (m_questionWaits)
        return;
    Command([this, command] { RunGuarded(command); });
}

void GameController::RunGuarded(const KeyCommand& command) {
    switch (command.action) {
    case KeyAction::StartGame:
        // A used game's button is disabled: its click does nothing.
        if (m_screen.gameButtonEnabled[command.number - 1])
            StartGame(command.number);
        break;
    case KeyAction::CrossesAnswer:
        ChooseTeam(true);
        break;
    case KeyAction::NoughtsAnswer:
        ChooseTeam(false);
        break;
    case KeyAction::OpenCell:
        ShowQuestion(command.number);
        break;
    case KeyAction::ChooseVariant:
        ChooseVariant(m_match.CrossesToMove(), command.number);
        break;
    case KeyAction::CrossesVariant:
        ChooseVariant(true, command.number);
        break;
    case KeyAction::NoughtsVariant:
        ChooseVariant(false, command.number);
        break;
    case KeyAction::Confirm:
        Confirm();
        break;
    case KeyAction::Undo:
        Undo();
        break;
    case KeyAction::OpenQuestionFile:
        OpenQuestionFile();
        break;
    case KeyAction::Stop:
        StopByKey();
        break;
    case KeyAction::StopButton:
        Stop();
        break;
    case KeyAction::Mute:
        ToggleMute();
        break;
    case KeyAction::Picture:
        TogglePicture();
        break;
    case KeyAction::Score:
        m_scoreShown = !m_scoreShown;
        Touch();
        break;
    case KeyAction::Timer:
        m_timer.StartOrPause();
        break;
    case KeyAction::Blank:
        m_blank = !m_blank;
        Touch();
        break;
    case KeyAction::SwapScreens:
        emit SwapScreensRequested();
        break;
    case KeyAction::None:
        break;
    }
}

void GameController::SetTeamNames(const std::string& crosses, const std::string& noughts) {
    if (m_questionWaits)
        return;
    Command([&] {
        if (crosses != m_match.CrossesName() || noughts != m_match.NoughtsName())
            m_match.SetTeamNames(crosses, noughts);
    });
}

void GameController::CorrectResult(int game, std::optional<GameResult> result) {
    if (m_questionWaits)
        return;
    Command([&] { m_match.CorrectResult(game, result); });
}

void GameController::MatchChanged(unsigned /*changes*/) {
    Touch();
    const int shown = m_match.ShownQuestion();
    if (shown != 0 && shown != m_shownQuestion)
        m_timer.CellOpened();
    m_shownQuestion = shown;
    // The team to move is saved too, and comes with the round's changes: every
    // change is looked at, and a save that would not differ is not written.
    if (m_saving)
        QueueSave();
}

void GameController::QueueSave() {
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

// --- Start-up -------------------------------------------------------------

void GameController::OpenClickCueOnce() {
    if (m_startUpCueDone || m_muted)
        return;
    m_startUpCueDone = true;
    Guarded(m_flushingErrors, [this] { OpenClickCue(); });
}

void GameController::OpenClickCue() {
    mp.SetFileName(m_files.Bare(kClickCue));
    mp.Open();
}

void GameController::FormCreate() {
    LoadQuestionFile(m_options.questionFile ? *m_options.questionFile
                                            : m_files.Bare(kDefaultQuestionFile),
                     true);
    m_match.ResetBoard();
    m_gameTitle = kTitle;
    OfferSavedMatch(false);
}

void GameController::LoadQuestionFile(const QString& name, bool extensionLater) {
    m_extensionDue = false;
    if (extensionLater) {
        const QuestionRecords records = ReadQuestionFile(name);
        m_match.SetQuestions(MatchQuestionsOf(records));
        m_quizHash = QuizHash(records);
        m_quizPath = QFileInfo(name).absoluteFilePath();
        m_titles = {};
        m_pictures = {};
        SetNotice(QString());
        m_extensionDue = true;
        return;
    }
    const RichQuizRead read = ReadRichQuizFile(name);
    m_quizHash = QuizHash(read.quiz.records);
    m_quizPath = QFileInfo(name).absoluteFilePath();
    UseExtension(read);
}

void GameController::ReadExtensionWhenDue() {
    if (!m_extensionDue)
        return;
    m_extensionDue = false;
    RichQuizRead read;
    try {
        read = ReadRichQuizFile(m_quizPath);
    } catch (const EInOutError&) {
        // Gone since its records were read: they play on.
        return;
    }
    // Changed since: its extension is not that of the records in play.
    if (QuizHash(read.quiz.records) == m_quizHash)
        UseExtension(read);
}

void GameController::UseExtension(const RichQuizRead& read) {
    m_match.SetQuestions(MatchQuestionsOf(read.quiz));
    m_titles = read.quiz.titles;
    for (int slot = 0; slot < kRecordCount; ++slot)
        m_pictures[slot] = read.quiz.extras[slot].picture;
    SetNotice(read.warning);
}

void GameController::SetNotice(const QString& text) {
    if (!text.isEmpty())
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    m_notice = text;
    Touch();
}

void GameController::TakeGamePictures(int game) {
    m_picturesGame = game;
    m_titleInPlay = game == 0 ? QString() : m_titles[game - 1];
    for (int cell = 1; cell <= kCellCount; ++cell) {
        m_gamePictures[cell - 1] =
            game == 0 ? QByteArray() : m_pictures[RecordOfCell(game, cell) - 1];
        m_decoded[cell - 1].reset();
    }
    QueueDecodeAhead();
}

QImage GameController::PictureOfCell(int cell) {
    std::optional<QImage>& decoded = m_decoded[cell - 1];
    if (!decoded) {
        const QByteArray& bytes = m_gamePictures[cell - 1];
        if (bytes.isEmpty())
            return QImage();
        const DecodedPicture picture = DecodePicture(bytes);
        // Kept no larger than the board's square on a 4K screen: nine of a
        // game stay small, and the window scales each in a few milliseconds.
        decoded = PictureInColour(picture.image, kLargestShownPicture);
        if (picture.image.isNull())
            SetNotice(QStringLiteral("Картинка вопроса %1 (гейм %2, клетка %3) не показана: %4")
                          .arg(RecordOfCell(m_picturesGame, cell))
                          .arg(m_picturesGame)
                          .arg(QChar(kCellNames[cell - 1]))
                          .arg(picture.error));
    }
    return *decoded;
}

void GameController::DecodePicturesAhead() {
    Command([this] { ReadExtensionWhenDue(); });
    m_decodeAhead = true;
    QueueDecodeAhead();
}

void GameController::QueueDecodeAhead() {
    if (!m_decodeAhead || m_decodeQueued)
        return;
    const auto waiting = [this] {
        for (int cell = 1; cell <= kCellCount; ++cell)
            if (!m_decoded[cell - 1] && !m_gamePictures[cell - 1].isEmpty())
                return cell;
        return 0;
    };
    if (waiting() == 0)
        return;
    m_decodeQueued = true;
    // One picture per turn of the event loop, so that a key waits for one
    // decoding at most.
    QTimer::singleShot(0, this, [this, waiting] {
        m_decodeQueued = false;
        if (const int cell = waiting())
            Command([this, cell] { PictureOfCell(cell); });
        QueueDecodeAhead();
    });
}

QuestionRecords GameController::QuestionBank() const {
    return QuestionRecordsOf(m_match.Questions());
}

GameQuestionRecords GameController::GameQuestions() const {
    GameQuestionRecords records{};
    for (int cell = 1; cell <= kCellCount; ++cell)
        records[cell - 1].bytes = m_match.QuestionOfCell(cell).record;
    return records;
}

// --- The saved match --------------------------------------------------------

QString GameController::MatchFile() const {
    return m_quizHash.isEmpty() ? QString() : m_store.FileOf(m_quizHash);
}

void GameController::AskSavedMatch() {
    if (!m_questionWaits)
        return;
    Command([this] { OfferSavedMatch(true); });
    m_questionWaits = false;
}

void GameController::OfferSavedMatch(bool mayAsk) {
    // What is saved for this question file stays until the presenter chose.
    m_saving = false;
    if (const std::optional<SavedMatch> saved = m_store.Read(m_quizHash)) {
        Match probe;
        probe.Restore(*saved);
        bool resume = false;
        if (probe.HasAnswers() && !probe.Finished()) {
            switch (m_options.savedMatch) {
            case SavedMatchChoice::Ask:
                if (!mayAsk) {
                    m_questionWaits = true;
                    return;
                }
                resume = m_savedMatches.ContinueMatch(SavedMatchQuestion(*saved, probe));
                break;
            case SavedMatchChoice::Continue:
                resume = true;
                break;
            case SavedMatchChoice::StartAnew:
                break;
            }
        }
        if (resume) {
            ReadExtensionWhenDue();
            m_match.Restore(*saved);
            TakeGamePictures(m_match.CurrentGame());
            m_saving = true;
            DrawMatch();
            return;
        }
        m_store.SetAside(m_quizHash);
    }
    m_saving = true;
    // The match played before this question file was opened goes on under it.
    QueueSave();
}

QString GameController::SavedMatchQuestion(const SavedMatch& saved, const Match& match) const {
    const QDateTime time =
        QDateTime::fromString(QString::fromStdString(saved.savedAt), Qt::ISODate);
    const MatchScore score = match.Score();
    return QStringLiteral("Продолжить игру от %1 в %2? Сыграно геймов: %3, счёт %4 : %5")
        .arg(time.toString(QStringLiteral("dd.MM")), time.toString(QStringLiteral("hh:mm")))
        .arg(match.UsedGameCount())
        .arg(score.crosses)
        .arg(score.noughts);
}

void GameController::SaveMatchNow() {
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
    if (saved == m_lastWritten)
        return;
    const SavedMatch unstamped = saved;
    saved.savedAt = QDateTime::currentDateTime().toString(Qt::ISODate).toStdString();
    try {
        m_store.Write(saved);
        m_lastWritten = unstamped;
        m_saveState = QStringLiteral("сохранено в %1")
                          .arg(QTime::currentTime().toString(QStringLiteral("HH:mm")));
        emit SaveStateChanged();
    } catch (const std::exception& error) {
        m_saveState = QStringLiteral("не сохраняется: %1").arg(QString::fromUtf8(error.what()));
        emit SaveStateChanged();
        if (m_saveWarned)
            return;
        m_saveWarned = true;
        m_errors.ShowError(
            QStringLiteral("Игра не сохраняется: %1").arg(QString::fromUtf8(error.what())));
    }
}

// --- Games and question files ---------------------------------------------

void GameController::StartGame(int game) {
    ReadExtensionWhenDue();
    if (!m_match.PressGameButton(game))
        return;
    m_screen.gameButtonEnabled[game - 1] = false;
    Touch();

    const QString header = HeaderOf(game);
    if (game == 2 || game == 3) {
        Cue(m_files.OwnFolder(kClickCue));
        m_match.ShowGameHeader(game);
        m_screen.status.clear();
        m_screen.header = header;
    } else {
        m_match.ShowGameHeader(game);
        m_screen.header = header;
        m_screen.status.clear();
        Cue(m_files.OwnFolder(kClickCue));
        if (game == 1) {
            m_match.HideQuestion();
            EmptyQuestionAndVariants();
        }
    }

    for (int cell = 1; cell <= kCellCount; ++cell)
        m_screen.cells[cell - 1].caption = QString(QChar(kCellNames[cell - 1]));
    for (int cell = 1; cell <= kCellCount; ++cell)
        SetCellPicture(cell, kEmptyPicture);

    m_match.TakeGame(game);
    TakeGamePictures(game);
    EmptyQuestionAndVariants();
}

void GameController::OpenQuestionFile() {
    Cue(m_files.OwnFolder(kClickCue));
    const std::optional<QString> file = m_questionFiles(m_executableDir);
    if (!file)
        return;
    const QString before = m_quizHash;
    LoadQuestionFile(*file);
    // The question file in play opened again: its match is the one in play.
    if (m_quizHash != before)
        OfferSavedMatch(true);
}

// --- Teams, cells, variants, confirm --------------------------------------

void GameController::ChooseTeam(bool crosses) {
    m_match.ChooseTeamBeforeCue(crosses);
    Cue(m_files.OwnFolder(kClickCue));
    m_match.AnnounceTeam();
    EmptyQuestionAndVariants();
    ShowTeam(crosses);
}

void GameController::ShowQuestion(int cell) {
    ReadExtensionWhenDue();
    if (!m_match.OpenCellBeforeCue(cell))
        return;
    Cue(m_files.OwnFolder(kClickCue));
    m_match.OpenCellAfterCue(cell);
    ShowQuestionTexts(cell);
}

void GameController::ChooseVariant(bool crossesSide, int variant) {
    if (!m_match.AnswerOpen())
        return;
    auto& side = m_screen.Side(crossesSide);
    for (int index = 0; index < 3; ++index)
        side[index].bold = index + 1 == variant;
    Touch();
    m_match.ChooseVariant(variant);
}

void GameController::Confirm() {
    m_match.CloseAnswer();
    // With no cell opened since start there is nothing to judge or mark.
    if (m_match.CurrentCell() == 0) {
        LineCheck();
        return;
    }
    // The board comes back before the answer's cue and mark.
    if (m_screen.pictureShown) {
        m_screen.pictureShown = false;
        Touch();
    }
    Cue(m_files.OwnFolder(m_match.AnswerRight() ? kGoodCue : kBadCue));

    const Mark mark = m_match.ConfirmAnswer();
    m_screen.cells[m_match.CurrentCell() - 1].caption.clear();
    SetCellPicture(m_match.CurrentCell(), mark == Mark::Cross ? kCrossPicture : kNoughtPicture);
    LineCheck();
}

void GameController::Undo() {
    if (!m_match.CanUndo())
        return;
    Cue(m_files.OwnFolder(kClickCue));
    const MatchAnswer answer = *m_match.UndoLastAnswer();

    ShowTeamLine();
    ShowQuestionTexts(answer.cell);
    auto& side = m_screen.Side(m_match.CrossesToMove());
    for (int variant = 1; variant <= 3; ++variant)
        side[variant - 1].bold = variant == m_match.ChosenVariant();
    DrawCell(answer.cell);
}

void GameController::LineCheck() {
    if (m_match.HasLine())
        Cue(m_files.Bare(kFanfareCue));
}

// --- Stop, sound ------------------------------------------------------------

void GameController::Stop() {
    Cue(m_files.OwnFolder(kClickCue));
    // A running fade keeps its pace.
    if (!m_fadeTimer.isActive())
        m_fadeTimer.start();
}

void GameController::FadeStep() {
    if (m_opacity <= kFadeStep) {
        emit TerminateRequested();
        return;
    }
    m_opacity -= kFadeStep;
    Touch();
}

void GameController::StopByKey() {
    if (m_stopConfirm.isActive()) {
        m_stopConfirm.stop();
        if (m_screen.status == kStopAgain)
            SetStatus(m_statusBeforeStop);
        Stop();
        return;
    }
    if (m_screen.status != kStopAgain)
        m_statusBeforeStop = m_screen.status;
    SetStatus(kStopAgain);
    m_stopConfirm.start();
}

void GameController::ToggleMute() {
    m_muted = !m_muted;
    Touch();
    if (m_muted)
        mp.Close();
}

void GameController::TogglePicture() {
    if (m_screen.picture.isNull())
        return;
    m_screen.pictureShown = !m_screen.pictureShown;
    Touch();
}

void GameController::PlayTimeCue() {
    Command([this] { Cue(m_files.Bare(kTimeCue)); });
}

void GameController::Cue(const QString& path) {
    // Opening click.wav now would cut this cue off.
    m_startUpCueDone = true;
    if (!m_muted)
        PlayCue(mp, path);
}

// --- What the audience sees -------------------------------------------------

void GameController::SetStatus(const QString& text) {
    m_screen.status = text;
    Touch();
}

void GameController::DrawMatch() {
    for (int game = 1; game <= kGameCount; ++game)
        m_screen.gameButtonEnabled[game - 1] = !m_match.GameUsed(game);
    const int header = m_match.HeaderGame();
    m_screen.header = header == 0 ? kTitle : HeaderOf(header);
    ShowTeamLine();
    EmptyQuestionAndVariants();
    for (auto& side : m_screen.variants)
        for (AudienceVariant& variant : side)
            variant.bold = false;
    if (m_match.CurrentGame() == 0)
        return;
    for (int cell = 1; cell <= kCellCount; ++cell)
        DrawCell(cell);
}

void GameController::DrawCell(int cell) {
    const Mark mark = m_match.CurrentBoard().MarkAt(cell);
    if (mark == Mark::Free) {
        m_screen.cells[cell - 1].caption = QString(QChar(kCellNames[cell - 1]));
        SetCellPicture(cell, kEmptyPicture);
        return;
    }
    m_screen.cells[cell - 1].caption.clear();
    SetCellPicture(cell, mark == Mark::Cross ? kCrossPicture : kNoughtPicture);
}

QString GameController::HeaderOf(int game) const {
    const QString& title = m_titles[game - 1];
    return m_gameTitle + kGameHeaders[game - 1] +
           (title.isEmpty() ? QString() : QStringLiteral(" — ") + title);
}

void GameController::SetCellPicture(int cell, const QString& picture) {
    Touch();
    m_screen.cells[cell - 1].picture = LoadCellPicture(m_files.Bare(picture));
}

void GameController::ShowTeamLine() {
    if (!m_match.TeamShown())
        SetStatus(QString());
    else
        ShowTeam(m_match.CrossesToMove());
}

void GameController::ShowTeam(bool crosses) {
    SetStatus(crosses ? QStringLiteral("Ход крестиков") : QStringLiteral("Ход ноликов"));
}

void GameController::ShowQuestionTexts(int cell) {
    for (auto& side : m_screen.variants)
        for (AudienceVariant& variant : side)
            variant = AudienceVariant{};
    const MatchQuestion& question = m_match.QuestionOfCell(cell);
    m_screen.question = QString::fromStdString(question.question);
    auto& side = m_screen.Side(m_match.CrossesToMove());
    for (int variant = 1; variant <= 3; ++variant)
        side[variant - 1].text = QString::fromStdString(question.variants[variant - 1]);
    m_screen.picture = PictureOfCell(cell);
    m_screen.pictureLetter = QString(QChar(kCellNames[cell - 1]));
    m_screen.pictureShown = !m_screen.picture.isNull();
    Touch();
}

void GameController::EmptyQuestionAndVariants() {
    for (auto& side : m_screen.variants)
        for (AudienceVariant& variant : side)
            variant.text.clear();
    m_screen.question.clear();
    m_screen.picture = QImage();
    m_screen.pictureLetter.clear();
    m_screen.pictureShown = false;
    Touch();
}

} // namespace trimarka
