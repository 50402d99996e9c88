// The prints of the trial tab: the trial report ("출력") and the help document ("참고자료").

#include "mixdesign/design/PAS_QCG_0001_01.h"
#include "mixdesign/design/SihumTab.h"

#include "framework/MessageBox.h"
#include "framework/SitePrintSettings.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "lookups/ExternalReportOptions.h"
#include "mixdesign/trial/core/SihumReport.h"
#include "qcdb/core/DbError.h"
#include "report/core/Report.h"
#include "report/core/ReportServices.h"
#include "widgets/core/QcGridModel.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

using namespace mixdesign;

std::function<bool(const QString&)> TFQCG_0001_01::OpenHelp = [](const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
};

void TFQCG_0001_01::SpeedButton42Click()
{
    if (!Sihum)
        return;
    commitEdits();
    Report report;
    if (!report.loadFromFile(ReportPath + SihumReport_File())) {
        // Nothing to print on: say which file is missing rather than show an empty preview.
        MessageBox::info(this, report.lastError());
        return;
    }
    const SihumGrids g = Sihum->grids();
    // 1. Every step writes its working into the report and the graph is drawn into the report's picture.
    if (Sihum->reportSeam)
        Sihum->reportSeam(*Sihum, report);
    else
        SihumReport_FillFromGrids(report, g, Sihum->batchCount(), Grid_GetNamed(m(in_a_gr), QStringLiteral("UNIT")));

    // 2. The site's print settings; pages added by the slump variants take the first page's form texts.
    try {
        Report_ApplyPrintSettings(report, MyBuMunCode, MySubsiteCd, SihumReport_Layout());
    } catch (const qcdb::DbError& e) {
        MessageBox::show(this, e.text(), QStringLiteral("알림"));
        return;
    }
    SihumReport_PageWords(report);

    // 3. The recipient of an external report; closing the dialog prints without one.
    ExternalReportOptions external;
    if (external.ask(this))
        external.fill(report);
    external.done();

    // 4.-6. The mix code's texts, the slump wording, the variants' slumps, the mode and a pasted record's source.
    SihumPrintTexts texts;
    texts.sibang = specified();
    texts.beahapbi = Grid_GetNamed(*g.in, QStringLiteral("BEAHAPBI"));
    if (!texts.sibang && g.slump)
        for (int k = 1; k <= 9; ++k)
            texts.variantCodes << Grid_GetNamed(*g.slump, QStringLiteral("BEAHAPBI%1").arg(k));
    if (g.danke)
        for (int row = 1; row <= 3; ++row)
            texts.stageRemarks << Grid_GetCellByCol(*g.danke, QStringLiteral("REMARK"), row);
    texts.copySource = Sihum->copySourceText();
    SihumReport_PrintFill(report, texts);

    // 7. W/B wording when the design asks for it, then the preview.
    Report_WBLabels(report, Grid_GetNamed(m(cfg_kibon_cfg_gr), QStringLiteral("WBWC표시")));
    ShowPreview(report, this);
}

void TFQCG_0001_01::SpeedButton30Click()
{
    const QString path = ExePath + QStringLiteral("HELP/") +
                         (specified() ? QStringLiteral("설계참고도움말.pdf") : QStringLiteral("시험배합도움말.pdf"));
    if (!QFileInfo::exists(path)) {
        MessageBox::info(this, QStringLiteral("도움말 파일이 없습니다!\n%1").arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (!OpenHelp(path))
        MessageBox::info(this, QStringLiteral("도움말 파일을 열 수 없습니다!\n%1").arg(QDir::toNativeSeparators(path)));
}
