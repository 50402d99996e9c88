#include "plant/checks/PAS_QCC_0003_01.h"

#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "plant/checks/core/AirCorrection.h"
#include "plant/checks/core/AirCorrectionGrids.h"
#include "qcdb/core/RowSet.h"
#include "widgets/QcGrid.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

TFQCC_0003_01::TFQCC_0003_01(QWidget* parent) : PlantCheckForm(airCorrectionDef(), parent)
{
    wireMember();
    // Typing S, B or G over pasted readings makes them this record's own.
    hooks.readingCell = [](const QcGridModel& grid, int col, int row) {
        const QString field = grid.cellHint(col, row);
        return grid.cellTag(col, row) == 100 && (field == u"S" || field == u"B" || field == u"G");
    };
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
    setNamed(u"관련규격"_s, aircorrection::kRelatedStandard);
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

std::optional<QString> TFQCC_0003_01::printedCell(const QString& grid, const QString& column, const QString& row) const
{
    const QcGrid* g = grid == u"C_GR" ? c_gr : grid == u"D_GR" ? d_gr : grid == u"E_GR" ? e_gr : nullptr;
    if (!g)
        return std::nullopt;
    // The mix row and the measured value have one data row, whatever row the template names.
    const QString r = g == c_gr ? row : u"1"_s;
    const QPoint p = plantItems::namedCell(*g->model(), column, r);
    return p.x() < 0 ? QString() : g->model()->cellText(p.x(), p.y());
}
