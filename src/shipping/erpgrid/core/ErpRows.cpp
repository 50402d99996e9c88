/*
 * Holds the rows of a query in memory as typed values, tracks edits to them and writes those edits
 * back to the database. Opening converts the values to their fields' types and keeps a second copy
 * of each row as read. setValue compares the two copies to mark a row, deleteRow sets read rows
 * aside in m_deleted, and pendingChanges turns both into the list that applyChanges writes. An
 * edit or insert is posted before another row becomes current, and the views follow through the
 * signals.
 */
#include "shipping/erpgrid/core/ErpRows.h"

#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <limits>

namespace erpgrid {

namespace {

// Prefixes are matched so that a length or precision does not matter: "NUMERIC(10,2)" is Float.
// DATE is matched whole, or DATETIME would be taken for a date. Types not listed, such as VARCHAR,
// are Text.
FieldType typeOfDeclared(const QString& declared)
{
    const QString t = declared.toUpper();
    if (t.startsWith(QStringLiteral("INT")) || t.startsWith(QStringLiteral("BIGINT")) ||
        t.startsWith(QStringLiteral("SMALLINT")) || t.startsWith(QStringLiteral("TINYINT")))
        return FieldType::Integer;
    if (t.startsWith(QStringLiteral("NUMERIC")) || t.startsWith(QStringLiteral("DECIMAL")) ||
        t.startsWith(QStringLiteral("REAL")) || t.startsWith(QStringLiteral("FLOAT")) ||
        t.startsWith(QStringLiteral("DOUBLE")) || t.startsWith(QStringLiteral("MONEY")))
        return FieldType::Float;
    if (t.startsWith(QStringLiteral("BOOL")) || t == QStringLiteral("BIT"))
        return FieldType::Boolean;
    if (t == QStringLiteral("DATE"))
        return FieldType::Date;
    if (t.startsWith(QStringLiteral("DATETIME")) || t.startsWith(QStringLiteral("TIMESTAMP")))
        return FieldType::DateTime;
    return FieldType::Text;
}

// The fallback for result columns that no listed table declares, such as computed ones.
FieldType typeOfValue(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return FieldType::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldType::Float;
    case QMetaType::Bool:
        return FieldType::Boolean;
    case QMetaType::QDate:
        return FieldType::Date;
    case QMetaType::QDateTime:
        return FieldType::DateTime;
    default:
        return FieldType::Text;
    }
}

// Gives a null its field's type. Integer maps to int here, although converted() can also return a
// 64-bit value for large numbers.
QMetaType metaTypeOf(FieldType t)
{
    switch (t) {
    case FieldType::Integer:
        return QMetaType::fromType<int>();
    case FieldType::Float:
        return QMetaType::fromType<double>();
    case FieldType::Boolean:
        return QMetaType::fromType<bool>();
    case FieldType::Date:
        return QMetaType::fromType<QDate>();
    case FieldType::DateTime:
        return QMetaType::fromType<QDateTime>();
    case FieldType::Text:
        break;
    }
    return QMetaType::fromType<QString>();
}

// A null equals only another null. Without the first test a null text and an empty one would
// compare equal, and changing one into the other would go unnoticed.
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

// The shortest text of a number that reads back as the same number.
QString numberText(double d)
{
    // Fifteen digits hide binary rounding, so 0.1 + 0.2 reads "0.3". Where that yields an
    // exponent, six fixed decimals are used instead: 0.00005 gives "0.000050".
    QString s = QString::number(d, 'g', 15);
    if (s.contains(QLatin1Char('e')))
        s = QString::number(d, 'f', 6);
    return s;
}

// One section of a number format taken apart. "#,##0.###" gives minInt 1, minDec 0, maxDec 3 and
// grouped.
struct Section
{
    QString prefix, suffix;
    int minInt = 0;
    int minDec = 0;
    int maxDec = 0;
    bool grouped = false;
    bool hasPoint = false;
};

Section parseSection(const QString& f)
{
    Section s;
    // The span from the first to the last placeholder is the number; what lies outside becomes
    // prefix and suffix. "(0.0)" gives "(" and ")".
    int first = -1, last = -1;
    for (int i = 0; i < f.size(); ++i) {
        const QChar c = f[i];
        if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // A section without placeholders is plain text. For the value 0 applySection adds no digits to
    // it, so a third section of "-" shows zero as "-".
    if (first < 0) {
        s.prefix = f;
        return s;
    }
    s.prefix = f.left(first);
    s.suffix = f.mid(last + 1);
    bool frac = false;
    for (int i = first; i <= last; ++i) {
        const QChar c = f[i];
        if (c == QLatin1Char('.')) {
            frac = true;
            s.hasPoint = true;
        } else if (c == QLatin1Char(',')) {
            // A comma counts as grouping only before the decimal point.
            if (!frac)
                s.grouped = true;
        } else if (c == QLatin1Char('0')) {
            if (frac) {
                // The last 0 after the point sets the minimum, and a # before it becomes required
                // too: "0.0#0" gives minDec 3 and maxDec 3.
                s.minDec = s.maxDec + 1;
                ++s.maxDec;
            } else {
                ++s.minInt;
            }
        } else if (c == QLatin1Char('#') && frac) {
            ++s.maxDec;
        }
    }
    return s;
}

// Formats the absolute value and puts the sign on at the end. With "#,##0.00", -1234.5 becomes
// "1234.50", then "1,234" and "50", and finally "-1,234.50".
QString applySection(const Section& s, double value, bool withSign)
{
    const double a = std::fabs(value);
    QString digits = QString::number(a, 'f', s.maxDec);
    QString whole = digits, fraction;
    const int point = digits.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        whole = digits.left(point);
        fraction = digits.mid(point + 1);
    }
    // Rounding filled the fraction up to maxDec, so optional zeros come off again: "0.###" turns
    // "1.500" into "1.5".
    while (fraction.size() > s.minDec && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    // Without a 0 before the point the leading zero goes: 0.5 under "#.##" shows ".5".
    if (whole == QStringLiteral("0") && s.minInt == 0)
        whole.clear();
    while (whole.size() < s.minInt)
        whole.prepend(QLatin1Char('0'));
    if (s.grouped) {
        // Commas go in from the right, so the positions still to come do not shift: 1234567 gets
        // one at 4, then one at 1.
        for (int i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, QLatin1Char(','));
    }
    QString out = whole;
    if (!fraction.isEmpty())
        out += QLatin1Char('.') + fraction;
    // The rounded digits are tested, so -0.001 with two decimals shows "0.00" without a minus.
    if (withSign && value < 0 && digits.toDouble() != 0)
        out.prepend(QLatin1Char('-'));
    return s.prefix + out + s.suffix;
}

} // namespace

// A width that was set wins. A text column otherwise takes its declared size up to 40, so size 100
// gives 40 and an unknown size gives 20.
int ErpField::widthChars() const
{
    if (displayWidth > 0)
        return displayWidth;
    switch (type) {
    case FieldType::Text:
        return size > 0 ? qMin(size, 40) : 20;
    case FieldType::Date:
        return 10;
    case FieldType::DateTime:
        return 19;
    case FieldType::Boolean:
        return 5;
    case FieldType::Integer:
    case FieldType::Float:
        break;
    }
    return 10;
}

// The sections are positive, negative and zero, split by semicolons; a missing or empty one falls
// back to the first. The negative section supplies its own marks and gets no minus: -5 under
// "0;(0)" shows "(5)".
QString formatFloat(const QString& format, double value)
{
    if (format.isEmpty())
        return numberText(value);
    const QStringList sections = format.split(QLatin1Char(';'));
    if (value < 0 && sections.size() >= 2 && !sections[1].isEmpty())
        return applySection(parseSection(sections[1]), value, false);
    if (value == 0 && sections.size() >= 3 && !sections[2].isEmpty())
        return applySection(parseSection(sections[2]), value, false);
    return applySection(parseSection(sections[0]), value, true);
}

ErpRows::ErpRows(QObject* parent) : QObject(parent) {}

ErpRows::~ErpRows() = default;

// The first table in the list that declares a column of the same name decides its type and size,
// so the order of the tables matters when several share a name.
QList<ErpField> ErpRows::declaredFields(qcdb::QcDatabase& db, const qcdb::RowSet& rs, const QStringList& tables)
{
    QList<ErpField> fields;
    for (int c = 0; c < rs.columns.size(); ++c) {
        ErpField f;
        f.name = rs.columns[c];
        bool declared = false;
        for (const QString& table : tables) {
            for (const qcdb::ColumnDef& col : db.columns(table)) {
                if (col.name.compare(f.name, Qt::CaseInsensitive) == 0) {
                    f.type = typeOfDeclared(col.type);
                    f.size = col.maxLength();
                    declared = true;
                    break;
                }
            }
            if (declared)
                break;
        }
        if (!declared) {
            // The first value that is not null decides; a column with none keeps ErpField's
            // default type.
            for (const QVariantList& row : rs.rows) {
                if (!row[c].isNull()) {
                    f.type = typeOfValue(row[c]);
                    break;
                }
            }
        }
        fields << f;
    }
    return fields;
}

void ErpRows::open(qcdb::QcDatabase& db, const ErpQuery& query)
{
    // Closing comes before the select, so a select that throws leaves the rows closed and not
    // showing the old result.
    close();
    const qcdb::RowSet rs = db.select(query.sql, query.binds);
    const QList<ErpField> fields = declaredFields(db, rs, query.tables);
    // Stored after the select has returned, so reopen() repeats the last query that could be read.
    m_query = query;
    load(fields, rs.rows);
}

// Runs the last query given to open() again; edits not yet applied are lost. open() gets a copy
// because it assigns m_query from its own argument.
void ErpRows::reopen(qcdb::QcDatabase& db)
{
    const ErpQuery q = m_query;
    open(db, q);
}

// The caller keeps its list. m_query is left alone, so a later reopen() runs the last query of
// open(), not these rows.
void ErpRows::openWith(const QList<ErpField>& fields, const QList<QVariantList>& rows)
{
    close();
    load(fields, rows);
}

// Takes the values out of the caller's list, which is empty afterwards.
void ErpRows::openWith(const QList<ErpField>& fields, QList<QVariantList>&& rows)
{
    close();
    loadInPlace(fields, std::move(rows));
}

// Name, type and size come from the new fields, but label, format, width, visibility and read-only
// come from an earlier field of the same name, even where the new one brings its own. This works
// across a reload because close() leaves m_fields in place.
void ErpRows::keepFieldSettings(const QList<ErpField>& fields)
{
    // What a form set on a field of the same name stays (labels, formats, widths, visibility).
    QList<ErpField> kept = m_fields;
    m_fields = fields;
    for (ErpField& f : m_fields) {
        for (const ErpField& k : kept) {
            if (k.name.compare(f.name, Qt::CaseInsensitive) == 0) {
                f.label = k.label;
                f.displayFormat = k.displayFormat;
                f.visible = k.visible;
                f.readOnly = k.readOnly;
                f.displayWidth = k.displayWidth;
                break;
            }
        }
    }
}

// The common end of both ways of loading. The signals come last, so a listener that reads back
// finds rows, state and current cell already in agreement; -1 stands for no row or no field.
void ErpRows::loaded()
{
    m_deleted.clear();
    m_state = State::Browse;
    m_currentRow = m_rows.isEmpty() ? -1 : 0;
    m_currentField = m_fields.isEmpty() ? -1 : 0;
    emit reset();
    emit stateChanged();
}

void ErpRows::load(const QList<ErpField>& fields, const QList<QVariantList>& rows)
{
    keepFieldSettings(fields);
    // A row whose every value is already of its field's type is shared with the caller's list, not copied value by
    // value (a look-up list of thousands of customers); the first change of a row makes it a copy of its own.
    QList<int> kept;
    // The -1 matches no value's type, so a row is converted value by value as soon as one field is
    // neither text nor decimal.
    for (const ErpField& f : m_fields)
        kept << (f.type == FieldType::Text ? QMetaType::QString : f.type == FieldType::Float ? QMetaType::Double : -1);
    const auto asRead = [&](const QVariantList& values) {
        // A row shorter or longer than the field list takes the converting path, which fills
        // missing values with nulls and drops extra ones.
        if (values.size() != m_fields.size())
            return false;
        for (int f = 0; f < m_fields.size(); ++f)
            if (values[f].typeId() != kept[f])
                return false;
        return true;
    };
    m_rows.clear();
    m_rows.reserve(rows.size());
    for (const QVariantList& values : rows) {
        Row r;
        if (asRead(values)) {
            r.values = values;
        } else {
            r.values.reserve(m_fields.size());
            for (int f = 0; f < m_fields.size(); ++f)
                r.values << converted(f, values.value(f));
        }
        // Both lists share their data until one of them is changed, so the second copy costs
        // little for rows that are not edited.
        r.old = r.values;
        m_rows.append(std::move(r));
    }
    loaded();
}

void ErpRows::loadInPlace(const QList<ErpField>& fields, QList<QVariantList>&& rows)
{
    keepFieldSettings(fields);
    // Texts and decimals held as their fields' types stand as read; every other value goes through the conversion.
    QList<int> kept;
    for (const ErpField& f : m_fields)
        kept << (f.type == FieldType::Text ? QMetaType::QString : f.type == FieldType::Float ? QMetaType::Double : -1);
    m_rows.clear();
    m_rows.reserve(rows.size());
    for (QVariantList& values : rows) {
        Row r;
        r.values = std::move(values);
        // Pads a short row and cuts a long one, so that every field has a value to index.
        r.values.resize(m_fields.size());
        for (int f = 0; f < m_fields.size(); ++f) {
            QVariant& v = r.values[f];
            // Nulls are converted as well, so that they carry their field's type.
            if (v.typeId() != kept[f] || v.isNull())
                v = converted(f, v);
        }
        r.old = r.values;
        m_rows.append(std::move(r));
    }
    // The rows were moved from and hold nothing useful, so the caller gets an empty list back.
    rows.clear();
    loaded();
}

// Drops rows and unsaved edits without posting them. Fields and query stay for the next open.
// Closing twice is harmless and raises no second signal.
void ErpRows::close()
{
    if (m_state == State::Inactive)
        return;
    m_rows.clear();
    m_deleted.clear();
    m_state = State::Inactive;
    m_currentRow = -1;
    emit reset();
    emit stateChanged();
}

// An exact match is tried first, so that "Code" and "CODE" can stand side by side and each be
// found; letter case is ignored only after that.
int ErpRows::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].name == name)
            return i;
    }
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Values already held are not converted, even when the new field has another type.
void ErpRows::setField(int i, const ErpField& f)
{
    if (i < 0 || i >= m_fields.size())
        return;
    m_fields[i] = f;
    emit fieldsChanged();
}

// Adds a field to open rows with null in it. Values are found by field number, so the kept, the
// deleted and the backed-up rows must grow together.
int ErpRows::addField(const ErpField& f)
{
    m_fields << f;
    const int i = m_fields.size() - 1;
    const QVariant null = converted(i, QVariant());
    for (Row& r : m_rows) {
        r.values << null;
        r.old << null;
    }
    for (Row& r : m_deleted) {
        r.values << null;
        r.old << null;
    }
    // Without this, cancel() would put back a row that is one value short. An insert needs nothing
    // here, because cancelling it removes the row.
    if (m_state == State::Edit) {
        m_editBackup.values << null;
        m_editBackup.old << null;
    }
    emit fieldsChanged();
    return i;
}

// Replaces the fields but leaves the rows' values where they are, so the new list must match them
// in number and order.
void ErpRows::setFields(const QList<ErpField>& fields)
{
    m_fields = fields;
    emit fieldsChanged();
}

// An unknown name is ignored and an unchanged label raises no signal. The other setters by name
// below work the same way.
void ErpRows::setFieldLabel(const QString& name, const QString& label)
{
    const int i = fieldIndex(name);
    if (i >= 0 && m_fields[i].label != label) {
        m_fields[i].label = label;
        emit fieldsChanged();
    }
}

void ErpRows::setDisplayFormat(const QStringList& names, const QString& format)
{
    // Several fields changed together raise one signal, not one each.
    bool changed = false;
    for (const QString& n : names) {
        const int i = fieldIndex(n);
        if (i >= 0 && m_fields[i].displayFormat != format) {
            m_fields[i].displayFormat = format;
            changed = true;
        }
    }
    if (changed)
        emit fieldsChanged();
}

void ErpRows::setFieldVisible(const QString& name, bool visible)
{
    const int i = fieldIndex(name);
    if (i >= 0 && m_fields[i].visible != visible) {
        m_fields[i].visible = visible;
        emit fieldsChanged();
    }
}

void ErpRows::setFieldReadOnly(const QString& name, bool readOnly)
{
    const int i = fieldIndex(name);
    if (i >= 0 && m_fields[i].readOnly != readOnly) {
        m_fields[i].readOnly = readOnly;
        emit fieldsChanged();
    }
}

void ErpRows::setDisplayWidth(const QString& name, int chars)
{
    const int i = fieldIndex(name);
    if (i >= 0 && m_fields[i].displayWidth != chars) {
        m_fields[i].displayWidth = chars;
        emit fieldsChanged();
    }
}

// Brings a value to its field's type, with nulls becoming typed nulls. Text that is no number
// turns into 0 in a number field, which is why setText parses typed text itself before it gets
// here.
QVariant ErpRows::converted(int field, const QVariant& v) const
{
    const FieldType t = m_fields[field].type;
    if (!v.isValid() || v.isNull())
        return QVariant(metaTypeOf(t));
    switch (t) {
    case FieldType::Text:
        return v.toString();
    case FieldType::Integer: {
        qlonglong n = 0;
        if (v.typeId() == QMetaType::Double) {
            const double d = v.toDouble();
            if (!std::isfinite(d) || std::fabs(d) > 9.0e18) // beyond what an integer column holds
                return QVariant(metaTypeOf(t));
            n = qRound64(d);
        } else {
            n = v.toLongLong();
        }
        // Most numbers are held as int; one beyond its range, such as 3000000000, stays 64-bit and
        // is not cut off.
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
            return QVariant(int(n));
        return QVariant(n);
    }
    case FieldType::Float:
        return v.toDouble();
    case FieldType::Boolean:
        return v.toBool();
    case FieldType::Date:
        // The first ten characters are the yyyy-MM-dd part, so a text with a time after it still
        // gives its date.
        if (v.typeId() == QMetaType::QString)
            return QDate::fromString(v.toString().left(10), Qt::ISODate);
        return v.toDate();
    case FieldType::DateTime:
        if (v.typeId() == QMetaType::QString)
            return QDateTime::fromString(v.toString(), Qt::ISODate);
        return v.toDateTime();
    }
    return v;
}

// An index out of range gives an invalid value. The overload by name relies on this, since
// fieldIndex returns -1 for an unknown name.
QVariant ErpRows::value(int row, int field) const
{
    if (row < 0 || row >= m_rows.size() || field < 0 || field >= m_fields.size())
        return {};
    return m_rows[row].values[field];
}

QVariant ErpRows::value(int row, const QString& field) const
{
    return value(row, fieldIndex(field));
}

QString ErpRows::text(int row, int field) const
{
    const QVariant v = value(row, field);
    // A bad row or field index also comes back null, so the index into m_fields below is within
    // range.
    if (v.isNull())
        return QString();
    switch (m_fields[field].type) {
    case FieldType::Float:
        return numberText(v.toDouble());
    case FieldType::Date:
        return v.toDate().toString(Qt::ISODate);
    case FieldType::DateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case FieldType::Boolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Text:
    case FieldType::Integer:
        break;
    }
    return v.toString();
}

QString ErpRows::text(int row, const QString& field) const
{
    return text(row, fieldIndex(field));
}

// The display format applies to numeric fields that have one; other values show their plain text.
QString ErpRows::displayText(int row, int field) const
{
    if (field < 0 || field >= m_fields.size())
        return QString();
    const ErpField& f = m_fields[field];
    if (f.isNumeric() && !f.displayFormat.isEmpty()) {
        const QVariant v = value(row, field);
        return v.isNull() ? QString() : formatFloat(f.displayFormat, v.toDouble());
    }
    return text(row, field);
}

QVariant ErpRows::oldValue(int row, int field) const
{
    if (row < 0 || row >= m_rows.size() || field < 0 || field >= m_fields.size())
        return {};
    // An inserted row has no values as read, so the lookup gives an invalid value there instead of
    // running past the end.
    return m_rows[row].old.value(field);
}

ErpRows::RowStatus ErpRows::rowStatus(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row].status : RowStatus::Unchanged;
}

// Writes one value and keeps the row's status and the editing state in step with it. Setting the
// value a cell already holds changes neither.
void ErpRows::setValue(int row, int field, const QVariant& value)
{
    if (row < 0 || row >= m_rows.size() || field < 0 || field >= m_fields.size())
        return;
    // Converted before the comparison, so "5" set on an integer field that holds 5 is no change.
    const QVariant v = converted(field, value);
    Row& r = m_rows[row];
    if (sameValue(r.values[field], v))
        return;
    // The first change to the current row starts its edit and saves the row for cancel(). A change
    // to another row starts no edit, so cancel() does not undo it; cancelChanges() does.
    if (row == m_currentRow && m_state == State::Browse) {
        m_editBackup = r;
        setState(State::Edit);
    }
    r.values[field] = v;
    if (r.status != RowStatus::Inserted) {
        // The whole row is compared with what was read, so putting the original values back makes
        // it Unchanged again.
        bool same = true;
        for (int i = 0; i < r.values.size() && same; ++i)
            same = sameValue(r.values[i], r.old.value(i));
        r.status = same ? RowStatus::Unchanged : RowStatus::Modified;
    }
    emit valueChanged(row, field);
}

// Sets a value as though it had been read: it goes into both copies, so the row does not become
// Modified through it.
void ErpRows::setLoadedValue(int row, int field, const QVariant& value)
{
    if (row < 0 || row >= m_rows.size() || field < 0 || field >= m_fields.size())
        return;
    Row& r = m_rows[row];
    const QVariant v = converted(field, value);
    r.values[field] = v;
    // An inserted row starts with an empty list of old values, so indexing into it could run past
    // the end.
    if (r.status != RowStatus::Inserted)
        r.old[field] = v;
    emit valueChanged(row, field);
}

void ErpRows::setValue(int row, const QString& field, const QVariant& value)
{
    setValue(row, fieldIndex(field), value);
}

// Takes a typed text and returns false, with the cell untouched, when it does not fit the field's
// type. Blank input becomes null, except in a text field, which keeps the text untrimmed.
bool ErpRows::setText(int row, int field, const QString& text)
{
    if (row < 0 || row >= m_rows.size() || field < 0 || field >= m_fields.size())
        return false;
    const FieldType t = m_fields[field].type;
    const QString s = text.trimmed();
    if (t == FieldType::Text) {
        setValue(row, field, text);
        return true;
    }
    if (s.isEmpty()) {
        setValue(row, field, QVariant());
        return true;
    }
    bool ok = false;
    QVariant v;
    switch (t) {
    case FieldType::Integer:
        v = s.toLongLong(&ok);
        break;
    case FieldType::Float:
        v = s.toDouble(&ok);
        ok = ok && std::isfinite(v.toDouble());
        break;
    case FieldType::Boolean: {
        const QString u = s.toUpper();
        // These are the words text() writes, so a displayed value can be typed back in.
        ok = u == QStringLiteral("TRUE") || u == QStringLiteral("FALSE");
        v = u == QStringLiteral("TRUE");
        break;
    }
    case FieldType::Date: {
        const QDate d = QDate::fromString(s, Qt::ISODate);
        ok = d.isValid();
        v = d;
        break;
    }
    case FieldType::DateTime: {
        // The form text() writes is tried first, then ISO with its "T".
        QDateTime d = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        if (!d.isValid())
            d = QDateTime::fromString(s, Qt::ISODate);
        ok = d.isValid();
        v = d;
        break;
    }
    case FieldType::Text:
        break;
    }
    if (!ok)
        return false;
    setValue(row, field, v);
    return true;
}

int ErpRows::insertRow(int at)
{
    if (!isOpen())
        return -1;
    // The row being edited is posted first, because the new row takes over as the current one.
    if (m_state == State::Edit || m_state == State::Insert)
        post();
    // A position past the end appends: 99 among three rows becomes 3.
    at = qBound(0, at, int(m_rows.size()));
    Row r;
    r.status = RowStatus::Inserted;
    for (int f = 0; f < m_fields.size(); ++f)
        r.values << QVariant(metaTypeOf(m_fields[f].type));
    m_rows.insert(at, r);
    // Set before rowInserted goes out, so a listener already finds the new row current.
    m_currentRow = at;
    if (m_currentField < 0 && !m_fields.isEmpty())
        m_currentField = 0;
    emit rowInserted(at);
    setState(State::Insert);
    emit currentChanged(m_currentRow, m_currentField);
    return at;
}

void ErpRows::deleteRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    // The state changes directly, not through post(), so no updateRecord asks for text still being
    // typed.
    if (row == m_currentRow && m_state != State::Browse)
        setState(State::Browse); // the row's editing ends with it
    Row r = m_rows.takeAt(row);
    // An inserted row is not in the database yet, so it just disappears; a read row is kept for
    // its delete statement.
    if (r.status != RowStatus::Inserted)
        m_deleted.append(r);
    // Deleting the last row moves to the one before it, and to -1 when none is left.
    if (m_currentRow >= m_rows.size())
        m_currentRow = m_rows.size() - 1;
    emit rowRemoved(row);
    emit currentChanged(m_currentRow, m_currentField);
}

// Leaving a row posts its edit. A row of -1 means no current row, and staying on the same row does
// nothing, so its edit goes on.
void ErpRows::setCurrentRow(int row)
{
    if (row < -1 || row >= m_rows.size() || row == m_currentRow)
        return;
    if (m_state == State::Edit || m_state == State::Insert)
        post();
    m_currentRow = row;
    emit currentChanged(m_currentRow, m_currentField);
}

// Moving between the fields of a row does not post its edit.
void ErpRows::setCurrentField(int field)
{
    if (field < -1 || field >= m_fields.size() || field == m_currentField)
        return;
    m_currentField = field;
    emit currentChanged(m_currentRow, m_currentField);
}

bool ErpRows::next()
{
    if (m_currentRow + 1 >= m_rows.size())
        return false;
    setCurrentRow(m_currentRow + 1);
    return true;
}

// Compares the plain text, not the display format, so 1234.5 is found as "1234.5" and not as
// "1,234.5". A null matches an empty text.
int ErpRows::locate(const QString& field, const QString& text, Qt::CaseSensitivity cs) const
{
    const int f = fieldIndex(field);
    if (f < 0)
        return -1;
    for (int r = 0; r < m_rows.size(); ++r) {
        if (this->text(r, f).compare(text, cs) == 0)
            return r;
    }
    return -1;
}

void ErpRows::setState(State s)
{
    if (m_state == s)
        return;
    m_state = s;
    emit stateChanged();
}

// Saves the current row for cancel(), as the first setValue on it would do.
void ErpRows::edit()
{
    if (m_state == State::Browse && m_currentRow >= 0) {
        m_editBackup = m_rows[m_currentRow];
        setState(State::Edit);
    }
}

void ErpRows::post()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    // Sent while the row is still being edited, so a listener can store its open text through
    // setValue; after the switch to Browse that would start a new edit. Nothing goes to the
    // database here.
    emit updateRecord();
    setState(State::Browse);
}

void ErpRows::cancel()
{
    if (m_state == State::Insert && m_currentRow >= 0) {
        const int row = m_currentRow;
        setState(State::Browse);
        // The row was never read, so it is removed without an entry in m_deleted.
        m_rows.removeAt(row);
        if (m_currentRow >= m_rows.size())
            m_currentRow = m_rows.size() - 1;
        emit rowRemoved(row);
        emit currentChanged(m_currentRow, m_currentField);
        return;
    }
    if (m_state == State::Edit && m_currentRow >= 0) {
        const int row = m_currentRow;
        // Kept to find which fields changed, so that only those are signalled.
        const Row before = m_rows[row];
        // The backup holds the row as it was when this edit began, status included, so changes
        // posted earlier stay pending.
        m_rows[row] = m_editBackup;
        setState(State::Browse);
        for (int f = 0; f < m_fields.size(); ++f) {
            if (!sameValue(before.values.value(f), m_editBackup.values.value(f)))
                emit valueChanged(row, f);
        }
    }
}

bool ErpRows::hasPendingChanges() const
{
    if (!m_deleted.isEmpty())
        return true;
    for (const Row& r : m_rows) {
        // An inserted row counts even while its fields are still null.
        if (r.status != RowStatus::Unchanged)
            return true;
    }
    return false;
}

RowChange ErpRows::changeOf(const Row& r, RowChange::Kind kind, int row, const QStringList& nameFields) const
{
    RowChange c;
    c.kind = kind;
    c.row = row;
    for (int f = 0; f < m_fields.size(); ++f) {
        c.values.insert(m_fields[f].name, r.values.value(f));
        // An inserted row has no earlier values to report.
        if (kind != RowChange::Kind::Inserted)
            c.oldValues.insert(m_fields[f].name, r.old.value(f));
    }
    QStringList parts;
    for (const QString& n : nameFields) {
        const int f = fieldIndex(n);
        if (f < 0)
            continue;
        // A changed or deleted row is named by the values it was read with, since those are what
        // the database still holds. Fields labelled Code and Size give a name like "Code A1, Size
        // 30".
        const QVariant v = kind == RowChange::Kind::Inserted ? r.values.value(f) : r.old.value(f);
        parts << m_fields[f].displayLabel() + QLatin1Char(' ') + v.toString();
    }
    c.name = parts.join(QStringLiteral(", "));
    return c;
}

QList<RowChange> ErpRows::pendingChanges(const QStringList& nameFields) const
{
    // Deleted rows come first, in m_deleted's order. applyChanges depends on this to use a
    // change's index as an index into m_deleted.
    QList<RowChange> out;
    for (const Row& r : m_deleted)
        out << changeOf(r, RowChange::Kind::Deleted, -1, nameFields);
    for (int i = 0; i < m_rows.size(); ++i) {
        const Row& r = m_rows[i];
        if (r.status == RowStatus::Modified)
            out << changeOf(r, RowChange::Kind::Modified, i, nameFields);
        else if (r.status == RowStatus::Inserted)
            out << changeOf(r, RowChange::Kind::Inserted, i, nameFields);
    }
    return out;
}

// Gives one line per pending change, its parts joined by tabs: the kind, the row number and the
// values. Deleted rows show the values as read and the row -1; "<NULL>" keeps a null apart from an
// empty text.
QStringList ErpRows::pendingState() const
{
    auto line = [this](const char* kind, int row, const QVariantList& values) {
        QStringList parts{QString::fromLatin1(kind), QString::number(row)};
        for (int f = 0; f < values.size(); ++f)
            parts << (values[f].isNull() ? QStringLiteral("<NULL>") : values[f].toString());
        return parts.join(QLatin1Char('\t'));
    };
    QStringList out;
    for (const Row& r : m_deleted)
        out << line("D", -1, r.old);
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].status == RowStatus::Modified)
            out << line("M", i, m_rows[i].values);
        else if (m_rows[i].status == RowStatus::Inserted)
            out << line("I", i, m_rows[i].values);
    }
    return out;
}

// Goes back to the rows as last read or applied, from memory and without asking the database.
void ErpRows::cancelChanges()
{
    if (!isOpen())
        return;
    QVector<Row> rows;
    // The read rows in their order: deleted ones come back after the others, as a reload would not keep their place.
    for (const Row& r : m_rows) {
        // Inserted rows have nothing to go back to and are left out.
        if (r.status == RowStatus::Inserted)
            continue;
        Row back = r;
        back.values = r.old;
        back.status = RowStatus::Unchanged;
        rows << back;
    }
    for (Row r : m_deleted) {
        r.values = r.old;
        r.status = RowStatus::Unchanged;
        rows << r;
    }
    m_rows = rows;
    m_deleted.clear();
    m_state = State::Browse;
    // The current row keeps its number where it can; it is limited because dropped inserts may
    // have made the list shorter.
    m_currentRow = m_rows.isEmpty() ? -1 : qBound(0, m_currentRow, int(m_rows.size()) - 1);
    emit reset();
    emit stateChanged();
}

// Writes the pending changes and clears the mark of each row that was written. The others stay
// pending, so a later call tries them again.
ApplyOutcome ErpRows::applyChanges(qcdb::QcDatabase& db, const RowStatements& statements, const RowErrorHook& onError,
                                   const QStringList& nameFields)
{
    // Ends a running edit first, so that text still open in an editor can reach its row before the
    // changes are collected.
    post();
    const QList<RowChange> changes = pendingChanges(nameFields);
    const ApplyOutcome out = applyRowChanges(db, statements, changes, onError);
    QList<int> written = out.applied;
    QList<int> deletedDone;
    // A modified row that is missing from the database is not added here and stays pending.
    for (int i : out.missing) {
        if (changes[i].kind == RowChange::Kind::Deleted)
            written << i; // a deleted row that is gone already is done with
    }
    for (int i : written) {
        const RowChange& c = changes[i];
        if (c.kind == RowChange::Kind::Deleted) {
            deletedDone << i; // the deleted rows are the first changes, in m_deleted's order
            continue;
        }
        Row& r = m_rows[c.row];
        // The written values become the new starting point for later comparisons.
        r.old = r.values;
        r.status = RowStatus::Unchanged;
    }
    // Removed from the highest index down, because each removal shifts the entries after it: with
    // 0 and 2 done, removing 0 first would move entry 2 to 1.
    std::sort(deletedDone.begin(), deletedDone.end(), std::greater<int>());
    for (int i : deletedDone)
        m_deleted.removeAt(i);
    return out;
}

} // namespace erpgrid
