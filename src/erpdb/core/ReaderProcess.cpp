/*
 * Runs the helper on one file and turns whatever comes of it into a SourceRead. runReader hands
 * the helper its limits, gives its output to parseReaderAnswer and, when there is no whole answer,
 * builds the message with readerFailureText. The progress callback is shared state of the process:
 * it has to be set before the read that is to report.
 */
#include "erpdb/core/ReaderProcess.h"

#include "erpdb/core/ReaderProtocol.h"
#include "qcdb/core/HelperProgram.h"

#include <QDir>
#include <QElapsedTimer>

#include <algorithm>

namespace erpdb {

namespace {

ReadProgress& readProgress()
{
    static ReadProgress progress;
    return progress;
}

} // namespace

void setReadProgress(ReadProgress progress)
{
    readProgress() = std::move(progress);
}

QString readerFailureText(const qcdb::HelperRun& run)
{
    switch (run.outcome) {
    case qcdb::HelperRun::Finished:
    // A helper that finished without a whole answer is told like a crashed one, by the text after
    // the switch.
    case qcdb::HelperRun::Crashed:
        break;
    case qcdb::HelperRun::NotStarted:
        return QStringLiteral("파일을 읽는 도우미 프로그램(%1)을 실행할 수 없습니다.")
            .arg(QDir::toNativeSeparators(qcdb::helperProgram()));
    case qcdb::HelperRun::TimedOut:
    case qcdb::HelperRun::Silent: {
        const qsizetype rows = std::max<qsizetype>(0, run.output.count('\n') - 1); // after the columns' line
        return rows > 0 ? QStringLiteral(
                              "%1행을 읽은 뒤 %2초 동안 더 읽지 못해 중단했습니다. 파일이 손상되었을 수 있습니다.")
                              .arg(rows)
                              .arg(kReaderSeconds)
                        : QStringLiteral("%1초 동안 응답이 없어 중단했습니다. 파일이 손상되었을 수 있습니다.")
                              .arg(kReaderSeconds);
    }
    case qcdb::HelperRun::TooLarge:
        return QStringLiteral("자료가 너무 많습니다 (%1MB를 넘습니다).").arg(kMaxAnswerBytes / (1024 * 1024));
    }
    return QStringLiteral("파일이 손상되었습니다.");
}

SourceRead runReader(const QStringList& arguments, const QString& file, const QByteArray& input)
{
    SourceRead read;
    read.table.source = file;
    qcdb::HelperLimits limits;
    limits.silentMs = kReaderSeconds * 1000;
    limits.maxOutput = kMaxAnswerBytes;
    QElapsedTimer clock;
    clock.start();
    qint64 toldAt = -1;
    // With no callback set the condition is false and limits.progress stays unset.
    if (const ReadProgress& progress = readProgress()) {
        // A line of the answer is a row (after the columns' line): told after the first second, four times a second.
        limits.progress = [&](const QByteArray& output) {
            // With calls at 900, 1000, 1100 and 1260 ms, the ones at 1000 and 1260 are told.
            if (clock.elapsed() < 1000 || (toldAt >= 0 && clock.elapsed() - toldAt < 250))
                return;
            toldAt = clock.elapsed();
            progress(file, std::max<qint64>(0, output.count('\n') - 1));
        };
    }
    const qcdb::HelperRun run = qcdb::runHelper(arguments, input, limits);
    // The closing -1 is sent just when a row count was told before, so a short read stays silent.
    if (toldAt >= 0)
        readProgress()(file, -1);
    // A failure the helper itself reports with an M line is a whole answer too, and its message is
    // returned unchanged.
    if (run.outcome == qcdb::HelperRun::Finished && parseReaderAnswer(run.output, &read))
        return read;
    read = SourceRead{};
    read.table.source = file;
    read.message = file + QStringLiteral(" 파일을 읽을 수 없습니다. ") + readerFailureText(run);
    return read;
}

} // namespace erpdb
