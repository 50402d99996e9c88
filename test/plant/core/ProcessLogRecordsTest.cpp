// The process-control log's record through its procedures, on every backend: every stored cell written and read back,
// an erased cell cleared, the list page and the delete.
#include "plant/processlog/core/ProcessLogRecords.h"
#include "common/TestDb.h"
#include "plant/processlog/core/ProcessLogLayout.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"

namespace plant_process_log_records_test {

using namespace Qt::StringLiterals;
using namespace processLog;

namespace {

// Department, site and product, under which each log of these tests is stored. A log's own code is
// passed beside it.
const LogKey kKey{u"000000000"_s, u"00001"_s, u"1-52P"_s};

// Base of the tests below, which run once for each backend. The log's procedures are registered
// after the base class has set up, and newLog supplies a stored log to work on.
class ProcessLogDb : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerProcessLogProcedures();
    }
    // Inserts an empty log and returns its 21-character code; `after` goes to logInsert unchanged.
    // The checks are EXPECT because the ASSERT macros need a function returning void.
    QString newLog(const QString& after = QString())
    {
        QString code;
        const SaveResult r = logInsert(*db, kKey, after, &code);
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        EXPECT_EQ(code.size(), 21);
        return code;
    }
};

// A distinct value for every stored cell, with Korean text and line breaks where people type them.
LogFields everyCell()
{
    LogFields out;
    int i = 0;
    for (const QString& f : headerStoredFields() + itemStoredFields()) {
        // These columns identify the record and reach logUpdate through the key and the code, so
        // they are not among the cells to write.
        if (f == u"부문코드" || f == u"SUBSITE_CD" || f == u"PRODUCT_CD" || f == u"IN_CD")
            continue;
        // The running number makes the text unique, so two columns swapped in a procedure would
        // show up as a mismatch.
        QString v = u"%1 값%2"_s.arg(f).arg(++i);
        // The date and V_DIV get plain values in place of the generated text, as neither is free
        // text.
        if (f == u"INSPT_DT")
            v = u"2026-12-14"_s;
        else if (f == u"V_DIV")
            v = u"1"_s;
        else if (f.endsWith(u"_CYCLE") || f.endsWith(u"_MEMO") || f == u"SPMEMO")
            v += u"\n둘째 줄\n셋째 줄"_s;
        out.append({f, v});
    }
    return out;
}

TEST_P(ProcessLogDb, EveryStoredCellComesBackAsWritten)
{
    const QString code = newLog();
    const qcdb::RowSet fresh = logRead(*db, kKey, code);
    ASSERT_EQ(fresh.size(), 1);
    // Two fields are already filled by the insert, before any update: V_DIV and the program code.
    EXPECT_EQ(fresh.text(0, u"V_DIV"_s), u"1"_s);
    EXPECT_EQ(fresh.text(0, u"PROG_CD"_s), kProgram);

    const LogFields cells = everyCell();
    const SaveResult r = logUpdate(*db, kKey, code, cells);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    const qcdb::RowSet back = logRead(*db, kKey, code);
    ASSERT_EQ(back.size(), 1);
    for (const auto& [name, value] : cells) {
        // Looked up first so that a column absent from the result is reported by its name, not as
        // a wrong value.
        ASSERT_GE(back.indexOf(name), 0) << name.toStdString();
        EXPECT_EQ(back.text(0, name), value) << name.toStdString();
    }
}

TEST_P(ProcessLogDb, ErasedCellIsClearedAndTheDateKept)
{
    const QString code = newLog();
    ASSERT_TRUE(logUpdate(*db, kKey, code,
                          {{u"INSPT_DT"_s, u"2026-12-14"_s},
                           {u"V_DIV"_s, u"1"_s},
                           {u"LOTNO"_s, u"L-1214"_s},
                           {u"CARRYT_MEMO"_s, u"90분 이내"_s},
                           {u"SOLID_C_M"_s, u"1.2"_s}})
                    .ok());
    // The user empties the lot, the memo and the solids ratio: the document carries none of them.
    ASSERT_TRUE(logUpdate(*db, kKey, code, {{u"V_DIV"_s, u"1"_s}, {u"LOTSIZE"_s, u"300"_s}}).ok());
    const qcdb::RowSet back = logRead(*db, kKey, code);
    ASSERT_EQ(back.size(), 1);
    // Qt treats a null and an empty string as equal, so this holds whichever of the two a backend
    // returns for a cleared cell.
    EXPECT_EQ(back.text(0, u"LOTNO"_s), QString());
    EXPECT_EQ(back.text(0, u"CARRYT_MEMO"_s), QString());
    EXPECT_EQ(back.text(0, u"SOLID_C_M"_s), QString());
    EXPECT_EQ(back.text(0, u"LOTSIZE"_s), u"300"_s);
    EXPECT_EQ(back.text(0, u"INSPT_DT"_s), u"2026-12-14"_s);
}

TEST_P(ProcessLogDb, ListedNewestFirstAndDeleted)
{
    const QString first = newLog();
    const QString second = newLog(first);
    // Each log gets a field the other lacks, MER_NM here and LOTSIZE in the second, so the page
    // also shows that values stay with their own row.
    ASSERT_TRUE(logUpdate(*db, kKey, first, {{u"INSPT_DT"_s, u"2026-12-01"_s}, {u"MER_NM"_s, u"최유진"_s}}).ok());
    ASSERT_TRUE(logUpdate(*db, kKey, second, {{u"INSPT_DT"_s, u"2026-12-02"_s}, {u"LOTSIZE"_s, u"450"_s}}).ok());
    qcdb::RowSet page = logListPage(*db, kKey, QString(), QString(), u"=NEXT"_s);
    ASSERT_EQ(page.size(), 2);
    EXPECT_EQ(page.text(0, u"IN_CD"_s), second);
    EXPECT_EQ(page.text(0, u"LOTSIZE"_s), u"450"_s);
    EXPECT_EQ(page.text(1, u"MER_NM"_s), u"최유진"_s);

    ASSERT_TRUE(logDelete(*db, kKey, second).ok());
    page = logListPage(*db, kKey, QString(), QString(), u"=NEXT"_s);
    ASSERT_EQ(page.size(), 1);
    EXPECT_EQ(page.text(0, u"IN_CD"_s), first);
    // The deleted log must be gone when read by its code as well, not just from the list.
    EXPECT_TRUE(logRead(*db, kKey, second).isEmpty());
}

TEST_P(ProcessLogDb, UpdateOfAnotherSiteChangesNothing)
{
    const QString code = newLog();
    // Only the site differs from kKey, so the code exists but not under this key. The update has
    // to report failure instead of succeeding with nothing changed.
    const LogKey other{kKey.dept, u"00002"_s, kKey.product};
    const SaveResult r = logUpdate(*db, other, code, {{u"LOTNO"_s, u"남의 로트"_s}});
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(logRead(*db, kKey, code).text(0, u"LOTNO"_s), QString());
}

} // namespace

// The TEST_P bodies above run only through this instantiation, which supplies the backends.
QC_INSTANTIATE_DB_SUITE(ProcessLogDb);

} // namespace plant_process_log_records_test
