// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// questionfile_probe read PATH        prints "ok" or the error text
// questionfile_probe write PATH       writes 63 records whose questions read "probe"
// questionfile_probe write-full PATH  the same, but the disk is full at record 32
#include "questionfile.h"

#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[2]);
    try {
        if (std::strcmp(argv[1], "read") == 0) {
            trimarka::ReadQuestionFile(path);
        } else {
            trimarka::QuestionRecords records{};
            for (auto& record : records)
                trimarka::StoreText(record, trimarka::QuestionField::Question, "probe");
            int calls = 0;
            const bool full = std::strcmp(argv[1], "write-full") == 0;
            trimarka::WriteQuestionFile(path, records,
                                        [&](int fd, const void* data, std::size_t size) -> ssize_t {
                                            if (full && ++calls == 32) {
                                                errno = ENOSPC;
                                                return -1;
                                            }
                                            return ::write(fd, data, size);
                                        });
        }
        std::puts("ok");
    } catch (const trimarka::EInOutError& error) {
        std::puts(error.what());
    }
    return 0;
}
