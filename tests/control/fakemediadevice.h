// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "mediadevice.h"
#include "paths.h"

#include <QString>
#include <QStringList>

// Records what the game asks of its media player. An open of a file whose name
// (without folder) is failingName throws as a missing sound would.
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
    }
    void Play() override {
        if (isOpen)
            played << m_fileName;
    }
    void Close() override { isOpen = false; }

    // The file names of the sounds played, without folders.
    QStringList PlayedNames() const {
        QStringList names;
        for (const QString& path : played)
            names << trimarka::PathFileName(path);
        return names;
    }

    QString failingName;
    QStringList opened;
    QStringList played;
    bool isOpen = false;

private:
    QString m_fileName;
};
