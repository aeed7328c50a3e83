// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "questionstore.h"

#include <QList>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace trimarka {

namespace {

// Holds a quiz while it is edited and converts it between slots and file records. The window hands
// in a view of the current slot, which is stored before the shown number moves, and then the
// counts are redone. A save fits the slots over a copy of the records kept from the last open or
// save, writes that copy, and keeps it once the write has returned; an open goes the opposite way,
// from records and extras into slots. The text helpers share one order: index 0 is the question, 1
// to 3 the variants.
std::array<QString, 4> TextsOf(const SlotView& view) {
    return {view.question, view.variants[0], view.variants[1], view.variants[2]};
}

} // namespace

bool ShortenedForClassicReaders(const SlotView& view) {
    // Only the texts are filled in, so a picture or sound in the slot has no part in the answer.
    RichSlot slot;
    slot.texts = TextsOf(view);
    return NeedsWholeTexts(slot);
}

QString TextsNote(const SlotView& view) {
    const std::array<QString, 4> texts = TextsOf(view);
    // The first text over its limit decides the note, the question before the variants, and later
    // ones are not reported until it is shortened. The index doubles as the variant's number:
    // field 2 is «Вариант 2».
    for (int field = 0; field < 4; ++field) {
        const qsizetype length = CharacterCount(texts[static_cast<std::size_t>(field)]);
        if (length <= WholeTextLimit(field))
            continue;
        if (field == 0)
            return QStringLiteral("Вопрос длиннее %1 знаков (%2): сократите его, иначе файл не "
                                  "сохранится.")
                .arg(WholeTextLimit(field))
                .arg(length);
        return QStringLiteral("Вариант %1 длиннее %2 знаков (%3): сократите его, иначе файл не "
                              "сохранится.")
            .arg(field)
            .arg(WholeTextLimit(field))
            .arg(length);
    }
    // Reached only when every text is within its limit, so the note about a save that would fail
    // comes before this milder one.
    if (ShortenedForClassicReaders(view))
        return QStringLiteral("Тексты длиннее %1 знаков или со знаками вне кириллицы и латиницы: "
                              "эта программа хранит их целиком, классический .qz и старые версии "
                              "игры покажут их сокращёнными.")
            .arg(kTextCapacity);
    return {};
}

QuestionStore::QuestionStore() = default;

const EditorSlot& QuestionStore::Slot(int number) const {
    if (number < 1 || number > kSlotCount)
        throw std::out_of_range("slot number out of range");
    return m_editorQuestions[static_cast<std::size_t>(number - 1)];
}

EditorSlot& QuestionStore::SlotAt(int number) {
    // The cast takes off only the const that as_const put on, since this object is not const here.
    // Going through Slot keeps the range check in one place.
    return const_cast<EditorSlot&>(std::as_const(*this).Slot(number));
}

void QuestionStore::StoreCurrentSlot(const SlotView& view) {
    EditorSlot& slot = SlotAt(m_currentNumber);
    slot.question = view.question;
    slot.variants = view.variants;
    // With no button checked the old value stays. A right variant of 7 read from a file is shown
    // as 0 by CurrentSlotView, and storing that view back leaves the 7 in place.
    if (view.checkedVariant >= 1 && view.checkedVariant <= 3)
        slot.rightVariant = view.checkedVariant;
}

SlotView QuestionStore::CurrentSlotView() const {
    const EditorSlot& slot = Slot(m_currentNumber);
    SlotView view;
    view.question = slot.question;
    view.variants = slot.variants;
    if (slot.rightVariant >= 1 && slot.rightVariant <= 3)
        view.checkedVariant = slot.rightVariant;
    return view;
}

void QuestionStore::Recount() {
    m_variantCounters = {};
    for (const EditorSlot& slot : m_editorQuestions) {
        // A value outside 1..3 is counted nowhere, so the three counts can add up to less than the
        // number of slots. The test also keeps the index within the array.
        if (slot.rightVariant >= 1 && slot.rightVariant <= 3)
            ++m_variantCounters[static_cast<std::size_t>(slot.rightVariant - 1)];
    }
}

void QuestionStore::Next(const SlotView& view) {
    // Storing must come before the step: StoreCurrentSlot writes to the current number, and after
    // the step the view would overwrite the neighbouring slot. At 63 the number stays, min(64,
    // 63), but the view is still stored.
    StoreCurrentSlot(view);
    m_currentNumber = std::min(m_currentNumber + 1, kSlotCount);
    Recount();
}

void QuestionStore::Previous(const SlotView& view) {
    StoreCurrentSlot(view);
    m_currentNumber = std::max(m_currentNumber - 1, 1);
    Recount();
}

void QuestionStore::ClearCurrentSlot() {
    SlotAt(m_currentNumber) = EditorSlot{};
    Recount();
}

// Touches neither the texts nor the right variant, so the counts stay correct without a recount.
void QuestionStore::SetCurrentPicture(const QByteArray& picture) {
    SlotAt(m_currentNumber).picture = picture;
}

void QuestionStore::SetCurrentSound(const QByteArray& sound, qint64 lengthMs) {
    EditorSlot& slot = SlotAt(m_currentNumber);
    slot.sound = sound;
    slot.soundLengthMs = lengthMs;
}

void QuestionStore::ClearAllSlots() {
    m_editorQuestions.fill(EditorSlot{});
    m_titles = {};
    m_currentNumber = 1;
    Recount();
}

RichQuiz QuestionStore::RichQuizOfSlots() const {
    RichQuiz quiz;
    // A copy is worked on, so building a quiz leaves the store's own records alone until a save
    // has succeeded.
    quiz.records = m_slotRecords;
    for (std::size_t k = 0; k < quiz.records.size(); ++k) {
        const EditorSlot& slot = m_editorQuestions[k];
        FitSlotTexts({slot.question, slot.variants[0], slot.variants[1], slot.variants[2]},
                     quiz.records[k], quiz.extras[k]);
        quiz.extras[k].picture = slot.picture;
        quiz.extras[k].sound = slot.sound;
        quiz.extras[k].soundLengthMs = slot.soundLengthMs;
        StoreRightVariant(quiz.records[k], slot.rightVariant);
    }
    quiz.titles = m_titles;
    return quiz;
}

QuestionRecords QuestionStore::RecordsOfSlots() const {
    return RichQuizOfSlots().records;
}

void QuestionStore::SaveQuestions(const QString& path) {
    const RichQuiz quiz = RichQuizOfSlots();
    WriteRichQuizFile(path, quiz);
    // Runs only if the write did not throw, so after a failed save the store still holds the
    // records from before it.
    m_slotRecords = quiz.records;
}

void QuestionStore::SaveClassicQuestions(const QString& path) {
    const QuestionRecords records = RecordsOfSlots();
    WriteQuestionFile(path, records);
    m_slotRecords = records;
}

QString QuestionStore::OpenQuestions(const QString& path) {
    // The whole file is read into a local first; an exception here leaves before any slot has been
    // touched.
    const RichQuizRead read = ReadRichQuizFile(path);
    TakeRichQuiz(read.quiz);
    return read.warning;
}

void QuestionStore::TakeRecords(const QuestionRecords& records) {
    RichQuiz quiz;
    quiz.records = records;
    TakeRichQuiz(quiz);
}

void QuestionStore::TakeRichQuiz(const RichQuiz& quiz) {
    m_slotRecords = quiz.records;
    for (std::size_t k = 0; k < quiz.records.size(); ++k) {
        EditorSlot& slot = m_editorQuestions[k];
        // Texts come back in the order of TextsOf, question first, which is why variant v is found
        // at v + 1.
        const RecordTexts taken = quiz.TextsOf(static_cast<int>(k));
        slot.question = taken.texts[0];
        for (std::size_t v = 0; v < slot.variants.size(); ++v)
            slot.variants[v] = taken.texts[v + 1];
        slot.rightVariant = taken.right;
        slot.picture = quiz.extras[k].picture;
        slot.sound = quiz.extras[k].sound;
        slot.soundLengthMs = quiz.extras[k].soundLengthMs;
    }
    m_titles = quiz.titles;
    m_currentNumber = 1;
    Recount();
}

} // namespace trimarka
