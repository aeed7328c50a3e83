// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "questionfile.h"
#include "richquiz.h"

#include <QString>

class QPagedPaintDevice;

namespace trimarka {

// The presenter's answer key: a page a game, its type made smaller where
// long texts need it (another page only where even the smallest type that
// prints legibly does not fit, as on a small page), each cell's letter with its
// question and three variants, the right one bold, boxed and marked "✔". Empty cells and questions
// without a right variant are said so. title names the quiz in each page's heading.
// A rich quiz prints its whole texts, its game titles after "Гейм N — ",
// each picture small at the right of its question (one that cannot be
// decoded is left out) and, under a question with a sound, «Звук: 1-А.ogg»:
// the name an export gives the sound (ExportedFileName).
//
// Paints on the device's pages as its page size and margins give them (a
// printer set up by the print dialog); needs a QGuiApplication. Returns false
// when painting cannot begin on the device.
bool PaintAnswerKey(QPagedPaintDevice& device, const QuestionRecords& records,
                    const QString& title);
bool PaintAnswerKey(QPagedPaintDevice& device, const RichQuiz& quiz, const QString& title);

// The answer key as an A4 PDF with its fonts embedded, written to path and
// replacing a former file only once complete. Throws std::runtime_error with a
// message naming the file.
void WriteAnswerKeyPdf(const QString& path, const QuestionRecords& records, const QString& title);
void WriteAnswerKeyPdf(const QString& path, const RichQuiz& quiz, const QString& title);

} // namespace trimarka
