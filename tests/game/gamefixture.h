// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "controllerfixture.h"
#include "speedbutton.h"
#include "tfrmmain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

// The audience window over a ControllerFixture's controller; its steps are
// clicks on the window's controls, and what it shows is read from them.
class GameFixture : public ControllerFixture {
public:
    // The window is built on the base's controller, so it goes first; the base's own members are
    // destroyed after this body has run.
    ~GameFixture() override { window.reset(); }

    // The base's Create has to reach the CreateUnpainted override below, which fills window;
    // otherwise the dereference here would be of a null pointer.
    trimarka::TfrmMAin& Create() {
        ControllerFixture::Create();
        return *window;
    }
    trimarka::TfrmMAin& CreateIn(const QString& programDir) {
        ControllerFixture::CreateIn(programDir);
        return *window;
    }
    // Replaces controller and window together: the old window goes before the base sets up the
    // next controller, and the new window is built once that controller exists.
    trimarka::GameController& CreateUnpainted(const QString& programDir) override {
        window.reset();
        ControllerFixture::CreateUnpainted(programDir);
        window = std::make_unique<trimarka::TfrmMAin>(*controller, errors);
        return *controller;
    }

    // Looks up by object name and type, so a control with the right name but another class counts
    // as missing. qFatal ends the run there, which lets callers use the result without a null
    // check.
    template <class Control> Control* Find(const QString& name) const {
        Control* control = window->findChild<Control*>(name);
        if (!control)
            qFatal("no control %s", qPrintable(name));
        return control;
    }
    QLabel* Label(const QString& name) const { return Find<QLabel>(name); }
    QString Text(const QString& name) const { return Label(name)->text(); }
    bool Bold(const QString& name) const { return Label(name)->font().bold(); }
    // SpeedButton1 and SpeedButton2 choose the side, so cell 1 is SpeedButton3 and cell 9 is
    // SpeedButton11.
    trimarka::SpeedButton* Cell(int cell) const {
        return Find<trimarka::SpeedButton>(QStringLiteral("SpeedButton%1").arg(cell + 2));
    }
    // Game 1 is Button2 and game 7 is Button8, just before Button9, which confirms a move.
    QPushButton* GameButton(int game) const {
        return Find<QPushButton>(QStringLiteral("Button%1").arg(game + 1));
    }

    void ClickGame(int game) const { QTest::mouseClick(GameButton(game), Qt::LeftButton); }
    void ClickCrosses() const { Click(QStringLiteral("SpeedButton1")); }
    void ClickNoughts() const { Click(QStringLiteral("SpeedButton2")); }
    void ClickCell(int cell) const { QTest::mouseClick(Cell(cell), Qt::LeftButton); }
    // Variants count from 1: crosses with variant 2 give lblcrossB, noughts with variant 1 give
    // lblZeroA. These are labels, not QAbstractButtons, so Click cannot find them.
    void ClickVariant(bool crossesSide, int variant) const {
        const QString name =
            QStringLiteral("lbl%1%2")
                .arg(crossesSide ? QStringLiteral("cross") : QStringLiteral("Zero"))
                .arg(QChar(u'A' + variant - 1));
        QTest::mouseClick(Label(name), Qt::LeftButton);
    }
    void ClickConfirm() const { Click(QStringLiteral("Button9")); }
    void Click(const QString& name) const {
        QTest::mouseClick(Find<QAbstractButton>(name), Qt::LeftButton);
    }

    // One whole move of the current game.
    void Answer(bool crosses, int cell, int variant) const {
        crosses ? ClickCrosses() : ClickNoughts();
        ClickCell(cell);
        ClickVariant(crosses, variant);
        ClickConfirm();
    }

    std::unique_ptr<trimarka::TfrmMAin> window;
};

// A key pressed and released where the keyboard focus is, as the platform
// reports it.
inline void Press(const GameFixture& game, int key, Qt::KeyboardModifiers modifiers = {},
                  const QString& text = QString(), quint32 scanCode = 0) {
    // With no focused child the window itself gets the keys. The target is taken once, so the
    // release goes to the same widget even if the press moves the focus.
    QWidget* target = game.window->focusWidget() ? game.window->focusWidget() : game.window.get();
    QKeyEvent press(QEvent::KeyPress, key, modifiers, scanCode, 0, 0, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, scanCode, 0, 0, text);
    QApplication::sendEvent(target, &release);
}
