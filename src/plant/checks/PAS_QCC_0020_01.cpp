/*
 * Shows each weighed material's tolerance and verdict by the site's scale settings, and prints the
 * matching tolerance formula. readSettings() fills m_settings, on which the row calculation, the
 * grid caption and the printed formula all depend, so it runs before rows are shown or recomputed.
 * Row edits and row loads take the same path through detailRowLoaded().
 */
#include "plant/checks/PAS_QCC_0020_01.h"

#include "framework/core/GridAccess.h"
#include "report/core/Report.h"
#include "report/core/ReportObjects.h"
#include "widgets/QcGrid.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>

using namespace Qt::StringLiterals;

namespace {

// The remarks reach the report with three lines.
constexpr int kRemarkLines = 3;
const QString kToleranceTag = u"COL허용오차_ROW허용오차_GRIDA_GR"_s;

} // namespace

TFQCC_0020_01::TFQCC_0020_01(QWidget* parent) : PlantCheckForm(scaleCheckDef(), parent)
{
    Memo1->installEventFilter(this);
}

// A key typed on the fourth line of the remarks is dropped: three lines reach the report.
bool TFQCC_0020_01::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Memo1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Block numbers count from 0, so 3 is the fourth line. Keys without text, such as the
        // arrows, still pass.
        if (!key->text().isEmpty() && Memo1->textCursor().blockNumber() >= kRemarkLines)
            return true;
    }
    return PlantCheckForm::eventFilter(watched, event);
}

void TFQCC_0020_01::readSettings()
{
    m_settings = plantcheck::scaleSettings(db(), MyBuMunCode, MySubsiteCd);
    QcGridModel& c = *c_gr->model();
    const int col = Grid_ColByName(c, u"허용오차"_s);
    if (col >= 0)
        c.setCellText(col, 0, plantcheck::scaleToleranceCaption(m_settings.factor));
}

void TFQCC_0020_01::memberSetup()
{
    QcGridModel& c = *c_gr->model();
    c.setRowHeight(0, 55);
    readSettings();
}

void TFQCC_0020_01::memberClear()
{
    readSettings();
}

void TFQCC_0020_01::Detail_Recalc()
{
    QcGridModel& c = *c_gr->model();
    for (int row = c.fixedRows(); row < c.rowCount(); ++row)
        detailRowLoaded(row);
}

void TFQCC_0020_01::detailRowChanged(int col, int row)
{
    Q_UNUSED(col);
    detailRowLoaded(row);
}

void TFQCC_0020_01::detailRowLoaded(int row)
{
    QcGridModel& c = *c_gr->model();
    plantcheck::scaleRow_Show(c, row, m_settings);
    // Copied last: DECISION takes whatever 판정 holds once scaleRow_Show has run on the row.
    Grid_SetCellByCol(c, u"DECISION"_s, row, Grid_GetCellByCol(c, u"판정"_s, row));
}

void TFQCC_0020_01::settingsApplied()
{
    readSettings();
    // The rows follow only after readSettings(), or they would be computed with the old factor.
    Detail_Recalc();
}

void TFQCC_0020_01::printFormula(Report& report) const
{
    for (ReportMemo* m : report.allMemos())
        if (m->tag == 1 && m->tagStr.compare(kToleranceTag, Qt::CaseInsensitive) == 0)
            m->text = plantcheck::scaleToleranceFormula(m_settings.factor);
}

// The printed tolerance formula follows the factor, on the blank form too.
void TFQCC_0020_01::memberPrepare(Report& report)
{
    printFormula(report);
}

void TFQCC_0020_01::memberFill(Report& report)
{
    // Repeated here because reportFill() runs the tagged-memo fill before this hook, and that fill
    // serves the A_GR grid the formula's tag names. The formula has to be the last text written.
    printFormula(report);
}
