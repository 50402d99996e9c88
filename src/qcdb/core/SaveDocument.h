#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace qcdb {

// A save document as the procedures receive it in @MYXML: a flat one (root = table, records "ROW") or the
// grouped one (root "QMXML", one element per group holding the records).
struct SaveField
{
    QString name;
    QString value;
};

struct SaveRow
{
    QList<SaveField> fields;
    bool has(const QString& name) const;
    // Field value by name (compared without case); the last one wins when a name repeats.
    QString value(const QString& name) const;
};

struct SaveGroup
{
    QString name;
    QList<SaveRow> rows;
};

struct SaveDocument
{
    QString root;
    QList<SaveGroup> groups; // a flat document has one group named after its root

    bool isGrouped() const { return root.compare("QMXML", Qt::CaseInsensitive) == 0; }
    QList<SaveRow> allRows() const;
    // Parses the document's bytes (code page 949) or text; throws DbError when it is not well formed.
    static SaveDocument parse(const QByteArray& bytes);
    static SaveDocument parseText(const QString& text);
};

// A value as it travels inside a save document, and back. The document is code page 949 text read by an XML reader,
// which refuses most control characters and turns CR LF into LF; a value must still read back exactly as typed. So a
// character that the code page cannot hold (an emoji, some Hanja), a control character other than tab and line feed,
// and CR are written as "&#x<hex>;", and an '&' that would begin such a text is written "&#x26;". Inside a CDATA
// section the reader leaves these texts alone; decodeSaveValue turns them back. Any other text is unchanged, so
// documents of ordinary values read as before.
QString encodeSaveValue(const QString& value);
QString decodeSaveValue(const QString& text);

} // namespace qcdb
