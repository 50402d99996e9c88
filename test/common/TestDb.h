#pragma once

#include "qcdb/core/QcDatabase.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Readable QString values in assertion messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace qctest {

// Backends the database suites run on: "SQLite" always, "PostgreSQL" when QC_TEST_PG holds a connection string.
std::vector<std::string> testBackends();

// A new, empty database of the backend with the QC and ERP schemas applied (and the demo seed when asked).
// SQLite: a new file in a temporary folder; PostgreSQL: the schema of this test program's own database is reset.
std::unique_ptr<qcdb::QcDatabase> openFreshDb(const std::string& backend, bool demoSeed = false);
// A further connection to the database that the last openFreshDb of this backend created.
std::unique_ptr<qcdb::QcDatabase> openAnotherConnection(const std::string& backend);
// Connection string of the last fresh database of the backend.
QString lastConnectionString(const std::string& backend);
// A folder for files of this test program, emptied at first use.
QString tempDir();
// Copies of the report templates of the folder that match the file pattern, stripped of every memo and picture (as
// a site may edit a template down), written into a new folder under tempDir(); returns that folder with a trailing
// slash, or an empty string when no template matched.
QString bareTemplates(const QString& reportDir, const QString& pattern);

// The checkout's folder and its test/data folder, without a trailing slash. Only TestDb.cpp is compiled with these
// paths, so that no other test unit depends on where the checkout lies (a clone in another folder then finds the
// other units in the compiler cache).
QString sourceDir();
QString testDataDir();

// The plan of a statement, one line per step. The values take the places of the '?' as literals, because PostgreSQL
// cannot prepare an EXPLAIN; the statement runs unprepared.
QStringList queryPlan(qcdb::QcDatabase& db, QString sql, const QStringList& values);
// True when the plan reads its table through an index and needs no sort of its own.
bool servedByIndex(const QStringList& planLines, qcdb::Backend backend);

// An expectation that holds on one database only (what the server keeps prepared, a type SQLite keeps loosely): the
// check runs when the database is of that backend and is left out on the other. As a call of its own the check is
// braced, so that no else after it attaches to the hidden if of an EXPECT macro.
template <class Check> void onlyOn(const qcdb::QcDatabase& db, qcdb::Backend backend, Check&& check)
{
    if (db.backend() == backend)
        check();
}

// Fixture of the suites that run once per backend.
class DbTest : public ::testing::TestWithParam<std::string>
{
protected:
    void SetUp() override;
    std::unique_ptr<qcdb::QcDatabase> db;
    virtual bool demoSeed() const { return false; }
    // The backend of the suite's parameter; a suite whose parameter names more (a backend and a member) picks it out.
    virtual std::string backend() const { return GetParam(); }
};

} // namespace qctest

#define QC_SOURCE_DIR (qctest::sourceDir())
#define QC_TEST_DATA (qctest::testDataDir())

#define QC_INSTANTIATE_DB_SUITE(Suite)                                                                                 \
    INSTANTIATE_TEST_SUITE_P(Db, Suite, ::testing::ValuesIn(qctest::testBackends()),                                   \
                             [](const ::testing::TestParamInfo<std::string>& i) { return i.param; })
