#include "qcdb/core/SaveDocument.h"

#include "qcdb/core/Cp949.h"
#include "qcdb/core/DbError.h"

#include <QXmlStreamReader>

namespace qcdb {

bool SaveRow::has(const QString& name) const
{
    for (const SaveField& f : fields) {
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString SaveRow::value(const QString& name) const
{
    QString v;
    for (const SaveField& f : fields) {
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            v = f.value;
    }
    return v;
}

QList<SaveRow> SaveDocument::allRows() const
{
    QList<SaveRow> rows;
    for (const SaveGroup& g : groups)
        rows += g.rows;
    return rows;
}

SaveDocument SaveDocument::parse(const QByteArray& bytes)
{
    return parseText(fromCp949(bytes));
}

SaveDocument SaveDocument::parseText(const QString& input)
{
    // The declaration names EUC-KR; the text is already decoded, so the reader must not decode again.
    QString text = input;
    if (text.startsWith("<?xml")) {
        const int end = text.indexOf("?>");
        if (end >= 0)
            text = text.mid(end + 2);
    }
    QXmlStreamReader r(text);
    SaveDocument doc;
    // Depth 1 root, then either record (flat) or group > record, then fields.
    int depth = 0;
    SaveRow* row = nullptr;
    QString fieldName;
    QString fieldValue;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++depth;
            const QString name = r.name().toString();
            if (depth == 1) {
                doc.root = name;
                if (!doc.isGrouped())
                    doc.groups.append(SaveGroup{name, {}});
            } else if (doc.isGrouped() && depth == 2) {
                doc.groups.append(SaveGroup{name, {}});
            } else if ((!doc.isGrouped() && depth == 2) || (doc.isGrouped() && depth == 3)) {
                doc.groups.last().rows.append(SaveRow{});
                row = &doc.groups.last().rows.last();
            } else {
                fieldName = name;
                fieldValue.clear();
            }
        } else if (r.isCharacters()) {
            if (!fieldName.isEmpty())
                fieldValue += r.text();
        } else if (r.isEndElement()) {
            const bool fieldLevel = (!doc.isGrouped() && depth == 3) || (doc.isGrouped() && depth == 4);
            if (fieldLevel && row) {
                row->fields.append(SaveField{fieldName, fieldValue});
                fieldName.clear();
            } else if ((!doc.isGrouped() && depth == 2) || (doc.isGrouped() && depth == 3)) {
                row = nullptr;
            }
            --depth;
        }
    }
    if (r.hasError())
        throw DbError("XML parsing: " + r.errorString());
    return doc;
}

} // namespace qcdb
