/*
 * Reads specified-mix rows from the mix-design tables and attaches their columns to the record and
 * list reads of the fresh-concrete tables. Registration comes first: it creates a record family
 * per table, then wraps that family's reads so that joinDesign runs on the rows they leave in the
 * procedure context. joinDesign looks each row's design up through readSpecifiedMix, which returns
 * doubles, and writes them back as text. The column lists decide both which stored cells a save
 * may clear and which design columns a read gains.
 */
#include "testrecords/fresh/core/FreshConcreteRecords.h"

#include "framework/core/DigitRules.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RecordFamily.h"
#include "qcdb/core/RowSet.h"

using namespace Qt::StringLiterals;

namespace freshConcrete {

namespace {

// Bound as KIND in both design queries, so it must match the stored text exactly or neither finds
// a row.
const QString kKind = u"시방배합"_s;

// Builds C1 to C3, B1 to B3, W1 to W3, S1 to S4, G1 to G4 and AD1 to AD10, 27 names. The list
// serves both as the select list of the mix read and as part of the joined columns, so the two
// stay in step.
QStringList quantityColumns()
{
    QStringList c;
    for (const auto& [p, n] : {std::pair{"C", 3}, {"B", 3}, {"W", 3}, {"S", 4}, {"G", 4}, {"AD", 10}})
        for (int i = 1; i <= n; ++i)
            c << QString::fromLatin1(p) + QString::number(i);
    return c;
}

// Keys are upper-cased because quantitiesOf looks names up in capitals, whatever case the database
// reports.
QHash<QString, QString> rowOf(const qcdb::RowSet& rs, int r)
{
    QHash<QString, QString> h;
    for (int c = 0; c < rs.columns.size(); ++c)
        h.insert(rs.columns.at(c).toUpper(), rs.text(r, c));
    return h;
}

} // namespace

// Array index i takes the column numbered i + 1, so q.C[0] comes from C1 and q.AD[9] from AD10.
DesignQuantities quantitiesOf(const QHash<QString, QString>& row)
{
    DesignQuantities q;
    const auto n = [&](const QString& name) { return StrToFloatSafe(row.value(name)); };
    for (int i = 0; i < 3; ++i) {
        q.C[i] = n(u"C"_s + QString::number(i + 1));
        q.B[i] = n(u"B"_s + QString::number(i + 1));
        q.W[i] = n(u"W"_s + QString::number(i + 1));
    }
    for (int i = 0; i < 4; ++i) {
        q.S[i] = n(u"S"_s + QString::number(i + 1));
        q.G[i] = n(u"G"_s + QString::number(i + 1));
    }
    for (int i = 0; i < 10; ++i)
        q.AD[i] = n(u"AD"_s + QString::number(i + 1));
    q.WC = n(u"WC"_s);
    return q;
}

SpecifiedMix readSpecifiedMix(qcdb::QcDatabase& db, const DesignKey& key)
{
    SpecifiedMix mix;
    // A blank number or code returns before the query, with found still false.
    if (key.serkeNo.trimmed().isEmpty() || key.serkeCd.trimmed().isEmpty())
        return mix;
    // Several rows may match one design code; the ordering by IN_CD and T_IN_CD makes row 0 the
    // same choice on each read.
    const qcdb::RowSet rs = db.select(
        "SELECT BEAHAPBI, WC, " + quantityColumns().join(u", "_s) +
            " FROM QM_QCG_0001_TABLE WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND SERKE_NO = ? "
            "AND SERKE_CD = ? AND KIND = ? ORDER BY IN_CD, T_IN_CD",
        {key.buMunCode, key.subsiteCd, key.productCd, key.serkeNo, key.serkeCd, kKind});
    if (rs.isEmpty())
        return mix;
    mix.found = true;
    mix.BEAHAPBI = rs.text(0, u"BEAHAPBI"_s);
    mix.q = quantitiesOf(rowOf(rs, 0));
    return mix;
}

QString designHeaderKind(qcdb::QcDatabase& db, const DesignKey& key)
{
    // The key is bound twice, first for the header and then for the subquery, so the values must
    // keep the order of the question marks. The subquery ties the header to the specified-mix row
    // through IN_CD.
    const qcdb::RowSet rs =
        db.select("SELECT A.CON_GB FROM QM_QCG_0001 A WHERE A.부문코드 = ? AND A.SUBSITE_CD = ? AND A.PRODUCT_CD = ? "
                  "AND A.SERKE_NO = ? AND A.IN_CD IN (SELECT D.IN_CD FROM QM_QCG_0001_TABLE D WHERE D.부문코드 = ? "
                  "AND D.SUBSITE_CD = ? AND D.PRODUCT_CD = ? AND D.SERKE_NO = ? AND D.SERKE_CD = ? AND D.KIND = ?) "
                  "ORDER BY A.IN_CD",
                  {key.buMunCode, key.subsiteCd, key.productCd, key.serkeNo, key.buMunCode, key.subsiteCd,
                   key.productCd, key.serkeNo, key.serkeCd, kKind});
    return rs.isEmpty() ? QString() : rs.text(0, u"CON_GB"_s);
}

QHash<QString, QString> namedOptions(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                     const QString& progCd)
{
    // The conditions on B drop site values whose code has no BSCONFIG row, despite the outer join.
    // The result is keyed by name, so of two codes sharing a name only the later row is kept.
    const qcdb::RowSet rs =
        db.select("SELECT B.CFG_NM, A.CFG_VAL FROM BSCONFIG_SITE A LEFT OUTER JOIN BSCONFIG B ON A.CFG_CD = B.CFG_CD "
                  "WHERE B.CFG_CD IN (SELECT C.CFG_CD FROM BSCONFIG_PRO C WHERE C.PROG_CD = ?) AND A.부문코드 = ? "
                  "AND A.SUBSITE_CD = ?",
                  {progCd, buMunCode, subsiteCd});
    QHash<QString, QString> options;
    for (int r = 0; r < rs.size(); ++r)
        options.insert(rs.text(r, u"CFG_NM"_s), rs.text(r, u"CFG_VAL"_s));
    return options;
}

// An unknown table gives an empty list. A column added to a test's saved inputs belongs here too,
// since registration passes this list on as the clearable columns.
QStringList storedColumns(const QString& table)
{
    const QStringList head = {u"MK_DT"_s,  u"LOTNO"_s,    u"LOTSIZE"_s, u"COLT"_s,   u"SERKE_NO"_s, u"SERKE_CD"_s,
                              u"CON_GB"_s, u"DECISION"_s, u"MER_CD"_s,  u"MER_NM"_s, u"V_DIV"_s,    u"SPMEMO"_s};
    // Numbers every stem in turn: V and A from 1 to 2 give V1, V2, A1, A2. A stem may itself end
    // in a digit, so BF1 gives BF11 and BF12.
    const auto numbered = [](const QStringList& names, int from, int to) {
        QStringList l;
        for (const QString& n : names)
            for (int i = from; i <= to; ++i)
                l << n + QString::number(i);
        return l;
    };
    if (table == u"QM_QCB_0001")
        return head + QStringList{u"INSPT_ST"_s, u"CHION_W_DIV"_s, u"TS_1"_s, u"TS_2"_s, u"TEST_TOOL"_s} +
               numbered({u"INSPT_TIME"_s, u"INSPTER"_s, u"ION_N1"_s, u"ION_REMARK"_s}, 1, 4) +
               numbered({u"V"_s, u"A"_s, u"B"_s, u"F"_s}, 1, 2);
    if (table == u"QM_QCB_0002")
        return head + QStringList{u"ST_M3"_s, u"REMARK"_s, u"TS_1"_s, u"TS_2"_s, u"TS_3"_s} +
               numbered(
                   {u"L"_s, u"BF1"_s, u"BM"_s, u"A"_s, u"B"_s, u"D"_s, u"BF2"_s, u"H"_s, u"I"_s, u"BF3"_s, u"NK"_s}, 1,
                   2) +
               QStringList{u"CARNO"_s, u"BP_DIV"_s};
    if (table == u"QM_QCB_0003")
        return head + QStringList{u"BEAHAPBI"_s, u"REMARK"_s, u"TS_1"_s, u"TS_2"_s} +
               numbered({u"V"_s, u"A"_s, u"S"_s, u"B"_s, u"C"_s, u"W"_s}, 1, 2);
    if (table == u"QM_QCB_0004")
        return head + QStringList{u"REMARK"_s, u"GC"_s, u"GS"_s, u"V"_s,  u"MB"_s,  u"MG"_s,
                                  u"MO"_s,     u"MA"_s, u"MM"_s, u"MS"_s, u"AIR2"_s};
    return {};
}

// An empty result makes the registration leave that table's reads unwrapped.
QStringList designColumnsOf(const QString& table)
{
    if (table == u"QM_QCB_0001")
        return {u"BEAHAPBI"_s, u"W1"_s, u"W2"_s, u"W3"_s};
    if (table == u"QM_QCB_0002")
        return {u"BEAHAPBI"_s};
    if (table == u"QM_QCB_0004")
        return QStringList{u"BEAHAPBI"_s, u"WC"_s} + quantityColumns();
    return {};
}

} // namespace freshConcrete

namespace {

using namespace freshConcrete;

// Appends the design's columns to each row of a read (the record's design number and code, the caller's keys).
void joinDesign(qcdb::ProcContext& ctx, const QStringList& columns)
{
    qcdb::RowSet rows = ctx.rows();
    // With no rows the result is left as it was, without the design columns.
    if (columns.isEmpty() || rows.isEmpty())
        return;
    // One lookup per distinct design: a page of 50 records sharing a design queries once. Designs
    // that were not found are kept as well, so they are not queried again.
    QHash<QString, SpecifiedMix> read;
    // Marks where the added columns begin. A column the record already has is not added again and
    // keeps the record's own value.
    const int from = rows.columns.size();
    for (const QString& c : columns)
        if (!rows.columns.contains(c, Qt::CaseInsensitive))
            rows.columns << c;
    for (int r = 0; r < rows.size(); ++r) {
        const DesignKey key{rows.text(r, u"부문코드"_s), rows.text(r, u"SUBSITE_CD"_s), rows.text(r, u"PRODUCT_CD"_s),
                            rows.text(r, u"SERKE_NO"_s), rows.text(r, u"SERKE_CD"_s)};
        // The separator keeps different keys apart: without it, number "1" with code "23" and
        // number "12" with code "3" would give the same id.
        const QString id = key.buMunCode + u'\x1f' + key.subsiteCd + u'\x1f' + key.productCd + u'\x1f' + key.serkeNo +
                           u'\x1f' + key.serkeCd;
        if (!read.contains(id))
            read.insert(id, readSpecifiedMix(ctx.db, key));
        const SpecifiedMix& mix = read[id];
        QVariantList& row = rows.rows[r];
        // Every row gets a cell for each added column, null when there is no design, so that cells
        // stay aligned with the column list. This must precede the writes by index in put.
        for (int c = from; c < rows.columns.size(); ++c) {
            const QString name = rows.columns.at(c);
            row << (mix.found && name == u"BEAHAPBI" ? QVariant(mix.BEAHAPBI) : QVariant());
        }
        if (!mix.found)
            continue;
        // The quantities as numbers in text, as the mix table keeps them.
        const DesignQuantities& q = mix.q;
        // Skips names that were not requested (indexOf gives -1) and those among the record's own
        // columns, so all quantities can be offered whatever the table asked for. With 20 own
        // columns, only positions from 20 on are written.
        const auto put = [&](const QString& name, double x) {
            const int at = rows.columns.indexOf(name);
            if (at >= from)
                row[at] = FormatNumber(u"#0.####"_s, x);
        };
        put(u"WC"_s, q.WC);
        for (int i = 0; i < 3; ++i) {
            put(u"C"_s + QString::number(i + 1), q.C[i]);
            put(u"B"_s + QString::number(i + 1), q.B[i]);
            put(u"W"_s + QString::number(i + 1), q.W[i]);
        }
        for (int i = 0; i < 4; ++i) {
            put(u"S"_s + QString::number(i + 1), q.S[i]);
            put(u"G"_s + QString::number(i + 1), q.G[i]);
        }
        for (int i = 0; i < 10; ++i)
            put(u"AD"_s + QString::number(i + 1), q.AD[i]);
    }
    // The work was done on a local copy; the caller sees the joined columns only after this call.
    ctx.setRows(rows);
}

} // namespace

// The family must be registered before its reads are looked up, because the lookups are
// dereferenced without a check.
void registerFreshConcreteProcedures()
{
    using qcdb::ProcRegistry;
    for (const QString& table : {u"QM_QCB_0001"_s, u"QM_QCB_0002"_s, u"QM_QCB_0003"_s, u"QM_QCB_0004"_s}) {
        qcdb::RecordFamilyDef def;
        def.table = table;
        // The save document leaves empty cells out: a value the user erased must not survive in the table.
        def.clearableColumns = storedColumns(table);
        qcdb::registerRecordFamily(def);
        const QStringList joined = designColumnsOf(table);
        if (joined.isEmpty())
            continue;
        // The original procedure is copied before the same name is registered again; the wrapper
        // calls that copy, not itself. The join has to follow the read, since it works on the rows
        // the read produced, and the read's return value is passed on unchanged.
        const qcdb::ProcFn readRecord = *ProcRegistry::find(table + "_LST02_SP");
        ProcRegistry::add(
            table + "_LST02_SP",
            [readRecord, joined](qcdb::ProcContext& ctx) {
                const int rv = readRecord(ctx);
                joinDesign(ctx, joined);
                return rv;
            },
            true);
        // The list gains only the mix code, even for tables whose record read also brings water or
        // quantities.
        const qcdb::ProcFn listPage = *ProcRegistry::find(table + "_LST01_SG_SP");
        ProcRegistry::add(
            table + "_LST01_SG_SP",
            [listPage](qcdb::ProcContext& ctx) {
                const int rv = listPage(ctx);
                joinDesign(ctx, {u"BEAHAPBI"_s});
                return rv;
            },
            true);
    }
}
