/*
 * Describes the scale-reliability check as data: a three-row header for the record and one detail
 * row per material with its weighed values. The computed columns declared here are filled by
 * scaleRow_Show in ScaleReliability, which finds them by name, so a renamed column must be changed
 * in both places. The definition is built once, on first use, and shared by reference afterwards.
 */
#include "plant/checks/core/PlantCheckDef.h"

#include "plant/checks/core/ScaleReliability.h"

using namespace Qt::StringLiterals;

const PlantCheckDef& scaleCheckDef()
{
    // withLayout wraps the whole building lambda, so the layout is derived only after the header
    // and rows are complete.
    static const PlantCheckDef def = plantCheck::withLayout([] {
        using plantCheck::hiddenCell;
        using recordLayout::columnField;
        using recordLayout::headerField;
        PlantCheckDef d;
        d.programId = u"QCC_0020_01"_s;
        d.formName = u"TFQCC_0020_01"_s;
        d.table = u"QM_QCC_0020"_s;
        // Names the read procedure outright, because an empty name would mean the table's
        // _LST02_SP.
        d.readProc = u"QM_QCC_0020_LST01_SP"_s;
        // The columns of width 0, IN_CD and COUNT, are carried in the list without being seen.
        d.listColumns = {{"", "", 20},
                         {"선택", "출력", 50},
                         {"INSPT_DT", "작업일자", 70},
                         {"BP_DIV", "B/P구분", 100},
                         {"ST_NM", "규격", 100},
                         {"IN_CD", "시험코드", 0},
                         {"COUNT", "0", 0}};
        d.listFields = {u"INSPT_DT"_s, u"BP_DIV"_s, u"ST_NM"_s};
        FieldLayout date = headerField(u"INSPT_DT"_s, 1, 0, u"검사일자"_s);
        date.editor = FieldEditor::Date;
        // The visible cells stand in columns 1 and 3, with their labels in 0 and 2. The lookups
        // name the next cell below them: BP_DIV leads to MIXM3, the manager to ST_NM. MER_CD and
        // MER_NM must stay among the hidden cells, since the manager lookup writes to them.
        d.header.fields = {date,
                           plantCheck::plantCell(1, 1, u"B/P 구분"_s, u"MIXM3"_s),
                           headerField(u"MIXM3"_s, 1, 2, u"혼합량(㎥)"_s),
                           plantCheck::staffCell(3, 0, u"관 리 자"_s, u"MER_NM"_s, u"ST_NM"_s),
                           headerField(u"ST_NM"_s, 3, 1, u"규    격"_s),
                           headerField(u"REMARK"_s, 3, 2, u"비    고"_s),
                           hiddenCell(u"IN_CD"_s, 4, 0),
                           hiddenCell(u"MER_CD"_s, 4, 1),
                           hiddenCell(u"MER_NM"_s, 4, 2),
                           hiddenCell(u"부문코드"_s, 5, 0),
                           hiddenCell(u"SUBSITE_CD"_s, 5, 1),
                           hiddenCell(u"PRODUCT_CD"_s, 5, 2),
                           hiddenCell(u"V_DIV"_s, 6, 0),
                           hiddenCell(u"SPMEMO"_s, 6, 1)};
        // Columns 4 to 6 hold only hidden record cells, hence their zero widths.
        d.header.colWidths = {80, 120, 100, 150, 0, 0, 0};
        d.header.rows = 3;
        // An erased cell of these is emptied in the table on update; the inspection date is not
        // among them.
        d.clearableColumns = {u"BP_DIV"_s, u"MIXM3"_s, u"ST_NM"_s, u"REMARK"_s, u"MER_CD"_s, u"MER_NM"_s, u"SPMEMO"_s};
        d.itemPageCaption = u"검사내용"_s;

        PlantCheckRowsDef rows;
        rows.table = u"QM_QCC_0020_DETAIL"_s;
        // Keep these columns in the same order as rows.fields below. The tolerance caption starts
        // with factor 2, the value scaleSettings falls back to, and so reads "±(ⓒ x 2)".
        rows.columns = {{u"JITEM_NM"_s, u"재료명"_s, 140},
                        {u"A_VALUE"_s, u"모니터\r계량값\r\rⓐ"_s, 100},
                        {u"B_VALUE"_s, u"자동 계량\r기록지 값\r\rⓑ"_s, 100},
                        {u"C_VALUE"_s, u"최소계량\r눈금\r\rⓒ"_s, 100},
                        {u"허용오차"_s, plantcheck::scaleToleranceCaption(2), 100},
                        {u"오차"_s, u"오 차\r\r\rⓑ-ⓐ"_s, 100},
                        {u"판정"_s, u"판정"_s, 100},
                        {u"DECISION"_s, u"DECISION"_s, 0}};
        const int centre = Qt::AlignCenter;
        rows.fields << columnField(u"JITEM_NM"_s, FieldStore::Saved);
        for (const QString& n : {u"A_VALUE"_s, u"B_VALUE"_s, u"C_VALUE"_s}) {
            FieldLayout f = columnField(n, FieldStore::Saved, centre);
            f.editor = FieldEditor::Number;
            rows.fields << f;
        }
        // Results of scaleJudge, worked out from the three readings; they are therefore missing
        // from rows.stored.
        for (const QString& n : {u"허용오차"_s, u"오차"_s, u"판정"_s})
            rows.fields << columnField(n, FieldStore::Computed, centre);
        // The verdict as saved: the one shown, kept beside it out of sight (what is shown is always recomputed).
        FieldLayout stored = columnField(u"DECISION"_s, FieldStore::Saved);
        stored.hidden = true;
        rows.fields << stored;
        // DetailGrid_Layout puts the save mark on these columns, so a change in one of them counts
        // as an unsaved edit.
        rows.stored = {u"JITEM_NM"_s, u"A_VALUE"_s, u"B_VALUE"_s, u"C_VALUE"_s, u"DECISION"_s};
        rows.firstField = u"JITEM_NM"_s;
        rows.rowNamedBy = u"JITEM_NM"_s; // a weighed value is the material's
        rows.rowSequencePrefix = u"QCC20S"_s;
        rows.printDataSet = u"frxUserDataSet1_QCC_0020_01"_s;
        rows.insertCaption = u"삽입"_s;
        d.rows = rows;
        // A save goes through even while the hidden V_DIV cell is blank.
        d.versionChecked = false;
        d.newRecordEditor = u"INSPT_DT"_s;
        d.reportFile = u"레미콘계량신뢰도검사.fr3"_s;
        d.printLayoutName = u"레미콘계량신뢰도검사"_s;
        return d;
    }());
    return def;
}
