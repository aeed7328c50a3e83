// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "keymap.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace trimarka {

class GameController;

// The presenter's console, «Тримарка — пульт ведущего»: what the class must
// not see (the right answer, the questions ahead), the open question's sound
// and a button for every step, captioned with its key: a view of the game's
// controller, drawn once per change. Every button runs the same command as
// its key (GameController::Run), so it has the same cues and failures as the
// click on the audience window; the timer's settings and the switch
// «Читать вслух» are commands too. The keys work here as there, except in a
// text field, which keeps the keys it types.
class ConsoleWindow : public QWidget {
    Q_OBJECT

public:
    // controller must outlive the window.
    explicit ConsoleWindow(GameController& controller, QWidget* parent = nullptr);
    ~ConsoleWindow() override;

    // The button that runs the command, null when there is none.
    QPushButton* StepButton(const KeyCommand& command) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildSteps();
    QWidget* BuildTimer();
    QWidget* BuildReading();
    // The open question's sound: where it stands, play and stop.
    QWidget* BuildQuestionSound();
    QPushButton* AddStep(const QString& caption, const KeyCommand& command);
    void DrawTimer();
    void DrawSwitches();
    void DrawReading();
    void DrawQuestionSound();
    void LeaveTextField();

    GameController& m_controller;
    QList<QPair<KeyCommand, QPushButton*>> m_steps;

    QLabel* m_timerDigits = nullptr;
    QSpinBox* m_timerLength = nullptr;
    QCheckBox* m_timerOnCellOpen = nullptr;
    QLabel* m_sound = nullptr;
    QLabel* m_blank = nullptr;
    QLabel* m_saveState = nullptr;
    // What of the question file could not be used (QuizInPlay::Notice).
    QLabel* m_notice = nullptr;
    QCheckBox* m_readsOnOpen = nullptr;
    // Why the question cannot be heard (QuestionReading::Line).
    QLabel* m_readingLine = nullptr;
    // Shown while a question with a sound is open.
    QWidget* m_questionSound = nullptr;
    QLabel* m_soundPosition = nullptr;
    QPushButton* m_soundPlay = nullptr;
    QPushButton* m_soundStop = nullptr;
};

} // namespace trimarka
