// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hints.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QVariant>
#include <QWidget>

namespace trimarka {

// Sets how soon a tooltip appears and decides which text it shows. Once Watch has installed a
// HintFilter on a window's widgets, the filter catches their tooltip requests, gets the text from
// HintFor and shows or hides the tip itself. EditorStyle changes the wake-up delay alone and
// leaves other style hints to its base.
int EditorStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                           QStyleHintReturn* returnData) const {
    if (hint == SH_ToolTip_WakeUpDelay)
        return kToolTipDelayMs;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void HintFilter::Watch(QWidget* root) {
    root->installEventFilter(this);
    const auto children = root->findChildren<QWidget*>();
    for (QWidget* child : children)
        child->installEventFilter(this);
}

QString HintFilter::HintFor(const QWidget* widget) {
    if (!widget->isWindow() && !widget->toolTip().isEmpty())
        return widget->toolTip();
    if (widget->isWindow() || !widget->property("parentHint").toBool())
        return {};
    for (const QWidget* ancestor = widget->parentWidget(); ancestor;
         ancestor = ancestor->parentWidget()) {
        if (!ancestor->toolTip().isEmpty())
            return ancestor->toolTip();
    }
    return {};
}

bool HintFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    const QString hint = HintFor(widget);
    // An empty hint also takes down a tip still showing for another control.
    if (hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), hint, widget, QRect(),
                           kHideAfterMs);
    // Qt offers a tooltip request to the parent widget unless it was both handled and accepted;
    // without this a control with no hint would show its parent's.
    event->accept();
    return true;
}

} // namespace trimarka
