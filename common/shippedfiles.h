// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace trimarka {

// Where a program finds the files it ships with (sounds, pictures, default.qz,
// the help). They lie beside the program in a build, and in the installed data
// folder (share/trimarka beside the program's bin folder) once installed.
class ShippedFiles {
public:
    // programDirectory: the folder of the running program.
    explicit ShippedFiles(QString programDirectory);

    const QString& ProgramDirectory() const { return m_programDirectory; }
    // The installed data folder, found from the program's folder.
    QString DataDirectory() const;

    // A file named without a folder: the name itself when it exists in the
    // current folder, else the first of the program's folder and the data
    // folder that holds it; the name itself when none does, so that an error
    // names it as the current folder's file.
    QString Bare(const QString& name) const;
    // A file of the program's own folder (name may hold subfolders): its path
    // there, else in the data folder when it is only there; its path in the
    // program's folder when it is in neither.
    QString OwnFolder(const QString& name) const;

private:
    QString m_programDirectory;
};

} // namespace trimarka
