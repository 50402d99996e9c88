#pragma once

// Workbooks written here byte by byte in the .xlsx format (a zip of XML parts), so that a test can say exactly what a
// hostile file holds: a sheet's XML as given, the parts a workbook needs around it, and an archive whose directory
// claims a part unpacks to more than it does.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QtEndian>
#include <zip.h>

#include <cstring>

namespace xlsxfixture {

using Parts = QList<QPair<QString, QByteArray>>;

// A zip archive of the parts, deflated, in the order given.
inline QByteArray zipArchive(const Parts& parts)
{
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &ze);
    zip_source_keep(buffer);
    zip_t* za = zip_open_from_source(buffer, ZIP_TRUNCATE, &ze);
    for (const auto& [name, data] : parts) {
        zip_source_t* s = zip_source_buffer(za, data.constData(), zip_uint64_t(data.size()), 0);
        zip_file_add(za, name.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8);
    }
    zip_close(za);
    QByteArray out;
    if (zip_source_open(buffer) == 0) {
        zip_source_seek(buffer, 0, SEEK_END);
        out.resize(qsizetype(zip_source_tell(buffer)));
        zip_source_seek(buffer, 0, SEEK_SET);
        out.resize(qsizetype(zip_source_read(buffer, out.data(), zip_uint64_t(out.size()))));
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    zip_error_fini(&ze);
    return out;
}

// The rows of a sheet ("<row …>…</row>…") in a worksheet part.
inline QByteArray sheetXml(const QByteArray& rows)
{
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
           R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" +
           rows + "</sheetData></worksheet>";
}

// A workbook of one sheet, "배합표", whose part is the XML given; with shared strings when given.
inline QByteArray workbook(const QByteArray& sheet, const QByteArray& sharedStrings = {})
{
    Parts parts = {
        {"[Content_Types].xml",
         R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
         R"(<Default Extension="xml" ContentType="application/xml"/></Types>)"},
        {"xl/workbook.xml",
         R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
         R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><bookViews><workbookView activeTab="0"/></bookViews>)"
         R"(<sheets><sheet name="배합표" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" )"
         R"(Target="worksheets/sheet1.xml"/></Relationships>)"},
        {"xl/worksheets/sheet1.xml", sheet},
    };
    if (!sharedStrings.isEmpty())
        parts.append({"xl/sharedStrings.xml", sharedStrings});
    return zipArchive(parts);
}

// The archive with the unpacked size of one part, in its local header and in the central directory, claimed to be
// size bytes.
inline QByteArray claimingSize(QByteArray zip, const QByteArray& partName, quint32 size)
{
    auto patch = [&](const char* signature, int nameLengthAt, int nameAt, int sizeAt) {
        for (qsizetype at = zip.indexOf(signature); at >= 0; at = zip.indexOf(signature, at + 4)) {
            if (at + nameAt > zip.size())
                break;
            const quint16 nameLength = qFromLittleEndian<quint16>(zip.constData() + at + nameLengthAt);
            if (zip.mid(at + nameAt, nameLength) == partName)
                qToLittleEndian<quint32>(size, zip.data() + at + sizeAt);
        }
    };
    patch("PK\x03\x04", 26, 30, 22);
    patch("PK\x01\x02", 28, 46, 24);
    return zip;
}

inline QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    return path;
}

} // namespace xlsxfixture
