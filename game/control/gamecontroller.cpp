// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamecontroller.h"

#include <QFileInfo>

#include <variant>

namespace trimarka {

namespace {

// Runs the game by commands: Run hands each one to Command, which carries out the step under
// Guarded, tells the listeners of the changes together and queues the next picture to decode. The
// steps drive the match, the audience projection and the sounds in a fixed order, since a cue or a
// picture may fail half way and what was done before it stays. The match reports back through
// MatchChanged, which restarts the answer timer and passes the change to the autosave. While the
// question about a saved match waits, Run drops commands.
const QString kClickCue = QStringLiteral("click.wav");
const QString kGoodCue = QStringLiteral("good.wav");
const QString kBadCue = QStringLiteral("bad.wav");
const QString kFanfareCue = QStringLiteral("tada.wav");
const QString kTimeCue = QStringLiteral("time.wav");
const QString kDefaultQuestionFile = QStringLiteral("default.qz");

constexpr int kFadeInterval = 100;
constexpr int kFadeStep = 10;
constexpr int kStopConfirmMs = 3000;
const QString kStopAgain = QStringLiteral("Нажмите Esc ещё раз, чтобы выйти");

} // namespace

// Flush is called directly, because Touch holds the signal back while a command is running.
void GameController::FlushingErrors::ShowError(const QString& text) {
    // The screen as the failed step left it shows under the error box.
    m_owner.Flush();
    m_owner.m_errors.ShowError(text);
}

// Members are built in the order the class declares them, not the order of this list, which
// matters here because m_match, m_quiz and Screen() are handed to other members. An empty state
// folder stands for MatchStateFolder().
GameController::GameController(const GameEnvironment& environment, QObject* parent)
    : QObject(parent), mp(environment.mp), m_errors(environment.errors),
      m_executableDir(environment.executableDir), m_files(environment.executableDir),
      m_options(environment.options), m_questionFiles(environment.questionFiles),
      m_autosave(
          {m_match, m_quiz, environment.errors, environment.savedMatches,
           environment.options.savedMatch,
           environment.stateFolder.isEmpty() ? MatchStateFolder() : environment.stateFolder}),
      m_sound(m_quiz, environment.questionSound),
      m_reading(environment.reader, m_match, Screen(), environment.settingsFile) {
    // Registered before FormCreate runs below, so that changes made during start-up reach
    // MatchChanged too.
    m_match.AddObserver(this);
    connect(&m_autosave, &MatchAutosave::SaveStateChanged, this, &GameController::SaveStateChanged);
    connect(&m_sound, &QuestionSound::Changed, this, &GameController::SoundChanged);
    connect(&m_reading, &QuestionReading::LineTold, this, &GameController::Touch);
    // The timer and the sound share one clock, and get it before either can be started.
    if (environment.timerClock) {
        m_timer.SetClock(environment.timerClock);
        m_sound.SetClock(environment.timerClock);
    }
    m_stopConfirm.setSingleShot(true);
    m_stopConfirm.setInterval(kStopConfirmMs);
    connect(&m_stopConfirm, &QTimer::timeout, this, [this] {
        Command([this] {
            // A step within the three seconds may have written a status of its own; only the Esc
            // prompt is replaced.
            if (Screen().status == kStopAgain)
                m_projection.ShowStatus(m_statusBeforeStop);
        });
    });
    m_fadeTimer.setObjectName(QStringLiteral("TimerStop"));
    m_fadeTimer.setInterval(kFadeInterval);
    connect(&m_fadeTimer, &QTimer::timeout, this, &GameController::FadeStep);
    connect(&m_timer, &AnswerTimer::Expired, this, &GameController::PlayTimeCue);

    Command([this] {
        // The missing click cue is told before anything the start-up reads.
        if (!QFileInfo::exists(m_files.Bare(kClickCue))) {
            m_startUpCueDone = true;
            // Guarded on its own inside the command, so that a failing cue does not keep
            // FormCreate from running.
            Guarded(m_flushingErrors, [this] { OpenClickCue(); });
        }
        FormCreate();
    });
}

GameController::~GameController() {
    // The match must not call back into a controller whose members are being destroyed.
    m_match.RemoveObserver(this);
}

// --- The command loop -------------------------------------------------------

template <class Step> void GameController::Command(Step&& step) {
    // While the depth is above zero Touch only notes a change; the Flush after the step tells what
    // the step changed. The count comes back down only if Guarded returns normally.
    ++m_commandDepth;
    Guarded(m_flushingErrors, std::forward<Step>(step));
    --m_commandDepth;
    Flush();
    DecodeAheadWhenIdle();
}

void GameController::Touch() {
    m_changed = true;
    // Outside a command, as when the reading tells a line, no Flush is to follow, so the change is
    // told at once.
    if (m_commandDepth == 0)
        Flush();
}

void GameController::Flush() {
    // Each part is asked, so that each forgets what it told.
    const bool quiz = m_quiz.TakeChanged();
    // Kept in locals, because asking inside the condition below would stop at the first true and
    // leave the later flags raised.
    const bool screen = m_projection.TakeChanged();
    const bool reading = m_reading.TakeChanged();
    if (!(m_changed || quiz || screen || reading))
        return;
    // Cleared before the signal, so that a change made by a listener is not wiped out afterwards.
    m_changed = false;
    emit Changed();
}

void GameController::Run(const GameCommand& command) {
    // Dropped, not queued: nothing may change the match before the saved one is taken or refused.
    if (m_questionWaits)
        return;
    Command([this, &command] {
        if (const auto* key = std::get_if<KeyCommand>(&command))
            RunKey(*key);
        else if (const auto* names = std::get_if<TeamNamesCommand>(&command)) {
            if (names->crosses != m_match.CrossesName() || names->noughts != m_match.NoughtsName())
                m_match.SetTeamNames(names->crosses, names->noughts);
        } else if (const auto* correction = std::get_if<CorrectionCommand>(&command))
            m_match.CorrectResult(correction->game, correction->result);
    });
}

void GameController::RunKey(const KeyCommand& command) {
    // Comes before the switch, so that the reading is already silent when the action plays its cue
    // or sound.
    if (QuestionReading::Silences(command.action))
        m_reading.Stop();
    switch (command.action) {
    case KeyAction::StartGame:
        // A used game's button is disabled: its click does nothing.
        if (Screen().gameButtonEnabled[command.number - 1])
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
        // The plain variant key belongs to the team to move; the two cases below name their side
        // themselves.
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
        m_projection.TogglePicture();
        break;
    case KeyAction::ReplaySound:
        // The sound's key has it heard alone: a reading, or one that waits for
        // it, is cut off.
        if (!Screen().muted && m_sound.Present()) {
            m_reading.Stop();
            m_sound.ReplayOrStop();
        }
        break;
    case KeyAction::Score:
        m_projection.ToggleScore();
        break;
    case KeyAction::Timer:
        m_timer.StartOrPause();
        break;
    case KeyAction::TimerReset:
        m_timer.Reset();
        break;
    case KeyAction::TimerLength:
        m_timer.SetLength(command.number);
        break;
    case KeyAction::TimerOnCellOpen:
        // The number serves as a switch here: 0 is off, anything else on.
        m_timer.SetStartsOnCellOpen(command.number != 0);
        break;
    case KeyAction::Blank:
        m_projection.ToggleBlank();
        // Only lowering the curtain stops the sound; raising it does not start it again.
        if (Screen().blank)
            m_sound.Stop();
        break;
    case KeyAction::SwapScreens:
        emit SwapScreensRequested();
        break;
    case KeyAction::ReadAloud:
        m_reading.ReadOpenQuestion();
        break;
    case KeyAction::ReadAloudOnOpen:
        m_reading.SetReadsOnOpen(command.number != 0);
        break;
    case KeyAction::None:
        break;
    }
}

void GameController::MatchChanged(unsigned /*changes*/) {
    Touch();
    const int shown = m_match.ShownQuestion();
    // Restarts the timer when a question appears, not at each change of the match: going from 0 to
    // 5 restarts it, a change while 5 is shown does not, and 5, 0, 5 restarts it again, because
    // the 0 is remembered below.
    if (shown != 0 && shown != m_shownQuestion)
        m_timer.CellOpened();
    m_shownQuestion = shown;
    m_autosave.MatchChanged();
}

void GameController::DecodeAheadWhenIdle() {
    // At most one decoding waits in the event loop, however many commands end meanwhile.
    if (m_decodeQueued || m_quiz.NextToDecode() == 0)
        return;
    m_decodeQueued = true;
    // One picture per turn of the event loop, so that a key waits for one
    // decoding at most.
    QTimer::singleShot(0, this, [this] {
        // Cleared before Command, which ends by calling DecodeAheadWhenIdle; with the flag still
        // set the chain would stop after one picture.
        m_decodeQueued = false;
        Command([this] {
            // Asked again, since a command run after the queueing may have changed what is left to
            // decode.
            if (const int cell = m_quiz.NextToDecode())
                m_quiz.PictureOfCell(cell);
        });
    });
}

// --- Start-up -------------------------------------------------------------

void GameController::OpenClickCueOnce() {
    // Muted leaves the flag unset, so a later call with the sounds on can still open the cue.
    if (m_startUpCueDone || Screen().muted)
        return;
    m_startUpCueDone = true;
    Guarded(m_flushingErrors, [this] { OpenClickCue(); });
}

void GameController::OpenClickCue() {
    mp.SetFileName(m_files.Bare(kClickCue));
    mp.Open();
}

void GameController::DecodePicturesAhead() {
    // The step only marks the start; the end of Command queues the first picture.
    Command([this] { m_quiz.StartDecodingAhead(); });
}

void GameController::PrepareReading() {
    m_reading.Prepare();
}

void GameController::FormCreate() {
    // A file that fails to load ends the step here, with neither the board reset nor a saved match
    // offered.
    m_quiz.LoadRecords(m_options.questionFile ? *m_options.questionFile
                                              : m_files.Bare(kDefaultQuestionFile));
    m_match.ResetBoard();
    // Start-up may not ask; if an answer is needed, m_questionWaits is set and AskSavedMatch asks
    // later.
    OfferSavedMatch(false);
}

void GameController::AskSavedMatch() {
    if (!m_questionWaits)
        return;
    Command([this] { OfferSavedMatch(true); });
    // Cleared after the command even if the offer failed, or Run would go on dropping commands.
    m_questionWaits = false;
}

void GameController::OfferSavedMatch(bool mayAsk) {
    const MatchAutosave::Offer offer = m_autosave.OfferSaved(mayAsk);
    m_questionWaits = offer.waits;
    if (!offer.resume)
        return;
    // The game's whole texts are read before the match takes its questions.
    m_quiz.TakeGame(offer.resume->currentGame);
    m_sound.GameTaken();
    m_match.Restore(*offer.resume);
    m_autosave.Follow();
    const int header = m_match.HeaderGame();
    // A header game of 0 means that no game has been announced yet, so the plain title is shown.
    m_projection.DrawMatch(m_match, header == 0 ? kAudienceTitle : HeaderOf(header));
}

// --- Games and question files ---------------------------------------------

QString GameController::HeaderOf(int game) {
    return AudienceProjection::HeaderOf(m_quiz.Title(), game, m_quiz.TitleOf(game));
}

void GameController::StartGame(int game) {
    // A refused press ends here, before any sound or screen change.
    if (!m_match.PressGameButton(game))
        return;
    // The open question's sound ends with it, even when the cue fails.
    m_sound.Drop();
    m_projection.DisableGameButton(game);

    const QString header = HeaderOf(game);
    // The order decides what a failing cue leaves behind: games 2 and 3 still show the old header,
    // the others already show the new one.
    if (game == 2 || game == 3) {
        Cue(m_files.OwnFolder(kClickCue));
        m_match.ShowGameHeader(game);
        m_projection.ShowStatus(QString());
        m_projection.ShowHeader(header);
    } else {
        m_match.ShowGameHeader(game);
        m_projection.ShowHeader(header);
        m_projection.ShowStatus(QString());
        Cue(m_files.OwnFolder(kClickCue));
        // Only the first game empties the question before the board is drawn; for the others it
        // stays until the end of the step.
        if (game == 1) {
            m_match.HideQuestion();
            m_projection.EmptyQuestionAndVariants();
        }
    }
    m_projection.ShowFreeBoard();

    // Reached only once all the board's pictures have loaded; a throw in ShowFreeBoard leaves the
    // match without the new game's questions.
    m_match.TakeGame(game);
    m_quiz.TakeGame(game);
    m_sound.GameTaken();
    m_projection.EmptyQuestionAndVariants();
}

void GameController::OpenQuestionFile() {
    Cue(m_files.OwnFolder(kClickCue));
    m_sound.Stop();
    const std::optional<QString> file = m_questionFiles(m_executableDir);
    if (!file)
        return;
    // Taken before Load, which replaces the quiz and its hash.
    const QString before = m_quiz.Hash();
    // If loading throws, the sound and the cell pictures read so far are kept.
    m_quiz.Load(*file);
    m_sound.Drop();
    m_projection.ForgetCellPictures();
    // The question file in play opened again: its match is the one in play.
    if (m_quiz.Hash() != before)
        OfferSavedMatch(true);
}

// --- Teams, cells, variants, confirm --------------------------------------

void GameController::ChooseTeam(bool crosses) {
    // The match changes in two parts around the cue; if the cue fails, the team is chosen but not
    // announced.
    m_match.ChooseTeamBeforeCue(crosses);
    m_sound.Drop();
    Cue(m_files.OwnFolder(kClickCue));
    m_match.AnnounceTeam();
    m_projection.EmptyQuestionAndVariants();
    m_projection.ShowTeam(crosses);
}

void GameController::ShowQuestion(int cell) {
    if (!m_match.OpenCellBeforeCue(cell))
        return;
    // A cue that fails here leaves the cell only half opened: the match has taken the first part,
    // but no question is drawn.
    Cue(m_files.OwnFolder(kClickCue));
    m_match.OpenCellAfterCue(cell);
    // The sound follows the cue at once; the question is drawn while it plays.
    m_sound.Take(cell);
    if (!Screen().muted)
        m_sound.Play();
    ShowQuestionOf(cell);
    // The reading follows the cue, or the sound while it plays.
    m_reading.QuestionOpened(m_sound.Playing());
}

void GameController::ShowQuestionOf(int cell) {
    m_projection.ShowQuestion(m_match, cell, m_quiz.PictureOfCell(cell));
}

void GameController::ChooseVariant(bool crossesSide, int variant) {
    if (!m_match.AnswerOpen())
        return;
    m_projection.BoldVariant(crossesSide, variant);
    m_match.ChooseVariant(variant);
}

void GameController::Confirm() {
    // Done even when no cell is open, so that the early return below also leaves the answer
    // closed.
    m_match.CloseAnswer();
    // With no cell opened since start there is nothing to judge or mark.
    if (m_match.CurrentCell() == 0) {
        LineCheck();
        return;
    }
    // The board comes back before the answer's cue and mark, and the
    // question's sound ends with the question.
    m_projection.ShowBoard();
    m_sound.Drop();
    Cue(m_files.OwnFolder(m_match.AnswerRight() ? kGoodCue : kBadCue));

    // The answer is judged for the cue first and entered after it, so a failing cue leaves the
    // cell unmarked in the match and on the screen.
    const Mark mark = m_match.ConfirmAnswer();
    m_projection.ShowMark(m_match.CurrentCell(), mark);
    LineCheck();
}

void GameController::Undo() {
    if (!m_match.CanUndo())
        return;
    Cue(m_files.OwnFolder(kClickCue));
    // The result is dereferenced unchecked, which relies on CanUndo above. The cue comes earlier,
    // so if it fails the answer stands.
    const MatchAnswer answer = *m_match.UndoLastAnswer();

    m_projection.ShowTeamLine(m_match);
    ShowQuestionOf(answer.cell);
    // Makes the sound ready for its key again without playing it.
    m_sound.Take(answer.cell);
    m_projection.BoldVariant(m_match.CrossesToMove(), m_match.ChosenVariant());
    m_projection.DrawCell(m_match, answer.cell);
}

void GameController::LineCheck() {
    // Looks at the board as it stands, not at the last mark, so each Confirm plays the fanfare
    // again while a line is there.
    if (m_match.HasLine())
        Cue(m_files.Bare(kFanfareCue));
}

// --- Stop, sound ------------------------------------------------------------

void GameController::Stop() {
    Cue(m_files.OwnFolder(kClickCue));
    m_sound.Stop();
    // A running fade keeps its pace.
    if (!m_fadeTimer.isActive())
        m_fadeTimer.start();
}

void GameController::FadeStep() {
    Command([this] {
        const int opacity = Screen().opacity;
        // From 255 in steps of 10, 25 ticks lead to 5 and the 26th asks to terminate, about 2.6
        // seconds after the start. Testing before subtracting keeps the opacity above zero.
        if (opacity <= kFadeStep) {
            emit TerminateRequested();
            return;
        }
        m_projection.SetOpacity(opacity - kFadeStep);
    });
}

void GameController::StopByKey() {
    // The running timer is the memory of the first Esc: a second press within 3000 ms stops the
    // game, a later one counts as a first again.
    if (m_stopConfirm.isActive()) {
        m_stopConfirm.stop();
        if (Screen().status == kStopAgain)
            m_projection.ShowStatus(m_statusBeforeStop);
        Stop();
        return;
    }
    // If the prompt is still showing it must not be saved as the status to return to, or it would
    // never go away.
    if (Screen().status != kStopAgain)
        m_statusBeforeStop = Screen().status;
    m_projection.ShowStatus(kStopAgain);
    m_stopConfirm.start();
}

// Also each second while the sound plays and when it ends, outside any step.
void GameController::SoundChanged() {
    const auto follow = [this] {
        // The audience's sign follows the sound, also when it fails to play.
        m_projection.ShowSoundSign(m_sound.Present());
        // A sound that is present but not playing has ended or was stopped, so a reading waiting
        // for it may go on.
        if (m_sound.Present() && !m_sound.Playing())
            m_reading.SoundEnded();
    };
    // Within a step the surrounding command guards and flushes; outside one this needs a command
    // of its own.
    if (m_commandDepth > 0)
        follow();
    else
        Command(follow);
}

void GameController::ToggleMute() {
    const bool muted = !Screen().muted;
    // Comes before the closing below, so that whatever follows already sees the sounds as off.
    // Unmuting resumes nothing.
    m_projection.SetMuted(muted);
    if (muted) {
        mp.Close();
        m_sound.Stop();
    }
}

void GameController::PlayTimeCue() {
    // The timer's signal arrives from the event loop, outside any step, so the cue gets a command
    // to catch its errors.
    Command([this] { Cue(m_files.Bare(kTimeCue)); });
}

void GameController::Cue(const QString& path) {
    // Opening click.wav now would cut this cue off.
    m_startUpCueDone = true;
    if (!Screen().muted)
        PlayCue(mp, path);
}

} // namespace trimarka
