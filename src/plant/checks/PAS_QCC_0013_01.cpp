/*
 * Calculates and prints a mixer performance record. Readings from c_gr, the field BIGAGG_MILDO and
 * two site options go into mixerperformance::calc, and the results return to the grid and to the
 * fields RESULT1, RESULT2 and DECISION. The counter m_memberQuiet is raised while results are
 * written, so that the form's own writes do not set off the change handler again.
 */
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
        // Values set while a record loads, or by Data_Calc itself, must not start a recalculation.
        if (!isLoading() && !m_memberQuiet)
            guarded([this] { Data_Calc(); });
    });
    // A reading is named by its item and its sample, not by the column's long caption and the unit beside it.
    c_gr->cellCaption.add(
        [this](int col, int row) { return mixerperformance::readingCaption(*c_gr->model(), col, row); });
    // Entering the grid opens the editor at once, except on fixed or read-only cells or while one
    // is already open.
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
    // The guard lowers the counter on each way out, exceptions included; a counter instead of a
    // flag keeps nested calls quiet until the outermost one ends.
    auto done = qScopeGuard([this] { --m_memberQuiet; });
    const mixerperformance::Result r = mixerperformance::calc(mixerperformance::inputsOf(
        *c_gr->model(), named(u"BIGAGG_MILDO"_s), siteOption(mixerperformance::kCfgShowDecision),
        siteOption(mixerperformance::kCfgDecisionWords)));
    mixerperformance::showResult(*c_gr->model(), r);
    setNamed(u"RESULT1"_s, r.RESULT1);
    setNamed(u"RESULT2"_s, r.RESULT2);
    setNamed(u"DECISION"_s, r.DECISION);
}

std::optional<QString> TFQCC_0013_01::printedCell(const QString& grid, const QString& column, const QString& row) const
{
    if (grid != u"C_GR")
        return std::nullopt;
    const QPoint p = plantItems::namedCell(*c_gr->model(), column, row);
    if (p.x() < 0)
        return QString();
    QString text = c_gr->model()->cellText(p.x(), p.y());
    // Grid texts mark a line break with a carriage return, while the print is given a line feed.
    text.replace(u"\r"_s, u"\n"_s);
    return text + u' ';
}

// Matches the tag regardless of case, for example COLMIX_SIZE_ROWMIX_SIZE_GRIDA_GR. The memos must
// already hold their values: an empty one gets no unit, and a second run over the same texts would
// append the unit again.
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
