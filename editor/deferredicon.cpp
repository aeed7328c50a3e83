// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "deferredicon.h"

#include <QIconEngine>

#include <optional>

namespace trimarka {

namespace {

// Every question goes to the icon of the file, made when first asked for.
class DeferredIconEngine : public QIconEngine {
public:
    // The name alone is kept here; no file is touched until Loaded() runs.
    explicit DeferredIconEngine(QString fileName) : m_fileName(std::move(fileName)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Loaded().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Loaded().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // QIcon::pixmap multiplies the size by the ratio it is given, so the scale is divided out
        // first: 32×32 at scale 2 is asked for as 16×16 at ratio 2.
        return Loaded().pixmap(size / scale, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Loaded().availableSizes(mode, state);
    }
    bool isNull() override { return Loaded().isNull(); }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    // The copy takes m_icon in whatever state it is: a loaded icon is not read again, an unloaded
    // one is read by the copy when needed.
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    // The optional tells "not asked yet" from "asked, and the icon is null", so a file that gives
    // no icon is not tried again.
    const QIcon& Loaded() {
        if (!m_icon)
            m_icon = QIcon(m_fileName);
        return *m_icon;
    }

    QString m_fileName;
    std::optional<QIcon> m_icon;
};

} // namespace

QIcon DeferredIcon(const QString& fileName) {
    // The QIcon takes ownership of the engine.
    return QIcon(new DeferredIconEngine(fileName));
}

} // namespace trimarka
