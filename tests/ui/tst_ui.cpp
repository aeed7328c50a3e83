#include "clicklabel.h"
#include "errorbox.h"
#include "whenshown.h"

#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using trimarka::test::WhenShown;

namespace {

// A widget that counts the mouse presses that reach it.
class PressCounter : public QWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        ++presses;
        QWidget::mousePressEvent(event);
    }
};

} // namespace

// What both programs show besides their windows: the error box and the
// clickable label.
class UiTest : public QObject {
    Q_OBJECT

private slots:
    void errorBox_data();
    void errorBox();
    void clickLabel();
};

void UiTest::errorBox_data() {
    QTest::addColumn<bool>("parentSet");
    QTest::addColumn<bool>("warning");
    QTest::newRow("over the active window") << false << false;
    QTest::newRow("over the parent set") << true << false;
    QTest::newRow("warning over the active window") << false << true;
    QTest::newRow("warning over the parent set") << true << true;
}

// Captioned with the application's display name, the text as given and never
// as markup, an error (or warning) icon and one OK button; centred over the
// parent set, or else over the active window.
void UiTest::errorBox() {
    QFETCH(bool, parentSet);
    QFETCH(bool, warning);
    QGuiApplication::setApplicationDisplayName(QStringLiteral("qz"));
    QWidget active, parent;
    active.show();
    QApplication::setActiveWindow(&active);
    trimarka::MessageBoxErrorDisplay display;
    if (parentSet)
        display.SetParent(&parent);

    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::StandardButtons buttons;
    QWidget* boxParent = nullptr;
    WhenShown<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        format = box->textFormat();
        buttons = box->standardButtons();
        boxParent = box->parentWidget();
        box->button(QMessageBox::Ok)->click();
    });
    const QString shown = QStringLiteral("Cannot open file \"<b>.bmp\".");
    if (warning)
        display.ShowWarning(shown);
    else
        display.ShowError(shown);

    QCOMPARE(title, QStringLiteral("qz"));
    QCOMPARE(text, QStringLiteral("Cannot open file \"<b>.bmp\"."));
    QCOMPARE(icon, warning ? QMessageBox::Warning : QMessageBox::Critical);
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(boxParent, parentSet ? &parent : &active);
}

// A left press and release over the label is a click; a right click, or a
// release away from the label, is none. The left press stays with the label.
void UiTest::clickLabel() {
    PressCounter parent;
    parent.resize(200, 100);
    trimarka::ClickLabel label(&parent);
    label.setGeometry(10, 10, 80, 30);
    label.setText(QStringLiteral("A"));
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QSignalSpy clicked(&label, &trimarka::ClickLabel::clicked);

    QTest::mouseClick(&label, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(parent.presses, 0);

    QTest::mouseClick(&label, Qt::RightButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(parent.presses, 1);

    QTest::mousePress(&label, Qt::LeftButton);
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(150, 50));
    QCOMPARE(clicked.count(), 1);
}

QTEST_MAIN(UiTest)
#include "tst_ui.moc"
