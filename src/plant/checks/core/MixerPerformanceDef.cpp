/*
 * Describes the mixer performance check as data: its record list, header, single item grid, pasted
 * fields and print report. The grid, its reading fields and the procedures are taken from the
 * mixerperformance functions, while the density and the decision are header cells outside that
 * grid. makeMixerCheckDef fills the object, and mixerPerformanceDef completes it with withLayout
 * and shares it.
 */
#include "plant/checks/core/PlantCheckDef.h"

#include "plant/checks/core/MixerPerformance.h"
#include "plant/checks/core/MixerPerformanceGrids.h"

using namespace Qt::StringLiterals;

using recordLayout::headerField;

namespace {

PlantCheckDef makeMixerCheckDef()
{
    PlantCheckDef d;
    d.programId = u"QCC_0013_01"_s;
    d.formName = u"TFQCC_0013_01"_s;
    d.table = mixerperformance::kTable;
    d.listColumns = {
        {"", "", 20},           {"선택", "출력", 50},     {"INSPT_DT", "작업일자", 70}, {"LOTNO", "로트번호", 100},
        {"BP_DIV", "B/P", 100}, {"DECISION", "판정", 64}, {"IN_CD", "시험코드", 0},     {"COUNT", "0", 0}};
    // The record code and the count have a column of width 0 above and are left out here.
    d.listFields = {u"INSPT_DT"_s, u"LOTNO"_s, u"BP_DIV"_s, u"DECISION"_s};

    FieldLayout date = headerField(u"INSPT_DT"_s, 1, 0, u"작업일자"_s);
    date.editor = FieldEditor::Date;
    FieldLayout method = headerField(u"USE_METHOD"_s, 1, 2, u"시험방법"_s);
    method.editor = FieldEditor::Choice;
    method.items = {u"공기실 압력 방법에 의한 공기량 측정"_s, u"용적법에 의한 공기량 측정"_s};
    method.colour = FieldColour::Lookup;
    FieldLayout density = headerField(u"BIGAGG_MILDO"_s, 3, 0, u"굵은골재표건밀도(B)"_s);
    density.editor = FieldEditor::Number;
    FieldLayout decision = headerField(u"DECISION"_s, 5, 4, u"로트판정"_s);
    // The verdict is the calculation's to write, so the cell cannot be typed in.
    decision.readOnly = true;
    d.header.fields = {date,
                       headerField(u"LOTNO"_s, 1, 1, u"로트번호"_s),
                       method,
                       plantCheck::plantCell(1, 3, u"B/P 구분"_s, u"INSPT_CYCLE"_s),
                       headerField(u"INSPT_CYCLE"_s, 1, 4, u"관리주기"_s),
                       density,
                       plantCheck::staffCell(3, 1, u"관리자"_s, u"MER_NM"_s, u"MIX_FORM"_s),
                       headerField(u"MIX_FORM"_s, 3, 2, u"믹서의형식"_s),
                       headerField(u"MIX_SIZE"_s, 3, 3, u"믹서의용량(㎥)"_s),
                       headerField(u"B_SIZE"_s, 3, 4, u"배치의크기(㎥)"_s),
                       headerField(u"BEAHAPBI"_s, 5, 0, u"배합비"_s),
                       headerField(u"MIX_TIME"_s, 5, 1, u"혼합시간(초)"_s),
                       headerField(u"AGG_KIND"_s, 5, 2, u"골재의종류"_s),
                       headerField(u"GAUGE_SLUMP"_s, 5, 3, u"측정슬럼프(mm)"_s),
                       decision};
    // Points are column, then row. Columns 6 to 8 have width 0 in colWidths below, which keeps
    // these cells out of sight. RESULT1 and RESULT2 are among them because the grid shows the
    // percentages only inside longer texts.
    const QPair<QString, QPoint> hidden[] = {
        {u"COPY_IN_CD"_s, {6, 0}}, {u"IN_CD"_s, {7, 0}},      {u"MER_CD"_s, {7, 1}},     {u"MER_NM"_s, {7, 2}},
        {u"부문코드"_s, {7, 3}},   {u"SUBSITE_CD"_s, {7, 4}}, {u"PRODUCT_CD"_s, {8, 0}}, {u"V_DIV"_s, {8, 1}},
        {u"SPMEMO"_s, {8, 2}},     {u"RESULT1"_s, {8, 3}},    {u"RESULT2"_s, {8, 4}}};
    for (const auto& [name, at] : hidden)
        d.header.fields << plantCheck::hiddenCell(name, at.x(), at.y());
    d.header.colWidths = {80, 220, 120, 140, 100, 150, 0, 0, 0};
    d.header.rows = 5;
    // Passing the same list that registerProcedures uses keeps the form and the table agreed on
    // which columns an erased cell may empty.
    d.clearableColumns = mixerperformance::storedColumns();

    d.itemGrids = {mixerperformance::itemLayout()};
    d.decisionOption = mixerperformance::kCfgShowDecision;
    d.copyPaste = true;
    // A paste carries the eight readings. The density is a header field and is not among them,
    // although the calculation needs it too.
    d.pastedFields = mixerperformance::readingFields();
    d.reportFile = u"믹서혼합성능.fr3"_s;
    // Stores the function itself; nothing is registered while the definition is being built.
    d.procedures = mixerperformance::registerProcedures;
    d.printLayoutName = u"레미콘믹서혼합성능시험"_s;
    d.blankMenuName = u"BINPrint"_s;
    return d;
}

} // namespace

// Built once, on the first call, and then shared: the returned reference stays valid for the life
// of the program.
const PlantCheckDef& mixerPerformanceDef()
{
    static const PlantCheckDef def = plantCheck::withLayout(makeMixerCheckDef());
    return def;
}
