// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "questionfile.h"

#include <QString>

#include <array>
#include <cstdint>

namespace trimarka {

inline constexpr int kSlotCount = kRecordCount;

// One question as the teacher typed it. Texts have no length limit here; a
// question file keeps their first 70 characters.
struct EditorSlot {
    QString question;
    std::array<QString, 3> variants;
    // 1..3 marks the right variant, 0 none; a value read from a file is kept as
    // it is, whatever it is.
    std::int32_t rightVariant = 0;

    friend bool operator==(const EditorSlot&, const EditorSlot&) = default;
};

// What the window shows of one slot: its four edit boxes and the checked radio
// button, 1..3, or 0 when none is checked.
struct SlotView {
    QString question;
    std::array<QString, 3> variants;
    int checkedVariant = 0;

    friend bool operator==(const SlotView&, const SlotView&) = default;
};

// The editor's 63 question slots (numbered 1..63, slot k being record k of a
// question file), the slot shown and the counts of right variants.
//
// SlotRecords are the 63 file records through which every save and open passes.
// They live as long as the store, so a record keeps, after a shorter text saved
// into it, the tail of a longer text that passed through it earlier: saved
// files hold such leftovers, exactly as the file format allows.
class QuestionStore {
public:
    QuestionStore();

    int CurrentNumber() const { return m_currentNumber; }
    const EditorSlot& Slot(int number) const;
    // The counts of slots whose right variant is 1, 2 and 3, as of the last
    // recount. Every command below that changes a slot recounts.
    const std::array<int, 3>& VariantCounters() const { return m_variantCounters; }
    const QuestionRecords& SlotRecords() const { return m_slotRecords; }

    // The view into the current slot. The right variant changes only when a
    // button is checked. Does not recount.
    void StoreCurrentSlot(const SlotView& view);
    // The view of the current slot; a right variant outside 1..3 checks no
    // button.
    SlotView CurrentSlotView() const;
    void Recount();

    // Store the view, step (staying at 1 and 63) and recount.
    void Next(const SlotView& view);
    void Previous(const SlotView& view);

    // Empty the current slot, right variant 0.
    void ClearCurrentSlot();
    // Empty all slots and go back to slot 1. SlotRecords stay as they are.
    void ClearAllSlots();

    // The 63 slots as file records, texts cut to 70 characters, each written
    // over its SlotRecords entry.
    QuestionRecords RecordsOfSlots() const;
    // Replaces the 63 slots with records, which become the SlotRecords, and
    // goes to slot 1.
    void TakeRecords(const QuestionRecords& records);

    // Writes the 63 slots, texts cut to 70 characters, as the question file at
    // path. Throws EInOutError; a failed save changes neither the store nor
    // the file that was there.
    void SaveQuestions(const QString& path);
    // Replaces the 63 slots with the records of the question file at path and
    // goes to slot 1. Throws EInOutError; a failed open changes nothing.
    void OpenQuestions(const QString& path);

private:
    EditorSlot& SlotAt(int number);

    std::array<EditorSlot, kSlotCount> m_editorQuestions;
    int m_currentNumber = 1;
    std::array<int, 3> m_variantCounters{};
    QuestionRecords m_slotRecords{};
};

} // namespace trimarka
