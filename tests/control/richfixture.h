// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "board.h"
#include "controllerfixture.h"
#include "cuefiles.h"
#include "richquiz.h"

#include <QBuffer>

// The slot of a game's cell.
inline int SlotOf(int game, int cell) {
    return trimarka::RecordOfCell(game, cell) - 1;
}

inline const QString kLongQuestion =
    QStringLiteral("Какой газ, обозначаемый формулой CO₂, растения поглощают из воздуха на свету, "
                   "а животные и люди выдыхают, и как называется процесс, при котором листья "
                   "превращают его в сахара под действием солнечного света?");
inline const QString kLongVariant =
    QStringLiteral("Углекислый газ, который Жозеф Блэк назвал «фиксированным воздухом» (Émile)");
inline const QSize kPictureSize(40, 30);
inline const QRgb kPictureColour = qRgb(0, 160, 0);

// A PNG of one colour stored as a palette of that one colour, as drawing
// programs save a plain map.
inline QByteArray PalettePng(QSize size, QRgb colour) {
    QImage image(size, QImage::Format_Indexed8);
    image.setColorCount(1);
    image.setColor(0, colour);
    image.fill(0);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The tagged quiz «default» with game 1's cell 1 in whole texts, cell 5 with a
// green picture, cell 9 with a picture that cannot be decoded, and game 1
// titled «География».
inline trimarka::RichQuiz RichTaggedQuiz() {
    trimarka::RichQuiz quiz;
    quiz.records = TaggedQuiz(QStringLiteral("default"));
    quiz.extras[SlotOf(1, 1)].texts = std::array<QString, 4>{
        kLongQuestion, kLongVariant, QStringLiteral("Кислород"), QStringLiteral("Азот")};
    quiz.extras[SlotOf(1, 5)].picture = PalettePng(kPictureSize, kPictureColour);
    quiz.extras[SlotOf(1, 9)].picture = QByteArray("not a picture");
    quiz.titles[0] = QStringLiteral("География");
    return quiz;
}

// A fixture whose "default.qz" is quiz.
template <class Fixture> class WithQuiz : public Fixture {
public:
    explicit WithQuiz(const trimarka::RichQuiz& quiz = RichTaggedQuiz()) {
        trimarka::WriteRichQuizFile(this->InWork(QStringLiteral("default.qz")), quiz);
    }
};
using RichFixture = WithQuiz<ControllerFixture>;
