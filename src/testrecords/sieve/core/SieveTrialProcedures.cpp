#include "testrecords/sieve/core/SieveTrialProcedures.h"

#include "framework/quality/core/SieveAnalysis.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/ProcDocument.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RecordFamily.h"
#include "qcdb/core/SaveDocument.h"

using namespace Qt::StringLiterals;

namespace {

using qcdb::ProcContext;
using qcdb::RowSet;

const QString kTable = u"QM_QCA_0059"_s;
const QString kSieve = u"QM_QCA_0059_SIEVE"_s;
constexpr int kTrials = 10;

QString amt(int n)
{
    return u"SIEVE_AMT"_s + QString::number(n);
}

// The header fields a user can empty: the save document leaves empty cells out, so a field missing from an update
// is cleared rather than kept. Only the form's own cells: the inspector is kept in MER_NM, and a column no cell
// holds (INSPTER) keeps what was stored.
QStringList sieveClearableColumns()
{
    QStringList cols{"MITEMG_NM", "LOTNO",   "LOTSIZE",  "COLT_DT",  "REMARK",    "DECISION", "MITEMG_CD",
                     "ITEM_CD",   "ITEM_NM", "ITEMG_CD", "ITEMG_NM", "CUST_CD",   "FILD_CD",  "MAKER",
                     "MAKEFA",    "SPMEMO",  "MER_CD",   "MER_NM",   "COPY_IN_CD"};
    for (int n = 1; n <= kTrials; ++n)
        cols << u"JORIP"_s + QString::number(n);
    return cols;
}

// The grade's sieve set with the masses the record stored; a stored sieve keeps the limits it was tested
// under. Stored rows of sieves the set no longer holds are not shown.
int sieveRowsProc(ProcContext& ctx)
{
    const QString dept =
        ctx.has("@AS_BUMUNCODE") ? ctx.text("@AS_BUMUNCODE") : qcdb::procArg(ctx, u"@AS_BuMunCode"_s, 0);
    const QString site = qcdb::procArg(ctx, u"@AS_SUBSITE_CD"_s, 1);
    const QString code = qcdb::procArg(ctx, u"@AS_IN_CD"_s, 2);
    const QString item = qcdb::procArg(ctx, u"@AI_ITEM_CD"_s, 3);
    const RowSet set = SieveSet_Read(ctx.db, dept, site, item);
    RowSet out;
    out.columns = QStringList{"SIEVE_CD", "ORDNO", "LOGNO", "R_MAX", "R_MIN", "GUP", "GDOWN", "SIEVE_NM", "JORIP"};
    for (int n = 1; n <= kTrials; ++n)
        out.columns << amt(n);
    out.columns << u"UYN"_s;
    const RowSet stored = code.trimmed().isEmpty()
                              ? RowSet{}
                              : ctx.db.select("SELECT * FROM " + kSieve +
                                                  " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND IN_CD = ? ORDER BY SEQ",
                                              {dept, site, code});
    for (int i = 0; i < set.size(); ++i) {
        const QString sieve = set.text(i, "SIEVE_CD");
        int s = -1;
        for (int j = 0; j < stored.size() && s < 0; ++j)
            if (stored.text(j, "SIEVE_CD") == sieve)
                s = j;
        const bool pan = sieve == QLatin1String(kPanSieveCode);
        QVariantList row;
        for (const char* f : {"SIEVE_CD", "ORDNO", "LOGNO"})
            row << set.text(i, f);
        row << (s >= 0 && !pan ? stored.text(s, "R_MAX") : set.text(i, "R_MAX"));
        row << (s >= 0 && !pan ? stored.text(s, "R_MIN") : set.text(i, "R_MIN"));
        for (const char* f : {"GUP", "GDOWN", "SIEVE_NM", "JORIP"})
            row << set.text(i, f);
        for (int n = 1; n <= kTrials; ++n)
            row << (s >= 0 ? stored.text(s, amt(n)) : QString());
        row << set.text(i, "UYN");
        out.rows << row;
    }
    ctx.setRows(out);
    return 0;
}

QVariantList recordKey(const ProcContext& ctx, const qcdb::SaveRow& head)
{
    auto key = [&](const QString& field, const QString& param) {
        return head.has(field) ? head.value(field) : ctx.text(param);
    };
    return {key(u"부문코드"_s, u"@AS_BuMunCode"_s), key(u"SUBSITE_CD"_s, u"@AS_SUBSITE_CD"_s),
            key(u"PRODUCT_CD"_s, u"@AS_PRODUCT_CD"_s), key(u"IN_CD"_s, u"@AS_IN_CD"_s)};
}

// The header through the family's update, then the sieve rows of the document in place of the stored ones. A
// document without sieve rows (a header-only save) keeps them; one empty row (a record without a grade)
// stores one empty sieve record.
int updateProc(const qcdb::ProcFn& headerUpdate, ProcContext& ctx)
{
    const int rv = headerUpdate(ctx);
    if (rv != 0)
        return rv;
    const qcdb::SaveDocument doc = qcdb::procDocument(ctx);
    if (!doc.isGrouped())
        return 0;
    QList<qcdb::SaveRow> heads, sieves;
    bool hasSieveGroup = false;
    for (const qcdb::SaveGroup& g : doc.groups) {
        if (g.name.compare(kTable, Qt::CaseInsensitive) == 0)
            heads += g.rows;
        else if (g.name.compare(kSieve, Qt::CaseInsensitive) == 0) {
            sieves += g.rows;
            hasSieveGroup = true;
        }
    }
    if (heads.isEmpty() || !hasSieveGroup)
        return 0;
    const QVariantList key = recordKey(ctx, heads.first());
    ctx.db.exec("DELETE FROM " + kSieve + " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND IN_CD = ?",
                {key[0], key[1], key[3]});
    int seq = 0;
    for (const qcdb::SaveRow& r : sieves) {
        QList<QPair<QString, QString>> fields;
        for (const qcdb::SaveField& f : r.fields)
            fields.append({f.name, f.value});
        fields.append({u"부문코드"_s, key[0].toString()});
        fields.append({u"SUBSITE_CD"_s, key[1].toString()});
        fields.append({u"PRODUCT_CD"_s, key[2].toString()});
        fields.append({u"IN_CD"_s, key[3].toString()});
        fields.append({u"SEQ"_s, QString::number(seq++)});
        qcdb::insertRecordRow(ctx.db, kSieve, fields);
    }
    return 0;
}

int deleteProc(const qcdb::ProcFn& headerDelete, ProcContext& ctx)
{
    const QString dept = ctx.has("@AS_BuMunCode") ? ctx.text("@AS_BuMunCode") : ctx.text("@AS_BUMUNCODE");
    const QString code = ctx.text("@AS_IN_CD");
    if (!code.trimmed().isEmpty())
        ctx.db.exec("DELETE FROM " + kSieve + " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND IN_CD = ?",
                    {dept, ctx.text("@AS_SUBSITE_CD"), code});
    return headerDelete(ctx);
}

} // namespace

void registerSieveTrialProcedures()
{
    using qcdb::ProcRegistry;
    qcdb::RecordFamilyDef family;
    family.table = kTable;
    family.clearableColumns = sieveClearableColumns();
    qcdb::registerRecordFamily(family);
    const qcdb::ProcFn headerUpdate = *ProcRegistry::find(kTable + "_UDT01_SP");
    const qcdb::ProcFn headerDelete = *ProcRegistry::find(kTable + "_DEL_SP");
    const qcdb::ProcFn record = *ProcRegistry::find(kTable + "_LST02_SP");
    ProcRegistry::add(kTable + "_UDT01_SP", [headerUpdate](ProcContext& ctx) { return updateProc(headerUpdate, ctx); });
    ProcRegistry::add(kTable + "_DEL_SP", [headerDelete](ProcContext& ctx) { return deleteProc(headerDelete, ctx); });
    ProcRegistry::add(kTable + "_LST01_SP", record, true);
    ProcRegistry::add(kTable + "_SIEVE_LST01_SP", sieveRowsProc, true);
}
