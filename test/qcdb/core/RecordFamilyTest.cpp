#include "qcdb/core/RecordFamily.h"
#include "common/TestDb.h"
#include "qcdb/core/Cp949.h"
#include "qcdb/core/PreparedWrites.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/WriteTransaction.h"

#include <QDate>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <functional>

namespace qcdb_record_family_test {

using namespace qcdb;

namespace {

const char* kTable = "CREATE TABLE QM_TST_0001 ("
                     "부문코드 VARCHAR(9) NOT NULL, SUBSITE_CD VARCHAR(9) NOT NULL, PRODUCT_CD VARCHAR(9) NOT NULL, "
                     "IN_CD VARCHAR(21) NOT NULL, PROG_CD VARCHAR(21), INSPT_DT VARCHAR(10) NOT NULL DEFAULT '', "
                     "LOTNO VARCHAR(50), ITEM_CD VARCHAR(21), W1 VARCHAR(20), W2 VARCHAR(20), CNT INTEGER, "
                     "PRIMARY KEY (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD))";

QByteArray doc(const QString& root, const QList<QPair<QString, QString>>& fields)
{
    QString s = "<?xml version=\"1.0\" encoding=\"EUC-KR\" ?>\r\n<" + root + ">\r\n<ROW>\r\n";
    for (const auto& [k, v] : fields)
        s += "<" + k + "><![CDATA[" + v + "]]></" + k + ">\r\n";
    s += "</ROW>\r\n</" + root + ">\r\n";
    return toCp949(s);
}

class RecordFamilyTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->createTable(kTable);
        RecordFamilyDef def;
        def.table = "QM_TST_0001";
        def.pageSize = 3;
        def.clearableColumns = {"W1", "W2"};
        registerRecordFamily(def);
    }

    QString insert(const QString& date, const QString& lot, const QString& w1 = "1.00")
    {
        ProcCall call(*db, "QM_TST_0001_INS_SP");
        call.addReturnValue();
        call.addParam("@MYXML", qcdb::ParamType::Memo, ParamDir::Input, 0,
                      doc("QM_TST_0001", {{"PROG_CD", "TST_0001_01"},
                                          {QStringLiteral("부문코드"), "D"},
                                          {"SUBSITE_CD", "S"},
                                          {"PRODUCT_CD", "P"},
                                          {"IN_CD", "ignored"},
                                          {"INSPT_DT", date},
                                          {"LOTNO", lot},
                                          {"W1", w1},
                                          {"CNT", ""},
                                          {"NOT_A_COLUMN", "x"}}));
        call.addOutput("@RS_ERROR", 4);
        call.addOutput("@RS_MSG", 40);
        call.addOutput("@RS_IN_CD", 21);
        EXPECT_TRUE(call.execute()) << call.error().toStdString();
        EXPECT_EQ(call.returnValue(), 0);
        EXPECT_EQ(call.text("@RS_ERROR"), "0000");
        return call.text("@RS_IN_CD");
    }

    QStringList list(const QString& work, const QString& refDate = {}, const QString& refCode = {},
                     const QString& lot = {})
    {
        ProcCall call(*db, "QM_TST_0001_LST01_SG_SP");
        for (auto [n, v] : {std::pair{"BuMunCode", "D"}, {"SUBSITE_CD", "S"}, {"PRODUCT_CD", "P"}})
            call.addInput(n, v);
        call.addInput("INSPT_DT", refDate);
        call.addInput("IN_CD", refCode);
        call.addInput("AS_LOTNO", lot);
        call.addParam("AI_ITEM_CD", qcdb::ParamType::String, ParamDir::Input, 21, QVariant());
        call.addInput("AS_WORK", work);
        EXPECT_TRUE(call.execute()) << call.error().toStdString();
        QStringList lots;
        for (int r = 0; r < call.rows().size(); ++r)
            lots << call.rows().text(r, "LOTNO");
        return lots;
    }
};

TEST_P(RecordFamilyTest, InsertNumbersUpdateClearsAndDeleteRemoves)
{
    const QString code = insert("2024-03-01", "L1", "2.60");
    EXPECT_EQ(code.size(), 21);
    EXPECT_TRUE(code.startsWith("TST000101" + QDate::currentDate().toString("yyyyMMdd")));
    EXPECT_NE(insert("2024-03-01", "L2"), code);

    RowSet row = db->select("SELECT * FROM QM_TST_0001 WHERE IN_CD = ?", {code});
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(row.text(0, "W1"), "2.60"); // stored as typed
    EXPECT_EQ(row.text(0, "PROG_CD"), "TST_0001_01");
    EXPECT_TRUE(row.value(0, "CNT").isNull()); // empty number -> NULL

    // The document of an update lacks W1 (the user erased it): the reading is cleared, W2 set, the rest kept.
    ProcCall upd(*db, "QM_TST_0001_UDT01_SP");
    upd.addReturnValue();
    upd.addParam("@MYXML", qcdb::ParamType::Memo, ParamDir::Input, 0,
                 doc("QM_TST_0001", {{QStringLiteral("부문코드"), "D"},
                                     {"SUBSITE_CD", "S"},
                                     {"PRODUCT_CD", "P"},
                                     {"IN_CD", code},
                                     {"W2", "3.1"},
                                     {"W2", "3.2"}}));
    upd.addOutput("@RS_ERROR", 4);
    ASSERT_TRUE(upd.execute()) << upd.error().toStdString();
    EXPECT_EQ(upd.returnValue(), 0);
    row = db->select("SELECT * FROM QM_TST_0001 WHERE IN_CD = ?", {code});
    EXPECT_TRUE(row.value(0, "W1").isNull());
    EXPECT_EQ(row.text(0, "W2"), "3.2"); // a name given twice keeps the last
    EXPECT_EQ(row.text(0, "LOTNO"), "L1");

    ProcCall rec(*db, "QM_TST_0001_LST02_SP");
    rec.addInput("IN_CD", code);
    for (auto [n, v] : {std::pair{"BuMunCode", "D"}, {"SUBSITE_CD", "S"}, {"PRODUCT_CD", "P"}})
        rec.addInput(n, v);
    ASSERT_TRUE(rec.execute());
    EXPECT_EQ(rec.rows().text(0, "LOTNO"), "L1");

    ProcCall del(*db, "QM_TST_0001_DEL_SP");
    del.addReturnValue();
    for (auto [n, v] : {std::pair{"@AS_BuMunCode", "D"}, {"@AS_SUBSITE_CD", "S"}, {"@AS_PRODUCT_CD", "P"}})
        del.addInput(n, v);
    del.addInput("@AS_IN_CD", code);
    del.addOutput("@RS_ERROR", 4);
    ASSERT_TRUE(del.execute());
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_TST_0001").toInt(), 1);
}

TEST_P(RecordFamilyTest, UpdateOfAMissingRecordFailsAndWritesNothing)
{
    ProcCall upd(*db, "QM_TST_0001_UDT01_SP");
    upd.addReturnValue();
    upd.addParam("@MYXML", qcdb::ParamType::Memo, ParamDir::Input, 0, doc("QM_TST_0001", {{"IN_CD", "NOPE"}}));
    upd.addOutput("@RS_ERROR", 4);
    upd.addOutput("@RS_MSG", 1000);
    ASSERT_TRUE(upd.execute());
    EXPECT_NE(upd.returnValue(), 0);
    EXPECT_FALSE(upd.text("@RS_MSG").isEmpty());
}

TEST_P(RecordFamilyTest, PagesNewestFirstWithPreAndNext)
{
    QStringList codes;
    for (int i = 1; i <= 7; ++i)
        codes << insert(QString("2024-03-%1").arg(i, 2, 10, QChar('0')), "L" + QString::number(i));
    EXPECT_EQ(list("=NEXT"), QStringList({"L7", "L6", "L5"}));
    EXPECT_EQ(list("NEXT", "2024-03-05", codes[4]), QStringList({"L4", "L3", "L2"}));
    EXPECT_EQ(list("NEXT", "2024-03-02", codes[1]), QStringList({"L1"}));
    EXPECT_EQ(list("PRE", "2024-03-04", codes[3]), QStringList({"L7", "L6", "L5"}));
    EXPECT_EQ(list("PRE", "2024-03-06", codes[5]), QStringList({"L7"}));
    EXPECT_EQ(list("=NEXT", "2024-03-04", codes[3]), QStringList({"L4", "L3", "L2"}));
    EXPECT_EQ(list("=NEXT", "", "", "L3"), QStringList({"L3"})); // lot filter
}

// A code that another site also uses (codes are numbered per database, sites may come from other databases) never
// brings the other site's record: the record and the page anchor are read by the full key.
TEST_P(RecordFamilyTest, RecordAndPageAnchorAreReadByTheFullKey)
{
    for (auto [site, date, lot] : {std::tuple{"S", "2024-03-02", "MINE"}, {"T", "2024-03-09", "OTHER"}})
        db->exec("INSERT INTO QM_TST_0001 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, INSPT_DT, LOTNO) "
                 "VALUES ('D', ?, 'P', 'SAME', ?, ?)",
                 {site, date, lot});
    db->exec("INSERT INTO QM_TST_0001 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, INSPT_DT, LOTNO) "
             "VALUES ('D', 'S', 'P', 'OLDER', '2024-03-01', 'OLD')");
    ProcCall rec(*db, "QM_TST_0001_LST02_SP");
    rec.addInput("IN_CD", "SAME");
    for (auto [n, v] : {std::pair{"BuMunCode", "D"}, {"SUBSITE_CD", "S"}, {"PRODUCT_CD", "P"}})
        rec.addInput(n, v);
    ASSERT_TRUE(rec.execute()) << rec.error().toStdString();
    ASSERT_EQ(rec.rows().size(), 1);
    EXPECT_EQ(rec.rows().text(0, "LOTNO"), "MINE");
    // The page that begins at the code, found without its date: anchored at this site's record.
    EXPECT_EQ(list("=NEXT", "", "SAME"), QStringList({"MINE", "OLD"}));
}

// A text longer than its column is refused before the database on both backends, with a message naming the field;
// lengths count characters (a Hangul syllable or an emoji is one).
TEST_P(RecordFamilyTest, TextLongerThanItsColumnIsRefusedNamingTheField)
{
    const struct
    {
        QString lot;
        bool fits;
    } cases[] = {{QString(50, 'L'), true},
                 {QString(51, 'L'), false},
                 {QString(50, QChar(0xD55C)), true},
                 {QString(49, 'L') + QStringLiteral("😀"), true},
                 {QString(50, 'L') + QStringLiteral("😀"), false}};
    int stored = 0;
    for (const auto& c : cases) {
        ProcCall call(*db, "QM_TST_0001_INS_SP");
        call.addReturnValue();
        call.addParam("@MYXML", qcdb::ParamType::Memo, ParamDir::Input, 0,
                      doc("QM_TST_0001", {{"PROG_CD", "TST_0001_01"},
                                          {QStringLiteral("부문코드"), "D"},
                                          {"SUBSITE_CD", "S"},
                                          {"PRODUCT_CD", "P"},
                                          {"INSPT_DT", "2024-03-01"},
                                          {"LOTNO", c.lot}}));
        call.addOutput("@RS_IN_CD", 21);
        const bool ran = call.execute();
        EXPECT_EQ(ran, c.fits) << c.lot.size();
        if (!c.fits) {
            EXPECT_TRUE(call.error().contains("LOTNO")) << call.error().toStdString();
            EXPECT_TRUE(call.error().contains("50")) << call.error().toStdString();
        }
        stored += c.fits;
        // The same through an update of the first record.
        if (stored == 1 && ran) {
            ProcCall upd(*db, "QM_TST_0001_UDT01_SP");
            upd.addReturnValue();
            upd.addParam("@MYXML", qcdb::ParamType::Memo, ParamDir::Input, 0,
                         doc("QM_TST_0001", {{QStringLiteral("부문코드"), "D"},
                                             {"SUBSITE_CD", "S"},
                                             {"PRODUCT_CD", "P"},
                                             {"IN_CD", call.text("@RS_IN_CD")},
                                             {"LOTNO", QString(51, 'U')}}));
            EXPECT_FALSE(upd.execute());
            EXPECT_TRUE(upd.error().contains("LOTNO"));
        }
    }
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_TST_0001").toInt(), stored);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_TST_0001 WHERE LOTNO LIKE 'U%'").toInt(), 0);
}

// Many rows in one call are stored as each would be by an insert of it alone, in their order: a column a row leaves
// out takes its default ('' for INSPT_DT) or NULL, an empty number is NULL, a name given twice keeps its last value,
// a name that is no column is dropped. The rows are checked against a twin table filled row by row. Six thousand
// rows of eleven values are more values than one statement may carry on either database (SQLite 32,766, PostgreSQL
// 65,535), so they must go in several statements; still far fewer than one a row.
TEST_P(RecordFamilyTest, ManyRowsAreStoredInOrderAsEachWouldBeAlone)
{
    db->createTable(QString::fromUtf8(kTable).replace("QM_TST_0001", "QM_TST_0002"));
    using Row = QList<QPair<QString, QString>>;
    const QList<Row> shapes = {
        {{"INSPT_DT", "2024-03-01"}, {"LOTNO", QStringLiteral("로트 가")}, {"W1", "1.25"}, {"W2", "x"}, {"CNT", "7"}},
        {{"LOTNO", "L"}, {"W1", "2"}}, // no date: the default
        {{"INSPT_DT", ""}, {"W2", QStringLiteral("둘")}, {"CNT", ""}},
        {{"INSPT_DT", "2024-03-02"}, {"W1", "first"}, {"W1", "last"}, {"NOT_A_COLUMN", "x"}, {"CNT", "-3"}},
        {{"INSPT_DT", "2024-03-03"}, {"ITEM_CD", "1001"}, {"PROG_CD", "TST_0001_01"}},
    };
    const int n = 6000;
    QList<Row> rows;
    for (int i = 0; i < n; ++i) {
        // Keys not in their sorted order, so that the order read back is the order given; shapes in runs of 600.
        rows << Row{{QStringLiteral("부문코드"), "D"},
                    {"SUBSITE_CD", "S"},
                    {"PRODUCT_CD", "P"},
                    {"IN_CD", QStringLiteral("R%1").arg(i * 7919 % n, 5, 10, QChar('0'))}} +
                    shapes[i / 600 % shapes.size()];
    }
    // The order rows went in: SQLite's row ids; on PostgreSQL a counter each row draws as it goes in (its positions
    // on the pages are no such order: a short row may fill the room a long one left on an earlier page).
    const bool sqlite = db->backend() == Backend::SQLite;
    if (!sqlite)
        for (const char* t : {"QM_TST_0001", "QM_TST_0002"})
            db->exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN INSERTED_NO BIGSERIAL").arg(QLatin1String(t)));
    {
        WriteTransaction tx(*db);
        for (const Row& r : rows)
            insertRecordRow(*db, "QM_TST_0002", r);
        tx.commit();
    }
    const quint64 before = db->statementCount();
    insertRecordRows(*db, "QM_TST_0001", rows);
    const quint64 statements = db->statementCount() - before;
    EXPECT_GE(statements, 3u);
    EXPECT_LE(statements, quint64(n / 50));

    const QString order = sqlite ? "rowid" : "INSERTED_NO";
    const QString columns = "부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, PROG_CD, INSPT_DT, LOTNO, ITEM_CD, W1, W2, CNT";
    const RowSet batch = db->select("SELECT " + columns + " FROM QM_TST_0001 ORDER BY " + order);
    const RowSet alone = db->select("SELECT " + columns + " FROM QM_TST_0002 ORDER BY " + order);
    ASSERT_EQ(batch.size(), n);
    ASSERT_EQ(alone.size(), n);
    for (int i = 0; i < n; ++i) {
        ASSERT_EQ(batch.text(i, "IN_CD"), rows[i][3].second) << i;
        for (int c = 0; c < batch.columns.size(); ++c) {
            const QVariant a = batch.rows[i][c], b = alone.rows[i][c];
            ASSERT_EQ(a.isNull(), b.isNull()) << i << " " << batch.columns[c].toStdString();
            ASSERT_EQ(a.toString(), b.toString()) << i << " " << batch.columns[c].toStdString();
        }
    }
    EXPECT_EQ(batch.text(600, "INSPT_DT"), "");
    EXPECT_FALSE(batch.rows[600][5].isNull()) << "the default, not NULL";
    EXPECT_TRUE(batch.rows[1200][10].isNull()) << "an empty number is NULL";
    EXPECT_EQ(batch.text(1800, "W1"), "last");

    // A value too long for its column, in the last row: nothing is written.
    db->exec("DELETE FROM QM_TST_0001");
    rows.last() << qMakePair(QStringLiteral("LOTNO"), QString(51, 'L'));
    EXPECT_THROW(insertRecordRows(*db, "QM_TST_0001", rows), DbError);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_TST_0001").toInt(), 0);
}

// The lot filter finds the typed text itself: '%', '_', '!' and a backslash match only themselves; Latin letters match
// in either case on both databases.
TEST_P(RecordFamilyTest, LotFilterMatchesTheTypedTextLiterally)
{
    const QStringList lots = {"A%1", "AB1", "A_2", "AX2", "C\\D", "C\\_D", "E!F", "EF"};
    for (int i = 0; i < lots.size(); ++i)
        db->exec("INSERT INTO QM_TST_0001 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, INSPT_DT, LOTNO) "
                 "VALUES ('D', 'S', 'P', ?, '2024-03-01', ?)",
                 {QString("C%1").arg(i), lots[i]});
    const struct
    {
        QString typed;
        QStringList found;
    } cases[] = {{"%", {"A%1"}},     {"_", {"A_2", "C\\_D"}}, {"A_", {"A_2"}}, {"\\", {"C\\D", "C\\_D"}},
                 {"\\_", {"C\\_D"}}, {"!", {"E!F"}},          {"B", {"AB1"}},  {"ab", {"AB1"}},
                 {"ax", {"AX2"}}};
    for (const auto& c : cases) {
        QStringList found = list("=NEXT", "", "", c.typed);
        found.sort();
        EXPECT_EQ(found, c.found) << c.typed.toStdString();
    }
}

QC_INSTANTIATE_DB_SUITE(RecordFamilyTest);

TEST(ConnectionInfo, ProvidersAndKeys)
{
    ConnectionInfo info;
    QString error;
    ASSERT_TRUE(ConnectionInfo::parse(
        "Provider=PostgreSQL;Data Source=db.plant.local,5433;Initial Catalog=QC;User ID=tarvoqc;Password=p;", &info,
        &error));
    EXPECT_EQ(info.backend, Backend::PostgreSQL);
    EXPECT_EQ(info.host, "db.plant.local");
    EXPECT_EQ(info.port, 5433);
    EXPECT_EQ(info.database, "QC");
    EXPECT_EQ(info.user, "tarvoqc");
    ASSERT_TRUE(ConnectionInfo::parse("provider = sqlite ; data source = /tmp/a.db", &info, &error));
    EXPECT_EQ(info.host, "/tmp/a.db");
    EXPECT_FALSE(ConnectionInfo::parse("Provider=SQLOLEDB.1;Data Source=SERVER", &info, &error));
    EXPECT_TRUE(error.contains("SQLOLEDB.1"));
    EXPECT_EQ(withConnectionValue("Provider=SQLite;Data Source=a", "Data Source", "b"),
              "Provider=SQLite;Data Source=b");
}

TEST(ConnectionInfo, QuotedValuesHoldSemicolonsAndQuotes)
{
    const struct
    {
        const char* text;
        const char* password;
    } cases[] = {
        {"User ID=u;Password=\"ab;cd\";Initial Catalog=QC", "ab;cd"},
        {"Password='it''s;x' ;User ID=u", "it's;x"},
        {"Password=\"say \"\"hi\"\"\"", "say \"hi\""},
        {"Password=  plain  ;User ID=u", "plain"},
        {"Password=a=b", "a=b"},
        {"User ID=u", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(connectionValue(c.text, "Password"), QString(c.password)) << c.text;
        EXPECT_EQ(connectionValue(c.text, "User ID").isEmpty(), !QString(c.text).contains("User ID")) << c.text;
    }
    // Whatever a password or a name holds comes back from the text written for it.
    ConnectionInfo info;
    info.backend = Backend::PostgreSQL;
    info.host = "db";
    info.port = 5433;
    info.database = "q;c";
    info.user = " 'lead' ";
    info.password = "ab;\"cd'";
    ConnectionInfo back;
    QString error;
    ASSERT_TRUE(ConnectionInfo::parse(info.toString(), &back, &error)) << error.toStdString();
    EXPECT_EQ(QStringList({back.host, QString::number(back.port), back.database, back.user, back.password}),
              QStringList({info.host, "5433", info.database, info.user, info.password}));
    const QString changed = withConnectionValue("Provider=SQLite;Data Source=a", "Password", "x;y");
    EXPECT_EQ(connectionValue(changed, "Password"), "x;y");
    EXPECT_EQ(connectionValue(changed, "Data Source"), "a");
}

TEST(Schema, ApplyingTwiceChangesNothingAndRecordsEveryFile)
{
    auto db = qctest::openFreshDb("SQLite", true);
    const int files = db->scalar("SELECT COUNT(*) FROM QC_SCHEMA_FILES").toInt();
    db->applySchema(SchemaSet::Qc);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QC_SCHEMA_FILES").toInt(), files);
    EXPECT_TRUE(db->isDemo());
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM bsSUBSITE").toInt(), 1);
    EXPECT_EQ(db->columnNames("bssubsite").first(), QStringLiteral("부문코드")); // declared order and spelling
}

// SQLite keeps the planner's statistics of a table only once it is told to gather them: the program does so after a
// large write and when it closes the database, for the tables it has read, so that a plant's grown tables keep their
// plans without anyone running ANALYZE.
TEST(Schema, SqliteGathersStatisticsAfterALargeWriteAndOnClose)
{
    QTemporaryDir dir;
    const QString conn = "Provider=SQLite;Data Source=" + dir.filePath("stats.db");
    auto statRows = [](QcDatabase& db, const char* table) {
        if (db.scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_stat1'").toInt() == 0)
            return 0;
        return db.scalar("SELECT COUNT(*) FROM sqlite_stat1 WHERE tbl = ?", {QString::fromLatin1(table)}).toInt();
    };
    QString error;
    auto db = QcDatabase::open(conn, &error);
    ASSERT_TRUE(db) << error.toStdString();
    const auto create = [&](const char* table) {
        const QString t = QString::fromLatin1(table);
        db->exec("CREATE TABLE " + t + " (K INTEGER, V VARCHAR(10))");
        db->exec("CREATE INDEX " + t + "_K ON " + t + " (K)");
        db->exec("INSERT INTO " + t + " (K, V) VALUES (1, 'a')");
    };
    create("BIG_T");
    create("SMALL_T");
    db->beginWrite();
    db->exec("INSERT INTO SMALL_T (K, V) VALUES (2, 'b')");
    db->commit();
    EXPECT_EQ(statRows(*db, "SMALL_T"), 0) << "a small write leaves the statistics to the close";
    db->beginWrite();
    db->exec("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 10001) "
             "INSERT INTO BIG_T (K, V) SELECT i, 'b' FROM n");
    db->commit();
    EXPECT_GT(statRows(*db, "BIG_T"), 0) << "after 10,000 rows written in one go";
    create("LATE_T");
    db->select("SELECT V FROM LATE_T WHERE K = ?", {1});
    EXPECT_EQ(statRows(*db, "LATE_T"), 0);
    db.reset();
    db = QcDatabase::open(conn, &error);
    ASSERT_TRUE(db) << error.toStdString();
    EXPECT_GT(statRows(*db, "LATE_T"), 0) << "after the close";
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM BIG_T").toInt(), 10001);
}

// A table whose statistics were taken while it was small, then filled by an import without being read: a read of
// one row by its whole key must search the key, not scan the table the old figures call tiny.
TEST(Schema, SqliteReadsByTheKeyAfterALargeWriteToATableItHadFiguresForWhileSmall)
{
    QTemporaryDir dir;
    const QString conn = "Provider=SQLite;Data Source=" + dir.filePath("grown.db");
    QString error;
    auto db = QcDatabase::open(conn, &error);
    ASSERT_TRUE(db) << error.toStdString();
    db->exec("CREATE TABLE GROWN_T (A VARCHAR(9), B VARCHAR(5), P VARCHAR(9), K VARCHAR(21), D VARCHAR(10) NOT NULL "
             "DEFAULT '', V VARCHAR(10), PRIMARY KEY (A, B, P, K))");
    db->exec("CREATE INDEX GROWN_T_LIST ON GROWN_T (A, B, P, D, K)");
    db->exec("INSERT INTO GROWN_T VALUES ('1', '1', '1', 'k1', 'd1', 'v'), ('1', '1', '1', 'k2', 'd2', 'v')");
    db->exec("ANALYZE"); // the figures a new database's first session left
    db.reset();
    db = QcDatabase::open(conn, &error);
    ASSERT_TRUE(db) << error.toStdString();
    db->beginWrite();
    db->exec("WITH RECURSIVE n(i) AS (SELECT 3 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
             "INSERT INTO GROWN_T SELECT '1', '1', '1', 'k' || i, 'd' || (i / 50), 'v' FROM n");
    db->commit();
    const RowSet plan = db->select("EXPLAIN QUERY PLAN SELECT * FROM GROWN_T WHERE A = '1' AND B = '1' AND P = '1' "
                                   "AND K = 'k9'");
    ASSERT_FALSE(plan.rows.isEmpty());
    const QString detail = plan.rows.last().last().toString();
    EXPECT_TRUE(detail.startsWith("SEARCH")) << detail.toStdString();
    EXPECT_EQ(db->scalar("SELECT V FROM GROWN_T WHERE A = '1' AND B = '1' AND P = '1' AND K = 'k9'").toString(), "v");
}

// The same table, grown from the two rows its figures were taken on to 20,000 by each way rows reach it: the
// connection's own statements in many small saves (none large enough to gather statistics at its commit), prepared
// writes in one transaction, and a query of its own on the connection (as a controller import or another program
// writes). Whatever wrote them, the next open reads one row by its whole key through the key, not by a scan.
TEST(Schema, SqlitePlansByTheKeyOnTheNextOpenWhateverWroteTheRows)
{
    const QString insert = QStringLiteral("INSERT INTO GROWN_T VALUES (?, ?, ?, ?, ?, ?)");
    const auto row = [](int i) {
        return QVariantList{"1", "1", "1", QStringLiteral("k%1").arg(i), QStringLiteral("d%1").arg(i / 50), "v"};
    };
    struct Writer
    {
        const char* name;
        std::function<void(QcDatabase&)> fill;
    };
    const QList<Writer> writers = {
        {"small saves",
         [&](QcDatabase& db) {
             for (int from = 3; from <= 20000; from += 500) {
                 WriteTransaction tx(db);
                 for (int i = from; i < from + 500; ++i)
                     db.exec(insert, row(i));
                 tx.commit();
             }
         }},
        {"prepared writes",
         [&](QcDatabase& db) {
             PreparedWrites writes(db);
             WriteTransaction tx(db);
             for (int i = 3; i < 20003; ++i)
                 writes.exec(insert, row(i));
             tx.commit();
         }},
        {"a query of its own",
         [&](QcDatabase& db) {
             WriteTransaction tx(db);
             QSqlQuery q(db.sql());
             ASSERT_TRUE(q.prepare(insert));
             for (int i = 3; i < 20003; ++i) {
                 const QVariantList values = row(i);
                 for (int v = 0; v < values.size(); ++v)
                     q.bindValue(v, values[v]);
                 ASSERT_TRUE(q.exec());
             }
             tx.commit();
         }},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        QTemporaryDir dir;
        const QString conn = "Provider=SQLite;Data Source=" + dir.filePath("grown.db");
        QString error;
        auto db = QcDatabase::open(conn, &error);
        ASSERT_TRUE(db) << error.toStdString();
        db->exec("CREATE TABLE GROWN_T (A VARCHAR(9), B VARCHAR(5), P VARCHAR(9), K VARCHAR(21), D VARCHAR(10) NOT "
                 "NULL DEFAULT '', V VARCHAR(10), PRIMARY KEY (A, B, P, K))");
        db->exec("CREATE INDEX GROWN_T_LIST ON GROWN_T (A, B, P, D, K)");
        db->exec("INSERT INTO GROWN_T VALUES ('1', '1', '1', 'k1', 'd1', 'v'), ('1', '1', '1', 'k2', 'd2', 'v')");
        db->exec("ANALYZE"); // the figures a new database's first session left
        db.reset();
        db = QcDatabase::open(conn, &error);
        ASSERT_TRUE(db) << error.toStdString();
        w.fill(*db);
        db.reset();
        db = QcDatabase::open(conn, &error);
        ASSERT_TRUE(db) << error.toStdString();
        const QStringList plan = qctest::queryPlan(
            *db, "SELECT * FROM GROWN_T WHERE A = ? AND B = ? AND P = ? AND K = ?", {"1", "1", "1", "k9"});
        ASSERT_FALSE(plan.isEmpty());
        EXPECT_TRUE(plan.last().startsWith("SEARCH") && plan.last().contains("K=?")) << plan.join('\n').toStdString();
        EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM GROWN_T").toInt(), 20002);
    }
}

TEST(Schema, AViewListsItsDeclaredColumnsWithTheTypesOfItsTables)
{
    auto db = qctest::openFreshDb("SQLite");
    ASSERT_TRUE(db->hasTable("QM_QCC_0005_SIEVE_WATER"));
    const QList<ColumnDef> cols = db->columns("QM_QCC_0005_SIEVE_WATER");
    ASSERT_EQ(cols.size(), 27);
    EXPECT_EQ(cols[5].name, "INSPT_DT"); // the header's column
    EXPECT_EQ(cols[5].type, "VARCHAR(10)");
    EXPECT_EQ(cols[16].name, "SIEVE_RM"); // the aggregate row's
    EXPECT_EQ(cols[16].type, "DOUBLE");
    // The view answers with every declared column.
    EXPECT_EQ(db->select("SELECT * FROM QM_QCC_0005_SIEVE_WATER").columns.size(), 27);
}

// A connection reads the schema files' catalogue only when it first needs a table's columns. A table it makes itself
// before that keeps its columns beside those of the schema files, whichever is asked for first.
TEST(Schema, ATableMadeBeforeAnyLookUpKeepsItsColumnsBesideTheSchemaFiles)
{
    QTemporaryDir dir;
    QString error;
    auto db = QcDatabase::open("Provider=SQLite;Data Source=" + dir.filePath("own.db"), &error);
    ASSERT_TRUE(db) << error.toStdString();
    db->createTable("CREATE TABLE T_OWN (코드 varchar(10) NOT NULL, 순번 INTEGER NOT NULL DEFAULT 0, "
                    "비고 VARCHAR(20) DEFAULT '', 메모 VARCHAR(20) NOT NULL)");
    ASSERT_TRUE(db->hasTable("t_own"));
    const QList<ColumnDef> cols = db->columns("T_OWN");
    ASSERT_EQ(cols.size(), 4);
    const QList<std::tuple<QString, QString, bool>> expected = {{"코드", "VARCHAR(10)", false},
                                                                {"순번", "INTEGER", true},
                                                                {"비고", "VARCHAR(20)", true},
                                                                {"메모", "VARCHAR(20)", false}};
    for (int i = 0; i < cols.size(); ++i)
        EXPECT_EQ(std::make_tuple(cols[i].name, cols[i].type, cols[i].hasDefault), expected[i]) << i;
    EXPECT_TRUE(db->hasTable("bsSUBSITE")); // the schema files' tables are there too
    EXPECT_EQ(db->declaredName("순번"), QStringLiteral("순번"));
}

} // namespace

} // namespace qcdb_record_family_test
