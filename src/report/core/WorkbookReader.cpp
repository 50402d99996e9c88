#include "report/core/WorkbookReader.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>
#include <zip.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace {

// One part of the zip archive as bytes; empty when absent.
QByteArray readPart(zip_t* za, const QString& name)
{
    zip_stat_t st;
    zip_stat_init(&st);
    const QByteArray n = name.toUtf8();
    if (zip_stat(za, n.constData(), 0, &st) != 0)
        return {};
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> f(zip_fopen(za, n.constData(), 0), zip_fclose);
    if (!f)
        return {};
    QByteArray out;
    out.resize(qsizetype(st.size));
    const zip_int64_t got = zip_fread(f.get(), out.data(), st.size);
    if (got < 0)
        return {};
    out.resize(qsizetype(got));
    return out;
}

// "AB12" -> column 27 (0-based), row 11 (0-based); false for a malformed reference.
bool parseRef(QStringView ref, int& col, int& row)
{
    col = 0;
    row = 0;
    int i = 0;
    while (i < ref.size() && ref[i].isLetter()) {
        col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        ++i;
    }
    if (i == 0 || i == ref.size())
        return false;
    bool ok = false;
    row = ref.mid(i).toInt(&ok) - 1;
    --col;
    return ok && row >= 0 && col >= 0;
}

// The text of a <si> or <is> element: every <t> inside it (rich runs joined, phonetic runs left out).
QString stringItem(QXmlStreamReader& x)
{
    QString text;
    const QString end = x.name().toString();
    int depthRph = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"rPh")
            ++depthRph;
        else if (x.isEndElement() && x.name() == u"rPh")
            --depthRph;
        else if (x.isStartElement() && x.name() == u"t" && depthRph == 0)
            text += x.readElementText();
        else if (x.isEndElement() && x.name() == end)
            break;
    }
    return text;
}

QStringList sharedStrings(const QByteArray& xml)
{
    QStringList out;
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"si")
            out << stringItem(x);
    }
    return out;
}

// A number as a user sees it: integers without a decimal point, others in their shortest form.
QString numberText(const QString& raw)
{
    bool ok = false;
    const double v = raw.toDouble(&ok);
    if (!ok)
        return raw;
    return QString::number(v, 'g', 15);
}

} // namespace

bool Workbook_ReadActiveSheet(const QString& path, WorkbookSheet& sheet, QString* error)
{
    sheet = {};
    auto fail = [&](const QString& msg) {
        if (error)
            *error = msg;
        return false;
    };
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != u"xlsx" && suffix != u"xlsm")
        return fail(QStringLiteral("읽을수 없는 파일형식입니다. 엑셀(.xlsx) 파일을 선택하세요!\n") + path);
    int code = 0;
    std::unique_ptr<zip_t, void (*)(zip_t*)> za(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code),
                                                zip_discard);
    if (!za)
        return fail(QStringLiteral("엑셀파일을 열수 없습니다.\n") + path);

    // The workbook: its sheets in order, the active one, and where each sheet's part lies.
    const QByteArray wb = readPart(za.get(), QStringLiteral("xl/workbook.xml"));
    if (wb.isEmpty())
        return fail(QStringLiteral("엑셀파일 형식이 아닙니다.\n") + path);
    QStringList sheetNames, sheetRels;
    int active = 0;
    {
        QXmlStreamReader x(wb);
        while (!x.atEnd()) {
            x.readNext();
            if (!x.isStartElement())
                continue;
            if (x.name() == u"workbookView")
                active = x.attributes().value(QStringLiteral("activeTab")).toInt();
            else if (x.name() == u"sheet") {
                sheetNames << x.attributes().value(QStringLiteral("name")).toString();
                QString rel;
                for (const QXmlStreamAttribute& a : x.attributes())
                    if (a.name() == u"id")
                        rel = a.value().toString();
                sheetRels << rel;
            }
        }
    }
    if (sheetNames.isEmpty())
        return fail(QStringLiteral("엑셀파일에 시트가 없습니다.\n") + path);
    active = std::clamp(active, 0, int(sheetNames.size()) - 1);
    QString target = QStringLiteral("worksheets/sheet%1.xml").arg(active + 1);
    {
        QXmlStreamReader x(readPart(za.get(), QStringLiteral("xl/_rels/workbook.xml.rels")));
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"Relationship" &&
                x.attributes().value(QStringLiteral("Id")) == sheetRels[active])
                target = x.attributes().value(QStringLiteral("Target")).toString();
        }
    }
    if (target.startsWith(u'/'))
        target = target.mid(1);
    else
        target = QStringLiteral("xl/") + target;
    const QStringList shared = sharedStrings(readPart(za.get(), QStringLiteral("xl/sharedStrings.xml")));
    const QByteArray sheetXml = readPart(za.get(), target);
    if (sheetXml.isEmpty())
        return fail(QStringLiteral("엑셀파일의 시트를 읽을수 없습니다.\n") + path);

    // Cells by position; the used range runs from the first to the last non-empty row and column.
    QHash<quint64, QString> cells;
    int minRow = INT_MAX, maxRow = -1, minCol = INT_MAX, maxCol = -1;
    QXmlStreamReader x(sheetXml);
    int nextRow = 0;
    int nextCol = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"row") {
            const int r = x.attributes().value(QStringLiteral("r")).toInt();
            nextRow = r > 0 ? r - 1 : nextRow;
            nextCol = 0;
        } else if (x.isEndElement() && x.name() == u"row") {
            ++nextRow;
        } else if (x.isStartElement() && x.name() == u"c") {
            int col = nextCol, row = nextRow;
            const QStringView ref = x.attributes().value(QStringLiteral("r"));
            if (!ref.isEmpty() && !parseRef(ref, col, row))
                return fail(QStringLiteral("엑셀파일의 셀 위치를 읽을수 없습니다.\n") + path);
            const QString type = x.attributes().value(QStringLiteral("t")).toString();
            QString value;
            while (!x.atEnd()) {
                x.readNext();
                if (x.isStartElement() && x.name() == u"v") {
                    const QString raw = x.readElementText();
                    if (type == u"s")
                        value = shared.value(raw.toInt());
                    else if (type == u"b")
                        value = raw == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
                    else if (type == u"str" || type == u"e")
                        value = raw;
                    else
                        value = numberText(raw);
                } else if (x.isStartElement() && x.name() == u"is") {
                    value = stringItem(x);
                } else if (x.isEndElement() && x.name() == u"c") {
                    break;
                }
            }
            nextCol = col + 1;
            if (value.isEmpty())
                continue;
            cells.insert((quint64(row) << 32) | quint32(col), value);
            minRow = std::min(minRow, row);
            maxRow = std::max(maxRow, row);
            minCol = std::min(minCol, col);
            maxCol = std::max(maxCol, col);
        }
    }
    if (x.hasError())
        return fail(QStringLiteral("엑셀파일을 읽는중 오류가 있습니다: ") + x.errorString());
    sheet.name = sheetNames[active];
    for (int r = minRow; r <= maxRow; ++r) {
        QStringList line;
        for (int c = minCol; c <= maxCol; ++c)
            line << cells.value((quint64(r) << 32) | quint32(c));
        sheet.rows << line;
    }
    return true;
}
