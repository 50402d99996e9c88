// Rows whose header they make (a day's rows): the header made by the first save of the day's rows, updated by the
// next, removed with the day's last row; a refused save writes nothing; another day is never touched.
#include "common/TestDb.h"
#include "qcdb/core/Cp949.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/RowsFamily.h"

namespace qcdb_day_rows_family_test {

using namespace qcdb;

namespace {

const char* kHeader = "CREATE TABLE QM_TST_0031 ("
                      "부문코드 VARCHAR(9) NOT NULL, SUBSITE_CD VARCHAR(9) NOT NULL, INSPT_DT VARCHAR(10) NOT NULL, "
                      "IN_CD VARCHAR(21) NOT NULL, PROG_CD VARCHAR(21), REMARK VARCHAR(5), "
                      "PRIMARY KEY (부문코드, SUBSITE_CD, INSPT_DT))";
const char* kRows = "CREATE TABLE QM_TST_0031_DETAIL ("
                    "부문코드 VARCHAR(9) NOT NULL, SUBSITE_CD VARCHAR(9) NOT NULL, INSPT_DT VARCHAR(10) NOT NULL, "
                    "IN_CD VARCHAR(21) NOT NULL, SUB_IN_CD VARCHAR(21) NOT NULL, ORDNO INTEGER, "
                    "QTY DOUBLE PRECISION, NOTE VARCHAR(5), PRIMARY KEY (부문코드, SUBSITE_CD, SUB_IN_CD))";

using Fields = QList<QPair<QString, QString>>;

QByteArray doc(const QList<QPair<QString, QList<Fields>>>& groups)
{
    QString s = "<?xml version=\"1.0\" encoding=\"EUC-KR\" ?>\r\n<QMXML>\r\n";
    for (const auto& [group, rows] : groups) {
        s += "<" + group + ">\r\n";
        for (const Fields& row : rows) {
            s += "<ROW>\r\n";
            for (const auto& [k, v] : row)
                s += "<" + k + "><![CDATA[" + v + "]]></" + k + ">\r\n";
            s += "</ROW>\r\n";
        }
        s += "</" + group + ">\r\n";
    }
    return toCp949(s + "</QMXML>\r\n");
}

Fields day(const QString& date)
{
    return {{QStringLiteral("부문코드"), "D"}, {"SUBSITE_CD", "S"}, {"INSPT_DT", date}};
}

RowsFamilyDef dayFamily()
{
    RowsFamilyDef d;
    d.table = "QM_TST_0031_DETAIL";
    d.headerTable = "QM_TST_0031";
    d.recordKey = {"부문코드", "SUBSITE_CD", "INSPT_DT", "IN_CD"};
    d.listKeys = {"부문코드", "SUBSITE_CD", "INSPT_DT"};
    d.rowSequence = "TST_0031_02";
    d.rowSequencePrefix = "TST31S";
    d.place = RowsFamilyDef::Place::AmongStored;
    d.deleteProc = "QM_TST_0031_DEL01_SP";
    DayHeaderRule h;
    h.dayKey = {"부문코드", "SUBSITE_CD", "INSPT_DT"};
    h.code = "IN_CD";
    h.codeSequence = "TST_0031_01";
    h.codePrefix = "TST31";
    h.headerFields = {"REMARK"};
    h.madeFromInputs = {{"PROG_CD", "@AS_PROG_CD"}};
    h.dayMissing = "일자가 없습니다.";
    h.deleteDayMissing = "삭제할 일자가 없습니다.";
    // The form's own rule: a quantity must be a number.
    h.prepareRow = [](SaveRow& r) -> std::optional<RowsRefusal> {
        bool ok = true;
        const QString q = r.value("QTY").trimmed();
        if (!q.isEmpty())
            q.toDouble(&ok);
        if (!ok)
            return RowsRefusal{4002, "QTY: " + q};
        return std::nullopt;
    };
    d.dayHeader = h;
    return d;
}

class DayRowsFamilyTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->createTable(kHeader);
        db->createTable(kRows);
        registerDayRowsFamily(dayFamily());
        // Another day with its header and a row of the same code a save of the first day will draw or name.
        db->exec("INSERT INTO QM_TST_0031 (부문코드, SUBSITE_CD, INSPT_DT, IN_CD, REMARK) "
                 "VALUES ('D', 'S', '2024-03-02', 'H2', 'keep')");
        db->exec("INSERT INTO QM_TST_0031_DETAIL (부문코드, SUBSITE_CD, INSPT_DT, IN_CD, SUB_IN_CD, ORDNO, QTY) "
                 "VALUES ('D', 'S', '2024-03-02', 'H2', 'OTHER', 1, 7)");
    }

    int save(const QByteArray& xml, QString* message = nullptr)
    {
        return run("QM_TST_0031_UDT01_SP", xml, message, "PRG");
    }
    int remove(const QByteArray& xml, QString* message = nullptr) { return run("QM_TST_0031_DEL01_SP", xml, message); }
    int run(const QString& proc, const QByteArray& xml, QString* message, const QString& prog = QString())
    {
        ProcCall call(*db, proc);
        call.addReturnValue();
        call.addParam("@MYXML", qcdb::ParamType::Memo, ParamDir::Input, 0, xml);
        if (!prog.isEmpty())
            call.addInput("@AS_PROG_CD", prog);
        call.addOutput("@RS_ERROR", 4);
        call.addOutput("@RS_MSG", 200);
        if (!call.execute()) {
            if (message)
                *message = call.error();
            return -1;
        }
        if (message)
            *message = call.text("@RS_MSG");
        return call.returnValue();
    }

    // The day's rows as the family lists them: "code:place:QTY:NOTE", a drawn code as "new".
    QStringList rows(const QString& date)
    {
        ProcCall call(*db, "QM_TST_0031_DETAIL_LST01_SP");
        call.addInput("AS_BUMUNCODE", "D");
        call.addInput("AS_SUBSITE_CD", "S");
        call.addInput("AS_INSPT_DT", date);
        EXPECT_TRUE(call.execute()) << call.error().toStdString();
        QStringList out;
        for (int r = 0; r < call.rows().size(); ++r) {
            const QString code = call.rows().text(r, "SUB_IN_CD");
            out << (code.startsWith("TST31S") ? "new" : code) + ":" + call.rows().text(r, "ORDNO") + ":" +
                       QString::number(call.rows().value(r, "QTY").toDouble()) + ":" + call.rows().text(r, "NOTE");
        }
        return out;
    }
    // Every stored value of both tables, to compare a state before and after.
    QStringList everything()
    {
        QStringList out;
        for (const QString& sql : {QStringLiteral("SELECT * FROM QM_TST_0031 ORDER BY INSPT_DT"),
                                   QStringLiteral("SELECT * FROM QM_TST_0031_DETAIL ORDER BY SUB_IN_CD")}) {
            const RowSet rs = db->select(sql);
            for (int r = 0; r < rs.size(); ++r) {
                QStringList cells;
                for (int c = 0; c < rs.columns.size(); ++c)
                    cells << rs.text(r, c);
                out << cells.join('|');
            }
        }
        return out;
    }
    QStringList otherDay()
    {
        QStringList out;
        for (const QString& line : everything())
            if (line.contains("2024-03-02"))
                out << line;
        return out;
    }
    QString headerCode(const QString& date)
    {
        return db->scalar("SELECT IN_CD FROM QM_TST_0031 WHERE INSPT_DT = ?", {date}).toString();
    }
};

// The first save makes the day's header (its code drawn under the day, the program from the save's input) and numbers
// the rows it stores (a blank new row neither stored nor counted); the next save updates the header in place; the
// header stays while the day has a row and goes with its last; the other day is untouched throughout, even by a
// delete naming its row.
TEST_P(DayRowsFamilyTest, TheHeaderIsMadeByTheFirstSaveAndGoesWithTheLastRow)
{
    const QStringList other = otherDay();
    const QString d = "2024-03-01";
    ASSERT_EQ(save(doc({{"QM_TST_0031", {day(d) + Fields{{"REMARK", "a"}}}},
                        {"QM_TST_0031_DETAIL", {{{"QTY", "1"}}, {{"ORDNO", "2"}}, {{"QTY", "2"}, {"NOTE", "n"}}}}})),
              0);
    const QString code = headerCode(d);
    ASSERT_TRUE(code.startsWith("TST31")) << code.toStdString();
    EXPECT_EQ(db->scalar("SELECT PROG_CD FROM QM_TST_0031 WHERE INSPT_DT = ?", {d}).toString(), "PRG");
    EXPECT_EQ(rows(d), QStringList({"new:1:1:", "new:2:2:n"}));
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_TST_0031_DETAIL WHERE INSPT_DT = ? AND IN_CD = ?", {d, code}).toInt(),
              2);

    // A second save: the header updated, not made again; a row replaced by its code, a row added.
    const QString first = db->scalar("SELECT SUB_IN_CD FROM QM_TST_0031_DETAIL WHERE QTY = 1").toString();
    ASSERT_EQ(save(doc({{"QM_TST_0031", {day(d) + Fields{{"REMARK", "b"}}}},
                        {"QM_TST_0031_DETAIL", {{{"SUB_IN_CD", first}, {"QTY", "5"}}, {{"QTY", "3"}}}}})),
              0);
    EXPECT_EQ(headerCode(d), code);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_TST_0031").toInt(), 2);
    EXPECT_EQ(db->scalar("SELECT REMARK FROM QM_TST_0031 WHERE INSPT_DT = ?", {d}).toString(), "b");
    EXPECT_EQ(rows(d), QStringList({"new:1:5:", "new:2:2:n", "new:2:3:"}));
    EXPECT_EQ(db->scalar("SELECT SUB_IN_CD FROM QM_TST_0031_DETAIL WHERE QTY = 5").toString(), first);

    // Deletes: the other day's row named under this day deletes nothing; the header stays until the last row goes.
    QStringList codes;
    for (int r = 0; r < 3; ++r)
        codes << db->select("SELECT SUB_IN_CD FROM QM_TST_0031_DETAIL WHERE INSPT_DT = ? ORDER BY SUB_IN_CD", {d})
                     .text(r, "SUB_IN_CD");
    ASSERT_EQ(remove(doc({{"QM_TST_0031", {day(d)}},
                          {"QM_TST_0031_DETAIL", {{{"SUB_IN_CD", codes[0]}}, {{"SUB_IN_CD", "OTHER"}}, {}}}})),
              0);
    EXPECT_EQ(rows(d).size(), 2);
    EXPECT_EQ(headerCode(d), code);
    ASSERT_EQ(remove(doc({{"QM_TST_0031", {day(d)}},
                          {"QM_TST_0031_DETAIL", {{{"SUB_IN_CD", codes[1]}}, {{"SUB_IN_CD", codes[2]}}}}})),
              0);
    EXPECT_TRUE(rows(d).isEmpty());
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_TST_0031 WHERE INSPT_DT = ?", {d}).toInt(), 0);
    EXPECT_EQ(otherDay(), other);

    // A day made again takes a new code.
    ASSERT_EQ(save(doc({{"QM_TST_0031", {day(d)}}, {"QM_TST_0031_DETAIL", {{{"QTY", "4"}}}}})), 0);
    EXPECT_NE(headerCode(d), code);
    EXPECT_FALSE(headerCode(d).isEmpty());
    EXPECT_EQ(otherDay(), other);
}

// A header written from every column its document sends (no list of fields): a kept column is never written, a
// clearable column the document leaves out is emptied on an update, the code stays the header's.
TEST_P(DayRowsFamilyTest, AHeaderOfEveryColumnSentKeepsItsKeptColumnsAndEmptiesTheClearable)
{
    RowsFamilyDef family = dayFamily();
    family.dayHeader->headerFields.clear();
    family.dayHeader->madeFromInputs.clear();
    family.dayHeader->headerKept = {"PROG_CD"};
    family.dayHeader->headerClearable = {"REMARK"};
    registerDayRowsFamily(family);
    const QString d = "2024-03-01";
    auto header = [&] {
        const RowSet rs = db->select("SELECT IN_CD, PROG_CD, REMARK FROM QM_TST_0031 WHERE INSPT_DT = ?", {d});
        return rs.isEmpty() ? QStringList() : QStringList{rs.text(0, 0), rs.text(0, 1), rs.text(0, 2)};
    };
    ASSERT_EQ(save(doc({{"QM_TST_0031", {day(d) + Fields{{"REMARK", "a"}, {"PROG_CD", "x"}, {"IN_CD", "typed"}}}},
                        {"QM_TST_0031_DETAIL", {{{"QTY", "1"}}}}})),
              0);
    const QString code = header().value(0);
    EXPECT_TRUE(code.startsWith("TST31")) << code.toStdString();
    EXPECT_EQ(header(), QStringList({code, "", "a"}));
    db->exec("UPDATE QM_TST_0031 SET PROG_CD = 'P1' WHERE INSPT_DT = ?", {d});
    ASSERT_EQ(save(doc({{"QM_TST_0031", {day(d) + Fields{{"PROG_CD", "y"}, {"IN_CD", "typed"}}}},
                        {"QM_TST_0031_DETAIL", {{{"QTY", "2"}}}}})),
              0);
    EXPECT_EQ(header(), QStringList({code, "P1", ""}));
    EXPECT_EQ(rows(d).size(), 2);
}

// A save refused by the day's rule, the form's own rule or the table leaves both tables as they were: no header made
// for a new day, no row of an existing day changed.
TEST_P(DayRowsFamilyTest, ARefusedSaveOrDeleteWritesNothing)
{
    const struct
    {
        const char* what;
        QByteArray xml;
        bool save;
        int result; // -1: refused by the database
        const char* message;
    } cases[] = {
        {"no header", doc({{"QM_TST_0031_DETAIL", {{{"QTY", "1"}}}}}), true, 4001, "일자가 없습니다."},
        {"no day", doc({{"QM_TST_0031", {day(" ")}}, {"QM_TST_0031_DETAIL", {{{"QTY", "1"}}}}}), true, 4001,
         "일자가 없습니다."},
        {"a new day, the second row no number",
         doc({{"QM_TST_0031", {day("2024-03-01")}}, {"QM_TST_0031_DETAIL", {{{"QTY", "1"}}, {{"QTY", "1x"}}}}}), true,
         4002, "QTY: 1x"},
        {"a new day, a value too long for its column",
         doc({{"QM_TST_0031", {day("2024-03-01")}}, {"QM_TST_0031_DETAIL", {{{"QTY", "1"}}, {{"NOTE", "toolong"}}}}}),
         true, -1, "NOTE"},
        {"the stored day, a header value too long",
         doc({{"QM_TST_0031", {day("2024-03-02") + Fields{{"REMARK", "toolong"}}}},
              {"QM_TST_0031_DETAIL", {{{"SUB_IN_CD", "OTHER"}, {"QTY", "9"}}}}}),
         true, -1, ""},
        {"a delete without its day", doc({{"QM_TST_0031_DETAIL", {{{"SUB_IN_CD", "OTHER"}}}}}), false, 4001,
         "삭제할 일자가 없습니다."},
    };
    const QStringList before = everything();
    for (const auto& c : cases) {
        QString message;
        const int result = c.save ? save(c.xml, &message) : remove(c.xml, &message);
        if (c.result < 0)
            EXPECT_NE(result, 0) << c.what;
        else
            EXPECT_EQ(result, c.result) << c.what;
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << c.what << ": " << message.toStdString();
        EXPECT_EQ(everything(), before) << c.what;
    }
}

QC_INSTANTIATE_DB_SUITE(DayRowsFamilyTest);

} // namespace

} // namespace qcdb_day_rows_family_test
