#include "plant/weighing/core/DynamicLoadCheckDef.h"

using namespace Qt::StringLiterals;

namespace weighingCheck {

namespace {

// The declaration without the form's layout, which is built from it when the form is first wanted.
WeighingInspectionDef dynamicLoadDeclared()
{
    WeighingInspectionDef d;
    d.programId = u"QCC_0010_01"_s;
    d.formName = u"TFQCC_0010_01"_s;
    d.table = u"QM_QCC_0010"_s;
    d.detailTable = u"QM_QCC_0010_DETAIL"_s;
    d.listColumns = {{"", "", 20},
                     {"선택", "출력", 50},
                     {"INSPT_DT", "작업일자", 70},
                     {"LOTNO", "로트번호", 100},
                     {"BP_DIV", "B/P", 64},
                     {"IN_CD", "시험코드", 0},
                     {"COUNT", "0", 0}};
    d.listFields = {u"INSPT_DT"_s, u"LOTNO"_s, u"BP_DIV"_s};
    d.lotVerdictField = u"LOT_DECISION"_s;
    d.header.fields = lotHeader(u"검 사 자"_s, u"검사주기"_s, d.lotVerdictField,
                                {QString(), u"합격"_s, u"불합격"_s, u"적합"_s, u"부적합"_s});
    d.header.colWidths = {70, 100, 80, 130, 100, 120, 80, 120, 64, 64, 0, 0, 0, 0, 0};
    d.blocksPerPage = 5;
    d.reportFile = u"레미콘동화중검사성적서.fr3"_s;
    d.reportFileFourFine = u"레미콘동화중검사성적서_7_1.fr3"_s;
    d.printLayoutName = u"레미콘동화중검사"_s;
    d.dataSetStem = u"동화중"_s;
    d.timeSecondsOption = u"0000000251"_s;
    // The truck stands beside the design; the volume is the batch's.
    d.rowColumns = {{u"삭제"_s, QString(), 40, false},     {u"INSPT_TIME"_s, u"실시시간"_s, 80},
                    {u"SERKE_NO"_s, u"설계번호"_s, 120},   {u"SERKE_CD"_s, u"설계코드"_s, 60},
                    {u"배합비"_s, u"배합비"_s, 80, false}, {u"REMARK"_s, u"차량번호"_s, 100},
                    {u"M3"_s, u"용적(㎥)"_s, 100},         {u"AD_WATER"_s, u"슬러지 농도(%)"_s, 120},
                    {u"SOLID_C"_s, u"고형분율(%)"_s, 120}, {u"SG_MILDO"_s, u"잔골재밀도"_s, 0},
                    {u"BG_MILDO"_s, u"굵은골재밀도"_s, 0}, {u"SG_FM"_s, u"잔골재조립률"_s, 0}};
    d.measuredCaption = u"계 량 치(㎏)"_s;
    // A block opens with the time, the mix and the sludge beside the truck, the volume and the solids.
    d.blockHead.sizeName = {{u"INSPT_TIME"_s, {}, {}}, {u"배합비"_s, {}, {}}, {u"AD_WATER"_s, u"%"_s, {}}};
    d.blockHead.volume = {{u"REMARK"_s, {}, {}}, {u"M3"_s, u"㎥"_s, u"1㎥"_s}, {u"SOLID_C"_s, u"% "_s, {}}};
    return d;
}

} // namespace

const WeighingInspectionDef& dynamicLoadDef()
{
    static const WeighingInspectionDef def = weighingCheck::withLayout(dynamicLoadDeclared());
    return def;
}

} // namespace weighingCheck

void registerDynamicLoadCheckProcedures()
{
    // The tables are known from the declaration alone: the procedures do not wait for the form's layout.
    plant::registerWeighingCheckProcedures(weighingCheck::tablesOf(weighingCheck::dynamicLoadDeclared()));
}
