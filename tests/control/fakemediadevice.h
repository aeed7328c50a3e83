// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "mediadevice.h"
#include "paths.h"

#include <QString>
#include <QStringList>

// Records what the game asks of its media player. An open of a file whose name
// (without folder) is failingName throws as a missing sound would, and so does
// an open of bytes while failsBytes is set. Sounds opened from bytes are
// played under the name "N bytes".
class FakeMediaDevice : public trimarka::MediaDevice {
public:
    void SetFileName(const QString& fileName) override { m_fileName = fileName; }
    QString FileName() const override { return m_fileName; }

    void Open() override {
        opened << m_fileName;
        isOpen = false;
        if (!failingName.isEmpty() && trimarka::PathFileName(m_fileName) == failingName)
            throw trimarka::EMCIDeviceError("Cannot open " + failingName.toStdString());
        isOpen = true;
        m_openName = m_fileName;
    }
    void OpenBytes(const QByteArray& bytes) override {
        m_openName = QStringLiteral("%1 bytes").arg(bytes.size());
        opened << m_openName;
        isOpen = false;
        if (failsBytes)
            throw trimarka::EMCIDeviceError("Format not recognised.");
        isOpen = true;
    }
    void Play() override {
        if (!isOpen)
            return;
        played << m_openName;
        if (journal != nullptr)
            *journal << trimarka::PathFileName(m_openName);
    }
    void Close() override {
        isOpen = false;
        ++closes;
    }
    void ReachOutput() override { ++reaches; }

    // The file names of the sounds played, without folders.
    QStringList PlayedNames() const {
        QStringList names;
        for (const QString& path : played)
            names << trimarka::PathFileName(path);
        return names;
    }

    QString failingName;
    bool failsBytes = false;
    QStringList opened;
    QStringList played;
    bool isOpen = false;
    int closes = 0;
    int reaches = 0;
    // Where the sounds played, without folders, are also written, so that
    // several devices tell their order.
    QStringList* journal = nullptr;

private:
    QString m_fileName;
    QString m_openName;
};
