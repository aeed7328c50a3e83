#pragma once

#include "errorguard.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace trimarka {

// The game's error display: a modal box with an error icon and one OK button,
// captioned with the application's display name. The text is shown as given.
class MessageBoxErrorDisplay : public ErrorDisplay {
public:
    // The box is centred over parent; until one is set it stands alone.
    void SetParent(QWidget* parent) { m_parent = parent; }
    void ShowError(const QString& text) override;

private:
    QPointer<QWidget> m_parent;
};

// The application title the platform derives from an executable's path: its
// file name up to the first ".", its first character as it is, the rest lower
// case (qz gives qz, QUIZ.EXE gives Quiz).
QString ApplicationTitle(const QString& executablePath);

} // namespace trimarka
