/*
 * Accepts or refuses a file name by one rule and joins accepted names to a folder; fileInFolder
 * puts its name through safeFileName first, so both refuse the same names with the same message.
 */
#include "qcdb/core/SafeFileName.h"

#include <QDir>

namespace qcdb {

QString safeFileName(const QString& name, QString* error)
{
    // The checks see the trimmed name, and its length counts in UTF-8 bytes: 90 Hangul syllables
    // take 270 and are refused.
    const QString n = name.trimmed();
    // Dots alone name the folder itself or its parent (Windows drops trailing dots: "..." is ".." there).
    bool plain = !n.isEmpty() && n.count(u'.') != n.size() && n.toUtf8().size() <= 255;
    for (const QChar c : n)
        plain = plain && c != u'/' && c != u'\\' && c != u':' && c.unicode() >= 0x20 && c.unicode() != 0x7f;
    if (plain)
        return n;
    if (error) {
        QString shown = name;
        for (QChar& c : shown)
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                c = u'?';
        *error = n.isEmpty() ? QStringLiteral("파일 이름이 없습니다.")
                             : QStringLiteral("파일 이름이 올바르지 않습니다: %1\n폴더나 드라이브가 들어간 이름은 "
                                              "사용할 수 없습니다.")
                                   .arg(shown.left(120));
    }
    return {};
}

QString fileInFolder(const QString& folder, const QString& name, QString* error)
{
    const QString n = safeFileName(name, error);
    if (n.isEmpty())
        return {};
    QString dir = folder;
    dir.replace(u'\\', u'/');
    // An empty folder gives the bare name, a relative path.
    return dir.isEmpty() ? n : QDir(dir).filePath(n);
}

} // namespace qcdb
