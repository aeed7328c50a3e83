// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "reader.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <functional>

namespace trimarka::test {

// Stands in for the game's reader: keeps what it was asked, and tells the
// controller's line handler what a test makes it say. Suites that include
// this link trimarka_speech.
class FakeReader : public Reader {
public:
    struct Reading {
        QString text;
        QLocale locale;
    };

    void SetLineHandler(LineHandler handler) override { m_handler = std::move(handler); }
    void Prepare() override { ++prepared; }
    void Read(const QString& text, const QLocale& locale) override {
        readings.append({text, locale});
        reading = true;
        if (whenRead)
            whenRead();
    }
    void Stop() override {
        ++stops;
        reading = false;
    }

    // As the real reader does when a Read cannot be heard.
    void CannotRead(const QString& line) {
        reading = false;
        if (m_handler)
            m_handler(line);
    }

    QList<Reading> readings;
    int prepared = 0;
    int stops = 0;
    bool reading = false; // read and neither stopped nor refused since
    // Runs at each Read, to see what the game did before it.
    std::function<void()> whenRead;

private:
    LineHandler m_handler;
};

} // namespace trimarka::test
