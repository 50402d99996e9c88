#include "plant/checks/PAS_QCC_0003_01.h"

#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "lookups/FieldLookupKinds.h"
#include "plant/checks/core/AirCorrection.h"
#include "plant/checks/core/AirCorrectionGrids.h"
#include "qcdb/core/RowSet.h"
#include "widgets/QcGrid.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;
using recordLayout::headerField;

namespace {

const QString kRelatedStandard = u"KS F 2421의 6항"_s;

PlantCheckDef makeDef()
{
    PlantCheckDef d;
    d.programId = u"QCC_0003_01"_s;
    d.formName = u"TFQCC_0003_01"_s;
    d.table = aircorrection::kTable;
    d.listColumns = {{"", "", 20}, {"선택", "출력", 50},          {"INSPT_DT", "작업일자", 70}, {"LOTNO", "로트번호", 100},
                     {"SERKE_NO", "적용설계번호", 100}, {"SERKE_CD", "설계코드", 100}, {"IN_CD", "시험코드", 0},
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
    cycle.enterNext = u"a_gr:관리자"_s;
    FieldLayout remark = headerField(u"REMARK"_s, 6, 2, u"비    고"_s);
    remark.enterNext = u"d_gr:BEAHAP_C"_s;
    // The design's mix code, right of its code: read with the record, never saved.
    FieldLayout mixCode = headerField(u"BEAHAPBI"_s, 4, 1, QString(), FieldStore::Shown);
    mixCode.readOnly = true;
    FieldLayout standard = headerField(u"관련규격"_s, 6, 0, u"관련규격"_s, FieldStore::Shown);
    standard.readOnly = true;
    standard.text = kRelatedStandard;
    d.headerCells = {date,
                     headerField(u"LOTNO"_s, 1, 1, u"로트번호"_s),
                     headerField(u"LOTSIZE"_s, 1, 2, u"로트크기"_s),
                     number,
                     code,
                     mixCode,
                     cycle,
                     standard,
                     plantCheck::staffCell(6, 1, u"관 리 자"_s, u"INSPTER"_s, u"REMARK"_s),
                     remark};
    const QPair<QString, QPoint> hidden[] = {
        {u"IN_CD"_s, {8, 0}},      {u"MER_CD"_s, {8, 1}},     {u"INSPTER"_s, {8, 2}},
        {u"부문코드"_s, {10, 0}},  {u"SUBSITE_CD"_s, {10, 1}}, {u"PRODUCT_CD"_s, {10, 2}},
        {u"V_DIV"_s, {12, 0}},     {u"SPMEMO"_s, {12, 1}},    {u"COPY_IN_CD"_s, {12, 2}}};
    for (const auto& [name, at] : hidden)
        d.headerCells << plantCheck::hiddenCell(name, at.x(), at.y());
    d.headerWidths = {80, 150, 90, 50, 100, 80, 150, 0, 0, 0, 0, 0, 0};
    d.headerRows = 3;
    d.headerKeeps = {u"관련규격"_s};
    d.clearableColumns = aircorrection::storedColumns();

    d.itemGrids = aircorrection::itemLayouts();
    d.copyPaste = true;
    d.pastedFields = QStringList{u"SERKE_NO"_s, u"SERKE_CD"_s, u"BEAHAPBI"_s} + aircorrection::itemFields();
    d.reportFile = u"레미콘골재수정계수.fr3"_s;
    d.procedures = aircorrection::registerProcedures;
    d.printLayoutName = u"레미콘골재수정계수시험"_s;
    return d;
}

} // namespace

const PlantCheckDef& airCorrectionDef()
{
    static const PlantCheckDef def = plantCheck::withLayout(makeDef());
    return def;
}

TFQCC_0003_01::TFQCC_0003_01(QWidget* parent) : PlantCheckForm(airCorrectionDef(), parent)
{
    wireMember();
}

void TFQCC_0003_01::memberSetup()
{
    aircorrection::layOutMixRow(*d_gr->model());
    aircorrection::layOutTestGrid(*c_gr->model());
    aircorrection::layOutMeasure(*e_gr->model());
    d_gr->fitHeightToRows();
    e_gr->fitHeightToRows();
    // The design number and the control cycle take the two columns under their labels' neighbours.
    a_gr->model()->mergeCells(3, 0, 2, 1);
    a_gr->model()->mergeCells(3, 2, 2, 1);
    setNamed(u"관련규격"_s, kRelatedStandard);
}

void TFQCC_0003_01::wireMember()
{
    FieldBehaviour* head = fields(u"a_gr"_s);
    connect(head, &FieldBehaviour::fieldChanged, this, [this](const QString& field, int, int) {
        if (isLoading() || m_memberQuiet)
            return;
        guarded([&] {
            if (field == u"SERKE_NO")
                designNumberChanged();
            else if (field == u"SERKE_CD")
                designCodeSet(named(u"SERKE_CD"_s), false);
        });
    });
    // Enter on the design code reads its mix even when the code was not changed; an empty one is asked for.
    head->onEnter(u"SERKE_CD"_s, [this](int, int) { designCodeSet(named(u"SERKE_CD"_s), true); });
    // Every accepted value of the mix row and the test grid recomputes the record: the family's calcOnEdit.
    // Entering a grid opens its editor at once.
    for (QcGrid* g : {c_gr, d_gr, e_gr})
        connect(g, &QcGrid::entered, g, [g] {
            QcGridModel& m = *g->model();
            if (!g->isEditing() && !m.isFixed(m.currentCol(), m.currentRow()) &&
                !m.isReadOnly(m.currentCol(), m.currentRow()))
                g->showEditor();
        });
}

bool TFQCC_0003_01::isReadingCell(const QcGridModel& grid, int col, int row) const
{
    const QString field = grid.cellHint(col, row);
    return grid.cellTag(col, row) == 100 && (field == u"S" || field == u"B" || field == u"G");
}

void TFQCC_0003_01::recordShow(const qcdb::RowSet& record)
{
    PlantCheckForm::recordShow(record);
    if (record.isEmpty())
        return;
    ++m_memberQuiet;
    auto done = qScopeGuard([this] { --m_memberQuiet; });
    setNamed(u"BEAHAPBI"_s, record.text(0, u"BEAHAPBI"_s));
}

void TFQCC_0003_01::Data_Calc()
{
    ++m_memberQuiet;
    auto done = qScopeGuard([this] { --m_memberQuiet; });
    const QString option = siteOption(aircorrection::kCfgAdmixtureInTotal);
    const aircorrection::Result r =
        aircorrection::calc(aircorrection::inputsOf(*c_gr->model(), *d_gr->model(), option));
    aircorrection::showResult(*c_gr->model(), *d_gr->model(), r);
}

void TFQCC_0003_01::designNumberChanged()
{
    ++m_memberQuiet;
    auto done = qScopeGuard([this] { --m_memberQuiet; });
    setNamed(u"SERKE_CD"_s, QString());
    setNamed(u"BEAHAPBI"_s, QString());
    // The mix row of the old design would give masses of a design no longer named.
    aircorrection::clearMix(*d_gr->model());
    aircorrection::showResult(*c_gr->model(), *d_gr->model(), {});
}

void TFQCC_0003_01::designCodeSet(const QString& code, bool entered)
{
    if (code.trimmed().isEmpty()) {
        {
            ++m_memberQuiet;
            auto done = qScopeGuard([this] { --m_memberQuiet; });
            setNamed(u"BEAHAPBI"_s, QString());
            aircorrection::clearMix(*d_gr->model());
        }
        Data_Calc();
        if (entered)
            MessageBox::info(this, u"설계코드를 입력하세요"_s, u"알림"_s);
        return;
    }
    const aircorrection::DesignMix mix =
        aircorrection::readDesign(db(), MyBuMunCode, MySubsiteCd, MyProductCd, named(u"SERKE_NO"_s), code);
    if (mix.found) {
        ++m_memberQuiet;
        auto done = qScopeGuard([this] { --m_memberQuiet; });
        setNamed(u"BEAHAPBI"_s, mix.BEAHAPBI);
        aircorrection::showMix(*d_gr->model(), mix.sums);
    }
    Data_Calc();
}

std::optional<QString> TFQCC_0003_01::printedCell(const QString& grid, const QString& column,
                                                  const QString& row) const
{
    const QcGrid* g = grid == u"C_GR" ? c_gr : grid == u"D_GR" ? d_gr : grid == u"E_GR" ? e_gr : nullptr;
    if (!g)
        return std::nullopt;
    // The mix row and the measured value have one data row, whatever row the template names.
    const QString r = g == c_gr ? row : u"1"_s;
    const QPoint p = plantItems::namedCell(*g->model(), column, r);
    return p.x() < 0 ? QString() : g->model()->cellText(p.x(), p.y());
}
