// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "questionfile.h"

#include <QTest>

#include <climits>

using namespace trimarka;

// Pins down the bytes of a 288-byte question record: four text fields of 71 bytes, each a length
// byte and up to 70 windows-1251 characters, then the right variant as four bytes from offset 284.
// The tests store through StoreText and StoreRightVariant, look at the raw bytes with FieldBytes
// or directly, and read back with TakeText and TakeRightVariant, so two matching mistakes in
// storing and reading cannot hide each other. Several of them count on a new TQuestionRecord being
// zero.
Q_DECLARE_METATYPE(trimarka::QuestionField)

namespace {

// Copies the bytes without checking the range, so offset plus size must stay within 288.
QByteArray FieldBytes(const TQuestionRecord& record, int offset, int size) {
    return QByteArray(reinterpret_cast<const char*>(record.bytes.data()) + offset, size);
}

} // namespace

class QuestionRecordTest : public QObject {
    Q_OBJECT

private slots:
    void fieldsSitAtTheirOffsets();
    void storeText_data();
    void storeText();
    void shorterTextLeavesTheFormerTail();
    void rightVariantIsLittleEndian_data();
    void rightVariantIsLittleEndian();
    void lengthByteAboveSeventyReadsOnlyTheField_data();
    void lengthByteAboveSeventyReadsOnlyTheField();
};

void QuestionRecordTest::fieldsSitAtTheirOffsets() {
    static_assert(sizeof(TQuestionRecord) == 288);
    TQuestionRecord record;
    StoreText(record, QuestionField::Question, "Q");
    StoreText(record, QuestionField::Variant1, "one");
    StoreText(record, QuestionField::Variant2, "two!");
    StoreText(record, QuestionField::Variant3, "Три");
    StoreRightVariant(record, 2);

    QCOMPARE(FieldBytes(record, 0, 2), QByteArray("\x01Q"));
    QCOMPARE(FieldBytes(record, 71, 4), QByteArray("\x03one"));
    QCOMPARE(FieldBytes(record, 142, 5), QByteArray("\x04two!"));
    // Cyrillic takes one byte a letter: a length of 3, then D2 F0 E8 for the three letters.
    QCOMPARE(FieldBytes(record, 213, 4), QByteArray("\x03\xD2\xF0\xE8"));
    // The size is given because a QByteArray made from a bare literal would end at the first zero
    // byte.
    QCOMPARE(FieldBytes(record, 284, 4), QByteArray("\x02\x00\x00\x00", 4));

    QCOMPARE(TakeText(record, QuestionField::Question), "Q");
    QCOMPARE(TakeText(record, QuestionField::Variant1), "one");
    QCOMPARE(TakeText(record, QuestionField::Variant2), "two!");
    QCOMPARE(TakeText(record, QuestionField::Variant3), "Три");
    QCOMPARE(TakeRightVariant(record), 2);
}

void QuestionRecordTest::storeText_data() {
    QTest::addColumn<QuestionField>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lengthByte");
    QTest::addColumn<QString>("readBack");
    // The last character differs from the other 69, so a cut one place too early shows in the text
    // read back.
    const QString seventy = QString(69, QLatin1Char('x')) + "Я";
    QTest::newRow("empty") << QuestionField::Question << "" << 0 << "";
    QTest::newRow("70 characters whole") << QuestionField::Variant1 << seventy << 70 << seventy;
    QTest::newRow("71 characters cut to 70")
        << QuestionField::Variant2 << seventy + "!" << 70 << seventy;
    QTest::newRow("200 characters cut to 70")
        << QuestionField::Variant3 << QString(200, QChar(0x0436)) << 70
        << QString(70, QChar(0x0436));
    // The Greek letter has no place in windows-1251 and becomes a question mark, one for one, so
    // the length stays 2.
    QTest::newRow("character outside the code page")
        << QuestionField::Question << "2π" << 2 << "2?";
}

void QuestionRecordTest::storeText() {
    QFETCH(QuestionField, field);
    QFETCH(QString, text);
    QFETCH(int, lengthByte);
    QFETCH(QString, readBack);

    TQuestionRecord record;
    StoreText(record, field, text);
    // The enum's value is the field's index: Variant2 is 2 and starts at 2 * 71 = 142.
    const int offset = static_cast<int>(field) * 71;
    QCOMPARE(int(record.bytes[offset]), lengthByte);
    QCOMPARE(TakeText(record, field), readBack);
    // Nothing outside the field was touched.
    for (int i = 0; i < 288; ++i) {
        // Skips the length byte and the characters just stored. What remains must still be zero,
        // including the unused end of the field itself.
        if (i < offset || i > offset + lengthByte)
            QCOMPARE(int(record.bytes[i]), 0);
    }
}

// Storing overwrites just the length byte and the new characters; files keep such leftovers, so
// they are part of the expected bytes.
void QuestionRecordTest::shorterTextLeavesTheFormerTail() {
    TQuestionRecord record;
    StoreText(record, QuestionField::Variant1, "abcdef");
    StoreText(record, QuestionField::Variant1, "ab");
    // Length 2, the new "ab", the old "cdef" and one untouched zero. The literal is split because
    // "\x02ab" would be read as one long hex escape.
    QCOMPARE(FieldBytes(record, 71, 8), QByteArray("\x02"
                                                   "abcdef\x00",
                                                   8));
    QCOMPARE(TakeText(record, QuestionField::Variant1), "ab");
}

void QuestionRecordTest::rightVariantIsLittleEndian_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("none") << 0 << QByteArray("\x00\x00\x00\x00", 4);
    QTest::newRow("three") << 3 << QByteArray("\x03\x00\x00\x00", 4);
    // Values outside 0 to 3 must pass through unchanged, so that a file made elsewhere is not
    // altered by being read.
    QTest::newRow("seven from a foreign file") << 7 << QByteArray("\x07\x00\x00\x00", 4);
    QTest::newRow("minus one") << -1 << QByteArray("\xFF\xFF\xFF\xFF", 4);
    QTest::newRow("smallest") << INT_MIN << QByteArray("\x00\x00\x00\x80", 4);
    QTest::newRow("largest") << INT_MAX << QByteArray("\xFF\xFF\xFF\x7F", 4);
    // 0x04030201 is stored as 01 02 03 04, lowest byte first; with four different bytes any swap
    // would show.
    QTest::newRow("every byte differs") << 0x04030201 << QByteArray("\x01\x02\x03\x04", 4);
}

void QuestionRecordTest::rightVariantIsLittleEndian() {
    QFETCH(int, value);
    QFETCH(QByteArray, bytes);
    TQuestionRecord record;
    StoreRightVariant(record, value);
    QCOMPARE(FieldBytes(record, 284, 4), bytes);
    QCOMPARE(TakeRightVariant(record), value);
    // The 284 bytes of text before the number must stay zero.
    QCOMPARE(FieldBytes(record, 0, 284), QByteArray(284, '\0'));
}

void QuestionRecordTest::lengthByteAboveSeventyReadsOnlyTheField_data() {
    QTest::addColumn<int>("lengthByte");
    QTest::newRow("71") << 71;
    QTest::newRow("200") << 200;
    QTest::newRow("255") << 255;
}

// A length byte of 71 to 255 claims more than a field holds, so the reader has to stop at 70
// characters.
void QuestionRecordTest::lengthByteAboveSeventyReadsOnlyTheField() {
    QFETCH(int, lengthByte);
    TQuestionRecord record;
    record.bytes[0] = static_cast<unsigned char>(lengthByte);
    for (int i = 1; i <= 70; ++i)
        record.bytes[i] = 'q';
    record.bytes[71] = 5; // Variant1's length byte must not be read as a character
    // The rest of the record is filled with another letter, so reading 200 characters would bring
    // in the 5 and then "v" instead of ending after the last "q".
    for (int i = 72; i < 288; ++i)
        record.bytes[i] = 'v';
    QCOMPARE(TakeText(record, QuestionField::Question), QString(70, QLatin1Char('q')));
}

QTEST_GUILESS_MAIN(QuestionRecordTest)
#include "tst_questionrecord.moc"
