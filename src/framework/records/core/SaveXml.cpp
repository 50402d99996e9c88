#include "framework/records/core/SaveXml.h"

#include "qcdb/core/Cp949.h"
#include "qcdb/core/SaveDocument.h"
#include "widgets/core/GridTable.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryFile>

#include <cstdio>

namespace {

const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"EUC-KR\" ?>";

// The value as the document carries it: characters the code page or XML cannot carry travel as our own references
// (encodeSaveValue), the rest exactly as typed.
QString valueText(const QString& typed, const QString& mode)
{
    const QString value = qcdb::encodeSaveValue(typed);
    if (mode.compare("NOTCDATA", Qt::CaseInsensitive) == 0) {
        QString v = value;
        v.replace("&", "&amp;");
        v.replace(">", "&gt;");
        v.replace("<", "&lt;");
        v.replace("\"", "&quot;");
        return v;
    }
    // "]]>" would end the section early: close it between "]]" and ">" and open a new one.
    QString v = value;
    v.replace("]]>", "]]]]><![CDATA[>");
    return "<![CDATA[" + v + "]]>";
}

QString fieldLine(const QString& name, const QString& value, const QString& mode)
{
    return "<" + name + ">" + valueText(value, mode) + "</" + name + ">";
}

struct Range
{
    int firstRow, lastRow, firstCol, lastCol;
};

Range savedRange(const GridTable& g)
{
    if (g.saveFixedCells())
        return {0, g.rowCount() - 1, 0, g.colCount() - 1};
    return {g.fixedRows(), g.rowCount() - 1 - g.footerRows(), g.fixedCols(), g.colCount() - 1 - g.fixedRightCols()};
}

QByteArray finish(const QStringList& lines)
{
    return qcdb::toCp949(lines.join("\r\n") + "\r\n");
}

} // namespace

QByteArray SaveXml_Flat(const GridTable& grid, const QString& rootName, const QString& recordName,
                        const QStringList* elementNames, const QString& mode)
{
    QStringList lines{kDeclaration, "<" + rootName + ">"};
    const Range r = savedRange(grid);
    for (int row = r.firstRow; row <= r.lastRow; ++row) {
        lines << "<" + recordName + ">";
        for (int col = r.firstCol; col <= r.lastCol; ++col) {
            const QString text = grid.cellText(col, row);
            if (text.isEmpty())
                continue;
            const int k = col - r.firstCol;
            const QString name =
                elementNames && k < elementNames->size() ? elementNames->at(k) : "FIELD" + QString::number(k);
            lines << fieldLine(name, text, mode);
        }
        lines << "</" + recordName + ">";
    }
    lines << "</" + rootName + ">";
    return finish(lines);
}

QByteArray SaveXml_Grouped(const GridTable& grid, const QString& recordName, const QString& mode)
{
    QStringList lines{kDeclaration, "<QMXML>"};
    const Range r = savedRange(grid);
    QString open;
    bool isOpen = false;
    for (int row = r.firstRow; row <= r.lastRow; ++row) {
        const QString group = grid.cellText(0, row);
        if (!isOpen || group != open) {
            lines << "<" + group + ">";
            open = group;
            isOpen = true;
        }
        lines << "<" + recordName + ">";
        for (int col = r.firstCol + 1; col <= r.lastCol; ++col) {
            const QString text = grid.cellText(col, row);
            if (text.isEmpty())
                continue;
            lines << fieldLine(grid.cellHint(col, row), text, mode);
        }
        lines << "</" + recordName + ">";
        if (row == r.lastRow || grid.cellText(0, row + 1) != group) {
            lines << "</" + group + ">";
            isOpen = false;
        }
    }
    lines << "</QMXML>";
    return finish(lines);
}

void SaveXml_RemoveStaleTemporaries(const QString& folder)
{
    // A document is written to "<name>.xml.XXXXXX" and renamed over its file; a program killed in between leaves the
    // temporary behind. One older than a few minutes belongs to no save still running (another instance's included).
    static const QRegularExpression temporary(QStringLiteral("\\.xml\\.[A-Za-z0-9]{6}$"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-10 * 60);
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& f : files) {
        if (temporary.match(f.fileName()).hasMatch() && f.lastModified().toUTC() < before)
            QFile::remove(f.absoluteFilePath());
    }
}

bool SaveXml_WriteFile(const QString& fileName, const QByteArray& bytes, QString* error)
{
    {
        static QMutex mutex;
        static QSet<QString> swept;
        const QString folder = QFileInfo(fileName).absolutePath();
        QMutexLocker lock(&mutex);
        if (!swept.contains(folder)) {
            swept.insert(folder);
            SaveXml_RemoveStaleTemporaries(folder);
        }
    }
    // Written under a temporary name and renamed over the file, so that no reader meets half a document. It is not
    // forced to the disk: its procedure takes it from memory in the same call, and the database's commit is what must
    // outlast a power cut. A flush per document cost a disk sync each (ten for a new mix design), seconds on a slow
    // disk.
    QTemporaryFile f(fileName + QStringLiteral(".XXXXXX"));
    if (!f.open()) {
        if (error)
            *error = "Cannot Create file " + fileName;
        return false;
    }
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup |
                     QFile::ReadOther);
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    f.close();
    if (std::rename(QFile::encodeName(f.fileName()).constData(), QFile::encodeName(fileName).constData()) != 0) {
        if (error)
            *error = "Cannot Create file " + fileName;
        return false;
    }
    f.setAutoRemove(false); // it is the document now
    return true;
}

bool Grid_SaveXml(const GridTable& grid, const QString& fileName, const QString& rootName, const QString& recordName,
                  const QStringList* elementNames, const QString& mode, QString* error)
{
    return SaveXml_WriteFile(fileName, SaveXml_Flat(grid, rootName, recordName, elementNames, mode), error);
}

bool Grid_SaveQmXml(const GridTable& grid, const QString& fileName, const QString& recordName, const QString& mode,
                    QString* error)
{
    return SaveXml_WriteFile(fileName, SaveXml_Grouped(grid, recordName, mode), error);
}

QString ErrorCode_Message(int code)
{
    switch (code) {
    case 2000:
        return QStringLiteral("동일한 규격명,로트번호를 가진 자료가 존재합니다!");
    case 2001:
        return QStringLiteral("동일한 코드를 가진자료가 존재합니다!");
    case 2002:
        return QStringLiteral("동일한 예정No 가진자료가 존재합니다!");
    case 3000:
        return QStringLiteral("채번실패");
    case 3001:
        return QStringLiteral("프로그램등록오류");
    case 3002:
        return QStringLiteral("채번등록오류");
    case 5001:
        return QStringLiteral("동일한 설계번호가 존재합니다.");
    case 5002:
        return QStringLiteral("동일한 설계코드가 존재합니다.");
    case 5003:
        return QStringLiteral("동일한 일련번호가 존재합니다.");
    case 5004:
        return QStringLiteral("동일한 예정NO가 존재합니다.");
    default:
        return QStringLiteral("실패(코드:%1)").arg(code);
    }
}
