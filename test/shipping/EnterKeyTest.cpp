// The Enter key of the ERP entry forms on a database grid and on database edits: what each column colour lets
// through, the move to the next column that wraps to the next record and from the last record to the first (only on
// a form of "시방배합표"), the look-up opened by Enter or Space with the silent-accept tag around a filled cell, and
// "Start_Edit" left to its form.
#include "shipping/erpgrid/EnterKey.h"
#include "shipping/erpgrid/ErpFieldEdit.h"
#include "shipping/erpgrid/core/ErpRows.h"

#include <QDialog>
#include <QLineEdit>

namespace shipping_enter_key_test {

using namespace erpgrid;

namespace {

ErpField field(const char* name, FieldType type = FieldType::Text)
{
    ErpField f;
    f.name = QString::fromUtf8(name);
    f.type = type;
    return f;
}

struct Lookups
{
    int calls = 0;
    QList<int> tags;
    bool answer = true;
};

class EnterKeyTest : public ::testing::Test
{
protected:
    EnterKeyTest()
    {
        form.setWindowTitle("시방배합표");
        rows.openWith({field("제품코드"), field("설계코드"), field("WC", FieldType::Float),
                       field("SA", FieldType::Float), field("부문코드"), field("혼화제"),
                       field("공기량", FieldType::Float)},
                      {{"0001", "0123", 0.45, 48.0, "1", "AE", 4.5},
                       {"0002", "0124", 0.5, QVariant(), "1", "", 5.0},
                       {"0003", "0125", 0.55, 47.0, "1", "AE", 4.5}});
        grid = new ErpGrid("DBGrid1", &form);
        grid->setRows(&rows);
        grid->setColumns({{"제품코드", {}, 60, true, kKeyColor, false},
                          {"설계코드", {}, 60, true, kKeyColor, false},
                          {"WC", "W/C", 50, true, kEntryColor, false},
                          {"SA", "S/a", 50, true, kEntryColor, false},
                          {"부문코드", {}, 50, false, kEntryColor, false},
                          {"혼화제", {}, 60, true, kLookupColor, false},
                          {"공기량", {}, 50, true, kEntryColor, false}});
        grid->columnLookup = [this](QWidget* control, ErpRows* source) {
            EXPECT_EQ(control, grid);
            ++lookups.calls;
            lookups.tags << (source ? source->tag() : -99);
            return lookups.answer;
        };
    }
    void at(int row, int column)
    {
        rows.setCurrentRow(row);
        grid->setSelectedIndex(column);
    }
    // Presses the key at the cell; the key as the routine left it.
    QChar press(QChar key, int row, int column, bool* result = nullptr)
    {
        at(row, column);
        const bool r = DBGrid_EnterKey(grid, key, &rows);
        if (result)
            *result = r;
        return key;
    }
    QPair<int, int> cell() const { return {rows.currentRow(), grid->selectedIndex()}; }
    QDialog form;
    ErpRows rows;
    ErpGrid* grid = nullptr;
    Lookups lookups;
};

const QChar kEnter = QLatin1Char('\r');
const QChar kSpace = QLatin1Char(' ');

TEST_F(EnterKeyTest, EnterOnAFilledEntryCellPostsAndMovesOnWrappingAtTheEnds)
{
    at(0, 2);
    rows.setValue(0, "WC", 0.47);
    ASSERT_EQ(rows.state(), ErpRows::State::Edit);
    EXPECT_EQ(press(kEnter, 0, 2), kEnter);
    EXPECT_EQ(rows.state(), ErpRows::State::Browse);
    EXPECT_EQ(cell(), qMakePair(0, 3));
    press(kEnter, 0, 3); // over the hidden column to the look-up column
    EXPECT_EQ(cell(), qMakePair(0, 5));
    press(kEnter, 0, 6); // the last column: column 0 of the next record
    EXPECT_EQ(cell(), qMakePair(1, 0));
    press(kEnter, 2, 6); // the last record: the first
    EXPECT_EQ(cell(), qMakePair(0, 0));
    EXPECT_EQ(lookups.calls, 0);
}

TEST_F(EnterKeyTest, LookUpColumnsOpenTheirLookUpWithTheSilentTagOnlyWhenFilled)
{
    rows.setTag(7);
    bool result = false;
    lookups.answer = false;
    // Enter on an empty look-up cell, Space on a filled one: the tag as it is; a Space is not typed.
    EXPECT_EQ(press(kEnter, 1, 5, &result), kEnter);
    EXPECT_FALSE(result);
    EXPECT_EQ(press(kSpace, 0, 5), QChar());
    // Enter on a filled one: 900 during the call, back afterwards.
    press(kEnter, 0, 5);
    EXPECT_EQ(lookups.tags, (QList<int>{7, 7, kSilentAcceptTag}));
    EXPECT_EQ(rows.tag(), 7);
    EXPECT_EQ(cell(), qMakePair(0, 5)); // a look-up does not move by itself

    // Without a look-up of its own, the grid uses the one installed for every control.
    grid->columnLookup = {};
    int installed = 0;
    setColumnLookupHook([&](QWidget*, ErpRows*) {
        ++installed;
        return true;
    });
    press(kSpace, 2, 5);
    setColumnLookupHook({});
    EXPECT_EQ(installed, 1);
}

TEST_F(EnterKeyTest, ColumnColoursDecideWhatIsTyped)
{
    EXPECT_EQ(press(kSpace, 0, 2), kSpace); // an entry column: the space is typed, nothing moves
    EXPECT_EQ(cell(), qMakePair(0, 2));
    EXPECT_EQ(press(QLatin1Char('7'), 0, 3), QLatin1Char('7'));
    EXPECT_EQ(press(QLatin1Char('a'), 0, 0), QChar()); // a key column
    grid->setColumnTitleColor(6, -1);
    EXPECT_EQ(press(QLatin1Char('5'), 0, 6), QChar()); // a column of another colour
    EXPECT_EQ(cell(), qMakePair(0, 6));

    // Enter in a filled key column moves on, and the filled entry cell reached moves it once more.
    EXPECT_EQ(press(kEnter, 0, 0), QChar());
    EXPECT_EQ(cell(), qMakePair(0, 3));
    EXPECT_EQ(lookups.calls, 0);
}

TEST_F(EnterKeyTest, OnlyAFormOfTheMixRegisterMoves)
{
    form.setWindowTitle("배차일일배합자료");
    EXPECT_EQ(press(kEnter, 0, 0), QChar()); // still swallowed in a key column
    EXPECT_EQ(cell(), qMakePair(0, 0));
    press(kEnter, 0, 2);
    EXPECT_EQ(cell(), qMakePair(0, 2));

    // With no column to go to on the right, the next record: column 1 on the form captioned exactly "시방배합표",
    // column 0 on one that only holds the word.
    grid->setColumnTitleColor(6, kKeyColor);
    grid->setColumnTitleColor(5, kKeyColor);
    form.setWindowTitle("시방배합표");
    press(kEnter, 0, 3);
    EXPECT_EQ(cell(), qMakePair(1, 1));
    form.setWindowTitle("시방배합표 상세");
    press(kEnter, 0, 3);
    EXPECT_EQ(cell(), qMakePair(1, 0));
}

TEST_F(EnterKeyTest, ClosedRowsLeaveTheKeyAlone)
{
    rows.close();
    QChar key = QLatin1Char('a');
    EXPECT_TRUE(DBGrid_EnterKey(grid, key, &rows));
    EXPECT_EQ(key, QLatin1Char('a'));
}

TEST_F(EnterKeyTest, DatabaseEditsAndPlainEdits)
{
    auto* shown = new ErpFieldEdit("DBEdit1", &form); // white: shows only
    shown->setRows(&rows);
    shown->setField("설계코드");
    auto* lookup = new ErpFieldEdit("DBEdit2", &form);
    lookup->setRows(&rows);
    lookup->setField("혼화제");
    lookup->setColor(kLookupColor);
    lookup->columnLookup = [this](QWidget*, ErpRows* source) {
        ++lookups.calls;
        lookups.tags << source->tag();
        return true;
    };
    auto* start = new QLineEdit(&form);
    start->setObjectName("Start_Edit");
    setControlColor(start, kLookupColor);
    setColumnLookupHook([this](QWidget*, ErpRows*) {
        ++lookups.calls;
        return true;
    });

    for (QChar k : {QChar(u'a'), kSpace, kEnter, QChar(8)}) {
        QChar key = k;
        DBGrid_EnterKey(shown, key, &rows);
        EXPECT_EQ(key, QChar()) << int(k.unicode());
    }
    EXPECT_EQ(lookups.calls, 0);

    // A filled look-up edit: Enter looks up silently; emptied, Enter looks up as it is and is swallowed.
    rows.setCurrentRow(0);
    ASSERT_EQ(lookup->text(), "AE");
    QChar key = kEnter;
    DBGrid_EnterKey(lookup, key, &rows);
    EXPECT_EQ(key, kEnter);
    rows.setCurrentRow(1);
    ASSERT_EQ(lookup->text(), "");
    DBGrid_EnterKey(lookup, key, &rows);
    EXPECT_EQ(key, QChar());
    EXPECT_EQ(lookups.tags, (QList<int>{kSilentAcceptTag, 0}));

    // "Start_Edit" keeps Enter and Space for its form.
    for (QChar k : {kEnter, kSpace}) {
        key = k;
        EXPECT_TRUE(DBGrid_EnterKey(start, key, nullptr));
        EXPECT_EQ(key, k);
    }
    EXPECT_EQ(lookups.calls, 2);

    // A plain edit of the look-up colour looks up on Space; one of another colour lets the Space in.
    start->setObjectName("Edit1");
    key = kSpace;
    DBGrid_EnterKey(start, key, nullptr);
    EXPECT_EQ(key, QChar());
    EXPECT_EQ(lookups.calls, 3);
    setControlColor(start, kEntryColor);
    key = kSpace;
    DBGrid_EnterKey(start, key, nullptr);
    EXPECT_EQ(key, kSpace);

    // A look-up edit over closed rows does nothing.
    rows.close();
    for (QChar k : {kEnter, kSpace}) {
        key = k;
        DBGrid_EnterKey(lookup, key, &rows);
    }
    EXPECT_EQ(lookups.calls, 3);
    setColumnLookupHook({});
}

TEST_F(EnterKeyTest, ADatabaseEditFollowsItsFieldAndWritesWhatIsTyped)
{
    auto* edit = new ErpFieldEdit("DBEdit1", &form);
    edit->setRows(&rows);
    edit->setField("WC");
    edit->setColor(kEntryColor);
    EXPECT_EQ(edit->text(), "0.45");
    rows.setCurrentRow(1);
    EXPECT_EQ(edit->text(), "0.5");
    edit->setText("x");
    emit edit->textEdited("x");
    EXPECT_EQ(rows.state(), ErpRows::State::Edit);
    EXPECT_FALSE(edit->commit()); // no number
    edit->setText("0.52");
    emit edit->textEdited("0.52");
    rows.post(); // the typed text is written before the row is left
    EXPECT_EQ(rows.value(1, "WC").toDouble(), 0.52);
    rows.setValue(1, "WC", 0.6); // written from elsewhere (a look-up)
    EXPECT_EQ(edit->text(), "0.6");
    rows.setFieldReadOnly("WC", true);
    EXPECT_TRUE(edit->isReadOnly());
    setControlHint(edit, "설계자코드");
    EXPECT_EQ(controlHint(edit), "설계자코드");
    setControlHint(grid, "설계번호");
    EXPECT_EQ(controlHint(grid), "설계번호");
}

} // namespace

} // namespace shipping_enter_key_test
