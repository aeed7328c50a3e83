// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Decodes arbitrary bytes as a cell picture. Refusal is fine; a crash, a leak,
// undefined behaviour or a picture beyond the loader's cap is not.
#include "cellpicture.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const QImage image = trimarka::DecodeCellPicture(
            QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
        if (image.isNull() || image.width() > 1024 || image.height() > 1024)
            std::abort();
    } catch (const trimarka::EPictureError&) {
    }
    return 0;
}
