// Damaged Paradox and Access files are read in the helper process: whatever the library does with them (loop for
// ever, read past its buffers, follow a null pointer), the program gets one message naming the file and goes on.
#include "common/JetWriter.h"
#include "common/ParadoxWriter.h"
#include "common/TestDb.h"
#include "erpdb/core/AccessReader.h"
#include "erpdb/core/ParadoxTable.h"
#include "erpdb/core/ReaderProcess.h"
#include "erpdb/core/ReaderProtocol.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace erpdb_damaged_source_files_test {

namespace {

using namespace erpdb;

QString damagedFolder()
{
    const QString dir = qctest::tempDir() + "/damaged";
    QDir().mkpath(dir);
    return dir;
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

void patch(const QString& path, qint64 at, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_LT(at + bytes.size(), f.size() + 1);
    f.seek(at);
    f.write(bytes);
}

// A month's batches and the closed days, as a controller's Access file holds them.
void writeControllerFile(const QString& path)
{
    qctest::JetTable batches{"Batch20260310",
                             {{"B_NO", qctest::JetType::Long},
                              {"B_NAME", qctest::JetType::Text, 30},
                              {"B_QTY", qctest::JetType::Double},
                              {"B_DATE", qctest::JetType::Date}},
                             {}};
    for (int i = 0; i < 40; ++i)
        batches.rows << QVariantList{i, QStringLiteral("배합%1").arg(i), 1.5 * i,
                                     QDateTime(QDate(2026, 3, 10), QTime(8, i, 0))};
    const qctest::JetTable days{"DayClose", {{"D_DATE", qctest::JetType::Text, 10}}, {{QStringLiteral("2026-03-10")}}};
    ASSERT_EQ(qctest::writeJetFile(path, {batches, days}), QString());
}

// A table of two fields, 30 and 4 bytes.
void writeParadoxFile(const QString& path)
{
    QString error;
    ASSERT_TRUE(qctest::writeParadoxTable(
        path, {{"Ggname", qctest::ParadoxType::Alpha, 30}, {"YJNUM", qctest::ParadoxType::Long}},
        {{QStringLiteral("가나건설"), 7}, {QStringLiteral("대한"), 8}}, &error))
        << error.toStdString();
}

struct DamagedCase
{
    const char* name;
    const char* file;
    std::function<void(const QString& path)> write;
    std::function<SourceRead(const QString& path)> read;
    QString says; // the part of the message after the file's name
};

} // namespace

TEST(DamagedSourceFiles, EachGivesOneMessageNamingTheFileAndTheProgramGoesOn)
{
    const QString dir = damagedFolder();
    const auto paradox = [](const QString& path) { return readParadoxTable(path); };
    const auto access = [](const QString& path) { return readAccessTable(path, QStringLiteral("Batch20260310")); };
    const QList<DamagedCase> cases = {
        // 108 bytes of a header that promises a header of 2 KB and a first block far beyond: pxlib's open never ends.
        {"paradox header longer than the file", "loop.db",
         [](const QString& path) {
             QByteArray b(108, '\0');
             b[0x00] = 1;    // record size 1
             b[0x03] = 0x08; // header size 0x0800
             b[0x05] = 1;    // blocks of 1 KB
             b[0x0F] = 0x27; // first block 0x2700
             b[0x28] = char(0xF5);
             b[0x39] = 0x0C; // version 7
             writeBytes(path, b);
         },
         paradox,
         QStringLiteral(" 파일을 읽을 수 없습니다. 파일이 손상되었거나 파라독스 테이블이 아닙니다. 머리부의 "
                        "크기(2048)가 파일과 맞지 않습니다.")},
        // The first field claims 255 bytes of a record of 34: pxlib would cut the fields past the record's buffer.
        {"paradox field lengths beyond the record", "fields.db",
         [](const QString& path) {
             writeParadoxFile(path);
             patch(path, 0x78 + 1, QByteArray(1, char(0xFF)));
         },
         paradox,
         QStringLiteral(" 파일을 읽을 수 없습니다. 파일이 손상되었거나 파라독스 테이블이 아닙니다. 필드 길이의 "
                        "합(259)이 자료 크기(34)보다 큽니다.")},
        // A block size no Paradox version writes.
        {"paradox block size", "block.db",
         [](const QString& path) {
             writeParadoxFile(path);
             patch(path, 0x05, QByteArray(1, char(5)));
         },
         paradox,
         QStringLiteral(" 파일을 읽을 수 없습니다. 파일이 손상되었거나 파라독스 테이블이 아닙니다. 블록 크기(5KB)가 "
                        "올바르지 않습니다.")},
        // More records than the file's blocks can hold.
        {"paradox record count", "count.db",
         [](const QString& path) {
             writeParadoxFile(path);
             patch(path, 0x06, QByteArray("\xFF\xFF\xFF\x7F", 4));
         },
         paradox,
         QStringLiteral(" 파일을 읽을 수 없습니다. 파일이 손상되었거나 파라독스 테이블이 아닙니다. 자료 "
                        "수(2147483647)가 블록에 들어갈 수 있는 수보다 많습니다.")},
        // The first data block names itself as the next one: pxlib's open walked the chain for ever.
        {"paradox block chain that turns back", "chain.db",
         [](const QString& path) {
             writeParadoxFile(path);
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::ReadOnly));
             const QByteArray head = f.read(4);
             const int headerSize = quint8(head[2]) | quint8(head[3]) << 8;
             f.close();
             patch(path, headerSize, QByteArray("\x01\x00", 2));
         },
         paradox,
         QStringLiteral(" 파일을 읽을 수 없습니다. 파일이 손상되었거나 파라독스 테이블이 아닙니다. 블록 연결이 "
                        "끊겼거나 되돌아갑니다 (2번째 블록).")},
        // The tables' definition pages point at a usage map that is not there: libmdb follows a null pointer.
        {"access usage map", "bpprod.mdb",
         [](const QString& path) {
             writeControllerFile(path);
             for (const qint64 page : {4, 6})
                 patch(path, page * 4096 + 55, QByteArray(1, char(0xFF)));
         },
         access, QStringLiteral(" 파일을 읽을 수 없습니다. 파일이 손상되었습니다.")},
        {"access usage map through a statement", "bpprod2.mdb",
         [](const QString& path) {
             writeControllerFile(path);
             for (const qint64 page : {4, 6})
                 patch(path, page * 4096 + 55, QByteArray(1, char(0xFF)));
         },
         [](const QString& path) {
             return readAccessSelect(path, QStringLiteral("SELECT B_NO FROM DayClose WHERE D_DATE = ?"),
                                     {QStringLiteral("2026-03-10")});
         },
         QStringLiteral(" 파일을 읽을 수 없습니다. 파일이 손상되었습니다.")},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir + "/" + c.file;
        c.write(path);
        QElapsedTimer clock;
        clock.start();
        const SourceRead read = c.read(path);
        // The limit is the user's, not a speed: a damaged file may not hold the program longer than this.
        EXPECT_LT(clock.elapsed(), 10500);
        EXPECT_EQ(read.message, path + c.says);
        EXPECT_TRUE(read.table.rows.isEmpty());
    }
    // The same files, undamaged, still read through the helper.
    writeParadoxFile(dir + "/whole.db");
    const SourceRead whole = readParadoxTable(dir + "/whole.db");
    ASSERT_TRUE(whole.ok()) << whole.message.toStdString();
    EXPECT_EQ(whole.table.columns, (QStringList{"Ggname", "YJNUM"}));
    EXPECT_EQ(whole.table.rows, (QList<QStringList>{{"가나건설", "7"}, {"대한", "8"}}));
    writeControllerFile(dir + "/whole.mdb");
    const SourceRead day = readAccessTable(dir + "/whole.mdb", QStringLiteral("DayClose"));
    ASSERT_TRUE(day.ok()) << day.message.toStdString();
    EXPECT_EQ(day.table.rows, (QList<QStringList>{{"2026-03-10"}}));
}

// pxlib's typed getters copy as many bytes as the header gives a field into a value of the type's size: a header that
// gives a type any other length is refused before pxlib reads it, whichever type it is.
TEST(DamagedSourceFiles, AParadoxFieldLongerOrShorterThanItsTypeIsRefused)
{
    using qctest::ParadoxType;
    const QString path = damagedFolder() + "/types.db";
    const QList<qctest::ParadoxField> fields = {
        {"NAME", ParadoxType::Alpha, 10}, {"S", ParadoxType::Short},    {"L", ParadoxType::Long},
        {"D", ParadoxType::Date},         {"T", ParadoxType::Time},     {"A", ParadoxType::AutoInc},
        {"N", ParadoxType::Number},       {"C", ParadoxType::Currency}, {"TS", ParadoxType::Timestamp},
        {"B", ParadoxType::Logical},      {"BCD", ParadoxType::Bcd, 0},
    };
    const QVariantList row = {QStringLiteral("가나"),
                              7,
                              70000,
                              QDate(2026, 3, 10),
                              QTime(8, 30),
                              5,
                              2.5,
                              1200.0,
                              QDateTime(QDate(2026, 3, 10), QTime(9, 0)),
                              true,
                              QVariant()};
    const auto write = [&] {
        QString error;
        ASSERT_TRUE(qctest::writeParadoxTable(path, fields, {row}, &error)) << error.toStdString();
    };
    // Undamaged, every type reads (a BCD field without decimal places among them).
    write();
    const SourceRead whole = readParadoxTable(path);
    ASSERT_TRUE(whole.ok()) << whole.message.toStdString();
    EXPECT_EQ(whole.table.rows, (QList<QStringList>{{"가나", "7", "70000", "2026-03-10", "08:30:00", "5", "2.5", "1200",
                                                     "2026-03-10 09:00:00", "True", ""}}));

    struct Case
    {
        int field; // 1-based, as the message counts
        int length;
        QString says;
    };
    const QList<Case> cases = {
        {1, 0, QStringLiteral("1번째 필드의 길이가 0입니다.")},
        {2, 4, QStringLiteral("2번째 필드의 길이(4)가 그 형식의 길이(2)와 다릅니다.")},
        {3, 6, QStringLiteral("3번째 필드의 길이(6)가 그 형식의 길이(4)와 다릅니다.")},
        {3, 2, QStringLiteral("3번째 필드의 길이(2)가 그 형식의 길이(4)와 다릅니다.")},
        {4, 8, QStringLiteral("4번째 필드의 길이(8)가 그 형식의 길이(4)와 다릅니다.")},
        {5, 3, QStringLiteral("5번째 필드의 길이(3)가 그 형식의 길이(4)와 다릅니다.")},
        {6, 6, QStringLiteral("6번째 필드의 길이(6)가 그 형식의 길이(4)와 다릅니다.")},
        {7, 30, QStringLiteral("7번째 필드의 길이(30)가 그 형식의 길이(8)와 다릅니다.")},
        {8, 30, QStringLiteral("8번째 필드의 길이(30)가 그 형식의 길이(8)와 다릅니다.")},
        {9, 9, QStringLiteral("9번째 필드의 길이(9)가 그 형식의 길이(8)와 다릅니다.")},
        {10, 2, QStringLiteral("10번째 필드의 길이(2)가 그 형식의 길이(1)와 다릅니다.")},
        {11, 40, QStringLiteral("11번째 필드(BCD)의 소수 자릿수(40)가 32자리를 넘습니다.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says.toStdString());
        write();
        // The field list of a version 4 and later header starts at 0x78: type, then length, for each field.
        patch(path, 0x78 + 2 * (c.field - 1) + 1, QByteArray(1, char(c.length)));
        const SourceRead read = readParadoxTable(path);
        EXPECT_EQ(read.message,
                  path + QStringLiteral(" 파일을 읽을 수 없습니다. 파일이 손상되었거나 파라독스 테이블이 아닙니다. ") +
                      c.says);
        EXPECT_TRUE(read.table.rows.isEmpty());
    }
}

// A read that did not come back whole says what happened: a helper that fell silent (before or after some rows), an
// answer over the cap, a helper that broke off; a large file that keeps coming is no longer called damaged for taking
// long.
TEST(DamagedSourceFiles, AReadThatFailsSaysWhatHappened)
{
    const auto run = [](qcdb::HelperRun::Outcome outcome, const QByteArray& output) {
        qcdb::HelperRun r;
        r.outcome = outcome;
        r.output = output;
        return r;
    };
    const QByteArray columns = readerColumnsLine({"A"});
    const QByteArray rows = columns + readerRowLine({"1"}) + readerRowLine({"2"});
    const struct
    {
        const char* name;
        qcdb::HelperRun run;
        QString says;
    } cases[] = {
        {"silent from the start", run(qcdb::HelperRun::Silent, {}),
         QStringLiteral("10초 동안 응답이 없어 중단했습니다. 파일이 손상되었을 수 있습니다.")},
        {"silent after its columns", run(qcdb::HelperRun::Silent, columns),
         QStringLiteral("10초 동안 응답이 없어 중단했습니다. 파일이 손상되었을 수 있습니다.")},
        {"silent after two rows", run(qcdb::HelperRun::Silent, rows),
         QStringLiteral("2행을 읽은 뒤 10초 동안 더 읽지 못해 중단했습니다. 파일이 손상되었을 수 있습니다.")},
        {"too large", run(qcdb::HelperRun::TooLarge, rows), QStringLiteral("자료가 너무 많습니다 (512MB를 넘습니다).")},
        {"broke off", run(qcdb::HelperRun::Crashed, rows), QStringLiteral("파일이 손상되었습니다.")},
        {"an answer cut off", run(qcdb::HelperRun::Finished, rows), QStringLiteral("파일이 손상되었습니다.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readerFailureText(c.run), c.says);
    }
}

// The helper's answer: texts with tabs, line ends and backslashes come back as they were; an answer cut off (the
// helper died while writing) or of an unknown kind is no answer, so that no half table reaches an import.
TEST(DamagedSourceFiles, TheHelpersAnswerIsTakenWholeOrNotAtAll)
{
    const QStringList columns{"이름", "a\tb", ""};
    const QList<QStringList> rows{{"x\\y", "line\nbreak\r", ""}, {"", "", "끝\\t"}};
    QByteArray answer = readerColumnsLine(columns);
    for (const QStringList& r : rows)
        answer += readerRowLine(r);
    answer += readerEndLine();

    SourceRead read;
    read.table.source = "f.db";
    ASSERT_TRUE(parseReaderAnswer(answer, &read));
    EXPECT_TRUE(read.ok());
    EXPECT_EQ(read.table.source, "f.db");
    EXPECT_EQ(read.table.columns, columns);
    EXPECT_EQ(read.table.rows, rows);

    SourceRead failed;
    ASSERT_TRUE(parseReaderAnswer(readerMessageLine("f.db 테이블이 없습니다.\n둘째 줄") + readerEndLine(), &failed));
    EXPECT_EQ(failed.message, "f.db 테이블이 없습니다.\n둘째 줄");

    const QList<QByteArray> broken = {
        answer.left(answer.size() - 2),                      // no end line
        readerColumnsLine(columns) + readerRowLine(rows[0]), // no end line at all
        answer.left(answer.indexOf('\n') + 5),               // a row cut inside
        "X\tx\n" + readerEndLine(),                          // a line of no known kind
        "Rx\n" + readerEndLine(),                            // no tab after the kind
        QByteArray(),
    };
    for (const QByteArray& b : broken) {
        SourceRead r;
        r.table.rows << QStringList{"kept?"};
        EXPECT_FALSE(parseReaderAnswer(b, &r)) << b.toStdString();
    }
}

} // namespace erpdb_damaged_source_files_test
