// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the programs find the files they ship with: the current folder, the
// program's folder and the installed data folder, in that order.

#include "shippedfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using trimarka::ShippedFiles;

namespace {

// An installed tree: <root>/bin holds the program, <root>/share/trimarka its
// files; the current folder lies elsewhere.
struct Tree {
    // The old current folder must be saved before setCurrent() replaces it. The subfolders are
    // made here because Put() opens files without creating the folders above them.
    Tree() : previous(QDir::currentPath()) {
        QDir(root.path()).mkpath(QStringLiteral("bin"));
        QDir(root.path()).mkpath(QStringLiteral("share/trimarka/help"));
        QDir::setCurrent(current.path());
    }
    // This body runs before the members are destroyed, so the process has left the temporary
    // current folder by the time QTemporaryDir removes it.
    ~Tree() { QDir::setCurrent(previous); }

    QString Bin() const { return root.filePath(QStringLiteral("bin")); }
    QString Data() const { return root.filePath(QStringLiteral("share/trimarka")); }
    // Any word other than "current" and "program" leads to the data folder, so a misspelt place in
    // a row is not reported.
    QString In(const QString& place) const {
        if (place == "current")
            return current.path();
        if (place == "program")
            return Bin();
        return Data();
    }
    // Leaves an empty file, since only its presence matters. A failed QVERIFY records the failure
    // but returns from this function alone; the calling test carries on.
    static void Put(const QString& folder, const QString& name) {
        QFile file(folder + QLatin1Char('/') + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    QString previous;
    QTemporaryDir root;
    QTemporaryDir current;
};

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for its
// namesake, so the two must be renamed together.
class ShippedFilesTest : public QObject {
    Q_OBJECT

private slots:
    void dataFolderLiesBesideTheProgramsFolder();
    void bare_data();
    void bare();
    void ownFolder_data();
    void ownFolder();
};

void ShippedFilesTest::dataFolderLiesBesideTheProgramsFolder() {
    QCOMPARE(ShippedFiles(QStringLiteral("/opt/t/bin")).DataDirectory(),
             QStringLiteral("/opt/t/share/trimarka"));
    QCOMPARE(ShippedFiles(QStringLiteral("/usr/bin")).DataDirectory(),
             QStringLiteral("/usr/share/trimarka"));
}

void ShippedFilesTest::bare_data() {
    QTest::addColumn<QStringList>("holders"); // "current", "program", "data"
    QTest::addColumn<QString>("found");       // where the name leads; "" the bare name
    QTest::newRow("current folder only") << QStringList{"current"} << "current";
    QTest::newRow("program's folder only") << QStringList{"program"} << "program";
    QTest::newRow("data folder only") << QStringList{"data"} << "data";
    QTest::newRow("current folder wins over the others")
        << QStringList{"current", "program", "data"} << "current";
    QTest::newRow("program's folder wins over the data folder")
        << QStringList{"program", "data"} << "program";
    QTest::newRow("nowhere: the bare name") << QStringList{} << "";
}

void ShippedFilesTest::bare() {
    QFETCH(QStringList, holders);
    QFETCH(QString, found);
    // Each row gets a fresh tree, so files put down for one row cannot satisfy the next.
    Tree tree;
    for (const QString& place : holders)
        Tree::Put(tree.In(place), QStringLiteral("default.qz"));

    const QString path = ShippedFiles(tree.Bin()).Bare(QStringLiteral("default.qz"));
    // A relative name already opens from the current folder, so a hit there and a miss everywhere
    // both give "default.qz". With holders "program" and "data" the full path
    // <root>/bin/default.qz is expected.
    if (found.isEmpty() || found == "current")
        QCOMPARE(path, QStringLiteral("default.qz"));
    else
        QCOMPARE(path, tree.In(found) + QStringLiteral("/default.qz"));
}

void ShippedFilesTest::ownFolder_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("holders");
    QTest::addColumn<QString>("found"); // "program" also where the file is nowhere
    QTest::newRow("program's folder") << "click.wav" << QStringList{"program", "data"} << "program";
    QTest::newRow("data folder") << "click.wav" << QStringList{"data"} << "data";
    QTest::newRow("the current folder is not looked at")
        << "click.wav" << QStringList{"current"} << "program";
    QTest::newRow("nowhere: the program's folder") << "click.wav" << QStringList{} << "program";
    // The name carries its subfolder into the result: <root>/share/trimarka/help/about.html. Tree
    // makes help under the data folder but not under bin, so a "program" holder would fail in
    // Put() for this name.
    QTest::newRow("a subfolder of the data folder")
        << "help/about.html" << QStringList{"data"} << "data";
}

void ShippedFilesTest::ownFolder() {
    QFETCH(QString, name);
    QFETCH(QStringList, holders);
    QFETCH(QString, found);
    Tree tree;
    QDir(tree.current.path()).mkpath(QStringLiteral("help"));
    for (const QString& place : holders)
        Tree::Put(tree.In(place), name);

    // Unlike Bare(), a miss still yields a full path, the one in the program's folder.
    QCOMPARE(ShippedFiles(tree.Bin()).OwnFolder(name), tree.In(found) + QLatin1Char('/') + name);
}

QTEST_GUILESS_MAIN(ShippedFilesTest)
#include "tst_shippedfiles.moc"
