/*
 * Extends the weighing-inspection form for batches of a production mix. Edits and clicks in the
 * batch grid d_gr fill in dates, cycles and design numbers, using the header values in a_gr.
 * Before a save, the chosen lot verdict is held against the batches' own results. Printing fills
 * the report from the open record and, for an external print, then adjusts each page.
 */
#include "plant/weighing/PAS_QCC_0024_01.h"

#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/records/FieldBehaviour.h"
#include "lookups/core/PrintLayouts.h"
#include "plant/weighing/core/ProductionMix.h"
#include "plant/weighing/core/ProductionMixDef.h"
#include "plant/weighing/core/ProductionMixReport.h"
#include "plant/weighing/core/WeighingCheckGrids.h"
#include "report/core/Report.h"
#include "report/core/ReportObjects.h"
#include "widgets/QcGrid.h"

using namespace Qt::StringLiterals;

TFQCC_0024_01::TFQCC_0024_01(QWidget* parent) : WeighingInspectionForm(weighingCheck::productionMixDef(), parent)
{
    // The cycle is derived from the shipping date, the inspection date and the cycle already
    // there, and is written only when it differs.
    fields(u"d_gr"_s)->onChange(u"ORD_DT"_s, [this](int, int row) {
        QcGridModel& d = *d_gr->model();
        const QString cycle =
            plant::InspectionCycle(Grid_GetCellByCol(d, u"ORD_DT"_s, row), Grid_GetNamed(*a_gr->model(), u"INSPT_DT"_s),
                                   Grid_GetCellByCol(d, u"ORD_DT_CYCLE"_s, row));
        if (cycle != Grid_GetCellByCol(d, u"ORD_DT_CYCLE"_s, row))
            Grid_SetCellByCol(d, u"ORD_DT_CYCLE"_s, row, cycle);
    });
    connect(d_gr, &QcGrid::cellClicked, this, [this](int, int row) { guarded([this, row] { batchClicked(row); }); });
}

void TFQCC_0024_01::batchClicked(int row)
{
    QcGridModel& d = *d_gr->model();
    // Ignores caption rows, a disabled grid and the state in which no record is open.
    if (row < d.fixedRows() || row >= d.rowCount() || !d_gr->isEnabled() || openCode().isEmpty())
        return;
    // Taken before the defaults are written, since those writes could themselves count as edits. A
    // record the user had already changed must stay marked as changed.
    const bool modified = isModified();
    const QString shipped = Grid_GetCellByCol(d, u"ORD_DT"_s, row);
    // An empty date mask is also 10 characters long, so the length test alone would take it for a
    // date.
    if (shipped.size() != 10 || shipped == u"    -  -  ") {
        Grid_SetCellByCol(d, u"ORD_DT"_s, row, Grid_GetNamed(*a_gr->model(), u"INSPT_DT"_s));
        Grid_SetCellByCol(d, u"ORD_DT_CYCLE"_s, row, plant::kCycleAuditDay);
    }
    if (Grid_GetCellByCol(d, u"SERKE_NO"_s, row).trimmed().isEmpty())
        Grid_SetCellByCol(d, u"SERKE_NO"_s, row, Grid_GetNamed(*a_gr->model(), u"OPTION_SERKE_NO"_s));
    // Defaults are no edit: an unchanged record stays unchanged.
    if (!modified)
        pageSettled(0);
}

void TFQCC_0024_01::recordShow(const qcdb::RowSet& record)
{
    // The base class runs first because the name and code are read from the grid it fills.
    WeighingInspectionForm::recordShow(record);
    QcGridModel& a = *a_gr->model();
    const QString name = Grid_GetNamed(a, u"MER_NM"_s), code = Grid_GetNamed(a, u"MER_CD"_s);
    // With both parts empty the cell stays empty instead of showing a lone "/"; with only the name
    // "A" it shows "A/".
    Grid_SetNamed(a, u"관리자"_s, (name + code).trimmed().isEmpty() ? QString() : name + u"/"_s + code);
}

bool TFQCC_0024_01::recordCanSave()
{
    if (!WeighingInspectionForm::recordCanSave())
        return false;
    const QString lot = Grid_GetNamed(*a_gr->model(), u"LOT_DECISION"_s).trimmed();
    // Only a passing lot verdict can contradict a failing batch, so other verdicts are saved
    // without a question.
    if (!plant::isPassingVerdict(lot))
        return true;
    QcGridModel& d = *d_gr->model();
    QList<weighing::WeighingRow> batches;
    for (int r = d.fixedRows(); r < d.rowCount(); ++r)
        batches << weighingGrids::WeighingRow_Of(d, r);
    const std::optional<plant::FailingBatch> failing = plant::firstFailingBatch(setup(), batches);
    if (!failing)
        return true;
    // Any answer but Yes stops the save and leaves the record open for correction.
    return MessageBox::askYesNo(this, plant::verdictContradictionQuestion(lot, *failing, setup().judge.fail),
                                u"자료저장"_s) == MessageBox::Yes;
}

void TFQCC_0024_01::reportPrepare(Report& report)
{
    if (BinPrintItem->isChecked())
        plant::fillBlankProductionMixReport(report);
}

void TFQCC_0024_01::reportFill(Report& report)
{
    plant::fillProductionMixReport(report, db(), MyBuMunCode, MySubsiteCd, MyProductCd, openCode());
    // Comes after the fill, so that the recipient lines and the hidden box are the last word on
    // each page.
    if (SendPrintItem->isChecked())
        pageRecipients(report);
}

void TFQCC_0024_01::pageRecipients(Report& report)
{
    // A report without page prefixes is the one-page kind, whose lines are added elsewhere.
    if (report.pagePrefix(0).isEmpty())
        return;
    // Without options the pages stay as filled, approval boxes included.
    const std::optional<ExternalPrintOptions> options = externalOptions().options();
    if (!options)
        return;
    const ExternalPrintTexts t = externalPrintTexts(*options, 0);
    for (int p = 0; p < report.pageCount(); ++p) {
        const QString prefix = report.pagePrefix(p);
        for (const auto& [name, text] :
             {std::pair{u"susin"_s, t.recipient}, {u"bday"_s, t.sendDate}, {u"Her"_s, t.confirmer}}) {
            // Objects are looked up by page prefix plus name; a page whose layout lacks one is
            // simply passed over.
            if (ReportMemo* m = report.findMemo(prefix + name)) {
                m->visible = true;
                m->text = text;
            }
        }
        if (ReportComponent* box = report.findObject(prefix + u"KulJea_Box"_s))
            box->visible = false;
    }
}
