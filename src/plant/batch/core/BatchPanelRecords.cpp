/*
 * Keeps two kinds of record in the QC database: the approval boxes of a plant's day and the
 * plant's error limits with their option flags. Saving turns both structs into XML documents and
 * passes them to one procedure, whose body is also here: it checks the keys, then replaces the
 * rows of both tables in one transaction. Loading reads the same columns straight back into the
 * structs, so element names, column names and row order must stay in step. The lock on finished
 * days rests on counting stamps against the print layout's required number.
 */
#include "plant/batch/core/BatchPanelRecords.h"

#include "framework/core/DigitRules.h"
#include "framework/records/core/SaveXml.h"
#include "plant/batch/core/BatchAnalysis.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/ProcDocument.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/WriteTransaction.h"
#include "widgets/core/GridTable.h"

using namespace Qt::StringLiterals;

namespace batchpanel {

namespace {

const QString kPanelTable = u"QM_QCC_0017_02"_s;
const QString kCriteria = u"QM_QCC_0017_02_KIJUN"_s;
// The two KIND values of a criteria row. Criteria_Load compares the stored text with kUpper, so a
// changed spelling would send existing upper limits into the lower list.
const QString kUpper = u"상한"_s, kLower = u"하한"_s;

// A work grid of texts for the document writer: every cell saved, no fixed cells.
class WorkTable : public GridTable
{
public:
    explicit WorkTable(QList<QStringList> rows) : m_rows(std::move(rows)) {}
    // The width is that of the longest row; cellText gives an empty text for the cells a shorter
    // row lacks.
    int colCount() const override
    {
        int n = 0;
        for (const QStringList& r : m_rows)
            n = std::max(n, int(r.size()));
        return n;
    }
    int rowCount() const override { return int(m_rows.size()); }
    QString cellText(int col, int row) const override { return m_rows.value(row).value(col); }
    QString cellHint(int, int) const override { return QString(); }
    int fixedRows() const override { return 0; }
    int fixedCols() const override { return 0; }
    QStringList columnCaptions() const override { return {}; }

private:
    QList<QStringList> m_rows;
};

// Element names by position: five keys, then code, name and stamp for each approver, 5 + 5 x 3 =
// 20. approvalsDocument must append its cells in this same order.
QStringList approvalElements()
{
    QStringList names{u"부문코드"_s, u"SUBSITE_CD"_s, u"PRODUCT_CD"_s, u"IN_DT"_s, u"PLANT"_s};
    for (int n = 1; n <= kApprovers; ++n)
        names << u"MER_CD%1"_s.arg(n) << u"MER_NM%1"_s.arg(n) << u"MER_CHK%1"_s.arg(n);
    return names;
}

// Here KIND stands before PLANT, unlike the key list in updateProc, which goes by name. The order
// has to match the rows of criteriaDocument: 5 keys, 27 slots and 3 options make 35 columns.
QStringList criteriaElements()
{
    QStringList names{u"부문코드"_s, u"SUBSITE_CD"_s, u"PRODUCT_CD"_s, u"KIND"_s, u"PLANT"_s};
    names << batchrecord::materialSlots();
    names << u"WHAP"_s << u"PVISI"_s << u"BPHAP"_s;
    return names;
}

// An unset option is an empty text, which replaceRows stores as NULL and Criteria_Load reads back
// as off, since only "Y" counts as on.
QString yes(bool on)
{
    return on ? u"Y"_s : QString();
}

// Writes the document's rows into the table under its key: the old rows of the key give way. A value the column
// cannot hold is refused (DbError) before anything is written.
void replaceRows(qcdb::QcDatabase& db, const QString& table, const QStringList& keyColumns,
                 const QList<qcdb::SaveRow>& rows)
{
    const QList<qcdb::ColumnDef> cols = db.columns(table);
    for (const qcdb::SaveRow& r : rows) {
        for (const qcdb::ColumnDef& c : cols)
            qcdb::checkColumnValue(c, r.value(c.name));
    }
    // All deletes run before the first insert. Interleaved, a second row with the same key would
    // silently remove the one just inserted.
    for (const qcdb::SaveRow& r : rows) {
        QStringList where;
        QVariantList binds;
        for (const QString& k : keyColumns) {
            where << k + u" = ?"_s;
            binds << r.value(k);
        }
        // Table and column names cannot be bound, so they are joined into the text from the
        // constants of this file; the key values are bound.
        db.exec(u"DELETE FROM "_s + table + u" WHERE "_s + where.join(u" AND "_s), binds);
    }
    for (const qcdb::SaveRow& r : rows) {
        QStringList names, marks;
        QVariantList binds;
        for (const qcdb::ColumnDef& c : cols) {
            names << c.name;
            marks << u"?"_s;
            const QString v = r.value(c.name);
            // An empty value becomes NULL, except in a key column, where it stays a text: the
            // delete above compares with "=", which never matches NULL.
            binds << (v.isEmpty() && !keyColumns.contains(c.name) ? QVariant() : QVariant(v));
        }
        db.exec(u"INSERT INTO "_s + table + u" ("_s + names.join(u", "_s) + u") VALUES ("_s + marks.join(u", "_s) +
                    u")"_s,
                binds);
    }
}

// Blanks count as missing, so a key of spaces is refused as well.
bool rowComplete(const qcdb::SaveRow& r, const QStringList& keys)
{
    for (const QString& k : keys)
        if (r.value(k).trimmed().isEmpty())
            return false;
    return true;
}

// The body of the save procedure. Both documents are checked in full before the transaction opens,
// so an incomplete key in either one ends with 5001 and leaves both tables as they were.
int updateProc(qcdb::ProcContext& ctx)
{
    const QStringList approvalKey{u"부문코드"_s, u"SUBSITE_CD"_s, u"PRODUCT_CD"_s, u"IN_DT"_s, u"PLANT"_s};
    const QStringList criteriaKey{u"부문코드"_s, u"SUBSITE_CD"_s, u"PRODUCT_CD"_s, u"PLANT"_s, u"KIND"_s};
    const QList<qcdb::SaveRow> approvals = qcdb::procDocument(ctx, u"@MYXML"_s).allRows();
    const QList<qcdb::SaveRow> criteria = qcdb::procDocument(ctx, u"@MYXML_KIJUN"_s).allRows();
    for (const qcdb::SaveRow& r : approvals)
        if (!rowComplete(r, approvalKey))
            return qcdb::procFinish(ctx, 5001, u"결재 자료의 일자나 B/P가 없습니다"_s);
    for (const qcdb::SaveRow& r : criteria)
        if (!rowComplete(r, criteriaKey))
            return qcdb::procFinish(ctx, 5001, u"오차기준 자료의 B/P나 구분이 없습니다"_s);
    // One transaction spans both tables and is committed only after the second replacement, so
    // approvals are not stored without the criteria sent with them.
    qcdb::WriteTransaction tx(ctx.db);
    replaceRows(ctx.db, kPanelTable, approvalKey, approvals);
    replaceRows(ctx.db, kCriteria, criteriaKey, criteria);
    tx.commit();
    return qcdb::procFinish(ctx, 0);
}

} // namespace

// Counts filled stamps wherever they stand; a gap between the boxes does not matter.
int Approvals::stamped() const
{
    int n = 0;
    for (const QString& s : stamp)
        if (!s.isEmpty())
            ++n;
    return n;
}

// Splits at the first slash, so "Kim/12/3" gives the code "12/3". n must be below kApprovers, as
// at() throws beyond it.
QString Approvals::staffCode(int n) const
{
    const QString& t = text.at(n);
    const int slash = t.indexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : t.mid(slash + 1);
}

// The part before the first slash. Without a slash this is empty too, so a box holding only a bare
// name is saved with neither name nor code.
QString Approvals::staffName(int n) const
{
    const QString& t = text.at(n);
    const int slash = t.indexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : t.left(slash);
}

// Gives both lists one empty text per slot, because Criteria_Load assigns by index and
// criteriaDocument needs rows of full width.
Criteria::Criteria()
{
    for (int i = 0; i < batchrecord::materialSlots().size(); ++i) {
        upper << QString();
        lower << QString();
    }
}

Approvals Approvals_Load(qcdb::QcDatabase& db, const PanelKey& key, const QString& day, const QString& plant)
{
    Approvals a;
    const qcdb::RowSet rs = db.select(u"SELECT * FROM QM_QCC_0017_02 WHERE 부문코드 = ? AND SUBSITE_CD = ? "
                                      u"AND PRODUCT_CD = ? AND IN_DT = ? AND PLANT = ?"_s,
                                      {key.buMunCode, key.subsiteCd, key.productCd, day, plant});
    for (int r = 0; r < rs.size(); ++r)
        for (int n = 0; n < kApprovers; ++n) {
            // The columns are numbered from 1, the boxes from 0: box 0 comes from MER_NM1, MER_CD1
            // and MER_CHK1.
            const QString name = rs.text(r, u"MER_NM%1"_s.arg(n + 1)), code = rs.text(r, u"MER_CD%1"_s.arg(n + 1));
            // A box nobody was chosen for stays empty rather than showing a lone "/".
            a.text[n] = name.isEmpty() && code.isEmpty() ? QString() : name + u"/"_s + code;
            a.stamp[n] = rs.text(r, u"MER_CHK%1"_s.arg(n + 1));
        }
    return a;
}

// A plant normally has two rows, one per KIND. If only one is stored, the other list keeps the
// empty texts of the constructor.
std::optional<Criteria> Criteria_Load(qcdb::QcDatabase& db, const PanelKey& key, const QString& plant)
{
    const qcdb::RowSet rs = db.select(u"SELECT * FROM QM_QCC_0017_02_KIJUN WHERE 부문코드 = ? AND SUBSITE_CD = ? "
                                      u"AND PRODUCT_CD = ? AND PLANT = ? ORDER BY KIND"_s,
                                      {key.buMunCode, key.subsiteCd, key.productCd, plant});
    if (rs.isEmpty())
        return std::nullopt;
    Criteria c;
    const QStringList& slotNames = batchrecord::materialSlots();
    for (int r = 0; r < rs.size(); ++r) {
        QStringList& limits = rs.text(r, u"KIND"_s) == kUpper ? c.upper : c.lower;
        for (int i = 0; i < slotNames.size(); ++i)
            limits[i] = rs.text(r, slotNames.at(i));
        // The options belong to the plant but are stored in both rows; the row read last decides.
        // criteriaDocument writes the same values into each, so the two agree.
        c.whap = rs.text(r, u"WHAP"_s) == u"Y"_s;
        c.pvisi = rs.text(r, u"PVISI"_s) == u"Y"_s;
        c.bphap = rs.text(r, u"BPHAP"_s) == u"Y"_s;
    }
    return c;
}

int decideCount(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd)
{
    const qcdb::RowSet rs =
        db.select(u"SELECT DECIDE_COUNT FROM QM_PR WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRINT_NM = ?"_s,
                  {buMunCode, subsiteCd, kPrintName});
    return rs.isEmpty() ? 0 : StrToIntSafe(rs.text(0, 0));
}

// With 3 required, 3 stamps are complete and 2 are not. A required count of 0 means no lock at
// all; without that test, 0 >= 0 would lock days nobody has approved.
bool approvalsComplete(int stamped, int decideCount)
{
    return decideCount != 0 && stamped >= decideCount;
}

QStringList completeDays(qcdb::QcDatabase& db, const PanelKey& key, const QString& plant, const QString& fromDay,
                         const QString& toDay, int count)
{
    QStringList out;
    // Without a required count no day can be complete, so the query is spared.
    if (count == 0)
        return out;
    // The days are compared as texts, which follows the calendar only because "YYYY-MM-DD" has
    // fixed width; bounds written as "YYYYMMDD" would select wrongly.
    const qcdb::RowSet rs = db.select(
        u"SELECT * FROM QM_QCC_0017_02 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND PLANT = ? "
        u"AND IN_DT BETWEEN ? AND ? ORDER BY IN_DT"_s,
        {key.buMunCode, key.subsiteCd, key.productCd, plant, fromDay, toDay});
    for (int r = 0; r < rs.size(); ++r) {
        int stamped = 0;
        for (int n = 1; n <= kApprovers; ++n)
            if (!rs.text(r, u"MER_CHK%1"_s.arg(n)).isEmpty())
                ++stamped;
        if (approvalsComplete(stamped, count))
            out << rs.text(r, u"IN_DT"_s);
    }
    return out;
}

// An unknown staff code gives nullopt, while a member with an empty password gives an empty text;
// callers must keep the two apart.
std::optional<QString> staffPassword(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                     const QString& staffCode)
{
    const qcdb::RowSet rs =
        db.select(u"SELECT USERPASS FROM QM_MER WHERE 부문코드 = ? AND SUBSITE_CD = ? AND MER_CD = ?"_s,
                  {buMunCode, subsiteCd, staffCode});
    if (rs.isEmpty())
        return std::nullopt;
    return rs.text(0, 0);
}

// One row with all five boxes, empty ones included. As the save replaces the whole row, a box
// cleared on the form is cleared in the table too.
QByteArray approvalsDocument(const PanelKey& key, const QString& day, const QString& plant, const Approvals& a)
{
    QStringList row{key.buMunCode, key.subsiteCd, key.productCd, day, plant};
    for (int n = 0; n < kApprovers; ++n)
        row << a.staffCode(n) << a.staffName(n) << a.stamp[n];
    const QStringList names = approvalElements();
    return SaveXml_Flat(WorkTable({row}), kPanelTable, u"ROW"_s, &names, QString());
}

QByteArray criteriaDocument(const PanelKey& key, const QString& plant, const Criteria& c)
{
    QList<QStringList> rows;
    // The pairs hold pointers into c, so the limit lists are not copied for the loop; c outlives
    // it.
    for (const auto& [kind, limits] : {std::pair{kUpper, &c.upper}, std::pair{kLower, &c.lower}}) {
        QStringList row{key.buMunCode, key.subsiteCd, key.productCd, kind, plant};
        row << *limits;
        row << yes(c.whap) << yes(c.pvisi) << yes(c.bphap);
        rows << row;
    }
    const QStringList names = criteriaElements();
    return SaveXml_Flat(WorkTable(rows), kCriteria, u"ROW"_s, &names, QString());
}

// The parameter names must be those updateProc asks for, "@MYXML" and "@MYXML_KIJUN". Both
// documents are always sent, so a save replaces the criteria even when only an approval changed.
SaveResult ApprovalsCriteria_Save(qcdb::QcDatabase& db, const QString& xmlDir, const PanelKey& key, const QString& day,
                                  const QString& plant, const Approvals& approvals, const Criteria& criteria)
{
    return saveResult::callWithDocuments(
        db, u"QM_QCC_0017_02_UDT01_SP"_s,
        {{u"@MYXML"_s, u"QCC_0017_02.xml"_s, approvalsDocument(key, day, plant, approvals)},
         {u"@MYXML_KIJUN"_s, u"QCC_0017_02_KIJUN.xml"_s, criteriaDocument(key, plant, criteria)}},
        xmlDir);
}

// Ties updateProc to its name, which must equal the one ApprovalsCriteria_Save calls.
void registerBatchPanelProcedures()
{
    qcdb::ProcRegistry::add(u"QM_QCC_0017_02_UDT01_SP"_s, updateProc);
}

} // namespace batchpanel

namespace batchpanel {

// Option names are looked up through BSCONFIG, as the site table holds only codes. If several
// codes share a name, the lowest CFG_CD that the site has a value for wins.
QString siteValueByName(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, const QString& name)
{
    const qcdb::RowSet rs = db.select(u"SELECT s.CFG_VAL FROM BSCONFIG_SITE s JOIN BSCONFIG c ON c.CFG_CD = s.CFG_CD "
                                      u"WHERE s.부문코드 = ? AND s.SUBSITE_CD = ? AND c.CFG_NM = ? ORDER BY s.CFG_CD"_s,
                                      {buMunCode, subsiteCd, name});
    return rs.isEmpty() ? QString() : rs.text(0, 0);
}

} // namespace batchpanel
