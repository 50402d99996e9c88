#include "master/core/FtpClient.h"

#include "qcdb/core/SafeFileName.h"

#include <QRegularExpression>
#include <QStringList>

// The listing is the file server's answer: a name in it is a name of that folder only. One that is not a plain name
// (empty, "..", a folder part) is left out, so that no browse or download follows it out of the folder.
QList<FtpEntry> FtpClient::parseListing(const QByteArray& text, const QDate& today)
{
    static const QRegularExpression line(
        R"(^([dl\-])([rwxsStT\-]{3})([rwxsStT\-]{3})([rwxsStT\-]{3})\S*\s+\d+\s+(\S+)\s+(\S+)\s+(\d+)\s+)"
        R"((\w{3})\s+(\d{1,2})\s+(\d{1,2}:\d{2}|\d{4})\s+(.+)$)");
    static const QStringList months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    QList<FtpEntry> out;
    for (const QByteArray& raw : text.split('\n')) {
        const QString s = QString::fromUtf8(raw).trimmed();
        const QRegularExpressionMatch m = line.match(s);
        if (!m.hasMatch())
            continue;
        FtpEntry e;
        e.isDir = m.captured(1) == QStringLiteral("d");
        e.permissions = m.captured(2) + m.captured(3) + m.captured(4);
        e.owner = m.captured(5);
        e.group = m.captured(6);
        e.size = m.captured(7).toLongLong();
        const int month = months.indexOf(m.captured(8)) + 1;
        const int day = m.captured(9).toInt();
        const QString yt = m.captured(10);
        if (yt.contains(':')) {
            int year = today.year();
            // A date without a year lies within the last twelve months.
            if (QDate(year, qMax(1, month), day) > today.addDays(1))
                --year;
            e.modified = QDateTime(QDate(year, qMax(1, month), day), QTime::fromString(yt, QStringLiteral("h:mm")));
        } else {
            e.modified = QDateTime(QDate(yt.toInt(), qMax(1, month), day), QTime(0, 0));
        }
        e.name = m.captured(11);
        if (m.captured(1) == QStringLiteral("l")) {
            const int arrow = e.name.indexOf(QStringLiteral(" -> "));
            if (arrow > 0)
                e.name = e.name.left(arrow);
        }
        if (qcdb::safeFileName(e.name) != e.name)
            continue;
        out << e;
    }
    return out;
}
