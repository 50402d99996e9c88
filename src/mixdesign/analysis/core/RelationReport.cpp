/*
 * Fills the strength relation report from the record's grids and a relation worked out anew for
 * the print. fillRelationReport runs Kwan_Kesan on the input, has relationReportData gather the
 * grid texts into plain values, and passes both to RelationReport_Fill, which writes them into
 * report objects found by name. Lists of stage values go in as one text with a line per stage, so
 * the three stages line up across neighbouring memos. RelationReport_FooterCopies is a separate
 * step that needs page one's footer texts to be in place already.
 */
#include "mixdesign/analysis/core/RelationReport.h"

#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "mixdesign/analysis/core/RelationRecord.h"
#include "mixdesign/core/MixColumns.h"
#include "mixdesign/core/PrintfText.h"
#include "mixdesign/trial/core/SihumReport.h"
#include "report/core/Report.h"
#include "report/core/ReportMemos.h"
#include "report/core/ReportServices.h"
#include "widgets/core/QcGridModel.h"

namespace mixdesign {

namespace {

const QString kData = QStringLiteral("KwanKesikData_");
const QString kRelationTable = QStringLiteral("KwanKesikData_Kwan_1");
// The template's title and data objects of the material table.
constexpr int kTableColumns = 20;

// The whole text at once: lines added one by one to an empty memo would lose its leading empty lines.
void setReportLines(Report& r, const QString& name, const QStringList& lines)
{
    ReportMemo_SetText(r, name, lines.join(u'\n'));
}

template <size_t N> QStringList listOf(const std::array<QString, N>& a)
{
    return QStringList(a.cbegin(), a.cend());
}

// Report_JaeryoTable: the shown materials, filled up to thirteen from the base slots, numbered from 1; the objects
// beyond the last number are hidden.
void materialTable(Report& r, const RelationReportData& d)
{
    QStringList names;
    QList<bool> shown;
    for (const RelationReportMaterial& m : d.materials) {
        names << m.name;
        shown << m.shown;
    }
    // The result is read by the same index as d.materials, so names and shown must take exactly
    // one entry per material, the hidden ones included.
    const QList<bool> filled = SlotColumns_FillTo13(names, shown);
    int n = 0;
    // n counts the printed columns and i the materials, so gaps close up: if materials 0, 2 and 5
    // are filled, they go to _J1, _J2 and _J3. Filled materials past the twentieth are not
    // printed.
    for (int i = 0; i < d.materials.size() && n < kTableColumns; ++i) {
        if (!filled[i])
            continue;
        ++n;
        const QString j = kRelationTable + QStringLiteral("_J%1").arg(n);
        // Visibility is set both ways, here and in the loop below, so the outcome does not depend
        // on how the objects stood before. With 13 columns used, _J14 to _J20 are hidden.
        ReportObject_SetVisible(r, j + "_Title", true);
        ReportObject_SetVisible(r, j + "_Data", true);
        ReportMemo_SetText(r, j + "_Title", d.materials[i].caption);
        setReportLines(r, j + "_Data", listOf(d.materials[i].values));
    }
    for (int k = n + 1; k <= kTableColumns; ++k) {
        const QString j = kRelationTable + QStringLiteral("_J%1").arg(k);
        ReportObject_SetVisible(r, j + "_Title", false);
        ReportObject_SetVisible(r, j + "_Data", false);
    }
    ReportMemo_SetText(r, kRelationTable + "_GUBUN_Title", d.gubunCaption);
    setReportLines(r, kRelationTable + "_GUBUN_Data", listOf(d.materialGubun));
    setReportLines(r, kRelationTable + "_WC_Data", listOf(d.materialWc));
    setReportLines(r, kRelationTable + "_SA_Data", listOf(d.materialSa));
}

// One line per stage: each specimen of the printed count in f_S (the strength format at width 6) and two blanks.
// A specimen not tested stays blank in its place, so that the columns of the three lines stay in step.
QStringList specimenLines(const RelationReportData& d, const RelationDigits& digits)
{
    // Only the character after the percent sign is replaced, so "%5.1f" becomes "%6.1f" and the
    // decimals of the setting stay. A text of one character or none has no such place and is left
    // alone.
    QString fS = digits.kangdo;
    if (fS.size() > 1)
        fS[1] = u'6';
    // A count of zero or less prints all nine places, and a larger count is cut to nine, the
    // number relationReportData collects.
    const int n = digits.specimens <= 0 ? 9 : std::min(digits.specimens, 9);
    QStringList lines;
    for (const QStringList& stage : d.specimens) {
        QString line;
        for (int i = 0; i < n; ++i) {
            // A stage list shorter than n counts as untested at its end. A blank place takes 6 + 2
            // = 8 characters, the same as a printed strength such as "  25.3" with its two blanks.
            const QString text = i < stage.size() ? stage[i].trimmed() : QString();
            line += (text.isEmpty() ? QString(6, u' ') : pf(fS, StrToFloatSafe(text))) + QStringLiteral("  ");
        }
        lines << line;
    }
    return lines;
}

} // namespace

// Walks the slot names in their fixed order and looks each one up in the grid. A name the grid
// lacks is left out altogether, so the position in the result is not a slot number; use the stored
// name instead.
QList<RelationReportMaterial> RelationReport_Materials(const QcGridModel& g)
{
    QList<RelationReportMaterial> out;
    for (const QString& name : Mix_SlotColumns()) {
        const int c = Grid_ColByName(g, name);
        if (c < 0)
            continue;
        RelationReportMaterial m;
        m.name = name;
        m.caption = g.cellText(c, 0);
        m.shown = !g.isColHidden(c);
        // Grid row 1 goes to values[0], row 3 to values[2]. A grid with fewer rows gives empty
        // texts for the stages it lacks.
        for (int row = 1; row <= 3; ++row)
            m.values[row - 1] = row < g.rowCount() ? g.cellText(c, row) : QString();
        out << m;
    }
    return out;
}

QString RelationReport_Fill(Report& r, const RelationReportData& d, const RelationResult& res,
                            const RelationDigits& digits)
{
    const bool wcRel = res.kind == RelationKind::WC;

    // Page one: the record, the stage batches and strengths.
    setReportLines(r, kData + "Kwan_Data1", {d.serkeNo, d.beahapGb});
    setReportLines(r, kData + "Kwan_Data2", {d.serkeCd, d.beahapbi});
    setReportLines(r, kData + "Kwan_Data3", {d.sihumjaNm, d.sihumDt});
    materialTable(r, d);
    setReportLines(r, kData + "Kwan_2_GUBUN", listOf(d.materialGubun));
    // The x values are W/C or C/W by the kind of relation, and the format follows: 0.55 prints as
    // "0.5500" for W/C, while 1.82 prints as "  1.82" for C/W.
    QStringList x;
    for (double v : res.x)
        x << pf(wcRel ? QStringLiteral("%6.4f") : QStringLiteral("%6.2f"), v);
    setReportLines(r, kData + "Kwan_2_Cw", x);
    setReportLines(r, kData + "Kwan_2_Data", specimenLines(d, digits));
    setReportLines(r, kData + "Kwan_2_Avg", listOf(d.kangdoAvg));
    // The strength ratios are printed for a W/C relation only. Otherwise three empty lines
    // overwrite the memo, so no earlier text stays in it.
    setReportLines(r, kData + "Kwan_2_Bigo", wcRel ? listOf(d.kangdobi) : QStringList{QString(), QString(), QString()});
    ReportMemo_SetText(r, kData + "Kwan_3_Title",
                       wcRel ? QStringLiteral("3. W/C  관  계  식   계  산")
                             : QStringLiteral("3. C/W  관  계  식   계  산"));
    setReportLines(r, kData + "Kwan_3_GUBUN", listOf(d.stageGubun));

    // The calculation: term lines once fitted, the rest once decided.
    for (auto it = res.lines.cbegin(); it != res.lines.cend(); ++it)
        setReportLines(r, it.key(), it.value());
    QString message;
    // Labels, titles and unit are written only for a decided relation; without one these memos
    // keep the text they already hold. The message stays empty unless the graph step below sets
    // it.
    if (res.finished) {
        for (int i = 0; i < 5; ++i)
            ReportMemo_SetText(r, QStringLiteral("KwanKesikGraph_GraphLabel%1").arg(i + 1), res.labels[i]);
        ReportMemo_SetText(r, kData + "ReportTitle", res.dataTitle);
        ReportMemo_SetText(r, QStringLiteral("KwanKesikGraph_ReportTitle"), res.graphTitle);
        ReportMemo_SetText(r, QStringLiteral("KwanKesikGraph_KKangdoDanyeeLabel"), res.unitLabel);
    }
    // The trial's picture routine: the same object name, drawn at its size; no graph empties it.
    SihumReport_Graph(r, res.graph ? &*res.graph : nullptr, &message);
    Report_WBLabels(r, d.wbwc);
    return message;
}

// Copies the text as it stands at the time of the call, for example SITE_NM into SITE_NM2, so a
// later change to page one's footer does not reach page two. A footer memo missing on page one is
// passed over and its copy stays untouched.
void RelationReport_FooterCopies(Report& r)
{
    for (const char* name : {"SITE_NM", "FORM_NO", "FORM_SIZE"}) {
        const QString from = QString::fromLatin1(name);
        const ReportMemo* m = r.findMemo(from);
        if (m)
            ReportMemo_SetText(r, from + "2", m->text);
    }
}

// Reads the design, header, material and strength grids, which must all be set; the result and
// item grids are not used. Stage s of the arrays (0 to 2) sits in grid row s + 1, because row 0
// holds the captions.
RelationReportData relationReportData(const RelationGrids& g)
{
    QcGridModel& d = *g.design;
    QcGridModel& a = *g.header;
    QcGridModel& j = *g.jaeryo;
    QcGridModel& k = *g.kangdo;
    RelationReportData data;
    data.serkeNo = Grid_GetCellByCol(d, QStringLiteral("설계번호"), 1);
    data.beahapGb = Grid_GetCellByCol(d, QStringLiteral("BEAHAP_GB"), 1);
    data.serkeCd = Grid_GetNamed(a, QStringLiteral("SERKE_CD"));
    data.beahapbi = Grid_GetNamed(a, QStringLiteral("BEAHAPBI"));
    data.sihumjaNm = Grid_GetNamed(a, QStringLiteral("SIHUMJA_NM"));
    data.sihumDt = Grid_GetNamed(a, QStringLiteral("SIHUM_DT"));
    data.gubunCaption = j.cellText(Grid_ColByName(j, QStringLiteral("GUBUN")), 0);
    for (int s = 0; s < 3; ++s) {
        data.materialGubun[s] = Grid_GetCellByCol(j, QStringLiteral("GUBUN"), s + 1);
        data.materialWc[s] = Grid_GetCellByCol(j, QStringLiteral("WC"), s + 1);
        data.materialSa[s] = Grid_GetCellByCol(j, QStringLiteral("SA"), s + 1);
        data.stageGubun[s] = Grid_GetCellByCol(k, QStringLiteral("GUBUN"), s + 1);
        // All nine specimens are taken whatever the specimen setting says; specimenLines cuts them
        // to the printed count.
        for (int i = 1; i <= 9; ++i)
            data.specimens[s] << Grid_GetCellByCol(k, QStringLiteral("KANGDO") + QString::number(i), s + 1);
        data.kangdoAvg[s] = Grid_GetCellByCol(k, QStringLiteral("KANGDO_AVG"), s + 1);
        data.kangdobi[s] = Grid_GetCellByCol(k, QStringLiteral("KANGDOBI"), s + 1);
    }
    data.materials = RelationReport_Materials(j);
    data.wbwc = Grid_GetCellByCol(d, QStringLiteral("WBWC표시"), 1);
    return data;
}

QString fillRelationReport(Report& report, const RelationGrids& g, const RelationInput& input)
{
    const RelationResult result = Kwan_Kesan(input);
    const QString why = RelationReport_Fill(report, relationReportData(g), result, input.digits);
    // The report has been filled by now even if the calculation ended with a message. That message
    // comes before the graph's reason, which is returned only when the calculation had nothing to
    // say.
    return result.message.isEmpty() ? why : result.message;
}

} // namespace mixdesign
