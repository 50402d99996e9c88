#include "plant/batch/core/BatchAnalysis.h"

#include "framework/core/DigitRules.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>

namespace batchrecord {

namespace {

const QString kP = QStringLiteral("P_");

double number(const QString& text)
{
    return StrToFloatSafe(text.trimmed());
}

bool isWater(const QString& slot)
{
    return slot == QLatin1String("W1") || slot == QLatin1String("W2") || slot == QLatin1String("W3");
}

QString formatError(double error, const ErrorStyle& style)
{
    if (style.zeroEmpty && error == 0)
        return QString();
    // The two forms' formats ("%5.1f", "%5.2f") are written by the standard conversion (a day's analysis writes some
    // 80,000 of them; the width only pads what the trim takes away). Both it and QString::asprintf write the exact
    // value's digits; they differ only on a value exactly halfway between two texts, which the standard conversion
    // rounds to the even digit and asprintf away from zero: such a value, any other format and a value that is not
    // finite go through asprintf itself.
    const int decimals = std::strcmp(style.format, "%5.1f") == 0 ? 1 : std::strcmp(style.format, "%5.2f") == 0 ? 2 : -1;
    const double halves = error * (decimals == 1 ? 20.0 : 200.0); // an odd whole number exactly on a half
    const bool onHalf = std::fabs(halves) < 1e15 && halves == std::trunc(halves) && std::fmod(halves, 2.0) != 0;
    if (decimals > 0 && std::isfinite(error) && !onHalf) {
        char buffer[400]; // the fixed notation of any finite double
        const std::to_chars_result r =
            std::to_chars(buffer, buffer + sizeof buffer, error, std::chars_format::fixed, decimals);
        if (r.ec == std::errc())
            return QString::fromLatin1(buffer, int(r.ptr - buffer));
    }
    return QString::asprintf(style.format, error).trimmed();
}

// Delphi's "0.##": up to two decimals, no trailing zeros. Written from the whole hundredths where they fit (every mass
// of a panel does); the general conversion only beyond.
QString twoDecimals(double x)
{
    const double hundredths = std::round(x * 100.0);
    if (std::fabs(hundredths) < 1e13) {
        const qint64 k = qint64(hundredths);
        if (k == 0)
            return QStringLiteral("0");
        const qint64 a = k < 0 ? -k : k;
        // Written backwards into a buffer and made a text once.
        char16_t buffer[24];
        int at = int(std::size(buffer));
        const int cents = int(a % 100);
        if (cents != 0) {
            if (cents % 10 != 0)
                buffer[--at] = char16_t(u'0' + cents % 10);
            buffer[--at] = char16_t(u'0' + cents / 10);
            buffer[--at] = u'.';
        }
        qint64 whole = a / 100;
        do {
            buffer[--at] = char16_t(u'0' + whole % 10);
            whole /= 10;
        } while (whole != 0);
        if (k < 0)
            buffer[--at] = u'-';
        return QString(reinterpret_cast<const QChar*>(buffer + at), int(std::size(buffer)) - at);
    }
    QString s = QString::number(std::round(x * 100.0) / 100.0, 'f', 2);
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
        s.chop(1);
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

constexpr double kScale[] = {1, 10, 100, 1000, 10000};

// When x is the double nearest to a decimal of up to four decimals and at most 14 digits: its number of decimals, and
// the decimal's digits as a whole number in *digits. -1 for any other x.
int shortDecimal(double x, qint64* digits)
{
    static constexpr qint64 kLimit = 100000000000000; // 10^14: decimals of 15 digits take the general way
    if (!std::isfinite(x) || std::fabs(x) >= 1e14)
        return -1;
    for (int decimals = 0; decimals <= 4; ++decimals) {
        const double scaled = std::round(x * kScale[decimals]);
        if (scaled / kScale[decimals] != x)
            continue;
        const qint64 d = qint64(scaled);
        if (d >= kLimit || d <= -kLimit)
            return -1;
        *digits = d;
        return decimals;
    }
    return -1;
}

QString storedNumberText(double x)
{
    // The text of x's 15 significant digits (QString::number 'g' 15). A stored mass has a few decimals at most: when x
    // is the double nearest to a decimal of up to four decimals and at most 14 digits, that decimal is that text, and
    // it is written from whole numbers without the general conversion (most of a day panel's time went there).
    // Anything else takes the general way.
    {
        qint64 digits = 0;
        if (const int decimals = shortDecimal(x, &digits); decimals >= 0) {
            if (digits == 0)
                return QStringLiteral("0");
            const qint64 absDigits = digits < 0 ? -digits : digits;
            const qint64 unit = qint64(kScale[decimals]);
            qint64 fraction = absDigits % unit;
            int shown = decimals;
            while (shown > 0 && fraction % 10 == 0) {
                fraction /= 10;
                --shown;
            }
            // Written backwards into a buffer and made a text once (a day's read makes a million of them).
            char16_t buffer[24];
            int at = int(std::size(buffer));
            for (int i = 0; i < shown; ++i) {
                buffer[--at] = char16_t(u'0' + fraction % 10);
                fraction /= 10;
            }
            if (shown > 0)
                buffer[--at] = u'.';
            qint64 whole = absDigits / unit;
            do {
                buffer[--at] = char16_t(u'0' + whole % 10);
                whole /= 10;
            } while (whole != 0);
            if (digits < 0)
                buffer[--at] = u'-';
            return QString(reinterpret_cast<const QChar*>(buffer + at), int(std::size(buffer)) - at);
        }
    }
    return QString::number(x, 'g', 15);
}

// The number a stored double's text reads as. A double whose text is its short decimal reads back as the very same
// double, so it is taken as it is, without writing the text.
double storedDouble(double x)
{
    qint64 digits = 0;
    if (shortDecimal(x, &digits) >= 0)
        return digits == 0 ? 0.0 : x;
    return number(storedNumberText(x));
}

// The number a stored value's text reads as (storedText, then number).
double storedNumber(const QVariant& value)
{
    if (value.isNull())
        return 0;
    if (value.typeId() == QMetaType::Double)
        return storedDouble(*static_cast<const double*>(value.constData()));
    return number(storedText(value));
}

// The error cells of the material slots (materialSlots() order): weighed(i) and reference(i) give slot i's two masses,
// put(i, text) writes slot i's error cell and unmatched(i) marks it. Shared by the rows by name and the rows by column.
template <class Weighed, class Reference, class Put, class Unmatched>
void errorCells(Weighed weighed, Reference reference, const ErrorStyle& style, Put put, Unmatched unmatched)
{
    auto one = [&](int i, double w, double r) {
        if (r != 0) {
            put(i, formatError((w - r) / r * 100.0, style));
        } else if (w == 0) {
            put(i, formatError(0, style));
        } else {
            put(i, QString());
            unmatched(i);
        }
    };
    static const int kW1 = int(materialSlots().indexOf(QStringLiteral("W1")));
    double wSum = 0, rSum = 0;
    const QStringList& slotNames = materialSlots();
    for (int i = 0; i < int(slotNames.size()); ++i) {
        const QString& slot = slotNames[i];
        const double w = weighed(i), r = reference(i);
        if (style.waterSum && isWater(slot)) {
            wSum += w;
            rSum += r;
            put(i, QString());
            if (slot == QLatin1String("W3"))
                one(kW1, wSum, rSum);
            continue;
        }
        one(i, w, r);
    }
}

// The index of a batch without fields.
const QHash<QString, int>& noFields()
{
    static const QHash<QString, int> none;
    return none;
}

} // namespace

const QStringList& materialSlots()
{
    static const QStringList slotNames = {"S1",  "S2",  "S3",  "S4",  "G1",  "G2",  "G3",  "G4",  "C1",
                                          "C2",  "C3",  "C4",  "C5",  "C6",  "W1",  "W2",  "W3",  "AD1",
                                          "AD2", "AD3", "AD4", "AD5", "AD6", "AD7", "AD8", "AD9", "AD10"};
    return slotNames;
}

const QStringList& materialColumns()
{
    static const QStringList cols = [] {
        QStringList c;
        for (const QString& s : materialSlots())
            c << kP + s;
        return c;
    }();
    return cols;
}

const QStringList& gradingColumns()
{
    static const QStringList cols = [] {
        QStringList c;
        for (const char* kind : {"MOS", "MOG"})
            for (int i = 1; i <= 4; ++i)
                c << QStringLiteral("P_%1%2").arg(QLatin1String(kind)).arg(i);
        for (const char* kind : {"IPS", "IPG"})
            for (int i = 1; i <= 4; ++i)
                c << QStringLiteral("P_%1%2").arg(QLatin1String(kind)).arg(i);
        for (int n = 1; n <= 4; ++n)
            for (int m = 1; m <= 4; ++m)
                c << QStringLiteral("P_G%1S%2").arg(n).arg(m);
        for (int n = 1; n <= 4; ++n)
            for (int m = 1; m <= 4; ++m)
                c << QStringLiteral("P_S%1G%2").arg(n).arg(m);
        return c;
    }();
    return cols;
}

ErrorStyle panelErrorStyle(bool waterSum)
{
    return ErrorStyle{"%5.1f", false, waterSum};
}

ErrorStyle batchErrorStyle(bool waterSum)
{
    return ErrorStyle{"%5.2f", true, waterSum};
}

ErrorRow ErrorRate_Calc(const RowCells& weighed, const RowCells& reference, const ErrorStyle& style)
{
    ErrorRow out;
    const QStringList& columns = materialColumns();
    errorCells([&](int i) { return number(weighed.value(columns[i])); },
               [&](int i) { return number(reference.value(columns[i])); }, style,
               [&](int i, QString text) { out.cells.insert(columns[i], std::move(text)); },
               [&](int i) { out.unmatched.insert(columns[i]); });
    return out;
}

bool Criteria_Outside(const QString& errorText, bool unmatched, const Limits& limits)
{
    if (unmatched)
        return limits.any();
    if (errorText.trimmed().isEmpty())
        return false;
    const double e = number(errorText);
    if (limits.upper != 0 && limits.lower != 0)
        return e > limits.upper || e < limits.lower;
    if (limits.upper != 0)
        return e > limits.upper;
    if (limits.lower != 0)
        return e < limits.lower;
    return false;
}

bool Tolerance_Exceeded(const QString& errorText, bool unmatched, double tolerance)
{
    if (tolerance == 0)
        return false;
    if (unmatched)
        return true;
    return std::fabs(number(errorText)) > std::fabs(tolerance);
}

QString storedText(const QVariant& value)
{
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::Double)
        return storedNumberText(*static_cast<const double*>(value.constData()));
    if (value.typeId() == QMetaType::Float)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

namespace {

// A batch written out by hand: one row of its own.
std::shared_ptr<const BatchColumns> ownRow(const QList<std::pair<QString, QString>>& fields)
{
    auto table = std::make_shared<BatchColumns>();
    QVariantList row;
    for (const auto& [name, text] : fields) {
        const auto at = table->index.constFind(name);
        if (at != table->index.cend()) {
            row[at.value()] = text;
            continue;
        }
        table->index.insert(name, int(table->names.size()));
        table->names << name;
        row << text;
    }
    table->rows << row;
    return table;
}

} // namespace

BatchFields::BatchFields(std::initializer_list<std::pair<QString, QString>> fields)
    : m_table(ownRow(QList<std::pair<QString, QString>>(fields)))
{}

BatchFields::BatchFields(std::shared_ptr<const BatchColumns> table, int row) : m_table(std::move(table)), m_row(row) {}

int BatchFields::column(const QString& name) const
{
    if (!m_table)
        return -1;
    const auto at = m_table->index.constFind(name);
    return at == m_table->index.cend() ? -1 : at.value();
}

QString BatchFields::textAt(int column) const
{
    if (column < 0 || !m_table)
        return QString();
    if (m_table->byColumn)
        return cellText(column);
    const QVariantList& row = m_table->rows.at(m_row);
    if (column >= row.size())
        return QString();
    const QVariant& value = row.at(column);
    if (value.typeId() != QMetaType::Double || value.isNull())
        return storedText(value); // a text is shared as read; NULL is the empty text
    const double x = *static_cast<const double*>(value.constData());
    QList<std::pair<double, QString>>& memo = m_table->lastNumber;
    if (memo.size() <= column)
        memo.resize(row.size());
    std::pair<double, QString>& last = memo[column];
    if (last.first != x || last.second.isNull()) {
        last.first = x;
        last.second = storedText(value);
    }
    return last.second;
}

QString BatchFields::value(const QString& name) const
{
    const int c = column(name);
    return c < 0 ? QString() : textAt(c);
}

QString BatchFields::cellText(int column) const
{
    // The same texts as of a row of QVariants (storedText), each kind read where the read keeps it.
    const qcdb::ColumnSet& cells = m_table->cells;
    switch (cells.kind(m_row, column)) {
    case qcdb::ColumnSet::Kind::Null:
        return QString();
    case qcdb::ColumnSet::Kind::Text:
        return cells.text(m_row, column);
    case qcdb::ColumnSet::Kind::Double: {
        const double x = cells.number(m_row, column);
        QList<std::pair<double, QString>>& memo = m_table->lastNumber;
        if (memo.size() <= column)
            memo.resize(cells.columns.size());
        std::pair<double, QString>& last = memo[column];
        if (last.first != x || last.second.isNull()) {
            last.first = x;
            last.second = storedNumberText(x);
        }
        return last.second;
    }
    default:
        return storedText(cells.value(m_row, column));
    }
}

double BatchFields::numberAt(int column) const
{
    if (column < 0 || !m_table)
        return 0;
    if (m_table->byColumn) {
        const qcdb::ColumnSet& cells = m_table->cells;
        switch (cells.kind(m_row, column)) {
        case qcdb::ColumnSet::Kind::Null:
            return 0;
        case qcdb::ColumnSet::Kind::Double:
            return storedDouble(cells.number(m_row, column));
        case qcdb::ColumnSet::Kind::Text:
            return number(cells.text(m_row, column));
        default:
            return storedNumber(cells.value(m_row, column));
        }
    }
    const QVariantList& row = m_table->rows.at(m_row);
    return column < row.size() ? storedNumber(row.at(column)) : 0;
}

bool BatchFields::read(const QString& name, QString* text) const
{
    const int c = column(name);
    if (c < 0)
        return false;
    *text = textAt(c);
    return true;
}

BatchFields::const_iterator BatchFields::cbegin() const
{
    return const_iterator(m_table ? m_table->index.cbegin() : noFields().cbegin(), this);
}

BatchFields::const_iterator BatchFields::cend() const
{
    return const_iterator(m_table ? m_table->index.cend() : noFields().cend(), this);
}

BatchFields upperKeys(const BatchFields& record)
{
    QList<std::pair<QString, QString>> fields;
    for (auto it = record.cbegin(); it != record.cend(); ++it)
        fields.append({it.key().toUpper(), it.value()});
    return BatchFields(ownRow(fields), 0);
}

namespace {

// The rows of one batch or record as they are written: by name (RowCells) or by the grid's column (GridRow).
// put(row, at, name, text) writes cell `name` of row `row`, which stands in the grid's column `at` (-1: none).
struct RowsByName
{
    RowCells rows[3];
    void put(int row, int, const QString& name, QString text) { rows[row].insert(name, std::move(text)); }
};

struct RowsByColumn
{
    GridRow rows[3];
    RowsByColumn(qsizetype width, int count)
    {
        for (int r = 0; r < count; ++r)
            rows[r].resize(width);
    }
    void put(int row, int at, const QString&, QString text)
    {
        if (at >= 0)
            rows[row][at] = std::move(text);
    }
};

// Rows by column written into rows the caller keeps from batch to batch: each is emptied, not made anew (a day's
// thousands of batches then make no row of ~110 texts each).
struct RowsIntoColumns
{
    GridRow* rows;
    RowsIntoColumns(QList<GridRow>* into, qsizetype width, int count)
    {
        into->resize(count);
        rows = into->data();
        for (int r = 0; r < count; ++r) {
            rows[r].resize(width);
            for (QString& text : rows[r])
                text = QString();
        }
    }
    void put(int row, int at, const QString&, QString text)
    {
        if (at >= 0)
            rows[row][at] = std::move(text);
    }
};

// The record fields the analysis rows combine, in the order AnalysisColumns::resolvedAt keeps them.
enum AnalysisField { ACustomer, APanName, ASite, ANapName, ANo, ABno, ATime, ACno, ASno, AType, AnalysisFieldCount };

const QString& analysisFieldName(int which)
{
    static const QString names[AnalysisFieldCount] = {QStringLiteral("거래처명"), QStringLiteral("P_PANNAME"),
                                                      QStringLiteral("납품처명"), QStringLiteral("P_NAPNAME"),
                                                      QStringLiteral("P_NO"),     QStringLiteral("P_BNO"),
                                                      QStringLiteral("P_TIME"),   QStringLiteral("P_CNO"),
                                                      QStringLiteral("P_SNO"),    QStringLiteral("P_TYPE")};
    return names[which];
}

// What the analysis grid's columns ask of each record, worked out once for the columns a view passes with every one of
// its records (a day's per-batch view analyses thousands): each column with, for a material, the field of its set
// value, and where the rows' cells stand among the grid's columns.
struct AnalysisColumns
{
    struct Column
    {
        QString name;
        QString set; // "S_" + slot for a material column, empty for any other
        int at = -1; // the first column of the name
    };
    QStringList of;
    QList<Column> columns;
    int gubunAt = -1, panNapAt = -1, noBnoAt = -1, timeCnoAt = -1, snoTypeAt = -1;
    QList<int> materialAt; // per material slot: its column, -1 when the grid has none (no error cell)
    // The fields of the read last analysed (its names kept, so that a read of other names is seen): per column the
    // field of its field-mix cell (a material's set value), per column a material's weighed field, the combined fields,
    // and per material slot its weighed and set fields.
    mutable QStringList resolvedNames;
    mutable QList<int> resolvedAt;
};

const AnalysisColumns& analysisColumnsOf(const QStringList& columns)
{
    thread_local AnalysisColumns last;
    if (last.of.constData() == columns.constData() && last.of.size() == columns.size() && !columns.isEmpty())
        return last; // the same list as before (a copy shares its data)
    if (last.of == columns && !columns.isEmpty()) {
        last.of = columns;
        return last;
    }
    AnalysisColumns made;
    made.of = columns;
    const QStringList& materials = materialColumns();
    for (const QString& col : columns) {
        const bool material = materials.contains(col);
        made.columns.push_back(
            {col, material ? QStringLiteral("S_") + col.mid(2) : QString(), int(columns.indexOf(col))});
    }
    made.gubunAt = int(columns.indexOf(QStringLiteral("GUBUN")));
    made.panNapAt = int(columns.indexOf(QStringLiteral("P_PANNAP")));
    made.noBnoAt = int(columns.indexOf(QStringLiteral("P_NOBNO")));
    made.timeCnoAt = int(columns.indexOf(QStringLiteral("P_TIMECNO")));
    made.snoTypeAt = int(columns.indexOf(QStringLiteral("P_SNOTYPE")));
    for (const QString& m : materials)
        made.materialAt << int(columns.indexOf(m));
    last = std::move(made);
    return last;
}

const QList<int>& resolvedAnalysis(const BatchFields& record, const AnalysisColumns& layout)
{
    const BatchColumns* table = record.table();
    static const QStringList none;
    const QStringList& names = table ? table->names : none;
    if (!layout.resolvedAt.isEmpty() && layout.resolvedNames == names)
        return layout.resolvedAt;
    auto field = [&](const QString& name) { return table ? int(table->index.value(name, -1)) : -1; };
    QList<int> at;
    at.reserve(2 * layout.columns.size() + AnalysisFieldCount + 2 * materialSlots().size());
    for (const AnalysisColumns::Column& c : layout.columns)
        at << field(c.set.isNull() ? c.name : c.set);
    for (const AnalysisColumns::Column& c : layout.columns)
        at << (c.set.isNull() ? -1 : field(c.name));
    for (int f = 0; f < AnalysisFieldCount; ++f)
        at << field(analysisFieldName(f));
    for (const QString& slot : materialSlots())
        at << field(kP + slot) << field(QStringLiteral("S_") + slot);
    layout.resolvedNames = names;
    layout.resolvedAt = std::move(at);
    return layout.resolvedAt;
}

// The three analysed rows of a record (field mix, weighed, error), written by name or by column.
template <class Rows>
void analyseInto(const BatchFields& record, const AnalysisColumns& layout, bool waterSum, Rows& out,
                 QSet<QString>& unmatched)
{
    enum { Mix, Weighed, Error };
    static const QString kGubun = QStringLiteral("GUBUN"), kPanNap = QStringLiteral("P_PANNAP"),
                         kNoBno = QStringLiteral("P_NOBNO"), kTimeCno = QStringLiteral("P_TIMECNO"),
                         kSnoType = QStringLiteral("P_SNOTYPE"), kMixGubun = QStringLiteral("현장배합"),
                         kWeighedGubun = QStringLiteral("계량값"), kErrorGubun = QStringLiteral("오차%");
    const QList<int>& at = resolvedAnalysis(record, layout);
    const qsizetype n = layout.columns.size();
    for (qsizetype i = 0; i < n; ++i) {
        const AnalysisColumns::Column& col = layout.columns[i];
        if (!col.set.isNull()) {
            out.put(Mix, col.at, col.name, record.textAt(at[i]));
            out.put(Weighed, col.at, col.name, record.textAt(at[n + i]));
        } else if (at[i] >= 0) {
            out.put(Mix, col.at, col.name, record.textAt(at[i]));
        }
    }
    out.put(Mix, layout.gubunAt, kGubun, kMixGubun);
    out.put(Weighed, layout.gubunAt, kGubun, kWeighedGubun);
    out.put(Error, layout.gubunAt, kGubun, kErrorGubun);

    const int* f = at.constData() + 2 * n;
    auto text = [&](int which) { return record.textAt(f[which]); };
    out.put(Mix, layout.panNapAt, kPanNap, f[ACustomer] >= 0 ? text(ACustomer) : text(APanName));
    out.put(Weighed, layout.panNapAt, kPanNap, f[ASite] >= 0 ? text(ASite) : text(ANapName));
    const bool both = f[ANo] >= 0 && f[ABno] >= 0;
    out.put(Mix, layout.noBnoAt, kNoBno, both ? text(ANo) + QLatin1Char('-') + text(ABno) : text(ANo));
    out.put(Mix, layout.timeCnoAt, kTimeCno, text(ATime));
    out.put(Weighed, layout.timeCnoAt, kTimeCno, text(ACno));
    out.put(Mix, layout.snoTypeAt, kSnoType, text(ASno));
    out.put(Weighed, layout.snoTypeAt, kSnoType, text(AType));

    // The error of each material the grid shows, from the texts its two rows got; one it does not show counts as 0.
    const int* slotFields = f + AnalysisFieldCount; // weighed, set
    const QStringList& materials = materialColumns();
    errorCells([&](int k) { return layout.materialAt[k] >= 0 ? record.numberAt(slotFields[2 * k]) : 0.0; },
               [&](int k) { return layout.materialAt[k] >= 0 ? record.numberAt(slotFields[2 * k + 1]) : 0.0; },
               panelErrorStyle(waterSum),
               [&](int k, QString t) {
                   if (layout.materialAt[k] >= 0)
                       out.put(Error, layout.materialAt[k], materials[k], std::move(t));
               },
               [&](int k) { unmatched.insert(materials[k]); });
}

} // namespace

AnalysedRows Batch_Analyse(const BatchFields& record, const QStringList& columns, bool waterSum)
{
    AnalysedRows out;
    RowsByName rows;
    analyseInto(record, analysisColumnsOf(columns), waterSum, rows, out.unmatched);
    out.mix = std::move(rows.rows[0]);
    out.weighed = std::move(rows.rows[1]);
    out.error = std::move(rows.rows[2]);
    return out;
}

AnalysedGridRows Batch_AnalyseGrid(const BatchFields& record, const QStringList& columns, bool waterSum)
{
    AnalysedGridRows out;
    RowsByColumn rows(columns.size(), 3);
    analyseInto(record, analysisColumnsOf(columns), waterSum, rows, out.unmatched);
    out.mix = std::move(rows.rows[0]);
    out.weighed = std::move(rows.rows[1]);
    out.error = std::move(rows.rows[2]);
    return out;
}

void Batch_AnalyseGrid(const BatchFields& record, const QStringList& columns, bool waterSum, QList<GridRow>* rows,
                       QSet<QString>* unmatched)
{
    unmatched->clear();
    RowsIntoColumns into(rows, columns.size(), 3);
    analyseInto(record, analysisColumnsOf(columns), waterSum, into, *unmatched);
}

PanelLayout panelLayout(const QStringList& columns)
{
    PanelLayout layout;
    const QStringList& materials = materialColumns();
    for (const QString& col : columns)
        if (!materials.contains(col)) {
            layout.fields << col;
            layout.fieldAt << int(columns.indexOf(col));
        }
    for (const QString& col : materials)
        if (const qsizetype at = columns.indexOf(col); at >= 0) {
            layout.materials.push_back({col, QStringLiteral("S_") + col.mid(2), QStringLiteral("Q_") + col.mid(2)});
            layout.materialAt << int(at);
        }
    layout.width = int(columns.size());
    layout.gubunAt = int(columns.indexOf(QStringLiteral("GUBUN")));
    layout.panNapAt = int(columns.indexOf(QStringLiteral("P_PANNAP")));
    layout.noBnoAt = int(columns.indexOf(QStringLiteral("P_NOBNO")));
    layout.timeCnoAt = int(columns.indexOf(QStringLiteral("P_TIMECNO")));
    layout.snoTypeAt = int(columns.indexOf(QStringLiteral("P_SNOTYPE")));
    layout.markAt = int(columns.indexOf(QStringLiteral("색")));
    return layout;
}

QList<RowCells> PanelBatch_Rows(const BatchFields& record, const QStringList& columns, bool specifiedShown)
{
    return PanelBatch_Rows(record, panelLayout(columns), specifiedShown);
}

namespace {

// The nine fields the panel rows combine, in the order PanelLayout::resolvedAt keeps them after the layout's fields.
enum Combined { PanName, No, Bno, Time, Sno, NapName, Cno, Type, M3, CombinedCount };

const QString& combinedName(int which)
{
    static const QString names[CombinedCount] = {
        QStringLiteral("P_PANNAME"), QStringLiteral("P_NO"),   QStringLiteral("P_BNO"),
        QStringLiteral("P_TIME"),    QStringLiteral("P_SNO"),  QStringLiteral("P_NAPNAME"),
        QStringLiteral("P_CNO"),     QStringLiteral("P_TYPE"), QStringLiteral("P_M3")};
    return names[which];
}

// The layout's names as columns of the batch's read, looked up once for all the batches of a read.
const QList<int>& resolvedColumns(const BatchFields& record, const PanelLayout& layout)
{
    const BatchColumns* table = record.table();
    static const QStringList none;
    const QStringList& names = table ? table->names : none;
    if (!layout.resolvedAt.isEmpty() && layout.resolvedNames == names)
        return layout.resolvedAt;
    auto at = [&](const QString& name) { return table ? int(table->index.value(name, -1)) : -1; };
    QList<int> columns;
    columns.reserve(layout.fields.size() + CombinedCount + 3 * layout.materials.size());
    for (const QString& f : layout.fields)
        columns << at(f);
    for (int c = 0; c < CombinedCount; ++c)
        columns << at(combinedName(c));
    for (const PanelLayout::Material& m : layout.materials)
        columns << at(m.perM3) << at(m.set) << at(m.column);
    layout.resolvedNames = names;
    layout.resolvedAt = columns;
    return layout.resolvedAt;
}

} // namespace

int panelRowCount(bool specifiedShown)
{
    return specifiedShown ? 3 : 2;
}

namespace {

// The panel rows of a batch, written by name or by column.
template <class Rows>
void panelRows(const BatchFields& record, const PanelLayout& layout, bool specifiedShown, Rows& out)
{
    static const QString kPanNap = QStringLiteral("P_PANNAP"), kNoBno = QStringLiteral("P_NOBNO"),
                         kTimeCno = QStringLiteral("P_TIMECNO"), kSnoType = QStringLiteral("P_SNOTYPE"),
                         kMark = QStringLiteral("색"), kGubun = QStringLiteral("GUBUN"),
                         kMixGubun = QStringLiteral("시  방"), kField = QStringLiteral("현  장"),
                         kWeighed = QStringLiteral("계량값"), kStar = QStringLiteral("*");
    const QList<int>& at = resolvedColumns(record, layout);
    const qsizetype fieldCount = layout.fields.size();
    const qsizetype materialCount = layout.materials.size();
    auto combined = [&](int which) { return record.textAt(at[fieldCount + which]); };
    // Material i's per-m³, set and weighed fields.
    auto material = [&](qsizetype i, int part) { return at[fieldCount + CombinedCount + 3 * i + part]; };
    // Without the specified mix the batch's first row is its field-mix row.
    const int first = 0, field = specifiedShown ? 1 : 0, weighed = field + 1;

    for (qsizetype i = 0; i < fieldCount; ++i)
        if (at[i] >= 0)
            out.put(first, layout.fieldAt[i], layout.fields[i], record.textAt(at[i]));
    out.put(first, layout.panNapAt, kPanNap, combined(PanName));
    out.put(first, layout.noBnoAt, kNoBno, combined(No) + QLatin1Char('-') + combined(Bno));
    out.put(first, layout.timeCnoAt, kTimeCno, combined(Time));
    out.put(first, layout.snoTypeAt, kSnoType, combined(Sno));
    out.put(first, layout.markAt, kMark, kStar);

    auto secondLine = [&](int row) {
        out.put(row, layout.panNapAt, kPanNap, combined(NapName));
        out.put(row, layout.timeCnoAt, kTimeCno, combined(Cno));
        out.put(row, layout.snoTypeAt, kSnoType, combined(Type));
    };

    if (specifiedShown) {
        out.put(first, layout.gubunAt, kGubun, kMixGubun);
        const double m3 = record.numberAt(at[fieldCount + M3]);
        if (layout.lastSpecified.size() < materialCount)
            layout.lastSpecified.resize(materialCount);
        for (qsizetype i = 0; i < materialCount; ++i)
            if (const int c = material(i, 0); c >= 0) {
                const double mass = m3 * record.numberAt(c);
                std::pair<double, QString>& last = layout.lastSpecified[i];
                if (last.first != mass || last.second.isNull()) {
                    last.first = mass;
                    last.second = twoDecimals(mass);
                }
                out.put(first, layout.materialAt[i], layout.materials[i].column, last.second);
            }
        secondLine(field);
    }
    out.put(field, layout.gubunAt, kGubun, kField);
    for (qsizetype i = 0; i < materialCount; ++i)
        out.put(field, layout.materialAt[i], layout.materials[i].column, record.textAt(material(i, 1)));

    out.put(weighed, layout.gubunAt, kGubun, kWeighed);
    for (qsizetype i = 0; i < materialCount; ++i)
        out.put(weighed, layout.materialAt[i], layout.materials[i].column, record.textAt(material(i, 2)));
    if (!specifiedShown)
        secondLine(weighed);
}

} // namespace

QList<RowCells> PanelBatch_Rows(const BatchFields& record, const PanelLayout& layout, bool specifiedShown)
{
    RowsByName rows;
    panelRows(record, layout, specifiedShown, rows);
    QList<RowCells> out;
    for (int r = 0; r < panelRowCount(specifiedShown); ++r)
        out << std::move(rows.rows[r]);
    return out;
}

QList<GridRow> PanelBatch_GridRows(const BatchFields& record, const PanelLayout& layout, bool specifiedShown)
{
    RowsByColumn rows(layout.width, panelRowCount(specifiedShown));
    panelRows(record, layout, specifiedShown, rows);
    QList<GridRow> out;
    out.reserve(panelRowCount(specifiedShown));
    for (int r = 0; r < panelRowCount(specifiedShown); ++r)
        out << std::move(rows.rows[r]);
    return out;
}

void PanelBatch_GridRows(const BatchFields& record, const PanelLayout& layout, bool specifiedShown,
                         QList<GridRow>* rows)
{
    RowsIntoColumns into(rows, layout.width, panelRowCount(specifiedShown));
    panelRows(record, layout, specifiedShown, into);
}

bool Grading_Changed(const BatchFields& record, const RowCells& previous, const QStringList& columns)
{
    if (previous.isEmpty())
        return true;
    for (const QString& col : columns)
        if (record.value(col) != previous.value(col))
            return true;
    return false;
}

QStringList zeroColumns(const QList<RowCells>& rows, const QStringList& candidates)
{
    QStringList out;
    for (const QString& col : candidates) {
        double sum = 0;
        for (const RowCells& r : rows)
            sum += number(r.value(col));
        if (sum == 0)
            out << col;
    }
    return out;
}

} // namespace batchrecord
