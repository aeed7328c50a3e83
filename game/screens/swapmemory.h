// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <utility>

namespace trimarka {

// The swaps the presenter chose, per pair of screens (SwapKey), kept in an
// INI file: the game's settings file, which also keeps the switch «Читать
// вслух» (QuestionReading).
class SwapMemory {
public:
    // The file in the user's configuration folder: trimarka/qz.conf.
    static QString DefaultPath();

    explicit SwapMemory(QString path) : m_path(std::move(path)) {}

    bool Swapped(const QString& key) const;
    // A file that cannot be written loses the choice, nothing else.
    void Remember(const QString& key, bool swapped);

private:
    QString m_path;
};

} // namespace trimarka
