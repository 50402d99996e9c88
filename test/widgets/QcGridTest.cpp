#include "widgets/QcGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace widgets_qc_grid_test {

namespace {
void key(QWidget* w, int k, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
}

QWidget* keyTarget(QcGrid& g);

// Types into the grid: the first key opens the editor, the rest go where the focus then is.
void type(QcGrid& g, const QString& s)
{
    for (QChar c : s)
        key(keyTarget(g), c.toUpper().unicode(), QString(c));
}

void click(QcGrid& g, int col, int row, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    const QPointF p = g.cellRect(col, row).center();
    QMouseEvent press(QEvent::MouseButtonPress, p, g.viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, mods);
    QApplication::sendEvent(g.viewport(), &press);
}

// The widget that takes the keys: the editor's line edit while editing, else the grid.
QWidget* keyTarget(QcGrid& g)
{
    if (!g.isEditing())
        return &g;
    if (auto* le = g.editorWidget()->findChild<QLineEdit*>())
        return le;
    return g.editorWidget();
}

struct Shown
{
    QcGrid grid{QStringLiteral("c_gr")};
    Shown(int cols, int rows)
    {
        grid.model()->setColCount(cols);
        grid.model()->setRowCount(rows);
        grid.resize(320, 160);
        grid.show();
        grid.setFocus();
        QApplication::processEvents();
    }
};
} // namespace

TEST(QcGrid, KeystrokeOpensEditorAndEnterMovesDown)
{
    Shown s(4, 6);
    QcGrid& g = s.grid;
    EXPECT_EQ(g.model()->objectName(), "c_gr");
    std::vector<std::pair<int, int>> changed;
    QObject::connect(&g, &QcGrid::cellChanged, [&](int c, int r) { changed.push_back({c, r}); });
    g.cellValidate.add([](int, int, QString& v) {
        if (v == "bad")
            return false;
        v = v.trimmed();
        return true;
    });
    g.model()->setCurrentCell(1, 1);
    type(g, "1");
    ASSERT_TRUE(g.isEditing());
    type(g, "2.5 ");
    key(keyTarget(g), Qt::Key_Return);
    EXPECT_FALSE(g.isEditing());
    EXPECT_EQ(g.model()->cellText(1, 1), "12.5"); // the hook trimmed it
    EXPECT_EQ(g.model()->currentRow(), 2);
    EXPECT_EQ(g.model()->currentCol(), 1);
    ASSERT_EQ(changed.size(), 1u);

    // A refused value keeps the editor open and the cell unchanged.
    type(g, "bad");
    key(keyTarget(g), Qt::Key_Return);
    EXPECT_TRUE(g.isEditing());
    EXPECT_EQ(g.model()->currentRow(), 2);
    g.cancelEdit();
    EXPECT_EQ(g.model()->cellText(1, 2), "");

    // Enter without editing: the next row; an unchanged edit reports no change.
    key(&g, Qt::Key_Return);
    EXPECT_EQ(g.model()->currentRow(), 3);
    g.showEditor();
    key(keyTarget(g), Qt::Key_Return);
    EXPECT_EQ(changed.size(), 1u);
}

TEST(QcGrid, ClickOpensEditorOnlyWhereEditable)
{
    Shown s(4, 5);
    QcGrid& g = s.grid;
    g.model()->setReadOnly(2, 2, true);
    g.canEditCell.add([](int col, int) { return col != 3; });
    click(g, 1, 2);
    EXPECT_TRUE(g.isEditing());
    click(g, 2, 2);
    EXPECT_FALSE(g.isEditing());
    EXPECT_EQ(g.model()->currentCol(), 2);
    click(g, 3, 1);
    EXPECT_FALSE(g.isEditing());
    type(g, "x"); // not editable: typing does nothing
    EXPECT_EQ(g.model()->cellText(3, 1), "");
}

TEST(QcGrid, HeaderCheckBoxTicksTheColumn)
{
    Shown s(3, 5);
    QcGrid& g = s.grid;
    std::vector<bool> clicks;
    QObject::connect(&g, &QcGrid::checkBoxClicked, [&](int, int, bool on) { clicks.push_back(on); });
    for (int r = 0; r < 5; ++r)
        g.model()->addCheckBox(1, r);
    click(g, 1, 0);
    for (int r = 1; r < 5; ++r)
        EXPECT_TRUE(g.model()->isChecked(1, r)) << r;
    click(g, 1, 0);
    for (int r = 1; r < 5; ++r)
        EXPECT_FALSE(g.model()->isChecked(1, r)) << r;
    click(g, 1, 3); // a data row's own box
    EXPECT_TRUE(g.model()->isChecked(1, 3));
    EXPECT_FALSE(g.model()->isChecked(1, 2));
    EXPECT_EQ(clicks, (std::vector<bool>{true, false, true}));
}

TEST(QcGrid, FixedRowsAndColumnsStayWhileDataScrolls)
{
    Shown s(12, 40);
    QcGrid& g = s.grid;
    g.model()->setFixedRows(2);
    g.model()->setFixedCols(2);
    g.model()->mergeCells(2, 0, 2, 1);
    const QRect head = g.cellRect(5, 0);
    const QRect label = g.cellRect(0, 10);
    g.model()->setCurrentCell(2, 2);
    for (int i = 0; i < 30; ++i)
        key(&g, Qt::Key_Return);
    EXPECT_EQ(g.model()->currentRow(), 32);
    EXPECT_GT(g.topRow(), 2); // scrolled to keep the current row in view
    EXPECT_TRUE(g.viewport()->rect().contains(g.cellRect(2, 32)));
    EXPECT_EQ(g.cellRect(5, 0).top(), head.top());     // header rows did not move
    EXPECT_EQ(g.cellRect(0, 32).left(), label.left()); // fixed columns did not move
    EXPECT_EQ(g.cellAt(QPoint(head.center().x(), 5)).y(), 0);
    g.setLeftCol(6);
    EXPECT_EQ(g.cellRect(0, 32).left(), 0);
    EXPECT_EQ(g.cellRect(6, 0).left(), g.cellRect(1, 0).right() + 1);
    // A data cell scrolled off lies under the fixed part, where a click finds the fixed cell instead.
    EXPECT_LT(g.cellRect(2, 2).top(), g.cellRect(2, 1).bottom());
}

TEST(QcGrid, EnterSkipsFixedCellsAndWrapsToTheNextColumn)
{
    Shown s(6, 3);
    QcGrid& g = s.grid;
    g.model()->setFixedRows(0);
    g.model()->setFixedCols(0);
    g.model()->setColWidth(4, 0);
    EXPECT_EQ(g.cellRect(0, 0).topLeft(), QPoint(0, 0)); // no longer fixed, and not scrolled away
    g.isFixedCell.add([](int col, int) { return col == 0 || col == 2; });
    g.model()->setCurrentCell(1, 2);
    key(&g, Qt::Key_Return);
    EXPECT_EQ(g.model()->currentCol(), 3);
    EXPECT_EQ(g.model()->currentRow(), 0);
    g.model()->setCurrentCell(3, 2);
    key(&g, Qt::Key_Return); // column 4 is hidden
    EXPECT_EQ(g.model()->currentCol(), 5);
    g.model()->options().enterMoves = GridEnterMove::Right;
    g.model()->setCurrentCell(1, 0);
    key(&g, Qt::Key_Return);
    EXPECT_EQ(g.model()->currentCol(), 3);
}

TEST(QcGrid, EnterGoesToTheNextCellThatTakesInputAndTypedDigitsLandThere)
{
    // Column 1: rows 1..5 with a computed (read-only) cell at 2 and one the form refuses at 3.
    Shown s(3, 6);
    QcGrid& g = s.grid;
    g.model()->options().editing = true;
    g.model()->setReadOnly(1, 2, true);
    g.canEditCell.add([](int col, int row) { return !(col == 1 && row == 3); });
    g.model()->setCurrentCell(1, 1);
    type(g, "20");
    key(keyTarget(g), Qt::Key_Return);
    EXPECT_EQ(g.model()->currentRow(), 4);
    type(g, "7");
    key(keyTarget(g), Qt::Key_Return);
    EXPECT_EQ(g.model()->cellText(1, 4), "7"); // the digits were not lost on a read-only cell
    EXPECT_EQ(g.model()->cellText(1, 2), "");
    EXPECT_EQ(g.model()->currentRow(), 5);

    // Nothing further takes input: Enter still moves on, as in a list.
    g.model()->setReadOnly(2, 1, true);
    g.model()->setReadOnly(2, 2, true);
    g.model()->setReadOnly(2, 3, true);
    g.model()->setReadOnly(2, 4, true);
    g.model()->setReadOnly(2, 5, true);
    g.model()->setCurrentCell(2, 1);
    key(&g, Qt::Key_Return);
    EXPECT_EQ(g.model()->currentRow(), 2);
    EXPECT_EQ(g.model()->currentCol(), 2);
}

// Enter down a column reaches a value spanning it from the left (the merged block's base cell), as the arrow keys
// do; a form's handler may send Enter to another cell or keep the cursor where it is.
TEST(QcGrid, EnterReachesMergedBlocksAndFollowsTheFormsPath)
{
    Shown s(4, 5);
    QcGrid& g = s.grid;
    g.model()->options().editing = true;
    g.model()->setFixedRows(0);
    g.model()->setFixedCols(0);
    g.model()->mergeCells(1, 2, 2, 1); // row 2: one value over columns 1 and 2
    g.model()->setCurrentCell(2, 1);
    const auto at = [&] { return QPoint(g.model()->currentCol(), g.model()->currentRow()); };
    key(&g, Qt::Key_Return);
    EXPECT_EQ(at(), QPoint(1, 2));
    key(&g, Qt::Key_Return); // on down the base's column
    EXPECT_EQ(at(), QPoint(1, 3));

    int stays = 0;
    g.autoAdvance.add([&](int col, int row, QcGrid::Advance& next) {
        if (col == 1 && row == 3)
            next = {QcGrid::Advance::Kind::ToCell, 3, 0};
        else if (col == 3 && row == 0) {
            next.kind = QcGrid::Advance::Kind::Stay;
            ++stays;
        }
    });
    type(g, "7");
    key(keyTarget(g), Qt::Key_Return);
    EXPECT_EQ(g.model()->cellText(1, 3), "7");
    EXPECT_EQ(at(), QPoint(3, 0));
    key(&g, Qt::Key_Return);
    EXPECT_EQ(at(), QPoint(3, 0));
    EXPECT_EQ(stays, 1);
    g.model()->setCurrentCell(0, 0);
    key(&g, Qt::Key_Return); // a cell the handler leaves alone: the grid's own move
    EXPECT_EQ(at(), QPoint(0, 1));
}

TEST(QcGrid, EllipsisComboAndKeyHooks)
{
    Shown s(4, 4);
    QcGrid& g = s.grid;
    g.getEditorType.add([](int col, int, GridEditor& kind, QStringList& items) {
        if (col == 1)
            kind = GridEditor::EllipsisReadOnly;
        if (col == 2) {
            kind = GridEditor::ComboList;
            items = QStringList{"", "합격", "불합격"};
        }
    });
    g.keyDown.add([](int& k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_Space)
            k = Qt::Key_F4;
    });
    int ellipsis = 0;
    QObject::connect(&g, &QcGrid::ellipsisClicked, [&](int, int) { ++ellipsis; });
    g.model()->setCurrentCell(1, 1);
    key(&g, Qt::Key_Space, " ");
    EXPECT_EQ(ellipsis, 1);
    click(g, 1, 2); // opens the button editor
    ASSERT_TRUE(g.isEditing());
    key(keyTarget(g), Qt::Key_Space, " ");
    EXPECT_EQ(ellipsis, 2);
    g.cancelEdit();

    std::vector<QString> chosen;
    QObject::connect(&g, &QcGrid::comboChanged, [&](int, int, int, const QString& t) { chosen.push_back(t); });
    g.model()->setCurrentCell(2, 1);
    g.showEditor();
    auto* cb = qobject_cast<QComboBox*>(g.editorWidget());
    ASSERT_NE(cb, nullptr);
    EXPECT_EQ(cb->count(), 3);
    emit cb->activated(2);
    cb->setCurrentIndex(2);
    EXPECT_TRUE(g.commitEdit());
    EXPECT_EQ(g.model()->cellText(2, 1), "불합격");
    EXPECT_EQ(chosen, std::vector<QString>{"불합격"});
}

TEST(QcGrid, MaskedEditorKeepsNoBlankMask)
{
    Shown s(3, 3);
    QcGrid& g = s.grid;
    g.getEditMask.add([](int col, int) { return col == 1 ? QString("####-##-##") : QString(); });
    g.model()->setCurrentCell(1, 1);
    type(g, "20240105");
    key(keyTarget(g), Qt::Key_Return);
    EXPECT_EQ(g.model()->cellText(1, 1), "2024-01-05");
    g.model()->setCurrentCell(1, 1);
    g.showEditor();
    qobject_cast<QLineEdit*>(keyTarget(g))->clear();
    EXPECT_TRUE(g.commitEdit());
    EXPECT_EQ(g.model()->cellText(1, 1), ""); // no digits: empty, not "    -  -  "
}

// A cell typed beside its button (a date typed or picked on a calendar) takes its digits through the cell's mask, as a
// masked cell does; a button cell without a mask takes any text.
TEST(QcGrid, ButtonCellTypesThroughItsMask)
{
    Shown s(3, 3);
    QcGrid& g = s.grid;
    g.getEditorType.add([](int, int, GridEditor& kind, QStringList&) { kind = GridEditor::Ellipsis; });
    g.getEditMask.add([](int col, int) { return col == 1 ? QString("####-##-##") : QString(); });
    struct Case
    {
        int col;
        QString typed, stored;
    };
    for (const Case& c :
         {Case{1, "20240105", "2024-01-05"}, Case{1, "2024x0105", "2024-01-05"}, Case{2, "ab-1", "ab-1"}}) {
        SCOPED_TRACE(c.typed.toStdString());
        g.model()->setCellText(c.col, 1, QString());
        g.model()->setCurrentCell(c.col, 1);
        type(g, c.typed);
        ASSERT_TRUE(g.isEditing());
        key(keyTarget(g), Qt::Key_Return);
        EXPECT_EQ(g.model()->cellText(c.col, 1), c.stored);
    }
    g.model()->setCurrentCell(1, 1);
    g.showEditor(); // opened on a stored date: the whole date is selected, to be typed over
    auto* line = qobject_cast<QLineEdit*>(keyTarget(g));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->selectedText(), "2024-01-05");
    g.cancelEdit();
}

TEST(QcGrid, EnteredAndExitedFollowTheFocusAcrossTheEditor)
{
    QWidget form;
    auto* g = new QcGrid("a_gr", &form);
    auto* other = new QLineEdit(&form);
    g->setGeometry(0, 0, 300, 120);
    other->setGeometry(0, 130, 100, 20);
    form.show();
    QApplication::processEvents();
    int entered = 0, exited = 0;
    QObject::connect(g, &QcGrid::entered, [&] { ++entered; });
    QObject::connect(g, &QcGrid::exited, [&] { ++exited; });
    other->setFocus();
    entered = exited = 0;
    g->editCell(1, 1); // into the grid, then into its editor: one entry
    EXPECT_TRUE(g->isEditing());
    EXPECT_TRUE(g->gridHasFocus());
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(exited, 0);
    other->setFocus();
    EXPECT_EQ(exited, 1);
    EXPECT_FALSE(g->gridHasFocus());
}

// A form that opens the editor whenever the user comes into the grid (the record forms of readings do): a value typed
// and completed by Enter or Tab is written and stays, though the editor, made last, has the window's tool button next
// in the focus chain. Closing the editor never lets the focus out of the grid, so no second editor opens on the cell
// with the text it replaces.
TEST(QcGrid, TypedValueStaysWhenTheFormOpensTheEditorOnEntry)
{
    QWidget form;
    auto* button = new QToolButton(&form); // a tool bar's button: the window's first control
    button->setFocusPolicy(Qt::StrongFocus);
    button->setGeometry(0, 0, 60, 20);
    auto* g = new QcGrid("c_gr", &form);
    g->model()->setColCount(4);
    g->model()->setRowCount(6);
    g->model()->setFixedRows(1);
    g->model()->setFixedCols(1);
    g->model()->options().enterMoves = GridEnterMove::Down;
    g->setGeometry(0, 30, 300, 150);
    int entered = 0;
    QObject::connect(g, &QcGrid::entered, g, [g, &entered] {
        ++entered;
        if (!g->isEditing())
            g->showEditor();
    });
    for (int c = 1; c < 4; ++c)
        for (int r = 1; r < 6; ++r)
            g->model()->setCellText(c, r, QString::number(c * 10 + r));
    form.show();
    QApplication::processEvents();
    g->setFocus();
    entered = 0;
    int n = 0;
    for (int c = 1; c < 4; ++c)
        for (int r = 1; r < 6; ++r) {
            const bool tab = n++ % 2 == 1;
            SCOPED_TRACE(QString("%1,%2 %3").arg(c).arg(r).arg(tab ? "Tab" : "Enter").toStdString());
            g->editCell(c, r);
            ASSERT_TRUE(g->isEditing());
            auto* line = qobject_cast<QLineEdit*>(keyTarget(*g));
            ASSERT_NE(line, nullptr);
            line->setText(QString::number(n) + ".5");
            key(line, tab ? Qt::Key_Tab : Qt::Key_Return, tab ? "\t" : "\r");
            QApplication::processEvents();
            EXPECT_EQ(g->model()->cellText(c, r).toStdString(), (QString::number(n) + ".5").toStdString());
            EXPECT_TRUE(g->gridHasFocus());
            g->cancelEdit();
        }
    EXPECT_EQ(entered, 0);
    // Every value is still there once the grid has moved on from all of them.
    n = 0;
    for (int c = 1; c < 4; ++c)
        for (int r = 1; r < 6; ++r)
            EXPECT_EQ(g->model()->cellText(c, r).toStdString(), (QString::number(++n) + ".5").toStdString())
                << c << "," << r;
}

TEST(QcGrid, RowSelectionByClicks)
{
    Shown s(3, 8);
    QcGrid& g = s.grid;
    g.model()->options().disjointRowSelect = true;
    g.model()->options().editing = false;
    click(g, 1, 2);
    click(g, 1, 5, Qt::ControlModifier);
    EXPECT_EQ(g.model()->selectedRows(), (QList<int>{2, 5}));
    click(g, 1, 2, Qt::ControlModifier); // toggled off
    EXPECT_EQ(g.model()->selectedRows(), (QList<int>{5}));
    click(g, 1, 7, Qt::ShiftModifier);
    EXPECT_EQ(g.model()->selectedRows(), (QList<int>{2, 3, 4, 5, 6, 7}));
    click(g, 1, 3); // a plain click selects that row alone
    EXPECT_EQ(g.model()->selectedRows(), (QList<int>{3}));
}

// A click whose row change the grid's owner refuses (a record with unsaved edits, answered Cancel) leaves the current
// row and the highlighted rows as they were, whatever the keys held; once allowed, the click selects as usual.
TEST(QcGrid, ARefusedRowChangeKeepsTheSelectionOnTheRowShown)
{
    Shown s(3, 8);
    QcGrid& g = s.grid;
    g.model()->options().disjointRowSelect = true;
    g.model()->options().editing = false;
    click(g, 1, 4);
    bool allow = false;
    g.model()->rowChanging.add([&](int, int) { return allow; });
    for (const Qt::KeyboardModifiers keys : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier),
                                             Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        click(g, 1, 2, keys);
        EXPECT_EQ(g.model()->currentRow(), 4);
        EXPECT_EQ(g.model()->selectedRows(), QList<int>{4});
    }
    allow = true;
    click(g, 1, 2);
    EXPECT_EQ(g.model()->currentRow(), 2);
    EXPECT_EQ(g.model()->selectedRows(), QList<int>{2});
}

TEST(QcGrid, ClearingTheGridDropsAnEditInProgress)
{
    Shown s(3, 4);
    QcGrid& g = s.grid;
    g.model()->setCellText(1, 1, "old record");
    g.model()->setCurrentCell(1, 1);
    g.showEditor();
    type(g, "x");
    g.model()->clear(); // a new record is about to be shown
    EXPECT_FALSE(g.isEditing());
    EXPECT_TRUE(g.commitEdit());
    EXPECT_EQ(g.model()->cellText(1, 1), "");
    // Writes elsewhere leave the edit alone.
    g.showEditor();
    g.model()->setCellText(2, 2, "other");
    EXPECT_TRUE(g.isEditing());
}

TEST(QcGrid, RadioGroupChosenByClickAndKeysAndStoredAsTheIndex)
{
    Shown s(3, 3);
    QcGrid& g = s.grid;
    g.model()->setColWidth(1, 300);
    g.model()->setRowHeight(2, 60);
    const QStringList methods{"질량법", "용적법", "신속측정법"};
    g.model()->addRadioGroup(1, 1, methods, 0);                             // side by side
    g.model()->addRadioGroup(1, 2, {"KS시험법", "함수율측정법"}, -1, true); // stacked
    EXPECT_EQ(g.model()->cellText(1, 1), "0");
    EXPECT_EQ(g.model()->radioIndex(1, 2), -1);
    std::vector<std::tuple<int, int, int>> clicks;
    int changes = 0;
    QObject::connect(&g, &QcGrid::radioClicked, [&](int c, int r, int i) { clicks.push_back({c, r, i}); });
    QObject::connect(&g, &QcGrid::cellChanged, [&](int, int) { ++changes; });
    g.cellValidate.add([](int, int row, QString& v) { return !(row == 1 && v == "1"); }); // refuses 용적법

    // A click on the third caption of the row group, then on the second line of the stacked one.
    const QRect r1 = g.cellRect(1, 1);
    const QFontMetrics fm(g.font());
    auto clickAt = [&](QPoint p) {
        QMouseEvent press(QEvent::MouseButtonPress, p, g.viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(g.viewport(), &press);
    };
    int x = r1.left() + 2;
    for (int i = 0; i < 2; ++i)
        x += 13 + 4 + fm.horizontalAdvance(methods[i]) + 8;
    clickAt(QPoint(x + 5, r1.center().y()));
    EXPECT_EQ(g.model()->radioIndex(1, 1), 2);
    EXPECT_FALSE(g.isEditing()); // no text editor on a radio cell
    const QRect r2 = g.cellRect(1, 2);
    clickAt(QPoint(r2.left() + 8, r2.top() + r2.height() * 3 / 4));
    EXPECT_EQ(g.model()->cellText(1, 2), "1");

    // Keys: Space goes round the group, a digit chooses that item; the hook's refusal keeps the choice.
    g.model()->setCurrentCell(1, 1);
    key(&g, Qt::Key_Space, " "); // 2 -> 0 (round)
    EXPECT_EQ(g.model()->radioIndex(1, 1), 0);
    key(&g, Qt::Key_2, "2"); // refused by the hook
    EXPECT_EQ(g.model()->radioIndex(1, 1), 0);
    key(&g, Qt::Key_3, "3");
    EXPECT_EQ(g.model()->radioIndex(1, 1), 2);
    key(&g, Qt::Key_9, "9"); // no ninth item
    EXPECT_EQ(g.model()->radioIndex(1, 1), 2);

    // A read-only group keeps its choice.
    g.model()->setReadOnly(1, 2, true);
    g.model()->setCurrentCell(1, 2);
    key(&g, Qt::Key_Space, " ");
    EXPECT_EQ(g.model()->radioIndex(1, 2), 1);
    g.chooseRadioItem(1, 2, 0);
    EXPECT_EQ(g.model()->radioIndex(1, 2), 1);

    EXPECT_EQ(clicks, (std::vector<std::tuple<int, int, int>>{{1, 1, 2}, {1, 2, 1}, {1, 1, 0}, {1, 1, 2}}));
    EXPECT_EQ(changes, 4);
    // A text that is no index reads as no choice; the cell paints without a crash.
    g.model()->setCellText(1, 1, "x");
    EXPECT_EQ(g.model()->radioIndex(1, 1), -1);
    g.grab();
}

// A figure is never cut: a column narrower than a number, a date or a code of numbers it shows grows to it, at once
// for one cell's edit and once a bulk change is done; text, hidden columns, check boxes and cells spanning columns
// are left as they are.
TEST(QcGrid, ColumnsGrowToTheirFigures)
{
    Shown s(6, 4);
    QcGridModel& m = *s.grid.model();
    for (int c = 0; c < 6; ++c)
        m.setColWidth(c, 20);
    m.setColWidth(3, 0);
    m.setCellText(0, 1, QStringLiteral("44.13"));
    m.setCellText(1, 1, QStringLiteral("보통포틀랜드시멘트"));
    m.setCellText(2, 1, QStringLiteral("2026-01-05"));
    m.setCellText(3, 1, QStringLiteral("123456"));
    m.setChecked(4, 1, true);
    m.setCellText(4, 1, QStringLiteral("123456"));
    const QFontMetrics fm(s.grid.font());
    // The text stands 2 pixels in from either side of its cell.
    auto fits = [&](int col, const QString& text) { return m.colWidth(col) >= fm.horizontalAdvance(text) + 4; };
    EXPECT_TRUE(fits(0, "44.13"));
    EXPECT_TRUE(fits(2, "2026-01-05"));
    EXPECT_EQ(m.colWidth(1), 20);
    EXPECT_EQ(m.colWidth(3), 0);
    EXPECT_EQ(m.colWidth(4), 20);
    // Never narrowed: a shorter figure leaves the width.
    const int wide = m.colWidth(0);
    m.setCellText(0, 1, QStringLiteral("1"));
    EXPECT_EQ(m.colWidth(0), wide);

    m.beginUpdate();
    m.setCellText(5, 2, QStringLiteral("12345678.9"));
    m.setCellText(1, 3, QStringLiteral("999999999999"));
    m.mergeCells(1, 3, 2, 1);
    m.endUpdate();
    QApplication::processEvents();
    EXPECT_TRUE(fits(5, "12345678.9"));
    EXPECT_EQ(m.colWidth(1), 20); // spans two columns

    // A grid drawn before the event loop runs again (grabbed, printed) shows its figures whole all the same.
    m.beginUpdate();
    m.setCellText(2, 2, QStringLiteral("2026-01-05 13:45"));
    m.endUpdate();
    s.grid.grab();
    EXPECT_TRUE(fits(2, "2026-01-05 13:45"));
}

// A grid fitted to its texts: after a bulk change every shown column is as wide as its widest text (a text of several
// lines by its widest line, a figure whole), at once and before anything is drawn, and each cell is looked at once
// however many columns the look widens; hidden columns stay hidden. One cell written looks at its column only.
TEST(QcGrid, ColumnsFittedToTheirTextsInOneLook)
{
    Shown s(6, 40);
    QcGrid& g = s.grid;
    QcGridModel& m = *g.model();
    m.options().fitText = true;
    int looks = 0;
    g.getDisplayText.add([&](int, int, QString&) { ++looks; });
    m.beginUpdate();
    for (int c = 0; c < 6; ++c)
        m.setColWidth(c, 20);
    m.setColWidth(4, 0);
    for (int r = 0; r < 40; ++r) {
        m.setCellText(0, r, QStringLiteral("보통포틀랜드시멘트 %1").arg(r));
        m.setCellText(1, r, QString::number(1000.5 + r * 37.25, 'f', 2));
        m.setCellText(2, r, QStringLiteral("25-24-%1").arg(150 + r));
        m.setCellText(3, r, r == 7 ? QStringLiteral("짧은\r\n조금 더 긴 두 번째 줄") : QStringLiteral("짧은"));
        m.setCellText(4, r, QStringLiteral("감춘 열의 긴 글자"));
        m.setCellText(5, r, QStringLiteral("2026-01-%1").arg(r % 28 + 1, 2, 10, QLatin1Char('0')));
    }
    looks = 0;
    m.endUpdate();
    EXPECT_LE(looks, 5 * 40) << "cells looked at again";
    const QFontMetrics fm(g.font());
    auto fits = [&](int col, const QString& text) { return m.colWidth(col) >= fm.horizontalAdvance(text) + 4; };
    EXPECT_TRUE(fits(0, QStringLiteral("보통포틀랜드시멘트 39")));
    EXPECT_TRUE(fits(1, QString::number(1000.5 + 39 * 37.25, 'f', 2)));
    EXPECT_TRUE(fits(2, QStringLiteral("25-24-189")));
    EXPECT_TRUE(fits(3, QStringLiteral("조금 더 긴 두 번째 줄")));
    EXPECT_EQ(m.colWidth(4), 0);
    EXPECT_TRUE(fits(5, QStringLiteral("2026-01-28")));
    // Drawn and looked at by the event loop: nothing narrows.
    const int widths[] = {m.colWidth(0), m.colWidth(1), m.colWidth(2), m.colWidth(3), m.colWidth(5)};
    g.grab();
    QApplication::processEvents();
    EXPECT_EQ((std::vector<int>{m.colWidth(0), m.colWidth(1), m.colWidth(2), m.colWidth(3), m.colWidth(5)}),
              (std::vector<int>(std::begin(widths), std::end(widths))));
    // One cell written: its column grows to it, and only that column is looked at.
    looks = 0;
    m.setCellText(3, 5, QStringLiteral("한 칸에 새로 적은 훨씬 더 긴 글자 한 줄"));
    EXPECT_LE(looks, 40) << "other columns looked at for one cell";
    EXPECT_TRUE(fits(3, QStringLiteral("한 칸에 새로 적은 훨씬 더 긴 글자 한 줄")));
    EXPECT_EQ(m.colWidth(0), widths[0]);
}

// A number cell takes what is typed into it, letters included, and refuses at the end of the edit whatever is not a
// number: the cell keeps its previous value (never "15" from "1a5"), the message names the row and the column, and
// a number is kept without the blanks around it. A date cell refuses a day that does not exist.
TEST(QcGrid, NumberAndDateCellsRefuseWhatTheyCannotHold)
{
    Shown s(3, 3);
    QcGrid& g = s.grid;
    g.model()->setFixedRows(1);
    g.model()->setFixedCols(1);
    g.model()->setCellText(1, 0, QStringLiteral("1회"));
    g.model()->setCellText(2, 0, QStringLiteral("시험일"));
    g.model()->setCellText(0, 1, QStringLiteral("V"));
    g.getEditorType.add([](int col, int, GridEditor& kind, QStringList&) {
        if (col == 1)
            kind = GridEditor::Float;
    });
    g.getEditMask.add([](int col, int) { return col == 2 ? QString("####-##-##") : QString(); });
    QStringList notices;
    QcGrid::refusalNotice() = [&](QWidget*, const QString& text) { notices << text; };
    int changes = 0;
    QObject::connect(&g, &QcGrid::cellChanged, [&](int, int) { ++changes; });

    const struct
    {
        const char* typed;
        const char* kept; // what the cell holds afterwards (the previous "7" when refused)
        bool refused;
    } numbers[] = {{"1a5", "7", true},  {"5x0", "7", true}, {"2,400", "7", true}, {" 12 ", "12", false},
                   {"-0", "0", false},  {"1e3", "7", true}, {"12x", "7", true},   {"-3.25", "-3.25", false},
                   {".5", ".5", false}, {"-", "-", false},  {"", "", false}};
    for (const auto& c : numbers) {
        SCOPED_TRACE(c.typed);
        g.model()->setCellText(1, 1, QStringLiteral("7"));
        g.model()->setCurrentCell(1, 1);
        notices.clear();
        changes = 0;
        g.showEditor();
        qobject_cast<QLineEdit*>(keyTarget(g))->clear();
        if (*c.typed)
            type(g, QString::fromUtf8(c.typed));
        EXPECT_EQ(qobject_cast<QLineEdit*>(keyTarget(g))->text(), QString::fromUtf8(c.typed)); // nothing stripped
        key(keyTarget(g), Qt::Key_Return);
        EXPECT_FALSE(g.isEditing());
        EXPECT_EQ(g.model()->cellText(1, 1), QString::fromUtf8(c.kept));
        if (c.refused) {
            EXPECT_EQ(notices, QStringList{QStringLiteral("숫자가 아닌 시험값이 있습니다: V 1회")});
            EXPECT_EQ(changes, 0);
            EXPECT_EQ(g.model()->currentRow(), 1); // the cursor stays on the refused cell
        } else {
            EXPECT_TRUE(notices.isEmpty());
        }
    }

    const struct
    {
        const char* typed;
        const char* kept;
        bool refused;
    } dates[] = {{"20261345", "2026-03-01", true},  {"20260230", "2026-03-01", true},
                 {"20260228", "2026-02-28", false}, {"20240229", "2024-02-29", false},
                 {"x", "2026-03-01", true},         {"ㄱ", "2026-03-01", true}}; // a letter is refused, not swallowed
    for (const auto& c : dates) {
        SCOPED_TRACE(c.typed);
        g.model()->setCellText(2, 1, QStringLiteral("2026-03-01"));
        g.model()->setCurrentCell(2, 1);
        notices.clear();
        type(g, QString::fromUtf8(c.typed));
        key(keyTarget(g), Qt::Key_Return);
        EXPECT_FALSE(g.isEditing());
        EXPECT_EQ(g.model()->cellText(2, 1), QString::fromUtf8(c.kept));
        EXPECT_EQ(notices.size(), c.refused ? 1 : 0);
        if (c.refused) {
            EXPECT_TRUE(notices.value(0).startsWith(QStringLiteral("날짜가 올바르지 않습니다: V 시험일")))
                << notices.value(0).toStdString();
        }
    }
    QcGrid::refusalNotice() = nullptr;

    // What a save would find in a cell written by other means is judged by the same rule.
    EXPECT_FALSE(g.refusal(1, 1, QStringLiteral("5x0")).isEmpty());
    EXPECT_TRUE(g.refusal(1, 1, QStringLiteral(" 2.5 ")).isEmpty());
    EXPECT_FALSE(g.refusal(2, 1, QStringLiteral("2026-13-45")).isEmpty());
    EXPECT_TRUE(g.refusal(0, 1, QStringLiteral("text")).isEmpty()); // not a number cell
}

// A number typed into a number cell is a reading: never longer than a reading column holds (cellValue::kNumberLength),
// whether the cell's column is wider or unknown to the grid; a narrower column keeps its own length. The editor keeps
// the number to be shortened and the cell its value; the message names the cell. What reached a cell otherwise (a
// stored record) is held to its column only, and a text cell keeps whatever its column takes.
TEST(QcGrid, ATypedNumberIsNeverLongerThanAReading)
{
    Shown s(5, 2);
    QcGrid& g = s.grid;
    g.model()->setFixedRows(1);
    g.model()->setFixedCols(1);
    for (int c = 1; c < 5; ++c)
        g.model()->setCellText(c, 0, QStringLiteral("%1회").arg(c));
    g.model()->setCellText(0, 1, QStringLiteral("V"));
    g.getEditorType.add([](int col, int, GridEditor& kind, QStringList&) {
        if (col <= 3)
            kind = GridEditor::Float;
    });
    // Column 1: no column known; 2: a column of 30; 3: a column of 10; 4: a text cell of a column of 50.
    g.maxLength.add([](int col, int) { return col == 2 ? 30 : col == 3 ? 10 : col == 4 ? 50 : 0; });
    QStringList notices;
    QcGrid::refusalNotice() = [&](QWidget*, const QString& text) { notices << text; };
    const QString thirty = QStringLiteral("123456789012345678901234567890");
    const struct
    {
        int col;
        QString typed;
        QString refusal; // empty: kept, without its blanks
    } cases[] = {
        {1, thirty, "V 1회 항목은 20자까지 입력할 수 있습니다. (입력한 글자 수: 30)"},
        {1, " " + thirty.left(20) + " ", ""},
        {1, "-" + thirty.left(20), "V 1회 항목은 20자까지 입력할 수 있습니다. (입력한 글자 수: 21)"},
        {2, thirty, "V 2회 항목은 20자까지 입력할 수 있습니다. (입력한 글자 수: 30)"},
        {2, thirty.left(20), ""},
        {3, thirty.left(11), "V 3회 항목은 10자까지 입력할 수 있습니다. (입력한 글자 수: 11)"},
        {3, " " + thirty.left(10) + " ", ""},
        {4, thirty, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.col) + " \"" + c.typed.toStdString() + "\"");
        g.model()->setCellText(c.col, 1, QStringLiteral("7"));
        g.model()->setCurrentCell(c.col, 1);
        notices.clear();
        g.showEditor(&c.typed);
        const bool committed = g.commitEdit();
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(committed);
            EXPECT_TRUE(notices.isEmpty()) << notices.join(u'|').toStdString();
            EXPECT_EQ(g.model()->cellText(c.col, 1), c.typed.trimmed());
        } else {
            EXPECT_FALSE(committed);
            EXPECT_EQ(notices, QStringList{c.refusal});
            EXPECT_TRUE(g.isEditing());
            g.cancelEdit();
            EXPECT_EQ(g.model()->cellText(c.col, 1), QStringLiteral("7"));
        }
    }
    QcGrid::refusalNotice() = nullptr;
    // A stored reading is held to its column, not to a typed number's length.
    EXPECT_TRUE(g.refusal(1, 1, thirty).isEmpty());
    EXPECT_TRUE(g.refusal(2, 1, thirty).isEmpty());
    EXPECT_FALSE(g.refusal(3, 1, thirty.left(11)).isEmpty());
}

// A header row laid out before its first show, when the grid still had a child's first small size: the scroll bar the
// narrow size called for is gone once the grid stands at its real width, before any click. A header fitted to its
// rows grows with rows added later, and where its columns are wider than the window the scroll bar comes below the
// rows, never over them.
TEST(QcGridLook, AHeaderShowsItsRowsWholeOnTheFirstPaint)
{
    const auto fill = [](QcGrid& g, int rows) {
        QcGridModel& m = *g.model();
        m.setColCount(8);
        m.setRowCount(rows);
        m.setFixedRows(0);
        m.setFixedCols(0);
        for (int c = 0; c < 8; ++c)
            m.setColWidth(c, 100);
    };
    const auto rowsHeight = [](const QcGrid& g) {
        int h = 0;
        for (int r = 0; r < g.model()->rowCount(); ++r)
            h += g.model()->rowHeight(r);
        return h;
    };
    {
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        auto* g = new QcGrid(&host);
        g->setFixedHeight(g->model()->options().defaultRowHeight + 2 * g->frameWidth());
        fill(*g, 1); // laid out while the grid is still narrow
        layout->addWidget(g);
        layout->addStretch(1);
        host.resize(1000, 200);
        host.show();
        QApplication::processEvents();
        EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
        EXPECT_GE(g->viewport()->height(), rowsHeight(*g));
    }
    for (int width : {1000, 300}) {
        SCOPED_TRACE(width);
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        auto* g = new QcGrid(&host);
        fill(*g, 1);
        g->fitHeightToRows();
        layout->addWidget(g);
        layout->addStretch(1);
        host.resize(width, 300);
        host.show();
        QApplication::processEvents();
        g->model()->setRowCount(3); // the header filled after the first show
        g->model()->setRowHeight(2, 30);
        QApplication::processEvents();
        EXPECT_FALSE(g->verticalScrollBar()->isVisible());
        EXPECT_EQ(g->horizontalScrollBar()->isVisible(), width < 800);
        EXPECT_GE(g->viewport()->height(), rowsHeight(*g));
    }
}

} // namespace widgets_qc_grid_test
