// A database server restarted under an open connection (a plant's server updated at night, a power cut) and an
// embedded file that goes away: the user is told in Korean, the write that failed leaves nothing behind, and the next
// action after the server is back works on the same connection object.
#include "common/LocalPgServer.h"
#include "common/TestDb.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/WriteTransaction.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace qcdb_reconnect_test {

namespace {

using namespace Qt::StringLiterals;

bool startsKorean(const QString& text)
{
    return !text.isEmpty() && text.at(0).unicode() >= 0xAC00 && text.at(0).unicode() <= 0xD7A3;
}

// The one record of the test table, saved as a form saves it: two statements in one transaction.
void save(qcdb::QcDatabase& db, int value)
{
    qcdb::WriteTransaction tx(db);
    db.exec(u"UPDATE QC_RESTART SET V = ? WHERE ID = 1"_s, {value});
    db.exec(u"INSERT INTO QC_RESTART_LOG (V) VALUES (?)"_s, {value});
    tx.commit();
}

// What save() says, or an empty text when it saved.
QString saveError(qcdb::QcDatabase& db, int value)
{
    try {
        save(db, value);
    } catch (const qcdb::DbError& e) {
        return e.text().isEmpty() ? u"(empty)"_s : e.text();
    }
    return {};
}

TEST(ReconnectTest, PostgreSqlRestartedUnderAnOpenConnection)
{
    qctest::LocalPgServer server;
    if (!server.available())
        GTEST_SKIP() << "the PostgreSQL server binaries are not installed";
    QString error;
    ASSERT_TRUE(server.start(&error)) << error.toStdString();
    auto db = qcdb::QcDatabase::open(server.connectionString(), &error);
    ASSERT_TRUE(db) << error.toStdString();
    // The session's settings, given with the connection request: notices below warnings stay on the server, and every
    // run of a kept statement is planned for its own values. They hold again after each reconnection below.
    const QString settings =
        u"SELECT current_setting('client_min_messages') || ' ' || current_setting('plan_cache_mode')"_s;
    EXPECT_EQ(db->scalar(settings).toString(), u"warning force_custom_plan"_s);
    db->createTable(u"CREATE TABLE QC_RESTART (ID INTEGER PRIMARY KEY, V INTEGER)"_s);
    db->createTable(u"CREATE TABLE QC_RESTART_LOG (V INTEGER)"_s);
    db->exec(u"INSERT INTO QC_RESTART (ID, V) VALUES (1, 5)"_s);
    ASSERT_EQ(saveError(*db, 6), QString());

    // The server goes down between two saves: each save while it is down says so in Korean first.
    ASSERT_TRUE(server.stop(&error)) << error.toStdString();
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        const QString said = saveError(*db, 7);
        EXPECT_TRUE(startsKorean(said)) << said.toStdString();
        EXPECT_TRUE(said.startsWith(u"데이타베이스 서버"_s)) << said.toStdString();
        EXPECT_FALSE(db->inTransaction());
    }

    // Back up: the same connection object saves on the next action, and reads what it wrote.
    ASSERT_TRUE(server.start(&error)) << error.toStdString();
    ASSERT_EQ(saveError(*db, 7), QString());
    EXPECT_EQ(db->scalar(u"SELECT V FROM QC_RESTART WHERE ID = 1"_s).toInt(), 7);

    // Down in the middle of a save: its first statement ran, its second finds the server gone. Nothing of it is kept.
    {
        const QString said = [&] {
            try {
                qcdb::WriteTransaction tx(*db);
                db->exec(u"UPDATE QC_RESTART SET V = 8 WHERE ID = 1"_s);
                EXPECT_TRUE(server.stop());
                db->exec(u"INSERT INTO QC_RESTART_LOG (V) VALUES (8)"_s);
                tx.commit();
            } catch (const qcdb::DbError& e) {
                return e.text();
            }
            return QString();
        }();
        EXPECT_TRUE(said.startsWith(u"데이타베이스 서버와의 연결이 끊어졌습니다.\n"_s)) << said.toStdString();
    }
    ASSERT_TRUE(server.start(&error)) << error.toStdString();
    EXPECT_EQ(db->scalar(u"SELECT V FROM QC_RESTART WHERE ID = 1"_s).toInt(), 7);
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM QC_RESTART_LOG WHERE V = 8"_s).toInt(), 0);

    // A restart while nobody used the connection: the first action says the connection was lost, the next one works,
    // whether the first starts a save or reads with a statement the connection keeps prepared from before.
    const QString read = u"SELECT V FROM QC_RESTART WHERE ID = ?"_s;
    EXPECT_EQ(db->scalar(read, {1}).toInt(), 7);
    const struct
    {
        const char* what;
        std::function<QString()> first;
    } firsts[] = {
        {"save", [&] { return saveError(*db, 9); }},
        {"read",
         [&] {
             try {
                 db->select(read, {1});
             } catch (const qcdb::DbError& e) {
                 return e.text();
             }
             return QString();
         }},
    };
    for (const auto& f : firsts) {
        SCOPED_TRACE(f.what);
        ASSERT_TRUE(server.stop(&error)) << error.toStdString();
        ASSERT_TRUE(server.start(&error)) << error.toStdString();
        const QString said = f.first();
        EXPECT_TRUE(said.startsWith(u"데이타베이스 서버와의 연결이 끊어졌습니다.\n"_s)) << said.toStdString();
        // The driver's text follows as the server gave it, with no empty brackets of an error code it did not give.
        EXPECT_FALSE(said.trimmed().endsWith(u"()"_s)) << said.toStdString();
        EXPECT_EQ(saveError(*db, 9), QString());
    }
    EXPECT_EQ(db->scalar(u"SELECT V FROM QC_RESTART WHERE ID = 1"_s).toInt(), 9);
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM QC_RESTART_LOG WHERE V = 9"_s).toInt(), 2);
    EXPECT_EQ(db->scalar(settings).toString(), u"warning force_custom_plan"_s);
}

// The embedded database file moved away under the open program (a user tidying folders, a backup restored over it):
// a save says so instead of writing into a file nobody will see again, and works once the file is back.
TEST(ReconnectTest, SqliteFileThatGoesAwayIsSaid)
{
    const QString path = qctest::tempDir() + u"/reconnect.db"_s;
    QFile::remove(path);
    QString error;
    auto db = qcdb::QcDatabase::open(u"Provider=SQLite;Data Source="_s + path, &error);
    ASSERT_TRUE(db) << error.toStdString();
    db->createTable(u"CREATE TABLE QC_RESTART (ID INTEGER PRIMARY KEY, V INTEGER)"_s);
    db->createTable(u"CREATE TABLE QC_RESTART_LOG (V INTEGER)"_s);
    db->exec(u"INSERT INTO QC_RESTART (ID, V) VALUES (1, 5)"_s);
    ASSERT_EQ(saveError(*db, 6), QString());

    ASSERT_TRUE(QFile::rename(path, path + u".moved"_s));
    EXPECT_EQ(saveError(*db, 7), u"데이타베이스 파일을 찾을 수 없습니다: "_s + path);
    EXPECT_FALSE(db->inTransaction());

    ASSERT_TRUE(QFile::rename(path + u".moved"_s, path));
    EXPECT_EQ(saveError(*db, 7), QString());
    EXPECT_EQ(db->scalar(u"SELECT V FROM QC_RESTART WHERE ID = 1"_s).toInt(), 7);
}

} // namespace

} // namespace qcdb_reconnect_test
