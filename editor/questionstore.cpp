// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "questionstore.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace trimarka {

namespace {

constexpr std::array<QuestionField, 3> kVariantFields = {
    QuestionField::Variant1, QuestionField::Variant2, QuestionField::Variant3};

} // namespace

QuestionStore::QuestionStore() = default;

const EditorSlot& QuestionStore::Slot(int number) const {
    if (number < 1 || number > kSlotCount)
        throw std::out_of_range("slot number out of range");
    return m_editorQuestions[static_cast<std::size_t>(number - 1)];
}

EditorSlot& QuestionStore::SlotAt(int number) {
    return const_cast<EditorSlot&>(std::as_const(*this).Slot(number));
}

void QuestionStore::StoreCurrentSlot(const SlotView& view) {
    EditorSlot& slot = SlotAt(m_currentNumber);
    slot.question = view.question;
    slot.variants = view.variants;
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
        if (slot.rightVariant >= 1 && slot.rightVariant <= 3)
            ++m_variantCounters[static_cast<std::size_t>(slot.rightVariant - 1)];
    }
}

void QuestionStore::Next(const SlotView& view) {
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

void QuestionStore::ClearAllSlots() {
    m_editorQuestions.fill(EditorSlot{});
    m_currentNumber = 1;
    Recount();
}

QuestionRecords QuestionStore::RecordsOfSlots() const {
    QuestionRecords records = m_slotRecords;
    for (std::size_t k = 0; k < records.size(); ++k) {
        const EditorSlot& slot = m_editorQuestions[k];
        StoreText(records[k], QuestionField::Question, slot.question);
        for (std::size_t v = 0; v < kVariantFields.size(); ++v)
            StoreText(records[k], kVariantFields[v], slot.variants[v]);
        StoreRightVariant(records[k], slot.rightVariant);
    }
    return records;
}

void QuestionStore::SaveQuestions(const QString& path) {
    const QuestionRecords records = RecordsOfSlots();
    WriteQuestionFile(path, records);
    m_slotRecords = records;
}

void QuestionStore::OpenQuestions(const QString& path) {
    TakeRecords(ReadQuestionFile(path));
}

void QuestionStore::TakeRecords(const QuestionRecords& records) {
    m_slotRecords = records;
    for (std::size_t k = 0; k < records.size(); ++k) {
        EditorSlot& slot = m_editorQuestions[k];
        const RecordTexts taken = TakeRecord(records[k]);
        slot.question = taken.texts[0];
        for (std::size_t v = 0; v < slot.variants.size(); ++v)
            slot.variants[v] = taken.texts[v + 1];
        slot.rightVariant = taken.right;
    }
    m_currentNumber = 1;
    Recount();
}

} // namespace trimarka
