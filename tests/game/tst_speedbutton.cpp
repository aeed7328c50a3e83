// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pixels.h"
#include "speedbutton.h"

#include <QPalette>
#include <QTest>

#include <memory>

namespace {

enum class Colours { OnTheButton, OnTheParent };

struct ButtonLook {
    QString caption;
    bool down = false;
    bool enabled = true;
    QColor captionColour;
    QColor face; // invalid: the style's
};

// A button in a parent of its own, with the look's colours set either on the
// button or on its parent; returns what it draws.
QImage Draw(const ButtonLook& look, Colours where) {
    auto parent = std::make_unique<QWidget>();
    parent->resize(120, 100);
    auto* button = new trimarka::SpeedButton(parent.get());
    button->setGeometry(10, 10, 100, 80);
    QFont font = button->font();
    font.setPixelSize(48);
    button->setFont(font);
    button->setText(look.caption);
    button->setDown(look.down);
    button->setEnabled(look.enabled);
    QPalette::ColorGroup groups[] = {QPalette::Active, QPalette::Inactive};
    QWidget* holder = where == Colours::OnTheButton ? static_cast<QWidget*>(button) : parent.get();
    QPalette palette = holder->palette();
    for (QPalette::ColorGroup group : groups) {
        palette.setColor(group, QPalette::ButtonText, look.captionColour);
        if (look.face.isValid())
            palette.setColor(group, QPalette::Button, look.face);
    }
    holder->setPalette(palette);
    return button->grab().toImage();
}

} // namespace

Q_DECLARE_METATYPE(ButtonLook)

class SpeedButtonTest : public QObject {
    Q_OBJECT

private slots:
    void colourOnTheButtonOrItsParentDrawsAlike_data();
    void colourOnTheButtonOrItsParentDrawsAlike();
};

void SpeedButtonTest::colourOnTheButtonOrItsParentDrawsAlike_data() {
    QTest::addColumn<ButtonLook>("look");
    const QColor blue(0x3A, 0x6E, 0xA5);
    const QColor red(0xE0, 0x20, 0x20);
    QTest::newRow("caption") << ButtonLook{"Ж", false, true, blue, {}};
    QTest::newRow("caption, pressed") << ButtonLook{"Ж", true, true, blue, {}};
    QTest::newRow("caption, disabled") << ButtonLook{"Ж", false, false, blue, {}};
    QTest::newRow("caption and face") << ButtonLook{"Ж", false, true, blue, red};
    QTest::newRow("caption and face, pressed") << ButtonLook{"Ж", true, true, blue, red};
}

// Whether a button sets its colours itself or takes them from its parent, it
// draws the same pixels: its caption in the caption colour, its bevel in the
// face colour.
void SpeedButtonTest::colourOnTheButtonOrItsParentDrawsAlike() {
    QFETCH(ButtonLook, look);
    const QImage own = Draw(look, Colours::OnTheButton);
    const QImage inherited = Draw(look, Colours::OnTheParent);
    QCOMPARE(own, inherited);
    if (look.enabled)
        QVERIFY(CountNearColour(own, own.rect(), look.captionColour) > 50);
    // The style shades the face; its hue stays.
    if (look.face.isValid())
        QVERIFY(CountPixels(own, own.rect(), [](const QColor& pixel) {
                    return pixel.red() > pixel.green() + 60 && pixel.red() > pixel.blue() + 60;
                }) > own.width() * own.height() / 2);
}

QTEST_MAIN(SpeedButtonTest)
#include "tst_speedbutton.moc"
