// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QProxyStyle>

class QWidget;

namespace trimarka {

// Tooltips the editor's way: shown 500 ms after the mouse comes to rest.
class EditorStyle : public QProxyStyle {
    Q_OBJECT

public:
    static constexpr int kToolTipDelayMs = 500;

    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

// Shows the hints of a window's controls, each for 2.5 s. A control shows its
// own tooltip; a control without one shows nothing, unless its boolean property
// "parentHint" is set: then it shows the tooltip of its nearest ancestor that
// has one. A window's own tooltip is shown only that way, never over the window
// itself.
class HintFilter : public QObject {
    Q_OBJECT

public:
    static constexpr int kHideAfterMs = 2500;

    using QObject::QObject;
    // Watches root and every widget inside it at the time of the call.
    void Watch(QWidget* root);
    // The text a tooltip request on widget shows; empty for none.
    static QString HintFor(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace trimarka
