/*
 * Builds the one definition object that turns the shared weighing check into the production mix
 * check. The header cells, the delivery cells of a batch and the weighing grid's columns are each
 * put together by a helper, and productionMixDef() gathers them with the table set, the print
 * settings and the analysis captions. The finished object passes through withLayout(), which
 * derives the record layout from it, so a value has to be set before that call to reach the
 * layout. The object is built on first use and handed out by const reference.
 */
#include "plant/weighing/core/ProductionMixDef.h"

#include "lookups/core/CommonLookups.h"
#include "plant/weighing/core/ProductionMix.h"

using namespace Qt::StringLiterals;

namespace weighingCheck {

namespace {

using recordLayout::columnField;
using recordLayout::headerField;

// The cells lie in row 0, matching header.rows = 1: the visible ones in columns 1, 3, 5 and 7, the
// nine hidden ones in 8 to 16. The seventeen entries of header.colWidths cover columns 0 to 16, so
// a further cell needs a further width.
QList<FieldLayout> productionMixHeader()
{
    FieldLayout date = headerField(u"INSPT_DT"_s, 1, 0, u"작업일자"_s);
    date.editor = FieldEditor::Date;
    FieldLayout option = headerField(u"OPTION_CD"_s, 3, 0, u"공정옵션NO"_s);
    option.editor = FieldEditor::LookupOnly;
    option.lookup.kind = u"weighingOption"_s;
    option.lookup.source = u"공정관리옵션NO"_s;
    option.lookup.locate = u"OPTION_CD"_s;
    FieldLayout staff = headerField(u"관리자"_s, 5, 0, u"검 사 자"_s, FieldStore::Shown);
    staff.editor = FieldEditor::Lookup;
    staff.lookup = staffLookup(u"관리자"_s, u"MER_NM"_s);
    staff.lookup.next = u"LOT_DECISION"_s;
    FieldLayout verdict = headerField(u"LOT_DECISION"_s, 7, 0, u"종합판정"_s);
    verdict.editor = FieldEditor::Choice;
    // The empty first entry lets the verdict stay unset.
    verdict.items = {QString(), u"합격"_s, u"불합격"_s, u"적합"_s, u"부적합"_s};
    QList<FieldLayout> cells = {date, option, staff, verdict};
    const QStringList hidden = {u"부문코드"_s, u"SUBSITE_CD"_s, u"PRODUCT_CD"_s, u"IN_CD"_s,          u"MER_CD"_s,
                                u"MER_NM"_s,   u"SPMEMO"_s,     u"V_DIV"_s,      u"OPTION_SERKE_NO"_s};
    for (int i = 0; i < hidden.size(); ++i) {
        FieldLayout f = headerField(hidden[i], 8 + i, 0);
        f.hidden = true;
        cells << f;
    }
    return cells;
}

// The delivery cells of a batch, before the family's batch time.
QList<FieldLayout> deliveryFields()
{
    FieldLayout plantDiv = columnField(u"BP_DIV"_s, FieldStore::Saved);
    plantDiv.editor = FieldEditor::LookupOnly;
    plantDiv.lookup = popLookup(u"B/P구분"_s, u"CB_F1"_s, {{u"BP_DIV"_s, u"CB_F1"_s}});
    plantDiv.lookup.next = u"ORD_DT"_s;
    FieldLayout shipped = columnField(u"ORD_DT"_s, FieldStore::Saved);
    shipped.editor = FieldEditor::Date;
    FieldLayout cycle = columnField(u"ORD_DT_CYCLE"_s, FieldStore::Saved);
    cycle.editor = FieldEditor::Lookup;
    cycle.lookup = popLookup(u"제품생산배합량검사_검사주기"_s, u"검사주기"_s, {{u"ORD_DT_CYCLE"_s, u"검사주기"_s}});
    cycle.lookup.next = u"INSPT_TIME"_s;
    FieldLayout customer = columnField(u"CUST_NM"_s, FieldStore::Saved);
    customer.editor = FieldEditor::Lookup;
    // One customer pick fills four cells, the site's code and name included, so the move after it
    // skips the site cell and goes on to the design number. The site's own lookup rewrites just
    // the two site cells.
    customer.lookup = popLookup(u"거래처명(영업)"_s, u"CUST_NM"_s,
                                {{u"CUST_CD"_s, u"CUST_CD"_s},
                                 {u"CUST_NM"_s, u"CUST_NM"_s},
                                 {u"FILD_CD"_s, u"FILD_CD"_s},
                                 {u"FILD_NM"_s, u"FILD_NM"_s}});
    customer.lookup.next = u"SERKE_NO"_s;
    FieldLayout site = columnField(u"FILD_NM"_s, FieldStore::Saved);
    site.editor = FieldEditor::Lookup;
    site.lookup =
        popLookup(u"납품처코드"_s, u"FILD_NM"_s, {{u"FILD_CD"_s, u"FILD_CD"_s}, {u"FILD_NM"_s, u"FILD_NM"_s}});
    site.lookup.next = u"SERKE_NO"_s;
    return {plantDiv, shipped, cycle, customer, site};
}

} // namespace

QList<weighingGrids::WeighingColumn> productionMixColumns()
{
    // CUST_CD and FILD_CD have width 0: the lookups fill these codes while the user sees the
    // names.
    QList<weighingGrids::WeighingColumn> cols = {
        {u"삭제"_s, u"삭제"_s, 40, false},    {u"BP_DIV"_s, u"B/P구분"_s, 60},
        {u"ORD_DT"_s, u"출하일자"_s, 70},     {u"ORD_DT_CYCLE"_s, u"검사주기"_s, 100},
        {u"INSPT_TIME"_s, u"실시시간"_s, 70}, {u"CUST_NM"_s, u"거래처명"_s, 180},
        {u"CUST_CD"_s, u"거래코드"_s, 0},     {u"FILD_NM"_s, u"납품처명"_s, 180},
        {u"FILD_CD"_s, u"납품코드"_s, 0},     {u"SERKE_NO"_s, u"설계번호"_s, 120},
        {u"SERKE_CD"_s, u"설계코드"_s, 60},   {u"배합비"_s, u"배합비"_s, 80, false},
        {u"M3"_s, u"용적(㎥)"_s, 60},         {u"AD_WATER"_s, u"슬러지(%)"_s, 80},
        {u"SOLID_C"_s, u"고형분(%)"_s, 80}};
    // The rest as the family lays it out (densities and fineness shown by the option set), without what this
    // check does not keep.
    static const QStringList left = {u"REMARK"_s, u"LBL_SUMW"_s, u"MS_SUMW"_s};
    for (const weighingGrids::WeighingColumn& c : weighingGrids::weighingColumns()) {
        // A column listed above keeps its caption and width from there, because a family column of
        // the same name is not added. The test runs against the growing list, so a name repeated
        // within the family's list is kept out too.
        const bool taken = std::any_of(cols.begin(), cols.end(), [&](const auto& x) { return x.name == c.name; });
        if (!taken && !left.contains(c.name))
            cols << c;
    }
    return cols;
}

const WeighingInspectionDef& productionMixDef()
{
    static const WeighingInspectionDef def = weighingCheck::withLayout([] {
        WeighingInspectionDef d;
        d.programId = plant::kProductionMixProgram;
        d.formName = u"TFQCC_0024_01"_s;
        d.table = plant::kProductionMixTable;
        d.detailTable = plant::kProductionMixRowTable;
        d.listColumns = {{"", "", 20},
                         {"선택", "출력", 50},
                         {"INSPT_DT", "작업일자", 70},
                         {"LOTNO", "로트번호", 100},
                         {"IN_CD", "시험코드", 0},
                         {"COUNT", "0", 0}};
        d.listFields = {u"INSPT_DT"_s};
        d.header.fields = productionMixHeader();
        d.header.colWidths = {80, 100, 80, 130, 80, 130, 64, 64, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        d.header.rows = 1;
        // Has to equal kProductionMixBlocks, the number of blocks the report code places on a
        // page. The template file, print name and data set stem below are likewise repeated in
        // productionMixReportLayout() and must change together with it.
        d.blocksPerPage = 3;
        d.reportFile = u"레미콘제품생산배합량검사.fr3"_s;
        d.printLayoutName = u"레미콘제품생산배합량검사"_s;
        d.dataSetStem = u"동화중"_s;
        d.timeSecondsOption = plant::kCfgTimeSeconds;
        d.lotVerdictField = u"LOT_DECISION"_s;
        // With the table set given, tablesOf() returns it as it is and derives nothing from
        // programId or lotVerdictField.
        d.tables = plant::productionMixTables();
        d.rowColumns = productionMixColumns();
        d.batchLeadFields = deliveryFields();
        d.analysisRows = {{u"출력기호"_s, u"출력기호"_s},
                          {u"시방BOM"_s, u"레  디  믹  스\n콘크리트 배합표 (㎏/㎥)"_s, 38},
                          {u"시방배합"_s, u"배치시방배합(㎏)"_s, 0},
                          {u"현장배합"_s, u"현 장 배 합 표  (㎏/㎥)"_s},
                          {u"측정치"_s, u"자동계량기록지  (㎏)"_s},
                          {u"측정치M3"_s, u"자동계량기록지  (㎏/㎥)"_s},
                          {u"오차"_s, u"오          차  (%)"_s},
                          {u"관리오차"_s, u"관리 기준 오차   (%)"_s},
                          {u"판정"_s, QString(), 0}};
        d.analysisCaptionWidth = 170;
        d.sludgeCaption = u"슬러지 (%)"_s;
        d.solidsCaption = u"고형분 (%)"_s;
        d.perCubicMetre = true;
        return d;
    }());
    return def;
}

} // namespace weighingCheck
