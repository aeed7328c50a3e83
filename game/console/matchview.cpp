// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "matchview.h"

#include "gamecontroller.h"
#include "matchtexts.h"
#include "picturedecoder.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace trimarka {

namespace {

// Builds the presenter's view of the match and turns clicks, choices and typed names into
// controller commands. The constructor creates the widgets once, then Draw rewrites their contents
// from the match, first directly and afterwards on the controller's Changed signal. Nothing here
// alters the match itself: input goes to GameController::Run, and what the widgets show comes from
// the match as it then stands. Cells, games and variants are numbered from 1, while the arrays and
// table rows holding them start at 0.
const QColor kCrossColour(0x00, 0x40, 0xD0);
const QColor kNoughtColour(0xD0, 0x00, 0x00);
const QColor kRightColour(0x00, 0x70, 0x00);
const QColor kTakenRow(0xE0, 0xE0, 0xE0);
const QSize kSmallPicture(160, 160);

// The correction box's choices, in its order; nullopt: the result as played.
const std::array<std::optional<GameResult>, 5> kCorrections{
    std::nullopt, GameResult::CrossesWon, GameResult::NoughtsWon, GameResult::Draw,
    GameResult::Unfinished};

// The length is passed along, so the text need not end at a zero byte. TakeTeamNames converts the
// other way with toStdString, which also uses UTF-8.
QString Utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Variants count from 1, so 1 gives the starting letter and 3 the letter two code points after it.
// The range is checked by VariantLine, not here.
QString VariantLetter(int variant) {
    return QString(QChar(u'A' + variant - 1));
}

QString VariantLine(const MatchQuestion& question, int variant) {
    // An unset or out-of-range variant gives an empty line, which lets DrawGameQuestions pass
    // rightVariant unchecked and keeps the array index below within 0 to 2.
    if (variant < 1 || variant > 3)
        return QString();
    // Both parts go into one arg call: with chained calls, a "%1" inside the letter or the
    // variant's own text could be taken for a placeholder.
    return QStringLiteral("%1) %2").arg(
        VariantLetter(variant), Utf8(question.variants[static_cast<std::size_t>(variant - 1)]));
}

QString MarkText(Mark mark) {
    switch (mark) {
    case Mark::Cross:
        return QStringLiteral("✕");
    case Mark::Nought:
        return QStringLiteral("○");
    case Mark::Free:
        break;
    }
    return QString();
}

// Labels paint their text with WindowText and push buttons with ButtonText, so setting both lets
// one helper serve either. The other palette roles stay as the widget had them.
void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

QLabel* WrappedLabel(const QString& name) {
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setWordWrap(true);
    // Question texts and names come from data. Without PlainText, QLabel guesses the format, and a
    // text that looks like markup would lose its tags instead of showing them.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The row count is fixed here and the draw methods fill the rows in place. The table takes no
// edits, selection or focus, so a click on it does not move the keyboard focus away from where the
// game's keys are handled.
QTableWidget* Table(const QString& name, const QStringList& headers, int rows) {
    auto* table = new QTableWidget(rows, static_cast<int>(headers.size()));
    table->setObjectName(name);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->setWordWrap(true);
    return table;
}

void SetCell(QTableWidget* table, int row, int column, const QString& text,
             const QColor& background = QColor()) {
    auto* item = new QTableWidgetItem(text);
    if (background.isValid())
        item->setBackground(background);
    // The table owns its items, and setItem deletes the one it replaces, so redrawing on each
    // change does not pile them up. A fresh item also drops the old background: a row that was
    // grey becomes plain again when its cell is freed.
    table->setItem(row, column, item);
}

// How a result reads in the console: «победа: Крестики», «ничья», «—».
QString ResultWords(const Match& match, GameResult result) {
    switch (result) {
    case GameResult::CrossesWon:
        return QStringLiteral("победа: %1").arg(TeamName(match, true));
    case GameResult::NoughtsWon:
        return QStringLiteral("победа: %1").arg(TeamName(match, false));
    case GameResult::Draw:
        return QStringLiteral("ничья");
    case GameResult::Unfinished:
        break;
    }
    return QStringLiteral("—");
}

} // namespace

MatchView::MatchView(GameController& controller, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_match(controller.MatchEngine()) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(BuildRound(), 0, 0);
    grid->addWidget(BuildQuestion(), 0, 1);
    // The last two numbers are row span and column span: the question table lies under both upper
    // boxes, and the match box stands to the right over both rows.
    grid->addWidget(BuildGameQuestions(), 1, 0, 1, 2);
    grid->addWidget(BuildMatch(), 0, 2, 2, 1);
    grid->setColumnStretch(1, 2);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(2, 1);
    connect(&m_controller, &GameController::Changed, this, &MatchView::Draw);
    // Changed only tells of later changes, so the starting state is drawn here. This must follow
    // the Build calls, because the draw methods use the widgets without checking for null.
    Draw();
}

MatchView::~MatchView() = default;

QWidget* MatchView::BuildRound() {
    auto* box = new QGroupBox(QStringLiteral("Гейм"));
    auto* layout = new QVBoxLayout(box);
    m_game = WrappedLabel(QStringLiteral("game"));
    m_turn = WrappedLabel(QStringLiteral("turn"));
    QFont large = m_game->font();
    large.setBold(true);
    large.setPointSizeF(large.pointSizeF() * 1.3);
    m_game->setFont(large);
    m_turn->setFont(large);
    layout->addWidget(m_game);
    layout->addWidget(m_turn);
    auto* board = new QGridLayout;
    for (int cell = 1; cell <= kCellCount; ++cell) {
        auto* button = new QPushButton;
        button->setObjectName(QStringLiteral("consoleCell%1").arg(cell));
        // A cell button must not take the focus when clicked, or a following Space would press
        // that button again instead of reaching the game's key handling.
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumSize(64, 56);
        const KeyCommand command{KeyAction::OpenCell, cell};
        button->setToolTip(QStringLiteral("Клетка %1: %2")
                               .arg(QString(QChar(kCellNames[cell - 1])), KeysOf(command)));
        // The command is captured by value, since the loop's variable is gone by the time of a
        // click. The button changes nothing itself; its mark appears when the match is next drawn.
        connect(button, &QPushButton::clicked, this,
                [this, command] { m_controller.Run(command); });
        m_cells[static_cast<std::size_t>(cell - 1)] = button;
        // Cells fill the board row by row: cell 6 lands in row 5 / 3 = 1, column 5 % 3 = 2.
        board->addWidget(button, (cell - 1) / 3, (cell - 1) % 3);
    }
    layout->addLayout(board);
    layout->addStretch();
    return box;
}

QWidget* MatchView::BuildQuestion() {
    auto* box = new QGroupBox(QStringLiteral("Вопрос"));
    auto* layout = new QVBoxLayout(box);
    m_question = WrappedLabel(QStringLiteral("question"));
    QFont large = m_question->font();
    large.setPointSizeF(large.pointSizeF() * 1.3);
    m_question->setFont(large);
    // The picture small beside the question, as the projector shows it.
    auto* questionRow = new QHBoxLayout;
    // Only the text has a stretch factor, so it takes the spare width and the picture keeps the
    // width it needs.
    questionRow->addWidget(m_question, 1);
    m_picture = new QLabel;
    m_picture->setObjectName(QStringLiteral("picture"));
    m_picture->setAlignment(Qt::AlignRight | Qt::AlignTop);
    m_picture->hide();
    questionRow->addWidget(m_picture);
    layout->addLayout(questionRow);
    for (int variant = 1; variant <= 3; ++variant) {
        QLabel* label = WrappedLabel(QStringLiteral("variant%1").arg(variant));
        label->setFont(large);
        m_variants[static_cast<std::size_t>(variant - 1)] = label;
        layout->addWidget(label);
    }
    m_right = WrappedLabel(QStringLiteral("rightAnswer"));
    QFont bold = large;
    bold.setBold(true);
    m_right->setFont(bold);
    SetTextColour(m_right, kRightColour);
    layout->addWidget(m_right);
    m_chosen = WrappedLabel(QStringLiteral("chosenVariant"));
    m_chosen->setFont(large);
    layout->addWidget(m_chosen);
    layout->addStretch();
    return box;
}

QWidget* MatchView::BuildGameQuestions() {
    auto* box = new QGroupBox(QStringLiteral("Вопросы гейма"));
    auto* layout = new QVBoxLayout(box);
    m_gameQuestions = Table(QStringLiteral("gameQuestions"),
                            {QStringLiteral("Клетка"), QStringLiteral("Вопрос"),
                             QStringLiteral("Верный ответ"), QStringLiteral("Занята")},
                            kCellCount);
    m_gameQuestions->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // This has to come after the call without an index, which sets the mode of all columns and
    // would undo the stretching of the question column.
    m_gameQuestions->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    layout->addWidget(m_gameQuestions);
    return box;
}

QWidget* MatchView::BuildMatch() {
    auto* box = new QGroupBox(QStringLiteral("Матч"));
    auto* layout = new QVBoxLayout(box);
    auto* names = new QGridLayout;
    m_crossesName = new QLineEdit;
    m_crossesName->setObjectName(QStringLiteral("crossesName"));
    m_crossesName->setPlaceholderText(QStringLiteral("Крестики"));
    m_noughtsName = new QLineEdit;
    m_noughtsName->setObjectName(QStringLiteral("noughtsName"));
    m_noughtsName->setPlaceholderText(QStringLiteral("Нолики"));
    names->addWidget(new QLabel(QStringLiteral("Команда ✕:")), 0, 0);
    names->addWidget(m_crossesName, 0, 1);
    names->addWidget(new QLabel(QStringLiteral("Команда ○:")), 1, 0);
    names->addWidget(m_noughtsName, 1, 1);
    layout->addLayout(names);
    for (QLineEdit* edit : {m_crossesName, m_noughtsName}) {
        // editingFinished comes on Enter and also when the field loses focus, so a name is taken
        // over even if the presenter just clicks elsewhere.
        connect(edit, &QLineEdit::editingFinished, this, &MatchView::TakeTeamNames);
        // Enter ends the typing: the keys are the game's again, after this
        // one.
        connect(
            edit, &QLineEdit::returnPressed, this, [this] { window()->setFocus(); },
            Qt::QueuedConnection);
    }

    m_score = WrappedLabel(QStringLiteral("score"));
    QFont large = m_score->font();
    large.setBold(true);
    large.setPointSizeF(large.pointSizeF() * 1.3);
    m_score->setFont(large);
    layout->addWidget(m_score);

    m_results =
        Table(QStringLiteral("results"),
              {QStringLiteral("Гейм"), QStringLiteral("Результат"), QStringLiteral("Исправить")},
              kGameCount);
    m_results->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_results->horizontalHeader()->setStretchLastSection(true);
    for (int game = 1; game <= kGameCount; ++game) {
        auto* correction = new QComboBox;
        correction->setObjectName(QStringLiteral("correction%1").arg(game));
        correction->setFocusPolicy(Qt::NoFocus);
        // The entries start empty because their words contain the team names; DrawMatch writes
        // them on each draw. What matters here is one entry per element of kCorrections, in the
        // same order.
        correction->addItems(QStringList(static_cast<qsizetype>(kCorrections.size()), QString()));
        // activated is emitted for a choice by the user, not for setCurrentIndex, so DrawMatch can
        // select an entry without sending a correction back. The index picks the result directly:
        // 3 is a draw, and 0 sends nullopt, which stands for the result as played.
        connect(correction, &QComboBox::activated, this, [this, game](int index) {
            m_controller.Run(
                CorrectionCommand{game, kCorrections[static_cast<std::size_t>(index)]});
        });
        m_corrections[static_cast<std::size_t>(game - 1)] = correction;
        // The table takes ownership of the box. DrawMatch writes items to columns 0 and 1 only,
        // and leaves this column to the widget.
        m_results->setCellWidget(game - 1, 2, correction);
    }
    layout->addWidget(m_results);
    return box;
}

void MatchView::Draw() {
    // Everything is small: all of it is drawn on each change.
    m_drawing = true;
    DrawRound();
    DrawQuestion();
    DrawGameQuestions();
    DrawMatch();
    m_drawing = false;
}

void MatchView::DrawRound() {
    const int game = m_match.CurrentGame();
    QString gameText = game == 0 ? QStringLiteral("Гейм не начат")
                                 : QStringLiteral("Гейм %1 из %2").arg(game).arg(kGameCount);
    if (game != 0 && !m_controller.Quiz().TitleInPlay().isEmpty())
        gameText += QStringLiteral(" — ") + m_controller.Quiz().TitleInPlay();
    m_game->setText(gameText);
    m_turn->setText(m_match.TeamShown()
                        ? QStringLiteral("Ход: %1").arg(TeamName(m_match, m_match.CrossesToMove()))
                        : QStringLiteral("Команда не выбрана"));
    const Board& board = m_match.CurrentBoard();
    for (int cell = 1; cell <= kCellCount; ++cell) {
        QPushButton* button = m_cells[static_cast<std::size_t>(cell - 1)];
        // Before the first game the cells are drawn free, whatever the current board holds.
        const Mark mark = game == 0 ? Mark::Free : board.MarkAt(cell);
        QFont font = button->font();
        font.setBold(mark != Mark::Free);
        font.setPointSizeF(mark != Mark::Free ? 20 : 10);
        button->setFont(font);
        if (mark == Mark::Free) {
            const KeyCommand command{KeyAction::OpenCell, cell};
            // «А (F)»: the letter and its key on a Latin layout.
            button->setText(KeysOf(command).section(QStringLiteral(", "), 0, 0));
            // The colour comes from this view's palette, not the button's: the button's own may
            // still hold the cross or nought colour from an earlier draw.
            SetTextColour(button, palette().color(QPalette::ButtonText));
        } else {
            button->setText(MarkText(mark));
            SetTextColour(button, mark == Mark::Cross ? kCrossColour : kNoughtColour);
        }
        // The cell whose question is open.
        button->setDown(m_match.ShownQuestion() == cell);
    }
}

void MatchView::DrawPicture() {
    const AudienceScreen& screen = m_controller.Screen();
    if (screen.picture.isNull() || m_match.ShownQuestion() == 0) {
        m_picture->clear();
        m_picture->hide();
        // The label has just lost its pixmap, so the key must be forgotten too. Otherwise the same
        // picture coming back would match the old key and the label would be shown empty.
        m_pictureKey = 0;
        return;
    }
    // Draw runs on each change, so the small pixmap is made again only when the cache key shows a
    // different image.
    if (m_pictureKey != screen.picture.cacheKey()) {
        m_pictureKey = screen.picture.cacheKey();
        m_picture->setPixmap(PicturePixmap(screen.picture, kSmallPicture));
    }
    m_picture->setToolTip(screen.pictureShown ? QStringLiteral("На экране зала: картинка")
                                              : QStringLiteral("На экране зала: доска"));
    m_picture->show();
}

void MatchView::DrawQuestion() {
    // This stands before the early return below, because the picture also has to be removed when
    // no question is open.
    DrawPicture();
    const int cell = m_match.ShownQuestion();
    if (cell == 0) {
        m_question->setText(QStringLiteral("Вопрос не открыт"));
        for (QLabel* label : m_variants)
            label->clear();
        m_right->clear();
        m_chosen->clear();
        return;
    }
    const MatchQuestion& question = m_match.QuestionOfCell(cell);
    m_question->setText(QStringLiteral("%1. %2").arg(QString(QChar(kCellNames[cell - 1])),
                                                     Utf8(question.question)));
    const int chosen = m_match.ChosenVariant();
    for (int variant = 1; variant <= 3; ++variant) {
        QLabel* label = m_variants[static_cast<std::size_t>(variant - 1)];
        label->setText(VariantLine(question, variant));
        QFont font = label->font();
        // Bold is set for all three variants, not just the chosen one, so a variant chosen earlier
        // goes back to normal weight.
        font.setBold(variant == chosen);
        label->setFont(font);
    }
    const int right = question.rightVariant;
    // A question may carry no usable right answer. The presenter is then told so, where
    // VariantLine alone would leave nothing after the colon.
    m_right->setText(right >= 1 && right <= 3
                         ? QStringLiteral("Верный ответ: %1").arg(VariantLine(question, right))
                         : QStringLiteral("Верный ответ не указан"));
    m_chosen->setText(chosen >= 1 && chosen <= 3
                          ? QStringLiteral("Выбран: %1").arg(VariantLine(question, chosen))
                          : QStringLiteral("Вариант не выбран"));
}

void MatchView::DrawGameQuestions() {
    const bool inPlay = m_match.CurrentGame() != 0;
    const Board& board = m_match.CurrentBoard();
    for (int cell = 1; cell <= kCellCount; ++cell) {
        const int row = cell - 1;
        // With no game in play the match is not asked for questions. The rows keep their cell
        // letters, and the other three columns are emptied of the last texts.
        if (!inPlay) {
            for (int column = 0; column < 4; ++column)
                SetCell(m_gameQuestions, row, column,
                        column == 0 ? QString(QChar(kCellNames[row])) : QString());
            continue;
        }
        const MatchQuestion& question = m_match.QuestionOfCell(cell);
        const Mark mark = board.MarkAt(cell);
        // An invalid QColor tells SetCell to leave the table's own background, so only taken cells
        // turn grey.
        const QColor background = mark == Mark::Free ? QColor() : kTakenRow;
        SetCell(m_gameQuestions, row, 0, QString(QChar(kCellNames[row])), background);
        SetCell(m_gameQuestions, row, 1, Utf8(question.question), background);
        SetCell(m_gameQuestions, row, 2, VariantLine(question, question.rightVariant), background);
        SetCell(m_gameQuestions, row, 3, MarkText(mark), background);
    }
    // Questions wrap, so the row heights can be worked out only after the new texts are in.
    m_gameQuestions->resizeRowsToContents();
}

void MatchView::DrawMatch() {
    const MatchScore score = m_match.Score();
    m_score->setText(QStringLiteral("Счёт: %1 %2 : %3 %4")
                         .arg(TeamName(m_match, true))
                         .arg(score.crosses)
                         .arg(score.noughts)
                         .arg(TeamName(m_match, false)));
    // A change can arrive while the presenter is typing. The field with the focus is left alone,
    // or the draw would replace the unfinished name with the stored one.
    if (!m_crossesName->hasFocus())
        m_crossesName->setText(Utf8(m_match.CrossesName()));
    if (!m_noughtsName->hasFocus())
        m_noughtsName->setText(Utf8(m_match.NoughtsName()));
    for (int game = 1; game <= kGameCount; ++game) {
        const int row = game - 1;
        SetCell(m_results, row, 0,
                m_match.CurrentGame() == game ? QStringLiteral("%1 ◀").arg(game)
                                              : QString::number(game));
        // A corrected game shows its result even if it was never played; only a game neither used
        // nor corrected reads as not played.
        QString result = m_match.GameUsed(game) || m_match.CorrectionOf(game)
                             ? ResultWords(m_match, m_match.ResultOf(game))
                             : QStringLiteral("не сыгран");
        if (m_match.CorrectionOf(game))
            result += QStringLiteral(" (исправлено)");
        SetCell(m_results, row, 1, result);
        QComboBox* correction = m_corrections[static_cast<std::size_t>(row)];
        correction->setItemText(0, QStringLiteral("как сыгран"));
        // Starts at 1 because element 0 is nullopt and must not be dereferenced; its words are set
        // above.
        for (std::size_t index = 1; index < kCorrections.size(); ++index)
            correction->setItemText(static_cast<int>(index),
                                    *kCorrections[index] == GameResult::Unfinished
                                        ? QStringLiteral("не окончен")
                                        : ResultWords(m_match, *kCorrections[index]));
        // Optionals compare by value, and an empty one equals nullopt: an uncorrected game finds
        // index 0, one corrected to a nought win finds index 2.
        const auto at =
            std::find(kCorrections.begin(), kCorrections.end(), m_match.CorrectionOf(game));
        correction->setCurrentIndex(static_cast<int>(at - kCorrections.begin()));
    }
    m_results->resizeColumnsToContents();
}

void MatchView::TakeTeamNames() {
    if (m_drawing)
        return;
    // Both names go in one command, whichever field was edited. Trimming turns a name of spaces
    // alone into an empty one.
    m_controller.Run(TeamNamesCommand{m_crossesName->text().trimmed().toStdString(),
                                      m_noughtsName->text().trimmed().toStdString()});
}

} // namespace trimarka
