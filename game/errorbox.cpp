#include "errorbox.h"

#include "paths.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace trimarka {

void MessageBoxErrorDisplay::ShowError(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, m_parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString ApplicationTitle(const QString& executablePath) {
    QString name = PathFileName(executablePath);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.isEmpty())
        return name;
    return name.left(1).toUpper() + name.mid(1).toLower();
}

} // namespace trimarka
