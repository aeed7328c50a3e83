/*
 * Shows an error text in a modal box that blocks until it is dismissed, and turns an executable's
 * path into the title of the application.
 */
#include "errorbox.h"

#include "paths.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSpacerItem>

namespace trimarka {

namespace {
constexpr int kMinimumBoxWidth = 260;
}

void MessageBoxErrorDisplay::ShowError(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, m_parent);
    // Keeps Qt from guessing at rich text, so a tag-like "<name>" in the message appears as typed.
    box.setTextFormat(Qt::PlainText);
    // Wide enough that window managers show the caption whole.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(kMinimumBoxWidth, 0), grid->rowCount(), 0, 1,
                      grid->columnCount());
    box.exec();
}

QString ApplicationTitle(const QString& executablePath) {
    QString name = PathFileName(executablePath);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    // A file name that starts with a dot is cut to nothing and returned empty.
    if (name.isEmpty())
        return name;
    return name.left(1) + name.mid(1).toLower();
}

} // namespace trimarka
