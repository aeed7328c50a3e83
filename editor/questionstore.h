// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "questionfile.h"
#include "richquiz.h"

#include <QByteArray>

#include <QString>

#include <array>
#include <cstdint>

namespace trimarka {

inline constexpr int kSlotCount = kRecordCount;

// One question as the teacher typed it. Texts have no length limit here; a
// saved file keeps them whole after its records (up to the limits of
// richquiz.h) where they do not fit a record, and the record their fitted form.
struct EditorSlot {
    QString question;
    std::array<QString, 3> variants;
    // 1..3 marks the right variant, 0 none; a value read from a file is kept as
    // it is, whatever it is.
    std::int32_t rightVariant = 0;
    // The picture's bytes as the slot keeps them (FitPicture); empty: none.
    QByteArray picture;
    // The sound file's bytes as chosen (accepted by ProbeSound) and its
    // length as it decoded then, 1..kSoundLengthLimitMs; empty and 0: none.
    QByteArray sound;
    qint64 soundLengthMs = 0;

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

// True when a classic reader will see the view's texts shortened (a text over
// kTextCapacity characters or with a character windows-1251 lacks).
bool ShortenedForClassicReaders(const SlotView& view);

// What the window says beside the view's texts: that one is past its limit
// (WholeTextLimit) and the quiz will not save, or that classic readers see
// them shortened; empty when they fit a record.
QString TextsNote(const SlotView& view);

// The editor's 63 question slots (numbered 1..63, slot k being record k of a
// question file), the seven games' titles, the slot shown and the counts of
// right variants.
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
    // Game N's title at N - 1; empty: none.
    const std::array<QString, kGameCount>& Titles() const { return m_titles; }
    void SetTitles(const std::array<QString, kGameCount>& titles) { m_titles = titles; }
    // The current slot's picture (FitPicture's bytes); empty removes it.
    void SetCurrentPicture(const QByteArray& picture);
    // The current slot's sound (bytes ProbeSound accepted, lengthMs as it
    // decoded); empty bytes and 0 remove it.
    void SetCurrentSound(const QByteArray& sound, qint64 lengthMs);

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

    // Empty the current slot, right variant 0, no picture, no sound.
    void ClearCurrentSlot();
    // Empty all slots and titles and go back to slot 1. SlotRecords stay as
    // they are.
    void ClearAllSlots();

    // The slots and titles as a rich quiz: SlotRecords with every slot's
    // texts fitted over them (FitSlotTexts: whole texts only where one does
    // not fit), its right variant, picture and sound.
    RichQuiz RichQuizOfSlots() const;
    // The 63 slots as file records, each text in its fitted form
    // (FitToRecord: as typed when it fits), written over its SlotRecords entry.
    QuestionRecords RecordsOfSlots() const;
    // Replaces the 63 slots with records, which become the SlotRecords, and
    // goes to slot 1; no picture, no sound, no title.
    void TakeRecords(const QuestionRecords& records);
    // The same with the whole texts, pictures, sounds and titles of quiz.
    void TakeRichQuiz(const RichQuiz& quiz);

    // Writes the slots and titles as the question file at path: the records,
    // and after them the extension when a slot or game needs one (so a quiz
    // that needs none has the bytes a classic save gives). Throws EInOutError
    // or RichQuizError; a failed save changes neither the store nor the file
    // that was there.
    void SaveQuestions(const QString& path);
    // Writes only the 63 records, each text in its fitted form.
    void SaveClassicQuestions(const QString& path);
    // Replaces the slots and titles with the question file at path and goes
    // to slot 1. Throws EInOutError; a failed open changes nothing. Returns
    // the reader's warning about an extension it ignored (stale or refused),
    // empty when none.
    QString OpenQuestions(const QString& path);

private:
    EditorSlot& SlotAt(int number);

    std::array<EditorSlot, kSlotCount> m_editorQuestions;
    int m_currentNumber = 1;
    std::array<int, 3> m_variantCounters{};
    QuestionRecords m_slotRecords{};
    std::array<QString, kGameCount> m_titles{};
};

} // namespace trimarka
