// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "wrappingedit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace trimarka {

namespace {

// Line breaks and tabs of a pasted or loaded text as spaces: a record's text
// is one line.
QString OneLine(QString text) {
    for (QChar& character : text) {
        if (character == QLatin1Char('\n') || character == QLatin1Char('\r') ||
            character == QLatin1Char('\t') || character == QChar::ParagraphSeparator ||
            character == QChar::LineSeparator)
            character = QLatin1Char(' ');
    }
    return text;
}

} // namespace

WrappingEdit::WrappingEdit(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    setTabChangesFocus(true);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDocumentMargin(4);
    // The box's hint shows over the area the text is typed in.
    viewport()->setProperty("parentHint", true);
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        const Wrapped wrapped = Wrap();
        if (wrapped.lines != m_shownLines || wrapped.whole != m_shownWhole) {
            m_shownLines = wrapped.lines;
            m_shownWhole = wrapped.whole;
            setVerticalScrollBarPolicy(wrapped.whole ? Qt::ScrollBarAlwaysOff
                                                     : Qt::ScrollBarAsNeeded);
            emit WantedHeightChanged();
        }
    });
}

QString WrappingEdit::text() const {
    if (!document()->isModified())
        return m_setText;
    // What was typed: no line breaks can be in it.
    return document()->toRawText();
}

void WrappingEdit::setText(const QString& text) {
    m_setText = text;
    setPlainText(OneLine(text));
    document()->setModified(false);
}

WrappingEdit::Wrapped WrappingEdit::Wrap() const {
    // An empty box shows its one line; it needs no layout (nor its font).
    if (document()->isEmpty())
        return {1, 0, true};
    // The text laid out as the box lays it out, at the width of its viewport
    // without a scroll bar, whether or not the box has been shown yet.
    const qreal margin = document()->documentMargin();
    const qreal width = std::max(1, this->width() - 2 * frameWidth()) - 2 * margin;
    QTextLayout layout(document()->toRawText(), font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    Wrapped wrapped;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid() && wrapped.lines < m_maximumLines;
         line = layout.createLine()) {
        line.setLineWidth(width);
        ++wrapped.lines;
        wrapped.height += line.height();
    }
    wrapped.whole = !layout.createLine().isValid();
    layout.endLayout();
    wrapped.lines = std::max(wrapped.lines, 1);
    return wrapped;
}

int WrappingEdit::WantedHeight(int designedHeight) const {
    const Wrapped wrapped = Wrap();
    if (wrapped.lines <= 1)
        return designedHeight;
    const qreal height = wrapped.height + 2 * document()->documentMargin() + 2 * frameWidth();
    return std::max(designedHeight, static_cast<int>(std::ceil(height)) + 1);
}

void WrappingEdit::resizeEvent(QResizeEvent* event) {
    // A scroll bar only when the text is longer than the box may grow.
    setVerticalScrollBarPolicy(Wrap().whole ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    QTextEdit::resizeEvent(event);
}

void WrappingEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void WrappingEdit::insertFromMimeData(const QMimeData* source) {
    if (source->hasText())
        insertPlainText(OneLine(source->text()));
}

} // namespace trimarka
