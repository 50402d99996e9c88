#include "testrecords/core/TestRecordProcedures.h"

#include "qcdb/core/ProcCall.h"
#include "qcdb/core/ProcDocument.h"
#include "qcdb/core/RecordFamily.h"
#include "qcdb/core/SaveDocument.h"
#include "testrecords/core/TestRecordDef.h"

namespace {

// Header fields the user can empty; with the trial fields and the standards they are cleared by an update whose
// document lacks them (the save document leaves empty cells out).
const QStringList kClearableHeader = {"MITEMG_NM", "LOTNO",   "LOTSIZE", "COLT_DT",  "REMARK",   "INSPT_DT", "DECISION",
                                      "MITEMG_CD", "ITEM_CD", "ITEM_NM", "ITEMG_CD", "ITEMG_NM", "CUST_CD",  "FILD_CD",
                                      "MAKER",     "MAKEFA",  "SPMEMO",  "INSPTER",  "MER_CD"};

QStringList clearableColumns(const TestRecordDef& def)
{
    QStringList cols = kClearableHeader;
    cols += def.headerTagNames();
    cols << kCopySourceField;
    cols += def.trialFields();
    for (const TestItemRow* r : def.resultRows())
        cols << r->stdField << r->allowField << r->unitField << r->decimalField;
    cols.removeAll(QStringLiteral("INSPT_DT")); // the list's date column is never NULL
    cols.removeAll(QString());                  // result rows without an allowance
    cols.removeDuplicates();
    return cols;
}

// The note of one program: inserted or replaced from the document's row.
int refMemoUpdate(qcdb::ProcContext& ctx)
{
    const qcdb::SaveDocument doc = qcdb::procDocument(ctx, QStringLiteral("@MYXML"), qcdb::DocumentNeed::Required);
    for (const qcdb::SaveRow& row : doc.allRows()) {
        const QVariantList key{row.value("부문코드"), row.value("SUBSITE_CD"), row.value("PRODUCT_CD"),
                               row.value("TB_NM")};
        if (key[3].toString().isEmpty()) {
            ctx.setOutput("@RS_ERROR", "4001");
            ctx.setOutput("@RS_MSG", QStringLiteral("프로그램 코드가 없습니다."));
            return 4001;
        }
        ctx.db.exec("DELETE FROM QM_REF_MEMO WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND TB_NM = ?",
                    key);
        ctx.db.exec("INSERT INTO QM_REF_MEMO (부문코드, SUBSITE_CD, PRODUCT_CD, TB_NM, V_DIV, REF_MEMO) "
                    "VALUES (?, ?, ?, ?, ?, ?)",
                    key + QVariantList{row.value("V_DIV"), row.value("REF_MEMO")});
    }
    ctx.setOutput("@RS_ERROR", "0000");
    ctx.setOutput("@RS_MSG", QString());
    return 0;
}

} // namespace

void registerTestRecordProcedures(const TestRecordDef& def)
{
    qcdb::RecordFamilyDef family;
    family.table = def.table;
    family.clearableColumns = clearableColumns(def);
    qcdb::registerRecordFamily(family);
}

void registerTestRecordProcedures()
{
    for (const TestRecordDef* def : TestRecordDefs())
        registerTestRecordProcedures(*def);
    qcdb::ProcRegistry::add(QStringLiteral("QM_REF_MEMO_UDT01_SP"), refMemoUpdate);
}
