// The outside readers' fuzz corpora (test/reader/corpus/<reader>; how to run a fuzzer: fuzz/*FuzzTarget.cpp) replayed
// here, so that CI runs them under the sanitizers. The seeds are small files of each kind, whole and damaged; an
// input a fuzzer found is added beside them.
#include "ReaderFuzz.h"
#include "common/JetWriter.h"
#include "common/ParadoxWriter.h"
#include "common/TestDb.h"
#include "qcdb/core/Cp949.h"

#include <QDateTime>
#include <QDirIterator>

#include <gtest/gtest.h>

#include <functional>

namespace reader_reader_fuzz_replay_test {

namespace {

using Check = std::function<QString(const std::uint8_t*, std::size_t)>;

// A file that cannot be opened gives the same empty array as an empty file, so replay still hands
// it to the reader's check, as zero bytes.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QC_WRITE_READER_CORPUS=<folder> writes the seeds there (one folder per reader), as the committed ones were written.
void writeSeeds(const QString& root)
{
    const QString px = root + "/paradox", mdb = root + "/access", ship = root + "/shipment", batch = root + "/batch";
    for (const QString& d : {px, mdb, ship, batch})
        QDir().mkpath(d);
    QString error;
    qctest::writeParadoxTable(
        px + "/seed-table.db",
        {{"Ggname", qctest::ParadoxType::Alpha, 30},
         {"YJNUM", qctest::ParadoxType::Long},
         {"QTY", qctest::ParadoxType::Number},
         {"DAY", qctest::ParadoxType::Date}},
        {{QStringLiteral("가나건설"), 7, 6.5, QDate(2026, 3, 10)}, {QVariant(), 8, 1.25, QDate()}}, &error);
    // The row list starts empty and is filled by the loop below; its last row (i = 2) holds 2,
    // "배합2", 3.0 and 08:02.
    qctest::JetTable batches{"Batch20260310",
                             {{"B_NO", qctest::JetType::Long},
                              {"B_NAME", qctest::JetType::Text, 30},
                              {"B_QTY", qctest::JetType::Double},
                              {"B_DATE", qctest::JetType::Date}},
                             {}};
    for (int i = 0; i < 3; ++i)
        batches.rows << QVariantList{i, QStringLiteral("배합%1").arg(i), 1.5 * i,
                                     QDateTime(QDate(2026, 3, 10), QTime(8, i, 0))};
    qctest::writeJetFile(
        mdb + "/seed-day.mdb",
        {batches, {"DayClose", {{"D_DATE", qctest::JetType::Text, 10}}, {{QStringLiteral("2026-03-10")}}}});
    // Truncate matters when seeds are written over older ones: without it a shorter seed would
    // keep the tail of the longer file before it.
    auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(bytes);
    };
    // The padding lines up in CP949 bytes, where a Hangul syllable takes two, so the text is
    // converted before it is written. The second record stops right after its name.
    write(ship + "/seed-fixed.txt", qcdb::toCp949(QStringLiteral("001가나건설                      현장 1           "
                                                                 "              25-24-150 6.5\r\n002대한\r\n")));
    // The third field holds a comma inside quotes in both lines: splitting at every comma would
    // give five fields instead of four.
    write(ship + "/seed-delimited.txt",
          qcdb::toCp949(QStringLiteral("순번,거래처,\"현장, 동\",출하량\r\n1,가나,\"A, 1\",6\r\n")));
    // No heading line here, and the rows differ in length: six fields in the first, the last one
    // empty, and four in the second.
    write(ship + "/seed-cut.txt", qcdb::toCp949(QStringLiteral("12;고객;현장;x;6.5;\r\n13;\"a\";;\r\n")));
    const QByteArray line =
        "001Z0101093015    000101025012342524150  24010980000000000790000003300000000000001700000000000"
        "0033000000000000000035000000100000";
    // Three records: the whole line; the same length with bytes 24 to 27 ("0250") replaced by
    // "12a4", so a letter stands among digits and nothing after it shifts; and a line cut after 40
    // bytes.
    write(batch + "/seed-day.dat",
          line + "\r\n" + line.left(24) + "12a4" + line.mid(28) + "\r\n" + line.left(40) + "\r\n");
}

// A check returns an empty string when the reader held and a description when it did not. EXPECT
// rather than ASSERT lets the remaining inputs run after a failure, each named by its path.
void replay(const QString& reader, const Check& check)
{
    const QString corpus = QC_SOURCE_DIR + QStringLiteral("/test/reader/corpus/") + reader;
    int replayed = 0;
    for (QDirIterator it(corpus, QDir::Files); it.hasNext();) {
        const QString path = it.next();
        const QByteArray bytes = fileBytes(path);
        EXPECT_EQ(check(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())), QString())
            << path.toStdString();
        ++replayed;
    }
    // A missing or empty corpus folder would otherwise pass without having tested anything.
    EXPECT_GT(replayed, 0) << corpus.toStdString();
}

} // namespace

TEST(ReaderFuzzCorpus, EveryReaderHoldsOnItsCorpus)
{
    // The seeds go to the given folder, while the replay below still reads the corpus in the
    // source tree; new seeds are replayed in this run only if the variable names that corpus
    // folder.
    if (const QString seeds = qEnvironmentVariable("QC_WRITE_READER_CORPUS"); !seeds.isEmpty())
        writeSeeds(seeds);
    // Each name is also the corpus folder's name, so it must match the folders that writeSeeds
    // creates.
    const QList<std::pair<QString, Check>> readers = {
        {"paradox", readerfuzz::paradox},
        {"access", readerfuzz::access},
        {"shipment", readerfuzz::shipmentText},
        {"batch", readerfuzz::batchText},
    };
    for (const auto& [name, check] : readers) {
        SCOPED_TRACE(name.toStdString());
        replay(name, check);
    }
}

} // namespace reader_reader_fuzz_replay_test
