// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

class QLabel;

namespace trimarka {

// A question's picture small in preview (scaled into its frame, aspect kept)
// and its size in line: «Картинка 800×600 точек, 24 КБ», with «(уменьшена до
// 1920 точек)» when scaledDown; «Нет картинки» for none, and why for a picture
// that does not decode.
void ShowPicture(const QByteArray& picture, bool scaledDown, QLabel& preview, QLabel& line);

} // namespace trimarka
