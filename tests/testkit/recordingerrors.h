// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "errorguard.h"

#include <QStringList>

namespace trimarka::test {

// Stands in for the error box: keeps every text it is asked to show.
class RecordingErrors : public ErrorDisplay {
public:
    void ShowError(const QString& text) override { texts.append(text); }
    QStringList texts;
};

} // namespace trimarka::test
