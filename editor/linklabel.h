#pragma once

#include <QLabel>

namespace trimarka {

// A label that acts as a link: a left click on it emits clicked().
class LinkLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace trimarka
