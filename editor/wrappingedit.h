// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTextEdit>

namespace trimarka {

// An edit box for one text of a question: plain text of any length on one
// logical line (Enter is left to the window; pasted line breaks become
// spaces), wrapped at the box's width. It asks for the height that shows
// its text whole, up to a number of lines; past that it scrolls.
//
// A text set and not edited since is given back exactly as set, whatever
// characters it holds (a record's tab, line break or no-break space shows as
// a space), so a file opened and saved keeps its bytes.
class WrappingEdit : public QTextEdit {
    Q_OBJECT

public:
    explicit WrappingEdit(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);

    // At most this many lines are shown at once; 1 keeps the designed height.
    void SetMaximumLines(int lines) { m_maximumLines = lines; }
    // The height that shows the text whole at the box's width: designedHeight
    // for one line, more for more lines up to the maximum.
    int WantedHeight(int designedHeight) const;

signals:
    // The text changed the height it wants.
    void WantedHeightChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    struct Wrapped {
        int lines = 0;      // 1..the maximum
        qreal height = 0;   // of those lines
        bool whole = false; // they hold the whole text
    };
    // The text's lines at the box's width, as many as the box may show.
    Wrapped Wrap() const;

    QString m_setText;
    int m_maximumLines = 1;
    int m_shownLines = 1;
    bool m_shownWhole = true;
};

} // namespace trimarka
