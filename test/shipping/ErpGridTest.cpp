// The database grid over the rows: titles from labels with their colours, widths and hidden columns, read-only
// cells, numbers through their display formats, the current cell and the rows' current row and field following each
// other, a typed cell written into the rows, and the Enter hook seeing every key.
#include "shipping/erpgrid/ErpGrid.h"
#include "shipping/erpgrid/core/ErpRows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>

namespace shipping_erp_grid_test {

using namespace erpgrid;

namespace {

// The tests address these fields by position, so their order matters: grid column index 2 is WC,
// shown in model column 3 because model column 0 comes before the fields.
QList<ErpField> mixFields()
{
    ErpField seq;
    seq.name = "순번";
    seq.type = FieldType::Integer;
    ErpField code;
    code.name = "설계코드";
    code.size = 4;
    ErpField wc;
    wc.name = "WC";
    wc.type = FieldType::Float;
    ErpField sludge;
    sludge.name = "슬러지농도";
    sludge.type = FieldType::Float;
    ErpField hidden;
    hidden.name = "부문코드";
    return {seq, code, wc, sludge, hidden};
}

// GoogleTest builds a new fixture for each test, so edits, labels and closed rows in one test
// never reach another.
struct ErpGridTest : ::testing::Test
{
    ErpGridTest()
    {
        // Each row has four values for five fields, leaving 부문코드 without one. The third row holds
        // an empty text, a null and a zero, which have to display differently.
        rows.openWith(mixFields(), {{1, "0123", 0.45, 2.8}, {2, "0457", 0.5, 1234.5}, {3, "", QVariant(), 0}});
        rows.setFieldLabel("WC", "W/C");
        rows.setDisplayFormat({"슬러지농도"}, "#,##0.0##");
        rows.setFieldReadOnly("순번", true);
        rows.setFieldVisible("부문코드", false);
        grid.setRows(&rows);
    }
    const QcGridModel& m() const { return *grid.model(); }
    // Declared before the grid, so the grid is destroyed first and its rows outlive it.
    ErpRows rows;
    ErpGrid grid{"DBGrid1"};
};

TEST_F(ErpGridTest, ColumnsFromTheFieldsShowLabelsFormatsAndHiddenFields)
{
    ASSERT_EQ(grid.columnCount(), 5);
    // One more than the five fields for the leading column; likewise four rows are the title row
    // and three records.
    EXPECT_EQ(m().colCount(), 6);
    EXPECT_EQ(m().rowCount(), 4);
    EXPECT_EQ(m().cellText(3, 0), "W/C");
    EXPECT_EQ(m().cellText(4, 0), "슬러지농도");
    EXPECT_EQ(m().cellText(3, 1), "0.45");
    EXPECT_EQ(m().cellText(4, 1), "2.8");
    EXPECT_EQ(m().cellText(4, 2), "1,234.5");
    // The format demands one decimal and allows three, so zero shows as 0.0, while the null below
    // stays blank.
    EXPECT_EQ(m().cellText(4, 3), "0.0");
    EXPECT_EQ(m().cellText(3, 3), "");
    EXPECT_GT(m().colWidth(2), 0);
    EXPECT_EQ(m().colWidth(5), 0);         // the hidden field
    EXPECT_FALSE(grid.cellEditable(1, 1)); // a read-only field
    EXPECT_TRUE(grid.cellEditable(2, 1));

    // A label set later shows at once; a format too.
    rows.setFieldLabel("슬러지농도", "농도");
    rows.setDisplayFormat({"WC"}, "0.0##");
    EXPECT_EQ(m().cellText(4, 0), "농도");
    EXPECT_EQ(m().cellText(3, 2), "0.5");
}

TEST_F(ErpGridTest, DesignColumnsKeepTheirTitlesColoursWidthsAndReadOnlyMarks)
{
    // The order differs from that of the fields, so values have to be found by field name. An
    // empty title falls back to the field's own, and a given one wins over the label W/C.
    grid.setColumns({{"설계코드", "", 50, true, kKeyColor, false},
                     {"WC", "물결합재비", 70, true, kEntryColor, false},
                     {"슬러지농도", "", 60, false, -1, false},
                     {"순번", "No", 30, true, kLookupColor, true}});
    EXPECT_EQ(m().colCount(), 5);
    EXPECT_EQ(m().cellText(1, 0), "설계코드");
    EXPECT_EQ(m().cellText(2, 0), "물결합재비");
    EXPECT_EQ(m().colWidth(1), 50);
    // A column marked not visible gets width 0 in spite of its 60, and keeps its place in the
    // model.
    EXPECT_EQ(m().colWidth(3), 0);
    EXPECT_EQ(grid.columnTitleText(2), "슬러지농도");
    QcGrid::CellStyle style;
    grid.getCellColor(1, 0, style);
    EXPECT_EQ(style.background, QColor(0xFF, 0xC8, 0xE3)); // 14928127 = 0xE3C8FF, blue in the high byte
    grid.getCellColor(2, 0, style);
    EXPECT_EQ(winFromColor(style.background), kEntryColor);

    // Opening other rows keeps the form's columns.
    rows.openWith(mixFields(), {{7, "0999", 0.4, 1.0}});
    EXPECT_EQ(grid.columnCount(), 4);
    EXPECT_EQ(m().cellText(1, 1), "0999");
    // Model column 4 is now 순번, the first value of the new record.
    EXPECT_EQ(m().cellText(4, 1), "7");

    // Closed rows: the columns stand, empty.
    rows.close();
    EXPECT_EQ(m().colCount(), 5);
    EXPECT_EQ(m().cellText(2, 0), "물결합재비");
    EXPECT_EQ(m().cellText(1, 1), "");
    EXPECT_FALSE(grid.cellEditable(1, 1));
}

TEST_F(ErpGridTest, TheCurrentCellAndTheRowsFollowEachOther)
{
    // The arguments are column, then row: model cell (3, 2) is column index 2 of record 1, each
    // one less.
    grid.model()->setCurrentCell(3, 2);
    EXPECT_EQ(rows.currentRow(), 1);
    EXPECT_EQ(rows.currentField(), rows.fieldIndex("WC"));
    EXPECT_EQ(grid.selectedField(), "WC");
    EXPECT_EQ(grid.selectedIndex(), 2);

    // The other direction: record 2 and field index 1 become model row 3 and column 2.
    rows.setCurrentRow(2);
    rows.setCurrentField(rows.fieldIndex("설계코드"));
    EXPECT_EQ(m().currentRow(), 3);
    EXPECT_EQ(m().currentCol(), 2);
    grid.setSelectedIndex(3);
    EXPECT_EQ(rows.currentField(), rows.fieldIndex("슬러지농도"));
}

TEST_F(ErpGridTest, ATypedCellIsWrittenIntoTheRows)
{
    grid.show();
    grid.editCell(4, 2); // 1,234.5 opens as the number it is
    auto* editor = qobject_cast<QLineEdit*>(grid.editorWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "1234.5");
    // Opening the editor is enough to put the rows into Edit, before any text changes.
    EXPECT_EQ(rows.state(), ErpRows::State::Edit);
    editor->setText("2000");
    ASSERT_TRUE(grid.commitEdit());
    EXPECT_EQ(rows.value(1, "슬러지농도").toDouble(), 2000.0);
    EXPECT_EQ(m().cellText(4, 2), "2,000.0");
    EXPECT_EQ(rows.rowStatus(1), ErpRows::RowStatus::Modified);

    // A number column refuses a text; a text column is cut at the field's size.
    grid.editCell(3, 2);
    // Fetched again after each editCell, as a pointer from an earlier edit may not be the editor
    // now open.
    editor = qobject_cast<QLineEdit*>(grid.editorWidget());
    ASSERT_NE(editor, nullptr);
    editor->setText("x");
    EXPECT_FALSE(grid.commitEdit());
    // Drops the refused text before another cell is opened.
    grid.cancelEdit();
    grid.editCell(2, 2);
    editor = qobject_cast<QLineEdit*>(grid.editorWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->maxLength(), 4);

    // Posting the rows writes an editor still open.
    editor->setText("0458");
    rows.post();
    EXPECT_FALSE(grid.isEditing());
    EXPECT_EQ(rows.text(1, "설계코드"), "0458");
    EXPECT_EQ(rows.state(), ErpRows::State::Browse);
}

TEST_F(ErpGridTest, TheKeyHookSeesEnterSpaceAndLettersAndMaySwallowThem)
{
    QString seen;
    bool swallow = false;
    // The hook takes the key by reference; setting it to a null QChar swallows it.
    grid.keyPressed.add([&](QChar& k) {
        seen += k == QLatin1Char('\r') ? QStringLiteral("<CR>") : QString(k);
        if (swallow)
            k = QChar();
    });
    grid.show();
    grid.setFocus();
    grid.model()->setCurrentCell(2, 1);
    // sendEvent delivers before it returns, so results can be checked at once. The target is
    // passed in because keys go to the editor once it is open.
    auto press = [&](QWidget* w, int key, const QString& text) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &e);
    };
    press(&grid, Qt::Key_A, "a"); // opens the editor with "a"
    ASSERT_TRUE(grid.isEditing());
    QWidget* editor = grid.editorWidget();
    press(editor, Qt::Key_B, "b");
    press(editor, Qt::Key_Return, "\r"); // the cell is written before the hook runs
    EXPECT_EQ(seen, "ab<CR>");
    EXPECT_FALSE(grid.isEditing());
    // The first letter replaces the old 0123 instead of being added to it.
    EXPECT_EQ(rows.text(0, "설계코드"), "ab");
    swallow = true;
    // The hook still records the key, but blanked it opens no editor.
    press(&grid, Qt::Key_C, "c");
    EXPECT_FALSE(grid.isEditing());
    press(&grid, Qt::Key_Space, " ");
    EXPECT_EQ(seen, "ab<CR>c ");
}

TEST(ErpGridBig, FourHundredRowsShowAtOnce)
{
    QList<ErpField> fields;
    for (int f = 0; f < 45; ++f) {
        ErpField e;
        e.name = QStringLiteral("F%1").arg(f);
        // Ten text fields, then 35 numbers with a display format, so opening includes the cost of
        // formatting.
        e.type = f < 10 ? FieldType::Text : FieldType::Float;
        e.displayFormat = f < 10 ? QString() : QStringLiteral("0.0##");
        fields << e;
    }
    QList<QVariantList> data;
    for (int r = 0; r < 400; ++r) {
        QVariantList row;
        for (int f = 0; f < 45; ++f)
            row << (f < 10 ? QVariant(QStringLiteral("T%1").arg(r)) : QVariant(r * 0.125 + f));
        data << row;
    }
    ErpRows rows;
    ErpGrid grid("DBGrid1");
    grid.resize(800, 600);
    grid.show();
    // The empty rows are attached first, so the timed openWith includes the grid's own response to
    // the new data.
    grid.setRows(&rows);
    QElapsedTimer t;
    t.start();
    rows.openWith(fields, data);
    // Handles pending events, such as repaints, inside the measured time.
    QApplication::processEvents();
    const qint64 ms = t.elapsed();
    EXPECT_EQ(grid.model()->rowCount(), 401);
    // Model column 12 is F11 and row 400 is record 399: 399 * 0.125 + 11 = 60.875.
    EXPECT_EQ(grid.model()->cellText(12, 400), "60.875");
    // The time is only recorded, with no limit checked, so a slow machine does not fail the test.
    RecordProperty("openMs", int(ms));
}

} // namespace

} // namespace shipping_erp_grid_test
