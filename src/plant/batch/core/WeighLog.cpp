/*
 * Turns the daily weighing log into documents for stored procedures and reads it back as rows,
 * titles, options and a formatted period list. A save runs from logDay_Save through
 * groupedSave::run to the procedures of logRowsFamily(), where prepareLogRow checks and normalises
 * each row; options take the same road to optionSaveProc. registerWeighLogProcedures() supplies
 * these procedures, so it has to run before a day is saved, deleted or listed. Nearly everything
 * iterates amountColumns() or logSlots(), whose names serve both as cell keys and as SQL column
 * names.
 */
#include "plant/batch/core/WeighLog.h"

#include "framework/core/DigitRules.h"
#include "framework/core/Utilities.h"
#include "framework/records/core/GroupedSave.h"
#include "plant/weighing/core/WeighingSlots.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/ProcDocument.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RecordFamily.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/RowsFamily.h"
#include "qcdb/core/SaveDocument.h"
#include "qcdb/core/WriteTransaction.h"

#include <QSet>
#include <cmath>

using namespace Qt::StringLiterals;

namespace weighlog {

namespace {

// Both ends are included: prefix "C" from 1 to 3 gives C1, C2, C3. A start above the end gives an
// empty list.
QStringList numbered(const QString& prefix, int from, int to)
{
    QStringList out;
    for (int n = from; n <= to; ++n)
        out << prefix + QString::number(n);
    return out;
}

const QString kHeaderSequence = u"QCC_0021_01"_s;
const QString kRowSequence = u"QCC_0021_02"_s;
// The options belong to the whole database, so their row is written under this constant department
// and site rather than the user's.
const QString kFixedDept = u"000000000"_s;
const QString kFixedSite = u"00001"_s;

// Thousands separators in the integer part of a plain number text.
QString grouped(const QString& text)
{
    // Example: "-1234567.5" is split into the sign, "1234567" and ".5"; commas go in at 4 and then
    // at 1, giving "-1,234,567.5". The sign is set aside so that "-123" does not become "-,123".
    if (text.isEmpty())
        return text;
    const bool negative = text.startsWith(u'-');
    const QString body = negative ? text.mid(1) : text;
    const qsizetype point = body.indexOf(u'.');
    QString intPart = point < 0 ? body : body.left(point);
    const QString rest = point < 0 ? QString() : body.mid(point);
    // Working from the right keeps the positions still to come valid, and stopping before 0 leaves
    // "123" without a leading comma.
    for (qsizetype i = intPart.size() - 3; i > 0; i -= 3)
        intPart.insert(i, u',');
    return (negative ? u"-"_s : QString()) + intPart + rest;
}

// The outer COALESCE turns the NULL that SUM gives over no rows into 0. Each sum keeps its
// column's own name as alias, which lets lineOf read summed rows and plain log rows alike.
QString sumList(const QStringList& columns)
{
    QStringList parts;
    for (const QString& c : columns)
        parts << u"COALESCE(SUM(COALESCE("_s + c + u", 0.0)), 0.0) AS "_s + c;
    return parts.join(u", "_s);
}

} // namespace

const QStringList& logSlots()
{
    static const QStringList names = numbered(u"C"_s, 1, 3) + numbered(u"W"_s, 1, 3) + numbered(u"B"_s, 1, 3) +
                                     numbered(u"S"_s, 1, 4) + numbered(u"G"_s, 1, 4) + numbered(u"AD"_s, 1, 10);
    return names;
}

const QStringList& printSlotOrder()
{
    // The order is owned by the weighing module. Here it only arranges the option fields and a
    // SELECT list; the values are read back by name.
    return weighing::slotNames();
}

const QStringList& amountColumns()
{
    static const QStringList names = QStringList{u"MIX_OUTGRAM"_s} + logSlots();
    return names;
}

QString FormatByDigitRuleGrouped(const QString& rule, double value)
{
    // These two tests come before the rule, so under rule "1" the value 100 gives "100" and not
    // "100.0". The comparison is exact: 100.01 already goes through the pattern.
    if (value == 0)
        return u"0"_s;
    if (value == 100)
        return u"100"_s;
    // A 0 in the pattern is a digit always written and a # one written only when needed, so rule
    // "2" shows two to four decimals. The captions from the options screen and the bare digits are
    // equivalent.
    QString pattern;
    if (rule == u"0" || rule == u"정수")
        pattern = u"#0"_s;
    else if (rule == u"1" || rule == u"1자리")
        pattern = u"#0.0"_s;
    else if (rule == u"2" || rule == u"2자리")
        pattern = u"#0.00##"_s;
    else if (rule == u"3" || rule == u"3자리")
        pattern = u"#0.000##"_s;
    else if (rule == u"4" || rule == u"4자리")
        pattern = u"#0.0000"_s;
    else
        pattern = u"#0.####"_s;
    // The patterns carry no thousands separator; it is added to the finished text, so 1234.5 under
    // rule "1" becomes "1,234.5".
    return grouped(FormatNumber(pattern, value));
}

bool amountValue(const QString& text, double& out)
{
    // Set before any test, so a caller that ignores the result reads 0 and not a leftover value.
    out = 0;
    QString t = text;
    // Commas go wherever they stand, so "1,234.5" is 1234.5 and a lone "," counts as empty. Blanks
    // are dropped only at the ends: "1 234" is refused.
    t.remove(u',');
    t = t.trimmed();
    if (t.isEmpty())
        return true;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

PeriodKind periodKindOf(const QString& caption)
{
    if (caption == u"일별")
        return PeriodKind::Day;
    if (caption == u"년별")
        return PeriodKind::Year;
    return PeriodKind::Month;
}

// Both ends belong to the period, as the BETWEEN of periodList_Read expects. A start of 2024-05-17
// gives 2024-01-01 to 2024-12-31 for a year and 2024-05-01 to 2024-05-31 for a month.
Period periodOf(PeriodKind kind, const QDate& start)
{
    switch (kind) {
    case PeriodKind::Day:
        return {start, start};
    case PeriodKind::Year:
        return {QDate(start.year(), 1, 1), QDate(start.year(), 12, 31)};
    case PeriodKind::Month:
        break;
    }
    return {QDate(start.year(), start.month(), 1), Date_MonthEnd(start)};
}

// --- options ------------------------------------------------------------------------------------------------------

LogOptions LogOptions::defaults()
{
    LogOptions o;
    o.width.insert(u"BP_DIV"_s, u"1"_s);
    o.width.insert(u"MIX_OUTGRAM"_s, u"1.4"_s);
    o.rule.insert(u"MIX_OUTGRAM"_s, u"1"_s);
    for (const QString& s : logSlots()) {
        o.width.insert(s, u"1.4"_s);
        o.rule.insert(s, s.startsWith(u"AD") ? u"2"_s : u"0"_s);
        o.use.insert(s, u"Y"_s);
    }
    return o;
}

LogOptions logOptions_Read(qcdb::QcDatabase& db)
{
    const qcdb::RowSet rs = db.select(u"SELECT * FROM "_s + kOptionTable);
    if (rs.isEmpty())
        return LogOptions::defaults();
    // One table row holds three values per slot: the width under the slot's own name, the digit
    // rule under "D_" and the use flag under "U_", so C1 is spread over C1, D_C1 and U_C1.
    // optionFields writes the same scheme, and the two must change together.
    LogOptions o;
    o.width.insert(u"BP_DIV"_s, rs.text(0, u"BP_DIV"_s));
    o.width.insert(u"MIX_OUTGRAM"_s, rs.text(0, u"MIX_OUTGRAM"_s));
    o.rule.insert(u"MIX_OUTGRAM"_s, rs.text(0, u"D_MIX_OUTGRAM"_s));
    for (const QString& s : logSlots()) {
        o.width.insert(s, rs.text(0, s));
        o.rule.insert(s, rs.text(0, u"D_"_s + s));
        o.use.insert(s, rs.text(0, u"U_"_s + s));
    }
    return o;
}

namespace {

// The option columns in the table's order with the values of the options.
QList<QPair<QString, QString>> optionFields(const LogOptions& o)
{
    // Shared by both sides of the save: logOptions_Save takes names and values from it,
    // optionSaveProc only the names. A new option column added here therefore reaches the
    // document, the UPDATE and the INSERT at once.
    QList<QPair<QString, QString>> f;
    f.append({u"MIX_OUTGRAM"_s, o.width.value(u"MIX_OUTGRAM"_s)});
    for (const QString& s : printSlotOrder())
        f.append({s, o.width.value(s)});
    f.append({u"D_MIX_OUTGRAM"_s, o.rule.value(u"MIX_OUTGRAM"_s)});
    for (const QString& s : printSlotOrder())
        f.append({u"D_"_s + s, o.rule.value(s)});
    // Flags are normalised on the way out: whatever is not exactly "Y", an empty flag included, is
    // stored as "N".
    for (const QString& s : printSlotOrder())
        f.append({u"U_"_s + s, o.inUse(s) ? u"Y"_s : u"N"_s});
    f.append({u"BP_DIV"_s, o.width.value(u"BP_DIV"_s)});
    return f;
}

int optionSaveProc(qcdb::ProcContext& ctx)
{
    const qcdb::SaveDocument doc = qcdb::procDocument(ctx, u"@MYXML"_s, qcdb::DocumentNeed::Required);
    const QList<qcdb::SaveRow> rows = qcdb::documentRows(doc, kOptionTable);
    if (rows.isEmpty())
        return qcdb::procFinish(ctx, 4001, u"저장할 옵션이 없습니다."_s);
    const qcdb::SaveRow& r = rows.first();
    QStringList sets;
    QVariantList values;
    QStringList names;
    // The empty LogOptions serves only to produce the column names; the values come from the
    // document's first row. Names, assignments and values are filled in step, which the binding
    // and the insert below rely on.
    for (const auto& [name, unused] : optionFields(LogOptions{})) {
        names << name;
        sets << name + u" = ?"_s;
        values << r.value(name);
    }
    qcdb::WriteTransaction tx(ctx.db);
    // A table holding only rows of other keys gets the fixed row: an update that finds nothing must not pass for a
    // save.
    const int updated = ctx.db.exec(u"UPDATE "_s + kOptionTable + u" SET IN_CD = '0', "_s + sets.join(u", "_s) +
                                        u" WHERE 부문코드 = ? AND SUBSITE_CD = ?"_s,
                                    values + QVariantList{kFixedDept, kFixedSite});
    if (updated == 0) {
        QList<QPair<QString, QString>> fields{
            {u"부문코드"_s, kFixedDept}, {u"SUBSITE_CD"_s, kFixedSite}, {u"IN_CD"_s, u"0"_s}};
        for (int i = 0; i < names.size(); ++i)
            fields.append({names[i], values[i].toString()});
        qcdb::insertRecordRow(ctx.db, kOptionTable, fields);
    }
    tx.commit();
    return qcdb::procFinish(ctx, 0);
}

} // namespace

// Sends one row in the group optionSaveProc looks for; the procedure name must stay the one
// registered at the end of the file.
SaveResult logOptions_Save(qcdb::QcDatabase& db, const LogOptions& options)
{
    groupedSave::Rows doc;
    doc.newRow(kOptionTable);
    for (const auto& [name, value] : optionFields(options))
        doc.addCell(value, name);
    return groupedSave::run(db, kOptionTable + u"_UDT01_SP"_s, doc, QString());
}

// --- titles -------------------------------------------------------------------------------------------------------

QString logOptionSet(qcdb::QcDatabase& db, const QString& dept, const QString& site)
{
    // Several sets may be active at once; sorting by code makes the choice the same on each call.
    const qcdb::RowSet rs = db.select(u"SELECT OPTION_CD FROM QM_QCC_0007 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND "
                                      u"AYN = 'Y' ORDER BY OPTION_CD"_s,
                                      {dept, site});
    return rs.isEmpty() ? QString() : rs.text(0, 0);
}

QHash<QString, QString> logSlotTexts(qcdb::QcDatabase& db, const QString& dept, const QString& site,
                                     const QString& optionCd)
{
    QHash<QString, QString> out;
    const qcdb::RowSet rs =
        db.select(u"SELECT "_s + printSlotOrder().join(u", "_s) +
                      u" FROM QM_QCC_0007 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND OPTION_CD = ? ORDER BY OPTION_CD"_s,
                  {dept, site, optionCd});
    // Each slot gets an entry even when the set is missing, because logSlotTitles walks the
    // entries of this hash to put in its fallback titles.
    for (const QString& s : logSlots())
        out.insert(s, rs.isEmpty() ? QString() : rs.text(0, s));
    return out;
}

QHash<QString, QString> logSlotTitles(qcdb::QcDatabase& db, const QString& dept, const QString& site,
                                      const QString& optionCd)
{
    QHash<QString, QString> out = logSlotTexts(db, dept, site, optionCd);
    // A text of blanks counts as empty, so a W3 titled " " is shown as "W3".
    for (auto it = out.begin(); it != out.end(); ++it)
        if (it.value().trimmed().isEmpty())
            it.value() = it.key();
    return out;
}

// --- a day --------------------------------------------------------------------------------------------------------

bool LogRow::hasAmount() const
{
    // Looks at text and not at value: a typed "0" counts as an amount, while a row holding only
    // its B/P does not.
    for (const QString& c : amountColumns())
        if (!value(c).trimmed().isEmpty())
            return true;
    return false;
}

namespace {

QString amountText(const QVariant& v)
{
    // NULL stays an empty text, so a slot never weighed can be told from one weighed as 0. Numbers
    // are written with up to 15 significant digits: "12.50" reads "12.5".
    if (v.isNull())
        return QString();
    const QString t = v.toString();
    bool ok = false;
    const double d = t.toDouble(&ok);
    // A whole number stored as a double reads back without ".0".
    return ok ? QString::number(d, 'g', 15) : t;
}

// A row as the table takes it: every amount a number (thousands separators dropped, an empty one none) and the B/P
// always written; a text that is no number refuses the save, named by its column.
std::optional<qcdb::RowsRefusal> prepareLogRow(qcdb::SaveRow& r)
{
    // The new values are gathered here and put into the row only after every amount has passed, so
    // a refused row is left as it came.
    QList<QPair<QString, QString>> values;
    for (const QString& c : amountColumns()) {
        double v = 0;
        const QString text = r.value(c);
        if (!amountValue(text, v))
            return qcdb::RowsRefusal{4002, c + u"에는 숫자만 입력할 수 있습니다: "_s + text.trimmed()};
        // Blank needs its own test because amountValue reports it as 0; without the test an empty
        // slot would be stored as a weighed zero. "1,234.50" is passed on as "1234.5".
        values.append({c, text.trimmed().isEmpty() ? QString() : QString::number(v, 'g', 15)});
    }
    values.append({u"BP_DIV"_s, r.value(u"BP_DIV"_s)});
    for (const auto& [name, value] : values) {
        // Earlier fields of that name go first, whatever their case, so a "c1" from the document
        // cannot stand beside the cleaned "C1". Columns the document left out are added with an
        // empty value.
        r.fields.removeIf([&](const qcdb::SaveField& f) { return f.name.compare(name, Qt::CaseInsensitive) == 0; });
        r.fields.append({name, value});
    }
    return std::nullopt;
}

} // namespace

const qcdb::RowsFamilyDef& logRowsFamily()
{
    static const qcdb::RowsFamilyDef def = [] {
        const QStringList day = {u"부문코드"_s, u"SUBSITE_CD"_s, u"INSPT_DT"_s};
        qcdb::RowsFamilyDef d =
            qcdb::RowsFamilyDef::dayRows(kRowTable, kTable, day, qcdb::RowsFamilyDef::Write::Replace);
        // Each row carries its day's header code besides the day.
        d.recordKey << u"IN_CD"_s;
        // Listing works by the day alone, without the IN_CD just added to the record key.
        // logDay_Read supplies its values in exactly this order.
        d.listKeys = day;
        d.rowSequence = kRowSequence;
        d.rowSequencePrefix = u"QCC21S"_s;
        // The rows are numbered 1 … n in the order sent, the new rows the user left empty not counted.
        d.place = qcdb::RowsFamilyDef::Place::AmongStored;
        // A B/P, a date or a header code alone does not make a new row count as filled.
        d.blankIgnores = {u"BP_DIV"_s, u"INSPT_DT"_s, u"IN_CD"_s};
        // logDay_DeleteRows builds the same name on its own; the two have to agree.
        d.deleteProc = kTable + u"_DEL01_SP"_s;
        qcdb::DayHeaderRule& h = *d.dayHeader;
        h.code = u"IN_CD"_s;
        h.codeSequence = kHeaderSequence;
        h.codePrefix = u"QCC21"_s;
        // These are the header cells logDay_Save sends besides the keys and IN_CD. A new header
        // column has to be added in both places.
        h.headerFields = {u"PRODUCT_CD"_s, u"MER_CD"_s,    u"MER_NM"_s, u"REMARK"_s,
                          u"SPMEMO"_s,     u"OPTION_CD"_s, u"BP_DIV"_s};
        // PROG_CD is no cell of the document; it comes from the procedure's input, which
        // logDay_Save fills with progCd.
        h.madeFromInputs = {{u"PROG_CD"_s, u"@AS_PROG_CD"_s}};
        h.dayMissing = u"생산일자가 없습니다."_s;
        h.deleteDayMissing = u"삭제할 자료의 일자가 없습니다."_s;
        h.prepareRow = prepareLogRow;
        return d;
    }();
    return def;
}

LogDay logDay_ReadHeader(qcdb::QcDatabase& db, const LogKey& key, const QString& date)
{
    LogDay day;
    // The date is set even when no header is found, so a new day can be filled in and saved from
    // the returned value.
    day.header.date = date;
    if (date.trimmed().isEmpty())
        return day;
    const qcdb::RowSet h =
        db.select(u"SELECT * FROM "_s + kTable + u" WHERE 부문코드 = ? AND SUBSITE_CD = ? AND INSPT_DT = ?"_s,
                  {key.dept, key.site, date});
    if (!h.isEmpty()) {
        day.stored = true;
        // OPTION_CD and BP_DIV are not taken over here: optionCd and bpDiv stay empty until the
        // caller sets them, and logDay_Save writes what it finds in them.
        day.header.inCd = h.text(0, u"IN_CD"_s);
        day.header.merCd = h.text(0, u"MER_CD"_s);
        day.header.merNm = h.text(0, u"MER_NM"_s);
        day.header.remark = h.text(0, u"REMARK"_s);
        day.header.spmemo = h.text(0, u"SPMEMO"_s);
    }
    return day;
}

QList<LogRow> logRows_Of(const qcdb::RowSet& rs)
{
    QList<LogRow> rows;
    // Column positions are looked up once for the whole set. A column the set lacks has a negative
    // position and is skipped, so LogRow::value() then gives an empty text for it.
    QList<QPair<QString, int>> at;
    for (const QString& c : QStringList{u"BP_DIV"_s, u"SUB_IN_CD"_s, u"ORDNO"_s, u"INSPT_DT"_s} + amountColumns())
        at.append({c, rs.indexOf(c)});
    for (int r = 0; r < rs.size(); ++r) {
        LogRow row;
        for (const auto& [c, i] : at)
            if (i >= 0)
                row.set(c, amountColumns().contains(c) ? amountText(rs.value(r, c)) : rs.text(r, i));
        rows << row;
    }
    return rows;
}

LogDay logDay_Read(qcdb::QcDatabase& db, const LogKey& key, const QString& date)
{
    LogDay day = logDay_ReadHeader(db, key, date);
    if (date.trimmed().isEmpty())
        return day;
    const qcdb::RowsFamilyDef& family = logRowsFamily();
    qcdb::ProcCall call(db, family.listProcName());
    // Matched by position with the family's listKeys; changing those keys means changing this list
    // too.
    const QStringList values{key.dept, key.site, date};
    for (int i = 0; i < family.listKeys.size(); ++i)
        call.addInput(qcdb::rowsListInput(family.listKeys[i]), values.value(i));
    // A failed listing is thrown, not returned as a day without rows, which a caller could take
    // for an empty day and save over.
    if (!call.execute())
        throw qcdb::DbError(call.error());
    day.rows = logRows_Of(call.rows());
    return day;
}

bool logDay_IsBlank(const QList<LogRow>& rows, const QStringList& shownColumns)
{
    // Text in a column not passed in is not seen, and a typed "0" is enough to make the day count
    // as filled. No rows at all gives true.
    for (const LogRow& r : rows)
        for (const QString& c : shownColumns)
            if (!r.value(c).trimmed().isEmpty())
                return false;
    return true;
}

SaveResult logDay_Save(qcdb::QcDatabase& db, const QString& progCd, const LogKey& key, const LogHeader& header,
                       const QList<LogRow>& rows)
{
    groupedSave::Rows doc;
    doc.newRow(kTable);
    const QList<QPair<QString, QString>> head{
        {u"부문코드"_s, key.dept},         {u"SUBSITE_CD"_s, key.site},  {u"PRODUCT_CD"_s, key.product},
        {u"INSPT_DT"_s, header.date},      {u"IN_CD"_s, header.inCd},    {u"MER_CD"_s, header.merCd},
        {u"MER_NM"_s, header.merNm},       {u"REMARK"_s, header.remark}, {u"SPMEMO"_s, header.spmemo},
        {u"OPTION_CD"_s, header.optionCd}, {u"BP_DIV"_s, header.bpDiv}};
    for (const auto& [name, value] : head)
        doc.addCell(value, name);
    // ORDNO comes from the position in the list, not from the ORDNO cell the row was read with, so
    // moving a row in the list is enough to renumber it.
    for (int i = 0; i < rows.size(); ++i) {
        doc.newRow(kRowTable);
        doc.addCell(QString::number(i + 1), u"ORDNO"_s);
        doc.addCell(rows[i].value(u"SUB_IN_CD"_s), u"SUB_IN_CD"_s);
        doc.addCell(rows[i].value(u"BP_DIV"_s), u"BP_DIV"_s);
        // Amounts travel as typed, separators included; prepareLogRow cleans or refuses them
        // inside the procedure. Empty ones are sent too, so that clearing a cell reaches the
        // stored row.
        for (const QString& c : amountColumns())
            doc.addCell(rows[i].value(c), c);
    }
    return groupedSave::run(db, kTable + u"_UDT01_SP"_s, doc, QString(), progCd);
}

SaveResult logDay_DeleteRows(qcdb::QcDatabase& db, const LogKey& key, const LogHeader& header,
                             const QStringList& subInCds)
{
    QStringList stored;
    for (const QString& s : subInCds)
        if (!s.trimmed().isEmpty())
            stored << s.trimmed();
    if (stored.isEmpty())
        return SaveResult::saved();
    groupedSave::Rows doc;
    doc.newRow(kTable);
    doc.addCell(key.dept, u"부문코드"_s);
    doc.addCell(key.site, u"SUBSITE_CD"_s);
    doc.addCell(key.product, u"PRODUCT_CD"_s);
    doc.addCell(header.date, u"INSPT_DT"_s);
    // Each row names the header code as well, since IN_CD is part of the family's record key.
    for (const QString& s : stored) {
        doc.newRow(kRowTable);
        doc.addCell(header.inCd, u"IN_CD"_s);
        doc.addCell(s, u"SUB_IN_CD"_s);
    }
    return groupedSave::run(db, kTable + u"_DEL01_SP"_s, doc, QString());
}

// --- the period list ----------------------------------------------------------------------------------------------

namespace {

ListLine lineOf(const qcdb::RowSet& rs, int r, const LogOptions& options, ListLine::Kind kind)
{
    ListLine l;
    l.kind = kind;
    for (const QString& c : amountColumns())
        l.amount.insert(c, FormatByDigitRuleGrouped(options.rule.value(c), rs.value(r, c).toDouble()));
    return l;
}

} // namespace

PeriodList periodList_Read(qcdb::QcDatabase& db, const QString& dept, const QString& site, const Period& period,
                           const QString& bpFilter, const LogOptions& options)
{
    PeriodList out;
    // The three queries below share this text and its binds, so the rows, subtotals and total
    // cover the same records. A further condition must add its bind in the same step, as the B/P
    // filter does.
    QString where = u" FROM "_s + kRowTable + u" WHERE 부문코드 = ? AND SUBSITE_CD = ? AND INSPT_DT BETWEEN ? AND ?"_s;
    QVariantList binds{dept, site, period.startText(), period.endText()};
    if (!bpFilter.isEmpty()) {
        where += u" AND BP_DIV = ?"_s;
        binds << bpFilter;
    }
    const qcdb::RowSet rows = db.select(u"SELECT INSPT_DT, BP_DIV, SUB_IN_CD, "_s + amountColumns().join(u", "_s) +
                                            where + u" ORDER BY INSPT_DT, ORDNO, SUB_IN_CD"_s,
                                        binds);
    // The extra 8 is room for the gap, subtotals and total; it is no limit, the list grows past it
    // if needed.
    out.lines.reserve(rows.size() + 8);
    for (int r = 0; r < rows.size(); ++r) {
        ListLine l = lineOf(rows, r, options, ListLine::Log);
        l.date = rows.text(r, u"INSPT_DT"_s);
        l.bpDiv = rows.text(r, u"BP_DIV"_s);
        l.subInCd = rows.text(r, u"SUB_IN_CD"_s);
        out.lines << l;
    }
    if (bpFilter.isEmpty()) {
        const qcdb::RowSet groups = db.select(
            u"SELECT BP_DIV, "_s + sumList(amountColumns()) + where + u" GROUP BY BP_DIV ORDER BY BP_DIV"_s, binds);
        // With a single B/P the subtotal would only repeat the total. Five rows over two B/Ps give
        // nine lines: five rows, the gap, two subtotals and the total; sums then holds three.
        if (groups.size() >= 2) {
            ListLine gap;
            gap.kind = ListLine::Gap;
            out.lines << gap;
            for (int r = 0; r < groups.size(); ++r) {
                ListLine l = lineOf(groups, r, options, ListLine::Subtotal);
                l.bpDiv = groups.text(r, u"BP_DIV"_s);
                // The caption takes the place of the date, so B/P "1" reads "1소계" in that column.
                l.date = l.bpDiv + u"소계"_s;
                out.lines << l;
                out.sums << l;
            }
        }
    }
    // An aggregate without GROUP BY returns one row even when nothing matches, so row 0 exists and
    // an empty period still ends in a total of "0". The database adds the stored amounts, not the
    // formatted texts: 1.4 and 1.4 under rule "0" are summed to 2.8 before formatting.
    const qcdb::RowSet total = db.select(u"SELECT "_s + sumList(amountColumns()) + where, binds);
    ListLine t = lineOf(total, 0, options, ListLine::Total);
    t.date = u"합계"_s;
    out.lines << t;
    out.sums << t;
    return out;
}

} // namespace weighlog

void registerWeighLogProcedures()
{
    using qcdb::ProcRegistry;
    // The day's rows listed, saved with the header they make and deleted, the header with the day's last row.
    qcdb::registerDayRowsFamily(weighlog::logRowsFamily());
    ProcRegistry::add(weighlog::kOptionTable + u"_UDT01_SP"_s, weighlog::optionSaveProc);
}
