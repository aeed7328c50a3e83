// questionfile_probe read PATH   prints "ok" or the error text
// questionfile_probe write PATH  writes 63 records whose questions read "probe"
#include "questionfile.h"

#include <QString>

#include <cstdio>
#include <cstring>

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
            trimarka::WriteQuestionFile(path, records);
        }
        std::puts("ok");
    } catch (const trimarka::EInOutError& error) {
        std::puts(error.what());
    }
    return 0;
}
