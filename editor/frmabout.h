// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

#include <QUrl>
#include <memory>

namespace Ui {
class TfrmAbout;
}

namespace trimarka {

class ErrorDisplay;
class UrlOpener;

// The About box: a fixed box without title-bar buttons that stays on top of
// the editor without blocking it. "OK" hides it; it is shown again as it was.
// Its links open the pages shipped in the help folder beside the editor, or in
// the installed data folder when they are not there.
class TfrmAbout : public QDialog {
    Q_OBJECT

public:
    // programDirectory: the folder of the editor's executable.
    TfrmAbout(ErrorDisplay& errors, UrlOpener& urls, const QString& programDirectory,
              QWidget* parent = nullptr);
    ~TfrmAbout() override;

    // The page about the project (Label9, Label10) and the page about its
    // team (Label6).
    QUrl ProjectPageUrl() const;
    QUrl TeamPageUrl() const;

    void Button1Click();
    void Label6Click();
    void Label9Click();
    void Label10Click();

private:
    std::unique_ptr<Ui::TfrmAbout> ui;
    ErrorDisplay& m_errors;
    UrlOpener& m_urls;
    QString m_programDirectory;
};

} // namespace trimarka
