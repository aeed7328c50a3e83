// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "answertimer.h"
#include "audienceprojection.h"
#include "audiencescreen.h"
#include "errorguard.h"
#include "gamecommand.h"
#include "gameoptions.h"
#include "match.h"
#include "matchautosave.h"
#include "mediadevice.h"
#include "questionreading.h"
#include "questionsound.h"
#include "quizinplay.h"
#include "shippedfiles.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

namespace trimarka {

// Asks the presenter for the question file to open, starting in a folder;
// nullopt when cancelled.
using QuestionFileAsker = std::function<std::optional<QString>(const QString& initialFolder)>;

// What the controller works with; the media device, the error display and
// the saved-match asker must outlive it.
struct GameEnvironment {
    MediaDevice& mp;
    ErrorDisplay& errors;
    // The folder of the running executable: "click.wav", "good.wav" and
    // "bad.wav" are always taken from here (or, when not here, from the
    // installed data folder), and the question file dialog starts here.
    QString executableDir;
    QuestionFileAsker questionFiles;
    SavedMatchAsker& savedMatches;
    GameOptions options{};
    // The folder of the saved matches; MatchStateFolder() when empty.
    QString stateFolder{};
    // The clock of the answer timer and of the question's sound; the system's
    // steady clock when empty.
    AnswerTimer::Clock timerClock{};
    // The question's sound plays here, beside the cues; silent when null.
    MediaDevice* questionSound = nullptr;
    // Reads the open question aloud (QuestionReading); none reads nothing.
    Reader* reader = nullptr;
    // The game's settings file, which keeps the switch «Читать вслух»; with
    // none the switch is not kept.
    QString settingsFile{};
};

// One running quiz: the match, the order of its steps around the cues, STOP
// and the fade-out, the answer timer, and the command loop that runs every
// step. Its parts: the question file in play (Quiz), the autosave (Autosave),
// what the audience sees (Screen), the open question's sound (Sound) and the
// question read aloud (Reading). The two windows are views of it: they draw its
// state when it signals Changed and turn their clicks, keys and fields into
// Run's commands.
//
// Creating it loads "default.qz", or the question file of the options in its
// place, and settles a saved match of it where no question is needed; a
// question waits for AskSavedMatch, and until it is answered no command runs
// and nothing is saved. Every command shows its error on the error display
// and returns; what it did before the failing step (a cue, a cell picture)
// stays done, on the screen too.
//
// Files named without a folder ("default.qz", "tada.wav", "time.wav", the
// cell pictures, "click.wav" at creation) are looked for in the current
// folder, then in executableDir, then in the installed data folder
// (ShippedFiles); a file in none is reported under its current folder path.
class GameController : public QObject, private MatchObserver {
    Q_OBJECT

public:
    explicit GameController(const GameEnvironment& environment, QObject* parent = nullptr);
    ~GameController() override;

    // Every step of the game: a key, a click on the audience window or a
    // console button or field. Does nothing while a saved-match question
    // waits.
    void Run(const GameCommand& command);
    void Run(const KeyCommand& command) { Run(GameCommand(command)); }

    // What follows the first paint of the window the presenter looks at.
    // Asks about the saved match that waits for the presenter's word, if any.
    void AskSavedMatch();
    // Opens "click.wav" unless it was opened already, a cue came first or the
    // sounds are off, so that the first cue does not wait for the sound
    // libraries.
    void OpenClickCueOnce();
    // Reads what follows the start-up question file's records unless a step
    // needed it already, and from now on decodes the pictures of the game in
    // play while the program is idle, one at a time; before, a picture is
    // decoded only when its question opens.
    void DecodePicturesAhead();
    // Gets the reader ready, so that the first reading need not wait for it.
    void PrepareReading();

    const Match& MatchEngine() const { return m_match; }
    const AudienceScreen& Screen() const { return m_projection.Screen(); }
    const QuizInPlay& Quiz() const { return m_quiz; }
    const MatchAutosave& Autosave() const { return m_autosave; }
    const AnswerTimer& Timer() const { return m_timer; }
    const QuestionSound& Sound() const { return m_sound; }
    const QuestionReading& Reading() const { return m_reading; }

signals:
    // Something either window shows changed: sent once per command, after it
    // ended or failed (before its error is shown), and once per change made
    // outside a command.
    void Changed();
    // The match was written, or could not be (MatchAutosave::SaveState).
    void SaveStateChanged();
    // The fade-out has ended: the program should end now.
    void TerminateRequested();
    // F8: the two windows are to exchange their screens.
    void SwapScreensRequested();

private:
    class FlushingErrors : public ErrorDisplay {
    public:
        explicit FlushingErrors(GameController& owner) : m_owner(owner) {}
        void ShowError(const QString& text) override;

    private:
        GameController& m_owner;
    };

    void MatchChanged(unsigned changes) override;
    // Runs step as one command: its changes are told once, at its end.
    template <class Step> void Command(Step&& step);
    void Touch();
    void Flush();
    void RunKey(const KeyCommand& command);
    // Decodes the next picture of the game in play on the event loop's next
    // turn, once the quiz decodes ahead.
    void DecodeAheadWhenIdle();

    void FormCreate();
    void OpenClickCue();
    // Offers the match saved for the question file read last; a question
    // waits for AskSavedMatch unless mayAsk.
    void OfferSavedMatch(bool mayAsk);

    void StartGame(int game);
    void OpenQuestionFile();
    void ChooseTeam(bool crosses);
    void ShowQuestion(int cell);
    void ChooseVariant(bool crossesSide, int variant);
    void Confirm();
    void Undo();
    void LineCheck();
    void Stop();
    void StopByKey();
    void FadeStep();
    // The question's sound changed: its sign, and the reading that waits for it.
    void SoundChanged();
    void ToggleMute();
    void PlayTimeCue();
    // Plays a sound unless the sounds are off; then it does not touch the file.
    void Cue(const QString& path);

    QString HeaderOf(int game);
    void ShowQuestionOf(int cell);

    MediaDevice& mp;
    ErrorDisplay& m_errors;
    FlushingErrors m_flushingErrors{*this};
    const QString m_executableDir;
    const ShippedFiles m_files;
    const GameOptions m_options;
    QuestionFileAsker m_questionFiles;

    Match m_match;
    QuizInPlay m_quiz{m_match};
    MatchAutosave m_autosave;
    AudienceProjection m_projection{m_files};
    AnswerTimer m_timer;
    QuestionSound m_sound;
    QuestionReading m_reading;
    int m_shownQuestion = 0;

    bool m_startUpCueDone = false;
    // The fade-out's steps: a child named "TimerStop".
    QTimer m_fadeTimer{this};
    QTimer m_stopConfirm;
    QString m_statusBeforeStop;

    bool m_questionWaits = false;
    bool m_decodeQueued = false;
    int m_commandDepth = 0;
    bool m_changed = false;
};

} // namespace trimarka
