// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "reader.h"

#include <functional>
#include <memory>

namespace trimarka {

// Stands for a reader that is made only when first prepared or asked to
// read, so that nothing of it (the game's reader starts a thread) is made
// before the window's first paint. A Stop before then does nothing.
class LazyReader final : public Reader {
public:
    using Maker = std::function<std::unique_ptr<Reader>()>;

    explicit LazyReader(Maker make);
    ~LazyReader() override;

    void SetLineHandler(LineHandler handler) override;
    void Prepare() override;
    void Read(const QString& text, const QLocale& locale) override;
    void Stop() override;

private:
    // The reader, made now if it was not yet.
    Reader& Real();

    Maker m_make;
    LineHandler m_lineHandler;
    std::unique_ptr<Reader> m_reader;
};

} // namespace trimarka
