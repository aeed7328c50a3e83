// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "editorservices.h"
#include "questionstore.h"
#include "quizbank.h"

#include <QMainWindow>

#include <memory>
#include <optional>

class QTimer;

namespace Ui {
class RichPanel;
class TfrmMain;
} // namespace Ui

namespace trimarka {

class HintFilter;
class TfrmAbout;

// The editor's main window: one question slot at a time in its boxes, the
// next and previous buttons, the counters of right variants, the clear
// buttons, and the menu with open, save, save as a classic .qz, exit, import,
// export, the printed answer key, the question's picture and sound, the
// games' titles, help and the About box.
//
// The boxes wrap a long text and grow to show it (the window with them); with
// texts of one line each the window is as designed. Below them, only while the
// slot has a picture, a sound or texts a classic reader sees shortened, a
// panel shows the picture small, the sound's format and length, their buttons
// and that note. The panel and the sound's menu items are built after the
// window's first paint.
//
// Typing changes only the boxes; stepping to another slot and saving store
// them into the slot shown. A picture, a sound and the titles go into the
// store at once. A sound played stops when another slot is shown, when it is
// replaced or removed, and when the window closes. Every handler shows its
// error through the error display of the services and leaves the window
// usable.
class TfrmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit TfrmMain(const EditorServices& services, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The base caption; after a save or an open the caption is the file's name,
    // " - " and this.
    static QString EditorTitle();
    // The name of the help file, looked for in the current folder, then in the
    // editor's own folder, then in the installed data folder.
    static QString HelpFileName();

    const QuestionStore& Store() const { return m_store; }
    // The About box, hidden until shown. It is built when first asked for, as
    // building it at start would delay the window's first paint.
    TfrmAbout* About();

    void sbtnRightClick();
    void sbtnLeftClick();
    void Button2Click();
    void Button3Click();
    void mnuOpenClick();
    // Opens the question file at path as "Открыть" does with a file chosen in
    // its dialog; a failure is shown on the error display and changes nothing.
    void OpenQuestionFile(const QString& path);
    void mnuSaveClick();
    void mnuSaveClassicClick();
    void mnuPictureClick();
    void mnuRemovePictureClick();
    // «Звук…»: a file the sound probe refuses is named in the error box and
    // changes nothing.
    void mnuSoundClick();
    void mnuRemoveSoundClick();
    // Plays the slot's sound from its start, for as long as it lasts.
    void btnPlaySoundClick();
    void btnStopSoundClick();
    void mnuTitlesClick();
    void mnuExitClick();
    void mnuImportClick();
    void mnuExportClick();
    void mnuPrintAnswersClick();
    void mnuHelpF1Click();
    void mnuAboutClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    SlotView ViewOfBoxes() const;
    void ShowCurrentSlot();
    void ShowCounters();
    void UncheckRadioButtons();
    void ShowFileName(const QString& path);
    void OpenQuestions(const QString& path);
    // The boxes stored, then the store saved to path by save; nothing when
    // the dialog was cancelled.
    void SaveTo(const std::optional<QString>& path, void (QuestionStore::*save)(const QString&));
    // After the slots were replaced from the file at path: its name in the
    // caption, slot 1 and the counters.
    void ShowTakenFile(const QString& path);
    // What the teacher sees goes into the store, also from the slot shown.
    void StoreBoxes();
    void CenterOnScreen();
    // The boxes at the heights their texts want, what lies below them moved
    // down, the panel shown or hidden, the window's height to match.
    void LayOutBoxes();
    // The panel's controls, built when the panel is first brought up to date
    // (after the window's first paint, or at a slot or text shown before it).
    void BuildRichPanel();
    // The panel for the slot shown and the texts in its boxes.
    void ShowRichPanel();
    void ShowPicturePreview(const QByteArray& picture);
    // Stops the sound that plays, if any; the panel is left to the caller.
    void StopSound();
    // The source at path imported; where it has faults that --fit mends, the
    // faults and the mends offered first (nothing when the teacher declines).
    // Throws QuizSourceError with every fault where no mend would do.
    std::optional<ImportedQuiz> ImportWithFixesOffered(const QString& path);

    std::unique_ptr<Ui::TfrmMain> ui;
    std::unique_ptr<Ui::RichPanel> m_panel;
    EditorServices m_services;
    QuestionStore m_store;
    QString m_programDirectory;
    // The file named in the caption; empty while it names none.
    QString m_fileName;
    HintFilter* m_hints = nullptr;
    TfrmAbout* m_about = nullptr;
    // The picture the preview shows, so that typing does not decode it again.
    QByteArray m_previewed;
    // The picture chosen for the slot shown was scaled down to the limits.
    bool m_pictureScaledDown = false;
    // The slot's sound was played and has not yet run its length.
    bool m_soundPlaying = false;
    // Ends m_soundPlaying when the sound has run its length; built with the
    // panel.
    QTimer* m_soundEnd = nullptr;
    bool m_paintedOnce = false;
};

} // namespace trimarka
