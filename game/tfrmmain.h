// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "errorguard.h"
#include "gameoptions.h"
#include "keymap.h"
#include "match.h"
#include "matchfiles.h"
#include "mediadevice.h"
#include "opendialog.h"
#include "questionfile.h"
#include "shippedfiles.h"

#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>

class QLabel;
class QPushButton;

namespace Ui {
class TfrmMAin;
}

namespace trimarka {

class ScaledLayout;
class ScorePanel;
class SpeedButton;

// Asks the presenter whether to continue a saved match: true to continue it,
// false to start anew.
class SavedMatchAsker {
public:
    virtual ~SavedMatchAsker() = default;
    virtual bool ContinueMatch(const QString& question) = 0;
};

// Asks with a box: «Продолжить» (the default) or «Начать заново».
class MessageBoxSavedMatchAsker : public SavedMatchAsker {
public:
    bool ContinueMatch(const QString& question) override;
};

// What the game window works with besides itself. The media device and the
// error display must outlive the window.
struct GameEnvironment {
    MediaDevice& mp;
    ErrorDisplay& errors;
    // The folder of the running executable: "click.wav", "good.wav" and
    // "bad.wav" are always taken from here (or, when not here, from the
    // installed data folder), and the open dialog starts here.
    QString executableDir;
    // Asks for the question file to open; it must outlive the window.
    PathAsker& questionFiles;
    GameOptions options{};
    // Asks about a saved match; a box when none is given. It must outlive
    // the window.
    SavedMatchAsker* savedMatches = nullptr;
    // The folder of the saved matches; MatchStateFolder() when empty.
    QString stateFolder{};
};

using GameQuestionRecords = std::array<TQuestionRecord, kCellCount>;

// The game window. Creating it loads "default.qz", or the question file of the
// options in its place; once the window has first been painted it opens
// "click.wav" on the media device (OpenClickCueOnce), so that it appears
// without waiting for the sound libraries. An error in either is shown on the
// error display and the window goes on. Every handler shows its error there
// and returns; what it did before the failing step stays done.
//
// Files named without a folder ("default.qz", "tada.wav", the cell pictures,
// "click.wav" at creation) are looked for in the current folder, then in
// executableDir, then in the installed data folder (ShippedFiles); a file in
// none is reported under its current folder path.
class TfrmMAin : public QWidget, private MatchObserver {
    Q_OBJECT

public:
    explicit TfrmMAin(const GameEnvironment& environment, QWidget* parent = nullptr);
    ~TfrmMAin() override;

    // Shows the window frameless and maximized over the work area of the
    // options' screen (numbered from 1 as QGuiApplication::screens() lists
    // them; the primary screen for 0 or a number with no screen), also where
    // no window manager maximizes it. Unless the options ask for the actual
    // size, the controls then follow the window's size (SetFitToWindow).
    void ShowMaximizedOnWorkArea();
    // Whether the controls follow the window's size (FitInto) or keep their
    // design geometry; they keep it until this is set.
    void SetFitToWindow(bool fit);
    // Opens "click.wav" unless it was opened already, a cue came first or the
    // sounds are off; the first paint asks for it through the event loop, a
    // window that is never shown does not.
    void OpenClickCueOnce();
    bool Muted() const { return m_muted; }
    // The black band at the top that holds the title; the presenter's console
    // shows its timer in it.
    QWidget& TitleBand() const;
    // Does what the command's key does in this window: the same handler as
    // the click on its control, with its cues and errors. The console's own
    // steps (timer, blank, swap) are passed on as ConsoleKeyPressed.
    void RunKeyCommand(const KeyCommand& command);
    // Plays "time.wav" (looked for as the cell pictures are) unless the
    // sounds are off; a failure is shown on the error display.
    void PlayTimeCue();

    Match& MatchEngine() { return m_match; }
    const Match& MatchEngine() const { return m_match; }
    const Board& GameBoard() const { return m_match.CurrentBoard(); }
    bool CrossesToMove() const { return m_match.CrossesToMove(); }
    bool AnswerOpen() const { return m_match.AnswerOpen(); }
    int CurrentCell() const { return m_match.CurrentCell(); }
    int ChosenVariant() const { return m_match.ChosenVariant(); }
    // The match's questions as the question file holds them.
    const QuestionRecords& QuestionBank() const;
    const GameQuestionRecords& GameQuestions() const;
    // Where the match is saved: the file named by the question file's hash
    // in the state folder; empty before a question file was read.
    QString MatchFile() const;
    // Writes the match now if a step changed it since it was last written.
    void SaveMatchNow();
    bool ScoreShown() const;
    const QString& GameTitle() const { return m_gameTitle; }
    const trimarka::OpenDialog& QuestionFileDialog() const { return m_openDialog; }
    // The window's opacity, 0..255, as the fade-out keeps it.
    int Opacity() const { return m_opacity; }
    const QTimer& FadeTimer() const { return m_timerStop; }

signals:
    // The fade-out has ended: the program should end now.
    void TerminateRequested();
    // A key of the presenter's console's own steps (timer, blank, swap) was
    // pressed in this window.
    void ConsoleKeyPressed(const trimarka::KeyCommand& command);
    // The sounds were turned off or on.
    void MutedChanged();
    // The match was saved, or could not be: «сохранено в 10:41» or why not.
    void SaveStateChanged(const QString& state);

public slots:
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void SpeedButton9Click();
    void SpeedButton10Click();
    void SpeedButton11Click();
    void SpeedButton12Click();
    void SpeedButton13Click();
    void lblcrossAClick();
    void lblcrossBClick();
    void lblcrossCClick();
    void lblZeroAClick();
    void lblZeroBClick();
    void lblZeroCClick();
    void TimerStopTimer();
    // Takes back the last confirmed answer of the current game and returns to
    // the moment before it was confirmed: the cell as it was, with its
    // picture, the team that answered, its question open with the variant
    // chosen. Plays the click cue; with no answer left it does nothing.
    void UndoLastAnswer();
    // All sounds off for the rest of the run, or on again. Turning them off
    // cuts off a sound that is playing; while they are off a crossed speaker
    // shows in the title band's right corner.
    void ToggleMute();
    // Shows the «Счёт матча» panel over the board, or hides it.
    void ToggleScore();
    // Esc: the first press asks in the status line for a second one, which
    // within 3 s presses the STOP button.
    void StopByKey();

protected:
    // The key map's keys, pressed anywhere in the window, act as the clicks
    // they stand for.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void MatchChanged(unsigned changes) override;
    void FormCreate();
    void FormPaint();
    void OpenClickCue();
    void LoadQuestionFile(const QString& name);
    // Offers the match saved for the question file read last.
    void OfferSavedMatch();
    QString SavedMatchQuestion(const SavedMatch& saved, const Match& match) const;
    // Draws everything of the match: game buttons, header, status line, the
    // board in play; no question shown.
    void DrawMatch();
    void DrawCell(int cell);
    void ShowTeamLine();
    void DrawMuteMark();
    void StartGame(int game);
    void ChooseTeam(bool crosses);
    void ShowTeam(bool crosses);
    void ShowQuestion(int cell);
    void ShowQuestionTexts(int cell);
    void Undo();
    void ChooseVariant(bool crossesSide, int variant);
    void Confirm();
    void LineCheck();
    // Plays a sound unless the sounds are off; then it does not touch the file.
    void Cue(const QString& path);

    QString ExecutableFile(const QString& name) const;
    QString BareFile(const QString& name) const;
    SpeedButton* CellButton(int cell) const;
    QPushButton* GameButton(int game) const;
    std::array<QLabel*, 3> SideLabels(bool crossesSide) const;
    void EmptyQuestionAndVariants();
    void ApplyLook();

    std::unique_ptr<Ui::TfrmMAin> ui;
    MediaDevice& mp;
    ErrorDisplay& m_errors;
    const QString m_executableDir;
    const ShippedFiles m_files;
    const GameOptions m_options;
    QTimer m_timerStop;
    trimarka::OpenDialog m_openDialog;
    std::unique_ptr<ScaledLayout> m_layout;
    bool m_fitToWindow = false;
    bool m_muted = false;
    bool m_clickCueAsked = false;
    bool m_startUpCueDone = false;

    Match m_match;
    MatchStore m_store;
    SavedMatchAsker* m_savedMatches;
    std::unique_ptr<SavedMatchAsker> m_ownAsker;
    QString m_quizHash;
    QString m_quizPath;
    // Saving starts once the saved match was offered.
    bool m_saving = false;
    bool m_saveDue = false;
    bool m_saveQueued = false;
    bool m_saveWarned = false;
    ScorePanel* m_scorePanel = nullptr;
    // Copies of the match's records that QuestionBank and GameQuestions hand out.
    mutable QuestionRecords m_questionBankShown{};
    mutable GameQuestionRecords m_gameQuestionsShown{};
    QTimer m_stopConfirm;
    QString m_statusBeforeStop;
    QString m_gameTitle;
    int m_opacity = 255;
};

} // namespace trimarka
