/*
 * Describes the air-content correction check as one data object: the list of records, the header
 * cells, the item grids, what copy and paste carries, and the print report. The cells of the item
 * grids and the procedures come from the aircorrection functions, so this code only names and
 * connects them. makeDef fills the object, withLayout completes it, and airCorrectionDef hands out
 * the finished result.
 */
#include "plant/checks/core/PlantCheckDef.h"

#include "lookups/core/CommonLookups.h"
#include "plant/checks/core/AirCorrection.h"
#include "plant/checks/core/AirCorrectionGrids.h"

using namespace Qt::StringLiterals;

using recordLayout::headerField;

namespace {

PlantCheckDef makeDef()
{
    PlantCheckDef d;
    d.programId = u"QCC_0003_01"_s;
    d.formName = u"TFQCC_0003_01"_s;
    d.table = aircorrection::kTable;
    // Each entry gives a column's field, caption and width. The record code and the count have
    // width 0, so they take no room on screen, and they are absent from listFields below.
    d.listColumns = {{"", "", 20},
                     {"선택", "출력", 50},
                     {"INSPT_DT", "작업일자", 70},
                     {"LOTNO", "로트번호", 100},
                     {"SERKE_NO", "적용설계번호", 100},
                     {"SERKE_CD", "설계코드", 100},
                     {"IN_CD", "시험코드", 0},
                     {"COUNT", "0", 0}};
    d.listFields = {u"INSPT_DT"_s, u"LOTNO"_s, u"SERKE_NO"_s, u"SERKE_CD"_s};

    FieldLayout date = headerField(u"INSPT_DT"_s, 1, 0, u"작업일자"_s);
    date.editor = FieldEditor::Date;
    // The design number from the mix designs' numbers: only another number than the cell's empties its code and mix.
    // The code from that number's designs. After either list, picked or given up, the next input is open.
    FieldLayout number = headerField(u"SERKE_NO"_s, 3, 0, u"적용설계번호"_s);
    number.editor = FieldEditor::Lookup;
    number.lookup = popLookup(u"설계번호"_s, u"SERKE_NO"_s, {{u"SERKE_NO"_s, u"SERKE_NO"_s}});
    number.lookup.changesOnly = true;
    number.lookup.next = u"SERKE_CD"_s;
    number.lookup.nextOpens = true;
    FieldLayout code = headerField(u"SERKE_CD"_s, 3, 1, u"설계코드"_s);
    code.editor = FieldEditor::Lookup;
    code.lookup = popLookup(u"시방배합표"_s, u"SERKE_CD"_s, {{u"SERKE_CD"_s, u"SERKE_CD"_s}});
    code.lookup.filters = {{u"SERKE_NO"_s, u"SERKE_NO"_s}};
    code.lookup.next = u"INSPT_CYCLE"_s;
    code.lookup.nextOpens = true;
    // Enter from the control cycle goes to the manager, from the remark into the mix row.
    FieldLayout cycle = headerField(u"INSPT_CYCLE"_s, 3, 2, u"관리주기"_s);
    // The target is written as grid, colon, column: a_gr is the header and d_gr the mix row.
    cycle.enterNext = u"a_gr:관리자"_s;
    FieldLayout remark = headerField(u"REMARK"_s, 6, 2, u"비    고"_s);
    remark.enterNext = u"d_gr:BEAHAP_C"_s;
    // The design's mix code, right of its code: read with the record, never saved.
    FieldLayout mixCode = headerField(u"BEAHAPBI"_s, 4, 1, QString(), FieldStore::Shown);
    mixCode.readOnly = true;
    FieldLayout standard = headerField(u"관련규격"_s, 6, 0, u"관련규격"_s, FieldStore::Shown);
    standard.readOnly = true;
    standard.text = aircorrection::kRelatedStandard;
    d.header.fields = {date,
                       headerField(u"LOTNO"_s, 1, 1, u"로트번호"_s),
                       headerField(u"LOTSIZE"_s, 1, 2, u"로트크기"_s),
                       number,
                       code,
                       mixCode,
                       cycle,
                       standard,
                       plantCheck::staffCell(6, 1, u"관 리 자"_s, u"INSPTER"_s, u"REMARK"_s),
                       remark};
    // Each point is column, then row. Columns 8, 10 and 12 have width 0 in colWidths below, so
    // these cells belong to the header without being seen. A new hidden cell needs a zero-width
    // column as well.
    const QPair<QString, QPoint> hidden[] = {
        {u"IN_CD"_s, {8, 0}},     {u"MER_CD"_s, {8, 1}},      {u"INSPTER"_s, {8, 2}},
        {u"부문코드"_s, {10, 0}}, {u"SUBSITE_CD"_s, {10, 1}}, {u"PRODUCT_CD"_s, {10, 2}},
        {u"V_DIV"_s, {12, 0}},    {u"SPMEMO"_s, {12, 1}},     {u"COPY_IN_CD"_s, {12, 2}}};
    for (const auto& [name, at] : hidden)
        d.header.fields << plantCheck::hiddenCell(name, at.x(), at.y());
    // One width per column from 0 to 12: columns 0 to 6 are visible, the rest are closed.
    d.header.colWidths = {80, 150, 90, 50, 100, 80, 150, 0, 0, 0, 0, 0, 0};
    d.header.rows = 3;
    d.headerKeeps = {u"관련규격"_s};
    d.clearableColumns = aircorrection::storedColumns();

    d.itemGrids = aircorrection::itemLayouts();
    d.copyPaste = true;
    // A paste carries the design number, its code and mix code plus the ten item fields. The date
    // and the lot number are not among them.
    d.pastedFields = QStringList{u"SERKE_NO"_s, u"SERKE_CD"_s, u"BEAHAPBI"_s} + aircorrection::itemFields();
    d.reportFile = u"레미콘골재수정계수.fr3"_s;
    d.procedures = aircorrection::registerProcedures;
    d.printLayoutName = u"레미콘골재수정계수시험"_s;
    return d;
}

} // namespace

// The definition is built on the first call and kept for the life of the program, so callers may
// hold the reference. Later calls return the same object without running makeDef again.
const PlantCheckDef& airCorrectionDef()
{
    static const PlantCheckDef def = plantCheck::withLayout(makeDef());
    return def;
}
