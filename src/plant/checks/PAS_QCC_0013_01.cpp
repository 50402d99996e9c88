#include "plant/checks/PAS_QCC_0013_01.h"

#include "framework/core/GridAccess.h"
#include "framework/records/FieldBehaviour.h"
#include "plant/checks/core/AirCorrectionGrids.h"
#include "plant/checks/core/MixerPerformance.h"
#include "plant/checks/core/MixerPerformanceGrids.h"
#include "qcdb/core/RowSet.h"
#include "report/core/Report.h"
#include "report/core/ReportObjects.h"
#include "widgets/QcGrid.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;
using recordLayout::headerField;

namespace {

PlantCheckDef makeMixerCheckDef()
{
    PlantCheckDef d;
    d.programId = u"QCC_0013_01"_s;
    d.formName = u"TFQCC_0013_01"_s;
    d.table = mixerperformance::kTable;
    d.listColumns = {{"", "", 20}, {"선택", "출력", 50},    {"INSPT_DT", "작업일자", 70}, {"LOTNO", "로트번호", 100},
                     {"BP_DIV", "B/P", 100}, {"DECISION", "판정", 64},     {"IN_CD", "시험코드", 0},
                     {"COUNT", "0", 0}};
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
    decision.readOnly = true;
    d.headerCells = {date,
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
    const QPair<QString, QPoint> hidden[] = {
        {u"COPY_IN_CD"_s, {6, 0}}, {u"IN_CD"_s, {7, 0}},      {u"MER_CD"_s, {7, 1}},  {u"MER_NM"_s, {7, 2}},
        {u"부문코드"_s, {7, 3}},   {u"SUBSITE_CD"_s, {7, 4}}, {u"PRODUCT_CD"_s, {8, 0}}, {u"V_DIV"_s, {8, 1}},
        {u"SPMEMO"_s, {8, 2}},     {u"RESULT1"_s, {8, 3}},    {u"RESULT2"_s, {8, 4}}};
    for (const auto& [name, at] : hidden)
        d.headerCells << plantCheck::hiddenCell(name, at.x(), at.y());
    d.headerWidths = {80, 220, 120, 140, 100, 150, 0, 0, 0};
    d.headerRows = 5;
    d.clearableColumns = mixerperformance::storedColumns();

    d.itemGrids = {mixerperformance::itemLayout()};
    d.decisionOption = mixerperformance::kCfgShowDecision;
    d.copyPaste = true;
    d.pastedFields = mixerperformance::readingFields();
    d.reportFile = u"믹서혼합성능.fr3"_s;
    d.procedures = mixerperformance::registerProcedures;
    d.printLayoutName = u"레미콘믹서혼합성능시험"_s;
    d.blankMenuName = u"BINPrint"_s;
    return d;
}

} // namespace

const PlantCheckDef& mixerPerformanceDef()
{
    static const PlantCheckDef def = plantCheck::withLayout(makeMixerCheckDef());
    return def;
}

TFQCC_0013_01::TFQCC_0013_01(QWidget* parent) : PlantCheckForm(mixerPerformanceDef(), parent)
{
    wireMember();
}

void TFQCC_0013_01::memberSetup()
{
    c_gr->model()->options().fixedColor = QColor(0xEC, 0xE9, 0xD8);
    mixerperformance::layOutTestGrid(*c_gr->model());
}

void TFQCC_0013_01::wireMember()
{
    // A reading typed recomputes the record: the family's calcOnEdit.
    // The density of the coarse aggregate enters the volumes of both samples.
    fields(u"a_gr"_s)->onChange(u"BIGAGG_MILDO"_s, [this](int, int) {
        if (!isLoading() && !m_memberQuiet)
            guarded([this] { Data_Calc(); });
    });
    // A reading is named by its item and its sample, not by the column's long caption and the unit beside it.
    c_gr->cellCaption.add([this](int col, int row) { return mixerperformance::readingCaption(*c_gr->model(), col, row); });
    connect(c_gr, &QcGrid::entered, c_gr, [this] {
        QcGridModel& m = *c_gr->model();
        if (!c_gr->isEditing() && !m.isFixed(m.currentCol(), m.currentRow()) &&
            !m.isReadOnly(m.currentCol(), m.currentRow()))
            c_gr->showEditor();
    });
}

void TFQCC_0013_01::Data_Calc()
{
    ++m_memberQuiet;
    auto done = qScopeGuard([this] { --m_memberQuiet; });
    const mixerperformance::Result r = mixerperformance::calc(mixerperformance::inputsOf(
        *c_gr->model(), named(u"BIGAGG_MILDO"_s), siteOption(mixerperformance::kCfgShowDecision),
        siteOption(mixerperformance::kCfgDecisionWords)));
    mixerperformance::showResult(*c_gr->model(), r);
    setNamed(u"RESULT1"_s, r.RESULT1);
    setNamed(u"RESULT2"_s, r.RESULT2);
    setNamed(u"DECISION"_s, r.DECISION);
}

std::optional<QString> TFQCC_0013_01::printedCell(const QString& grid, const QString& column,
                                                  const QString& row) const
{
    if (grid != u"C_GR")
        return std::nullopt;
    const QPoint p = plantItems::namedCell(*c_gr->model(), column, row);
    if (p.x() < 0)
        return QString();
    QString text = c_gr->model()->cellText(p.x(), p.y());
    text.replace(u"\r"_s, u"\n"_s);
    return text + u' ';
}

void TFQCC_0013_01::memberFill(Report& report)
{
    // Capacities and the slump are printed with their units.
    const QPair<QString, QString> units[] = {
        {u"MIX_SIZE"_s, u" ㎥"_s}, {u"B_SIZE"_s, u" ㎥"_s}, {u"GAUGE_SLUMP"_s, u" mm"_s}};
    for (ReportMemo* m : report.allMemos()) {
        if (m->tag != 1)
            continue;
        for (const auto& [field, unit] : units)
            if (m->tagStr.compare(u"COL"_s + field + u"_ROW"_s + field + u"_GRIDA_GR"_s, Qt::CaseInsensitive) == 0 &&
                !m->text.trimmed().isEmpty())
                m->text += unit;
    }
}
