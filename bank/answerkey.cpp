// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "answerkey.h"

#include "picturedecoder.h"
#include "quizbuilder.h"

#include "wholefile.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <stdexcept>

namespace trimarka {

namespace {

// Draws the answer sheet of a quiz, game by game, and can save it as a PDF. For a game the painter
// first tries type sizes by running the cell layout without drawing, then prints the heading and
// runs the same layout again to draw, so measured and printed heights agree. The scale and the
// running vertical position are shared state: the scale has to be settled before the cells are
// drawn, and the heading sets the position that the cells then move down. Plain records are
// wrapped in a rich quiz, so both kinds take one path.
const QColor kRightFill(0xdc, 0xf2, 0xdc);
const QColor kRightFrame(0x1b, 0x6e, 0x20);
const QColor kQuiet(0x40, 0x40, 0x40);
const QColor kWarning(0xb0, 0x00, 0x00);

QFont KeyFont(double points, bool bold = false, bool italic = false) {
    QFont font;
    // The families are tried in this order, so a machine without the first still gets a sans serif
    // face.
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("DejaVu Sans")});
    // Sizes are in points, so the type keeps its printed size whatever the resolution of the
    // device.
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// A text wrapped to a width, at word boundaries where it can be and anywhere
// where a word is wider than the width.
class TextBlock {
public:
    // The device goes into the layout so that the text is measured at its resolution; heights
    // measured for a screen would not match the page.
    TextBlock(const QString& text, const QFont& font, double width, QPaintDevice* device)
        : m_layout(text, font, device) {
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_layout.setTextOption(option);
        m_layout.beginLayout();
        for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
            // The width comes first: it is what breaks the text into this line, and the line's
            // height is known only after that.
            line.setLineWidth(width);
            line.setPosition(QPointF(0, m_height));
            m_height += line.height();
        }
        m_layout.endLayout();
    }
    double Height() const { return m_height; }
    void Draw(QPainter& painter, QPointF at, const QColor& color) const {
        painter.setPen(color);
        m_layout.draw(&painter, at);
    }

private:
    QTextLayout m_layout;
    double m_height = 0;
};

// The three variants of a cell, each in its box.
struct VariantBoxes {
    // Optional because a TextBlock cannot exist without a text; for an empty cell all three stay
    // unset and are not drawn.
    std::array<std::optional<TextBlock>, 3> blocks;
    // From the top left of the variants.
    std::array<QRectF, 3> boxes;
    double height = 0;
};

// Paints one key. It keeps references to the device and the quiz, so both must outlive it.
class KeyPainter {
public:
    // m_mm is the number of device units in a millimetre: at 300 dots an inch it is 300 / 25.4,
    // about 11.8. The page starts at 0, 0 because the painter's origin lies inside the margins.
    KeyPainter(QPagedPaintDevice& device, const RichQuiz& quiz, const QString& title)
        : m_device(device), m_quiz(quiz), m_title(title), m_mm(device.logicalDpiY() / 25.4),
          m_page(0, 0, device.width(), device.height()) {}

    // Pictures are decoded once, before any layout, because Entry runs several times for a cell
    // while the type size is sought. Beginning to paint opens the first page, so a new page is
    // asked for only from the second game on.
    bool Paint() {
        // A picture that cannot be decoded is left out; its question prints.
        for (int slot = 0; slot < kRecordCount; ++slot)
            if (const QByteArray& bytes = m_quiz.extras[static_cast<std::size_t>(slot)].picture;
                !bytes.isEmpty())
                m_pictures[static_cast<std::size_t>(slot)] =
                    PictureInColour(DecodePicture(bytes).image);
        if (!m_painter.begin(&m_device))
            return false;
        for (int game = 1; game <= kGameCount; ++game) {
            if (game > 1)
                m_device.newPage();
            FitGame(game);
            Heading(game, false);
            for (int cell = 0; cell < kCellCount; ++cell)
                Entry(game, cell);
        }
        return m_painter.end();
    }

private:
    // The largest type, down to kSmallestScale of the full size, at which the
    // game's nine cells fit under its heading on one page: a question in 7.6
    // points, a variant in 7.2, the print of a footnote, is what the longest
    // whole texts of a game need on A4. Smaller type than that would not read
    // well on paper: the game goes on to another page.
    void FitGame(int game) {
        constexpr double kSmallestScale = 0.45;
        // Room is what the first page of the game leaves under its heading; the heading itself
        // does not shrink with the scale.
        const double room = m_page.bottom() - HeadingBottom(game);
        // The field itself is the loop variable because Entry and Mm read it, so the return below
        // leaves the fitting scale in place. Full size is tried first, then steps of 0.05: at 0.6
        // a question of 17 points is set in 10.2.
        for (m_scale = 1; m_scale > kSmallestScale; m_scale -= 0.05) {
            double height = 0;
            for (int cell = 0; cell < kCellCount; ++cell)
                height += Entry(game, cell, false);
            if (height <= room)
                return;
        }
        // Nothing tried has fitted, so the entries are drawn at the smallest size and Entry breaks
        // the page where the room ends.
        m_scale = kSmallestScale;
    }

    // Game 2 with a title gives «Гейм 2 — title», and the page it runs on to adds «(продолжение)».
    // Games count from 1, the titles from 0.
    QString HeadingText(int game, bool continued) const {
        const QString& title = m_quiz.titles[static_cast<std::size_t>(game - 1)];
        QString name = QStringLiteral("Гейм %1").arg(game);
        if (!title.isEmpty())
            name += QStringLiteral(" — ") + title;
        return continued ? QStringLiteral("%1 (продолжение)").arg(name) : name;
    }

    // Must give the same position as Heading leaves in m_y: its 1.5 mm above the rule and 3 mm
    // below make the 4.5 here. If one changes without the other, FitGame reckons with the wrong
    // room.
    double HeadingBottom(int game) const {
        const TextBlock heading(HeadingText(game, false), KeyFont(24, true), m_page.width() * 0.6,
                                &m_device);
        return m_page.top() + heading.Height() + 4.5 * m_mm;
    }

    // mm millimetres of the full-size key at the game's scale, in device units.
    double Mm(double mm) const { return mm * m_mm * m_scale; }

    // Starts a page and leaves m_y where its first entry goes. Sizes here use m_mm and not Mm, so
    // headings look alike at every scale. The game's name wraps at 60% of the width, which leaves
    // the right side to the quiz title.
    void Heading(int game, bool continued) {
        const TextBlock heading(HeadingText(game, continued), KeyFont(24, true),
                                m_page.width() * 0.6, &m_device);
        heading.Draw(m_painter, m_page.topLeft(), Qt::black);
        m_painter.setFont(KeyFont(11));
        m_painter.setPen(kQuiet);
        m_painter.drawText(QRectF(m_page.left(), m_page.top(), m_page.width(), heading.Height()),
                           Qt::AlignRight | Qt::AlignBottom,
                           QStringLiteral("Ответы · %1").arg(m_title));
        m_y = m_page.top() + heading.Height() + 1.5 * m_mm;
        m_painter.setPen(QPen(Qt::black, 0.5 * m_mm));
        m_painter.drawLine(QPointF(m_page.left(), m_y), QPointF(m_page.right(), m_y));
        m_y += 3 * m_mm;
    }

    // Draws the cell's entry below the last one, on a new page where it does
    // not fit; with draw false, only gives its height.
    double Entry(int game, int cell, bool draw = true) {
        // Records count from 1, while the arrays of the quiz count from 0, hence k - 1 below.
        const int k = RecordOf(game, cell);
        const RecordTexts taken = m_quiz.TextsOf(k - 1);
        const std::array<QString, 4>& texts = taken.texts;
        const bool empty = taken.IsBlank();
        const std::int32_t right = taken.right;
        const QImage& picture = m_pictures[static_cast<std::size_t>(k - 1)];

        const double letterSide = Mm(14);
        const double left = m_page.left() + letterSide + Mm(4);
        // A picture stands small at the right of its question.
        const double pictureSide = picture.isNull() ? 0 : Mm(30);
        // At full scale a picture takes 33 mm from the text, 30 for itself and 3 for the gap, so
        // the question and variants wrap beside it.
        const double width = m_page.right() - left - (picture.isNull() ? 0 : pictureSide + Mm(3));

        const TextBlock question(empty ? QStringLiteral("пустая клетка") : texts[0],
                                 KeyFont(17 * m_scale, !empty, empty), width, &m_device);
        // A question with a sound says so under it, naming the file as an
        // export names it.
        const QByteArray& sound = m_quiz.extras[static_cast<std::size_t>(k - 1)].sound;
        // Laid out even without a sound; its height is counted, and the line drawn, only where
        // there is one.
        const TextBlock soundLine(
            sound.isEmpty()
                ? QString()
                : QStringLiteral("Звук: %1").arg(ExportedFileName(k, SoundSuffix(sound))),
            KeyFont(13 * m_scale, false, true), width, &m_device);
        const double soundHeight = sound.isEmpty() ? 0 : Mm(1) + soundLine.Height();
        const std::unique_ptr<VariantBoxes> variants =
            empty ? std::make_unique<VariantBoxes>() : LayOutVariants(texts, right, width);
        // Zero means that no variant is marked; another value outside 1 to 3 is shown as it
        // stands. In both cases no variant gets the box, as none has that number.
        QString warning;
        if (!empty && right == 0)
            warning = QStringLiteral("правильный вариант не отмечен");
        else if (!empty && (right < 1 || right > 3))
            warning = QStringLiteral("правильный вариант %1, а не 1, 2 или 3").arg(right);
        const TextBlock note(warning, KeyFont(14 * m_scale, true), width, &m_device);
        const double noteHeight = warning.isEmpty() ? 0 : note.Height() + Mm(1);

        // These gaps have to match the steps that y takes in the drawing below: 1 mm before the
        // sound, 2 before the variants, 1 before the warning.
        const double textHeight =
            question.Height() + soundHeight + (empty ? 0 : Mm(2) + variants->height) + noteHeight;
        // The letter, the text and the picture stand side by side, so the tallest decides. The 4
        // mm added separate the entries, with the thin rule in their middle.
        const double height = std::max({letterSide, textHeight, pictureSide}) + Mm(4);
        // Up to here the painter is untouched, which lets FitGame call this as often as it needs,
        // even at other scales.
        if (!draw)
            return height;
        // An entry moves to the next page whole and is not split. Heading resets m_y, so positions
        // are worked out only after this point.
        if (m_y + height > m_page.bottom()) {
            m_device.newPage();
            Heading(game, true);
        }

        const QRectF letterBox(m_page.left(), m_y, letterSide, letterSide);
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(QColor(0xe8, 0xe8, 0xe8));
        m_painter.drawRoundedRect(letterBox, Mm(1.5), Mm(1.5));
        m_painter.setFont(KeyFont(30 * m_scale, true));
        m_painter.setPen(Qt::black);
        m_painter.drawText(letterBox, Qt::AlignCenter, bank::CellLetter(cell));

        if (!picture.isNull()) {
            // Scaled to touch the square from inside, small pictures enlarged too: 400 by 200
            // pixels become 30 by 15 mm at full scale.
            const QSizeF fitted =
                QSizeF(picture.size())
                    .scaled(QSizeF(pictureSide, pictureSide), Qt::KeepAspectRatio);
            const QRectF frame(m_page.right() - pictureSide, m_y, pictureSide, pictureSide);
            QRectF target(QPointF(), fitted);
            // Centring places the picture across the square; moving its top afterwards lines it up
            // with the first line of the question.
            target.moveCenter(frame.center());
            target.moveTop(m_y);
            m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
            m_painter.drawImage(target, picture);
            m_painter.setPen(QPen(QColor(0xbb, 0xbb, 0xbb), 0.2 * m_mm));
            // The brush still holds the grey of the letter's box and would paint over the picture
            // just drawn.
            m_painter.setBrush(Qt::NoBrush);
            m_painter.drawRect(target);
        }

        double y = m_y;
        question.Draw(m_painter, QPointF(left, y), empty ? kQuiet : Qt::black);
        y += question.Height();
        if (!sound.isEmpty())
            soundLine.Draw(m_painter, QPointF(left, y + Mm(1)), kQuiet);
        y += soundHeight;
        if (!empty) {
            y += Mm(2);
            for (int v = 1; v <= 3; ++v) {
                const auto i = static_cast<std::size_t>(v - 1);
                // The boxes were laid out from 0, 0, so they move to where the question and the
                // sound line end.
                const QRectF box = variants->boxes[i].translated(left, y);
                if (v == right) {
                    m_painter.setPen(QPen(kRightFrame, Mm(0.6)));
                    m_painter.setBrush(kRightFill);
                    m_painter.drawRoundedRect(box, Mm(1), Mm(1));
                }
                // The text goes on after the fill, and inset by the same padding that narrowed its
                // width in LayOutVariants.
                variants->blocks[i]->Draw(m_painter, box.topLeft() + QPointF(pad(), pad()),
                                          v == right ? Qt::black : kQuiet);
            }
            y += variants->height;
        }
        if (!warning.isEmpty())
            note.Draw(m_painter, QPointF(left, y + Mm(1)), kWarning);

        m_y += height;
        // The last cell of a game has no neighbour below, so no rule follows it.
        if (cell + 1 < kCellCount) {
            m_painter.setPen(QPen(QColor(0xbb, 0xbb, 0xbb), 0.2 * m_mm));
            m_painter.drawLine(QPointF(m_page.left(), m_y - Mm(2)),
                               QPointF(m_page.right(), m_y - Mm(2)));
        }
        return height;
    }

    double pad() const { return Mm(1.5); }

    // Side by side, or one under another where texts are long.
    std::unique_ptr<VariantBoxes> LayOutVariants(const std::array<QString, 4>& texts, int right,
                                                 double width) {
        const auto layOut = [&](bool stacked) {
            auto variants = std::make_unique<VariantBoxes>();
            const double gap = Mm(stacked ? 1.5 : 3);
            // Two gaps are shared out among three columns: of 150 mm at full scale, 144 are left,
            // so the boxes are 48 wide and start at 0, 51 and 102.
            const double boxWidth = stacked ? width : (width - 2 * gap) / 3;
            for (int v = 1; v <= 3; ++v) {
                const auto i = static_cast<std::size_t>(v - 1);
                // The three values go in with one call, so a «%1» inside a variant's text is
                // printed as it is and not replaced.
                const QString text = QStringLiteral("%1%2) %3")
                                         .arg(v == right ? QStringLiteral("✔ ") : QString(),
                                              QString::number(v), texts[i + 1]);
                variants->blocks[i].emplace(text, KeyFont(16 * m_scale, v == right),
                                            boxWidth - 2 * pad(), &m_device);
                const double boxHeight = variants->blocks[i]->Height() + 2 * pad();
                if (stacked) {
                    variants->boxes[i] = QRectF(0, variants->height, boxWidth, boxHeight);
                    variants->height += boxHeight + (v < 3 ? gap : 0);
                } else {
                    // The height stays 0 until the tallest of the three is known; the loop below
                    // then gives it to all of them.
                    variants->boxes[i] = QRectF((v - 1) * (boxWidth + gap), 0, boxWidth, 0);
                    variants->height = std::max(variants->height, boxHeight);
                }
            }
            if (!stacked)
                for (QRectF& box : variants->boxes)
                    box.setHeight(variants->height);
            return variants;
        };
        auto sideBySide = layOut(false);
        // If the columns need 50 mm, stacking is chosen up to 62.5. Three variants of one line
        // each take about three times the height when stacked, so they stay side by side.
        auto stacked = layOut(true);
        // A line of its own reads faster than a narrow column: worth a little room.
        return stacked->height <= 1.25 * sideBySide->height ? std::move(stacked)
                                                            : std::move(sideBySide);
    }

    QPagedPaintDevice& m_device;
    const RichQuiz& m_quiz;
    // By slot from 0; null where the slot has no picture or its bytes could not be decoded, and
    // the layout then gives the text the full width.
    std::array<QImage, kRecordCount> m_pictures;
    QString m_title;
    QPainter m_painter;
    double m_mm;
    QRectF m_page;
    // Top of the next entry, set by Heading and moved down by Entry as it draws, not as it
    // measures.
    double m_y = 0;
    // Set anew for each game by FitGame.
    double m_scale = 1;
};

} // namespace

bool PaintAnswerKey(QPagedPaintDevice& device, const QuestionRecords& records,
                    const QString& title) {
    RichQuiz quiz;
    quiz.records = records;
    return PaintAnswerKey(device, quiz, title);
}

bool PaintAnswerKey(QPagedPaintDevice& device, const RichQuiz& quiz, const QString& title) {
    return KeyPainter(device, quiz, title).Paint();
}

void WriteAnswerKeyPdf(const QString& path, const QuestionRecords& records, const QString& title) {
    RichQuiz quiz;
    quiz.records = records;
    WriteAnswerKeyPdf(path, quiz, title);
}

void WriteAnswerKeyPdf(const QString& path, const RichQuiz& quiz, const QString& title) {
    // The callback answers with an empty string when the document is complete and with the reason
    // when it is not.
    WriteWholeFile(path, [&](QIODevice& file) {
        QPdfWriter pdf(&file);
        pdf.setTitle(QStringLiteral("Ответы: %1").arg(title));
        pdf.setCreator(QStringLiteral("Тримарка"));
        // Has to be set before painting, as KeyPainter takes its millimetre from it once, when
        // constructed.
        pdf.setResolution(300);
        // A4 less these margins leaves 182 by 273 mm, and that area is what the painter sees as
        // its page.
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(14, 12, 14, 12), QPageLayout::Millimeter));
        return PaintAnswerKey(pdf, quiz, title) ? QString() : QStringLiteral("PDF не рисуется");
    });
}

} // namespace trimarka
