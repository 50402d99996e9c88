#include "plant/batch/core/BatchAnalysis.h"

#include "framework/core/DigitRules.h"

#include <cmath>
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

QString storedNumberText(double x)
{
    // The text of x's 15 significant digits (QString::number 'g' 15). A stored mass has a few decimals at most: when x
    // is the double nearest to a decimal of up to four decimals and at most 14 digits, that decimal is that text, and
    // it is written from whole numbers without the general conversion (most of a day panel's time went there).
    // Anything else takes the general way.
    static constexpr double kScale[] = {1, 10, 100, 1000, 10000};
    static constexpr qint64 kLimit = 100000000000000; // 10^14: decimals of 15 digits take the general way
    if (std::isfinite(x) && std::fabs(x) < 1e14) {
        for (int decimals = 0; decimals <= 4; ++decimals) {
            const double scaled = std::round(x * kScale[decimals]);
            if (scaled / kScale[decimals] != x)
                continue;
            const qint64 digits = qint64(scaled);
            if (digits == 0)
                return QStringLiteral("0");
            if (digits >= kLimit || digits <= -kLimit)
                break;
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

// The index of a batch without fields.
const QHash<QString, int>& noFields()
{
    static const QHash<QString, int> none;
    return none;
}

} // namespace

const QStringList& materialSlots()
{
    static const QStringList slotNames = {"S1", "S2", "S3", "S4", "G1", "G2", "G3", "G4", "C1",  "C2",  "C3",  "C4",
                                      "C5", "C6", "W1", "W2", "W3", "AD1", "AD2", "AD3", "AD4", "AD5", "AD6", "AD7",
                                      "AD8", "AD9", "AD10"};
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
    auto put = [&](const QString& column, double w, double r) {
        if (r != 0) {
            out.cells.insert(column, formatError((w - r) / r * 100.0, style));
        } else if (w == 0) {
            out.cells.insert(column, formatError(0, style));
        } else {
            out.cells.insert(column, QString());
            out.unmatched.insert(column);
        }
    };
    double wSum = 0, rSum = 0;
    const QStringList& slotNames = materialSlots();
    const QStringList& columns = materialColumns();
    for (qsizetype i = 0; i < slotNames.size(); ++i) {
        const QString& slot = slotNames[i];
        const QString& col = columns[i];
        const double w = number(weighed.value(col)), r = number(reference.value(col));
        if (style.waterSum && isWater(slot)) {
            wSum += w;
            rSum += r;
            out.cells.insert(col, QString());
            if (slot == QLatin1String("W3"))
                put(QStringLiteral("P_W1"), wSum, rSum);
            continue;
        }
        put(col, w, r);
    }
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
{
}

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
    const QVariantList& row = m_table->rows.at(m_row);
    return column < row.size() ? storedText(row.at(column)) : QString();
}

QString BatchFields::value(const QString& name) const
{
    const int c = column(name);
    return c < 0 ? QString() : textAt(c);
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

// What the analysis grid's columns ask of each record, worked out once for the columns a view passes with every one of
// its records (a day's per-batch view analyses thousands): each column with, for a material, the field of its set value,
// and whether the column is one of the grid's, for the error row.
struct AnalysisColumns
{
    struct Column
    {
        QString name;
        QString set; // "S_" + slot for a material column, empty for any other
    };
    QStringList of;
    QList<Column> columns;
    QSet<QString> names;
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
        made.columns.push_back({col, material ? QStringLiteral("S_") + col.mid(2) : QString()});
        made.names.insert(col);
    }
    last = std::move(made);
    return last;
}

} // namespace

AnalysedRows Batch_Analyse(const BatchFields& record, const QStringList& columns, bool waterSum)
{
    AnalysedRows out;
    const AnalysisColumns& layout = analysisColumnsOf(columns);
    QString text;
    for (const AnalysisColumns::Column& col : layout.columns) {
        if (!col.set.isNull()) {
            out.mix.insert(col.name, record.value(col.set));
            out.weighed.insert(col.name, record.value(col.name));
        } else if (record.read(col.name, &text)) {
            out.mix.insert(col.name, text);
        }
    }
    out.mix.insert(QStringLiteral("GUBUN"), QStringLiteral("현장배합"));
    out.weighed.insert(QStringLiteral("GUBUN"), QStringLiteral("계량값"));
    out.error.insert(QStringLiteral("GUBUN"), QStringLiteral("오차%"));

    const QString customer = record.contains(QStringLiteral("거래처명")) ? record.value(QStringLiteral("거래처명"))
                                                                          : record.value(QStringLiteral("P_PANNAME"));
    const QString site = record.contains(QStringLiteral("납품처명")) ? record.value(QStringLiteral("납품처명"))
                                                                      : record.value(QStringLiteral("P_NAPNAME"));
    out.mix.insert(QStringLiteral("P_PANNAP"), customer);
    out.weighed.insert(QStringLiteral("P_PANNAP"), site);
    const bool both = record.contains(QStringLiteral("P_NO")) && record.contains(QStringLiteral("P_BNO"));
    out.mix.insert(QStringLiteral("P_NOBNO"), both ? record.value(QStringLiteral("P_NO")) + QLatin1Char('-') +
                                                         record.value(QStringLiteral("P_BNO"))
                                                   : record.value(QStringLiteral("P_NO")));
    out.mix.insert(QStringLiteral("P_TIMECNO"), record.value(QStringLiteral("P_TIME")));
    out.weighed.insert(QStringLiteral("P_TIMECNO"), record.value(QStringLiteral("P_CNO")));
    out.mix.insert(QStringLiteral("P_SNOTYPE"), record.value(QStringLiteral("P_SNO")));
    out.weighed.insert(QStringLiteral("P_SNOTYPE"), record.value(QStringLiteral("P_TYPE")));

    const ErrorRow e = ErrorRate_Calc(out.weighed, out.mix, panelErrorStyle(waterSum));
    for (auto it = e.cells.cbegin(); it != e.cells.cend(); ++it)
        if (layout.names.contains(it.key()))
            out.error.insert(it.key(), it.value());
    out.unmatched = e.unmatched;
    return out;
}

PanelLayout panelLayout(const QStringList& columns)
{
    PanelLayout layout;
    const QStringList& materials = materialColumns();
    for (const QString& col : columns)
        if (!materials.contains(col))
            layout.fields << col;
    for (const QString& col : materials)
        if (columns.contains(col))
            layout.materials.push_back({col, QStringLiteral("S_") + col.mid(2), QStringLiteral("Q_") + col.mid(2)});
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
        QStringLiteral("P_PANNAME"), QStringLiteral("P_NO"),  QStringLiteral("P_BNO"),
        QStringLiteral("P_TIME"),    QStringLiteral("P_SNO"), QStringLiteral("P_NAPNAME"),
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

QList<RowCells> PanelBatch_Rows(const BatchFields& record, const PanelLayout& layout, bool specifiedShown)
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
    // Material i's per-m³, set and weighed columns.
    auto material = [&](qsizetype i, int part) { return at[fieldCount + CombinedCount + 3 * i + part]; };

    RowCells first;
    first.reserve(fieldCount + materialCount + 6);
    for (qsizetype i = 0; i < fieldCount; ++i)
        if (at[i] >= 0)
            first.insert(layout.fields[i], record.textAt(at[i]));
    first.insert(kPanNap, combined(PanName));
    first.insert(kNoBno, combined(No) + QLatin1Char('-') + combined(Bno));
    first.insert(kTimeCno, combined(Time));
    first.insert(kSnoType, combined(Sno));
    first.insert(kMark, kStar);

    auto secondLine = [&](RowCells& row) {
        row.insert(kPanNap, combined(NapName));
        row.insert(kTimeCno, combined(Cno));
        row.insert(kSnoType, combined(Type));
    };

    QList<RowCells> rows;
    rows.reserve(3);
    RowCells field;
    if (specifiedShown) {
        first.insert(kGubun, kMixGubun);
        const double m3 = number(combined(M3));
        for (qsizetype i = 0; i < materialCount; ++i)
            if (const int c = material(i, 0); c >= 0)
                first.insert(layout.materials[i].column, twoDecimals(m3 * number(record.textAt(c))));
        rows << first;
        field.reserve(materialCount + 4);
        secondLine(field);
    } else {
        field = first;
    }
    field.insert(kGubun, kField);
    for (qsizetype i = 0; i < materialCount; ++i)
        field.insert(layout.materials[i].column, record.textAt(material(i, 1)));
    rows << field;

    RowCells weighed;
    weighed.reserve(materialCount + 4);
    weighed.insert(kGubun, kWeighed);
    for (qsizetype i = 0; i < materialCount; ++i)
        weighed.insert(layout.materials[i].column, record.textAt(material(i, 2)));
    if (!specifiedShown)
        secondLine(weighed);
    rows << weighed;
    return rows;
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
