/*
 * Works out the mix again for up to six other slumps and fills sections 12 and 13 of the report
 * with the results. SH_Slump_Kesan clears the memos, lays out the material columns and removes the
 * variant pages of the last run, then takes the slots of the slump grid one by one. For each
 * accepted slot Slump_Variant gives the corrected water and S/a, which go into the shared
 * TrialState before Trial_Amounts and SH_MixRows_Fill run; the filled grid rows are then read back
 * into the memos. The rows are appended variant by variant, so clearing comes first and
 * Report_SlumpMemo_Finish last.
 */
#include "mixdesign/trial/core/TrialSlump.h"

#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "framework/quality/core/TBeahapbi.h"
#include "mixdesign/core/PrintfText.h"
#include "mixdesign/trial/core/TrialKesan.h"
#include "report/core/Report.h"
#include "report/core/ReportServices.h"
#include "widgets/core/QcGridModel.h"

namespace mixdesign {

namespace {

// Setting text that switches a correction off; it is compared as a whole with the decided W, S/a
// and general settings.
const QString kOff = QStringLiteral("보정안함");

// The row memos of sections 12-1 and 12-2, in the order the finish spreads them.
const char* const kRowMemos[] = {"San12_1_Slump", "San12_1_Kesu",    "San12_1_Kesan", "San12_1_W",      "San12_2_Slump",
                                 "San12_2_SaBj",  "San12_2_SaKesan", "San12_2_Sa",    "San12_2_WKesan", "San12_2_W"};

void addLines(TrialEnv& env, const char* memo, const QStringList& lines)
{
    for (const QString& l : lines)
        Report_MemoAdd(env, QString::fromLatin1(memo), l);
}

// The material columns of the variant tables: shown with their captions, and sharing the room of the hidden ones.
void layoutColumns(TrialEnv& env, const QcGridModel& grid, const QList<int>& cols)
{
    const int shown = int(cols.size());
    for (int q = 1; q <= shown; ++q) {
        const QString caption = grid.cellText(cols[q - 1], 0);
        for (const QString& t : {QStringLiteral("San12_3_J%1"), QStringLiteral("San13_1_4_J%1")}) {
            const QString p = t.arg(q);
            // The data memos must start empty, because SH_Slump_Kesan appends one line per variant
            // to San12_3.
            Report_MemoClear(env, p + "_Data");
            Report_SetVisible(env, p + "_Title", true);
            Report_SetVisible(env, p + "_Data", true);
            Report_SetMemo(env, p + "_Title", caption);
        }
        Report_MemoClear(env, QStringLiteral("San13_1_5_J%1_Data").arg(q));
    }
    // Each hidden column that exists in the report gives up one unit width, taken from the total
    // column, and the shown columns share the sum. With a unit of 40, 20 columns and 8 of them
    // shown, 12 x 40 = 480 is shared, so each gets 40 + 60 = 100 and the table keeps its 800.
    double e12 = 0, e13 = 0;
    const double u12 = Report_Width(env, QStringLiteral("San12_3_Total_Data"));
    const double u13 = Report_Width(env, QStringLiteral("San13_1_4_Total_Data"));
    for (int q = shown + 1; q <= 20; ++q) {
        for (const QString& t : {QStringLiteral("San12_3_J%1"), QStringLiteral("San13_1_4_J%1")}) {
            Report_SetVisible(env, t.arg(q) + "_Title", false);
            Report_SetVisible(env, t.arg(q) + "_Data", false);
        }
        Report_SetVisible(env, QStringLiteral("San13_1_5_J%1_Data").arg(q), false);
        if (Report_Has(env, QStringLiteral("San12_3_J%1_Data").arg(q)))
            e12 += u12;
        if (Report_Has(env, QStringLiteral("San13_1_4_J%1_Data").arg(q)))
            e13 += u13;
    }
    // Without a shown column there is nothing to widen, and the shares below would divide by zero.
    if (shown == 0)
        return;
    for (int q = 1; q <= shown; ++q) {
        // A table without its total memo has no unit width: its columns keep theirs.
        if (u12 > 0) {
            Report_SetWidth(env, QStringLiteral("San12_3_J%1_Title").arg(q), u12 + e12 / shown);
            Report_SetWidth(env, QStringLiteral("San12_3_J%1_Data").arg(q), u12 + e12 / shown);
        }
        // San13_1_5 takes the widths of San13_1_4, so the columns of the two tables stay in line.
        if (u13 > 0)
            for (const char* t : {"San13_1_4_J%1_Title", "San13_1_4_J%1_Data", "San13_1_5_J%1_Data"})
                Report_SetWidth(env, QString::fromLatin1(t).arg(q), u13 + e13 / shown);
    }
}

// A page for one variant, built from the bands of the template's 14th page; null when the template lacks them.
bool addVariantPage(Report& report, const QString& prefix, int number)
{
    if (report.pageCount() < 14)
        return false;
    // Pages count from 0, so index 13 is the 14th page.
    const ReportPage& tpl = *report.page(13);
    ReportBand* header = report.findBand(QStringLiteral("PageHeader11"));
    ReportBand* body = report.findBand(QStringLiteral("San13_1Band"));
    ReportBand* footer = report.findBand(QStringLiteral("PageFooter11"));
    // All three bands are checked before the page is made, so a template that lacks one does not
    // leave an empty page behind.
    if (!header || !body || !footer)
        return false;
    ReportPage* page = Report_NewPageLike(report, tpl, prefix);
    ReportBand* h = Report_BandCopy(report, *header, *page, prefix, number);
    ReportBand* b = Report_BandCopy(report, *body, *page, prefix, number);
    Report_BandCopy(report, *footer, *page, prefix, number);
    // Ties the copied body to the copied header by its new name; the name in the template would
    // point at the original band.
    if (h && b)
        h->childName = b->name;
    return true;
}

} // namespace

SlumpVariant Slump_Variant(double wBase, double saBase, double slumpBase, double slumpV, double kSlump, double kSaW,
                           double saCorrection, int waterDigits, int saDigits)
{
    SlumpVariant v;
    v.dwSlump = RoundDigits(2, (slumpV - slumpBase) / 10 * kSlump * wBase / 100);
    v.w1 = RoundDigits(waterDigits, wBase + v.dwSlump);
    v.w1x = RoundDigits(waterDigits + 1, wBase + v.dwSlump);
    v.saV = RoundDigits(saDigits, saBase + saCorrection);
    // Uses the rounded S/a, so the water follows the S/a that is printed. dwSa itself stays
    // unrounded and is added to the rounded w1.
    v.dwSa = (v.saV - saBase) * kSaW;
    v.dwSax = RoundDigits(waterDigits + 1, v.dwSa);
    v.w2 = RoundDigits(waterDigits, v.w1 + v.dwSa);
    v.w2x = RoundDigits(waterDigits + 1, v.w1 + v.dwSa);
    return v;
}

void Report_SlumpMemo_Finish(TrialEnv& env, const QString& memo, bool few)
{
    ReportMemo* m = env.report ? env.report->findMemo(memo) : nullptr;
    if (!m)
        return;
    // Fewer than four variants: a blank line above and below the rows.
    if (few)
        m->text = QStringLiteral("\n") + m->text + QStringLiteral("\n");
    Report_SpreadLines(env, memo);
}

// Each accepted variant fills two rows of slumpGrid. The routine works through `st` and overwrites
// its water and S/a for every variant; nothing here puts the base values back after the loop.
void SH_Slump_Kesan(TrialState& st, QcGridModel& slumpGrid)
{
    TrialEnv& env = *st.env;
    const MixSnapshot& s = st.snap();
    const KesanSettings& set = st.set();
    const QString wFmt = Trial_WaterFormat(st);
    const QString saFmt = set.saFormat;
    const int dW = DigitRuleFromText(wFmt);
    const int dSa = DigitRuleFromText(saFmt);
    // The base values are copied before the loop changes `st`; read inside it, the second variant
    // would be corrected from the first.
    const double wBase = st.water();
    const double saBase = st.sa;
    const double slumpBase = st.slump;
    const QString code = st.beahapbi;

    // 1. Headings.
    const bool flow = slumpBase >= 500;
    Report_SetMemo(env, QStringLiteral("San12_1_1"),
                   "11-4 항에서 결정된 " + code + "의 단위수량 = " + pf(wFmt, wBase) +
                       (flow ? QStringLiteral(" 에 대해 슬럼프플로별 단위수량 보정")
                             : QStringLiteral(" 에 대해 슬럼프별 단위수량 보정")));
    Report_SetMemo(env, QStringLiteral("San12_1_1_eng"),
                   flow ? QStringLiteral("Correction unit amount of water in a accordance with the change in the "
                                         "slump flow")
                        : QStringLiteral("Correction unit amount of water in a accordance with the change in the "
                                         "slump"));
    Report_SetMemo(env, QStringLiteral("San12_2_1"),
                   "11-3 항에서 결정된 " + code + "의 S/a(％) = " + pf(saFmt, saBase) +
                       (flow ? QStringLiteral(" 에 대해 슬럼프플로별 S/a및 단위수량보정")
                             : QStringLiteral(" 에 대해 슬럼프별 S/a및 단위수량보정")));

    // 2. Section-12 memos restart empty.
    for (const char* m : kRowMemos)
        Report_MemoClear(env, QString::fromLatin1(m));
    for (const char* m : {"San12_3_Slump", "San12_3_Wc_Data", "San12_3_Sa_Data", "San12_3_TOTAL_Data"})
        Report_MemoClear(env, QString::fromLatin1(m));

    // 3. Material columns.
    const QList<int> cols = Report_JColumns(slumpGrid);
    layoutColumns(env, slumpGrid, cols);

    // 4. Template pages 13 and 14 hidden; the pages of an earlier run go.
    Report* report = env.report;
    if (report) {
        // From the last page down, because removing a page moves the later ones to lower indexes.
        // The 14 template pages stay.
        for (int i = report->pageCount() - 1; i >= 14; --i)
            report->removePage(i);
        for (int i : {12, 13})
            if (i < report->pageCount())
                report->page(i)->visible = false;
    }

    const double kSlump = s.SaW_Kijun_Value(QStringLiteral("W"), QStringLiteral("슬럼프증감시"));
    const double kSaW = s.SaW_Kijun_Value(QStringLiteral("W"), QStringLiteral("S/A증감시"));
    const QString strength = Beahapbi_Parse(code).StrengthText;
    // K counts the slots and L the accepted variants, so a skipped slot leaves no gap: with only
    // slots 2 and 5 accepted, they fill grid rows 1 and 2, then 3 and 4.
    int L = 0;
    for (int K = 1; K <= 6; ++K) {
        if (!env.grids.slump)
            break;
        const QString serkeCd = Grid_GetNamed(*env.grids.slump, QStringLiteral("SERKE_CD%1").arg(K));
        if (serkeCd.isEmpty())
            continue;
        const QString vCode = Grid_GetNamed(*env.grids.slump, QStringLiteral("BEAHAPBI%1").arg(K));
        // Only a variant of the same nominal strength can share the decided W/C. Another strength
        // is reported and skipped, and the loop goes on.
        if (Beahapbi_Parse(vCode).StrengthText != strength) {
            Trial_Message(env, vCode + " <> " + strength, QStringLiteral("호칭강도가 동일하지 않습니다."));
            continue;
        }
        const BeahapbiCheck chk = Beahapbi_Check(s, vCode);
        if (!chk.ok)
            continue;
        ++L;
        // The page number is taken before the page is added: after 14 template pages the first
        // variant gets 15 and the prefix "MyPage15", which the memo names below must carry too.
        const int pageNo = report ? report->pageCount() + 1 : 0;
        const QString P = QStringLiteral("MyPage%1").arg(pageNo);
        if (report)
            addVariantPage(*report, P, pageNo);

        // 5.–8. Water and S/a of the variant.
        const SlumpVariant v = Slump_Variant(wBase, saBase, slumpBase, chk.slump, kSlump, kSaW,
                                             s.Slump_Kijun_Value(chk.slumpRow), dW, dSa);
        const bool wOff = st.decidedW == kOff, saOff = st.decidedSa == kOff;
        double W = wBase, SA = saBase;
        // The general setting overrules the two others and keeps both base values. Otherwise each
        // is switched by itself: with only W off, the S/a changes and the water stays at its base.
        if (st.decidedGeneral != kOff) {
            W = wOff ? wBase : v.w2;
            SA = saOff ? saBase : v.saV;
        }
        // Must be set before Trial_Amounts, which is handed only `st` and no variant values.
        st.sa = SA;
        st.setWater(W);

        // 9. Section-12 rows.
        const QString slumpText = numText(chk.slump);
        addLines(env, "San12_1_Slump", {slumpText, QString()});
        if (!wOff) {
            addLines(env, "San12_1_Kesu", {numText(kSlump), QString()});
            // The printed formula shows the correction and the result with one digit more (w1x),
            // and the W memo beside it the rounded w1 that the next step starts from.
            addLines(env, "San12_1_Kesan",
                     {QStringLiteral("기준W + {(슬럼프 - 기준슬럼프) / 10 x 보정계수 x 기준W / 100} "),
                      pf(wFmt, wBase) + " + {(" + slumpText + " - " + numText(slumpBase) + ")/10 x " + numText(kSlump) +
                          " x " + pf(wFmt, wBase) + "/100} = " + pf(wFmt, wBase) + "+(" + numText(v.dwSlump) +
                          ")=" + numText(v.w1x)});
            addLines(env, "San12_1_W", {pf(wFmt, v.w1), QString()});
        } else {
            addLines(env, "San12_1_Kesu", {QStringLiteral("-"), QString()});
            addLines(env, "San12_1_Kesan", {QStringLiteral("-"), QString()});
            addLines(env, "San12_1_W", {pf(wFmt, wBase), QString()});
        }
        addLines(env, "San12_2_Slump", {slumpText, QString()});
        const double saCorr = s.Slump_Kijun_Value(chk.slumpRow);
        if (!saOff) {
            addLines(env, "San12_2_SaBj", {numText(saCorr), QString()});
            addLines(env, "San12_2_SaKesan", {numText(saBase) + " + " + numText(saCorr), QString()});
        } else {
            addLines(env, "San12_2_SaBj", {QStringLiteral("-"), QString()});
            addLines(env, "San12_2_SaKesan", {QStringLiteral("-"), QString()});
        }
        addLines(env, "San12_2_Sa", {pf(saFmt, SA), QString()});
        if (!wOff) {
            addLines(env, "San12_2_WKesan",
                     {QStringLiteral("보정W + {(최종S/a - 기준S/a) x 보정계수}"),
                      pf(wFmt, v.w1) + "+{(" + pf(saFmt, v.saV) + "-" + pf(saFmt, saBase) + ")x" + numText(kSaW) +
                          "}=" + pf(wFmt, v.w1) + "+(" + numText(v.dwSax) + ")=" + numText(v.w2x)});
            addLines(env, "San12_2_W", {pf(wFmt, v.w2), QString()});
        } else {
            addLines(env, "San12_2_WKesan", {QStringLiteral("-"), QString()});
            addLines(env, "San12_2_W", {pf(wFmt, wBase), QString()});
        }
        // Every branch above adds two lines to its memo, and this adds a blank third, so all ten
        // memos grow by three lines per variant and their rows stay level. A new branch must add
        // two lines as well.
        for (const char* m : kRowMemos)
            Report_MemoAdd(env, QString::fromLatin1(m), QString());

        // 10. The variant page's texts.
        Report_SetMemo(env, P + "San13_1_1", "  " + vCode + " 배합표 및 시험 재료량 산출");
        Report_SetMemo(env, P + "San13_1_2",
                       "12.항에서 결정된 W/C(％) = " + pf(set.wcFormat, st.wc) + ", S/a(％) = " + pf(saFmt, SA) +
                           ", 단위수량(kg/m3) = " + pf(wFmt, W));

        // 11.–12. Amounts of the variant; a failing binder or fine-aggregate step ends the whole routine.
        if (!Trial_Amounts(st, P + "San13_1_3", QStringLiteral("배합계산")))
            return;
        // Row 2L - 1 takes the amounts per m3 and row 2L those of the batch; the tables below read
        // them back from there, so this must come first.
        SH_MixRows_Fill(st, slumpGrid, 2 * L - 1);

        // 13.–14. Its row in the section-12 table and the tables of its page.
        Report_MemoAdd(env, QStringLiteral("San12_3_Slump"), slumpText);
        Report_MemoAdd(env, QStringLiteral("San12_3_Wc_Data"), pf(set.wcFormat, st.wc));
        Report_MemoAdd(env, QStringLiteral("San12_3_Sa_Data"), pf(saFmt, SA));
        Report_MemoAdd(env, QStringLiteral("San12_3_TOTAL_Data"), QString::asprintf("%4.0f", st.unitTotal));
        // The volume is held in m3: 0.03 prints as 30ℓ.
        Report_SetMemo(env, P + "San13_1_5_Litter", QString::asprintf("%2.0fℓ", st.batchVolume * 1000));
        for (int q = 1; q <= cols.size(); ++q) {
            const QString perM3 = slumpGrid.cellText(cols[q - 1], 2 * L - 1).trimmed();
            Report_MemoAdd(env, QStringLiteral("San12_3_J%1_Data").arg(q), perM3);
            Report_SetMemo(env, P + QStringLiteral("San13_1_4_J%1_Data").arg(q), perM3);
            Report_SetMemo(env, P + QStringLiteral("San13_1_5_J%1_Data").arg(q),
                           slumpGrid.cellText(cols[q - 1], 2 * L).trimmed());
        }
        Report_SetMemo(env, P + "San13_1_4_Total_Data",
                       Grid_GetCellByCol(slumpGrid, QStringLiteral("TOTAL"), 2 * L - 1).trimmed());
        Report_SetMemo(env, P + "San13_1_5_Total_Data",
                       Grid_GetCellByCol(slumpGrid, QStringLiteral("TOTAL"), 2 * L).trimmed());
    }

    // Page index 12 was hidden above and comes back only when at least one variant was accepted.
    if (report && L > 0 && report->pageCount() > 12)
        report->page(12)->visible = true;
    for (const char* m : kRowMemos)
        Report_SlumpMemo_Finish(env, QString::fromLatin1(m), L < 4);
}

} // namespace mixdesign
