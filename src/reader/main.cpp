// qcreader: the program's helper for files parsed by libraries it does not control (Paradox tables through pxlib,
// Access files through libmdb) and for the first answer of a server whose client library has no time limit. It runs
// as a child of the program with a memory and CPU limit of its own; whatever a damaged file or a silent server does to
// it, the program only sees it end without its answer and says so. It writes its answer on standard output in the
// form of erpdb/core/ReaderProtocol.h.
//
//   qcreader paradox <file>
//   qcreader access <file> <table> [<column> <value>]…
//   qcreader connect          (driver, database, host, port, user, password, options: one line each on standard input)
#include "erpdb/core/ReaderProtocol.h"
#include "reader/AccessFile.h"
#include "reader/ParadoxFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTextStream>

#include <sys/resource.h>

#include <cstdio>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

#if defined(__SANITIZE_ADDRESS__) || (defined(__has_feature) && __has_feature(address_sanitizer))
} // namespace
// The libraries keep their catalogues until the process ends; in a sanitized build the helper's exit code must still
// say only whether the read finished, so leaks are not reported here (the sanitized suites report them in-process).
extern "C" int __lsan_is_turned_off()
{
    return 1;
}
namespace {
#endif

// A damaged file may make a library allocate without end or spin: both end the helper, not the program. The program
// stops a helper that hands back nothing for a while; the CPU limit is for one that spins while writing, and leaves a
// large table on a slow machine the time it needs. (The sanitizers reserve terabytes of address space, so a sanitized
// build keeps only the CPU limit.)
void limitSelf()
{
    rlimit cpu{300, 301};
    setrlimit(RLIMIT_CPU, &cpu);
    rlimit core{0, 0};
    setrlimit(RLIMIT_CORE, &core);
    if (!kSanitized) {
        const rlim_t bytes = rlim_t(1024) * 1024 * 1024;
        rlimit as{bytes, bytes};
        setrlimit(RLIMIT_AS, &as);
    }
}

void write(const QByteArray& bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

// Columns and rows are written as they are read (the program stops a helper that hands back nothing for a while);
// a read that fails after some rows ends with its message, and the program then keeps none of them.
const reader::RowSink& streamed()
{
    static const reader::RowSink sink{
        [](const QStringList& columns) { write(erpdb::readerColumnsLine(columns)); },
        [](const QStringList& row) { write(erpdb::readerRowLine(row)); },
    };
    return sink;
}

void answer(const erpdb::SourceRead& read)
{
    if (!read.ok())
        write(erpdb::readerMessageLine(read.message));
    write(erpdb::readerEndLine());
    std::fflush(stdout);
}

int connect()
{
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return 2;
    QStringList lines;
    for (int i = 0; i < 7; ++i) {
        QString line = QString::fromUtf8(in.readLine());
        if (line.endsWith(u'\n'))
            line.chop(1);
        lines << line;
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(lines[0], QStringLiteral("probe"));
        db.setDatabaseName(lines[1]);
        if (!lines[2].isEmpty())
            db.setHostName(lines[2]);
        if (lines[3].toInt() > 0)
            db.setPort(lines[3].toInt());
        db.setUserName(lines[4]);
        db.setPassword(lines[5]);
        db.setConnectOptions(lines[6]);
        if (db.open()) {
            write(erpdb::readerEndLine());
            db.close();
        } else {
            write(erpdb::readerMessageLine(db.lastError().text().trimmed()));
            write(erpdb::readerEndLine());
        }
        std::fflush(stdout);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("probe"));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    limitSelf();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString mode = args.value(0);
    if (mode == QLatin1String("paradox") && args.size() == 2) {
        answer(reader::readParadoxFile(args[1], &streamed()));
        return 0;
    }
    if (mode == QLatin1String("access") && args.size() >= 3 && args.size() % 2 == 1) {
        QList<erpdb::AccessFilter> filters;
        for (int i = 3; i + 1 < args.size(); i += 2)
            filters.append({args[i], args[i + 1]});
        answer(reader::readAccessFile(args[1], args[2], filters, &streamed()));
        return 0;
    }
    if (mode == QLatin1String("connect") && args.size() == 1)
        return connect();
    std::fprintf(stderr, "qcreader paradox <file> | access <file> <table> [<column> <value>]... | connect\n");
    return 2;
}
