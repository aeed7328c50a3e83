// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "opendialog.h"

namespace trimarka {

QuestionFileDialogs GameFileDialogs() {
    return {QStringLiteral("Файлы вопросов (*.qz)"), QString(), false};
}

} // namespace trimarka
