// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "errorguard.h"
#include "gamecontroller.h"
#include "textfit.h"

#include <QHash>
#include <QRect>
#include <QWidget>

#include <array>
#include <memory>

class QLabel;
class QPushButton;
class QScreen;

namespace Ui {
class TfrmMAin;
}

namespace trimarka {

struct LayoutFit;
class QuestionPicture;
class ScaledLayout;
class ScorePanel;
class SpeedButton;

// The audience window: a view of the game's controller. It draws what the
// audience sees (GameController::Screen: the controls, the sound-off mark and
// the open question's sound sign, the score panel, the fade-out) whenever it changes, and turns
// every click on its controls and every key of the key map, pressed anywhere in it, into the
// controller's command.
//
// A question or variant wider than its control is wrapped and made smaller as
// far as needed, down to 22 design pixels for the question (which may then
// take the band of the game buttons) and 20 for a variant (the three of a
// side share their column down to the confirm button, their markers beside
// them); past that it ends with «…». A question's picture covers the board's
// square while the controller says it is shown.
class TfrmMAin : public QWidget {
    Q_OBJECT

public:
    // The controller and errors must outlive the window; errors shows what
    // its own drawing failed with.
    TfrmMAin(GameController& controller, ErrorDisplay& errors, QWidget* parent = nullptr);
    ~TfrmMAin() override;

    // Shows the window frameless and maximized over the screen's work area,
    // also where no window manager maximizes it; with fit the controls then
    // follow the window's size (SetFitToWindow).
    void ShowMaximizedOnWorkArea(QScreen& screen, bool fit);
    // Whether the controls follow the window's size (FitInto) or keep their
    // design geometry; they keep it until this is set.
    void SetFitToWindow(bool fit);
    // The black band at the top that holds the title; the presentation shows
    // the timer's digits in it.
    QWidget& TitleBand() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Draw();
    // The layout applied for fit, the question and variants fitted anew.
    void ApplyLayout(const LayoutFit& fit);
    void FitTexts();
    void FitQuestion();
    void FitVariants(bool crossesSide);
    void PaintFitted(QLabel* label, const FittedText& text);
    void FormPaint();
    void DrawMuteMark();
    void DrawSoundSign();
    void ConnectControls();
    void ApplyLook();
    SpeedButton* CellButton(int cell) const;
    QPushButton* GameButton(int game) const;
    std::array<QLabel*, 3> SideLabels(bool crossesSide) const;

    std::unique_ptr<Ui::TfrmMAin> ui;
    GameController& m_controller;
    ErrorDisplay& m_errors;
    std::unique_ptr<ScaledLayout> m_layout;
    ScorePanel* m_scorePanel = nullptr;
    QuestionPicture* m_picture = nullptr;
    // Where the layout put the controls that fitting moves.
    QHash<QWidget*, QRect> m_placed;
    // The labels whose text the window draws, wrapped, in place of their own.
    QHash<QLabel*, FittedText> m_fitted;
    bool m_fitToWindow = false;
    bool m_muteShown = false;
    bool m_soundSignShown = false;
    int m_opacityShown = 255;
};

} // namespace trimarka
