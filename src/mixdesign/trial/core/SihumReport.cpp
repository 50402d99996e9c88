/*
 * Fills the report template of a trial mix by looking up its memos and pictures by name and
 * setting their text, lines, visibility or position. The captions and mode texts come from the mix
 * code and the mode, while a print without the calculation takes its results straight from the
 * tab's grids. The functions share nothing but the report, so whichever writes a memo last decides
 * what prints. The numbered page words are copied out of the first page, so they have to come
 * after the print settings have filled that page.
 */
#include "mixdesign/trial/core/SihumReport.h"

#include "framework/core/GridAccess.h"
#include "framework/quality/core/TBeahapbi.h"
#include "mixdesign/design/core/MixSaveDocs.h"
#include "report/core/Report.h"
#include "report/core/ReportMemos.h"
#include "widgets/core/QcGridModel.h"

#include <QPicture>
#include <QRegularExpression>

namespace mixdesign {

namespace {

// Replaces line index of a memo, adding empty lines up to it when the memo is shorter.
void setLine(Report& r, const QString& name, int index, const QString& text)
{
    ReportMemo* m = r.findMemo(name);
    if (!m)
        return;
    // The lines are copied out first because the memo is rebuilt from this list, so clearing it
    // earlier would lose the lines that stay. A memo of one line asked for index 1 grows to two
    // lines; one of three lines keeps its first and third.
    QStringList lines = m->hasLines() ? m->lines() : QStringList();
    while (lines.size() <= index)
        lines.append(QString());
    lines[index] = text;
    m->clearLines();
    for (const QString& line : lines)
        m->addLine(line);
}

} // namespace

bool SihumReport_Graph(Report& report, const KwankeSikGraphInput* in, QString* message)
{
    const QString name = SihumReport_GraphName();
    // Emptied before any of the exits below, so a graph from an earlier fill cannot stay when
    // there is no input or the graph fails.
    ReportPicture_Clear(report, name);
    if (!in)
        return true;
    const QSize canvas = ReportPicture_CanvasSize(report, name);
    if (!canvas.isValid() || canvas.isEmpty())
        return true; // a template without the picture prints no graph
    QPicture pic;
    const KwankeSikGraphResult res = KwankeSik_Graph(*in, canvas.width(), canvas.height(), pic);
    // An undrawn graph is the one case that returns false. The reason is dropped when the caller
    // gave no place for it.
    if (!res.drawn) {
        if (message)
            *message = res.message;
        return false;
    }
    ReportPicture_SetDrawing(report, name, pic, QSizeF(canvas));
    return true;
}

// Can run again on the same report: texts are replaced, the lists are cleared before they are
// filled, and the notes column moves only while it still overlaps the remark column.
void SihumReport_PrintFill(Report& r, const SihumPrintTexts& t)
{
    const TBeahapbi mix = Beahapbi_Parse(t.beahapbi);
    ReportMemo_SetText(r, QStringLiteral("Chisu"), mix.SizeText);
    ReportMemo_SetText(r, QStringLiteral("Kangdo"), mix.StrengthText);
    ReportMemo_SetText(r, QStringLiteral("Slump"), mix.SlumpText);

    // Slump or slump flow: every caption that names it.
    const bool flow = mix.Slump >= 500;
    // One flag picks the wording of all captions, so they cannot disagree: a slump of 600 gives
    // "적용 슬럼프플로", one of 180 gives "적용 슬럼프".
    const auto pick = [flow](const char16_t* f, const char16_t* s) { return QString::fromUtf16(flow ? f : s); };
    const std::pair<const char*, QString> texts[] = {
        {"Slump_Title", pick(u"적용 슬럼프플로", u"적용 슬럼프")},
        {"Slump_ETitle", pick(u"Slump flow", u"Slump")},
        {"San1_Slump_Title", pick(u"슬 럼 프 플 로:", u"슬    럼    프:")},
        {"San1_Slump_Title_eng", pick(u"slump flow", u"slump")},
        {"San2_Slump_Bj_Title", pick(u"슬럼프플로 보정값", u"슬럼프 보정값")},
        {"San2_Slump_Bj_Title_eng", pick(u"slump flow correction", u"slump correction")},
        {"San12_Title", pick(u"  12. 슬럼프플로 변화에 따른 동일 호칭강도의 시방배합 결정",
                             u"  12. 슬럼프 변화에 따른 동일 호칭강도의 시방배합 결정")},
        {"San12_Title_Eng", pick(u"Determining the formulation of the same specifications according to the change in "
                                 u"the slump flow Nominal Strength",
                                 u"Determining the formulation of the same specifications according to the change in "
                                 u"the slump Nominal Strength")},
        {"San12_1_1_Title",
         u'\t' + pick(u"- 슬럼프플로 변화에 따른 단위수량 보정", u"- 슬럼프 변화에 따른 단위수량 보정")},
        {"San12_1_Slump_Title", pick(u"슬럼프플로", u"슬럼프")},
        {"San12_2_Slump_Title", pick(u"슬럼프플로", u"슬럼프")},
        {"San12_1_Slump_Title_eng", pick(u"slump flow", u"slump")},
        {"San12_2_Slump_Title_eng", pick(u"slump flow", u"slump")},
        {"San12_3_1_Title",
         pick(u"- 슬럼프플로 변화에 따른 단위재료량(kg/m3)", u"- 슬럼프 변화에 따른 단위재료량(kg/m3)")},
        {"San12_3_1_Title_Eng", pick(u"Units in accordance with the slump flow changes amount of material",
                                     u"Units in accordance with the slump changes amount of material")},
    };
    for (const auto& [name, text] : texts)
        ReportMemo_SetText(r, QString::fromLatin1(name), text);
    for (int k = 1; k <= 5; ++k) {
        const QString s = QStringLiteral("San7_%1_2_Slump_Title").arg(k);
        ReportMemo_SetText(r, s, pick(u"슬럼프플로 (mm)", u"슬럼프 (mm)"));
        ReportMemo_SetText(r, s + "_eng", pick(u"slump flow", u"slump"));
    }
    // Only the second line (index 1) of these two memos names the slump; their other lines keep
    // what the template says.
    setLine(r, QStringLiteral("San6_Sa_Gubun"), 1, pick(u"슬럼프플로 보정값", u"슬럼프 보정값"));
    setLine(r, QStringLiteral("San6_Sa_Gubun_eng"), 1, pick(u"slump flow", u"slump"));

    // The slumps of the variants of the same nominal strength (trial mode only).
    if (r.findMemo(QStringLiteral("Slumps"))) {
        // Cleared in both modes, so a specified mix prints the memo empty whatever it held before.
        ReportMemo_Clear(r, QStringLiteral("Slumps"));
        if (!t.sibang)
            for (const QString& code : t.variantCodes) {
                const TBeahapbi v = Beahapbi_Parse(code);
                // Empty variant slots are skipped, and so are variants of another strength. The
                // strengths are compared as text, which works because both sides come from the
                // same parser.
                if (!code.trimmed().isEmpty() && v.StrengthText == mix.StrengthText)
                    ReportMemo_AddLine(r, QStringLiteral("Slumps"), v.SlumpText);
            }
    }

    // The mode: a specified mix documented, not tested, says so on every page; its stages print their expected
    // strengths.
    for (ReportMemo* m : r.allMemos())
        if (m->name.endsWith(QStringLiteral("Sibang_Note"), Qt::CaseInsensitive))
            m->visible = t.sibang;
    ReportObject_SetVisible(r, QStringLiteral("San9_2_Remark_Title"), t.sibang);
    ReportObject_SetVisible(r, QStringLiteral("San9_2_Remark"), t.sibang);
    // Cleared before the mode is tested: trial mode must not keep old remarks, and appending to an
    // uncleared memo would print them twice.
    ReportMemo_Clear(r, QStringLiteral("San9_2_Remark"));
    if (t.sibang) {
        for (const QString& remark : t.stageRemarks)
            ReportMemo_AddLine(r, QStringLiteral("San9_2_Remark"), remark);
        // The remark column takes the left part of the notes column.
        if (const ReportComponent* remark = r.findObject(QStringLiteral("San9_2_Remark")))
            for (const char* n : {"San9_2_Bigo", "San9_2_Bigo_Title"})
                if (ReportComponent* c = r.findObject(QString::fromLatin1(n)); c && c->left < remark->right()) {
                    // The right edge is read before left changes, so that it stays where it is.
                    // With the remark column ending at 150 and the notes column running from 100
                    // to 300, the notes column then runs from 150 to 300 with a width of 150.
                    const double right = c->right();
                    c->left = remark->right();
                    c->width = right - c->left;
                }
    }

    ReportMemo_SetText(r, QStringLiteral("COPY_SOURCE"), t.copySource);
    ReportObject_SetVisible(r, QStringLiteral("COPY_SOURCE"), !t.copySource.isEmpty());
}

void SihumReport_PageWords(Report& r)
{
    // The digits are required, so the unnumbered words of the first page do not match and are not
    // overwritten. Case is ignored because the stem is put in upper case for the lookup:
    // "site_nm12" asks the first page for SITE_NM.
    static const QRegularExpression numbered(QStringLiteral("^(FORM_NO|SITE_NM|FORM_SIZE)(\\d+)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QString first = r.pagePrefix(0);
    for (ReportMemo* m : r.allMemos()) {
        const QRegularExpressionMatch hit = numbered.match(m->name);
        if (!hit.hasMatch())
            continue;
        // A word the first page does not have leaves the numbered memo as it is.
        if (const ReportMemo* source = r.findMemo(first + hit.captured(1).toUpper()); source && source != m)
            m->text = source->text;
    }
}

// Each grid is optional, and a null one leaves its part of the report as it was. The batch
// sections follow the same numbering as Report_BatchResult_Fill, so a change to one has to be made
// in the other.
void SihumReport_FillFromGrids(Report& r, const SihumGrids& g, int batches, const QString& unit)
{
    const int n = std::clamp(batches, 2, 5);
    // The last batch prints in the section of batch 5 under its own number; the pages of batches 3 and 4 only
    // with five batches.
    ReportMemo_SetText(r, QStringLiteral("San7_5_Title"), QStringLiteral("7-%1. 제 %1 시험배치").arg(n));
    ReportMemo_SetText(r, QStringLiteral("San7_5_Title_Eng"), QStringLiteral("Batch test %1").arg(n));
    ReportObject_SetVisible(r, QStringLiteral("Page12"), n == 5);
    ReportObject_SetVisible(r, QStringLiteral("Page13"), n == 5);
    if (g.beachi)
        for (int k = 1; k <= n; ++k) {
            // Row k of the grid holds batch k; only the section differs. With n = 3, batches 1 and
            // 2 go to sections 1 and 2 and batch 3 to section 5; with n = 5 each batch keeps its
            // own number.
            const int s = k == n ? 5 : k;
            const QString p = QStringLiteral("San7_%1_2_").arg(s);
            const auto cell = [&](const char* col) {
                return Grid_GetCellByCol(*g.beachi, QString::fromLatin1(col), k);
            };
            // The last batch prints no S/a adjustment, since no later batch is corrected from it;
            // it gets its titles instead.
            if (k == n) {
                ReportMemo_SetText(r, p + "Title", QStringLiteral("2). 제 %1 시험배치 시험결과").arg(k));
                ReportMemo_SetText(r, p + "Title_eng", QStringLiteral("Result on batch test %1").arg(k));
            } else {
                ReportMemo_SetText(r, p + "Sa", cell("SA_JOJUNG"));
            }
            ReportMemo_SetText(r, p + "Slump1", cell("SLUMP1"));
            ReportMemo_SetText(r, p + "Slump2", cell("SLUMP2"));
            ReportMemo_SetText(r, p + "SlumpAvg", cell("SLUMP_AVG"));
            ReportMemo_SetText(r, p + "Kongki", cell("AIR"));
            ReportMemo_SetText(r, p + "Worker", cell("WORKER"));
            ReportMemo_SetText(r, p + "Kita", cell("KITA"));
            ReportMemo_SetText(r, p + "Bigo", cell("BIGO"));
        }
    if (g.danke) {
        // memos[i] is filled from cols[i], so both lists must keep the same length and order. WC
        // is listed twice because sections 9-2 and 9-3 both print it.
        const QStringList memos = {QStringLiteral("San9_2_Wc"),    QStringLiteral("San9_2_Sa"),
                                   QStringLiteral("San9_2_Avg"),   QStringLiteral("San9_2_Bigo"),
                                   QStringLiteral("San9_3_Gubun"), QStringLiteral("San9_3_Wc")};
        const QStringList cols = {QStringLiteral("WC"),   QStringLiteral("SA"),    QStringLiteral("KANGDO_AVG"),
                                  QStringLiteral("BIGO"), QStringLiteral("GUBUN"), QStringLiteral("WC")};
        for (const QString& m : memos)
            ReportMemo_Clear(r, m);
        for (int m = 1; m <= 9; ++m)
            ReportMemo_Clear(r, QStringLiteral("San9_2_%1").arg(m));
        // Rows 1 to 3 are the three W/C stages. Each adds one line to every memo, so the same line
        // of all columns belongs to the same stage; this is why the memos are emptied first.
        for (int row = 1; row <= 3; ++row) {
            for (int i = 0; i < memos.size(); ++i)
                ReportMemo_AddLine(r, memos[i], Grid_GetCellByCol(*g.danke, cols[i], row));
            for (int m = 1; m <= 9; ++m)
                ReportMemo_AddLine(r, QStringLiteral("San9_2_%1").arg(m),
                                   Grid_GetCellByCol(*g.danke, QStringLiteral("KANGDO%1").arg(m), row));
        }
        ReportMemo_SetText(r, QStringLiteral("San9_2_Danyee"), "(" + unit + ")");
    }
    if (g.kuljung) {
        // The decided relation values are a single record in row 1. A and B print once as a pair
        // and once separately.
        const auto cell = [&](const char* col) { return Grid_GetCellByCol(*g.kuljung, QString::fromLatin1(col), 1); };
        ReportMemo_SetText(r, QStringLiteral("San2_KwanB"), cell("KULJUNG_A_VALUE") + " / " + cell("KULJUNG_B_VALUE"));
        ReportMemo_SetText(r, QStringLiteral("San9_3_KESAN_A_VALUE"), cell("KULJUNG_A_VALUE"));
        ReportMemo_SetText(r, QStringLiteral("San9_3_KESAN_B_VALUE"), cell("KULJUNG_B_VALUE"));
        ReportMemo_SetText(r, QStringLiteral("San9_3_KESAN_WC_VALUE"), cell("KULJUNG_WC"));
    }
    if (g.in) {
        ReportMemo_SetText(r, QStringLiteral("San1_Serkeno"), Grid_GetNamed(*g.in, QStringLiteral("SERKE_CD")));
        ReportMemo_SetText(r, QStringLiteral("San1_BKangdo_gb"), Grid_GetNamed(*g.in, QStringLiteral("BKANGDO_GB")));
        ReportMemo_SetText(r, QStringLiteral("San1_Wc_gb"), Grid_GetNamed(*g.in, QStringLiteral("WC_GB")));
    }
}

} // namespace mixdesign
