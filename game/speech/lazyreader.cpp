// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lazyreader.h"

#include <utility>

namespace trimarka {

// Passes calls on to a reader built on first need, and keeps the line handler so that the reader
// gets it whenever it is built.
LazyReader::LazyReader(Maker make) : m_make(std::move(make)) {}

LazyReader::~LazyReader() = default;

void LazyReader::SetLineHandler(LineHandler handler) {
    m_lineHandler = handler;
    if (m_reader)
        m_reader->SetLineHandler(std::move(handler));
}

void LazyReader::Prepare() {
    Real().Prepare();
}

void LazyReader::Read(const QString& text, const QLocale& locale) {
    Real().Read(text, locale);
}

void LazyReader::Stop() {
    if (m_reader)
        m_reader->Stop();
}

Reader& LazyReader::Real() {
    if (!m_reader) {
        // m_make must return a reader, never null, since the result is used at once.
        m_reader = m_make();
        m_reader->SetLineHandler(m_lineHandler);
    }
    return *m_reader;
}

} // namespace trimarka
