#include "mixdesign/report/PAS_QCG_0005_01.h"

#include "framework/MessageBox.h"
#include "mixdesign/report/core/MixReportPrint.h"
#include "report/core/Report.h"

#include <QAction>

// Printing of the mix report: the template's objects are filled from the report as stored (a changed report is saved
// or read again before any print), one page per ticked report in a batch; the blank form carries the plant's texts.

void TFQCG_0005_01::reportPrepare(Report& report)
{
    if (!BinPrintItem->isChecked())
        return;
    QStringList notices;
    mixdesign::Report_FillBlank(report, mixdesign::MixReport_Plant(db(), MyBuMunCode, MySubsiteCd), &notices);
    if (!notices.isEmpty())
        MessageBox::info(this, notices.join(u'\n'));
}

void TFQCG_0005_01::reportFill(Report& report)
{
    QStringList notices;
    mixdesign::Report_Fill(report,
                           mixdesign::MixReport_PrintData(db(), MyBuMunCode, MySubsiteCd, MyProductCd, openCode()),
                           &notices);
    if (!notices.isEmpty())
        MessageBox::info(this, notices.join(u'\n'));
}
