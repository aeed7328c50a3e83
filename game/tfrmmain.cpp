// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tfrmmain.h"

#include "cellpicture.h"
#include "questionpicture.h"
#include "scaledlayout.h"
#include "scorepanel.h"
#include "speedbutton.h"
#include "ui_tfrmmain.h"

#include <QFile>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <cmath>

// Copies the controller's Screen() onto the form's controls and sends clicks and mapped keys back
// through GameController::Run. A command is answered by the Changed signal, which calls Draw; Draw
// sets the widgets and then fits the long texts again. m_placed holds the geometry the layout gave
// and m_fitted the wrapped texts, and FitTexts returns to the first and rebuilds the second. The
// texts in m_fitted and the signs on the title band are painted from eventFilter. Resources, form,
// look, layout and stored places must be set up in that order. The resource function stands
// outside the namespace, as Q_INIT_RESOURCE requires.
static void InitGameResources() {
    Q_INIT_RESOURCE(game);
}

namespace trimarka {

namespace {

// Colours that are fixed, and the standard scheme's values for scheme colours
// that have no palette role.
const QColor kNavy(0x00, 0x00, 0x80);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kLime(0x00, 0xFF, 0x00);
const QColor kBlack(0x00, 0x00, 0x00);
const QColor kGradientActiveCaption(0xA6, 0xCA, 0xF0);
const QColor kDesktopBackground(0x3A, 0x6E, 0xA5);

// The title band's height in design pixels, which resizeEvent uses while the controls are not
// fitted to the window.
constexpr int kTitleBandHeight = 49;
// The smallest type of a wrapped question and variant, in design pixels, and
// the gap kept between a side's variants and above the confirm button.
constexpr int kSmallestQuestionPixels = 22;
constexpr int kSmallestVariantPixels = 20;
constexpr int kVariantGap = 8;

int ScaledPixels(int design, qreal scale) {
    return std::max(1, static_cast<int>(std::lround(design * scale)));
}

// Measures in the label's current font, so boldness has to be set before the texts are fitted. The
// place is passed in because the decision rests on the layout's geometry, not on where a fit has
// moved the label.
bool FitsOneLine(const QLabel* label, const QRect& place) {
    return QFontMetrics(label->font()).horizontalAdvance(label->text()) <= place.width();
}

// A disabled control keeps the style's greyed colours.
void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
    widget->setPalette(palette);
}

void SetBold(QLabel* label, bool bold) {
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
}

// A loudspeaker, side × side pixels, its body in colour, with its sign drawn
// over it by sign(painter, u) on a grid of 16 × 16 units of u pixels.
template <class Sign> QPixmap Speaker(int side, const QColor& colour, Sign sign) {
    QPixmap pixmap(side, side);
    // A new QPixmap has undefined contents, so it is made transparent first; what lies under the
    // sign then shows around it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // All coordinates follow side: at 32 pixels u is 2, and the body runs from x 4 to x 18.
    const qreal u = side / 16.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    const QPointF body[] = {{2 * u, 6 * u},    {5 * u, 6 * u},  {9 * u, 2.5 * u},
                            {9 * u, 13.5 * u}, {5 * u, 10 * u}, {2 * u, 10 * u}};
    painter.drawPolygon(body, 6);
    // The sign receives the painter with no pen and with colour as its brush, so it has to set a
    // pen before it draws lines.
    sign(painter, u);
    return pixmap;
}

// A loudspeaker crossed out in red, side × side pixels, its body in colour.
QPixmap MutedSpeaker(int side, const QColor& colour) {
    return Speaker(side, colour, [](QPainter& painter, qreal u) {
        painter.setPen(QPen(kRed, 1.6 * u, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(10.5 * u, 5.5 * u), QPointF(15 * u, 10.5 * u));
        painter.drawLine(QPointF(15 * u, 5.5 * u), QPointF(10.5 * u, 10.5 * u));
    });
}

// A loudspeaker sending out two waves, side × side pixels, all in colour.
QPixmap SoundingSpeaker(int side, const QColor& colour) {
    return Speaker(side, colour, [&colour](QPainter& painter, qreal u) {
        // drawArc counts in sixteenths of a degree from three o'clock, so a start of -45 * 16 and
        // a span of 90 * 16 open the waves to the right.
        painter.setPen(QPen(colour, 1.4 * u, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        // Arcs centred on the speaker's mouth, 45° above and below it.
        for (const qreal radius : {2.5 * u, 5.0 * u})
            painter.drawArc(QRectF(9 * u - radius, 8 * u - radius, 2 * radius, 2 * radius),
                            -45 * 16, 90 * 16);
    });
}

// Returns a null image when the resource does not open. ApplyLook calls it inside Guarded, so what
// decoding throws does not have to be handled here.
QImage ButtonPicture(const QString& resource) {
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    return DecodeCellPicture(file.readAll());
}

} // namespace

TfrmMAin::TfrmMAin(GameController& controller, ErrorDisplay& errors, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TfrmMAin>()), m_controller(controller),
      m_errors(errors) {
    // Must come before ApplyLook, which reads the button pictures from the resources.
    InitGameResources();
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // ApplyLook resizes the markers, so it has to run before m_placed records their geometry
    // below.
    ApplyLook();
    m_layout = std::make_unique<ScaledLayout>(
        *this, std::initializer_list<QWidget*>{ui->lbl, ui->lblHod},
        std::initializer_list<QWidget*>{ui->Label2, ui->Label3, ui->Label4, ui->Label5, ui->Label6,
                                        ui->Label7});
    // The window filters its own events and those of the controls made so far, so a key is seen
    // wherever the focus is. The picture and the score panel are made after this pass and get no
    // filter here.
    installEventFilter(this);
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);

    // Over the cells, inside the board's panel.
    m_picture = new QuestionPicture(ui->Panel1);
    m_picture->setGeometry(ui->Panel1->rect());
    // Made after the picture, so it starts above it among the panel's children; Draw raises it
    // again when either of the two is shown or hidden.
    m_scorePanel = new ScorePanel(m_controller.MatchEngine(), ui->Panel1);
    m_scorePanel->setGeometry(ui->Panel1->rect());
    // These are the controls that fitting may move. Their geometry is recorded before the first
    // fit, so that FitTexts has a place to return them to.
    for (QWidget* control : std::initializer_list<QWidget*>{
             ui->lblQuestion, ui->lblcrossA, ui->lblcrossB, ui->lblcrossC, ui->lblZeroA,
             ui->lblZeroB, ui->lblZeroC, ui->Label2, ui->Label3, ui->Label4, ui->Label5, ui->Label6,
             ui->Label7})
        m_placed.insert(control, control->geometry());
    ConnectControls();
    // Changed reports later changes only, so Draw is also called once by hand to show the present
    // state.
    connect(&m_controller, &GameController::Changed, this, &TfrmMAin::Draw);
    Draw();
}

// Defined here, where Ui::TfrmMAin and ScaledLayout are complete types, which the unique_ptr
// members need in order to delete them.
TfrmMAin::~TfrmMAin() = default;

void TfrmMAin::ConnectControls() {
    // The command is copied into the lambda, so the temporaries passed below may end at once.
    // Naming this as the context drops the connection when the window goes.
    auto runs = [this](auto* control, auto signal, KeyCommand command) {
        connect(control, signal, this, [this, command] { m_controller.Run(command); });
    };
    for (int game = 1; game <= kGameCount; ++game)
        runs(GameButton(game), &QPushButton::clicked, {KeyAction::StartGame, game});
    runs(ui->Button9, &QPushButton::clicked, {KeyAction::Confirm});
    runs(ui->SpeedButton1, &SpeedButton::clicked, {KeyAction::CrossesAnswer});
    runs(ui->SpeedButton2, &SpeedButton::clicked, {KeyAction::NoughtsAnswer});
    for (int cell = 1; cell <= kCellCount; ++cell)
        runs(CellButton(cell), &SpeedButton::clicked, {KeyAction::OpenCell, cell});
    runs(ui->SpeedButton12, &SpeedButton::clicked, {KeyAction::StopButton});
    runs(ui->SpeedButton13, &SpeedButton::clicked, {KeyAction::OpenQuestionFile});
    for (bool crossesSide : {true, false}) {
        // SideLabels hands the labels out as QLabel, so the cast below relies on each being a
        // ClickLabel in the form. Commands count variants from 1, the array from 0.
        const auto labels = SideLabels(crossesSide);
        for (int variant = 1; variant <= 3; ++variant)
            runs(static_cast<ClickLabel*>(labels[variant - 1]), &ClickLabel::clicked,
                 {crossesSide ? KeyAction::CrossesVariant : KeyAction::NoughtsVariant, variant});
    }
}

void TfrmMAin::ApplyLook() {
    // The layout keeps each font's pixel height in the property fontPixelSize,
    // as its font entries can only hold point sizes.
    for (QWidget* widget : findChildren<QWidget*>()) {
        const QVariant pixels = widget->property("fontPixelSize");
        // A widget without the property keeps the font it already has.
        if (pixels.isValid()) {
            QFont font = widget->font();
            font.setPixelSize(pixels.toInt());
            widget->setFont(font);
        }
    }
    // findChildren leaves out the form itself, so its font is set separately. Children given a
    // pixel size above keep it, as a size set on the widget outranks an inherited one.
    QFont formFont = font();
    formFont.setPixelSize(property("fontPixelSize").toInt());
    setFont(formFont);

    const QPalette scheme = QGuiApplication::palette();
    SetColour(this, QPalette::Window, scheme.color(QPalette::Button));
    SetColour(this, QPalette::WindowText, scheme.color(QPalette::WindowText));

    SetColour(ui->lbl, QPalette::WindowText, kGradientActiveCaption);
    SetColour(ui->lbl, QPalette::Window, scheme.color(QPalette::ButtonText));
    SetColour(ui->lblHod, QPalette::WindowText, kLime);
    SetColour(ui->lblHod, QPalette::Window, kBlack);
    for (QLabel* label :
         {ui->lblQuestion, static_cast<QLabel*>(ui->lblcrossA), static_cast<QLabel*>(ui->lblcrossB),
          static_cast<QLabel*>(ui->lblcrossC), static_cast<QLabel*>(ui->lblZeroA),
          static_cast<QLabel*>(ui->lblZeroB), static_cast<QLabel*>(ui->lblZeroC)})
        SetColour(label, QPalette::WindowText, kNavy);
    for (QLabel* marker :
         {ui->Label2, ui->Label3, ui->Label4, ui->Label5, ui->Label6, ui->Label7}) {
        SetColour(marker, QPalette::WindowText, kRed);
        // The size depends on the font, so this has to follow the loop that sets the pixel
        // heights.
        marker->adjustSize();
    }
    for (int game = 1; game <= kGameCount; ++game)
        SetColour(GameButton(game), QPalette::ButtonText, scheme.color(QPalette::Link));
    SetColour(ui->Button9, QPalette::ButtonText, kNavy);
    for (int cell = 1; cell <= kCellCount; ++cell)
        SetColour(CellButton(cell), QPalette::ButtonText, kDesktopBackground);

    // One guard covers all four pictures: a throw at one skips those after it.
    Guarded(m_errors, [this] {
        ui->SpeedButton1->SetGlyph(ButtonPicture(QStringLiteral(":/pictures/cross.bmp")));
        ui->SpeedButton2->SetGlyph(ButtonPicture(QStringLiteral(":/pictures/nought.bmp")));
        ui->SpeedButton12->SetGlyph(ButtonPicture(QStringLiteral(":/pictures/stop.bmp")));
        ui->SpeedButton13->SetGlyph(ButtonPicture(QStringLiteral(":/pictures/folder.bmp")));
    });
}

void TfrmMAin::ShowMaximizedOnWorkArea(QScreen& screen, bool fit) {
    setScreen(&screen);
    // The size must be set before SetFitToWindow, which fits the controls into size().
    setGeometry(screen.availableGeometry());
    SetFitToWindow(fit);
    showMaximized();
}

void TfrmMAin::SetFitToWindow(bool fit) {
    // The flag decides what later resizes do. The layout is also applied at once, since no resize
    // need follow; a default LayoutFit gives the design geometry.
    m_fitToWindow = fit;
    ApplyLayout(fit ? FitInto(size()) : LayoutFit{});
}

void TfrmMAin::ApplyLayout(const LayoutFit& fit) {
    // The layout places every control as it placed them before fitting.
    for (auto placed = m_placed.cbegin(); placed != m_placed.cend(); ++placed)
        placed.key()->setGeometry(placed.value());
    m_layout->Apply(fit, size());
    // The new places must be stored before FitTexts runs, because it moves the controls back to
    // them and measures the texts against them.
    for (auto placed = m_placed.begin(); placed != m_placed.end(); ++placed)
        placed.value() = placed.key()->geometry();
    FitTexts();
}

QWidget& TfrmMAin::TitleBand() const {
    return *ui->lbl;
}

// --- Drawing ----------------------------------------------------------------

void TfrmMAin::Draw() {
    // The whole state is read anew at each change. Several steps below first compare it with what
    // is shown, so a signal that changes little causes little repainting.
    const AudienceScreen& screen = m_controller.Screen();
    for (int game = 1; game <= kGameCount; ++game)
        GameButton(game)->setEnabled(screen.gameButtonEnabled[game - 1]);
    ui->lbl->setText(screen.header);
    ui->lblHod->setText(screen.status);
    ui->lblQuestion->setText(screen.question);
    for (bool crossesSide : {true, false}) {
        const auto labels = SideLabels(crossesSide);
        for (int variant = 0; variant < 3; ++variant) {
            const AudienceVariant& shown = screen.Side(crossesSide)[variant];
            labels[variant]->setText(shown.text);
            // Boldness changes the width of the text, so it is settled before FitTexts measures
            // the labels.
            if (labels[variant]->font().bold() != shown.bold)
                SetBold(labels[variant], shown.bold);
        }
    }
    for (int cell = 1; cell <= kCellCount; ++cell) {
        SpeedButton* button = CellButton(cell);
        const AudienceCell& shown = screen.cells[cell - 1];
        button->setText(shown.caption);
        // cacheKey names an image's data, so an unchanged picture is recognised without comparing
        // pixels; copies that share data share the key, and null images have key 0.
        if (button->Glyph().cacheKey() != shown.picture.cacheKey())
            button->SetGlyph(shown.picture);
    }
    FitTexts();
    m_picture->Show(screen.picture, screen.pictureLetter);
    // Equality here means disagreement: hidden while it should be shown, or shown while it should
    // be hidden. isVisible would not do, as it is also false while the window itself is not on
    // screen.
    if (m_picture->isHidden() == screen.pictureShown) {
        m_picture->setGeometry(ui->Panel1->rect());
        m_picture->setVisible(screen.pictureShown);
        m_scorePanel->raise();
    }
    // The signs are painted in eventFilter from the controller's state, so the band needs a
    // repaint only when one of them has changed.
    if (m_muteShown != screen.muted || m_soundSignShown != screen.soundSign) {
        m_muteShown = screen.muted;
        m_soundSignShown = screen.soundSign;
        ui->lbl->update();
    }
    // As with the picture, equality means that the panel has to be switched. A panel that stays
    // shown is repainted at each change, as it works from the match engine and gets no data from
    // here.
    if (m_scorePanel->isHidden() == screen.scoreShown) {
        m_scorePanel->setGeometry(ui->Panel1->rect());
        m_scorePanel->setVisible(screen.scoreShown);
        m_scorePanel->raise();
    } else if (screen.scoreShown)
        m_scorePanel->update();
    // The controller counts opacity from 0 to 255 and Qt from 0 to 1, so 51 becomes 0.2. The field
    // starts at 255, so a window that was never faded is left alone.
    if (m_opacityShown != screen.opacity) {
        m_opacityShown = screen.opacity;
        setWindowOpacity(m_opacityShown / 255.0);
    }
}

void TfrmMAin::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // Qt does not support exceptions leaving an event handler, so the work runs inside the guard.
    Guarded(m_errors, [this] { FormPaint(); });
}

void TfrmMAin::FormPaint() {
    // Each paint gives the status band the width of the title band and keeps its height. Resizing
    // a widget to the size it already has does nothing, so this does not set off paints without
    // end.
    ui->lblHod->resize(ui->lbl->width(), ui->lblHod->height());
}

void TfrmMAin::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // In fitted mode the whole layout is worked out for the new size. Otherwise only the title
    // band is stretched here, and the other controls keep their places.
    if (m_fitToWindow)
        ApplyLayout(FitInto(size()));
    else
        ui->lbl->setGeometry(0, 0, width(), kTitleBandHeight);
}

// --- Long texts -------------------------------------------------------------

void TfrmMAin::FitTexts() {
    // The last fit is undone first, so that the functions below start from the layout's geometry;
    // a text that has become short needs nothing more.
    for (auto placed = m_placed.cbegin(); placed != m_placed.cend(); ++placed)
        if (placed.key()->geometry() != placed.value())
            placed.key()->setGeometry(placed.value());
    // update only queues a paint. By the time it runs, the label is either back in m_fitted with a
    // new wrapping or draws its own text again.
    for (auto fitted = m_fitted.cbegin(); fitted != m_fitted.cend(); ++fitted)
        fitted.key()->update();
    m_fitted.clear();
    if (ui->lblQuestion->autoFillBackground())
        ui->lblQuestion->setAutoFillBackground(false);
    FitQuestion();
    FitVariants(true);
    FitVariants(false);
}

void TfrmMAin::FitQuestion() {
    QLabel* label = ui->lblQuestion;
    const QRect own = m_placed.value(label);
    // A question that fits on one line stays out of m_fitted, so the label draws it itself.
    if (label->text().isEmpty() || FitsOneLine(label, own))
        return;
    const qreal scale = m_layout->Fit().scale;
    const int largest = label->font().pixelSize();
    // Never above the label's own size, so that FitText has at least one size to try: at scale 1.5
    // the floor would be 33, but a font of 30 lowers it to 30.
    const int smallest = std::min(largest, ScaledPixels(kSmallestQuestionPixels, scale));
    FittedText fitted =
        FitText(label->text(), label->font(), own.width(), own.height(), largest, smallest);
    // The question grows upwards only when its own place would need several lines or a cut. If a
    // smaller size is enough to keep it on one line, it stays where it is.
    if (fitted.cut || fitted.lines.size() > 1) {
        // Over the game buttons, which wait while a question is open (the
        // label lies above them, being made after them; a raise would lift
        // it over the blank curtain too).
        const int top = ui->Button2->geometry().top();
        label->setGeometry(QRect(QPoint(own.left(), top), own.bottomRight()));
        // Without a filled background the game buttons would show between the lines.
        label->setAutoFillBackground(true);
        // The higher place may allow a larger size than the first attempt, so the search starts
        // again from largest.
        fitted =
            FitText(label->text(), label->font(), own.width(), label->height(), largest, smallest);
    }
    // Recorded even for a single line, since the label itself would draw that line at its full
    // size.
    m_fitted.insert(label, fitted);
    label->update();
}

void TfrmMAin::FitVariants(bool crossesSide) {
    const auto labels = SideLabels(crossesSide);
    // One long variant is enough to lay out all three again, because they share one size and each
    // may push down those below it.
    bool fits = true;
    for (QLabel* label : labels)
        fits = fits && FitsOneLine(label, m_placed.value(label));
    if (fits)
        return;
    const qreal scale = m_layout->Fit().scale;
    // The first label supplies the column's left-over measures for all three: its width here and
    // its font size below.
    const QRect column = m_placed.value(labels[0]);
    const int bottom = ui->Button9->geometry().top() - ScaledPixels(kVariantGap, scale);
    const int gap = ScaledPixels(kVariantGap, scale);
    const int largest = labels[0]->font().pixelSize();
    const int smallest = std::min(largest, ScaledPixels(kSmallestVariantPixels, scale));

    std::array<FittedText, 3> texts;
    std::array<int, 3> tops{};
    // Each variant from its own row down, or below the one before it.
    const auto place = [&] {
        int next = 0;
        for (int variant = 0; variant < 3; ++variant) {
            // With rows at 100, 150 and 200, a gap of 8 and texts 80, 30 and 30 high, the tops
            // become 100, 188 and 226, and the last text ends at 256.
            tops[variant] = std::max(m_placed.value(labels[variant]).top(), next);
            next = tops[variant] + texts[variant].Height() + gap;
        }
        return tops[2] + texts[2].Height() <= bottom;
    };
    bool placed = false;
    // smallest is at most largest, so at least one pass runs and texts is filled before the loop
    // that cuts lines reads it.
    for (int size = largest; size >= smallest && !placed; --size) {
        for (int variant = 0; variant < 3; ++variant)
            texts[variant] =
                WrapText(labels[variant]->text(), labels[variant]->font(), size, column.width());
        placed = place();
    }
    // At the smallest size the longest give up lines, each keeping one.
    while (!placed) {
        // max_element returns the first of equals, so line counts of 3, 3 and 1 go to 2, 3, 1,
        // then 2, 2, 1, and so on until the three fit.
        const auto longest = std::max_element(texts.begin(), texts.end(),
                                              [](const FittedText& a, const FittedText& b) {
                                                  return a.lines.size() < b.lines.size();
                                              });
        // With one line each there is nothing left to give up. The loop has to end here even if
        // the last variant still reaches below bottom.
        if (longest->lines.size() <= 1)
            break;
        const int variant = static_cast<int>(longest - texts.begin());
        *longest = CutToLines(*longest, labels[variant]->font(), column.width(),
                              static_cast<int>(longest->lines.size()) - 1);
        placed = place();
    }

    // Listed in the order of SideLabels, so the same index pairs a marker with its variant.
    const std::array<QLabel*, 3> markers =
        crossesSide ? std::array<QLabel*, 3>{ui->Label2, ui->Label3, ui->Label5}
                    : std::array<QLabel*, 3>{ui->Label4, ui->Label6, ui->Label7};
    for (int variant = 0; variant < 3; ++variant) {
        QLabel* label = labels[variant];
        const QRect own = m_placed.value(label);
        // A short text does not make the label lower than the place the layout gave it.
        const int height = std::max(own.height(), texts[variant].Height());
        label->setGeometry(own.left(), tops[variant], own.width(), height);
        const QRect marker = m_placed.value(markers[variant]);
        // The marker keeps its distance from its variant's top: with a row at 150 and a marker at
        // 155, a variant moved to 188 puts the marker at 193.
        markers[variant]->move(marker.left(), marker.top() - own.top() + tops[variant]);
        // All three are recorded, also those that would fit on one line, because they must be
        // drawn at the shared size.
        m_fitted.insert(label, texts[variant]);
        label->update();
    }
}

void TfrmMAin::PaintFitted(QLabel* label, const FittedText& text) {
    QPainter painter(label);
    QFont font = label->font();
    font.setPixelSize(text.pixelSize);
    painter.setFont(font);
    painter.setPen(label->palette().color(QPalette::WindowText));
    const bool centred = label == ui->lblQuestion;
    // The question's lines are centred as a block: two lines of 30 in a label 120 high start at
    // 30. Variants start at 0, since FitVariants has already placed the label's top.
    const int top = centred ? (label->height() - text.Height()) / 2 : 0;
    for (int line = 0; line < text.lines.size(); ++line)
        painter.drawText(QRect(0, top + line * text.lineHeight, label->width(), text.lineHeight),
                         (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter,
                         text.lines[line]);
}

void TfrmMAin::DrawMuteMark() {
    // A band 49 high gives a side of 32, drawn 8 from the top and 48 from the right edge.
    const int side = std::max(8, ui->lbl->height() * 2 / 3);
    QPainter painter(ui->lbl);
    painter.drawPixmap(ui->lbl->width() - side - side / 2, (ui->lbl->height() - side) / 2,
                       MutedSpeaker(side, ui->lbl->palette().color(QPalette::WindowText)));
}

void TfrmMAin::DrawSoundSign() {
    // As large as the band allows: the class is to notice it.
    const int side = std::max(8, ui->lbl->height());
    QPainter painter(ui->lbl);
    // Stands at the left end, opposite the mute mark, so both can show at once. A band 49 high
    // gives a side of 49 at x 12.
    painter.drawPixmap(side / 4, (ui->lbl->height() - side) / 2, SoundingSpeaker(side, kLime));
}

// --- Input ----------------------------------------------------------------

bool TfrmMAin::eventFilter(QObject* watched, QEvent* event) {
    // Calling event directly bypasses the event filters, so the label's paint does not come back
    // here. The cast is needed because event is protected in QLabel but public in QObject.
    if (watched == ui->lbl && event->type() == QEvent::Paint &&
        (m_controller.Screen().muted || m_controller.Screen().soundSign)) {
        // The band first, the signs over it.
        static_cast<QObject*>(ui->lbl)->event(event);
        if (m_controller.Screen().muted)
            DrawMuteMark();
        if (m_controller.Screen().soundSign)
            DrawSoundSign();
        // The label has already painted itself above. Letting the event go on would paint it a
        // second time, over the signs.
        return true;
    }
    if (event->type() == QEvent::Paint) {
        // For a widget that is no label the cast gives null, which is not a key of m_fitted, so
        // its paint goes on as usual.
        if (const auto fitted = m_fitted.constFind(qobject_cast<QLabel*>(watched));
            fitted != m_fitted.cend()) {
            PaintFitted(fitted.key(), fitted.value());
            return true;
        }
    }
    // The panel's two overlays are sized by hand, so they have to follow each change of its size.
    if (watched == ui->Panel1 && event->type() == QEvent::Resize) {
        m_scorePanel->setGeometry(ui->Panel1->rect());
        m_picture->setGeometry(ui->Panel1->rect());
    }
    // When this returns true the event ends here, so the focused control does not act on the same
    // key as well.
    if (RunKeyPress(*event, [this](const KeyCommand& command) { m_controller.Run(command); }))
        return true;
    return QWidget::eventFilter(watched, event);
}

// --- Controls -------------------------------------------------------------

SpeedButton* TfrmMAin::CellButton(int cell) const {
    // Cells count from 1 to kCellCount, and the caller must keep to that range: cell 1 is
    // SpeedButton3 and cell 9 is SpeedButton11.
    SpeedButton* const buttons[kCellCount] = {
        ui->SpeedButton3, ui->SpeedButton4, ui->SpeedButton5,  ui->SpeedButton6,  ui->SpeedButton7,
        ui->SpeedButton8, ui->SpeedButton9, ui->SpeedButton10, ui->SpeedButton11,
    };
    return buttons[cell - 1];
}

QPushButton* TfrmMAin::GameButton(int game) const {
    // Games count from 1 to kGameCount: game 1 is Button2 and game 7 is Button8.
    QPushButton* const buttons[kGameCount] = {
        ui->Button2, ui->Button3, ui->Button4, ui->Button5, ui->Button6, ui->Button7, ui->Button8,
    };
    return buttons[game - 1];
}

// The order within a side is fixed: Draw, the click commands and the markers in FitVariants all
// match variants by this index.
std::array<QLabel*, 3> TfrmMAin::SideLabels(bool crossesSide) const {
    if (crossesSide)
        return {ui->lblcrossA, ui->lblcrossB, ui->lblcrossC};
    return {ui->lblZeroA, ui->lblZeroB, ui->lblZeroC};
}

} // namespace trimarka
