// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "answertimer.h"
#include "audiencescreen.h"
#include "errorguard.h"
#include "gameoptions.h"
#include "keymap.h"
#include "match.h"
#include "matchfiles.h"
#include "mediadevice.h"
#include "questionfile.h"
#include "richquiz.h"
#include "shippedfiles.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>
#include <optional>

namespace trimarka {

// Asks the presenter whether to continue a saved match: true to continue it,
// false to start anew.
class SavedMatchAsker {
public:
    virtual ~SavedMatchAsker() = default;
    virtual bool ContinueMatch(const QString& question) = 0;
};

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
};

using GameQuestionRecords = std::array<TQuestionRecord, kCellCount>;

// One running quiz: the match, its question file and autosave, the cues
// around its steps, and what the audience window shows (Screen). The two
// windows are views of it: they draw its state when it signals Changed and
// turn their clicks and keys into Run's commands.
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

    // Asks about the saved match that waits for the presenter's word, if
    // any: call it once the window the presenter looks at is shown.
    void AskSavedMatch();

    // Every step of the game: a key, a click on the audience window or a
    // console button. Does nothing while a saved-match question waits.
    void Run(const KeyCommand& command);
    // The console's operations on the match that no key has; nothing either
    // while a saved-match question waits.
    void SetTeamNames(const std::string& crosses, const std::string& noughts);
    void CorrectResult(int game, std::optional<GameResult> result);
    // Opens "click.wav" unless it was opened already, a cue came first or the
    // sounds are off; the audience window asks for it after its first paint.
    void OpenClickCueOnce();
    // Reads what follows the start-up question file's records (whole texts,
    // pictures, titles) unless a step needed it already, and from now on
    // decodes the pictures of the game in play while the program is idle,
    // one at a time; before, a picture is decoded only when its question
    // opens. The audience window asks for it after its first paint.
    void DecodePicturesAhead();

    const AudienceScreen& Screen() const { return m_screen; }
    bool Muted() const { return m_muted; }
    bool Blank() const { return m_blank; }
    bool ScoreShown() const { return m_scoreShown; }
    // The audience window's opacity, 0..255, as the fade-out keeps it.
    int Opacity() const { return m_opacity; }
    const QTimer& FadeTimer() const { return m_fadeTimer; }
    // One step of the fade-out; at its end TerminateRequested.
    void FadeStep();
    AnswerTimer& Timer() { return m_timer; }
    // «сохранено в 10:41», or why the match is not saved.
    const QString& SaveState() const { return m_saveState; }
    // The quiz's title, which the header names the games after; empty until a
    // question file was read at start.
    const QString& GameTitle() const { return m_gameTitle; }
    // The title the question file gives the game in play; empty when none.
    const QString& TitleInPlay() const { return m_titleInPlay; }
    // One line on what of the question file could not be used: its extension
    // (ReadRichQuizFile's warning) or a picture that could not be decoded;
    // also written to standard error. Empty when all was read.
    const QString& Notice() const { return m_notice; }
    // The question file in play as it was opened, absolute; empty before one
    // was read.
    const QString& QuestionFile() const { return m_quizPath; }
    // Where the question file dialog starts.
    const QString& QuestionFileFolder() const { return m_executableDir; }

    Match& MatchEngine() { return m_match; }
    const Match& MatchEngine() const { return m_match; }
    const Board& GameBoard() const { return m_match.CurrentBoard(); }
    bool CrossesToMove() const { return m_match.CrossesToMove(); }
    bool AnswerOpen() const { return m_match.AnswerOpen(); }
    int CurrentCell() const { return m_match.CurrentCell(); }
    int ChosenVariant() const { return m_match.ChosenVariant(); }
    // The match's questions as the question file holds them.
    QuestionRecords QuestionBank() const;
    GameQuestionRecords GameQuestions() const;
    // Where the match is saved: the file named by the question file's hash
    // in the state folder; empty before a question file was read.
    QString MatchFile() const;
    // Writes the match now if a step changed it since it was last written.
    void SaveMatchNow();

signals:
    // Something either window shows changed: sent once per command, after it
    // ended or failed (before its error is shown), and once per change made
    // outside a command.
    void Changed();
    // The match was written, or could not be (SaveState).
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
    // Writes the match once the step in hand has returned.
    void QueueSave();
    // Runs step as one command: its changes are told once, at its end.
    template <class Step> void Command(Step&& step);
    void Touch();
    void Flush();
    void RunGuarded(const KeyCommand& command);

    void FormCreate();
    void OpenClickCue();
    // Reads the question file; with extensionLater its records alone, and
    // what follows them once ReadExtensionWhenDue runs: after the window's
    // first paint, or when a step needs it first.
    void LoadQuestionFile(const QString& name, bool extensionLater = false);
    void ReadExtensionWhenDue();
    void UseExtension(const RichQuizRead& read);
    // Offers the match saved for the question file read last; a question
    // waits for AskSavedMatch unless mayAsk.
    void OfferSavedMatch(bool mayAsk);
    QString SavedMatchQuestion(const SavedMatch& saved, const Match& match) const;
    void SetStatus(const QString& text);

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
    void ToggleMute();
    void TogglePicture();
    void PlayTimeCue();
    // Plays a sound unless the sounds are off; then it does not touch the file.
    void Cue(const QString& path);

    // The audience window's drawing steps, on Screen.
    void DrawMatch();
    void DrawCell(int cell);
    void ShowTeamLine();
    void ShowTeam(bool crosses);
    void ShowQuestionTexts(int cell);
    void EmptyQuestionAndVariants();
    void SetCellPicture(int cell, const QString& picture);
    QString HeaderOf(int game) const;

    // The questions' pictures of the game in play, taken with its questions.
    void TakeGamePictures(int game);
    // The picture of the cell's question, decoded once; null when it has none
    // or it cannot be decoded (then Notice names it).
    QImage PictureOfCell(int cell);
    void QueueDecodeAhead();
    void SetNotice(const QString& text);

    MediaDevice& mp;
    ErrorDisplay& m_errors;
    FlushingErrors m_flushingErrors{*this};
    const QString m_executableDir;
    const ShippedFiles m_files;
    const GameOptions m_options;
    QuestionFileAsker m_questionFiles;
    SavedMatchAsker& m_savedMatches;

    Match m_match;
    MatchStore m_store;
    QString m_quizHash;
    QString m_quizPath;
    QString m_gameTitle;
    // What the question file carries beyond its records: each game's title,
    // each slot's picture file.
    std::array<QString, kGameCount> m_titles{};
    std::array<QByteArray, kRecordCount> m_pictures{};
    // The game in play's pictures per cell and their decoded images (nullopt:
    // not decoded yet); the game they were taken for.
    std::array<QByteArray, kCellCount> m_gamePictures{};
    std::array<std::optional<QImage>, kCellCount> m_decoded{};
    int m_picturesGame = 0;
    QString m_titleInPlay;
    bool m_extensionDue = false;
    bool m_decodeAhead = false;
    bool m_decodeQueued = false;
    QString m_notice;
    AudienceScreen m_screen;
    AnswerTimer m_timer;
    int m_shownQuestion = 0;

    bool m_muted = false;
    bool m_blank = false;
    bool m_scoreShown = false;
    bool m_startUpCueDone = false;
    int m_opacity = 255;
    QTimer m_fadeTimer;
    QTimer m_stopConfirm;
    QString m_statusBeforeStop;

    bool m_questionWaits = false;
    // Saving starts once the saved match was offered.
    bool m_saving = false;
    bool m_saveDue = false;
    bool m_saveQueued = false;
    bool m_saveWarned = false;
    // The match written last, without its time.
    std::optional<SavedMatch> m_lastWritten;
    QString m_saveState = QStringLiteral("не сохранено: ни одного хода");

    int m_commandDepth = 0;
    bool m_changed = false;
};

} // namespace trimarka
