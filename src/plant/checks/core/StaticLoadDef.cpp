/*
 * Describes the static-load check record as data: its list columns, header fields, detail rows and
 * print names. The definition is assembled in a lambda, passed through plantCheck::withLayout and
 * kept in a function-local static, so it is built on the first call and callers share one constant
 * object. Detail columns are declared three times, as captions with widths, as fields and as
 * stored names, and a change to one has to be carried into the others.
 */
#include "plant/checks/core/PlantCheckDef.h"

using namespace Qt::StringLiterals;

const PlantCheckDef& staticLoadDef()
{
    static const PlantCheckDef def = plantCheck::withLayout([] {
        using recordLayout::columnField;
        using recordLayout::headerField;
        using plantCheck::hiddenCell;
        PlantCheckDef d;
        d.programId = u"QCC_0012_01"_s;
        d.formName = u"TFQCC_0012_01"_s;
        d.table = u"QM_QCC_0012"_s;
        d.readProc = u"QM_QCC_0012_LST01_SP"_s;
        // Columns of width 0 take no room in the list but still have a place in the column order.
        d.listColumns = {{"", "", 20},
                         {"선택", "출력", 50},
                         {"INSPT_DT", "작업일자", 70},
                         {"LOTNO", "로트번호", 100},
                         {"BP_DIV", "B/P", 64},
                         {"INSPT_CYCLE", "검사주기", 100},
                         {"IN_CD", "시험코드", 0},
                         {"COUNT", "0", 0}};
        d.listFields = {u"INSPT_DT"_s, u"LOTNO"_s, u"BP_DIV"_s, u"INSPT_CYCLE"_s};
        // Taken as a local copy first, because the date editor has to be set before the field goes
        // into the braced list below.
        FieldLayout date = headerField(u"INSPT_DT"_s, 1, 0, u"검사일자"_s);
        date.editor = FieldEditor::Date;
        d.header.fields = {date,
                           headerField(u"LOTNO"_s, 1, 1, u"로트번호"_s),
                           plantCheck::plantCell(1, 2, u"B/P 구분"_s, u"INSPT_CYCLE"_s),
                           headerField(u"INSPT_CYCLE"_s, 1, 3, u"검사주기"_s),
                           plantCheck::staffCell(3, 0, u"관 리 자"_s, u"MER_NM"_s, u"INSPT_DIV"_s),
                           headerField(u"INSPT_DIV"_s, 3, 1, u"검사실시구분"_s),
                           headerField(u"MER_NM2"_s, 3, 2, u"외부검사자"_s),
                           headerField(u"REMARK"_s, 3, 3, u"비    고"_s),
                           hiddenCell(u"IN_CD"_s, 4, 0),
                           hiddenCell(u"MER_CD"_s, 4, 1),
                           hiddenCell(u"MER_NM"_s, 4, 2),
                           hiddenCell(u"부문코드"_s, 5, 0),
                           hiddenCell(u"SUBSITE_CD"_s, 5, 1),
                           hiddenCell(u"PRODUCT_CD"_s, 5, 2),
                           hiddenCell(u"V_DIV"_s, 6, 0),
                           hiddenCell(u"SPMEMO"_s, 6, 1)};
        d.header.colWidths = {80, 120, 100, 150, 0, 0, 0};
        // The visible fields lie in rows 1 and 3; the hidden cells are placed in rows 4 to 6,
        // beyond this row count.
        d.header.rows = 4;
        // The inspection date, IN_CD and the site and product codes are not in this list.
        d.clearableColumns = {u"LOTNO"_s,  u"BP_DIV"_s, u"INSPT_CYCLE"_s, u"INSPT_DIV"_s, u"MER_NM2"_s,
                              u"REMARK"_s, u"MER_CD"_s, u"MER_NM"_s,      u"SPMEMO"_s};
        d.itemPageCaption = u"검사내용"_s;
        PlantCheckRowsDef rows;
        rows.table = u"QM_QCC_0012_DETAIL"_s;
        rows.columns = {{u"WM_NM"_s, u"계량기명"_s, 140},   {u"WM_SB"_s, u"기호"_s, 100},
                        {u"WM_MT"_s, u"계량방식"_s, 140},   {u"W_DVAL"_s, u"표시값(kg)"_s, 120},
                        {u"W_VAL"_s, u"계량값(kg)"_s, 120}, {u"오차"_s, u"오차(%)"_s, 120},
                        {u"REMARK"_s, u"비고"_s, 120}};
        const int right = Qt::AlignRight | Qt::AlignVCenter;
        // Fields are appended in the order of rows.columns: three text fields, the two weights,
        // the error, then the remark.
        for (const QString& n : {u"WM_NM"_s, u"WM_SB"_s, u"WM_MT"_s})
            rows.fields << columnField(n, FieldStore::Saved);
        // Both weights are saved, right-aligned and edited as numbers; they are the two readings
        // the error is worked out from.
        for (const QString& n : {u"W_DVAL"_s, u"W_VAL"_s}) {
            FieldLayout f = columnField(n, FieldStore::Saved, right);
            f.editor = FieldEditor::Number;
            rows.fields << f;
        }
        rows.fields << columnField(u"오차"_s, FieldStore::Computed, right)
                    << columnField(u"REMARK"_s, FieldStore::Saved);
        // Names exactly the fields marked Saved above. The error column is Computed and stays out,
        // so a new saved column has to be added here as well.
        rows.stored = {u"WM_NM"_s, u"WM_SB"_s, u"WM_MT"_s, u"W_DVAL"_s, u"W_VAL"_s, u"REMARK"_s};
        rows.firstField = u"WM_NM"_s;
        rows.rowNamedBy = u"WM_NM"_s; // a reading is the weigher's ("물 계량기 계량값(kg)")
        rows.rowSequencePrefix = u"QCC12S"_s;
        d.rows = rows;
        d.versionChecked = false;
        d.settingsButton = false;
        d.newRecordEditor = u"INSPT_DT"_s;
        d.reportFile = u"레미콘정하중검사성적서.fr3"_s;
        d.printLayoutName = u"레미콘정하중검사"_s;
        d.externalMenuName = u"SEND_PRINT"_s;
        return d;
    }());
    return def;
}
