#include "erpdb/core/ReaderProcess.h"

#include "erpdb/core/ReaderProtocol.h"
#include "qcdb/core/HelperProgram.h"

#include <QDir>

namespace erpdb {

namespace {

// More than any table of a plant's program holds; beyond it the helper is stopped rather than the program filled.
constexpr qsizetype kMaxAnswerBytes = qsizetype(512) * 1024 * 1024;

} // namespace

SourceRead runReader(const QStringList& arguments, const QString& file, const QByteArray& input)
{
    SourceRead read;
    read.table.source = file;
    const qcdb::HelperRun run = qcdb::runHelper(arguments, input, kReaderSeconds * 1000, kMaxAnswerBytes);
    QString why;
    switch (run.outcome) {
    case qcdb::HelperRun::Finished:
        if (parseReaderAnswer(run.output, &read))
            return read;
        why = QStringLiteral("파일이 손상되었습니다.");
        break;
    case qcdb::HelperRun::NotStarted:
        why = QStringLiteral("파일을 읽는 도우미 프로그램(%1)을 실행할 수 없습니다.")
                  .arg(QDir::toNativeSeparators(qcdb::helperProgram()));
        break;
    case qcdb::HelperRun::TimedOut:
        why = QStringLiteral("%1초 안에 읽지 못해 중단했습니다. 파일이 손상되었을 수 있습니다.").arg(kReaderSeconds);
        break;
    case qcdb::HelperRun::TooLarge:
        why = QStringLiteral("자료가 너무 많습니다.");
        break;
    case qcdb::HelperRun::Crashed:
        why = QStringLiteral("파일이 손상되었습니다.");
        break;
    }
    read = SourceRead{};
    read.table.source = file;
    read.message = file + QStringLiteral(" 파일을 읽을 수 없습니다. ") + why;
    return read;
}

} // namespace erpdb
