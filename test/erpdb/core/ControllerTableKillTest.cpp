// A kill of the program in the middle of a transfer into a controller's table (the task manager, a power cut) leaves
// the table as it was or as the transfer makes it, never a part of the transfer: a database table (one transaction;
// SQLite, PostgreSQL and a controller's MariaDB when QC_TEST_MY names one) and a Paradox table (a copy beside the file
// that replaces it at the end).
#include "common/KillChild.h"
#include "common/ParadoxWriter.h"
#include "common/TestDb.h"
#include "erpdb/core/ControllerTable.h"
#include "erpdb/core/ParadoxTable.h"
#include "qcdb/core/ConnectionInfo.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/WriteTransaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <functional>

namespace erpdb_controller_table_kill_test {

using namespace erpdb;

namespace {

constexpr int kTransferred = 999;

// The transfer: the three stored mixes updated and 996 more added, as one writer's work.
void transfer(ControllerTable& table)
{
    for (int i = 0; i < kTransferred; ++i) {
        const QString code = QStringLiteral("M%1").arg(i, 4, 10, QChar(u'0'));
        table.edit(QStringLiteral("CODE"), code);
        table.setValue(QStringLiteral("CODE"), code);
        table.setValue(QStringLiteral("QTY"), 1000 + i);
        table.post();
        if (i == 0)
            qctest::killChildStarted();
    }
    table.commit();
}

// The table's rows as "CODE=QTY", in code order.
QStringList rowsOf(const QList<QStringList>& rows)
{
    QStringList out;
    for (const QStringList& r : rows)
        out << r.value(0).trimmed() + u'=' + r.value(1);
    out.sort();
    return out;
}

const QStringList kBefore = {"M0000=1", "M0001=2", "M0002=3"};

QStringList afterRows()
{
    QStringList out;
    for (int i = 0; i < kTransferred; ++i)
        out << QStringLiteral("M%1=%2").arg(i, 4, 10, QChar(u'0')).arg(1000 + i);
    return out;
}

// Kills the child at several moments; after each kill the table is before or after, and is set back to before.
void killAtSeveralMoments(const QString& child, const QProcessEnvironment& env,
                          const std::function<QStringList()>& rows, const std::function<void()>& restore)
{
    const QStringList after = afterRows();
    int killed = 0;
    for (const int delay : {0, 1, 2, 5, 10, 20, 40, 80, 160, 320}) {
        SCOPED_TRACE(delay);
        const qctest::KillOutcome outcome = qctest::killChildMidway(child, env, delay);
        ASSERT_NE(outcome, qctest::KillOutcome::NeverStarted);
        killed += outcome == qctest::KillOutcome::Killed;
        const QStringList now = rows();
        EXPECT_TRUE(now == kBefore || now == after) << now.size() << " rows";
        restore();
    }
    EXPECT_GT(killed, 0);
}

// The database table KILL_MIX of db (reached by the child through connection) killed into at several moments.
void killTheDatabaseTransfer(qcdb::QcDatabase& db, const QString& connection)
{
    db.exec("CREATE TABLE KILL_MIX (CODE VARCHAR(10), QTY INTEGER)");
    auto restore = [&] {
        qcdb::WriteTransaction tx(db);
        // The server session of a child killed just after it sent its COMMIT may still be committing: the table is
        // taken once that transaction has ended, so that the delete also meets the rows it added (a delete that
        // started before that commit leaves them, and the next round would begin from a table that is neither).
        if (db.backend() == qcdb::Backend::PostgreSQL)
            db.exec("LOCK TABLE KILL_MIX IN ACCESS EXCLUSIVE MODE");
        db.exec("DELETE FROM KILL_MIX");
        for (int i = 0; i < kBefore.size(); ++i)
            db.exec("INSERT INTO KILL_MIX (CODE, QTY) VALUES (?, ?)", {kBefore[i].left(5), i + 1});
        tx.commit();
    };
    auto rows = [&] {
        QList<QStringList> out;
        const qcdb::RowSet rs = db.select("SELECT CODE, QTY FROM KILL_MIX");
        for (int r = 0; r < rs.size(); ++r)
            out << QStringList{rs.text(r, 0), rs.text(r, 1)};
        return rowsOf(out);
    };
    restore();
    QProcessEnvironment env;
    env.insert("QC_KILL_DB", connection);
    killAtSeveralMoments("ControllerTableKillChild.TransfersIntoTheDatabaseTable", env, rows, restore);
}

} // namespace

// The children of the kill tests below.
TEST(ControllerTableKillChild, TransfersIntoTheDatabaseTable)
{
    if (!qctest::isKillChild())
        GTEST_SKIP() << "run by ControllerTableKill.*";
    QString error;
    std::unique_ptr<qcdb::QcDatabase> db = qcdb::QcDatabase::open(qEnvironmentVariable("QC_KILL_DB"), &error);
    ASSERT_TRUE(db) << error.toStdString();
    transfer(*openSqlControllerTable(*db, QStringLiteral("KILL_MIX")));
}

TEST(ControllerTableKillChild, TransfersIntoTheParadoxTable)
{
    if (!qctest::isKillChild())
        GTEST_SKIP() << "run by ControllerTableKill.*";
    transfer(*openParadoxControllerTable(qEnvironmentVariable("QC_KILL_PATH")));
}

class ControllerTableKill : public qctest::DbTest
{
};

TEST_P(ControllerTableKill, AKillInTheMiddleLeavesTheDatabaseTableBeforeOrAfter)
{
    killTheDatabaseTransfer(*db, qctest::lastConnectionString(GetParam()));
}

QC_INSTANTIATE_DB_SUITE(ControllerTableKill);

// A controller's own MySQL database on a MariaDB server (CI starts one and names it in QC_TEST_MY).
TEST(ControllerTableKillMariaDb, AKillInTheMiddleLeavesTheDatabaseTableBeforeOrAfter)
{
    const QString server = qEnvironmentVariable("QC_TEST_MY");
    if (server.isEmpty())
        GTEST_SKIP() << "QC_TEST_MY is not set: a MariaDB server is needed (.ci/run starts one)";
    QString error;
    std::unique_ptr<qcdb::QcDatabase> admin = qcdb::QcDatabase::open(server, &error);
    ASSERT_TRUE(admin) << error.toStdString();
    const QString database = QStringLiteral("qc_ctlkill_%1").arg(QCoreApplication::applicationPid());
    admin->exec("DROP DATABASE IF EXISTS " + database);
    admin->exec("CREATE DATABASE " + database + " CHARACTER SET utf8mb4");
    const auto drop = qScopeGuard([&] { admin->exec("DROP DATABASE IF EXISTS " + database); });
    const QString connection = qcdb::withConnectionValue(server, "Initial Catalog", database);
    std::unique_ptr<qcdb::QcDatabase> db = qcdb::QcDatabase::open(connection, &error);
    ASSERT_TRUE(db) << error.toStdString();
    killTheDatabaseTransfer(*db, connection);
    db.reset();
}

TEST(ControllerTableKillParadox, AKillInTheMiddleLeavesTheParadoxTableBeforeOrAfter)
{
    const QString dir = qctest::tempDir() + "/killparadox";
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    const QString path = dir + "/BPUPDOWN.DB";
    auto restore = [&] {
        QList<QVariantList> rows;
        for (int i = 0; i < kBefore.size(); ++i)
            rows << QVariantList{kBefore[i].left(5), i + 1};
        QString error;
        ASSERT_TRUE(qctest::writeParadoxTable(
            path, {{"CODE", qctest::ParadoxType::Alpha, 10}, {"QTY", qctest::ParadoxType::Long}}, rows, &error))
            << error.toStdString();
    };
    auto rows = [&] {
        const SourceRead read = readParadoxTable(path);
        EXPECT_TRUE(read.ok()) << read.message.toStdString();
        return rowsOf(read.table.rows);
    };
    restore();
    QProcessEnvironment env;
    env.insert("QC_KILL_PATH", path);
    killAtSeveralMoments("ControllerTableKillChild.TransfersIntoTheParadoxTable", env, rows, restore);
}

} // namespace erpdb_controller_table_kill_test
