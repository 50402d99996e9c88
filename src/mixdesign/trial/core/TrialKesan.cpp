/*
 * Runs the trial mix calculation: initial mix, corrected batches, W/C stages and confirmed mix,
 * written to the tab's grids and to the report if there is one. Trial_Action turns an action into
 * steps, and SH_Kesan builds a fresh TrialState for each, so results pass between steps through
 * the grids. Each batch step reads the mix that the one before it stored, so batches run in
 * ascending order, with the regression between them and the confirmed mix. Kesan_Prepare must have
 * set the snapshot and settings first.
 */
#include "mixdesign/trial/core/TrialKesan.h"

#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "framework/core/Utilities.h"
#include "framework/quality/core/TBeahapbi.h"
#include "mixdesign/core/MixColumns.h"
#include "mixdesign/core/PrintfText.h"
#include "mixdesign/design/core/MixLayouts.h"
#include "report/core/Report.h"
#include "report/core/ReportMemos.h"
#include "report/core/ReportObjects.h"
#include "widgets/core/QcGridModel.h"

#include <algorithm>

namespace mixdesign {

namespace {

// These two words serve both as option values and as the correction flags kept in the state, so
// whatever tests a flag has to compare with exactly these texts.
const QString kFix = QStringLiteral("보정함");
const QString kNoFix = QStringLiteral("보정안함");

// Describes the state as it is at the time of the call, so after a correction it has to be called
// once the corrected values are in.
QString mixLine(const TrialState& st)
{
    const KesanSettings& k = st.set();
    return "W/C = " + fmt(k.wcFormat, st.wc) + " ％ ,   S/a = " + fmt(k.saFormat, st.sa) +
           " ％ ,  단위수량 = " + fmt(Trial_WaterFormat(st), st.water()) + " Kg/m3";
}

// The water of a mix can be spread over three slots, while the state is given one total. The sum
// is taken from the cell texts: 120, 45 and 0 give 165.
double rowWater(QcGridModel* g, int row)
{
    return Trial_CellValue(g, QStringLiteral("W1"), row) + Trial_CellValue(g, QStringLiteral("W2"), row) +
           Trial_CellValue(g, QStringLiteral("W3"), row);
}

} // namespace

// ---------------------------------------------------------------- environment, messages, cells

int TrialEnv::N() const
{
    // At least two, so that n - 1 is always a real batch number and never 0, which stands for a
    // step that is no batch; at most five, the batch sections of the report. A count of 0 works as
    // 2, a count of 7 as 5.
    return std::clamp(batches, 2, 5);
}

QcGridModel* TrialEnv::jaeryo(const QString& gridName) const
{
    // The grids are held in the order of Jaeryo_GridNames, so the position of the name is the
    // index. An unknown name or a list that is too short gives null, which callers have to test
    // for.
    const int i = int(Jaeryo_GridNames().indexOf(gridName));
    return i >= 0 && i < grids.jaeryo.size() ? grids.jaeryo[i] : nullptr;
}

void Kesan_Prepare(TrialEnv& env, const MixSnapshot& snap)
{
    // Only the address is kept, so the snapshot must outlive env. The settings are worked out here
    // once and do not follow later changes to the snapshot.
    env.snap = &snap;
    env.set = Kesan_Prepare(snap);
}

bool TrialState::relationCW() const
{
    return relation.contains(QStringLiteral("C/W"));
}

// Returns false in every case, so that a step can report a problem and fail in one return
// statement.
bool Trial_Message(TrialEnv& env, const QString& title, const QString& text, bool modal)
{
    const StepMessage m{title, text, modal};
    // One box per run for the same complaint: every step of a run-all checks the same mix code.
    bool again = false;
    // The search runs before the new message is appended, otherwise it would find itself and no
    // box would show. Messages that are not modal are never held back.
    for (const StepMessage& old : std::as_const(env.messages))
        again = again || (modal && old.modal && old.title == title && old.text == text);
    // Recorded even when its box is held back, so the list shows how often the complaint came up.
    env.messages.append(m);
    if (env.onMessage && !again)
        env.onMessage(m);
    return false;
}

// A missing grid reads as empty text, here and in Trial_Cell, so the steps can read without
// testing each grid.
QString Trial_Named(QcGridModel* grid, const QString& name)
{
    return grid ? Grid_GetNamed(*grid, name) : QString();
}

double Trial_NamedValue(QcGridModel* grid, const QString& name)
{
    return NamedTable::number(Trial_Named(grid, name));
}

void Trial_SetNamed(QcGridModel* grid, const QString& name, const QString& text)
{
    if (grid)
        Grid_SetNamed(*grid, name, text);
}

QString Trial_Cell(QcGridModel* grid, const QString& column, int row)
{
    return grid ? Grid_GetCellByCol(*grid, column, row) : QString();
}

// Numbers are read back from the text in the cell. A value stored with one decimal therefore
// enters the next step with one decimal, and the formats used when writing are part of the
// calculation.
double Trial_CellValue(QcGridModel* grid, const QString& column, int row)
{
    return NamedTable::number(Trial_Cell(grid, column, row));
}

void Trial_SetCell(QcGridModel* grid, const QString& column, int row, const QString& text)
{
    // Rows outside the grid are ignored, so a step may write a batch or stage for which the grid
    // has no row.
    if (grid && row >= 0 && row < grid->rowCount())
        Grid_SetCellByCol(*grid, column, row, text);
}

// The total water is written with the format of the first water slot, whichever slots it is spread
// over. Slots are numbered from 1.
QString Trial_WaterFormat(const TrialState& st)
{
    return st.set().cat(Cat::Water)[1].format;
}

QString Trial_CementFormat(const TrialState& st)
{
    return st.set().cat(Cat::Cement)[1].format;
}

// ---------------------------------------------------------------- report objects

void Report_SetMemo(TrialEnv& env, const QString& name, const QString& text)
{
    // Without a report the steps still calculate and fill the grids. The writing helpers of this
    // group then do nothing, and the reading ones give 0 or false.
    if (env.report)
        ReportMemo_SetText(*env.report, name, text);
}

void Report_MemoClear(TrialEnv& env, const QString& name)
{
    if (env.report)
        ReportMemo_Clear(*env.report, name);
}

void Report_MemoAdd(TrialEnv& env, const QString& name, const QString& line)
{
    // Appends, so a memo built line by line has to be emptied with Report_MemoClear first, or a
    // second run adds its lines to the old ones.
    if (env.report)
        ReportMemo_AddLine(*env.report, name, line);
}

void Report_MemoSetLine(TrialEnv& env, const QString& name, const QString& line, int index)
{
    if (!env.report)
        return;
    ReportMemo* m = env.report->findMemo(name);
    if (!m)
        return;
    QStringList lines = m->hasLines() ? m->lines() : QStringList();
    // Replaces an existing line or appends directly behind the last one, and ignores anything
    // further away. In a memo of two lines, index 2 adds a third and index 3 changes nothing.
    if (index >= 0 && index < lines.size())
        lines[index] = line;
    else if (index == lines.size())
        lines.append(line);
    else
        return;
    m->clearLines();
    for (const QString& l : lines)
        m->addLine(l);
}

void Report_MemoDeleteLast(TrialEnv& env, const QString& name)
{
    if (env.report)
        ReportMemo_DeleteLastLine(*env.report, name);
}

void Report_SetVisible(TrialEnv& env, const QString& name, bool visible)
{
    if (env.report)
        ReportObject_SetVisible(*env.report, name, visible);
}

void Report_SetWidth(TrialEnv& env, const QString& name, double width)
{
    if (env.report)
        ReportObject_SetWidth(*env.report, name, width);
}

double Report_Width(const TrialEnv& env, const QString& name)
{
    return env.report ? ReportObject_Width(*env.report, name) : 0;
}

bool Report_Has(const TrialEnv& env, const QString& name)
{
    return env.report && Report_FindObject(*env.report, name);
}

void Report_SpreadLines(TrialEnv& env, const QString& name)
{
    if (env.report)
        ReportMemo_SpreadLines(*env.report, name);
}

// ---------------------------------------------------------------- report rows and tables

void SH_MixRows_Fill(TrialState& st, QcGridModel& g, int r)
{
    const KesanSettings& k = st.set();
    // The mix takes two rows: r for the unit amounts and r + 1 for the batch amounts. Row 0 is the
    // header, so the pair has to start at 1 or later and fit in the grid completely.
    if (r < 1 || r + 1 >= g.rowCount())
        return;
    // DANKE_CD labels the row and is not part of the mix, so it survives the clearing. All other
    // cells are emptied, or the amounts of slots the new mix does not use would stay behind.
    const int keyCol = Grid_ColByName(g, QStringLiteral("DANKE_CD"));
    for (int c = 0; c < g.colCount(); ++c)
        if (c != keyCol) {
            g.setCellText(c, r, QString());
            g.setCellText(c, r + 1, QString());
        }
    // A material column is in use when its slot has a symbol: its header cell carries the mark the tables count.
    for (const QString& col : Mix_SlotColumns()) {
        const int c = Grid_ColByName(g, col);
        // The marks of the previous mix are removed first, because a column it used may be unused
        // now.
        if (c >= 0)
            g.setCellTag(c, 0, 0);
    }
    for (int row : {r, r + 1}) {
        Grid_SetCellByCol(g, QStringLiteral("WC"), row, fmt(k.wcFormat, st.wc));
        Grid_SetCellByCol(g, QStringLiteral("SA"), row, fmt(k.saFormat, st.sa));
        Grid_SetCellByCol(g, QStringLiteral("BKANGDO"), row, fmt(k.fcrFormat, st.fcr));
    }
    for (Cat c : {Cat::Water, Cat::Cement, Cat::Binder, Cat::Fine, Cat::Coarse, Cat::Admix}) {
        const MixCategory& cat = st.cat(c);
        for (int n = 1; n <= cat.size(); ++n) {
            const MixSlot& sl = cat[n];
            // A slot without a column is left out of the table; its amount can still be part of
            // the totals, which are taken from the state.
            if (sl.column.isEmpty())
                continue;
            const int col = Grid_ColByName(g, sl.column);
            if (col < 0)
                continue;
            // Report_JColumns tests this mark for not being 0, so without it the column could be
            // missing from the printed table.
            g.setCellTag(col, 0, 100);
            g.setCellText(col, r, fmt(sl.format, sl.amount));
            // Admixtures keep three decimals in the batch row and the other materials two: 0.1234
            // shows as 0.123 or as 0.12.
            g.setCellText(col, r + 1,
                          fmt(c == Cat::Admix ? QStringLiteral("%6.3f") : QStringLiteral("%5.2f"), sl.batch));
            // The header of a coarse aggregate column takes the name of the slot. Both mixes of a
            // grid share the header, so the mix filled last decides it.
            if (c == Cat::Coarse)
                g.setCellText(col, 0, sl.display);
        }
    }
    Grid_SetCellByCol(g, QStringLiteral("TOTAL"), r, pf("%4.0f", st.unitTotal));
    Grid_SetCellByCol(g, QStringLiteral("TOTAL"), r + 1, pf("%5.1f", st.batchTotal));
}

QList<int> Report_JColumns(const QcGridModel& g)
{
    // Only these columns may pad the table while empty; a slot column outside this list is printed
    // only when it is in use.
    static const QStringList fill = {"W1", "W2", "C1", "C2", "B1", "B2", "S1", "S2", "G1", "G2", "G3", "AD1", "AD2"};
    QList<int> used;
    QList<int> extra;
    for (const QString& name : Mix_SlotColumns()) {
        const int c = Grid_ColByName(g, name);
        if (c < 0)
            continue;
        if (g.cellTag(c, 0) != 0)
            used << c;
        else if (fill.contains(name))
            extra << c;
    }
    // The table gets at least 13 columns where the grid has them. With 8 in use, the first 5
    // unused ones of the list are added; with 14 in use the number is negative, none is added and
    // none is dropped.
    int missing = 13 - int(used.size());
    for (int c : extra) {
        if (missing <= 0)
            break;
        used << c;
        --missing;
    }
    // The padding was appended at the end, so sorting puts the columns back in grid order.
    std::sort(used.begin(), used.end());
    return used;
}

namespace {

// The J columns of a table: titles, data (one line or the three stage lines) and the room of the hidden ones.
void fillJ(TrialEnv& env, const QString& T, const QcGridModel& g, const QList<int>& cols,
           const std::function<QString(int col)>& data)
{
    // The width of the TOTAL cell stands for one column. It is not changed here, so a repeated
    // fill with the same columns arrives at the same widths.
    const double unit = Report_Width(env, T + "_TOTAL_Data");
    const bool hasUnit = Report_Has(env, T + "_TOTAL_Data");
    int q = 0;
    for (int c : cols) {
        ++q;
        Report_SetMemo(env, T + "_J" + QString::number(q) + "_Title", g.cellText(c, 0));
        Report_SetMemo(env, T + "_J" + QString::number(q) + "_Data", data(c));
    }
    double extra = 0;
    // The template may have up to 20 J columns. Those behind the last filled one are hidden, and
    // each adds one unit of room to be shared out.
    for (int h = q + 1; h <= 20; ++h) {
        const QString d = T + "_J" + QString::number(h) + "_Data";
        if (!Report_Has(env, d))
            continue;
        extra += unit;
        Report_SetVisible(env, T + "_J" + QString::number(h) + "_Title", false);
        Report_SetVisible(env, d, false);
    }
    if (!hasUnit || q == 0)
        return; // no unit width: the widths stay as the template has them
    for (int i = 1; i <= q; ++i) {
        const QString d = T + "_J" + QString::number(i) + "_Data";
        if (!Report_Has(env, d))
            continue;
        // The freed room is divided evenly. With a unit of 26, 15 columns in the template and 13
        // filled, extra is 52 and each column becomes 26 + 52 / 13 = 30 wide. Title and data get
        // the same width so that they stay aligned.
        Report_SetWidth(env, d, unit + extra / q);
        Report_SetWidth(env, T + "_J" + QString::number(i) + "_Title", unit + extra / q);
    }
}

} // namespace

void Report_JTable_Fill(TrialEnv& env, const QString& T, const QcGridModel& g, int row)
{
    // The columns are chosen by the marks in the header, so SH_MixRows_Fill has to have filled the
    // grid before. The row decides which amounts print: 1 for the unit amounts, 2 for the batch
    // amounts.
    fillJ(env, T, g, Report_JColumns(g), [&](int c) { return g.cellText(c, row).trimmed(); });
    for (const char* name : {"WC", "SA", "TOTAL"})
        Report_SetMemo(env, T + "_" + QString::fromLatin1(name) + "_Data",
                       g.cellText(Grid_ColByName(g, QString::fromLatin1(name)), row).trimmed());
}

void Report_JTable_Fill3(TrialEnv& env, const QString& T, const QcGridModel& g)
{
    fillJ(env, T, g, Report_JColumns(g), [&](int c) {
        // The stages take two rows each, and 1, 3 and 5 are their unit amounts; the batch amounts
        // in rows 2, 4 and 6 are not printed here.
        return QStringList{g.cellText(c, 1), g.cellText(c, 3), g.cellText(c, 5)}.join(u'\n');
    });
    for (const char* name : {"WC", "SA", "TOTAL"}) {
        const QString n = QString::fromLatin1(name);
        const int c = Grid_ColByName(g, n);
        Report_SetMemo(env, T + "_" + n + "_Title",
                       g.cellText(c, 0) + (n == u"WC" ? QStringLiteral("\n(%)") : QString()));
        Report_SetMemo(
            env, T + "_" + n + "_Data",
            QStringList{g.cellText(c, 1).trimmed(), g.cellText(c, 3).trimmed(), g.cellText(c, 5).trimmed()}.join(
                u'\n'));
    }
}

// The last batch prints in section 5 under its own number, so with three batches batch 3 is titled
// as 3 but fills the San7_5 memos.
void Report_BatchResult_Fill(TrialEnv& env, int k)
{
    const int n = env.N();
    const QString s = "San7_" + QString::number(k == n ? 5 : k);
    if (k == n) {
        Report_SetMemo(env, s + "_2_Title", "2). 제 " + QString::number(k) + " 시험배치 시험결과");
        Report_SetMemo(env, s + "_2_Title_eng", "Result on batch test " + QString::number(k));
    }
    QcGridModel* g = env.grids.beachi;
    const QList<std::pair<const char*, const char*>> cells = {
        {"_2_Slump1", "SLUMP1"}, {"_2_Slump2", "SLUMP2"}, {"_2_SlumpAvg", "SLUMP_AVG"}, {"_2_Kongki", "AIR"},
        {"_2_Sa", "SA_JOJUNG"},  {"_2_Worker", "WORKER"}, {"_2_Kita", "KITA"},          {"_2_Bigo", "BIGO"}};
    for (const auto& [memo, col] : cells) {
        // The last batch has no S/a adjustment to print, as no later batch is corrected from it.
        // The names are compared as QByteArray because comparing the pointers would not compare
        // the text.
        if (k == n && QByteArray(memo) == "_2_Sa")
            continue;
        Report_SetMemo(env, s + QString::fromLatin1(memo), Trial_Cell(g, QString::fromLatin1(col), k));
    }
}

void Report_BatchVolume_Fill(TrialEnv& env, double volume)
{
    // The volume is held in thousandths of the option's number and is turned back for printing:
    // 0.03 prints as "30ℓ".
    const QString text = pf("%2.0fℓ", volume * 1000);
    // Only the first line is replaced, so further lines of these memos stay.
    for (const char* m : {"San7_1_1_Litter", "San7_2_1_Litter", "San7_3_1_Litter", "San7_4_1_Litter", "San7_5_1_Litter",
                          "San8_1_2_Litter", "San8_2_2_Litter", "San8_3_2_Litter", "San11_2_Litter"})
        Report_MemoSetLine(env, QString::fromLatin1(m), text, 0);
}

void Report_TableMode_Spread(TrialEnv& env, const QString& P)
{
    for (const char* m : {"_Hangmok", "_Hangmok_eng", "_Kesan", "_Data1", "_Data2"})
        Report_SpreadLines(env, P + QString::fromLatin1(m));
}

// The first matching range wins: 45 gives 10, 60 gives 15, 180 gives 25, 550 gives 75 and 600
// gives 100. A value that no range covers, such as 65.5, falls through to the last return and gets
// 25.
double Slump_Tolerance(double slump)
{
    if (slump < 50)
        return 10;
    if (slump >= 50 && slump <= 65)
        return 15;
    if (slump >= 66 && slump < 500)
        return 25;
    if (slump >= 500 && slump < 600)
        return 75;
    if (slump >= 600 && slump <= 700)
        return 100;
    return 25;
}

// Writes only to the report and changes neither the state nor the grids. It needs a prepared
// state, because the criteria are read from the strength and season rows found there.
void Report_Header_Fill(TrialState& st)
{
    TrialEnv& env = *st.env;
    const MixSnapshot& s = st.snap();
    const KesanSettings& k = st.set();
    const TBeahapbi code = Beahapbi_Parse(st.beahapbi);
    Report_SetMemo(env, QStringLiteral("San1_Serkeno"), st.serkeCd);
    Report_SetMemo(env, QStringLiteral("San1_Kangdo"),
                   (st.beahapbi.contains(QStringLiteral("휨")) ? QStringLiteral("휨") : QString()) + numText(st.fc) +
                       " " + k.unit);
    Report_SetMemo(env, QStringLiteral("San1_Slump"),
                   QString::asprintf("%3.0f±%3.0f", st.slump, Slump_Tolerance(st.slump)) + " mm");
    Report_SetMemo(env, QStringLiteral("San1_chisu"), QString::number(st.size) + " mm");
    // The general criterion comes first; when it is blank, the air content belonging to the mix
    // code is printed.
    const QString airStd = s.Ilban_Kijun_Text(QStringLiteral("공기량기준")).trimmed();
    Report_SetMemo(env, QStringLiteral("San1_Air"), (airStd.isEmpty() ? code.AirStd : airStd) + " %");
    Report_SetMemo(env, QStringLiteral("San1_BKangdo_gb"), s.method);
    Report_SetMemo(env, QStringLiteral("San1_Wc_gb"), s.relation);
    Report_SetMemo(env, QStringLiteral("San1_Serke_dt"), env.header.serkeDt);
    Report_SetMemo(env, QStringLiteral("San1_Serkeja_nm"), env.header.serkejaNm);
    Report_SetMemo(env, QStringLiteral("San1_Con_gb"), env.header.conGb);
    Report_SetMemo(env, QStringLiteral("San1_B_Item_nm"), env.header.bItemNm);
    Report_SetMemo(env, QStringLiteral("San1_Remark"), env.header.remark);

    // A general S/a of 0 counts as not set, and the value of the strength row is printed instead.
    // The base water below follows the same rule.
    const double sa0 = s.Ilban_Kijun_Value(QStringLiteral("기준S/A"));
    Report_SetMemo(env, QStringLiteral("San2_Kijunsa"),
                   sa0 != 0 ? fmt(k.saFormat, sa0) : s.Kangdo_Kijun_Text(st.strengthRow, QStringLiteral("SA_VALUE")));
    Report_SetMemo(env, QStringLiteral("San2_Kijunwc"),
                   fmt(k.wcFormat, s.Ilban_Kijun_Value(QStringLiteral("기준W/C"))));
    const double w0 = s.Ilban_Kijun_Value(QStringLiteral("기준W"));
    Report_SetMemo(env, QStringLiteral("San2_Kijunw"),
                   w0 != 0 ? fmt(Trial_WaterFormat(st), w0)
                           : s.Kangdo_Kijun_Text(st.strengthRow, QStringLiteral("W_VALUE")));
    for (const auto& [memo, item] : {std::pair{"San2_KijunJoripYul", "기준조립률"},
                                     {"San2_KijunAir", "기준공기량"},
                                     {"San2_YoungJukAir", "용적공기량"},
                                     {"San2_SerkeAir", "설계공기량"},
                                     {"San2_Slump_Bj", "SLUMP보정값"}})
        Report_SetMemo(env, QString::fromLatin1(memo), s.Ilban_Kijun_Text(QString::fromUtf8(item)));
    Report_SetMemo(env, QStringLiteral("San2_Beahap_Gb"), s.beahapGb);
    Report_SetMemo(env, QStringLiteral("San2_BKangdo_Bj"),
                   s.Kejur_Kijun_Text(st.seasonRow, QStringLiteral("BKANGDO_VALUE")));
    Report_SetMemo(env, QStringLiteral("San2_W_Bj"), s.Kejur_Kijun_Text(st.seasonRow, QStringLiteral("W_VALUE")));
    Report_SetMemo(env, QStringLiteral("San2_BKangdo_bj_Danyee"), "(" + k.unit + ")");
    Report_SetMemo(env, QStringLiteral("San2_KKangdo_Danyee"), "(" + k.unit + ")");
    Report_SetMemo(env, QStringLiteral("San2_KKangdo"), s.kkangdo);
    Report_SetMemo(env, QStringLiteral("San2_KwanA_Title"), QStringLiteral("초기 관계식 A / B 값"));
    Report_SetMemo(env, QStringLiteral("San2_KwanB_Title"), QStringLiteral("최종 관계식 A / B 값"));
    // The criteria hold separate A and B values for W/C and C/W, and the relation's text picks the
    // pair. Any relation without "W/C" in it takes the C/W pair.
    auto baseAB = [&](const QString& relation) {
        const bool wc = relation.contains(QStringLiteral("W/C"));
        return s.Kangdo_Kijun_Text(st.strengthRow, wc ? QStringLiteral("WC_A_VALUE") : QStringLiteral("CW_A_VALUE")) +
               " / " +
               s.Kangdo_Kijun_Text(st.strengthRow, wc ? QStringLiteral("WC_B_VALUE") : QStringLiteral("CW_B_VALUE"));
    };
    // The modes take the pairs from different places. A specified mix prints the initial pair from
    // the header cells and the final one from the criteria; a trial prints the initial pair from
    // the criteria and the final one from the decided row, as that row stands at this moment.
    if (st.sibang()) {
        Report_SetMemo(env, QStringLiteral("San2_KwanA"),
                       Trial_Named(env.grids.in, QStringLiteral("CHOKI_A")) + " / " +
                           Trial_Named(env.grids.in, QStringLiteral("CHOKI_B")));
        Report_SetMemo(env, QStringLiteral("San2_KwanB"), baseAB(s.relation));
    } else {
        Report_SetMemo(env, QStringLiteral("San2_KwanA"), baseAB(st.relation));
        Report_SetMemo(env, QStringLiteral("San2_KwanB"),
                       Trial_Cell(env.grids.kuljung, QStringLiteral("KULJUNG_A_VALUE"), 1) + " / " +
                           Trial_Cell(env.grids.kuljung, QStringLiteral("KULJUNG_B_VALUE"), 1));
    }

    static const char* const cols[] = {"ITEM_KIJUN_NM", "PMILDO", "JORIPYUL", "YUL", "MITEMG_NM", "ITEM_NM", "REMARK"};
    // The material rows below are appended, so all columns have to be emptied before, or every run
    // would list the materials again.
    for (int c = 1; c <= 7; ++c) {
        Report_MemoClear(env, "San3_" + QString::number(c) + "_Data");
        Report_MemoClear(env, "San3_" + QString::number(c) + "_Data_eng");
    }
    static const std::pair<const char*, const char*> english[] = {{"시멘트", "cement"},    {"혼화재료", "binder"},
                                                                  {"잔골재", "sand"},      {"굵은골재", "coarse agg."},
                                                                  {"혼화제", "Admixture"}, {"사용수", "water"}};
    // Caption rows carry texts under KIHO too ("기호"); only material rows are listed. The English column has a line
    // for every material too, empty where no word is known, so that its rows stay in step.
    for (int row = s.items.firstRow(); row < s.items.rowCount(); ++row) {
        if (s.items.text(row, QStringLiteral("KIHO")).isEmpty())
            continue;
        for (int c = 1; c <= 7; ++c)
            Report_MemoAdd(env, "San3_" + QString::number(c) + "_Data",
                           s.items.text(row, QString::fromLatin1(cols[c - 1])));
        const QString name = s.items.text(row, QStringLiteral("ITEM_KIJUN_NM"));
        QString word;
        // The first word of the table that occurs in the name wins, so the order of the entries
        // decides when a name contains two of them.
        for (const auto& [korean, eng] : english)
            if (word.isEmpty() && name.contains(QString::fromUtf8(korean)))
                word = QString::fromLatin1(eng);
        Report_MemoAdd(env, QStringLiteral("San3_1_Data_eng"), word);
    }
    // The materials as the rows of a table, as high as its caption row, each name in the middle of its row.
    if (env.report) {
        // Without the caption object the row height falls back to 6 * 3.77953, about 22.68 report
        // units. All columns get the same height, or the rows would drift apart.
        const ReportComponent* caption = env.report->findObject(QStringLiteral("Page1Cap32"));
        const double row = caption ? caption->height : 6 * 3.77953;
        for (int c = 1; c <= 7; ++c) {
            ReportMemo_RowLines(*env.report, "San3_" + QString::number(c) + "_Data", row);
            ReportMemo_RowLines(*env.report, "San3_" + QString::number(c) + "_Data_eng", row);
        }
    }
}

// ---------------------------------------------------------------- the driver

bool Kesan_StatePrepare(TrialState& st)
{
    // Runs at the start of every step. The options are read before the first exit, but size,
    // strength, slump and the criteria rows are set only once the mix code has passed its check,
    // so a step must not go on after false.
    TrialEnv& env = *st.env;
    const MixSnapshot& s = st.snap();
    st.mats = env.set.mats;
    st.airCorrect = s.Cfg_Kijun_Value(kChamgo, QStringLiteral("배치공기량보정")) == kFix;
    st.airBehind = s.Cfg_Kijun_Value(kChamgo, QStringLiteral("공기량계산")).contains(QStringLiteral("뒤"));
    // Turns one option text into three flags: "S/a보정,W동일" corrects S/a but keeps W, so general and
    // sa become "보정함" and w becomes "보정안함".
    auto flags = [&](const QString& option, QString& general, QString& sa, QString& w) {
        const QString v = s.Cfg_Kijun_Value(kChamgo, option);
        if (v == u"S/a와W동일")
            general = sa = w = kNoFix;
        else if (v == u"S/a와W보정")
            general = sa = w = kFix;
        else if (v == u"S/a보정,W동일") {
            general = sa = kFix;
            w = kNoFix;
        } else {
            // An unknown or blank option leaves all three empty, which equals neither of the two
            // words.
            general = sa = w = QString();
        }
    };
    flags(QStringLiteral("단계별S/A,W보정"), st.stageGeneral, st.stageSa, st.stageW);
    flags(QStringLiteral("결정S/A,W보정"), st.decidedGeneral, st.decidedSa, st.decidedW);
    st.coarseKind = Kesan_CoarseKind(s);
    // Without stage corrections the four memos show dashes, four marks with a blank line between
    // them. An empty flag is treated like "보정안함" here.
    if (st.stageGeneral != kFix)
        for (const char* m : {"San8_2_1_Sa", "San8_2_1_W", "San8_3_1_Sa", "San8_3_1_W"}) {
            const QString name = QString::fromLatin1(m);
            Report_MemoClear(env, name);
            for (const char* l : {"--", "", "--", "", "--", "", "--"})
                Report_MemoAdd(env, name, QString::fromLatin1(l));
        }
    st.K = NamedTable::number(s.kkangdo);
    st.serkeCd = Trial_Named(env.grids.in, QStringLiteral("SERKE_CD"));
    st.beahapbi = Trial_Named(env.grids.in, QStringLiteral("BEAHAPBI"));
    st.method = Trial_Named(env.grids.in, QStringLiteral("BKANGDO_GB"));
    st.relation = Trial_Named(env.grids.in, QStringLiteral("WC_GB"));
    st.designMethod = s.method;
    st.designRelation = s.relation;
    // An incomplete header fails without a message. Only a mix code that is present but does not
    // pass the check is reported.
    if (st.serkeCd.isEmpty() || st.beahapbi.isEmpty() || st.method.isEmpty() || st.relation.isEmpty())
        return false;
    const BeahapbiCheck chk = Beahapbi_Check(s, st.beahapbi);
    if (!chk.ok)
        return Trial_Message(env, QStringLiteral("경고"), chk.message, true);
    st.size = chk.size;
    st.fc = chk.fc;
    st.slump = chk.slump;
    st.sizeRow = chk.sizeRow;
    st.strengthRow = chk.strengthRow;
    st.slumpRow = chk.slumpRow;
    st.seasonRow = Kesan_SeasonRow(s);
    // The option is divided by 1000 for the calculation: 30 becomes 0.03.
    st.batchVolume = s.Cfg_Kijun_Number(kChamgo, QStringLiteral("시험배치량")) / 1000;
    Report_BatchVolume_Fill(env, st.batchVolume);
    return true;
}

namespace {

bool stepInitial(TrialState& st)
{
    TrialEnv& env = *st.env;
    // The order is fixed: strength, W/C, S/a, then water, all working on the same state. The first
    // failure stops the chain, so no amounts are computed from a half-decided mix.
    if (!SH_Choki_BKangdo_Kesan(st, QStringLiteral("San4")) || !SH_Choki_Wc_Kesan(st, QStringLiteral("San5")) ||
        !SH_Choki_Sa_Kesan(st, QStringLiteral("San6")) || !SH_Choki_W_Kesan(st, QStringLiteral("San6")))
        return false;
    Report_SetMemo(env, QStringLiteral("San7_1"), mixLine(st));
    if (!Trial_Amounts(st, QStringLiteral("San7_1_1")))
        return false;
    // Fills the grid of batch 1 from the state, so it has to come after Trial_Amounts has computed
    // the slots.
    if (QcGridModel* g = env.jaeryo(QStringLiteral("B1Grid")))
        SH_MixRows_Fill(st, *g, 1);
    // In specified-mix mode the initial cells are left as they stand. In trial mode they are
    // written here, and the step of batch 1 and the later strength lookups read them back.
    if (!st.sibang()) {
        const KesanSettings& k = st.set();
        Trial_SetNamed(env.grids.choki, QStringLiteral("CHOKI_BKANGDO"), fmt(k.fcrFormat, st.fcr).trimmed());
        Trial_SetNamed(env.grids.choki, QStringLiteral("CHOKI_WC"), fmt(k.wcFormat, st.wc).trimmed());
        Trial_SetNamed(env.grids.choki, QStringLiteral("CHOKI_SA"), fmt(k.saFormat, st.sa).trimmed());
        Trial_SetNamed(env.grids.choki, QStringLiteral("CHOKI_W"), fmt(Trial_WaterFormat(st), st.water()).trimmed());
    }
    return true;
}

// The corrected S/a and W of batch k into its row of the batch grid.
void writeCorrected(TrialState& st, int k)
{
    TrialEnv& env = *st.env;
    // Has to follow SH_Beachi_Correct, since it stores whatever S/a and water the state holds.
    Trial_SetCell(env.grids.beachi, QStringLiteral("BOJUNG_SA"), k, fmt(st.set().saFormat, st.sa).trimmed());
    Trial_SetCell(env.grids.beachi, QStringLiteral("BOJUNG_W"), k, fmt(Trial_WaterFormat(st), st.water()).trimmed());
}

QcGridModel* batchGrid(TrialEnv& env, int k)
{
    return env.jaeryo("B" + QString::number(k) + "Grid");
}

bool stepBatch(TrialState& st, int k)
{
    TrialEnv& env = *st.env;
    // A trial batch without a first slump reading counts as not tested, so nothing is corrected
    // from it. A specified mix has no readings and goes on.
    if (!st.sibang() && Trial_CellValue(env.grids.beachi, QStringLiteral("SLUMP1"), k) == 0)
        return false;
    Report_BatchResult_Fill(env, k);
    // The state is new in every step, so the mix of this batch is fetched again: batch 1 from the
    // initial values, a later one from the unit row of its own grid, which the step before it
    // filled.
    if (k == 1) {
        st.wc = Trial_NamedValue(env.grids.choki, QStringLiteral("CHOKI_WC"));
        st.sa = Trial_NamedValue(env.grids.choki, QStringLiteral("CHOKI_SA"));
        st.setWater(Trial_NamedValue(env.grids.choki, QStringLiteral("CHOKI_W")));
    } else {
        QcGridModel* g = batchGrid(env, k);
        st.wc = Trial_CellValue(g, QStringLiteral("WC"), 1);
        st.sa = Trial_CellValue(g, QStringLiteral("SA"), 1);
        st.setWater(rowWater(g, 1));
    }
    // The strength is the same for all batches and is not kept in the batch grids, so it comes
    // from the initial values each time.
    st.fcr = Trial_NamedValue(env.grids.choki, QStringLiteral("CHOKI_BKANGDO"));
    // The correction found on batch k makes the mix of batch k + 1. With k = 2, the results of
    // batch 2 are read, the corrected values go into row 2, and the new mix goes to section San7_3
    // and to B3Grid.
    SH_Beachi_Correct(st, "San7_" + QString::number(k), k, st.sa, st.water());
    writeCorrected(st, k);
    Report_SetMemo(env, "San7_" + QString::number(k + 1), mixLine(st));
    if (!Trial_Amounts(st, "San7_" + QString::number(k + 1) + "_1"))
        return false;
    if (QcGridModel* g = batchGrid(env, k + 1))
        SH_MixRows_Fill(st, *g, 1);
    return true;
}

void stageTexts(TrialState& st, const QString& section, const QString& label, int row)
{
    TrialEnv& env = *st.env;
    // W/C and S/a are read from the stage grid but the water from the state, so the row must have
    // been filled from this same state just before.
    QcGridModel* d = env.jaeryo(QStringLiteral("DankeGrid"));
    const QString wc = Trial_Cell(d, QStringLiteral("WC"), row);
    Report_SetMemo(env, section + "_Wc", label + ". W/C 가 " + wc + " ％ 인 경우 배합설계");
    Report_SetMemo(env, section,
                   "W/C = " + wc + " ％  ," + "S/a = " + Trial_Cell(d, QStringLiteral("SA"), row) + " ％  ," +
                       "W = " + fmt(Trial_WaterFormat(st), st.water()) + " Kg/m3");
}

// Handles batch n - 1, whose correction gives the decided batch n, and derives the three W/C
// stages from it. With n = 4 it reads the results of batch 3, fills B4Grid and then DankeGrid.
bool stepDecidedBatch(TrialState& st, const QString& stepText)
{
    TrialEnv& env = *st.env;
    const KesanSettings& k = st.set();
    const int n = env.N();
    if (!st.sibang() && Trial_CellValue(env.grids.beachi, QStringLiteral("SLUMP1"), n - 1) == 0)
        return false;
    Report_BatchResult_Fill(env, n - 1);
    // The mix is read from the batch grid even when n - 1 is 1, unlike stepBatch, which starts
    // batch 1 from the initial values.
    QcGridModel* prev = batchGrid(env, n - 1);
    st.wc = Trial_CellValue(prev, QStringLiteral("WC"), 1);
    st.sa = Trial_CellValue(prev, QStringLiteral("SA"), 1);
    const double w = rowWater(prev, 1);
    // Zero water means that the step before has not filled this grid, or filled it without water,
    // so the calculation stops before correcting anything.
    if (w == 0)
        return Trial_Message(env, stepText, QStringLiteral("W 계산값이 0 입니다. 확인하세요"));
    st.fcr = Trial_NamedValue(env.grids.choki, QStringLiteral("CHOKI_BKANGDO"));
    st.setWater(w);
    SH_Beachi_Correct(st, "San7_" + QString::number(n - 1), n - 1, st.sa, st.water());
    writeCorrected(st, n - 1);
    const QString WF = Trial_WaterFormat(st);
    // The decided values are stored for a trial only; a specified mix keeps what its cells hold.
    if (!st.sibang()) {
        Trial_SetNamed(env.grids.last, QStringLiteral("LAST_WC"), fmt(k.wcFormat, st.wc).trimmed());
        Trial_SetNamed(env.grids.last, QStringLiteral("LAST_SA"), fmt(k.saFormat, st.sa).trimmed());
        Trial_SetNamed(env.grids.last, QStringLiteral("LAST_W"), fmt(WF, st.water()).trimmed());
        Trial_SetNamed(env.grids.last, QStringLiteral("LAST_BKANGDO"), fmt(k.fcrFormat, st.fcr).trimmed());
    }
    // The decided batch always prints in section 5, with its real number in the titles.
    const QString N = QString::number(n);
    Report_SetMemo(env, QStringLiteral("San7_5_Title"), "7-" + N + ". 제 " + N + " 시험배치");
    Report_SetMemo(env, QStringLiteral("San7_5_Title_Eng"), "Batch test " + N);
    Report_SetMemo(env, QStringLiteral("San7_5"), mixLine(st));
    if (!Trial_Amounts(st, QStringLiteral("San7_5_1")))
        return false;
    QcGridModel* last = batchGrid(env, n);
    if (last)
        SH_MixRows_Fill(st, *last, 1);

    QcGridModel* danke = env.jaeryo(QStringLiteral("DankeGrid"));
    if (!danke)
        return false;
    const double d = st.snap().Cfg_Kijun_Number(kChamgo, QStringLiteral("단계별W/C"));
    // The decided values are kept aside because the stage calculations below change the state.
    // With a W/C of 50 and a step of 5 the stages are 45, 50 and 55, in rows 1, 3 and 5 of
    // DankeGrid.
    const double wc0 = st.wc, sa0 = st.sa, w0 = st.water();
    // Stage S is the decided batch itself.
    SH_MixRows_Fill(st, *danke, 3);
    Report_SetMemo(env, QStringLiteral("San8_1_Title"),
                   "제" + N + " 시험배치 결과를 기준으로 하여 관계식 배합설계를 설정함");
    stageTexts(st, QStringLiteral("San8_1"), QStringLiteral("8-1"), 3);
    if (last) {
        Report_JTable_Fill(env, QStringLiteral("San8_1_1"), *last, 1);
        Report_JTable_Fill(env, QStringLiteral("San8_1_2"), *last, 2);
    }
    // Stage − and stage +, both from the decided batch.
    SH_Danke_Correct(st, QStringLiteral("San8_2_1"), w0, wc0 - d, wc0, sa0);
    st.wc = wc0 - d;
    if (!Trial_Amounts(st, QStringLiteral("San8_2_2")))
        return false;
    SH_MixRows_Fill(st, *danke, 1);
    stageTexts(st, QStringLiteral("San8_2"), QStringLiteral("8-2"), 1);
    // S/a and water go back to the decided batch, or the plus stage would build on the corrections
    // of the minus stage. W/C needs no reset because it is assigned outright below.
    st.sa = sa0;
    st.setWater(w0);
    SH_Danke_Correct(st, QStringLiteral("San8_3_1"), w0, wc0 + d, wc0, sa0);
    st.wc = wc0 + d;
    if (!Trial_Amounts(st, QStringLiteral("San8_3_2")))
        return false;
    SH_MixRows_Fill(st, *danke, 5);
    stageTexts(st, QStringLiteral("San8_3"), QStringLiteral("8-3"), 5);

    QStringList wcLines, saLines;
    for (int stage = 1; stage <= 3; ++stage) {
        // Stages 1, 2 and 3 have their unit amounts in rows 1, 3 and 5 of DankeGrid.
        const int row = 2 * stage - 1;
        const double wc = Trial_CellValue(danke, QStringLiteral("WC"), row);
        const double sa = Trial_CellValue(danke, QStringLiteral("SA"), row);
        // Two grids are involved: DankeGrid holds the stage mixes, while env.grids.danke has one
        // row per stage and also takes the strength readings. This copies W/C, S/a and water from
        // the first to the second.
        Trial_SetCell(env.grids.danke, QStringLiteral("WC"), stage, fmt(k.wcFormat, wc).trimmed());
        Trial_SetCell(env.grids.danke, QStringLiteral("SA"), stage, fmt(k.saFormat, sa).trimmed());
        Trial_SetCell(env.grids.danke, QStringLiteral("W"), stage, fmt(WF, rowWater(danke, row)).trimmed());
        wcLines << Trial_Cell(danke, QStringLiteral("WC"), row);
        saLines << Trial_Cell(danke, QStringLiteral("SA"), row);
    }
    Report_JTable_Fill3(env, QStringLiteral("San9_1"), *danke);
    Report_SetMemo(env, QStringLiteral("San9_2_Wc"), wcLines.join(u'\n'));
    Report_SetMemo(env, QStringLiteral("San9_2_Sa"), saLines.join(u'\n'));
    // A specified mix ends here, and the decided row is not written by this step.
    if (st.sibang())
        return true;
    if (!SH_Last_BKangdo_Kesan(st))
        return false;
    const MixSnapshot& s = st.snap();
    // The strength is the one SH_Last_BKangdo_Kesan has just left in the state; the other three
    // cells are copied from the criteria of the strength row.
    Trial_SetCell(env.grids.kuljung, QStringLiteral("KULJUNG_BKANGDO"), 1, fmt(k.fcrFormat, st.fcr).trimmed());
    Trial_SetCell(env.grids.kuljung, QStringLiteral("KULJUNG_PCHA"), 1,
                  s.Kangdo_Kijun_Text(st.strengthRow, QStringLiteral("PCHA_VALUE")));
    Trial_SetCell(env.grids.kuljung, QStringLiteral("KULJUNG_BKESU"), 1,
                  s.Kangdo_Kijun_Text(st.strengthRow, QStringLiteral("BKESU_VALUE")));
    Trial_SetCell(env.grids.kuljung, QStringLiteral("KULJUNG_AVG"), 1,
                  s.Kangdo_Kijun_Text(st.strengthRow, QStringLiteral("AVG_VALUE")));
    return true;
}

bool stepConfirm(TrialState& st)
{
    TrialEnv& env = *st.env;
    const KesanSettings& k = st.set();
    // Filled before the strength test, so the report gets its header even when the trial has no
    // strengths yet and the step stops.
    Report_Header_Fill(st);
    // Only the first stage is looked at: without its average strength a trial cannot be confirmed.
    if (!st.sibang() && Trial_CellValue(env.grids.danke, QStringLiteral("KANGDO_AVG"), 1) == 0)
        return false;
    const QString memo = QStringLiteral("San11_1");
    // The same order as for the initial mix: strength, W/C, S/a, water. All four are given the
    // memo San11_1, so its lines may be spread only after the last of them.
    if (!SH_Last_BKangdo_Kesan(st, memo) || !SH_Last_Wc_Kesan(st, memo) || !SH_Last_Sa_Kesan(st, memo) ||
        !SH_Last_W_Kesan(st, memo))
        return false;
    if (!Trial_Amounts(st, QStringLiteral("San11_2")))
        return false;
    Report_SpreadLines(env, memo);
    Trial_SetCell(env.grids.kuljung, QStringLiteral("KULJUNG_W"), 1, fmt(Trial_WaterFormat(st), st.water()).trimmed());
    Trial_SetCell(env.grids.kuljung, QStringLiteral("KULJUNG_SA"), 1, fmt(k.saFormat, st.sa).trimmed());
    Trial_SetCell(env.grids.kuljung, QStringLiteral("KULJUNG_C"), 1,
                  fmt(Trial_CementFormat(st), st.cat(Cat::Cement).total).trimmed());
    // The confirmed mix goes to SibangGrid in both modes. The printed table reads its values from
    // that grid, so the grid is filled first.
    if (QcGridModel* g = env.jaeryo(QStringLiteral("SibangGrid"))) {
        SH_MixRows_Fill(st, *g, 1);
        Report_SetMemo(env, QStringLiteral("San11_3_Wc_Title"), QStringLiteral("W/C"));
        Report_JTable_Fill(env, QStringLiteral("San11_3"), *g, 1);
    }
    // A specified mix hides pages 10 and 11 and skips the slump variants; a trial works them out
    // from the confirmed mix still in the state.
    if (st.sibang()) {
        Report_SetVisible(env, QStringLiteral("Page10"), false);
        Report_SetVisible(env, QStringLiteral("Page11"), false);
    } else if (QcGridModel* g = env.jaeryo(QStringLiteral("SlumpGrid"))) {
        SH_Slump_Kesan(st, *g);
    }
    Report_SetVisible(env, QStringLiteral("Page12"), env.N() == 5);
    Report_SetVisible(env, QStringLiteral("Page13"), env.N() == 5);
    return true;
}

// The batch number of a step text "제k배치"; 0 for any other text.
int batchNumber(const QString& step)
{
    if (!step.startsWith(u'제') || !step.endsWith(QStringLiteral("배치")))
        return 0;
    bool ok = false;
    // The first character and the last two are cut off: "제2배치" has 4 characters, so 1 is taken
    // from position 1 and gives 2. With nothing between them, or something that is no number, the
    // result is 0.
    const int k = step.mid(1, step.size() - 3).toInt(&ok);
    return ok ? k : 0;
}

} // namespace

bool SH_Kesan(TrialEnv& env, const QString& step)
{
    // Each step starts from a new state, so what it needs from earlier steps must be in the grids.
    // False means that the step could not run, for example because of an incomplete header or a
    // missing reading.
    TrialState st;
    st.env = &env;
    if (!Kesan_StatePrepare(st))
        return false;
    const int n = env.N();
    if (step == u"역산") {
        SH_Table_YeokKesan(st);
        return true;
    }
    if (step == u"배치역산") {
        SH_Beachi_YeokSan(st);
        return true;
    }
    if (step == u"초기결정")
        return stepInitial(st);
    if (step == u"확인배합")
        return stepConfirm(st);
    const int k = batchNumber(step);
    // With n = 4, batches 1 and 2 are plain corrections, 3 decides the mix and 4 only prints its
    // results. With n = 2 this branch is never taken and batch 1 already decides.
    if (k >= 1 && k < n - 1)
        return stepBatch(st, k);
    if (k == n - 1)
        return stepDecidedBatch(st, step);
    if (k == n) {
        // The last batch corrects nothing, so it is enough that its average slump is there before
        // the results are printed.
        if (!st.sibang() && Trial_CellValue(env.grids.beachi, QStringLiteral("SLUMP_AVG"), n) == 0)
            return false;
        Report_BatchResult_Fill(env, n);
        return true;
    }
    // An unknown step, or a batch number above n, does nothing and counts as success.
    return true;
}

void Chamgo_Beachi_gr_SlumpAvgKesan(TrialEnv& env, int row, const QString& modeWord)
{
    QcGridModel* g = env.grids.beachi;
    if (!g || row < 1 || row >= g->rowCount())
        return;
    const double s1 = Trial_CellValue(g, QStringLiteral("SLUMP1"), row);
    const double s2 = Trial_CellValue(g, QStringLiteral("SLUMP2"), row);
    // Only readings above 0 count, so a single reading is its own average: 180 and an empty cell
    // give 180, while 180 and 190 give 185. With no reading the average is 0.
    const int c = (s1 > 0 ? 1 : 0) + (s2 > 0 ? 1 : 0);
    double avg = 0;
    if (c > 0)
        avg = env.snap->Cfg_Kijun_Value(kChamgo, QStringLiteral("슬럼프평균소수점")) == u"정수5"
                  ? RoundByRule(50, (s1 + s2) / c)
                  : RoundDigits(1, (s1 + s2) / c);
    Trial_SetCell(g, QStringLiteral("SLUMP_AVG"), row, pf("%4.1f", avg));
    // In trial mode a new average runs the step named in the row at once. Any mode word suppresses
    // this, which SH_ReKesan uses because it runs the steps itself.
    if (modeWord.isEmpty() && !env.sibang())
        SH_Kesan(env, Trial_Cell(g, QStringLiteral("BEACHI_NM"), row));
}

void Chamgo_Danke_gr_AvgKesan(TrialEnv& env, int row)
{
    QcGridModel* g = env.grids.danke;
    if (!g || row < 1 || row >= g->rowCount())
        return;
    int n = int(env.snap->Cfg_Kijun_Number(kChamgo, QStringLiteral("강도시료수")));
    // A sample count that is missing or out of range means all nine strength columns.
    if (n <= 0 || n > 9)
        n = 9;
    double sum = 0;
    int c = 0;
    for (int i = 1; i <= n; ++i) {
        const double v = Trial_CellValue(g, "KANGDO" + QString::number(i), row);
        sum += v;
        // Empty cells do not pull the average down: 27, 29 and an empty cell give 56 / 2 = 28.
        if (v > 0)
            ++c;
    }
    const double avg = c > 0 ? sum / c : 0;
    const double K = NamedTable::number(env.snap->kkangdo);
    // The ratio uses the average before it is formatted: 28 against a strength of 24 gives 1.1667.
    // A strength of 0 gives 0 instead of a division by zero.
    const double ratio = K != 0 ? RoundDigits(4, avg / K) : 0;
    Trial_SetCell(g, QStringLiteral("KANGDO_AVG"), row, fmt(env.set.avgFormat, avg).trimmed());
    Trial_SetCell(g, QStringLiteral("KANGDOBI"), row, pf("%6.4f", ratio).trimmed());
    // The regression is handed only env, so the new average has to be in the grid before it runs.
    KwankeSik_Regress(env);
}

void Trial_Action(TrialEnv& env, const QString& action)
{
    // The results of the single steps are not checked here, so a step that fails, such as an
    // untested batch, does not keep the later ones from being tried.
    if (action == u"재계산" || action == u"역산안함") {
        SH_ReKesan(env, action);
    } else if (action == u"배치계산") {
        // "배치역산" runs in both modes here, unlike in SH_ReKesan, and it comes first because the
        // steps after it read the batch grid.
        SH_Kesan(env, QStringLiteral("배치역산"));
        SH_Kesan(env, QStringLiteral("초기결정"));
        for (int i = 1; i <= env.N(); ++i)
            SH_Kesan(env, Trial_Cell(env.grids.beachi, QStringLiteral("BEACHI_NM"), i));
        KwankeSik_Regress(env);
        SH_Kesan(env, QStringLiteral("확인배합"));
    } else if (action == u"관계식재계산") {
        KwankeSik_Regress(env);
        SH_Kesan(env, QStringLiteral("확인배합"));
    } else if (action == u"관계식") {
        KwankeSik_Regress(env);
    } else if (action == u"초기결정") {
        SH_Kesan(env, action);
    } else if (action.startsWith(QStringLiteral("슬럼프"))) {
        // The row number follows the word: "슬럼프2" gives 2, and "강도3" below gives 3. Text without a
        // number gives 0, which both functions reject as a row.
        Chamgo_Beachi_gr_SlumpAvgKesan(env, action.mid(3).toInt(), QString());
    } else if (action.startsWith(QStringLiteral("강도"))) {
        Chamgo_Danke_gr_AvgKesan(env, action.mid(2).toInt());
    }
}

void SH_ReKesan(TrialEnv& env, const QString& modeWord)
{
    // "재계산" also renews the slump averages and, for a specified mix, starts with both
    // back-calculations. Any other word leaves the readings and averages as they are and only runs
    // the steps.
    const bool again = modeWord == u"재계산";
    if (again && env.sibang()) {
        SH_Kesan(env, QStringLiteral("역산"));
        SH_Kesan(env, QStringLiteral("배치역산"));
    }
    SH_Kesan(env, QStringLiteral("초기결정"));
    for (int i = 1; i <= env.N(); ++i) {
        // The average is renewed before the step of the same batch, since the last batch tests it
        // and all of them print it. The mode word keeps the step from running twice.
        if (again)
            Chamgo_Beachi_gr_SlumpAvgKesan(env, i, QStringLiteral("출력안함"));
        SH_Kesan(env, Trial_Cell(env.grids.beachi, QStringLiteral("BEACHI_NM"), i));
    }
    // The batch steps have written the stage W/C values by now, so the regression comes after them
    // and before the confirmed mix.
    KwankeSik_Regress(env);
    SH_Kesan(env, QStringLiteral("확인배합"));
}

} // namespace mixdesign
