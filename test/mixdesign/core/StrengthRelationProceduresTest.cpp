// The relation and deviation records through their procedures on every backend: created, saved with their rows,
// read back, saved again with a cleared cell and fewer rows, listed by period and deleted, as the record-form base
// calls them; the saves the procedures refuse, and a save that fails halfway leaving the record as it was.
#include "mixdesign/analysis/core/StrengthRelationProcedures.h"
#include "common/TestDb.h"
#include "framework/records/core/RecordFormDef.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "qcdb/core/Cp949.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/RecordFamily.h"

#include <QDate>

#include <cmath>

namespace mixdesign_strength_relation_procedures_test {

using Fields = QList<QPair<QString, QString>>;

namespace {

const QString kDept = QStringLiteral("D"), kSite = QStringLiteral("S"), kProduct = QStringLiteral("1-52P");

// A save document as the forms write it: one ROW per record, empty values left out.
QByteArray document(const QString& root, const QList<Fields>& rows)
{
    QString s = "<?xml version=\"1.0\" encoding=\"EUC-KR\" ?>\r\n<" + root + ">\r\n";
    for (const Fields& row : rows) {
        s += "<ROW>\r\n";
        for (const auto& [k, v] : row)
            if (!v.isEmpty())
                s += "<" + k + "><![CDATA[" + v + "]]></" + k + ">\r\n";
        s += "</ROW>\r\n";
    }
    s += "</" + root + ">\r\n";
    return qcdb::toCp949(s);
}

Fields keyed(const QString& code, const Fields& more)
{
    Fields f{{QStringLiteral("부문코드"), kDept}, {"SUBSITE_CD", kSite}, {"PRODUCT_CD", kProduct}, {"IN_CD", code}};
    return f + more;
}

struct RowTable
{
    const char* param;
    const char* table;
    const char* codeColumn;
};

// One kind of record: its table, the program that numbers it, what a new record starts with, and its row tables.
struct Kind
{
    const char* table;
    const char* progCd;
    const char* startNcount; // NCOUNT of a new record, nullptr where the table has none
    QList<RowTable> rows;
};

const Kind kKinds[] = {
    {"QM_QCG_0004",
     "QCG_0004_01",
     nullptr,
     {{"@MYXML_JAERYO", "QM_QCG_0004_JAERYO", "DANKE_CD"}, {"@MYXML_KANGDO", "QM_QCG_0004_KANGDO", "DANKE_CD"}}},
    {"QM_QCG_0007", "QCG_0007_01", "10", {{"@MYXML_KANGDO", "QM_QCG_0007_KANGDO", "N_CD"}}},
};

struct Outcome
{
    bool ran = false;
    int rv = -1;
    QString msg, inCd, error;
};

class StrengthRelationProcs : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerMixDesignProcedures();
    }

    Outcome insert(const Kind& k, const QString& dept = kDept, const QString& site = kSite)
    {
        qcdb::ProcCall call(*db, QString(k.table) + "_INS01_SP");
        call.addReturnValue();
        call.addParam("@MYXML", qcdb::ParamType::Memo, qcdb::ParamDir::Input, 0,
                      document(k.table, {{{"PROG_CD", k.progCd},
                                          {QStringLiteral("부문코드"), dept},
                                          {"SUBSITE_CD", site},
                                          {"PRODUCT_CD", kProduct}}}));
        call.addOutput("@RS_ERROR", 4);
        call.addOutput("@RS_MSG", 1000);
        call.addOutput("@RS_IN_CD", 21);
        return run(call);
    }

    // The form's save: the record document and one document per row table (rows[i] for k.rows[i]).
    Outcome update(const Kind& k, const Fields& header, const QList<QList<Fields>>& rows)
    {
        qcdb::ProcCall call(*db, QString(k.table) + "_UDT01_SP");
        call.addReturnValue();
        call.addParam("@MYXML", qcdb::ParamType::Memo, qcdb::ParamDir::Input, 0, document(k.table, {header}));
        for (int i = 0; i < k.rows.size(); ++i)
            call.addParam(k.rows[i].param, qcdb::ParamType::Memo, qcdb::ParamDir::Input, 0,
                          document(k.rows[i].table, rows.value(i)));
        call.addOutput("@RS_ERROR", 4);
        call.addOutput("@RS_MSG", 1000);
        return run(call);
    }

    Outcome run(qcdb::ProcCall& call)
    {
        Outcome o;
        o.ran = call.execute();
        o.error = call.error();
        if (o.ran) {
            o.rv = call.returnValue();
            o.msg = call.text("@RS_MSG");
            if (call.hasParam("@RS_IN_CD"))
                o.inCd = call.text("@RS_IN_CD").trimmed();
        }
        return o;
    }

    // A row table's rows of a record through its list procedure, as "code:column" texts in the order given.
    QString rowsOf(const RowTable& t, const QString& code, const char* column)
    {
        qcdb::ProcCall call(*db, QString(t.table) + "_LST01_SP");
        const QStringList values{kDept, kSite, kProduct, code};
        for (int i = 0; i < values.size(); ++i)
            call.addInput(QString("@P%1").arg(i + 1), values[i]);
        EXPECT_TRUE(call.execute()) << call.error().toStdString();
        QStringList out;
        for (int r = 0; r < call.rows().size(); ++r)
            out << call.rows().text(r, t.codeColumn) + ":" + call.rows().text(r, column);
        return out.join(' ');
    }

    // The period list as the form calls it: five values in order.
    QString period(const Kind& k, const QString& start, const QString& end, const QString& site = kSite)
    {
        qcdb::ProcCall call(*db, QString(k.table) + "_LST01_SP");
        const QStringList values{kDept, site, kProduct, start, end};
        for (int i = 0; i < values.size(); ++i)
            call.addInput(QString("@P%1").arg(i + 1), values[i]);
        EXPECT_TRUE(call.execute()) << call.error().toStdString();
        QStringList out;
        for (int r = 0; r < call.rows().size(); ++r)
            out << call.rows().text(r, "IN_CD");
        return out.join(' ');
    }

    int count(const char* table, const QString& code)
    {
        return db->scalar(QString("SELECT COUNT(*) FROM ") + table + " WHERE IN_CD = ?", {code}).toInt();
    }
};

// The rows of a save: for the relation, three stage quantity rows and three stage strength rows; for the deviation,
// ten sets sent out of order (set 10 must come back after set 9).
QList<QList<Fields>> fullRows(const Kind& k, const QString& code)
{
    QList<QList<Fields>> docs;
    if (QString(k.table) == "QM_QCG_0004") {
        QList<Fields> jaeryo, kangdo;
        const char* gubun[] = {"-5", "S", "+5"};
        for (int s = 1; s <= 3; ++s) {
            jaeryo << keyed(code, {{"GUBUN", gubun[s - 1]},
                                   {"WC", QString::number(36 + 5 * s)},
                                   {"SA", "47.5"},
                                   {"W1", "183"},
                                   {"C1", QString::number(460 - 40 * s)},
                                   {"S1", "801"},
                                   {"G1", "903"},
                                   {"AD1", "2.40"},
                                   {"DANKE_CD", "DANKE_" + QString::number(s) + "1"}});
            kangdo << keyed(code, {{"DANKE_CD", QString::number(s)},
                                   {"GUBUN", gubun[s - 1]},
                                   {"WC", QString::number(36 + 5 * s)},
                                   {"KANGDO1", QString::number(48.1 - 4.9 * s, 'f', 1)},
                                   {"KANGDO2", QString::number(47.5 - 4.9 * s, 'f', 1)},
                                   {"KANGDO3", QString::number(48.8 - 4.9 * s, 'f', 1)},
                                   {"REMARK", s == 2 ? "기준" : ""},
                                   {"BUMYEE1", "0.5"}});
        }
        docs << jaeryo << kangdo;
    } else {
        QList<Fields> sets;
        for (int n : {3, 1, 2, 10, 4, 5, 6, 7, 8, 9})
            sets << keyed(code, {{"N_CD", QString::number(n)},
                                 {"GUBUN", "28일"},
                                 {"KANGDO1", QString::number(27.0 + n * 0.3, 'f', 1)},
                                 {"KANGDO2", QString::number(26.4 + n * 0.2, 'f', 1)},
                                 {"KANGDO3", QString::number(27.9 - n * 0.1, 'f', 1)},
                                 {"REMARK", n == 4 ? "재시험" : ""}});
        docs << sets;
    }
    return docs;
}

Fields fullHeader(const Kind& k, const QString& code)
{
    Fields f = keyed(code, {{"SERKE_NO", "2026-02"},
                            {"SERKE_NO2", "1"},
                            {"BEAHAPBI", "25-30-180"},
                            {"SERKE_CD", "1"},
                            {"SIHUM_DT", "2026-03-10"},
                            {"SIHUMJA_NM", "박지훈"},
                            {"CHAMGO_PCHA", "3.5"},
                            {"BUMYEE", "시료기준"},
                            {"KANGDOSU", "3"}});
    if (QString(k.table) == "QM_QCG_0004")
        f += Fields{{"WBWC표시", "W/C"}, {"CHOIJUK_WC", "49.1"}, {"CHOIJUK_A_VALUE", "-5.72"}};
    else
        f += Fields{{"NCOUNT", "10"}, {"KESAN_PCHA", "2.41"}, {"REMARKS", "1행\n2행"}};
    return f;
}

} // namespace

TEST_P(StrengthRelationProcs, RecordsAreCreatedSavedReadBackSavedAgainAndDeleted)
{
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.table);
        const Outcome ins = insert(k);
        ASSERT_TRUE(ins.ran) << ins.error.toStdString();
        ASSERT_EQ(ins.rv, 0);
        const QString code = ins.inCd;
        ASSERT_EQ(code.size(), 21);
        QString cap = k.progCd;
        cap.remove('_');
        EXPECT_TRUE(code.startsWith(cap + QDate::currentDate().toString("yyyyMMdd"))) << code.toStdString();
        // A second record of the same program gets its own number; it must come through every step untouched.
        const QString other = insert(k).inCd;
        ASSERT_FALSE(other.isEmpty());
        EXPECT_NE(other, code);

        qcdb::RowSet rec = recordRead(*db, k.table, kDept, kSite, kProduct, code);
        ASSERT_EQ(rec.size(), 1);
        EXPECT_EQ(rec.text(0, "SIHUM_DT"), QDate::currentDate().toString("yyyy-MM-dd")); // listed today
        if (k.startNcount) {
            EXPECT_EQ(rec.text(0, "NCOUNT"), k.startNcount);
        }
        // The same code under another department is not this record.
        EXPECT_EQ(recordRead(*db, k.table, "X", kSite, kProduct, code).size(), 0);

        const Outcome saved = update(k, fullHeader(k, code), fullRows(k, code));
        ASSERT_TRUE(saved.ran) << saved.error.toStdString();
        ASSERT_EQ(saved.rv, 0) << saved.msg.toStdString();
        ASSERT_EQ(update(k, fullHeader(k, other), fullRows(k, other)).rv, 0);

        rec = recordRead(*db, k.table, kDept, kSite, kProduct, code);
        ASSERT_EQ(rec.size(), 1);
        for (const auto& [name, value] : fullHeader(k, code))
            EXPECT_EQ(rec.text(0, name), value) << name.toStdString();
        if (QString(k.table) == "QM_QCG_0004") {
            EXPECT_EQ(rowsOf(k.rows[0], code, "C1"), "DANKE_11:420 DANKE_21:380 DANKE_31:340");
            EXPECT_EQ(rowsOf(k.rows[0], code, "C2"), "DANKE_11: DANKE_21: DANKE_31:");
            EXPECT_EQ(rowsOf(k.rows[1], code, "KANGDO1"), "1:43.2 2:38.3 3:33.4");
            EXPECT_EQ(rowsOf(k.rows[1], code, "REMARK"), "1: 2:기준 3:");
        } else {
            EXPECT_EQ(rowsOf(k.rows[0], code, "KANGDO1"),
                      "1:27.3 2:27.6 3:27.9 4:28.2 5:28.5 6:28.8 7:29.1 8:29.4 9:29.7 10:30.0");
        }

        // Saved again: the tester's name erased (the document lacks it), one row of each table left; the rows are
        // replaced wholesale, and nothing of the other record moves.
        Fields header = fullHeader(k, code);
        header.removeIf([](const QPair<QString, QString>& f) { return f.first == "SIHUMJA_NM"; });
        QList<QList<Fields>> fewer = fullRows(k, code);
        for (QList<Fields>& doc : fewer)
            doc = doc.mid(1, 1);
        ASSERT_EQ(update(k, header, fewer).rv, 0);
        rec = recordRead(*db, k.table, kDept, kSite, kProduct, code);
        EXPECT_TRUE(rec.value(0, "SIHUMJA_NM").isNull() || rec.text(0, "SIHUMJA_NM").isEmpty());
        EXPECT_EQ(rec.text(0, "BEAHAPBI"), "25-30-180");
        for (int i = 0; i < k.rows.size(); ++i) {
            EXPECT_EQ(count(k.rows[i].table, code), 1) << k.rows[i].table;
            EXPECT_EQ(count(k.rows[i].table, other), fullRows(k, other)[i].size()) << k.rows[i].table;
        }
        EXPECT_EQ(recordRead(*db, k.table, kDept, kSite, kProduct, other).text(0, "SIHUMJA_NM"), "박지훈");

        // Deleted through the base's call: the record and its rows go, the other record stays whole.
        QString error;
        EXPECT_EQ(recordDelete(*db, k.table, kDept, kSite, kProduct, code, &error), 0) << error.toStdString();
        EXPECT_EQ(count(k.table, code), 0);
        for (const RowTable& t : k.rows) {
            EXPECT_EQ(count(t.table, code), 0) << t.table;
            EXPECT_GT(count(t.table, other), 0) << t.table;
        }
        EXPECT_EQ(count(k.table, other), 1);
        // Deleting it once more is refused: there is nothing left to delete.
        EXPECT_NE(recordDelete(*db, k.table, kDept, kSite, kProduct, code, &error), 0);
    }
}

// The period takes both of its ends, lists newest first (a day's records by code, newest first), and leaves out
// undated records and other sites.
TEST_P(StrengthRelationProcs, ThePeriodListTakesTheRecordsTestedBetweenItsEnds)
{
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.table);
        QStringList codes;
        for (const char* date :
             {"2025-12-31", "2026-01-01", "2026-01-15", "2026-01-15", "2026-01-31", "2026-02-01", ""}) {
            const QString code = insert(k).inCd;
            ASSERT_FALSE(code.isEmpty());
            Fields h = keyed(code, {{"SIHUM_DT", date}});
            ASSERT_EQ(update(k, h, {}).rv, 0);
            codes << code;
        }
        const QList<Fields> otherSite = {{{QStringLiteral("부문코드"), kDept},
                                          {"SUBSITE_CD", "T"},
                                          {"PRODUCT_CD", kProduct},
                                          {"IN_CD", codes[0]},
                                          {"SIHUM_DT", "2026-01-15"}}};
        qcdb::insertRecordRow(*db, k.table, otherSite[0]);

        auto codesOf = [&](std::initializer_list<int> at) {
            QStringList out;
            for (int i : at)
                out << codes[i];
            return out.join(' ');
        };
        EXPECT_EQ(period(k, "2026-01-01", "2026-01-31"), codesOf({4, 3, 2, 1}));
        EXPECT_EQ(period(k, "2026-01-15", "2026-01-15"), codesOf({3, 2}));
        EXPECT_EQ(period(k, "2026-02-02", "2026-12-31"), "");
        EXPECT_EQ(period(k, "2026-01-01", "2026-01-31", "T"), codesOf({0}));
    }
}

// Saves the procedures refuse, each with a message and without writing anything: a record code that does not exist,
// a document without a code, a row that names another record, a row without its own code.
TEST_P(StrengthRelationProcs, SavesThatCannotSayWhatTheyReplaceAreRefused)
{
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.table);
        const QString code = insert(k).inCd;
        ASSERT_EQ(update(k, fullHeader(k, code), fullRows(k, code)).rv, 0);
        const QString missing = QString(k.progCd).remove('_') + "20000101" + "0999";

        QList<QList<Fields>> otherRecordRows = fullRows(k, code);
        otherRecordRows[0][0] = keyed(missing, otherRecordRows[0][0].mid(4));
        QList<QList<Fields>> codelessRows = fullRows(k, code);
        codelessRows.last()[1].removeIf(
            [&](const QPair<QString, QString>& f) { return f.first == k.rows.last().codeColumn; });
        Fields changed = fullHeader(k, code);
        changed << QPair<QString, QString>("BEAHAPBI", "25-24-150");

        const struct
        {
            const char* what;
            Fields header;
            QList<QList<Fields>> rows;
        } cases[] = {
            {"unknown record", fullHeader(k, missing), fullRows(k, missing)},
            {"no record code", fullHeader(k, QString()), fullRows(k, code)},
            {"row of another record", changed, otherRecordRows},
            {"row without its code", changed, codelessRows},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            const Outcome o = update(k, c.header, c.rows);
            ASSERT_TRUE(o.ran) << o.error.toStdString();
            EXPECT_NE(o.rv, 0);
            EXPECT_FALSE(o.msg.isEmpty());
            EXPECT_FALSE(db->inTransaction());
            EXPECT_EQ(count(k.table, missing), 0);
            EXPECT_EQ(recordRead(*db, k.table, kDept, kSite, kProduct, code).text(0, "BEAHAPBI"), "25-30-180");
            for (int i = 0; i < k.rows.size(); ++i) {
                EXPECT_EQ(count(k.rows[i].table, code), fullRows(k, code)[i].size());
                EXPECT_EQ(count(k.rows[i].table, missing), 0);
            }
        }
    }
}

// A save that fails on its last table (two rows with one code) leaves the record row and the tables written before
// it as they were: the whole save is one write.
TEST_P(StrengthRelationProcs, ASaveFailingOnItsLastTableWritesNothing)
{
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.table);
        const QString code = insert(k).inCd;
        ASSERT_EQ(update(k, fullHeader(k, code), fullRows(k, code)).rv, 0);
        Fields changed = fullHeader(k, code);
        changed << QPair<QString, QString>("BEAHAPBI", "25-24-150");
        QList<QList<Fields>> rows = fullRows(k, code);
        for (QList<Fields>& doc : rows)
            doc = doc.mid(0, 1);
        const Fields twice = rows.last()[0];
        rows.last() << twice; // the same code twice

        const Outcome o = update(k, changed, rows);
        EXPECT_TRUE(!o.ran || o.rv != 0);
        EXPECT_FALSE(db->inTransaction());
        EXPECT_EQ(recordRead(*db, k.table, kDept, kSite, kProduct, code).text(0, "BEAHAPBI"), "25-30-180");
        for (int i = 0; i < k.rows.size(); ++i)
            EXPECT_EQ(count(k.rows[i].table, code), fullRows(k, code)[i].size()) << k.rows[i].table;
    }
}

// A counter set back (numbers already drawn in the table) does not make the next new record fail: the numbers in
// use are passed over.
TEST_P(StrengthRelationProcs, ANewRecordPassesOverNumbersInUse)
{
    const Kind& k = kKinds[1];
    const QString first = insert(k).inCd;
    ASSERT_FALSE(first.isEmpty());
    db->exec("UPDATE BSSEQUENCE SET CURRENT_NM = '0' WHERE PROG_CD = ?", {QString(k.progCd)});
    const Outcome again = insert(k);
    ASSERT_TRUE(again.ran) << again.error.toStdString();
    EXPECT_EQ(again.rv, 0);
    EXPECT_FALSE(again.inCd.isEmpty());
    EXPECT_NE(again.inCd, first);
    EXPECT_EQ(count(k.table, again.inCd), 1);
}

QC_INSTANTIATE_DB_SUITE(StrengthRelationProcs);

namespace {

class StrengthRelationDemo : public StrengthRelationProcs
{
protected:
    bool demoSeed() const override { return true; }
};

} // namespace

// The demo records are listed in this year's period, with their rows; the relation record carries its trial record's
// stages, the deviation record figures that agree with its strengths; a new record of either program draws a number
// after theirs, and both reports have their print settings.
TEST_P(StrengthRelationDemo, TheDemoRecordsAreListedWithTheirRowsAndNewOnesNumberedAfterThem)
{
    const QString dept = "000000000", site = "00001", product = "1-52P";
    for (const char* print : {"레미콘배합설계관계식산출", "레미콘표준편차"})
        EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_PR WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRINT_NM = ?",
                             {dept, site, QString::fromUtf8(print)})
                      .toInt(),
                  1)
            << print;

    auto listed = [&](const char* table) {
        qcdb::ProcCall call(*db, QString(table) + "_LST01_SP");
        const QStringList values{dept, site, product, "2026-01-01", "2026-12-31"};
        for (int i = 0; i < values.size(); ++i)
            call.addInput(QString("@P%1").arg(i + 1), values[i]);
        EXPECT_TRUE(call.execute()) << call.error().toStdString();
        return call.rows();
    };
    auto rows = [&](const char* table, const QString& code) {
        qcdb::ProcCall call(*db, QString(table) + "_LST01_SP");
        const QStringList values{dept, site, product, code};
        for (int i = 0; i < values.size(); ++i)
            call.addInput(QString("@P%1").arg(i + 1), values[i]);
        EXPECT_TRUE(call.execute()) << call.error().toStdString();
        return call.rows();
    };

    const qcdb::RowSet relation = listed("QM_QCG_0004");
    ASSERT_EQ(relation.size(), 1);
    const QString relationCode = relation.text(0, "IN_CD");
    EXPECT_EQ(relation.text(0, "BEAHAPBI"), "25-30-180");
    const qcdb::RowSet stages = rows("QM_QCG_0004_KANGDO", relationCode);
    const qcdb::RowSet trial = db->select("SELECT * FROM QM_QCG_0001_SIHUM_DANKE WHERE S_IN_CD = ? ORDER BY DANKE_CD",
                                          {relation.text(0, "SERKE_S_IN_CD")});
    ASSERT_EQ(stages.size(), 3);
    ASSERT_EQ(trial.size(), 3);
    for (int i = 0; i < 3; ++i)
        for (const char* col : {"DANKE_CD", "GUBUN", "WC", "KANGDO1", "KANGDO2", "KANGDO3", "KANGDO_AVG"})
            EXPECT_EQ(stages.text(i, col), trial.text(i, col)) << col << " stage " << i + 1;
    const qcdb::RowSet amounts = rows("QM_QCG_0004_JAERYO", relationCode);
    ASSERT_EQ(amounts.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(amounts.text(i, "DANKE_CD"), QString("DANKE_%1").arg(i + 1) + "1");
        EXPECT_EQ(amounts.text(i, "GUBUN"), stages.text(i, "GUBUN"));
        EXPECT_EQ(amounts.text(i, "WC"), stages.text(i, "WC"));
        EXPECT_FALSE(amounts.text(i, "C1").trimmed().isEmpty());
    }

    const qcdb::RowSet deviation = listed("QM_QCG_0007");
    ASSERT_EQ(deviation.size(), 1);
    EXPECT_EQ(deviation.text(0, "BUMYEE"), "시료기준");
    EXPECT_EQ(deviation.text(0, "KANGDOSU"), "3");
    const qcdb::RowSet sets = rows("QM_QCG_0007_KANGDO", deviation.text(0, "IN_CD"));
    ASSERT_EQ(sets.size(), 10);
    double sum = 0, squares = 0;
    QList<double> values;
    for (int i = 0; i < sets.size(); ++i) {
        EXPECT_EQ(sets.text(i, "N_CD"), QString::number(i + 1));
        double set = 0;
        for (const char* col : {"KANGDO1", "KANGDO2", "KANGDO3"}) {
            values << sets.text(i, col).toDouble();
            set += values.last();
        }
        EXPECT_EQ(sets.text(i, "KANGDO_AVG"), QString::number(set / 3, 'f', 2)) << "set " << i + 1;
        sum += set;
    }
    const double mean = deviation.text(0, "KESAN_AVG").toDouble();
    EXPECT_EQ(deviation.text(0, "KESAN_AVG"), QString::number(sum / 30, 'f', 2));
    for (double v : values)
        squares += (v - mean) * (v - mean);
    EXPECT_EQ(deviation.text(0, "KESAN_PCHA"), QString::number(std::sqrt(squares / 29), 'f', 2));

    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.table);
        const Outcome o = insert(k, dept, site);
        ASSERT_TRUE(o.ran) << o.error.toStdString();
        EXPECT_EQ(o.rv, 0);
        EXPECT_TRUE(o.inCd.endsWith("0002")) << o.inCd.toStdString();
        EXPECT_EQ(db->scalar(QString("SELECT COUNT(*) FROM ") + k.table + " WHERE 부문코드 = ? AND SUBSITE_CD = ?",
                             {dept, site})
                      .toInt(),
                  2);
    }
}

QC_INSTANTIATE_DB_SUITE(StrengthRelationDemo);

// The period list of either kind is read from its index, in the index's order, at any number of records.
TEST_P(StrengthRelationProcs, ThePeriodListIsReadFromItsIndex)
{
    if (db->backend() == qcdb::Backend::PostgreSQL) {
        // Empty tables make any plan cheap: ask whether an index can serve at all.
        db->exec("SET enable_seqscan = off");
        db->exec("SET enable_sort = off");
    }
    for (const Kind& k : kKinds) {
        const QStringList plan = qctest::queryPlan(*db, strengthRecordListStatement(k.table),
                                                   {kDept, kSite, kProduct, "2026-01-01", "2026-12-31"});
        EXPECT_TRUE(qctest::servedByIndex(plan, db->backend())) << k.table << ":\n" << plan.join('\n').toStdString();
    }
}

} // namespace mixdesign_strength_relation_procedures_test
