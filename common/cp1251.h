// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace trimarka {

// One byte per character; a character windows-1251 cannot hold becomes "?"
// (one "?" per character, also for characters outside the basic plane).
QByteArray ToWindows1251(const QString& text);
QString FromWindows1251(QByteArrayView bytes);

} // namespace trimarka
