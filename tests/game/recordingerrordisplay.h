#pragma once

#include "errorguard.h"

#include <QStringList>

// Stands in for the error box: keeps every text it is asked to show.
class RecordingErrorDisplay : public trimarka::ErrorDisplay {
public:
    void ShowError(const QString& text) override { texts << text; }
    QStringList texts;
};
