// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frmmain.h"
#include "ui_frmmain.h"
#include "ui_richpanel.h"

#include "deferredicon.h"
#include "errorguard.h"
#include "frmabout.h"
#include "hints.h"
#include "paths.h"
#include "picturedecoder.h"
#include "picturepreview.h"
#include "quizbank.h"
#include "shippedfiles.h"
#include "soundline.h"
#include "soundprobe.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMetaObject>
#include <QScreen>
#include <QTimer>

#include <stdexcept>

// Resources of a static library are registered by hand.
static void InitEditorResources() {
    // The macro declares a function at global scope, so it cannot be used inside a namespace; that
    // is why this function stands before trimarka opens. It has to run before any ":/editor/" path
    // is read.
    Q_INIT_RESOURCE(editor);
}

namespace trimarka {

namespace {

// The designed height of the edit boxes and the gaps of the layout below them.
constexpr int kBoxHeight = 33;
constexpr int kRowGap = 7;
constexpr int kPanelGap = 4;
// The lines a box shows at most; a longer text scrolls in it. With every box
// at its most the window still fits a 1280×800 screen.
constexpr int kQuestionLines = 6;
constexpr int kVariantLines = 5;

// The busy cursor while it lives.
struct WaitCursor {
    // Qt keeps override cursors on a stack, so each one set needs exactly one restore. The
    // destructor gives it also when an exception leaves the scope, and copying is forbidden
    // because a copy would restore twice.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// A number in one of the labels that grow to the right with their text.
void ShowNumber(QLabel* label, int number) {
    // The width follows the text, but not below the minimum width the constructor gives these
    // labels.
    label->setText(QString::number(number));
    label->resize(label->sizeHint().width(), label->height());
}

} // namespace

// The widgets must exist before anything else is set on them, so setupUi comes early, and
// FormCreate runs last, when every signal is connected. The sound buttons and sound menu items are
// not connected here: BuildRichPanel makes them later.
TfrmMain::TfrmMain(const EditorServices& services, QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TfrmMain>()), m_services(services) {
    InitEditorResources();
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // A main window's height includes its menu bar, so the bar's height is added to that of the
    // central widget. LayOutBoxes uses the same sum when the height changes.
    setFixedSize(ui->centralwidget->minimumWidth(),
                 ui->centralwidget->minimumHeight() + ui->MainMenu1->sizeHint().height());
    CenterOnScreen();

    // The numbers grow to the right with their text; the layout's width is the
    // least they take.
    for (QLabel* label : {ui->lblNumber, ui->lblS1, ui->lblS2, ui->lblS3})
        label->setMinimumWidth(label->width());
    // The menu's shortcuts work from every window of the editor, also while
    // the About box is active.
    for (QAction* action : {ui->mnuOpen, ui->mnuSave, ui->mnuExit, ui->mnuHelpF1, ui->mnuAbout})
        action->setShortcutContext(Qt::ApplicationShortcut);
    // Shown only in the opened menus, the icons are read when first drawn.
    const std::pair<QAction*, const char*> icons[] = {{ui->mnuOpen, "image2-open.png"},
                                                      {ui->mnuSave, "image0-floppy.png"},
                                                      {ui->mnuExit, "image5-exit.png"},
                                                      {ui->mnuHelpF1, "image4-help.png"},
                                                      {ui->mnuAbout, "image1-info.png"}};
    for (const auto& [action, file] : icons)
        action->setIcon(DeferredIcon(QStringLiteral(":/editor/pictures/") + QLatin1String(file)));

    ui->EditQuestion->SetMaximumLines(kQuestionLines);
    for (WrappingEdit* box : {ui->Editv1, ui->Editv2, ui->Editv3})
        box->SetMaximumLines(kVariantLines);
    for (WrappingEdit* box : {ui->EditQuestion, ui->Editv1, ui->Editv2, ui->Editv3}) {
        // The work runs inside Guarded, as in the other slots of this window, because an exception
        // must not travel out through Qt's event loop.
        connect(box, &WrappingEdit::WantedHeightChanged, this,
                [this] { Guarded(m_services.errors, [this] { LayOutBoxes(); }); });
        // The panel's note is made from the texts in the boxes, so each edit brings the panel up
        // to date, before the slot is stored.
        connect(box, &QTextEdit::textChanged, this,
                [this] { Guarded(m_services.errors, [this] { ShowRichPanel(); }); });
    }

    // The rich panel's widgets do not exist yet, so BuildRichPanel calls Watch for them
    // separately.
    m_hints = new HintFilter(this);
    m_hints->Watch(this);

    connect(ui->sbtnRight, &QToolButton::clicked, this, &TfrmMain::sbtnRightClick);
    connect(ui->sbtnLeft, &QToolButton::clicked, this, &TfrmMain::sbtnLeftClick);
    connect(ui->Button2, &QPushButton::clicked, this, &TfrmMain::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TfrmMain::Button3Click);
    connect(ui->mnuOpen, &QAction::triggered, this, &TfrmMain::mnuOpenClick);
    connect(ui->mnuSave, &QAction::triggered, this, &TfrmMain::mnuSaveClick);
    connect(ui->mnuSaveClassic, &QAction::triggered, this, &TfrmMain::mnuSaveClassicClick);
    connect(ui->mnuPicture, &QAction::triggered, this, &TfrmMain::mnuPictureClick);
    connect(ui->mnuRemovePicture, &QAction::triggered, this, &TfrmMain::mnuRemovePictureClick);
    connect(ui->mnuTitles, &QAction::triggered, this, &TfrmMain::mnuTitlesClick);
    // Disabled until ShowRichPanel finds a picture in the current slot.
    ui->mnuRemovePicture->setEnabled(false);
    connect(ui->mnuExit, &QAction::triggered, this, &TfrmMain::mnuExitClick);
    connect(ui->mnuImport, &QAction::triggered, this, &TfrmMain::mnuImportClick);
    connect(ui->mnuExport, &QAction::triggered, this, &TfrmMain::mnuExportClick);
    connect(ui->mnuPrintAnswers, &QAction::triggered, this, &TfrmMain::mnuPrintAnswersClick);
    connect(ui->mnuHelpF1, &QAction::triggered, this, &TfrmMain::mnuHelpF1Click);
    connect(ui->mnuAbout, &QAction::triggered, this, &TfrmMain::mnuAboutClick);

    Guarded(m_services.errors, [this] { FormCreate(); });
}

TfrmMain::~TfrmMain() = default;

QString TfrmMain::EditorTitle() {
    return QStringLiteral("Редактор вопросов для игры \"Тримарка\"");
}

QString TfrmMain::HelpFileName() {
    return QStringLiteral("Help.chm");
}

void TfrmMain::FormCreate() {
    m_programDirectory = PathDirectory(m_services.programPath);
    setWindowTitle(EditorTitle());
}

// Subtracting the window's own centre turns the screen's centre into a top left corner. A 600×400
// window on a free area of 1920×1080 at the origin goes to (959, 539) - (299, 199) = (660, 340).
void TfrmMain::CenterOnScreen() {
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

// Reads what stands in the boxes now, which may differ from what m_store holds for the slot. With
// no button checked, checkedVariant keeps SlotView's default.
SlotView TfrmMain::ViewOfBoxes() const {
    SlotView view;
    view.question = ui->EditQuestion->text();
    view.variants = {ui->Editv1->text(), ui->Editv2->text(), ui->Editv3->text()};
    if (ui->rb1->isChecked())
        view.checkedVariant = 1;
    if (ui->rb2->isChecked())
        view.checkedVariant = 2;
    if (ui->rb3->isChecked())
        view.checkedVariant = 3;
    return view;
}

// Fills the window from the store and overwrites the boxes, so edits that matter must have been
// stored before. A sound still playing belongs to the slot being left and is stopped first.
void TfrmMain::ShowCurrentSlot() {
    StopSound();
    const SlotView view = m_store.CurrentSlotView();
    ShowNumber(ui->lblNumber, m_store.CurrentNumber());
    ui->EditQuestion->setText(view.question);
    ui->Editv1->setText(view.variants[0]);
    ui->Editv2->setText(view.variants[1]);
    ui->Editv3->setText(view.variants[2]);
    // The mark is kept in the window, not in the slot, and holds only for a picture added since
    // the slot was shown.
    m_pictureScaledDown = false;
    ShowRichPanel();
    switch (view.checkedVariant) {
    case 1:
        ui->rb1->setChecked(true);
        break;
    case 2:
        ui->rb2->setChecked(true);
        break;
    case 3:
        ui->rb3->setChecked(true);
        break;
    default:
        // A button left checked from the slot before would be stored into
        // this one at the next step.
        UncheckRadioButtons();
        break;
    }
}

void TfrmMain::ShowCounters() {
    const auto& counters = m_store.VariantCounters();
    ShowNumber(ui->lblS1, counters[0]);
    ShowNumber(ui->lblS2, counters[1]);
    ShowNumber(ui->lblS3, counters[2]);
}

void TfrmMain::UncheckRadioButtons() {
    // An exclusive group keeps one button checked; only a group that is not
    // exclusive for the moment can be emptied.
    ui->rbGroup->setExclusive(false);
    ui->rb1->setChecked(false);
    ui->rb2->setChecked(false);
    ui->rb3->setChecked(false);
    ui->rbGroup->setExclusive(true);
}

// When path yields no name, the caption and m_fileName stay as they were. m_fileName serves later
// as the title of the printed answer key.
void TfrmMain::ShowFileName(const QString& path) {
    const QString name = PathFileName(path);
    if (name.isEmpty())
        return;
    m_fileName = name;
    setWindowTitle(name + QStringLiteral(" - ") + EditorTitle());
}

void TfrmMain::sbtnRightClick() {
    Guarded(m_services.errors, [this] {
        // The boxes are handed over with the step, so the store can keep the edits of the slot
        // being left. The new slot is shown only afterwards, as showing it overwrites them. The
        // counters follow because the answer stored may have changed.
        m_store.Next(ViewOfBoxes());
        ShowCurrentSlot();
        ShowCounters();
    });
}

void TfrmMain::sbtnLeftClick() {
    Guarded(m_services.errors, [this] {
        m_store.Previous(ViewOfBoxes());
        ShowCurrentSlot();
        ShowCounters();
    });
}

void TfrmMain::Button2Click() {
    Guarded(m_services.errors, [this] {
        // The boxes are not stored first: what was typed in them is dropped with the slot.
        m_store.ClearCurrentSlot();
        ShowCurrentSlot();
        ShowCounters();
    });
}

void TfrmMain::Button3Click() {
    Guarded(m_services.errors, [this] {
        m_store.ClearAllSlots();
        ShowCurrentSlot();
        setWindowTitle(EditorTitle());
        // With the name forgotten, the answer key is printed under the fallback title until a file
        // is opened, imported or saved.
        m_fileName.clear();
        ShowCounters();
    });
}

void TfrmMain::mnuOpenClick() {
    Guarded(m_services.errors, [this] {
        const auto path = m_services.paths.AskOpenPath(m_programDirectory);
        if (!path || path->isEmpty())
            return;
        OpenQuestions(*path);
    });
}

// The guarded way in for a path already known, without a dialog. OpenQuestions itself lets
// exceptions through and must be called under a guard.
void TfrmMain::OpenQuestionFile(const QString& path) {
    Guarded(m_services.errors, [this, &path] { OpenQuestions(path); });
}

// If the store throws, the window still shows the previous questions and caption. The warning
// comes last, when the opened questions are already on view behind it.
void TfrmMain::OpenQuestions(const QString& path) {
    const QString warning = m_store.OpenQuestions(path);
    ShowTakenFile(path);
    if (!warning.isEmpty())
        m_services.rich.ShowWarning(
            warning + QStringLiteral("\n\nФайл не изменён. При сохранении он будет записан без "
                                     "этого дополнения."));
}

void TfrmMain::mnuSaveClick() {
    // The path is asked for first, and SaveTo receives the store's method to use. The classic
    // command differs just in its dialog and in that method.
    Guarded(m_services.errors,
            [this] { SaveTo(m_services.paths.AskSavePath(), &QuestionStore::SaveQuestions); });
}

void TfrmMain::mnuSaveClassicClick() {
    Guarded(m_services.errors, [this] {
        SaveTo(m_services.rich.AskClassicSavePath(), &QuestionStore::SaveClassicQuestions);
    });
}

// An unset or empty path means the dialog was cancelled, and nothing is stored or written.
void TfrmMain::SaveTo(const std::optional<QString>& path,
                      void (QuestionStore::*save)(const QString&)) {
    if (!path || path->isEmpty())
        return;
    // The current slot's edits may exist only in the boxes, so without this step they would be
    // missing from the file.
    StoreBoxes();
    (m_store.*save)(*path);
    // Reached only when the save has not thrown, so a failed save leaves the old name in the
    // caption.
    ShowFileName(*path);
}

void TfrmMain::mnuPictureClick() {
    Guarded(m_services.errors, [this] {
        const auto path = m_services.rich.AskPicturePath();
        if (!path || path->isEmpty())
            return;
        // The lambda limits the life of the busy cursor to the reading and scaling. It is gone
        // before an error is thrown below or shown to the user.
        const FittedPicture fitted = [&path] {
            // A large photograph takes a moment to scale down.
            const WaitCursor waiting;
            return FitPictureFile(*path);
        }();
        // Empty bytes mean that the picture was refused. Throwing here, before the store is
        // touched, keeps the slot's earlier picture.
        if (fitted.bytes.isEmpty())
            throw std::runtime_error(
                QStringLiteral("Картинка не добавлена: %1").arg(fitted.error).toStdString());
        m_store.SetCurrentPicture(fitted.bytes);
        m_pictureScaledDown = fitted.reencoded;
        ShowRichPanel();
    });
}

void TfrmMain::mnuRemovePictureClick() {
    Guarded(m_services.errors, [this] {
        // An empty array stands for "no picture"; ShowRichPanel tests for exactly that.
        m_store.SetCurrentPicture({});
        m_pictureScaledDown = false;
        ShowRichPanel();
    });
}

void TfrmMain::mnuSoundClick() {
    Guarded(m_services.errors, [this] {
        const auto path = m_services.rich.AskSoundPath();
        if (!path || path->isEmpty())
            return;
        const SoundFile file = [&path] {
            // A long sound takes a moment to decode to its end.
            const WaitCursor waiting;
            return ReadSoundFile(*path);
        }();
        // A refused file throws before StopSound and the store, so the slot's earlier sound stays
        // and goes on playing if it was.
        if (!file.probe.Accepted())
            throw std::runtime_error(
                QStringLiteral("Звук не добавлен: %1").arg(file.probe.error).toStdString());
        // The sound playing is the one about to be replaced.
        StopSound();
        m_store.SetCurrentSound(file.bytes, file.probe.lengthMs);
        ShowRichPanel();
    });
}

void TfrmMain::mnuRemoveSoundClick() {
    Guarded(m_services.errors, [this] {
        StopSound();
        m_store.SetCurrentSound({}, 0);
        ShowRichPanel();
    });
}

// The order matters: the old sound is stopped, the panel is shown in the stopped state, and
// m_soundPlaying is set only once Play has returned. If Play throws, buttons and state already say
// that nothing plays.
void TfrmMain::btnPlaySoundClick() {
    Guarded(m_services.errors, [this] {
        const EditorSlot& slot = m_store.Slot(m_store.CurrentNumber());
        if (slot.sound.isEmpty())
            return;
        StopSound();
        // Shown stopped should the sound not play.
        ShowRichPanel();
        m_services.sound.Play(slot.sound);
        m_soundPlaying = true;
        // SoundPlayer reports no end, so the stored length stands in for it: a sound of 2500 ms
        // turns the Stop button off after 2.5 s. The timer exists by now because ShowRichPanel
        // above builds the panel.
        m_soundEnd->start(static_cast<int>(slot.soundLengthMs));
        ShowRichPanel();
    });
}

void TfrmMain::btnStopSoundClick() {
    Guarded(m_services.errors, [this] {
        StopSound();
        ShowRichPanel();
    });
}

// Safe to call when nothing plays and before the panel is built, when there is no timer yet.
// Stopping the timer matters: left running, it would mark the next sound as ended while it still
// plays.
void TfrmMain::StopSound() {
    m_services.sound.Stop();
    m_soundPlaying = false;
    if (m_soundEnd != nullptr)
        m_soundEnd->stop();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    // Closing a window does not by itself destroy it, so the sound is stopped here and not left to
    // a destructor.
    Guarded(m_services.errors, [this] { StopSound(); });
    QMainWindow::closeEvent(event);
}

void TfrmMain::mnuTitlesClick() {
    Guarded(m_services.errors, [this] {
        // A cancelled dialog returns nothing, and the stored titles stay.
        if (const auto titles = m_services.rich.AskTitles(m_store.Titles()))
            m_store.SetTitles(*titles);
    });
}

void TfrmMain::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    // Queued: this paint reaches the screen before the panel is built.
    if (!m_paintedOnce) {
        // Set before the call is queued, so that further paints do not queue it again.
        m_paintedOnce = true;
        QMetaObject::invokeMethod(
            this, [this] { Guarded(m_services.errors, [this] { BuildRichPanel(); }); },
            Qt::QueuedConnection);
    }
}

// Called from the queued call after the first paint and from ShowRichPanel, whichever comes first;
// the later calls return at once. The timer is made here too, so it exists exactly when the panel
// does.
void TfrmMain::BuildRichPanel() {
    if (m_panel)
        return;
    m_panel = std::make_unique<Ui::RichPanel>();
    m_panel->setupUi(ui->RichPanel);
    connect(m_panel->btnPicture, &QPushButton::clicked, this, &TfrmMain::mnuPictureClick);
    connect(m_panel->btnRemovePicture, &QPushButton::clicked, this,
            &TfrmMain::mnuRemovePictureClick);
    connect(m_panel->btnSound, &QPushButton::clicked, this, &TfrmMain::mnuSoundClick);
    connect(m_panel->btnPlaySound, &QPushButton::clicked, this, &TfrmMain::btnPlaySoundClick);
    connect(m_panel->btnStopSound, &QPushButton::clicked, this, &TfrmMain::btnStopSoundClick);
    connect(m_panel->btnRemoveSound, &QPushButton::clicked, this, &TfrmMain::mnuRemoveSoundClick);
    connect(m_panel->mnuSound, &QAction::triggered, this, &TfrmMain::mnuSoundClick);
    connect(m_panel->mnuRemoveSound, &QAction::triggered, this, &TfrmMain::mnuRemoveSoundClick);
    // The sound's items follow the picture's in the question menu.
    const QList<QAction*> items = ui->mnuQuestion->actions();
    // insertActions puts its items before the given action, so the one after mnuRemovePicture is
    // looked up: with that at index 1, the action at index 2. Were it the last, value() would give
    // a null pointer, which appends at the end.
    ui->mnuQuestion->insertActions(items.value(items.indexOf(ui->mnuRemovePicture) + 1),
                                   {m_panel->mnuSound, m_panel->mnuRemoveSound});
    m_soundEnd = new QTimer(this);
    m_soundEnd->setSingleShot(true);
    // The timer only brings the buttons up to date; it does not stop the player.
    connect(m_soundEnd, &QTimer::timeout, this, [this] {
        Guarded(m_services.errors, [this] {
            m_soundPlaying = false;
            ShowRichPanel();
        });
    });
    m_hints->Watch(ui->RichPanel);
}

// Brings the panel in line with the current slot: picture and sound come from the store, the note
// from the boxes, so it follows typing not yet stored. Whatever changes one of these must call it
// afterwards.
void TfrmMain::ShowRichPanel() {
    const EditorSlot& slot = m_store.Slot(m_store.CurrentNumber());
    const QByteArray& picture = slot.picture;
    const QString note = TextsNote(ViewOfBoxes());
    // Must come before the first use of m_panel, as this method can run before the first paint.
    BuildRichPanel();
    m_panel->lblShortened->setText(note);
    ShowPicturePreview(picture);
    m_panel->btnRemovePicture->setEnabled(!picture.isEmpty());
    ui->mnuRemovePicture->setEnabled(!picture.isEmpty());
    const bool sound = !slot.sound.isEmpty();
    m_panel->lblSound->setText(SoundLine(slot.sound, slot.soundLengthMs));
    m_panel->btnPlaySound->setEnabled(sound);
    m_panel->btnStopSound->setEnabled(m_soundPlaying);
    m_panel->btnRemoveSound->setEnabled(sound);
    m_panel->mnuRemoveSound->setEnabled(sound);
    const bool shown = !picture.isEmpty() || sound || !note.isEmpty();
    // isHidden() tells what was set on the panel itself. isVisible() would be false for as long as
    // the window is not on screen. The boxes are laid out again only when the panel appears or
    // goes.
    if (shown != !ui->RichPanel->isHidden()) {
        ui->RichPanel->setVisible(shown);
        LayOutBoxes();
    }
}

void TfrmMain::ShowPicturePreview(const QByteArray& picture) {
    // ShowRichPanel runs at each edit, so an unchanged picture is not shown anew. The empty label
    // marks the first call, when m_previewed and a slot without a picture are equal though nothing
    // was shown yet. A scaled-down picture is always shown again, so that its mark reaches
    // ShowPicture.
    if (picture == m_previewed && !m_panel->lblPicture->text().isEmpty() && !m_pictureScaledDown)
        return;
    m_previewed = picture;
    ShowPicture(picture, m_pictureScaledDown, *m_panel->imgPicture, *m_panel->lblPicture);
}

// Works from top to bottom, each row starting where the one above ends. A variant box 33 pixels
// high puts the next row 33 + 7 = 40 pixels lower; grown to 61, it puts it 68 lower.
void TfrmMain::LayOutBoxes() {
    const int question = ui->EditQuestion->WantedHeight(kBoxHeight);
    ui->EditQuestion->resize(ui->EditQuestion->width(), question);
    int top = ui->EditQuestion->y() + question + kRowGap;
    const std::array<WrappingEdit*, 3> boxes = {ui->Editv1, ui->Editv2, ui->Editv3};
    const std::array<QRadioButton*, 3> buttons = {ui->rb1, ui->rb2, ui->rb3};
    const std::array<QLabel*, 3> counters = {ui->lblS1, ui->lblS2, ui->lblS3};
    // One entry for each row. The third row has no button, and its null pointer is skipped in the
    // loop.
    const std::array<QPushButton*, 3> clears = {ui->Button2, ui->Button3, nullptr};
    for (std::size_t v = 0; v < boxes.size(); ++v) {
        const int height = boxes[v]->WantedHeight(kBoxHeight);
        boxes[v]->setGeometry(boxes[v]->x(), top, boxes[v]->width(), height);
        // Centred on the first 33 pixels, not on the whole box, so the button stays beside the
        // first line when the box grows. One 17 pixels high sits (33 - 17) / 2 = 8 below the row's
        // top.
        buttons[v]->move(buttons[v]->x(), top + (kBoxHeight - buttons[v]->height()) / 2);
        counters[v]->move(counters[v]->x(), top);
        if (clears[v] != nullptr)
            clears[v]->move(clears[v]->x(), top);
        top += height + kRowGap;
    }
    // The group box ends 8 pixels below the last row, the window 5 below it.
    ui->Gb->resize(ui->Gb->width(), top - kRowGap + 8);
    // QRect::bottom() is the last row inside the rectangle, y + height - 1, hence the + 1: a group
    // box at 0 with height 100 has bottom() 99, and the panel would start at 99 + 1 + 4 = 104.
    int bottom = ui->Gb->geometry().bottom() + 1 + 5;
    if (!ui->RichPanel->isHidden()) {
        ui->RichPanel->move(ui->RichPanel->x(), ui->Gb->geometry().bottom() + 1 + kPanelGap);
        bottom = ui->RichPanel->geometry().bottom() + 1 + kPanelGap;
    }
    // With the height unchanged the window is neither resized nor moved, so it stays where the
    // user put it.
    if (bottom == ui->centralwidget->height())
        return;
    ui->centralwidget->setFixedHeight(bottom);
    setFixedSize(width(), bottom + ui->MainMenu1->sizeHint().height());
    // A window grown past the screen's foot moves up, its title bar kept on
    // the screen.
    if (const QScreen* screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        // Frame height less client height gives the title bar and borders. Before the system has
        // framed the window the difference can be 0, so at least 32 is assumed.
        const int titleBar = std::max(frameGeometry().height() - height(), 32);
        const int foot = y() + titleBar + height();
        // The window rises by as much as it overhangs, but not above the screen's top. With
        // room.bottom() at 1079, y 500, a title bar of 32 and height 600, foot is 1132, so it
        // moves up 53 pixels to 447.
        if (foot > room.bottom())
            move(x(), std::max(room.top(), y() - (foot - room.bottom())));
    }
}

void TfrmMain::ShowTakenFile(const QString& path) {
    ShowFileName(path);
    ShowCurrentSlot();
    ShowCounters();
}

// Brings the store up to the boxes without leaving the slot. Saving, exporting and printing call
// it first, since they work from the store.
void TfrmMain::StoreBoxes() {
    m_store.StoreCurrentSlot(ViewOfBoxes());
    m_store.Recount();
    ShowCounters();
}

// Reads the source strictly at first and returns at once if that succeeds. Otherwise it reads it
// again with fitting on and offers the result. Nothing returned means the user declined; a source
// that fails both times throws. The store is not touched in any of these cases.
std::optional<ImportedQuiz> TfrmMain::ImportWithFixesOffered(const QString& path) {
    QList<SourceNote> faults;
    try {
        return ReadQuizSource(path);
    } catch (const QuizSourceError& error) {
        // Kept outside the handler, since both the offer and the final error need the strict
        // reading's faults.
        faults = error.Faults();
    }
    ImportOptions fitting;
    fitting.fit = true;
    ImportedQuiz fitted;
    try {
        fitted = ReadQuizSource(path, fitting);
    } catch (const QuizSourceError&) {
        // Faults no fix mends: the first import's, all of them.
        throw QuizSourceError(faults);
    }
    QStringList faultLines;
    for (const SourceNote& fault : faults)
        faultLines.append(fault.ToString());
    QStringList changes;
    // Only warnings that stand for a change are listed in the offer. The full list stays in
    // fitted.warnings, and mnuImportClick shows it after the import.
    for (const SourceNote& warning : fitted.warnings)
        if (warning.change)
            changes.append(warning.ToString());
    if (!m_services.bank.OfferFixes(PathFileName(path), faultLines, changes))
        return std::nullopt;
    return fitted;
}

void TfrmMain::mnuImportClick() {
    Guarded(m_services.errors, [this] {
        const auto path = m_services.bank.AskImportPath();
        if (!path || path->isEmpty())
            return;
        // Throws before any slot changes when the source has a fault.
        const std::optional<ImportedQuiz> quiz = ImportWithFixesOffered(*path);
        if (!quiz)
            return;
        // From here on the quiz replaces what the slots held, and the boxes are refilled from the
        // store.
        m_store.TakeRichQuiz(quiz->Rich());
        ShowTakenFile(*path);
        // Both remarks go into one box, shown after the imported questions are on view. A full
        // quiz without warnings brings no box.
        QStringList said;
        if (quiz->entries < kRecordCount)
            said.append(GamesLine(quiz->records));
        if (!quiz->warnings.isEmpty())
            said.append(NotesText(quiz->warnings));
        if (!said.isEmpty())
            m_services.bank.ShowWarnings(said.join(QLatin1Char('\n')));
    });
}

void TfrmMain::mnuExportClick() {
    Guarded(m_services.errors, [this] {
        const auto path = m_services.bank.AskExportPath();
        if (!path || path->isEmpty())
            return;
        // Checked before anything is stored or written: a name such as "answers.doc" has no format
        // and ends the export here.
        const auto format = ExportFormatOf(*path);
        if (!format)
            throw std::runtime_error("Выгрузка пишется в файл .txt или .csv");
        StoreBoxes();
        // The whole export is made before WriteExport is called, so a failure in making it comes
        // before that call. Warnings are shown only once writing has not thrown.
        const ExportedQuiz exported =
            ExportQuiz(m_store.RichQuizOfSlots(), *format, PathFileName(*path));
        WriteExport(*path, exported);
        if (!exported.warnings.isEmpty())
            m_services.bank.ShowWarnings(NotesText(exported.warnings));
    });
}

void TfrmMain::mnuPrintAnswersClick() {
    Guarded(m_services.errors, [this] {
        // The key is made from the questions as they stand in the editor, including edits not
        // saved to a file.
        StoreBoxes();
        m_services.bank.PrintAnswerKey(m_store.RichQuizOfSlots(), m_fileName.isEmpty()
                                                                      ? QStringLiteral("Тримарка")
                                                                      : m_fileName);
    });
}

void TfrmMain::mnuExitClick() {
    // close() goes through closeEvent, so this way out stops the sound too.
    Guarded(m_services.errors, [this] { close(); });
}

void TfrmMain::mnuHelpF1Click() {
    Guarded(m_services.errors, [this] {
        const QFileInfo help(ShippedFiles(m_programDirectory).Bare(HelpFileName()));
        // Without the help file the command does nothing. The path is made absolute because
        // fromLocalFile would turn a relative one into a relative address.
        if (help.isFile())
            m_services.urls.OpenUrl(QUrl::fromLocalFile(help.absoluteFilePath()));
    });
}

// Made at the first request and reused after that. The box is a child of this window, which
// deletes it, so m_about must not be deleted by hand.
TfrmAbout* TfrmMain::About() {
    if (m_about == nullptr)
        m_about = new TfrmAbout(m_services.errors, m_services.urls, m_programDirectory, this);
    return m_about;
}

void TfrmMain::mnuAboutClick() {
    Guarded(m_services.errors, [this] { About()->show(); });
}

} // namespace trimarka
