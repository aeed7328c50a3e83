// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "richquiz.h"

#include "cp1251.h"
#include "ziparchive.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

namespace trimarka {

namespace {

// Turns a quiz in memory into the bytes of one file and back: the fixed records first, then, when
// needed, a ZIP archive whose JSON manifest ties whole texts, titles, pictures and sounds to
// record numbers. Writing checks the limits, fits the texts into the records, and only then
// decides whether an archive is needed. Reading copies the records, looks for an archive behind
// them and takes the extension whole or not at all. The two directions meet in the SHA-256 of the
// records, so the manifest must be built from the same fitted records that open the file.
constexpr char kManifestName[] = "manifest.json";
constexpr char kFormatName[] = "trimarka-quiz";
// Applied when the manifest is read. Whole texts come to at most 63 × (300 + 3 × 120) = 41,580
// characters, so a manifest written here stays far below it.
constexpr qint64 kManifestByteLimit = 1024 * 1024;
constexpr int kStored = ZipAppender::kStored;
constexpr int kDeflated = ZipAppender::kDeflated;

// Slot 12 is record 13: game (13 - 1) / 9 + 1 = 2 and cell (13 - 1) % 9 = 3, the letter «Г».
QString SlotName(int slot) {
    const int k = slot + 1;
    return QStringLiteral("Вопрос %1 (гейм %2, клетка %3)")
        .arg(k)
        .arg(GameOfRecord(k))
        .arg(QChar(kCellNames[CellOfRecord(k)]));
}

QByteArray RecordBytes(const QuestionRecords& records) {
    // Copies the records as one block, which relies on TQuestionRecord being nothing but its 288
    // bytes, with no padding or further members.
    return QByteArray(reinterpret_cast<const char*>(records.data()), kFileSize);
}

// The digits are lower-case hex, and ReadExtension compares the strings exactly, so the writer and
// the reader must both take the checksum from here.
QString Sha256(QByteArrayView records) {
    return QString::fromLatin1(
        QCryptographicHash::hash(records, QCryptographicHash::Sha256).toHex());
}

// The quiz as it is written: each slot's texts fitted into its record, whole
// only where they do not fit.
RichQuiz Fitted(const RichQuiz& quiz) {
    // Works on a copy, so the caller keeps its unshortened texts and its records. A slot without
    // texts of its own keeps its record bytes exactly.
    RichQuiz fitted = quiz;
    for (int slot = 0; slot < kRecordCount; ++slot)
        if (const auto& texts = quiz.extras[slot].texts)
            FitSlotTexts(*texts, fitted.records[slot], fitted.extras[slot]);
    return fitted;
}

// The text when the files of a quiz together pass kRichFileLimit, naming the
// kinds it has.
QString FilesTooLarge(const RichQuiz& quiz) {
    const bool pictures = AnyHas(quiz, &RichSlot::picture);
    const bool sounds = AnyHas(quiz, &RichSlot::sound);
    return QStringLiteral("%1 вместе больше %2")
        .arg(!sounds    ? QStringLiteral("Картинки")
             : pictures ? QStringLiteral("Картинки и звуки")
                        : QStringLiteral("Звуки"),
             MebibytesText(kRichFileLimit));
}

// The manifest and the archive both take the name from here, with the same slot and bytes, which
// is what makes them agree. The name depends on the slot, so equal pictures in two slots become
// two entries.
QString PictureEntryName(int slot, const QByteArray& bytes) {
    return QStringLiteral("pictures/%1.%2")
        .arg(slot + 1, 2, 10, QLatin1Char('0'))
        .arg(PictureSuffix(bytes));
}

QString SoundEntryName(int slot, const QByteArray& bytes) {
    return QStringLiteral("sounds/%1.%2")
        .arg(slot + 1, 2, 10, QLatin1Char('0'))
        .arg(SoundSuffix(bytes));
}

// The manifest of a quiz as Fitted gives it.
QByteArray Manifest(const RichQuiz& quiz) {
    QJsonArray questions;
    for (int slot = 0; slot < kRecordCount; ++slot) {
        const RichSlot& rich = quiz.extras[slot];
        // Whole texts only where FitSlotTexts kept them.
        const bool texts = rich.texts.has_value();
        // A slot with nothing beyond its record is left out; the reader leaves such a slot as the
        // record alone gives it.
        if (!texts && rich.picture.isEmpty() && rich.sound.isEmpty())
            continue;
        QJsonObject entry{{QStringLiteral("record"), slot + 1}};
        if (texts) {
            QJsonArray whole;
            for (const QString& text : *rich.texts)
                whole.append(text);
            entry.insert(QStringLiteral("texts"), whole);
        }
        if (!rich.picture.isEmpty())
            entry.insert(QStringLiteral("picture"), PictureEntryName(slot, rich.picture));
        // The two keys are written together because the reader refuses one without the other.
        if (!rich.sound.isEmpty()) {
            entry.insert(QStringLiteral("sound"), SoundEntryName(slot, rich.sound));
            entry.insert(QStringLiteral("sound_ms"), rich.soundLengthMs);
        }
        questions.append(entry);
    }
    // All seven titles are written, empty ones too: the reader takes the position as the game and
    // refuses an array of another length.
    QJsonArray titles;
    for (const QString& title : quiz.titles)
        titles.append(title);
    const QJsonObject manifest{
        {QStringLiteral("format"), QString::fromLatin1(kFormatName)},
        {QStringLiteral("version"), kManifestVersion},
        {QStringLiteral("records_sha256"), Sha256(RecordBytes(quiz.records))},
        {QStringLiteral("titles"), titles},
        {QStringLiteral("questions"), questions},
    };
    return QJsonDocument(manifest).toJson(QJsonDocument::Indented);
}

// --- Reading -------------------------------------------------------------

ExtensionRefusal Refused(ExtensionFault fault, const QString& subject = {}) {
    return {fault, subject};
}

// A name that stays inside the archive's folder wherever it is unpacked.
bool IsSafeName(const QString& name) {
    // A backslash is a separator and a colon ends a drive letter on Windows, so a name that looks
    // relative on one system could be absolute on another.
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1Char(':')))
        return false;
    for (const QChar unit : name)
        if (unit.unicode() < 0x20 || unit.unicode() == 0x7F)
            return false;
    // Whole path parts are compared, so "a/../b" is refused while "a..b" passes.
    for (const QStringView part : QStringView(name).split(QLatin1Char('/')))
        if (part == u"..")
            return false;
    return true;
}

// The upper 16 bits of the attributes hold a Unix mode, the lower ones the Windows attributes. A
// link with mode 0120777 gives 0120000 under the mask, a plain file with 0100644 gives 0100000.
// Either mark is enough, whichever system the archive says it comes from.
bool IsLink(const ZipInMemory::Entry& entry) {
    constexpr quint32 kTypeBits = 0170000;
    constexpr quint32 kLinkType = 0120000;
    constexpr quint32 kWindowsReparsePoint = 0x400;
    return ((entry.externalAttributes >> 16) & kTypeBits) == kLinkType ||
           (entry.externalAttributes & kWindowsReparsePoint) != 0;
}

// The archive read entry by entry, each bounded as it expands.
class ExtensionReader {
public:
    explicit ExtensionReader(const QByteArray& fileBytes) : m_zip(fileBytes) {}

    // Lists the entries and checks their names; a refusal, or nothing.
    std::optional<ExtensionRefusal> Open() {
        if (!m_zip.Open())
            return Refused(ExtensionFault::Damaged);
        // The count the archive states about itself is checked first, so an archive that admits to
        // too many entries is refused before its list is built. The loop below counts again,
        // because the stated number need not be true.
        if (m_zip.ClaimedCount() > static_cast<quint64>(kRichEntryLimit))
            return Refused(ExtensionFault::TooManyEntries);
        // One entry more than allowed is asked for, so that the loop can tell 200 from 201: with
        // 200 names already taken, the next one is refused.
        const std::optional<QList<ZipInMemory::Entry>> entries = m_zip.List(kRichEntryLimit + 1);
        if (!entries)
            return Refused(ExtensionFault::Damaged);
        for (const ZipInMemory::Entry& entry : *entries) {
            if (m_sizes.size() == kRichEntryLimit)
                return Refused(ExtensionFault::TooManyEntries);
            if (!IsSafeName(entry.name))
                return Refused(ExtensionFault::UnsafeName, Shown(entry.name));
            if (IsLink(entry))
                return Refused(ExtensionFault::Link, Shown(entry.name));
            // A second entry of the same name would make it unclear which bytes the manifest
            // means. Refusing it also keeps m_sizes.size() equal to the number of entries passed
            // so far, which the count check above relies on.
            if (entry.encrypted || m_sizes.contains(entry.name))
                return Refused(ExtensionFault::Damaged);
            m_sizes.insert(entry.name, entry.size);
        }
        return std::nullopt;
    }

    bool Has(const QString& name) const { return m_sizes.contains(name); }

    // The entry's bytes, at most limit of them; a refusal when it expands
    // past the limit, is damaged or its checksum fails.
    std::optional<ExtensionRefusal> Read(const QString& name, qint64 limit, QByteArray& bytes) {
        const ExtensionRefusal tooLarge = Refused(ExtensionFault::EntryTooLarge, Shown(name));
        // All entries share one budget of kRichFileLimit expanded bytes. With 62 MiB already
        // expanded, a picture may take only 2 MiB although its own limit is 4. Since no read goes
        // past what is left, the limit cannot become negative and the cast below is sound.
        limit = std::min(limit, kRichFileLimit - m_expanded);
        // The size the entry declares allows a refusal before anything is expanded; the limit
        // handed to Read covers an entry that declares too little. An unknown name has size 0
        // here, so callers ask Has first.
        if (m_sizes.value(name) > static_cast<quint64>(limit))
            return tooLarge;
        bool exceeded = false;
        std::optional<QByteArray> read = m_zip.Read(name, limit, exceeded);
        if (exceeded)
            return tooLarge;
        if (!read)
            return Refused(ExtensionFault::Damaged);
        bytes = std::move(*read);
        // Every successful read is charged, also a repeated one of the same name.
        m_expanded += bytes.size();
        return std::nullopt;
    }

private:
    // A name as the warning shows it: on one line and not too long.
    static QString Shown(QString name) {
        for (QChar& unit : name)
            if (unit.unicode() < 0x20 || unit.unicode() == 0x7F)
                unit = QLatin1Char('?');
        return name.size() > 80 ? name.left(79) + QStringLiteral("…") : name;
    }

    // Filled by Open, which must succeed before Has or Read is used; m_sizes holds the declared
    // sizes, m_expanded the bytes really expanded.
    ZipInMemory m_zip;
    QMap<QString, quint64> m_sizes;
    qint64 m_expanded = 0;
};

bool IsTextWithin(const QJsonValue& value, int limit) {
    return value.isString() && CharacterCount(value.toString()) <= limit;
}

// Reads the extension into quiz, which already holds the records; on a
// refusal quiz is left as it was.
std::optional<ExtensionRefusal> ReadExtension(const QByteArray& fileBytes, RichQuiz& quiz) {
    if (fileBytes.size() > kRichFileLimit)
        return Refused(ExtensionFault::FileTooLarge);
    // The archive gets the whole file, records included, because its offsets count from the start
    // of the file. The caller must have made sure that there are at least kFileSize bytes, which
    // the checksum below takes without asking.
    ExtensionReader archive(fileBytes);
    if (std::optional<ExtensionRefusal> refusal = archive.Open())
        return refusal;
    if (!archive.Has(QString::fromLatin1(kManifestName)))
        return Refused(ExtensionFault::NoManifest);
    QByteArray manifestBytes;
    if (std::optional<ExtensionRefusal> refusal =
            archive.Read(QString::fromLatin1(kManifestName), kManifestByteLimit, manifestBytes))
        return refusal;

    QJsonParseError parsed{};
    const QJsonDocument document = QJsonDocument::fromJson(manifestBytes, &parsed);
    if (parsed.error != QJsonParseError::NoError || !document.isObject())
        return Refused(ExtensionFault::BadManifest);
    const QJsonObject manifest = document.object();
    // A ZIP that carries some other program's manifest.json counts as having no manifest, not as
    // having a damaged one.
    if (manifest.value(QStringLiteral("format")).toString() != QLatin1String(kFormatName))
        return Refused(ExtensionFault::NoManifest);
    const QJsonValue version = manifest.value(QStringLiteral("version"));
    // Compared as a double, so that 1.5 is refused and not cut down to 1. The check comes before
    // the rest of the content, so another version is reported as such and not as damage.
    if (!version.isDouble() || version.toDouble() != kManifestVersion)
        return Refused(ExtensionFault::UnsupportedVersion, version.isDouble()
                                                               ? QString::number(version.toDouble())
                                                               : QStringLiteral("?"));
    // The checksum covers every byte of the records, the right variants and the leftovers after
    // the texts included. It must match before any text is taken: whole texts override the
    // record's in TextsOf, so an outdated extension would hide what another program wrote into the
    // records.
    if (manifest.value(QStringLiteral("records_sha256")).toString() !=
        Sha256(QByteArrayView(fileBytes).first(kFileSize)))
        return Refused(ExtensionFault::RecordsChanged);

    // Everything below fills this copy. Each early return drops it, and the move at the end is the
    // only change to quiz, so no half-read extension gets out.
    RichQuiz read = quiz;
    const QJsonValue titles = manifest.value(QStringLiteral("titles"));
    if (!titles.isUndefined()) {
        if (!titles.isArray() || titles.toArray().size() != kGameCount)
            return Refused(ExtensionFault::BadManifest);
        for (int game = 0; game < kGameCount; ++game) {
            const QJsonValue title = titles.toArray().at(game);
            if (!IsTextWithin(title, kTitleLimit))
                return Refused(ExtensionFault::BadManifest);
            read.titles[game] = title.toString();
        }
    }
    // The key may be missing: toArray then gives an empty array and the loop does not run. Any
    // other kind of value is refused.
    const QJsonValue questions = manifest.value(QStringLiteral("questions"));
    if (!questions.isUndefined() && !questions.isArray())
        return Refused(ExtensionFault::BadManifest);
    // Marks the records already described, so that a second entry for the same record is refused
    // instead of overwriting the first.
    std::array<bool, kRecordCount> seen{};
    // Several records may name the same picture entry. It is expanded and charged to the budget
    // once, and later records share the bytes.
    QMap<QString, QByteArray> pictures;
    for (const QJsonValue& value : questions.toArray()) {
        const QJsonObject entry = value.toObject();
        const QJsonValue record = entry.value(QStringLiteral("record"));
        // A missing or non-numeric record becomes -1 and fails the range test. The order of the
        // tests matters: only a k within 1..63 reaches the cast to int and the index into seen.
        // 5.5 is refused as it differs from 5, and 5 gives slot 4.
        const double k = record.toDouble(-1);
        if (!value.isObject() || !record.isDouble() || k < 1 || k > kRecordCount ||
            k != static_cast<int>(k) || seen[static_cast<int>(k) - 1])
            return Refused(ExtensionFault::BadManifest);
        const int slot = static_cast<int>(k) - 1;
        seen[slot] = true;
        RichSlot& rich = read.extras[slot];
        const QJsonValue texts = entry.value(QStringLiteral("texts"));
        if (!texts.isUndefined()) {
            const QJsonArray whole = texts.toArray();
            if (!texts.isArray() || whole.size() != 4)
                return Refused(ExtensionFault::BadManifest);
            std::array<QString, 4> taken;
            for (int field = 0; field < 4; ++field) {
                if (!IsTextWithin(whole.at(field), WholeTextLimit(field)))
                    return Refused(ExtensionFault::BadManifest);
                taken[field] = whole.at(field).toString();
            }
            // Taken as the manifest gives them, even when all four would fit the record; the
            // writer drops such texts again in FitSlotTexts.
            rich.texts = taken;
        }
        const QJsonValue picture = entry.value(QStringLiteral("picture"));
        if (!picture.isUndefined()) {
            const QString name = picture.toString();
            if (!picture.isString() || !archive.Has(name))
                return Refused(ExtensionFault::BadManifest);
            if (!pictures.contains(name)) {
                QByteArray bytes;
                if (std::optional<ExtensionRefusal> refusal =
                        archive.Read(name, kPictureByteLimit, bytes))
                    return refusal;
                if (bytes.isEmpty())
                    return Refused(ExtensionFault::BadManifest);
                pictures.insert(name, bytes);
            }
            rich.picture = pictures.value(name);
        }
        const QJsonValue sound = entry.value(QStringLiteral("sound"));
        const QJsonValue soundMs = entry.value(QStringLiteral("sound_ms"));
        // True when just one of the two is there: a sound needs its length, and a length needs its
        // sound.
        if (sound.isUndefined() != soundMs.isUndefined())
            return Refused(ExtensionFault::BadManifest);
        if (!sound.isUndefined()) {
            const QString name = sound.toString();
            // The range is tested before the cast to qint64, so the cast sees only 1..180,000. A
            // fraction of a millisecond is refused. The length is not compared with the sound's
            // own data here.
            const double ms = soundMs.toDouble(-1);
            if (!sound.isString() || !archive.Has(name) || !soundMs.isDouble() || ms < 1 ||
                ms > kSoundLengthLimitMs || ms != static_cast<qint64>(ms))
                return Refused(ExtensionFault::BadManifest);
            // Reads straight into the copy's slot, which a refusal discards. Unlike pictures, a
            // sound named by two records is expanded and charged twice.
            if (std::optional<ExtensionRefusal> refusal =
                    archive.Read(name, kSoundByteLimit, rich.sound))
                return refusal;
            if (rich.sound.isEmpty())
                return Refused(ExtensionFault::BadManifest);
            rich.soundLengthMs = static_cast<qint64>(ms);
        }
    }
    quiz = std::move(read);
    return std::nullopt;
}

// A ZIP after the records: it begins there, or its end record lies in what
// follows them. Other bytes after the records are no extension.
bool HasArchive(QByteArrayView tail) {
    // The end record is searched for anywhere in the tail, so an archive with other bytes in front
    // of it is found too. Stray bytes that happen to hold the signature also go on to
    // ReadExtension.
    return tail.startsWith("PK\x03\x04") || tail.indexOf("PK\x05\x06") >= 0;
}

} // namespace

RecordTexts RichQuiz::TextsOf(int slot) const {
    RecordTexts texts = TakeRecord(records[slot]);
    if (extras[slot].texts)
        texts.texts = *extras[slot].texts;
    return texts;
}

bool NeedsWholeTexts(const RichSlot& slot) {
    if (!slot.texts)
        return false;
    for (const QString& text : *slot.texts)
        if (!FitsRecord(text))
            return true;
    return false;
}

bool FitsRecord(const QString& text) {
    // The way to windows-1251 and back changes any character the code page lacks, while a real "?"
    // survives it. A decomposed «й» (и and a combining breve) does not fit either, although its
    // composed form would, so it is kept whole.
    return CharacterCount(text) <= kTextCapacity && FromWindows1251(ToWindows1251(text)) == text;
}

QString FitToRecord(const QString& text) {
    if (FitsRecord(text))
        return text;
    // Composing first turns и and a combining breve into one «й» instead of leaving a «?» for the
    // breve. After the round trip each character is one UTF-16 unit, so size() and left() below
    // count characters and cannot split a surrogate pair.
    const QString kept =
        FromWindows1251(ToWindows1251(text.normalized(QString::NormalizationForm_C)));
    if (kept.size() <= kTextCapacity)
        return kept;
    const int room = kTextCapacity - 1; // for «…»
    qsizetype cut = room;
    // The text has at least 71 characters here, so index 69 exists. A blank there means the first
    // 69 characters end with a whole word. Otherwise the search goes back from index 68: a last
    // blank at 60 keeps 60 characters. A blank found only at index 0, or none, leaves the cut at
    // 69, inside the word.
    if (!kept.at(room).isSpace()) {
        qsizetype space = room - 1;
        while (space > 0 && !kept.at(space).isSpace())
            --space;
        if (space > 0)
            cut = space;
    }
    QString head = kept.left(cut);
    static const QString trailing = QStringLiteral(" ,;:-–—");
    // Drops blanks and punctuation before the ellipsis, so that a cut after «слово,» gives
    // «слово…».
    while (!head.isEmpty() && (head.back().isSpace() || trailing.contains(head.back())))
        head.chop(1);
    // If the head was nothing but such characters, the first 69 are kept as they are. With the
    // ellipsis, which windows-1251 has, the result is at most 70 characters and StoreText loses
    // nothing of it.
    if (head.isEmpty())
        head = kept.left(room);
    return head + QStringLiteral("…");
}

// The texts come by value, so a caller may pass the very array that extras holds although
// extras.texts is replaced and perhaps reset here. They are put into extras before the test
// because NeedsWholeTexts reads them from the slot. The field index doubles as the QuestionField
// value: 0 the question, 1..3 the variants.
bool FitSlotTexts(std::array<QString, 4> texts, TQuestionRecord& record, RichSlot& extras) {
    for (int field = 0; field < 4; ++field)
        StoreText(record, static_cast<QuestionField>(field), FitToRecord(texts[field]));
    extras.texts = std::move(texts);
    if (!NeedsWholeTexts(extras))
        extras.texts.reset();
    return extras.texts.has_value();
}

QuestionRecords ClassicRecords(const RichQuiz& quiz) {
    return Fitted(quiz).records;
}

QString PictureSuffix(const QByteArray& bytes) {
    using namespace std::string_view_literals;
    // The first bytes of each kind; a kind named twice has two forms.
    static constexpr std::pair<std::string_view, const char*> kinds[] = {
        {"\x89PNG"sv, "png"},  {"\xFF\xD8\xFF"sv, "jpg"}, {"GIF8"sv, "gif"},
        {"BM"sv, "bmp"},       {"II*\0"sv, "tiff"},       {"MM\0*"sv, "tiff"},
        {"\0\0\1\0"sv, "ico"}, {"\0\0\2\0"sv, "cur"},     {"/* XPM */"sv, "xpm"},
        {"icns"sv, "icns"},    {"\x8AMNG"sv, "mng"},
    };
    // Each signature is compared with its explicit length, because several contain zero bytes:
    // "II*\0" is four bytes, and read as a C string it would end after three.
    const QByteArrayView view(bytes);
    for (const auto& [start, suffix] : kinds)
        if (view.startsWith(QByteArrayView(start.data(), static_cast<qsizetype>(start.size()))))
            return QString::fromLatin1(suffix);
    // RIFF is a container that WAV files use too; the kind stands in bytes 8..11. The size test
    // has to come before the slice.
    if (view.startsWith("RIFF") && view.size() >= 12 && view.sliced(8, 4) == "WEBP")
        return QStringLiteral("webp");
    // Netpbm, "P1".."P6" and a blank: P1 and P4 bitmaps, P2 and P5 greys, P3
    // and P6 colours.
    static constexpr const char* netpbm[] = {"pbm", "pgm", "ppm"};
    // P1..P3 are the text forms and P4..P6 the binary ones of the same three kinds, hence the
    // remainder: for '5' it is 4 % 3 = 1, "pgm". The blank keeps other data that merely starts
    // with such a pair from matching.
    if (view.size() > 2 && view[0] == 'P' && view[1] >= '1' && view[1] <= '6' &&
        QChar::isSpace(static_cast<uchar>(view[2])))
        return QString::fromLatin1(netpbm[(view[1] - '1') % 3]);
    return QStringLiteral("bin");
}

bool AnyHas(const RichQuiz& quiz, SlotFile file) {
    return std::any_of(quiz.extras.begin(), quiz.extras.end(),
                       [&](const RichSlot& slot) { return !(slot.*file).isEmpty(); });
}

bool NeedsExtension(const RichQuiz& quiz) {
    for (const QString& title : quiz.titles)
        if (!title.isEmpty())
            return true;
    // Asks whether texts fail to fit, not whether they are set, so a caller that sets every slot's
    // texts does not force an extension onto a plain quiz.
    for (const RichSlot& slot : quiz.extras)
        if (!slot.picture.isEmpty() || !slot.sound.isEmpty() || NeedsWholeTexts(slot))
            return true;
    return false;
}

qsizetype CharacterCount(const QString& text) {
    qsizetype count = text.size();
    // Starts from the UTF-16 length and takes one off for each surrogate pair, stepping over its
    // second half: a letter and an emoji are 3 units and 2 characters.
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text[i].isHighSurrogate() && text[i + 1].isLowSurrogate()) {
            --count;
            ++i;
        }
    return count;
}

int WholeTextLimit(int field) {
    return field == 0 ? kWholeQuestionLimit : kWholeVariantLimit;
}

// The division rounds down, which is exact for the limits, all whole mebibytes.
QString MebibytesText(qint64 bytes) {
    return QStringLiteral("%1 МиБ").arg(bytes / (1024 * 1024));
}

QString MinutesText(qint64 ms) {
    return QStringLiteral("%1 мин").arg(ms / 60000);
}

// The named containers are tested before the MPEG sync word, which is only eleven set bits and so
// the loosest mark. An Ogg stream with another codec matches none of the tests and becomes "bin".
QString SoundSuffix(const QByteArray& bytes) {
    const QByteArrayView view(bytes);
    if (view.startsWith("RIFF") && view.size() >= 12 && view.sliced(8, 4) == "WAVE")
        return QStringLiteral("wav");
    if (view.startsWith("fLaC"))
        return QStringLiteral("flac");
    // An Ogg stream names its codec in its first packet, at byte 28.
    if (view.startsWith("OggS") && view.size() >= 36) {
        // The size test above covers the longer of the two slices, 28 + 8 = 36 bytes.
        if (view.sliced(28, 7) == "\x01vorbis")
            return QStringLiteral("ogg");
        if (view.sliced(28, 8) == "OpusHead")
            return QStringLiteral("opus");
    }
    // An ID3 tag, or an MPEG audio frame's sync word.
    if (view.startsWith("ID3") || (view.size() >= 2 && static_cast<uchar>(view[0]) == 0xFF &&
                                   (static_cast<uchar>(view[1]) & 0xE0) == 0xE0))
        return QStringLiteral("mp3");
    return QStringLiteral("bin");
}

// Reports the first fault only: titles by game, then slot by slot the texts, the picture and the
// sound, and last the total.
QString RichQuizFault(const RichQuiz& quiz) {
    for (int game = 0; game < kGameCount; ++game)
        if (CharacterCount(quiz.titles[game]) > kTitleLimit)
            return QStringLiteral("Гейм %1: название длиннее %2 знаков")
                .arg(game + 1)
                .arg(kTitleLimit);
    // Counts the records, pictures and sounds but not the manifest or the archive's own headers,
    // so a quiz just under the limit can pass here and still be refused by RichQuizBytes.
    qint64 total = kFileSize;
    for (int slot = 0; slot < kRecordCount; ++slot) {
        const RichSlot& rich = quiz.extras[slot];
        // Only whole texts have these limits; texts that fit go into the record.
        const int fields = NeedsWholeTexts(rich) ? 4 : 0;
        for (int field = 0; field < fields; ++field) {
            if (CharacterCount((*rich.texts)[field]) <= WholeTextLimit(field))
                continue;
            if (field == 0)
                return QStringLiteral("%1: вопрос длиннее %2 знаков")
                    .arg(SlotName(slot))
                    .arg(WholeTextLimit(field));
            return QStringLiteral("%1: вариант %2 длиннее %3 знаков")
                .arg(SlotName(slot))
                .arg(field)
                .arg(WholeTextLimit(field));
        }
        if (rich.picture.size() > kPictureByteLimit)
            return QStringLiteral("%1: картинка больше %2")
                .arg(SlotName(slot), MebibytesText(kPictureByteLimit));
        if (rich.sound.size() > kSoundByteLimit)
            return QStringLiteral("%1: звук больше %2")
                .arg(SlotName(slot), MebibytesText(kSoundByteLimit));
        // A length without a sound, or a sound without one, is what a caller
        // failed to set; the reader would refuse it.
        if (rich.sound.isEmpty() && rich.soundLengthMs != 0)
            return QStringLiteral("%1: указана длина звука, а звука нет").arg(SlotName(slot));
        if (rich.soundLengthMs > kSoundLengthLimitMs)
            return QStringLiteral("%1: звук длиннее %2")
                .arg(SlotName(slot), MinutesText(kSoundLengthLimitMs));
        if (!rich.sound.isEmpty() && rich.soundLengthMs < 1)
            return QStringLiteral("%1: у звука не указана длина").arg(SlotName(slot));
        total += rich.picture.size() + rich.sound.size();
    }
    if (total > kRichFileLimit)
        return FilesTooLarge(quiz);
    return {};
}

QByteArray RichQuizBytes(const RichQuiz& quiz) {
    if (const QString fault = RichQuizFault(quiz); !fault.isEmpty())
        throw RichQuizError(fault);
    // From here on the fitted quiz is used: the records at the front of the file, the checksum in
    // the manifest and the choice of whole texts must all come from the same fitting.
    const RichQuiz fitted = Fitted(quiz);
    QByteArray bytes = RecordBytes(fitted.records);
    if (!NeedsExtension(fitted))
        return bytes;

    {
        // The appender adds to bytes behind the records. The block ends its life before bytes is
        // measured and returned.
        ZipAppender zip(bytes);
        bool written = zip.Add(QString::fromLatin1(kManifestName), Manifest(fitted), kDeflated);
        for (int slot = 0; written && slot < kRecordCount; ++slot) {
            const QByteArray& picture = fitted.extras[slot].picture;
            if (!picture.isEmpty())
                written = zip.Add(PictureEntryName(slot, picture), picture, kStored);
        }
        for (int slot = 0; written && slot < kRecordCount; ++slot) {
            const QByteArray& sound = fitted.extras[slot].sound;
            if (!sound.isEmpty())
                written = zip.Add(SoundEntryName(slot, sound), sound, kStored);
        }
        // Close stands first so that it runs even after a failed Add; the other way round, the
        // short circuit would skip it.
        if (!zip.Close() || !written)
            throw RichQuizError(QStringLiteral("Не удалось собрать дополнение к вопросам"));
    }
    // The second size check, now on the finished file with the manifest and the archive's headers
    // in it.
    if (bytes.size() > kRichFileLimit)
        throw RichQuizError(FilesTooLarge(quiz));
    return bytes;
}

void WriteRichQuizFile(const QString& path, const RichQuiz& quiz) {
    WriteQuestionFileBytes(path, RichQuizBytes(quiz));
}

RichQuizRead ReadRichQuiz(const QByteArray& fileBytes, const QString& name) {
    if (fileBytes.size() < kFileSize)
        throw EInOutError("Read beyond end of file");
    RichQuizRead read;
    std::memcpy(read.quiz.records.data(), fileBytes.constData(), kFileSize);
    // A file over the limit goes to ReadExtension even when no archive follows the records, so
    // that it is reported as too large and not passed over in silence. A file of exactly 18,144
    // bytes has an empty tail and returns here with state None.
    if (fileBytes.size() <= kRichFileLimit &&
        !HasArchive(QByteArrayView(fileBytes).sliced(kFileSize)))
        return read;
    // On a refusal the quiz still holds the copied records and nothing else, so the caller can use
    // it as a classic one.
    if (const std::optional<ExtensionRefusal> refusal = ReadExtension(fileBytes, read.quiz)) {
        read.state = refusal->fault == ExtensionFault::RecordsChanged ? ExtensionState::Stale
                                                                      : ExtensionState::Refused;
        read.refusal = *refusal;
        read.warning = QStringLiteral("%1: %2").arg(name, refusal->Text());
        return read;
    }
    read.state = ExtensionState::Read;
    return read;
}

QString ExtensionRefusal::Reason() const {
    switch (fault) {
    case ExtensionFault::None:
        return {};
    case ExtensionFault::RecordsChanged:
        return QStringLiteral("записи изменены другой программой");
    case ExtensionFault::FileTooLarge:
        return QStringLiteral("файл больше %1").arg(MebibytesText(kRichFileLimit));
    case ExtensionFault::Damaged:
        return QStringLiteral("архив повреждён");
    case ExtensionFault::NoManifest:
        return QStringLiteral("в архиве нет описания дополнения");
    case ExtensionFault::UnsupportedVersion:
        return QStringLiteral("версия дополнения %1 не поддерживается").arg(subject);
    case ExtensionFault::BadManifest:
        return QStringLiteral("описание дополнения повреждено");
    case ExtensionFault::TooManyEntries:
        return QStringLiteral("в архиве больше %1 файлов").arg(kRichEntryLimit);
    case ExtensionFault::UnsafeName:
        return QStringLiteral("недопустимое имя в архиве: %1").arg(subject);
    case ExtensionFault::Link:
        return QStringLiteral("ссылка в архиве: %1").arg(subject);
    case ExtensionFault::EntryTooLarge:
        return QStringLiteral("файл в архиве больше допустимого: %1").arg(subject);
    }
    // Each listed fault returns above; this covers a value outside the enumeration.
    return {};
}

QString ExtensionRefusal::Text() const {
    if (fault == ExtensionFault::None)
        return {};
    return QStringLiteral(
               "дополнение после вопросов не прочитано (%1); вопросы взяты из классических записей")
        .arg(Reason());
}

RichQuizRead ReadRichQuizFile(const QString& path) {
    // At most one byte beyond the limit is read, enough for ReadRichQuiz to see that the file is
    // too large without loading the rest. The warning gets the file's name without its folder.
    return ReadRichQuiz(ReadQuestionFileBytes(path, kRichFileLimit), QFileInfo(path).fileName());
}

} // namespace trimarka
