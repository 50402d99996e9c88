#include "plant/aggregate/core/CombinedGradingProcedures.h"

#include "framework/quality/core/SieveAnalysis.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/ProcDocument.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RecordFamily.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/RowsFamily.h"
#include "qcdb/core/SaveDocument.h"

using namespace Qt::StringLiterals;

namespace {

using qcdb::ProcContext;
using qcdb::RowSet;

const QString kCombinedHeader = u"QM_QCC_0016"_s;
const QString kCombinedSieve = u"QM_QCC_0016_SIEVE"_s;

// "Exec QM_QCC_0016_LST01_SP :IN_CD": the code alone, narrowed by department, site and product when they come by
// name.
int combinedHeaderProc(ProcContext& ctx)
{
    QStringList where{u"IN_CD = ?"_s};
    QVariantList binds{qcdb::procArg(ctx, u"IN_CD"_s, 0)};
    const QPair<QString, QString> narrowing[] = {
        {u"BuMunCode"_s, u"부문코드"_s}, {u"SUBSITE_CD"_s, u"SUBSITE_CD"_s}, {u"PRODUCT_CD"_s, u"PRODUCT_CD"_s}};
    for (const auto& [param, column] : narrowing)
        if (ctx.has(param)) {
            where << column + u" = ?"_s;
            binds << ctx.text(param);
        }
    ctx.setRows(ctx.db.select("SELECT * FROM " + kCombinedHeader + " WHERE " + where.join(" AND "), binds));
    return 0;
}

// The grade's sieve set (the shared sieve-set rule) in the columns the grid reads, the masses of the four aggregates
// empty: the family lays the record's over it.
RowSet gradeSieveSet(qcdb::QcDatabase& db, const QStringList& keys, const QString& item)
{
    const RowSet set = SieveSet_Read(db, keys.value(0), keys.value(1), item);
    // The grid's caption carries the unit and the prints add "mm": the sieve is named by its bare size where the
    // master has one.
    const RowSet sizes = db.select("SELECT SIEVE_CD, SIEVE_NM3 FROM QMSSIEVESIZE");
    QHash<QString, QString> bare;
    for (int i = 0; i < sizes.size(); ++i)
        if (!sizes.text(i, "SIEVE_NM3").trimmed().isEmpty())
            bare.insert(sizes.text(i, "SIEVE_CD"), sizes.text(i, "SIEVE_NM3").trimmed());
    RowSet out;
    out.columns = QStringList{u"SIEVE_CD"_s,   u"ORDNO"_s,      u"LOGNO"_s,      u"R_MAX"_s, u"R_MIN"_s,
                              u"GUP"_s,        u"GDOWN"_s,      u"SIEVE_NM"_s,   u"JORIP"_s, u"SIEVE_AMT1"_s,
                              u"SIEVE_AMT2"_s, u"SIEVE_AMT3"_s, u"SIEVE_AMT4"_s, u"UYN"_s};
    for (int i = 0; i < set.size(); ++i) {
        QVariantList row;
        for (const QString& c : out.columns.mid(0, 9))
            row << (c == u"SIEVE_NM" ? bare.value(set.text(i, "SIEVE_CD"), set.text(i, c)) : set.text(i, c));
        for (int k = 1; k <= 4; ++k)
            row << QString();
        row << set.text(i, "UYN");
        out.rows << row;
    }
    return out;
}

} // namespace

namespace combinedGrading {

qcdb::RowsFamilyDef sieveRowsFamily()
{
    qcdb::RowsFamilyDef def;
    def.table = kCombinedSieve;
    def.headerTable = kCombinedHeader;
    def.rowKey = u"SIEVE_CD"_s;
    // The sieves are the grade's set, chosen by the header's grade and listed with the masses the record keeps; the
    // save sends every one of them in their order with the pan after the fineness modulus's place, and the set of
    // another grade replaces the old one whole.
    def.listSet = gradeSieveSet;
    def.listSetInput = u"AI_ITEM_CD"_s;
    def.listSetColumn = u"ITEM_CD"_s;
    def.listSetStored = {u"SIEVE_AMT1"_s, u"SIEVE_AMT2"_s, u"SIEVE_AMT3"_s, u"SIEVE_AMT4"_s};
    def.place = qcdb::RowsFamilyDef::Place::FromDocument;
    def.sendsEveryRow = true;
    return def;
}

} // namespace combinedGrading

void registerCombinedGradingProcedures()
{
    using qcdb::ProcRegistry;
    qcdb::RecordFamilyDef def;
    def.table = kCombinedHeader;
    // The save sends only filled cells: a value the user erased (a remark, a ratio, a pulled aggregate) must not
    // survive. The work date stays an empty text so that the list's paging reaches the record.
    def.clearableColumns = {
        u"LOTNO"_s,          u"MER_CD"_s,         u"MER_NM"_s,         u"MITEMG_CD"_s,     u"MITEMG_NM"_s,
        u"ITEMG_CD"_s,       u"ITEMG_NM"_s,       u"ITEM_CD"_s,        u"ITEM_NM"_s,       u"WORK_DIV"_s,
        u"USE_ITEM_NM1"_s,   u"USE_ITEM_NM2"_s,   u"USE_ITEM_NM3"_s,   u"USE_ITEM_NM4"_s,  u"REMARK1"_s,
        u"REMARK2"_s,        u"REMARK3"_s,        u"REMARK4"_s,        u"SPMEMO"_s,        u"RE_RATE1"_s,
        u"RE_RATE2"_s,       u"RE_RATE3"_s,       u"RE_RATE4"_s,       u"LA_RE_RATE1"_s,   u"LA_RE_RATE2"_s,
        u"LA_RE_RATE3"_s,    u"LA_RE_RATE4"_s,    u"JORIP"_s,          u"LA_RE_JORIP"_s,   u"LOAD_0005"_s,
        u"LOAD_0005_SUB1"_s, u"LOAD_0005_SUB2"_s, u"LOAD_0005_SUB3"_s, u"LOAD_0005_SUB4"_s};
    def.rows = {combinedGrading::sieveRowsFamily()};
    qcdb::registerRecordFamily(def);

    // The list as the form calls it: department, site, product, boundary date and code, paging word (six values, by
    // name or in that order). The family's list reads a lot and an item filter before the word; they stay empty.
    const qcdb::ProcFn listPage = *ProcRegistry::find(kCombinedHeader + "_LST01_SG_SP");
    ProcRegistry::add(
        kCombinedHeader + "_LST01_SG_SP",
        [listPage](ProcContext& ctx) {
            if (ctx.has("AS_LOTNO"))
                return listPage(ctx);
            const QStringList names = {u"BuMunCode"_s, u"SUBSITE_CD"_s, u"PRODUCT_CD"_s,
                                       u"INSPT_DT"_s,  u"IN_CD"_s,      u"AS_WORK"_s};
            QList<qcdb::ProcParam> params;
            for (int i = 0; i < names.size(); ++i) {
                if (i == 5) {
                    params << qcdb::ProcParam{u"AS_LOTNO"_s, qcdb::ParamType::String, qcdb::ParamDir::Input, 0,
                                              QString()}
                           << qcdb::ProcParam{u"AI_ITEM_CD"_s, qcdb::ParamType::String, qcdb::ParamDir::Input, 0,
                                              QVariant()};
                }
                params << qcdb::ProcParam{names[i], qcdb::ParamType::String, qcdb::ParamDir::Input, 0,
                                          qcdb::procArg(ctx, names[i], i)};
            }
            ProcContext page(ctx.db, ctx.procName, params);
            const int rv = listPage(page);
            ctx.setRows(page.rows());
            return rv;
        },
        true);
    ProcRegistry::add(kCombinedHeader + "_LST01_SP", combinedHeaderProc, true);
}
