// The day plan's grid of rows as a part of its record, driven without a widget: the day's rows read by its key, the
// rows changed since they were read told apart row by row, a save that writes the header with exactly those rows, and
// ticked rows deleted (stored ones through the procedure, a row never stored without a call). Every other row of the
// day and every row of the other days stays as it was.
#include "common/TableRows.h"
#include "common/TestDb.h"
#include "framework/core/GridAccess.h"
#include "framework/records/core/RecordRows.h"
#include "lookups/core/PopMaintenance.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/SaveDocument.h"
#include "qcdb/core/Sequence.h"
#include "shipping/dayplan/core/DayPlanLayout.h"
#include "shipping/dayplan/core/DayPlanProcedures.h"

#include <QFile>

// Named, so that the helpers never meet another suite's in the unity build.
namespace dayplanrows {

const QString kDept = QStringLiteral("000000001"), kSite = QStringLiteral("00001"), kProduct = QStringLiteral("1-52P");
const QString kDay = QStringLiteral("2026-03-10"), kOther = QStringLiteral("2026-03-11");

class DayPlanRowsTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        qcdb::registerCoreProcedures();
        registerLookupProcedures();
        registerDayPlanProcedures();
        for (const QString& day : {kDay, kOther}) {
            db->exec(
                "INSERT INTO QM_QCC_0001 (부문코드, SUBSITE_CD, PRODUCT_CD, ORD_DT, ORDER_CD, REMARK) VALUES (?, ?, "
                "?, ?, 'M1', '머리')",
                {kDept, kSite, kProduct, day});
            for (int n = 1; n <= 3; ++n)
                db->exec("INSERT INTO QM_QCC_0001_ITEMS (부문코드, SUBSITE_CD, PRODUCT_CD, ORD_DT, IN_CD, CHK, ORD_NO, "
                         "CUST_NM, ORD_QT, REMARK) VALUES (?, ?, ?, ?, ?, 'N', ?, '가나건설', '12', '처음')",
                         {kDept, kSite, kProduct, day, day.right(2) + QString::number(n), QString::number(n)});
        }
        layout = shipping::dayPlanLayout();
        rows = layout.grid(QStringLiteral("b_gr"));
        recordLayout::layOutHeader(*layout.grid(QStringLiteral("a_gr")), header);
        recordLayout::layOutRows(*rows, plan);
        for (const auto& [name, value] : {std::pair{"ORD_DT", kDay},
                                          {"부문코드", kDept},
                                          {"SUBSITE_CD", kSite},
                                          {"PRODUCT_CD", kProduct},
                                          {"ORDER_CD", QStringLiteral("M1")},
                                          {"REMARK", QStringLiteral("머리")}})
            Grid_SetNamed(header, QString::fromUtf8(name), value);
    }

    QString keyOf(const QString& key) { return Grid_GetNamed(header, key); }
    void readDay()
    {
        recordRows::show(*rows, plan, recordRows::read(*db, *rows, [this](const QString& k) { return keyOf(k); }));
        marks.take(*rows, plan);
    }
    QcGridModel* gridOf(const QString& name) { return name == u"a_gr" ? &header : name == u"b_gr" ? &plan : nullptr; }
    QString cell(const char* column, int row) const { return Grid_GetCellByCol(plan, QString::fromUtf8(column), row); }
    void setCell(const char* column, int row, const QString& text)
    {
        Grid_SetCellByCol(plan, QString::fromUtf8(column), row, text);
    }
    QMap<QString, QString> items() { return qctest::tableRows(*db, "QM_QCC_0001_ITEMS", {"ORD_DT", "IN_CD"}); }
    // The plan numbers of the rows the last save document held.
    QStringList sentPlanNumbers() const
    {
        QFile f(qctest::tempDir() + "/QM_QCC_0001.xml");
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("<no document>")};
        QStringList out;
        for (const qcdb::SaveGroup& g : qcdb::SaveDocument::parse(f.readAll()).groups)
            for (const qcdb::SaveRow& r : g.rows)
                if (g.name == u"QM_QCC_0001_ITEMS")
                    out << r.value("ORD_NO");
        return out;
    }
    SaveResult save()
    {
        return recordRows::save(
            *db, layout, [this](const QString& n) { return gridOf(n); }, marks, qctest::tempDir(),
            QStringLiteral("QM_QCC_0001.xml"));
    }

    RecordLayout layout;
    const GridLayout* rows = nullptr;
    QcGridModel header, plan;
    recordRows::RowMarks marks;
};

TEST_P(DayPlanRowsTest, TwoRowsChangedAreSavedAloneAndATickedOneDeleted)
{
    readDay();
    ASSERT_EQ(plan.rowCount(), 4);
    EXPECT_EQ(cell("IN_CD", 2), "102");
    EXPECT_TRUE(marks.changed(*rows, plan).isEmpty());

    // Two rows changed, and a change of a third taken back: only the two differ, and they carry the mark.
    setCell("ORD_QT", 1, "7.5");
    setCell("CHK_STR", 3, "Y");
    setCell("REMARK", 2, QStringLiteral("잠깐"));
    setCell("REMARK", 2, QStringLiteral("처음"));
    setCell("SNO", 2, "9"); // a column the day does not store is no edit
    EXPECT_EQ(marks.changed(*rows, plan), (QList<int>{1, 3}));
    EXPECT_TRUE(marks.markAll(*rows, plan));
    EXPECT_TRUE(plan.changedMark(1));
    EXPECT_FALSE(plan.changedMark(2));
    EXPECT_TRUE(plan.changedMark(3));

    const auto before = items();
    const auto days = qctest::tableRows(*db, "QM_QCC_0001", {"ORD_DT"});
    Grid_SetNamed(header, QStringLiteral("REMARK"), QStringLiteral("고친 머리"));
    const SaveResult saved = save();
    ASSERT_TRUE(saved.ok()) << saveResult::text(saved).toStdString();
    EXPECT_EQ(sentPlanNumbers(), (QStringList{"1", "3"}));
    EXPECT_EQ(qctest::changedNeighbours(before, items(), {"2026-03-10|101", "2026-03-10|103"}), QStringList{});
    EXPECT_EQ(db->scalar("SELECT ORD_QT FROM QM_QCC_0001_ITEMS WHERE IN_CD = '101'").toString(), "7.50");
    EXPECT_EQ(db->scalar("SELECT CHK FROM QM_QCC_0001_ITEMS WHERE IN_CD = '103'").toString(), "Y")
        << "CHK is stored from its text twin";
    EXPECT_EQ(qctest::changedNeighbours(days, qctest::tableRows(*db, "QM_QCC_0001", {"ORD_DT"}), {kDay}),
              QStringList{});
    EXPECT_EQ(db->scalar("SELECT REMARK FROM QM_QCC_0001 WHERE ORD_DT = ?", {kDay}).toString(),
              QStringLiteral("고친 머리"));

    // Read again: nothing differs. A row added at the end and the stored second row ticked and deleted: the stored one
    // through the procedure, the new one without a trace; the row after the deleted one keeps what it was read as.
    readDay();
    EXPECT_TRUE(marks.changed(*rows, plan).isEmpty());
    plan.addRow();
    setCell("ORD_NO", 4, "4");
    EXPECT_EQ(marks.changed(*rows, plan), QList<int>{4}) << "a row read from nowhere differs once it holds anything";
    const int tick = Grid_ColByName(plan, QStringLiteral("삭제"));
    plan.addCheckBox(tick, 4, false);
    plan.setChecked(tick, 2, true);
    plan.setChecked(tick, 4, true);
    const QList<int> ticked = recordRows::ticked(*rows, plan);
    ASSERT_EQ(ticked, (QList<int>{2, 4}));
    const auto beforeDelete = items();
    const SaveResult deleted = recordRows::deleteStored(
        *db, *rows, plan, ticked, QStringLiteral("QM_QCC_0001"), [this](const QString& k) { return keyOf(k); },
        qctest::tempDir(), QStringLiteral("QM_QCC_0001.xml"));
    ASSERT_TRUE(deleted.ok()) << saveResult::text(deleted).toStdString();
    recordRows::removeRows(plan, ticked, marks);
    ASSERT_EQ(plan.rowCount(), 3);
    EXPECT_EQ(cell("IN_CD", 2), "103");
    EXPECT_TRUE(marks.changed(*rows, plan).isEmpty()) << "what is left is as stored";
    EXPECT_EQ(qctest::changedNeighbours(beforeDelete, items(), {"2026-03-10|102"}), QStringList{});
    EXPECT_FALSE(items().contains("2026-03-10|102"));

    // Only new rows ticked: no call at all (a procedure that would refuse is never reached).
    plan.addRow();
    setCell("ORD_NO", 3, "5");
    plan.addCheckBox(tick, 3, true);
    db->exec("DROP TABLE QM_QCC_0001_ITEMS");
    EXPECT_TRUE(recordRows::deleteStored(
                    *db, *rows, plan, {3}, QStringLiteral("QM_QCC_0001"), [this](const QString& k) { return keyOf(k); },
                    qctest::tempDir(), QStringLiteral("QM_QCC_0001.xml"))
                    .ok());
}

// A save whose procedure fails comes back as a failure with the provider's text, and writes nothing; a layout whose
// rows are all written sends every row.
TEST_P(DayPlanRowsTest, AFailedSaveWritesNothingAndAllRowsGoWhenDeclared)
{
    readDay();
    setCell("REMARK", 2, QStringLiteral("고침"));
    const auto before = items();
    qcdb::ProcRegistry::add(QStringLiteral("QM_QCC_0001_UDT01_SP"),
                            [](qcdb::ProcContext&) -> int { throw qcdb::DbError(QStringLiteral("디스크 오류")); });
    const SaveResult failed = save();
    registerDayPlanProcedures();
    EXPECT_FALSE(failed.ok());
    EXPECT_TRUE(saveResult::text(failed).contains(QStringLiteral("디스크 오류")))
        << saveResult::text(failed).toStdString();
    EXPECT_EQ(qctest::changedNeighbours(before, items(), {}), QStringList{});
    EXPECT_EQ(marks.changed(*rows, plan), QList<int>{2}) << "the edit stays unsaved";

    layout.grids[1].rowsPart->save = RowsSave::All;
    rows = layout.grid(QStringLiteral("b_gr"));
    ASSERT_TRUE(save().ok());
    EXPECT_EQ(sentPlanNumbers(), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(db->scalar("SELECT REMARK FROM QM_QCC_0001_ITEMS WHERE IN_CD = '102'").toString(),
              QStringLiteral("고침"));
}

QC_INSTANTIATE_DB_SUITE(DayPlanRowsTest);

} // namespace dayplanrows
