// A grid of rows declared as the part of a rows family, driven without a widget on both databases: the record's rows
// read by the family's list, a save that writes the header with the rows that changed in one call, ticked rows
// deleted through the family's row delete. The other record's rows stay as they were.
#include "common/TableRows.h"
#include "common/TestDb.h"
#include "framework/core/GridAccess.h"
#include "framework/records/core/RecordRows.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RecordFamily.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/Sequence.h"

namespace rowsfamilypart {

const char* kHeader = "CREATE TABLE QM_TST_0003 ("
                      "부문코드 VARCHAR(9) NOT NULL, SUBSITE_CD VARCHAR(9) NOT NULL, PRODUCT_CD VARCHAR(9) NOT NULL, "
                      "IN_CD VARCHAR(21) NOT NULL, PROG_CD VARCHAR(21), INSPT_DT VARCHAR(10) NOT NULL DEFAULT '', "
                      "LOTNO VARCHAR(50), ITEM_CD VARCHAR(21), REMARK VARCHAR(20), "
                      "PRIMARY KEY (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD))";
const char* kRows =
    "CREATE TABLE QM_TST_0003_DETAIL ("
    "부문코드 VARCHAR(9) NOT NULL, SUBSITE_CD VARCHAR(9) NOT NULL, PRODUCT_CD VARCHAR(9) NOT NULL, "
    "IN_CD VARCHAR(21) NOT NULL, SUB_IN_CD VARCHAR(21) NOT NULL, ORDNO INTEGER, "
    "W1 VARCHAR(20), UNIT VARCHAR(20), PRIMARY KEY (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, SUB_IN_CD))";

qcdb::RowsFamilyDef family()
{
    qcdb::RowsFamilyDef rows;
    rows.table = "QM_TST_0003_DETAIL";
    rows.headerTable = "QM_TST_0003";
    rows.rowSequence = "TST_0003_02";
    rows.rowSequencePrefix = "TST3S";
    return rows;
}

FieldLayout hidden(const QString& name, int col)
{
    FieldLayout f;
    f.name = name;
    f.col = col;
    f.row = 0;
    f.hidden = true;
    return f;
}

FieldLayout column(const QString& name, FieldStore store = FieldStore::Saved)
{
    FieldLayout f;
    f.name = name;
    f.store = store;
    return f;
}

class RowsFamilyPartTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        qcdb::registerCoreProcedures();
        db->createTable(kHeader);
        db->createTable(kRows);
        qcdb::RecordFamilyDef def;
        def.table = "QM_TST_0003";
        def.rows = {family()};
        qcdb::registerRecordFamily(def);
        for (const QString code : {"R1", "R2"}) {
            db->exec("INSERT INTO QM_TST_0003 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD) VALUES ('D', 'S', 'P', ?)",
                     {code});
            for (int n = 1; n <= 2; ++n)
                db->exec(
                    "INSERT INTO QM_TST_0003_DETAIL (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, SUB_IN_CD, ORDNO, W1) "
                    "VALUES ('D', 'S', 'P', ?, ?, ?, ?)",
                    {code, code + QString::number(n), n, "w" + QString::number(n)});
        }

        GridLayout head;
        head.grid = "a_gr";
        head.table = "QM_TST_0003";
        head.rows = 1;
        head.colWidths = {0, 0, 0, 0, 60};
        head.fields = {hidden("부문코드", 0), hidden("SUBSITE_CD", 1), hidden("PRODUCT_CD", 2), hidden("IN_CD", 3)};
        FieldLayout remark;
        remark.name = "REMARK";
        remark.col = 4;
        remark.row = 0;
        head.fields << remark;
        GridLayout rows;
        rows.grid = "b_gr";
        rows.kind = GridKind::Rows;
        rows.table = "QM_TST_0003_DETAIL";
        rows.fields = {column("삭제", FieldStore::Shown), column("SUB_IN_CD", FieldStore::Shown), column("W1")};
        RowsPart part = recordRows::familyPart(family());
        part.save = RowsSave::All; // every row at its place among the rows sent
        part.tick = "삭제";
        rows.rowsPart = part;
        layout.grids = {head, rows};
        recordLayout::layOutHeader(layout.grids[0], header);
        recordLayout::layOutRows(layout.grids[1], grid);
        for (const auto& [name, value] :
             {std::pair{"부문코드", "D"}, {"SUBSITE_CD", "S"}, {"PRODUCT_CD", "P"}, {"IN_CD", "R1"}})
            Grid_SetNamed(header, QString::fromUtf8(name), QString::fromUtf8(value));
    }

    QString keyOf(const QString& key) { return Grid_GetNamed(header, key); }
    const GridLayout& rowsLayout() const { return layout.grids[1]; }
    void read()
    {
        recordRows::show(rowsLayout(), grid,
                         recordRows::read(*db, rowsLayout(), [this](const QString& k) { return keyOf(k); }));
        marks.take(rowsLayout(), grid);
    }
    QString cell(const char* name, int row) const { return Grid_GetCellByCol(grid, QString::fromUtf8(name), row); }
    QMap<QString, QString> stored() { return qctest::tableRows(*db, "QM_TST_0003_DETAIL", {"IN_CD", "SUB_IN_CD"}); }

    RecordLayout layout;
    QcGridModel header, grid;
    recordRows::RowMarks marks;
};

TEST_P(RowsFamilyPartTest, ReadSaveAndDeleteThroughTheFamily)
{
    read();
    ASSERT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(cell("SUB_IN_CD", 1), "R11");
    EXPECT_EQ(cell("W1", 2), "w2");

    // One row changed and one added: the save sends the rows with the header, in one call.
    const auto before = stored();
    Grid_SetCellByCol(grid, "W1", 2, "changed");
    grid.addRow();
    Grid_SetCellByCol(grid, "W1", 3, "added");
    Grid_SetNamed(header, "REMARK", "r");
    ASSERT_EQ(recordRows::rowsToWrite(rowsLayout(), grid, marks), (QList<int>{1, 2, 3}));
    const SaveResult saved = recordRows::save(
        *db, layout, [this](const QString& n) { return n == u"a_gr"   ? &header
                                                       : n == u"b_gr" ? &grid
                                                                      : nullptr; },
        marks, qctest::tempDir(), "QM_TST_0003.xml");
    ASSERT_TRUE(saved.ok()) << saveResult::text(saved).toStdString();
    EXPECT_EQ(db->scalar("SELECT REMARK FROM QM_TST_0003 WHERE IN_CD = 'R1'").toString(), "r");
    auto after = stored();
    EXPECT_EQ(after.removeIf([](auto it) { return it.key().startsWith("R1|TST3S"); }), 1) << "the added row";
    EXPECT_EQ(qctest::changedNeighbours(before, after, {"R1|R12"}), QStringList{}) << "R2 and R11 untouched";
    read();
    ASSERT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(cell("W1", 2), "changed");
    EXPECT_EQ(cell("W1", 3), "added");
    EXPECT_TRUE(cell("SUB_IN_CD", 3).startsWith("TST3S"));

    // The first stored row and a row never stored ticked: the stored one goes, through one call.
    grid.addRow();
    Grid_SetCellByCol(grid, "W1", 4, "new");
    const int tick = Grid_ColByName(grid, "삭제");
    grid.addCheckBox(tick, 1, true);
    grid.addCheckBox(tick, 4, true);
    const QList<int> ticked = recordRows::ticked(rowsLayout(), grid);
    ASSERT_EQ(ticked, (QList<int>{1, 4}));
    const auto beforeDelete = stored();
    const SaveResult deleted = recordRows::deleteStored(
        *db, rowsLayout(), grid, ticked, "QM_TST_0003", [this](const QString& k) { return keyOf(k); },
        qctest::tempDir(), "QM_TST_0003.xml");
    ASSERT_TRUE(deleted.ok()) << saveResult::text(deleted).toStdString();
    EXPECT_EQ(qctest::changedNeighbours(beforeDelete, stored(), {"R1|R11"}), QStringList{});
    EXPECT_FALSE(stored().contains("R1|R11"));
}

// A row column the grid does not hold is saved with a header field's text, the same in every row (a unit the record
// gives its rows); the other record's rows keep theirs.
TEST_P(RowsFamilyPartTest, RowsTakeAHeaderFieldTheGridDoesNotHold)
{
    layout.grids[1].rowsPart->sentFrom = {{"UNIT", "a_gr:REMARK"}};
    read();
    const auto before = stored();
    Grid_SetNamed(header, "REMARK", "kg");
    const SaveResult saved = recordRows::save(
        *db, layout, [this](const QString& n) { return n == u"a_gr"   ? &header
                                                       : n == u"b_gr" ? &grid
                                                                      : nullptr; },
        marks, qctest::tempDir(), "QM_TST_0003.xml");
    ASSERT_TRUE(saved.ok()) << saveResult::text(saved).toStdString();
    const qcdb::RowSet units = db->select("SELECT UNIT FROM QM_TST_0003_DETAIL WHERE IN_CD = 'R1' ORDER BY ORDNO");
    ASSERT_EQ(units.size(), 2);
    EXPECT_EQ(units.text(0, "UNIT"), "kg");
    EXPECT_EQ(units.text(1, "UNIT"), "kg");
    EXPECT_EQ(qctest::changedNeighbours(before, stored(), {"R1|R11", "R1|R12"}), QStringList{});
}

// Ticked rows leave the grid; the last one is emptied instead and made a new row again by the part's emptyRow (its
// tick box kept, unticked), or loses its boxes without one.
TEST_P(RowsFamilyPartTest, TheLastRowLeftIsEmptiedAsThePartSays)
{
    const int tick = Grid_ColByName(grid, "삭제");
    for (const bool own : {true, false}) {
        read();
        for (int r = 1; r < grid.rowCount(); ++r)
            grid.addCheckBox(tick, r, true);
        const auto emptyRow = [tick](QcGridModel& g, int row) {
            g.clearRow(row);
            g.addCheckBox(tick, row, false);
        };
        recordRows::removeRows(grid, recordRows::ticked(rowsLayout(), grid), marks,
                               own ? std::function<void(QcGridModel&, int)>(emptyRow) : nullptr);
        ASSERT_EQ(grid.rowCount(), 2) << own;
        EXPECT_EQ(cell("W1", 1), "") << own;
        EXPECT_EQ(cell("SUB_IN_CD", 1), "") << own;
        EXPECT_EQ(grid.hasCheckBox(tick, 1), own);
        EXPECT_FALSE(grid.isChecked(tick, 1));
        EXPECT_TRUE(marks.changed(rowsLayout(), grid).isEmpty()) << own;
    }
}

// A head row under the captions (a line of symbols typed above the rows) is the record's: the rows are read, ticked,
// compared, saved, cleared and emptied below it, and it keeps its text throughout. The document leaves out the
// columns the part leaves out and carries the grid's marks sent beside the table's columns.
TEST_P(RowsFamilyPartTest, AHeadRowAboveTheRowsIsNeverOneOfThem)
{
    RowsPart& part = *layout.grids[1].rowsPart;
    part.headRows = 1;
    part.leftOut = {"ORDNO"};
    part.sentBeside = {"WORK"};
    QStringList names = grid.columnHeaders();
    names << "WORK";
    grid.setColCount(int(names.size()));
    grid.setColumnHeaders(names);
    grid.setRowCount(3);
    const int tick = Grid_ColByName(grid, "삭제");
    Grid_SetCellByCol(grid, "W1", 1, "sym");
    grid.addCheckBox(tick, 1, true);
    read();
    ASSERT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(cell("W1", 1), "sym");
    EXPECT_EQ(cell("SUB_IN_CD", 2), "R11");
    EXPECT_EQ(cell("W1", 3), "w2");
    EXPECT_EQ(recordRows::rowsToWrite(rowsLayout(), grid, marks), (QList<int>{2, 3}));
    EXPECT_TRUE(marks.changed(rowsLayout(), grid).isEmpty());
    Grid_SetCellByCol(grid, "W1", 1, "sym2");
    EXPECT_TRUE(marks.changed(rowsLayout(), grid).isEmpty()) << "the head row is no row of the record";
    Grid_SetCellByCol(grid, "W1", 3, "changed");
    EXPECT_EQ(marks.changed(rowsLayout(), grid), QList<int>{3});

    Grid_SetCellByCol(grid, "WORK", 2, "MODIFIED");
    const auto gridOf = [this](const QString& n) { return n == u"a_gr" ? &header : n == u"b_gr" ? &grid : nullptr; };
    const QString doc = QString::fromUtf8(recordRows::saveDocument(*db, layout, rowsLayout(), gridOf, {2, 3}));
    EXPECT_FALSE(doc.contains("ORDNO"));
    EXPECT_TRUE(doc.contains("MODIFIED"));
    EXPECT_FALSE(doc.contains("sym2"));

    for (int r = 2; r < grid.rowCount(); ++r)
        grid.addCheckBox(tick, r, true);
    EXPECT_EQ(recordRows::ticked(rowsLayout(), grid), (QList<int>{2, 3}));
    recordRows::removeRows(grid, recordRows::ticked(rowsLayout(), grid), marks, nullptr,
                           recordRows::firstRow(rowsLayout(), grid));
    ASSERT_EQ(grid.rowCount(), 3) << "one row stays below the head row";
    EXPECT_EQ(cell("W1", 2), "");
    EXPECT_EQ(cell("W1", 1), "sym2");

    read();
    recordRows::clear(rowsLayout(), grid);
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(cell("W1", 1), "sym2");
    EXPECT_EQ(cell("W1", 2), "");
}

QC_INSTANTIATE_DB_SUITE(RowsFamilyPartTest);

} // namespace rowsfamilypart
