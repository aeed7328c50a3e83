// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frmmain.h"
#include "ui_frmmain.h"

#include "errorguard.h"
#include "frmabout.h"
#include "hints.h"
#include "paths.h"
#include "quizbank.h"
#include "shippedfiles.h"

#include <QFileInfo>
#include <QScreen>

#include <stdexcept>

// Resources of a static library are registered by hand.
static void InitEditorResources() {
    Q_INIT_RESOURCE(editor);
}

namespace trimarka {

namespace {

// A number in one of the labels that grow to the right with their text.
void ShowNumber(QLabel* label, int number) {
    label->setText(QString::number(number));
    label->resize(label->sizeHint().width(), label->height());
}

} // namespace

TfrmMain::TfrmMain(const EditorServices& services, QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TfrmMain>()), m_services(services) {
    InitEditorResources();
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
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

    m_hints = new HintFilter(this);
    m_hints->Watch(this);

    connect(ui->sbtnRight, &QToolButton::clicked, this, &TfrmMain::sbtnRightClick);
    connect(ui->sbtnLeft, &QToolButton::clicked, this, &TfrmMain::sbtnLeftClick);
    connect(ui->Button2, &QPushButton::clicked, this, &TfrmMain::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TfrmMain::Button3Click);
    connect(ui->mnuOpen, &QAction::triggered, this, &TfrmMain::mnuOpenClick);
    connect(ui->mnuSave, &QAction::triggered, this, &TfrmMain::mnuSaveClick);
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

void TfrmMain::CenterOnScreen() {
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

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

void TfrmMain::ShowCurrentSlot() {
    const SlotView view = m_store.CurrentSlotView();
    ShowNumber(ui->lblNumber, m_store.CurrentNumber());
    ui->EditQuestion->setText(view.question);
    ui->Editv1->setText(view.variants[0]);
    ui->Editv2->setText(view.variants[1]);
    ui->Editv3->setText(view.variants[2]);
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

void TfrmMain::ShowFileName(const QString& path) {
    const QString name = PathFileName(path);
    if (name.isEmpty())
        return;
    m_fileName = name;
    setWindowTitle(name + QStringLiteral(" - ") + EditorTitle());
}

void TfrmMain::sbtnRightClick() {
    Guarded(m_services.errors, [this] {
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

void TfrmMain::OpenQuestionFile(const QString& path) {
    Guarded(m_services.errors, [this, &path] { OpenQuestions(path); });
}

void TfrmMain::OpenQuestions(const QString& path) {
    m_store.OpenQuestions(path);
    ShowTakenFile(path);
}

void TfrmMain::mnuSaveClick() {
    Guarded(m_services.errors, [this] {
        const auto path = m_services.paths.AskSavePath();
        if (!path || path->isEmpty())
            return;
        StoreBoxes();
        m_store.SaveQuestions(*path);
        ShowFileName(*path);
    });
}

void TfrmMain::ShowTakenFile(const QString& path) {
    ShowFileName(path);
    ShowCurrentSlot();
    ShowCounters();
}

void TfrmMain::StoreBoxes() {
    m_store.StoreCurrentSlot(ViewOfBoxes());
    m_store.Recount();
    ShowCounters();
}

std::optional<ImportedQuiz> TfrmMain::ImportWithFixesOffered(const QString& path) {
    QList<SourceNote> faults;
    try {
        return ReadQuizSource(path);
    } catch (const QuizSourceError& error) {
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
        m_store.TakeRecords(quiz->records);
        ShowTakenFile(*path);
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
        const auto format = ExportFormatOf(*path);
        if (!format)
            throw std::runtime_error("Выгрузка пишется в файл .txt или .csv");
        StoreBoxes();
        const ExportedQuiz exported =
            ExportQuiz(m_store.RecordsOfSlots(), *format, PathFileName(*path));
        WriteWholeFile(*path, exported.bytes);
        if (!exported.warnings.isEmpty())
            m_services.bank.ShowWarnings(NotesText(exported.warnings));
    });
}

void TfrmMain::mnuPrintAnswersClick() {
    Guarded(m_services.errors, [this] {
        StoreBoxes();
        m_services.bank.PrintAnswerKey(m_store.RecordsOfSlots(), m_fileName.isEmpty()
                                                                     ? QStringLiteral("Тримарка")
                                                                     : m_fileName);
    });
}

void TfrmMain::mnuExitClick() {
    Guarded(m_services.errors, [this] { close(); });
}

void TfrmMain::mnuHelpF1Click() {
    Guarded(m_services.errors, [this] {
        const QFileInfo help(ShippedFiles(m_programDirectory).Bare(HelpFileName()));
        if (help.isFile())
            m_services.urls.OpenUrl(QUrl::fromLocalFile(help.absoluteFilePath()));
    });
}

TfrmAbout* TfrmMain::About() {
    if (m_about == nullptr)
        m_about = new TfrmAbout(m_services.errors, m_services.urls, m_programDirectory, this);
    return m_about;
}

void TfrmMain::mnuAboutClick() {
    Guarded(m_services.errors, [this] { About()->show(); });
}

} // namespace trimarka
