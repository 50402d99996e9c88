// The rows behind an ERP database grid: fields with their types, sizes and display formats, edits held in memory,
// and the changed, new and deleted rows written back by the old key in one transaction, on SQLite, PostgreSQL and
// PostgreSQL through ODBC; a failing row named, the whole write undone unless the form's hook skips that row.
#include "shipping/erpgrid/core/ErpRows.h"
#include "ErpPlanFixture.h"
#include "common/TestDb.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ErpDialect.h"
#include "qcdb/core/WriteTransaction.h"

#include <QDate>

namespace shipping_erp_rows_test {

using namespace erpgrid;

namespace {

TEST(ErpRowsFormat, NumbersThroughTheFormsFormats)
{
    struct Case
    {
        const char* format;
        double value;
        const char* shown;
    } cases[] = {
        {"0.0##", 2.8, "2.8"},        {"0.0##", 5, "5.0"},
        {"0.0##", 0.12345, "0.123"},  {"0.0##", 0.0005, "0.001"},
        {"0.0##", -1.25, "-1.25"},    {"#,###.###", 1234567.5, "1,234,567.5"},
        {"#,###.###", 0.5, ".5"},     {"#,###.###", 0, ""},
        {"#,##0.###", 0.5, "0.5"},    {"#,##0.###", 0, "0"},
        {"#,##0.###", 1234, "1,234"}, {"#,##0.###", -1234.56789, "-1,234.568"},
        {"#0.0", 0.45, "0.5"},        {"#0.####", 12.3, "12.3"},
        {"0.00%", 12.5, "12.50%"},    {"#,##0;(#,##0)", -1500, "(1,500)"},
        {"0.0", -0.01, "0.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatFloat(QString::fromUtf8(c.format), c.value), QString::fromUtf8(c.shown))
            << c.format << " " << c.value;
}

// Rows given up to the rows (a long list moved in rather than copied) hold the same values, of the same types, as
// rows copied in: each value converted to its field's type, NULLs typed, short rows filled.
TEST(ErpRowsOpen, RowsGivenUpAreConvertedAsRowsCopied)
{
    const QList<ErpField> fields{{"T", FieldType::Text},
                                 {"I", FieldType::Integer},
                                 {"F", FieldType::Float},
                                 {"D", FieldType::Date},
                                 {"B", FieldType::Boolean}};
    const QList<QVariantList> rows{
        {QStringLiteral("가"), qlonglong(7), 2.5, QStringLiteral("2026-03-01"), 1},
        {12, 3.6, QStringLiteral("4.25"), QDate(2026, 1, 2), QStringLiteral("true")},
        {QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        {QStringLiteral("짧은 행")},
    };
    ErpRows copied, moved;
    copied.openWith(fields, rows);
    QList<QVariantList> given = rows;
    moved.openWith(fields, std::move(given));
    ASSERT_EQ(moved.rowCount(), copied.rowCount());
    for (int r = 0; r < rows.size(); ++r)
        for (int f = 0; f < fields.size(); ++f) {
            SCOPED_TRACE(QStringLiteral("row %1 field %2").arg(r).arg(f).toStdString());
            EXPECT_EQ(moved.value(r, f).typeId(), copied.value(r, f).typeId());
            EXPECT_EQ(moved.value(r, f), copied.value(r, f));
            EXPECT_EQ(moved.value(r, f).isNull(), copied.value(r, f).isNull());
            EXPECT_EQ(moved.oldValue(r, f), copied.oldValue(r, f));
        }
    EXPECT_EQ(moved.value(1, "I").toInt(), 4);
    EXPECT_FALSE(moved.hasPendingChanges());
}

// A row read with every value of its field's type is taken as it stands; a change to it is the list's own and leaves
// the caller's rows, the row's old values and the other rows as they were.
TEST(ErpRowsOpen, RowsReadInTheirFieldsTypesStayTheCallersWhenChanged)
{
    const QList<ErpField> fields{{"T", FieldType::Text}, {"F", FieldType::Float}};
    const QList<QVariantList> rows{
        {QStringLiteral("가나"), 2.5},
        {QVariant(QMetaType::fromType<QString>()), QVariant(QMetaType::fromType<double>())},
        {12, QStringLiteral("4.25")},
        {QStringLiteral("다라"), 1.0},
    };
    const QList<QVariantList> before = rows;
    ErpRows list;
    list.openWith(fields, rows);
    ASSERT_EQ(list.rowCount(), 4);
    EXPECT_EQ(list.value(2, 0).typeId(), QMetaType::QString);
    EXPECT_EQ(list.value(2, 0), QStringLiteral("12"));
    EXPECT_EQ(list.value(2, 1).typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(list.value(2, 1).toDouble(), 4.25);
    EXPECT_TRUE(list.value(1, 0).isNull());
    EXPECT_TRUE(list.value(1, 1).isNull());

    list.setValue(0, 0, QStringLiteral("바뀐 이름"));
    list.setValue(3, 1, 7.5);
    EXPECT_EQ(list.value(0, 0), QStringLiteral("바뀐 이름"));
    EXPECT_EQ(list.oldValue(0, 0), QStringLiteral("가나"));
    EXPECT_DOUBLE_EQ(list.value(3, 1).toDouble(), 7.5);
    EXPECT_DOUBLE_EQ(list.oldValue(3, 1).toDouble(), 1.0);
    EXPECT_EQ(list.value(3, 0), QStringLiteral("다라"));
    EXPECT_EQ(rows, before);
    EXPECT_TRUE(list.hasPendingChanges());
}

TEST(ErpRowsStatement, NamedValuesBecomeBoundPlaces)
{
    const RowStatement st = RowStatement::parse(
        "UPDATE T SET 비고 = :비고, 시각 = '12:30', x = y::text WHERE 출발시 = :OLD_출발시 AND \"a:b\" = :BP");
    EXPECT_EQ(st.sql, "UPDATE T SET 비고 = ?, 시각 = '12:30', x = y::text WHERE 출발시 = ? AND \"a:b\" = ?");
    ASSERT_EQ(st.params.size(), 3);
    EXPECT_EQ(st.params[0].name, "비고");
    EXPECT_FALSE(st.params[0].old);
    EXPECT_EQ(st.params[1].name, "출발시");
    EXPECT_TRUE(st.params[1].old);
    EXPECT_EQ(st.params[2].name, "BP");

    const RowStatements s = RowStatements::forTable("T", {"A", "B"}, {"A"});
    EXPECT_EQ(s.modify.sql, "UPDATE T SET A = ?, B = ? WHERE A = ?");
    EXPECT_TRUE(s.modify.params[2].old);
    EXPECT_EQ(s.insert.sql, "INSERT INTO T (A, B) VALUES (?, ?)");
    EXPECT_EQ(s.remove.sql, "DELETE FROM T WHERE A = ?");
}

QList<ErpField> twoFields()
{
    ErpField code;
    code.name = "CODE";
    ErpField qty;
    qty.name = "QTY";
    qty.type = FieldType::Float;
    return {code, qty};
}

TEST(ErpRowsEditing, EditPostCancelAndTheCache)
{
    ErpRows rows;
    rows.openWith(twoFields(), {{"A", 1.5}, {"B", 2.0}});
    int values = 0;
    QObject::connect(&rows, &ErpRows::valueChanged, [&values] { ++values; });
    EXPECT_EQ(rows.state(), ErpRows::State::Browse);
    EXPECT_FALSE(rows.hasPendingChanges());

    // Typing into the current row puts it into editing; a text that is no number does not go into a number.
    EXPECT_FALSE(rows.setText(0, 1, "abc"));
    EXPECT_TRUE(rows.setText(0, 1, "3.25"));
    EXPECT_EQ(rows.state(), ErpRows::State::Edit);
    EXPECT_EQ(rows.value(0, "QTY").toDouble(), 3.25);
    EXPECT_EQ(rows.oldValue(0, 1).toDouble(), 1.5);
    rows.cancel();
    EXPECT_EQ(rows.value(0, "qty").toDouble(), 1.5); // names without case
    EXPECT_EQ(rows.state(), ErpRows::State::Browse);
    EXPECT_FALSE(rows.hasPendingChanges());

    // A value set back to what was read is no change; leaving the row posts it.
    rows.setValue(0, "QTY", 9.0);
    rows.setValue(0, "QTY", 1.5);
    EXPECT_FALSE(rows.hasPendingChanges());
    rows.setValue(0, "QTY", 9.0);
    rows.setCurrentRow(1);
    EXPECT_EQ(rows.state(), ErpRows::State::Browse);
    EXPECT_EQ(rows.rowStatus(0), ErpRows::RowStatus::Modified);

    // A new row cancelled goes away; one posted stays new; a read row deleted is a pending delete.
    const int added = rows.appendRow();
    EXPECT_EQ(rows.state(), ErpRows::State::Insert);
    rows.cancel();
    EXPECT_EQ(rows.rowCount(), 2);
    rows.appendRow();
    rows.setText(2, 0, "C");
    rows.post();
    EXPECT_EQ(rows.rowStatus(added), ErpRows::RowStatus::Inserted);
    rows.deleteRow(1);
    const QList<RowChange> changes = rows.pendingChanges({"CODE"});
    ASSERT_EQ(changes.size(), 3);
    EXPECT_EQ(changes[0].kind, RowChange::Kind::Deleted);
    EXPECT_EQ(changes[0].oldValues.value("CODE"), "B");
    EXPECT_EQ(changes[0].name, "CODE B");
    EXPECT_EQ(changes[1].kind, RowChange::Kind::Modified);
    EXPECT_EQ(changes[2].kind, RowChange::Kind::Inserted);
    EXPECT_EQ(changes[2].row, 1);
    EXPECT_GT(values, 0);

    EXPECT_EQ(rows.pendingState().size(), 3);
    EXPECT_EQ(rows.locate("code", "c", Qt::CaseInsensitive), 1);
    EXPECT_EQ(rows.locate("CODE", "c"), -1);

    rows.cancelChanges();
    EXPECT_FALSE(rows.hasPendingChanges());
    EXPECT_TRUE(rows.pendingState().isEmpty());

    // A value of the form's own, worked out after the read, is no edit.
    ErpField ratio;
    ratio.name = "RATIO";
    ratio.type = FieldType::Float;
    const int f = rows.addField(ratio);
    EXPECT_TRUE(rows.value(1, f).isNull());
    rows.setLoadedValue(1, f, 0.8);
    EXPECT_EQ(rows.text(1, f), "0.8");
    EXPECT_FALSE(rows.hasPendingChanges());
    EXPECT_EQ(rows.state(), ErpRows::State::Browse);
    EXPECT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.value(0, "QTY").toDouble(), 1.5);
}

const QString kDay = QStringLiteral("2026-03-10");
const char* kColumns[] = {"부문코드", "제품구분코드", "SUBSITE_CD", "등록일",           "BP",
                          "출발시",   "슬러지농도",   "회수수비율", "고형분율보정기준", "비고"};

class ErpRowsDbTest : public ::testing::TestWithParam<std::string>
{
protected:
    void SetUp() override
    {
        const bool odbc = GetParam() == "PgViaOdbc";
        local = qctest::openFreshDb(odbc ? "PostgreSQL" : GetParam());
        for (const char* bp : {"A", "B"})
            for (const char* at : {"08:00", "13:00"})
                local->exec(
                    "INSERT INTO 배차관리_일일고형분회수수등록 (부문코드, 제품구분코드, SUBSITE_CD, 등록일, BP, "
                    "출발시, 슬러지농도, 회수수비율, 비고) VALUES ('1', 3, '00001', ?, ?, ?, 5, 30, '')",
                    {kDay, QString::fromUtf8(bp), QString::fromUtf8(at)});
        if (odbc) {
            QString error;
            viaOdbc = plantest::openPgViaOdbc(&error);
            ASSERT_TRUE(viaOdbc) << error.toStdString();
        }
    }
    qcdb::QcDatabase& erp() { return viaOdbc ? *viaOdbc : *local; }
    ErpQuery query() const
    {
        return {
            "SELECT 고형.*, " + qcdb::ErpDialect::of(viaOdbc ? *viaOdbc : *local).substring("고형.출발시", 1, 2) +
                " AS 시 FROM 배차관리_일일고형분회수수등록 고형 WHERE 고형.등록일 = ? ORDER BY 고형.BP, 고형.출발시",
            {kDay},
            {"배차관리_일일고형분회수수등록"}};
    }
    RowStatements statements() const
    {
        QStringList cols;
        for (const char* c : kColumns)
            cols << QString::fromUtf8(c);
        return RowStatements::forTable("배차관리_일일고형분회수수등록", cols,
                                       {"부문코드", "제품구분코드", "SUBSITE_CD", "등록일", "BP", "출발시"});
    }
    QStringList stored()
    {
        const qcdb::RowSet rs = local->select("SELECT BP, 출발시, 슬러지농도, 비고 FROM 배차관리_일일고형분회수수등록 "
                                              "ORDER BY BP, 출발시");
        QStringList out;
        for (int i = 0; i < rs.size(); ++i)
            out << rs.text(i, "BP") + " " + rs.text(i, "출발시") + " " +
                       QString::number(rs.value(i, "슬러지농도").toDouble()) + " " + rs.text(i, "비고");
        return out;
    }
    std::unique_ptr<qcdb::QcDatabase> local;
    std::unique_ptr<qcdb::QcDatabase> viaOdbc;
};

TEST_P(ErpRowsDbTest, FieldsTakeTheirTypesAndSizesAndShowThroughTheirFormats)
{
    ErpRows rows;
    rows.open(erp(), query());
    ASSERT_EQ(rows.rowCount(), 4);
    const ErpField& dept = rows.field(rows.fieldIndex("부문코드"));
    EXPECT_EQ(dept.type, FieldType::Text);
    EXPECT_EQ(dept.size, 9);
    EXPECT_EQ(rows.field(rows.fieldIndex("제품구분코드")).type, FieldType::Integer);
    EXPECT_EQ(rows.field(rows.fieldIndex("SUBSITE_CD")).name, "SUBSITE_CD"); // declared spelling, also on PostgreSQL
    EXPECT_EQ(rows.field(rows.fieldIndex("시")).type, FieldType::Text);      // an expression: by its values
    const int sludge = rows.fieldIndex("슬러지농도");
    EXPECT_EQ(rows.field(sludge).type, FieldType::Float);
    EXPECT_EQ(rows.text(0, sludge), "5");
    rows.setDisplayFormat({"슬러지농도", "회수수비율"}, "0.0##");
    rows.setFieldLabel("슬러지농도", "농도");
    EXPECT_EQ(rows.displayText(0, sludge), "5.0");
    EXPECT_EQ(rows.field(sludge).displayLabel(), "농도");
    EXPECT_EQ(rows.displayText(0, rows.fieldIndex("고형분율보정기준")), ""); // NULL

    // Reopened, the form's settings of a field stay.
    rows.reopen(erp());
    EXPECT_EQ(rows.field(sludge).displayFormat, "0.0##");
    EXPECT_EQ(rows.field(sludge).label, "농도");
}

TEST_P(ErpRowsDbTest, ChangedNewAndDeletedRowsWrittenByTheirOldKeys)
{
    ErpRows rows;
    rows.open(erp(), query());
    // Row 0 (A 08:00): a new departure time, its key; row 1 (A 13:00): a value with a quote; row 3 (B 13:00) deleted;
    // a new row B 10:00.
    rows.setText(0, rows.fieldIndex("출발시"), "07:30");
    rows.setText(0, rows.fieldIndex("슬러지농도"), "4.125");
    rows.setCurrentRow(1);
    rows.setText(1, rows.fieldIndex("비고"), "O'Neil; DROP TABLE 배차관리");
    rows.deleteRow(3);
    const int added = rows.appendRow();
    for (const auto& [f, v] : QList<QPair<QString, QString>>{{"부문코드", "1"},
                                                             {"제품구분코드", "3"},
                                                             {"SUBSITE_CD", "00001"},
                                                             {"등록일", kDay},
                                                             {"BP", "B"},
                                                             {"출발시", "10:00"},
                                                             {"슬러지농도", "6"}})
        ASSERT_TRUE(rows.setText(added, rows.fieldIndex(f), v));
    ASSERT_TRUE(rows.hasPendingChanges());

    const ApplyOutcome out = rows.applyChanges(erp(), statements());
    EXPECT_EQ(out.applied.size(), 4);
    EXPECT_TRUE(out.missing.isEmpty());
    EXPECT_FALSE(rows.hasPendingChanges());
    EXPECT_EQ(rows.oldValue(0, rows.fieldIndex("출발시")), "07:30"); // the snapshot is what was written
    EXPECT_EQ(stored(),
              (QStringList{"A 07:30 4.125 ", "A 13:00 5 O'Neil; DROP TABLE 배차관리", "B 08:00 5 ", "B 10:00 6 "}));

    // Read again, the rows are what was stored.
    rows.reopen(erp());
    ASSERT_EQ(rows.rowCount(), 4);
    EXPECT_EQ(rows.text(0, "출발시"), "07:30");
    EXPECT_EQ(rows.value(0, "슬러지농도").toDouble(), 4.125);
    EXPECT_EQ(rows.text(3, "출발시"), "10:00");
}

TEST_P(ErpRowsDbTest, ADuplicateKeyNamesItsRowAndTheHookDecides)
{
    const QStringList before = stored();
    const QStringList names{"BP", "출발시"};
    auto prepare = [&](ErpRows& rows) {
        rows.open(erp(), query());
        rows.setText(0, rows.fieldIndex("비고"), "바뀜");
        rows.setCurrentRow(2);
        rows.setText(2, rows.fieldIndex("출발시"), "13:00"); // B 08:00 becomes B 13:00, which is there already
        rows.setCurrentRow(3);
        rows.setText(3, rows.fieldIndex("비고"), "그대로");
    };

    // Without a hook: the write fails as a whole, the message names the row, nothing is stored, the edits stay.
    ErpRows rows;
    prepare(rows);
    try {
        rows.applyChanges(erp(), statements(), {}, names);
        ADD_FAILURE() << "the duplicate key was written";
    } catch (const qcdb::DbError& e) {
        EXPECT_TRUE(e.text().startsWith("BP B, 출발시 08:00: ")) << e.text().toStdString();
    }
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(rows.hasPendingChanges());
    EXPECT_EQ(rows.rowStatus(0), ErpRows::RowStatus::Modified);

    // A hook that fails on it does the same.
    EXPECT_THROW(rows.applyChanges(
                     erp(), statements(), [](const RowError&) { return RowErrorAction::Fail; }, names),
                 qcdb::DbError);
    EXPECT_EQ(stored(), before);

    // A hook that skips it: the other rows are written, the failing one is named and stays pending.
    QList<RowError> seen;
    const ApplyOutcome out = rows.applyChanges(
        erp(), statements(),
        [&](const RowError& e) {
            seen << e;
            return RowErrorAction::Skip;
        },
        names);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].row, 2);
    EXPECT_EQ(seen[0].rowName, "BP B, 출발시 08:00");
    EXPECT_FALSE(seen[0].providerText.isEmpty());
    ASSERT_EQ(out.failed.size(), 1);
    EXPECT_EQ(out.applied.size(), 2);
    EXPECT_EQ(stored(), (QStringList{"A 08:00 5 바뀜", "A 13:00 5 ", "B 08:00 5 ", "B 13:00 5 그대로"}));
    EXPECT_EQ(rows.rowStatus(0), ErpRows::RowStatus::Unchanged);
    EXPECT_EQ(rows.rowStatus(2), ErpRows::RowStatus::Modified);
    EXPECT_TRUE(rows.hasPendingChanges());
}

TEST_P(ErpRowsDbTest, ARowGoneMeanwhileStaysPending)
{
    ErpRows rows;
    rows.open(erp(), query());
    rows.setText(0, rows.fieldIndex("비고"), "x");
    rows.setCurrentRow(1);
    rows.setText(1, rows.fieldIndex("비고"), "y");
    local->exec("DELETE FROM 배차관리_일일고형분회수수등록 WHERE BP = 'A' AND 출발시 = '08:00'");
    const ApplyOutcome out = rows.applyChanges(erp(), statements());
    EXPECT_EQ(out.missing, QList<int>{0});
    EXPECT_EQ(rows.rowStatus(0), ErpRows::RowStatus::Modified);
    EXPECT_EQ(rows.rowStatus(1), ErpRows::RowStatus::Unchanged);
}

// What a save compares before it writes: of the rows it changed or deleted, those whose written columns another user
// stored other values in since the read, as stored now. A row only the other user changed, a changed row nobody else
// touched (its numbers, day, texts and NULLs read back the same through every driver) and a row gone are not among
// them.
TEST_P(ErpRowsDbTest, ChangedMeanwhileAreTheChangedRowsAnotherUserWroteOver)
{
    ErpRows rows;
    rows.open(erp(), query());
    ASSERT_EQ(rows.rowCount(), 4); // A 08:00, A 13:00, B 08:00, B 13:00
    rows.setText(0, rows.fieldIndex("비고"), "mine");
    rows.setCurrentRow(1);
    rows.setText(1, rows.fieldIndex("슬러지농도"), "6.5");
    rows.setCurrentRow(3);
    rows.deleteRow(3);
    // Another user: the sludge of A 08:00 (a column this save writes), the remark of B 08:00 (a row this save does not
    // touch) and the remark of B 13:00 (deleted here).
    local->exec("UPDATE 배차관리_일일고형분회수수등록 SET 슬러지농도 = 7.25 WHERE BP = 'A' AND 출발시 = '08:00'");
    local->exec(
        "UPDATE 배차관리_일일고형분회수수등록 SET 비고 = 'theirs' WHERE BP = 'B' AND 출발시 IN ('08:00', '13:00')");
    QStringList cols;
    for (const char* c : kColumns)
        cols << QString::fromUtf8(c);
    const RowCheck check{"배차관리_일일고형분회수수등록",
                         {"부문코드", "제품구분코드", "SUBSITE_CD", "등록일", "BP", "출발시"},
                         cols,
                         {}};
    const auto changedOf = [&] {
        qcdb::WriteTransaction tx(erp());
        const qcdb::RowSet rs = changedMeanwhile(erp(), check, rows.pendingChanges());
        QStringList out;
        for (int i = 0; i < rs.size(); ++i)
            out << rs.text(i, "BP") + " " + rs.text(i, "출발시") + " " +
                       QString::number(rs.value(i, "슬러지농도").toDouble()) + " " + rs.text(i, "비고");
        return out;
    };
    EXPECT_EQ(changedOf(), (QStringList{"B 13:00 5 theirs", "A 08:00 7.25 "}));
    // The changed rows gone meanwhile are for the write to name, not changes.
    local->exec("DELETE FROM 배차관리_일일고형분회수수등록 WHERE 출발시 = '13:00' OR BP = 'A'");
    EXPECT_EQ(changedOf(), QStringList{});
}

TEST(ErpRowsCheck, AValueStoredNowIsTheValueReadByItsKind)
{
    const struct
    {
        QVariant stored, read;
        bool same;
    } cases[] = {
        {QStringLiteral("A-1"), QStringLiteral("A-1"), true},
        {QStringLiteral("A-1  "), QStringLiteral("A-1"), true}, // a fixed-length text's padding
        {QStringLiteral("A-1"), QStringLiteral("A-2"), false},
        {QVariant(), QStringLiteral(""), true},
        {QVariant(), QStringLiteral("x"), false},
        {QStringLiteral("0"), QVariant(), false},
        {5.0, 5, true},
        {QStringLiteral("12.50"), 12.5, true},
        {12.5, 12.51, false},
        {QStringLiteral("0123"), QStringLiteral("123"), false}, // a code of digits is a text
        {QStringLiteral("2026-03-10"), QDate(2026, 3, 10), true},
        {QStringLiteral("2026-03-10 00:00:00"), QDate(2026, 3, 10), true},
        {QDateTime(QDate(2026, 3, 10), QTime(8, 0)), QDate(2026, 3, 10), false},
        {1, true, true},
        {0, true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sameStoredValue(c.stored, c.read), c.same)
            << c.stored.toString().toStdString() << " / " << c.read.toString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Erp, ErpRowsDbTest, ::testing::ValuesIn(plantest::erpBackends()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

} // namespace

} // namespace shipping_erp_rows_test
