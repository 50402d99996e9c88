// The 새한디지탈 controller: its MySQL database reached through the data module (alias of DBALIAS.ini, login of the
// transfer settings), and the `setmixer` writer on a real MariaDB server (QC_TEST_MY, started by .ci/run), also killed
// in the middle of a send.
#include "common/KillChild.h"
#include "common/TestDb.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "mixdesign/table/core/MixSend.h"
#include "qcdb/core/ConnectionInfo.h"
#include "qcdb/core/IniFile.h"
#include "qcdb/core/QcDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace mixdesign_mix_send_setmixer_test {

using namespace mixdesign;

namespace {

// A data module of its own with the INI folder in a folder of the test; the globals are put back afterwards.
class DataModuleScope
{
public:
    explicit DataModuleScope(const QString& name) : m_savedIni(IniPath)
    {
        TERPSetData::destroy();
        m_dm = TERPSetData::create();
        const QString folder = qctest::tempDir() + "/" + name + "/";
        QDir(folder).removeRecursively();
        QDir().mkpath(folder + "INI");
        IniPath = folder + "INI/";
    }
    ~DataModuleScope()
    {
        TERPSetData::destroy();
        IniPath = m_savedIni;
    }
    TERPSetData* operator->() const { return m_dm; }

    void aliases(const QString& text) const
    {
        QFile f(TERPSetData::aliasFilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }
    void login(const QString& bpNo, const QString& user, const QString& password) const
    {
        IniFile ini(IniPath + QStringLiteral("배합비전송기준.ini"));
        ASSERT_TRUE(ini.writeString(QStringLiteral("전송기준") + bpNo, "DbUserName", user));
        ASSERT_TRUE(ini.writeString(QStringLiteral("전송기준") + bpNo, "DbPassword", password));
    }

private:
    QString m_savedIni;
    TERPSetData* m_dm = nullptr;
};

SendRow row(int code, const QString& mixCode, const QHash<QString, QString>& cells = {}, bool checked = true)
{
    SendRow r;
    r.checked = checked;
    r.cells = {{"SERKE_CD", QString::number(code)},
               {"BEAHAPBI", mixCode},
               {"WC", "50"},
               {"SA", "46"},
               {"W1", "170"},
               {"C1", "330"},
               {"S1", "790"},
               {"G1", "960"},
               {"AD1", "3.3"}};
    for (auto it = cells.begin(); it != cells.end(); ++it)
        r.cells[it.key()] = it.value();
    return r;
}

SendFormat ownNames()
{
    SendFormat f;
    for (const QString& s : sendSlotColumns()) {
        f.symbol[s] = s;
        f.width[s] = "5";
    }
    return f;
}

SendSettings setmixerSettings()
{
    SendSettings s;
    s.transferType = QStringLiteral("새한디지탈_모벤");
    s.bpNo = "A";
    s.bpKind = "2";
    s.strengthIndex = 1;
    s.slumpIndex = 1;
    return s;
}

} // namespace

TEST(MySqlConnectionTest, ParsesAndWritesTheMySqlKind)
{
    qcdb::ConnectionInfo info;
    QString error;
    ASSERT_TRUE(qcdb::ConnectionInfo::parse(
        "Provider=MySQL;Data Source=plant-a,3307;Initial Catalog=sehan;User ID=root;Password=x;y", &info, &error));
    EXPECT_EQ(info.backend, qcdb::Backend::MySQL);
    EXPECT_EQ(info.host + ":" + QString::number(info.port) + "/" + info.database, "plant-a:3307/sehan");
    qcdb::ConnectionInfo again;
    ASSERT_TRUE(qcdb::ConnectionInfo::parse(info.toString(), &again, &error));
    EXPECT_EQ(again.toString(), info.toString());
    EXPECT_EQ(again.serverHost(), "plant-a");
    ASSERT_TRUE(qcdb::ConnectionInfo::parse("Provider=MariaDB;Data Source=h", &info, &error));
    EXPECT_EQ(info.port, 3306);
}

// The controller's database that cannot be reached: one Korean message, and the writer sends nothing.
TEST(SehanDatabaseTest, AMissingAliasOrAnUnreachableServerGivesOneMessage)
{
    DataModuleScope dm("sehan-refused");
    dm.aliases("[Tarvo_Sehan_Myodbc_B]\nConnection=Provider=MySQL;Data Source=127.0.0.1,1;Initial Catalog=sehan\n");
    QString error;
    EXPECT_FALSE(dm->SetSehanDgt_Database("A", &error));
    EXPECT_EQ(error, QStringLiteral("BDE에서 Tarvo_Sehan_Myodbc_A 가 설정이 안되어있습니다."));
    error.clear();
    EXPECT_FALSE(dm->SetSehanDgt_Database("C", &error)); // any BP other than A uses the B source
    EXPECT_TRUE(error.contains(QStringLiteral("접속할 수 없습니다"))) << error.toStdString();
    EXPECT_FALSE(dm->SehanDatabase.connected());

    SendSettings s = setmixerSettings();
    s.bpNo = "B";
    const SendResult r = sendMixes(s, ownNames(), {row(12, "25-24-150")});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(QStringLiteral("접속할 수 없습니다"))) << r.message.toStdString();
    EXPECT_EQ(r.caption, QStringLiteral("오류"));
}

// `setmixer` on MariaDB: found or appended by `sno`, reset from G1 to A4, the first non-zero coarse slot of a symbol,
// AD3 into A3, the size-strength-slump and mortar notations; a code of neither kind changes nothing.
class SetmixerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server = qEnvironmentVariable("QC_TEST_MY");
        if (server.isEmpty())
            GTEST_SKIP() << "QC_TEST_MY is not set: the setmixer writer needs a MariaDB server (.ci/run starts one)";
        QString error;
        auto admin = qcdb::QcDatabase::open(server, &error);
        ASSERT_TRUE(admin) << error.toStdString();
        database = QStringLiteral("qc_setmixer_%1").arg(QCoreApplication::applicationPid());
        admin->exec("DROP DATABASE IF EXISTS " + database);
        admin->exec("CREATE DATABASE " + database + " CHARACTER SET utf8mb4");
        connection = qcdb::withConnectionValue(server, "Initial Catalog", database);
        db = qcdb::QcDatabase::open(connection, &error);
        ASSERT_TRUE(db) << error.toStdString();
        db->exec("CREATE TABLE setmixer (Sno INT PRIMARY KEY, mixtype VARCHAR(4), stype VARCHAR(20), G1 DOUBLE, "
                 "G2 DOUBLE, G3 DOUBLE, S1 DOUBLE, S2 DOUBLE, C1 DOUBLE, C2 DOUBLE, W1 DOUBLE, A1 DOUBLE, "
                 "A2 DOUBLE, A3 DOUBLE, A4 DOUBLE, memo VARCHAR(40))");
        db->exec("INSERT INTO setmixer VALUES (12, '9', 'old', 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, '메모')");
    }
    void TearDown() override
    {
        db.reset();
        if (server.isEmpty())
            return;
        QString error;
        if (auto admin = qcdb::QcDatabase::open(server, &error))
            admin->exec("DROP DATABASE IF EXISTS " + database);
    }
    QString server, database, connection;
    std::unique_ptr<qcdb::QcDatabase> db;
};

TEST_F(SetmixerTest, UpdatesOrAppendsByDesignCodeThroughTheDataModule)
{
    DataModuleScope dm("setmixer");
    // The alias carries no login; the transfer settings of the BP number do.
    QString noLogin = qcdb::withConnectionValue(connection, "User ID", "nobody");
    noLogin = qcdb::withConnectionValue(noLogin, "Password", "wrong");
    dm.aliases("[Tarvo_Sehan_Myodbc_A]\nConnection=" + noLogin + "\n");
    dm.login("A", qcdb::connectionValue(server, "User ID"), qcdb::connectionValue(server, "Password"));

    SendFormat f = ownNames();
    f.symbol["G2"] = "G1"; // QC G1 is 0 below: QC G2 fills G1
    f.symbol["G1"] = "G1";
    f.symbol["AD1"] = "";
    const QList<SendRow> rows{row(12, "25-24-150", {{"G1", "0"}, {"G2", "700"}, {"AD3", "1.25"}}), row(13, "ABC"),
                              row(14, "1:3"), row(15, "25-27-150", {}, false)};
    const SendResult first = sendMixes(setmixerSettings(), f, rows);
    ASSERT_TRUE(first.ok) << first.message.toStdString();
    const SendResult again = sendMixes(setmixerSettings(), f, rows);
    ASSERT_TRUE(again.ok) << again.message.toStdString();

    const qcdb::RowSet rs = db->select("SELECT * FROM setmixer ORDER BY Sno");
    ASSERT_EQ(rs.size(), 2) << "13 has no controller notation, 15 is not checked";
    EXPECT_EQ(rs.value(0, "Sno").toInt(), 12);
    EXPECT_EQ(rs.text(0, "mixtype") + "|" + rs.text(0, "stype"), "2|25-240-15");
    EXPECT_EQ(rs.value(0, "G1").toDouble(), 700);
    EXPECT_EQ(rs.value(0, "G2").toDouble(), 0) << "reset: no slot has the symbol G2";
    EXPECT_EQ(rs.value(0, "G3").toDouble(), 0);
    EXPECT_EQ(rs.value(0, "C1").toDouble(), 330);
    EXPECT_EQ(rs.value(0, "A1").toDouble(), 0);
    EXPECT_EQ(rs.value(0, "A3").toDouble(), 1.25);
    EXPECT_EQ(rs.text(0, "memo"), QStringLiteral("메모")) << "fields outside G1…A4 are the controller's";
    EXPECT_EQ(rs.value(1, "Sno").toInt(), 14);
    EXPECT_EQ(rs.text(1, "stype"), "01-000-03");

    // A non-number stops the send before the controller's table is touched.
    const SendResult bad = sendMixes(setmixerSettings(), f, {row(12, "25-24-150", {{"C1", "삼백"}})});
    EXPECT_FALSE(bad.ok);
    EXPECT_TRUE(bad.message.contains("C1")) << bad.message.toStdString();
    EXPECT_EQ(db->scalar("SELECT C1 FROM setmixer WHERE Sno = ?", {12}).toDouble(), 330);
}

// The controller's table takes the checked rows whole or not at all, and the message says only what was written: a
// mix without quantities refuses the send naming it, a row the table refuses on the way undoes the rows before it, a
// row without controller notation is named as not sent, and a send of such rows alone is no success.
TEST_F(SetmixerTest, WritesEveryCheckedRowOrNoneAndSaysWhichWereNotSent)
{
    DataModuleScope dm("setmixer-whole");
    dm.aliases("[Tarvo_Sehan_Myodbc_A]\nConnection=" + connection + "\n");
    dm.login("A", qcdb::connectionValue(server, "User ID"), qcdb::connectionValue(server, "Password"));
    db->exec("ALTER TABLE setmixer ADD CONSTRAINT cement_at_most_900 CHECK (C1 <= 900)");
    const auto table = [&] {
        QStringList lines;
        const qcdb::RowSet rs = db->select("SELECT * FROM setmixer ORDER BY Sno");
        for (int r = 0; r < rs.size(); ++r) {
            QStringList cells;
            for (int c = 0; c < rs.columns.size(); ++c)
                cells << rs.text(r, c);
            lines << cells.join("|");
        }
        return lines;
    };
    const QStringList before = table();
    const SendFormat f = ownNames();
    const QHash<QString, QString> noQuantities{{"W1", ""}, {"C1", ""}, {"S1", ""}, {"G1", ""}, {"AD1", ""}};
    struct Case
    {
        const char* what;
        QList<SendRow> rows;
        const char* message; // the whole message, or a part of it
    };
    const Case refused[] = {
        {"a mix without quantities",
         {row(16, "25-24-150"), row(17, "25-35-150", noQuantities)},
         "배합량이 없는 배합은 전송할 수 없습니다. 아무것도 전송하지 않았습니다.\n"
         "설계코드 17 (25-35-150): 시멘트 없음, 물 없음, 합계 0"},
        {"a row the table refuses",
         {row(16, "25-24-150"), row(18, "25-27-150", {{"C1", "950"}})},
         "cement_at_most_900"},
        {"rows without controller notation alone", {row(19, "ABC"), row(20, "XYZ")}, "전송할 수 있는 배합이 없습니다."},
    };
    for (const Case& c : refused) {
        const SendResult r = sendMixes(setmixerSettings(), f, c.rows);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.message))) << c.what << ": " << r.message.toStdString();
        EXPECT_EQ(table(), before) << c.what;
    }

    const SendResult r = sendMixes(setmixerSettings(), f, {row(16, "25-24-150"), row(19, "ABC")});
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_TRUE(r.message.startsWith(QStringLiteral("전송이 완료되었습니다.\n"))) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains(QStringLiteral("전송하지 않은 배합: 19 (ABC)"))) << r.message.toStdString();
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM setmixer").toInt(), 2);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM setmixer WHERE Sno IN (12, 16)").toInt(), 2);
}

// The send of a long mix table, killed (the task manager, a power cut) at moments spread over it: `setmixer` holds
// the table as it was or as the send makes it, never a part of the send.
namespace {

constexpr int kKillSent = 999;

QList<SendRow> killRows()
{
    QList<SendRow> rows;
    for (int code = 1; code <= kKillSent; ++code)
        rows << row(code, "25-24-150", {{"C1", QString::number(300 + code % 50)}});
    return rows;
}

} // namespace

TEST(SetmixerKillChild, SendsTheMixTable)
{
    if (!qctest::isKillChild())
        GTEST_SKIP() << "run by SetmixerTest.AKillInTheMiddleOfASendLeavesTheTableBeforeOrAfter";
    QString error;
    std::unique_ptr<qcdb::QcDatabase> db = qcdb::QcDatabase::open(qEnvironmentVariable("QC_KILL_DB"), &error);
    ASSERT_TRUE(db) << error.toStdString();
    SendTargets targets;
    targets.sehan = [&](const QString&, QString*) {
        qctest::killChildStarted();
        return db.get();
    };
    const SendResult r = sendMixes(setmixerSettings(), ownNames(), killRows(), targets);
    EXPECT_TRUE(r.ok) << r.message.toStdString();
}

TEST_F(SetmixerTest, AKillInTheMiddleOfASendLeavesTheTableBeforeOrAfter)
{
    const auto table = [&] {
        QStringList lines;
        const qcdb::RowSet rs = db->select("SELECT * FROM setmixer ORDER BY Sno");
        for (int r = 0; r < rs.size(); ++r) {
            QStringList cells;
            for (int c = 0; c < rs.columns.size(); ++c)
                cells << rs.text(r, c);
            lines << cells.join("|");
        }
        return lines;
    };
    const auto restore = [&] {
        db->exec("DELETE FROM setmixer");
        db->exec("INSERT INTO setmixer VALUES (12, '9', 'old', 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, '메모')");
    };
    const QStringList before = table();
    QProcessEnvironment env;
    env.insert("QC_KILL_DB", connection);
    const QString child = "SetmixerKillChild.SendsTheMixTable";
    QByteArray said;
    const int runMs = qctest::childRunMilliseconds(child, env, &said);
    ASSERT_GE(runMs, 0) << "the unkilled child failed:\n" << said.toStdString();
    const QStringList after = table();
    ASSERT_EQ(after.size(), kKillSent) << "the unkilled send";
    restore();
    ASSERT_EQ(table(), before);
    int killed = 0;
    for (int k = 0; k < 10; ++k) {
        const int delay = runMs * k / 10;
        SCOPED_TRACE(delay);
        const qctest::KillOutcome outcome = qctest::killChildMidway(child, env, delay);
        ASSERT_NE(outcome, qctest::KillOutcome::NeverStarted);
        killed += outcome == qctest::KillOutcome::Killed;
        const QStringList now = table();
        EXPECT_TRUE(now == before || now == after) << now.size() << " rows";
        restore();
    }
    EXPECT_GT(killed, 0);
}

} // namespace mixdesign_mix_send_setmixer_test
