/*
 * Turns the XML text of a save into groups, rows and fields, and converts single values to and
 * from the form they travel in. Bytes are decoded from the code page first, then parseText walks
 * the XML by nesting depth and passes each finished field through decodeSaveValue. encodeSaveValue
 * is the writing half of that pair, so a change to the reference form in one needs the same change
 * in the other.
 */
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

// A field that is absent and one sent empty both read as empty here; has() tells them apart.
QString SaveRow::value(const QString& name) const
{
    QString v;
    for (const SaveField& f : fields) {
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            v = f.value;
    }
    return v;
}

namespace {

bool carriedAsIs(char32_t ch)
{
    if (ch < 0x20)
        return ch == '\t' || ch == '\n';
    return isCp949Char(ch);
}

bool isHex(QChar c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

QString encodeSaveValue(const QString& value)
{
    QString out;
    out.reserve(value.size());
    const qsizetype n = value.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t ch = value[i].unicode();
        qsizetype width = 1;
        // A surrogate pair is taken as one character, so U+1F600 becomes the single reference
        // "&#x1F600;" rather than two.
        if (value[i].isHighSurrogate() && i + 1 < n && value[i + 1].isLowSurrogate()) {
            ch = QChar::surrogateToUcs4(value[i], value[i + 1]);
            width = 2;
        }
        // A typed "&#x41;" goes out as "&#x26;#x41;" and comes back as typed, because the decoder
        // does not rescan what it has produced.
        const bool startsReference = ch == '&' && QStringView(value).mid(i + 1, 2) == u"#x";
        if (carriedAsIs(ch) && !startsReference) {
            out += QStringView(value).mid(i, width);
        } else {
            out += QStringLiteral("&#x") + QString::number(quint32(ch), 16).toUpper() + QChar(u';');
        }
        i += width - 1;
    }
    return out;
}

QString decodeSaveValue(const QString& text)
{
    if (!text.contains(u"&#x"))
        return text;
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] == '&' && QStringView(text).mid(i + 1, 2) == u"#x") {
            qsizetype j = i + 3;
            // Six digits are enough for 10FFFF; with a seventh the ';' test below fails and the
            // text stays as it is.
            while (j < n && j - (i + 3) < 6 && isHex(text[j]))
                ++j;
            if (j > i + 3 && j < n && text[j] == ';') {
                const uint code = QStringView(text).mid(i + 3, j - i - 3).toUInt(nullptr, 16);
                if (code <= 0x10FFFF) {
                    if (code > 0xFFFF) {
                        const char32_t c32 = code;
                        out += QString::fromUcs4(&c32, 1);
                    } else {
                        out += QChar(char16_t(code));
                    }
                    i = j;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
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
    // Points into the last group's rows; it stays valid because no row or group is appended until
    // the record's end element clears it.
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
                // Added with the root itself, so a flat document without records still has its one
                // group, empty.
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
            // Text may arrive in several pieces, so it is appended; blanks between elements are
            // dropped because no field is open.
            if (!fieldName.isEmpty())
                fieldValue += r.text();
        } else if (r.isEndElement()) {
            const bool fieldLevel = (!doc.isGrouped() && depth == 3) || (doc.isGrouped() && depth == 4);
            if (fieldLevel && row) {
                // Decoded only once the value is whole, since a reference could be split between
                // pieces.
                row->fields.append(SaveField{fieldName, decodeSaveValue(fieldValue)});
                fieldName.clear();
            } else if ((!doc.isGrouped() && depth == 2) || (doc.isGrouped() && depth == 3)) {
                row = nullptr;
            }
            --depth;
        }
    }
    // An error also ends the loop, so it is checked here and a partly read document is never
    // returned.
    if (r.hasError())
        throw DbError("XML parsing: " + r.errorString());
    return doc;
}

} // namespace qcdb
