#include "mixdesign/analysis/PAS_QCG_0004_01.h"

#include "framework/core/GridAccess.h"
#include "mixdesign/analysis/core/RelationReport.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "widgets/QcGrid.h"
#include "widgets/core/QcGridModel.h"

using namespace Qt::StringLiterals;
using namespace mixdesign;

// The print runs the relation again into the loaded template: page one takes the record's texts, the terms and the
// formulas, page two the graph drawn at the picture object's size with its captions. Page two's footer repeats page
// one's, which the print settings fill: they are applied here first (the base applies them once more, to the same).
void TFQCG_0004_01::reportFill(Report& report)
{
    QcGridModel& d = *Serke_Data_gr->model();
    QcGridModel& a = *in_a_gr->model();
    QcGridModel& j = *Wc_Danke_Jeryo_gr->model();
    QcGridModel& k = *Wc_Danke_KangdoData_Gr->model();
    RelationReportData data;
    data.serkeNo = Grid_GetCellByCol(d, u"설계번호"_s, 1);
    data.beahapGb = Grid_GetCellByCol(d, u"BEAHAP_GB"_s, 1);
    data.serkeCd = Grid_GetNamed(a, u"SERKE_CD"_s);
    data.beahapbi = Grid_GetNamed(a, u"BEAHAPBI"_s);
    data.sihumjaNm = Grid_GetNamed(a, u"SIHUMJA_NM"_s);
    data.sihumDt = Grid_GetNamed(a, u"SIHUM_DT"_s);
    data.gubunCaption = j.cellText(Grid_ColByName(j, u"GUBUN"_s), 0);
    for (int s = 0; s < 3; ++s) {
        data.materialGubun[s] = Grid_GetCellByCol(j, u"GUBUN"_s, s + 1);
        data.materialWc[s] = Grid_GetCellByCol(j, u"WC"_s, s + 1);
        data.materialSa[s] = Grid_GetCellByCol(j, u"SA"_s, s + 1);
        data.stageGubun[s] = Grid_GetCellByCol(k, u"GUBUN"_s, s + 1);
        for (int i = 1; i <= 9; ++i)
            data.specimens[s] << Grid_GetCellByCol(k, u"KANGDO"_s + QString::number(i), s + 1);
        data.kangdoAvg[s] = Grid_GetCellByCol(k, u"KANGDO_AVG"_s, s + 1);
        data.kangdobi[s] = Grid_GetCellByCol(k, u"KANGDOBI"_s, s + 1);
    }
    data.materials = RelationReport_Materials(j);
    data.wbwc = Grid_GetCellByCol(d, u"WBWC표시"_s, 1);

    digitsLoad(Grid_GetCellByCol(d, u"SERKE_IN_CD"_s, 1));
    const RelationResult result = mixdesign::Kwan_Kesan(relationInput());
    const QString why = RelationReport_Fill(report, data, result, m_digits);
    if (!result.message.isEmpty())
        flash(result.message);
    else if (!why.isEmpty())
        flash(why);
    Report_ApplyPrintSettings(report, MyBuMunCode, MySubsiteCd, RelationReport_Layout(), recordDef().printScope);
    RelationReport_FooterCopies(report);
}
