// The two-part number editor of a design number cell.
#include "framework/TwoPartEditor.h"
#include "framework/core/GridAccess.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace framework_two_part_editor_test {

namespace {

// Sends the press straight to the widget, without needing keyboard focus. sendEvent returns after
// the event is handled, so the caller can check the result on the next line.
void key(QWidget* w, int k)
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, k == Qt::Key_Return ? QStringLiteral("\r") : QString());
    QApplication::sendEvent(w, &press);
}

} // namespace

TEST(TwoPartEditor, EditsBothPartsOfACell)
{
    QcGrid grid;
    QcGridModel& g = *grid.model();
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setColCount(8);
    g.setRowCount(4);
    // The edited cell (1,0) shows the joined text, while the parts live in their own cells in
    // column 7, rows 0 and 1.
    g.setColumnHeaders({"[1,0]=설계번호", "[7,0]=SERKE_NO", "[7,1]=SERKE_NO2"});
    Grid_SetNamed(g, "SERKE_NO", " 2026-07 ");
    Grid_SetNamed(g, "SERKE_NO2", "1");
    Grid_SetNamed(g, "설계번호", "2026-07 - 1");
    // A part is the name of its cell and the most characters its edit accepts.
    auto* editor = new TwoPartEditor(&grid, {"SERKE_NO", 20}, {"SERKE_NO2", 2}, &grid);
    // The link below serves a cell whose editor kind is Custom; here a handler chooses that kind,
    // while the three-part test sets it on the model.
    grid.getEditorType.add([](int col, int row, GridEditor& kind, QStringList&) {
        if (col == 1 && row == 0)
            kind = GridEditor::Custom;
    });
    grid.editLink.add([editor](int, int) { return editor->link(); });
    int changes = 0;
    QObject::connect(&grid, &QcGrid::cellChanged, [&](int, int) { ++changes; });
    grid.resize(600, 200);
    grid.show();

    grid.editCell(1, 0);
    ASSERT_TRUE(grid.isEditing());
    EXPECT_EQ(editor->firstEdit()->text(), "2026-07"); // trimmed
    EXPECT_EQ(editor->secondEdit()->text(), "1");
    EXPECT_EQ(editor->firstEdit()->maxLength(), 20);
    EXPECT_EQ(editor->secondEdit()->maxLength(), 2);
    // The trailing space must be gone when the part is stored and joined.
    editor->firstEdit()->setText("2026-08 ");
    key(editor->firstEdit(), Qt::Key_Return); // to the second part
    EXPECT_TRUE(grid.isEditing());
    editor->secondEdit()->setText("2");
    key(editor->secondEdit(), Qt::Key_Return); // ends the edit and moves down
    EXPECT_FALSE(grid.isEditing());
    EXPECT_EQ(Grid_GetNamed(g, "SERKE_NO"), "2026-08");
    EXPECT_EQ(Grid_GetNamed(g, "SERKE_NO2"), "2");
    EXPECT_EQ(Grid_GetNamed(g, "설계번호"), "2026-08 - 2");
    EXPECT_EQ(g.currentRow(), 1);
    // Two part cells and the joined cell were rewritten, yet the grid reports a single change.
    EXPECT_EQ(changes, 1);
}

TEST(TwoPartEditor, ThreePartsEachInItsCell)
{
    QcGrid grid;
    QcGridModel& g = *grid.model();
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setColCount(8);
    g.setRowCount(3);
    g.setColumnHeaders({"[1,0]=배합비", "[7,0]=HO", "[7,1]=KANGDO", "[7,2]=SLUMP"});
    // This part is never typed into, so the "24" in the joined text shows that an untouched part
    // is trimmed as well.
    Grid_SetNamed(g, "KANGDO", "24 ");
    auto* editor =
        new TwoPartEditor(&grid, {{"HO", 2, "HO_Edit"}, {"KANGDO", 5, "KANGDO_Edit"}, {"SLUMP", 3, "Slump_Edit"}},
                          "BEAHAPBI_Panel", &grid);
    g.setEditor(1, 0, GridEditor::Custom);
    grid.editLink.add([editor](int, int) { return editor->link(); });
    grid.resize(600, 200);
    grid.show();

    grid.editCell(1, 0);
    ASSERT_TRUE(grid.isEditing());
    ASSERT_EQ(editor->partCount(), 3);
    EXPECT_EQ(editor->objectName(), "BEAHAPBI_Panel");
    EXPECT_EQ(editor->edit(1)->text(), "24");
    EXPECT_EQ(editor->edit(2)->maxLength(), 3);
    // Return moves from part to part and ends the edit on the last one, so three parts take three
    // presses.
    editor->edit(0)->setText("25");
    key(editor->edit(0), Qt::Key_Return);
    EXPECT_TRUE(grid.isEditing()); // on to the strength, then the slump
    key(editor->edit(1), Qt::Key_Return);
    EXPECT_TRUE(grid.isEditing());
    editor->edit(2)->setText("150");
    key(editor->edit(2), Qt::Key_Return);
    EXPECT_FALSE(grid.isEditing());
    EXPECT_EQ(Grid_GetNamed(g, "HO"), "25");
    EXPECT_EQ(Grid_GetNamed(g, "SLUMP"), "150");
    // The joined cell started empty here; it is built from the parts in the order they were
    // declared.
    EXPECT_EQ(Grid_GetNamed(g, "배합비"), "25 - 24 - 150");
    EXPECT_EQ(g.currentRow(), 1);
}

} // namespace framework_two_part_editor_test
