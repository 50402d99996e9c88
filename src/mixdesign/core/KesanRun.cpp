/*
 * Runs the mix calculation over the rows of a grid and picks the material columns a printed mix
 * shows. The run puts the values common to all rows into one context; for each accepted row it
 * blanks the old results, prepares the context, passes it through the steps in order and writes
 * the amounts back. The context carries state from step to step, so the steps cannot be reordered.
 * A failed step ends the whole run, while a row that cannot be started is only skipped.
 */
#include "mixdesign/core/KesanRun.h"

#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "mixdesign/core/MixColumns.h"
#include "widgets/core/QcGridModel.h"

namespace mixdesign {

namespace {

// Compared with upper-cased headers, so an entry in lower case would never match and its column
// would be wiped.
const QStringList kKeep = {QStringLiteral("REMARK"), QStringLiteral("GUBUN"), QStringLiteral("T_IN_CD")};

// Starts right of the code column, so the code and whatever stands left of it survive. A column
// without a header gets an empty name and is blanked too.
void clearResults(QcGridModel& t, int row, int codeCol)
{
    const QStringList& names = t.columnHeaders();
    for (int c = codeCol + 1; c < t.colCount(); ++c) {
        const QString name = c < names.size() ? UpperAscii(names[c]) : QString();
        if (!kKeep.contains(name))
            t.setCellText(c, row, QString());
    }
}

void writeResults(QcGridModel& t, int row, const RowContext& ctx)
{
    const KesanSettings& k = *ctx.set;
    Grid_SetFloatByCol(t, QStringLiteral("BKANGDO"), row, ctx.fcr, k.fcrFormat, QString());
    Grid_SetFloatByCol(t, QStringLiteral("WC"), row, ctx.wc, k.wcFormat, QString());
    Grid_SetFloatByCol(t, QStringLiteral("SA"), row, ctx.sa, k.saFormat, QString());
    // A slot without a column name has no place in the grid and is passed over, yet its amount
    // still enters the total.
    for (Cat c : {Cat::Cement, Cat::Water, Cat::Binder, Cat::Fine, Cat::Coarse, Cat::Admix}) {
        const MixCategory& cat = ctx.cat(c);
        for (int n = 1; n <= cat.size(); ++n)
            if (!cat[n].column.isEmpty())
                Grid_SetFloatByCol(t, cat[n].column, row, cat[n].amount, cat[n].format, QString());
    }
    Grid_SetFloatByCol(t, QStringLiteral("TOTAL"), row, Kesan_Total(ctx), QStringLiteral("%4.0f"), QString());
}

} // namespace

double Kesan_Total(const RowContext& ctx)
{
    double total = 0;
    for (Cat c : {Cat::Cement, Cat::Water, Cat::Binder, Cat::Fine, Cat::Coarse}) {
        const MixCategory& cat = ctx.cat(c);
        for (int n = 1; n <= cat.size(); ++n)
            total += cat[n].amount;
    }
    if (ctx.snap->Cfg_Kijun_Value(QStringLiteral("기본자료옵션설정"), QStringLiteral("재료량합계")) == u"AD포함함") {
        const MixCategory& ad = ctx.cat(Cat::Admix);
        for (int n = 1; n <= ad.size(); ++n)
            total += ad[n].amount;
    }
    return total;
}

bool Kesan_RunSteps(RowContext& ctx)
{
    // The short circuit keeps a later step from working on values an earlier one did not deliver.
    // The coarse aggregate and admixture steps run only after these six and cannot fail the row.
    if (!SB_BKangdo_Kesan(ctx) || !SB_Wc_Kesan(ctx) || !SB_Sa_Kesan(ctx) || !SB_W_Kesan(ctx) || !SB_C_Kesan(ctx) ||
        !SB_S_Kesan(ctx))
        return false;
    SB_G_Kesan(ctx);
    SB_AD_Kesan(ctx);
    return true;
}

KesanRunResult SB_AutoKesan(QcGridModel& t, const MixSnapshot& snap, const KesanSettings& set, const QString& mode,
                            RunSheets sheets, const std::function<void(int, const RowContext&)>& onRow)
{
    KesanRunResult res;
    const bool print = mode == u"자동출력";
    const int codeCol = Grid_ColByName(t, QStringLiteral("BEAHAPBI"));
    const int gubunCol = Grid_ColByName(t, QStringLiteral("GUBUN"));
    const int printCol = Grid_ColByName(t, QStringLiteral("출력"));
    const int designCol = Grid_ColByName(t, QStringLiteral("SERKE_CD"));
    if (codeCol < 0)
        return res;
    // A row belongs to the run when its GUBUN text equals these first two characters of the mode
    // name.
    const QString origin = snap.modeName.left(2);

    RowContext base;
    base.snap = &snap;
    base.set = &set;
    base.K = NamedTable::number(snap.kkangdo);
    base.method = snap.method;
    base.relation = snap.relation;
    base.coarseKind = Kesan_CoarseKind(snap);
    base.seasonRow = Kesan_SeasonRow(snap);
    base.wantSheet = sheets == RunSheets::All || print;

    RowContext ctx = base;
    int memoRow = -1; // the row whose worksheet the memo holds at the end
    for (int q = 1; q < t.rowCount(); ++q) {
        const QString code = t.cellText(codeCol, q);
        if (code.isEmpty() || (gubunCol >= 0 ? t.cellText(gubunCol, q) : QString()) != origin)
            continue;
        if (print && !(printCol >= 0 && t.isChecked(printCol, q)))
            continue;
        // Blanked before the row is checked, so a refused or failed row ends up empty instead of
        // showing old figures. Rows skipped above keep theirs.
        clearResults(t, q, codeCol);
        ctx.messages.clear();
        const bool covered = ctx.startRow(designCol >= 0 ? t.cellText(designCol, q) : QString(), code);
        res.messages += ctx.messages;
        ctx.messages.clear();
        if (!covered)
            continue;
        // Set before the steps run, so a failing row also becomes the one whose worksheet is
        // shown.
        memoRow = q;
        res.memoTouched = true;
        const bool ok = Kesan_RunSteps(ctx);
        if (base.wantSheet)
            res.memo = ctx.memo; // a later row's failed check leaves the memo as it is
        res.messages += ctx.messages;
        ctx.messages.clear();
        if (!ok) {
            res.stopped = true;
            break;
        }
        writeResults(t, q, ctx);
        ++res.count;
        res.rows << q;
        // The context is reused for the next row, so a callback must copy what it wants to keep.
        if (onRow)
            onRow(q, ctx);
    }
    if (memoRow >= 0 && !base.wantSheet) {
        // Worksheets were left out on the way; the memo's row is calculated once more with its worksheet.
        RowContext again = base;
        // Starting from the base gives the row a fresh context. Its messages are dropped, because
        // the first pass has already reported them.
        again.wantSheet = true;
        again.startRow(designCol >= 0 ? t.cellText(designCol, memoRow) : QString(), t.cellText(codeCol, memoRow));
        Kesan_RunSteps(again);
        res.memo = again.memo;
    }
    return res;
}

QList<ReportColumn> ReportColumns_FillTo13(const QList<ReportColumn>& cols, const QList<bool>& shown)
{
    QStringList names;
    for (const ReportColumn& c : cols)
        names << c.name;
    // Flags and columns are matched by position, so both lists need the same length and order.
    const QList<bool> filled = SlotColumns_FillTo13(names, shown);
    QList<ReportColumn> out;
    for (int i = 0; i < cols.size(); ++i)
        if (filled[i])
            out << cols[i];
    return out;
}

QList<ReportColumn> ReportColumns_Fill13(const QList<ReportColumn>& cols)
{
    QList<bool> shown;
    for (const ReportColumn& c : cols)
        shown << (c.inUse && NamedTable::number(c.value) != 0);
    return ReportColumns_FillTo13(cols, shown);
}

QList<ReportColumn> Kesan_ReportColumns(const QcGridModel& t, int row)
{
    QList<ReportColumn> cols;
    for (const QString& name : Mix_SlotColumns()) {
        const int c = Grid_ColByName(t, name);
        // Row 0 holds the captions, and tag 100 there marks a slot in use. Slot columns the grid
        // lacks are left out.
        if (c >= 0)
            cols.append({name, t.cellText(c, 0), t.cellText(c, row), t.cellTag(c, 0) == 100});
    }
    return ReportColumns_Fill13(cols);
}

} // namespace mixdesign
