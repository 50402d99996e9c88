// The days a date calendar marks: read from the table and date column a form declares, on the QC database and on a
// connection of another program, with the declared names quoted and every value bound.
#include "framework/core/CalendarMarks.h"
#include "common/TestDb.h"
#include "qcdb/core/DbError.h"

namespace framework_calendar_marks_test {

namespace {

class CalendarMarksTest : public qctest::DbTest
{
};

// Rows at both ends of the month and just outside it, two rows on one day, another site's day and a day whose
// product the form leaves out: only the month's days of the form's rows are marked, each once.
TEST_P(CalendarMarksTest, TheMonthsDaysWithRowsOfTheDeclaredFilters)
{
    db->createTable("CREATE TABLE 출하예정표뷰_시험 (예정번호 INTEGER, 출하예정일 VARCHAR(10), 제품명 VARCHAR(20), "
                    "부문코드 VARCHAR(9))");
    const struct
    {
        int no;
        const char* day;
        const char* product;
        const char* dept;
    } rows[] = {{1, "2026-03-01", "레미콘", "D"}, {2, "2026-03-14", "레미콘", "D"}, {3, "2026-03-14", "레미콘", "D"},
                {4, "2026-03-31", "레미콘", "D"}, {5, "2026-02-28", "레미콘", "D"}, {6, "2026-04-01", "레미콘", "D"},
                {7, "2026-03-20", "레미콘", "X"}, {8, "2026-03-21", "몰탈", "D"}};
    for (const auto& r : rows)
        db->exec("INSERT INTO 출하예정표뷰_시험 VALUES (?, ?, ?, ?)",
                 {r.no, QString::fromUtf8(r.day), QString::fromUtf8(r.product), QString::fromUtf8(r.dept)});
    CalendarMarkSource source{
        QStringLiteral("출하예정표뷰_시험"),
        QStringLiteral("출하예정일"),
        {{QStringLiteral("제품명"), QStringLiteral("레미콘")}, {QStringLiteral("부문코드"), "D"}}};
    EXPECT_EQ(calendarMarks::markedDays(*db, source, "2026-03"),
              QStringList({"2026-03-01", "2026-03-14", "2026-03-31"}));
    EXPECT_EQ(calendarMarks::markedDays(*db, source, "2026-04"), QStringList({"2026-04-01"}));
    EXPECT_EQ(calendarMarks::markedDays(*db, source, "2026-05"), QStringList());
    // A value holding what would end a statement is only a value.
    source.filters[1].second = QStringLiteral("D' OR '1'='1");
    EXPECT_EQ(calendarMarks::markedDays(*db, source, "2026-03"), QStringList());
}

// The QC tables are declared in capitals and kept by PostgreSQL in lower case; the shipping program's year file is a
// database of its own. Both are read through the same routine.
TEST_P(CalendarMarksTest, QcTablesAndAnotherProgramsDatabase)
{
    db->exec("INSERT INTO QM_QCC_0008_DETAIL (부문코드, SUBSITE_CD, ISU_SQ, PRODUCT_CD, IN_DT) "
             "VALUES ('D', 'S', '1', '1-52P', '2026-03-10')");
    EXPECT_EQ(calendarMarks::markedDays(*db,
                                        {QStringLiteral("QM_QCC_0008_DETAIL"),
                                         QStringLiteral("IN_DT"),
                                         {{QStringLiteral("부문코드"), "D"}, {QStringLiteral("SUBSITE_CD"), "S"}}},
                                        "2026-03"),
              QStringList{"2026-03-10"});

    QString error;
    auto year = qcdb::QcDatabase::open("Provider=SQLite;Data Source=" + qctest::tempDir() + "/chulha" +
                                           QString::fromStdString(GetParam()) + ".db",
                                       &error);
    ASSERT_TRUE(year) << error.toStdString();
    year->createTable("CREATE TABLE IF NOT EXISTS CHULHACR (Createday VARCHAR(10), CarNo VARCHAR(10))");
    year->exec("DELETE FROM CHULHACR");
    year->exec("INSERT INTO CHULHACR VALUES ('2026-03-02', '1'), ('2026-03-02', '2'), ('2026-03-09', '3')");
    EXPECT_EQ(
        calendarMarks::markedDays(*year, {QStringLiteral("CHULHACR"), QStringLiteral("Createday"), {}}, "2026-03"),
        QStringList({"2026-03-02", "2026-03-09"}));
}

// A declared name is a name and nothing more: anything that could close its quote or start another clause is
// refused before a statement is sent.
TEST_P(CalendarMarksTest, ANameThatIsNotAPlainNameIsRefused)
{
    const char* bad[] = {"", "QM\"X", "QM]X", "QM X", "QM;DROP", "a.b.c", "IN_DT--", "QM'X", ".QM"};
    for (const char* name : bad) {
        SCOPED_TRACE(name);
        const quint64 before = db->statementCount();
        EXPECT_THROW(calendarMarks::markedDays(*db, {QString::fromUtf8(name), QStringLiteral("IN_DT"), {}}, "2026-03"),
                     qcdb::DbError);
        EXPECT_THROW(
            calendarMarks::markedDays(
                *db, {QStringLiteral("QM_QCC_0008_DETAIL"), QStringLiteral("IN_DT"), {{QString::fromUtf8(name), 1}}},
                "2026-03"),
            qcdb::DbError);
        EXPECT_EQ(db->statementCount(), before);
    }
    EXPECT_NO_THROW(calendarMarks::quotedName(*db, QStringLiteral("부문코드")));
}

} // namespace

QC_INSTANTIATE_DB_SUITE(CalendarMarksTest);

} // namespace framework_calendar_marks_test
