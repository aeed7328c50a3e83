// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frmabout.h"
#include "ui_frmabout.h"

#include "editorservices.h"
#include "errorguard.h"
#include "shippedfiles.h"

namespace trimarka {

TfrmAbout::TfrmAbout(ErrorDisplay& errors, UrlOpener& urls, const QString& programDirectory,
                     QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmAbout>()), m_errors(errors), m_urls(urls),
      m_programDirectory(programDirectory) {
    ui->setupUi(this);
    // CustomizeWindowHint switches off the default title-bar hints, so the box has just the ones
    // named here: a title without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowStaysOnTopHint);
    setModal(false);
    setFixedSize(533, 166);
    // Must follow setupUi, which makes the labels. Plain text keeps Qt from guessing that a text
    // is markup, and adjustSize fits each label to its text in the font really used.
    for (QLabel* label : findChildren<QLabel*>()) {
        label->setTextFormat(Qt::PlainText);
        label->adjustSize();
    }

    connect(ui->Button1, &QPushButton::clicked, this, &TfrmAbout::Button1Click);
    connect(ui->Label6, &ClickLabel::clicked, this, &TfrmAbout::Label6Click);
    connect(ui->Label9, &ClickLabel::clicked, this, &TfrmAbout::Label9Click);
    connect(ui->Label10, &ClickLabel::clicked, this, &TfrmAbout::Label10Click);
}

// Defined here because the header only declares Ui::TfrmAbout, and unique_ptr needs the complete
// type to delete it.
TfrmAbout::~TfrmAbout() = default;

// Looked up again at each call, from the folder given to the constructor.
QUrl TfrmAbout::ProjectPageUrl() const {
    return QUrl::fromLocalFile(
        ShippedFiles(m_programDirectory).OwnFolder(QStringLiteral("help/about.html")));
}

QUrl TfrmAbout::TeamPageUrl() const {
    return QUrl::fromLocalFile(
        ShippedFiles(m_programDirectory).OwnFolder(QStringLiteral("help/team.html")));
}

// Hiding keeps the object, so TfrmMain::About can hand out the same box next time.
void TfrmAbout::Button1Click() {
    Guarded(m_errors, [this] { hide(); });
}

void TfrmAbout::Label6Click() {
    Guarded(m_errors, [this] { m_urls.OpenUrl(TeamPageUrl()); });
}

void TfrmAbout::Label9Click() {
    Guarded(m_errors, [this] { m_urls.OpenUrl(ProjectPageUrl()); });
}

void TfrmAbout::Label10Click() {
    Guarded(m_errors, [this] { m_urls.OpenUrl(ProjectPageUrl()); });
}

} // namespace trimarka
