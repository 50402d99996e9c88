/*
 * Fills report templates from grids, either as memo text or row by row through a data set. For the
 * mix table, MixTable_PrintRows copies the wanted rows into a data grid, MixTable_PrintedColumns
 * picks the material columns and MixTablePrint_Slots binds them to the template's slots. What ties
 * these together is the column name: it is the slot's data field, and MixTableDataSet finds the
 * cell by the same name. The other tabs need no data set, since each of their columns goes into
 * one memo as a block of lines.
 */
#include "mixdesign/design/core/MixPrints.h"

#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "mixdesign/core/MixColumns.h"
#include "report/core/Report.h"
#include "report/core/ReportMemos.h"
#include "widgets/core/QcGridModel.h"

#include <algorithm>

namespace mixdesign {

namespace {

// Upper bound of the loop in MixTablePrint_Slots; a printed column beyond this number gets no
// slot.
constexpr int kTemplateSlots = 27;

// The lines of a memo as one text, so that empty lines keep their place and the columns of a table stay in line.
void setLines(Report& report, const QString& memo, const QStringList& lines)
{
    // Clearing comes first, so a column without lines ends as an empty memo and not with the
    // template's own text.
    ReportMemo_Clear(report, memo);
    if (!lines.isEmpty())
        ReportMemo_SetText(report, memo, lines.join(u'\n'));
}

// The cells of a column from a row to the last row.
QStringList columnCells(const QcGridModel& g, const QString& column, int fromRow)
{
    // Empty cells are kept as empty strings. Line n of each memo filled from the same grid and
    // start row therefore belongs to the same grid row.
    QStringList out;
    for (int r = fromRow; r < g.rowCount(); ++r)
        out << Grid_GetCellByCol(g, column, r);
    return out;
}

} // namespace

QString MixTablePrint_File(const QString& kind, int usedColumns)
{
    // Takes the first two characters of the mode: "시방배합" with 14 columns gives "레미콘설계배합표(시방).fr3",
    // with 15 columns "레미콘설계배합표(시방)_가로.fr3".
    return QStringLiteral("레미콘설계배합표(") + kind.left(2) +
           (usedColumns >= 15 ? QStringLiteral(")_가로.fr3") : QStringLiteral(").fr3"));
}

QString BaseDataPrint_File()
{
    return QStringLiteral("레미콘시방배합기본자료.fr3");
}

QString ItemKijunPrint_File()
{
    return QStringLiteral("레미콘시방배합사용자재기준.fr3");
}

QString OptionsPrint_File()
{
    return QStringLiteral("레미콘시방배합설계옵션.fr3");
}

QString MixTablePrint_Title()
{
    return QStringLiteral("레미콘시방배합표");
}

QString TabPrint_Title(const QString& kind, const QString& what)
{
    return QStringLiteral("레미콘") + kind + what;
}

void MixPrint_Header(Report& report, const QcGridModel& summary, const QString& numberColumn)
{
    auto cell = [&summary](const char* column) { return Grid_GetCellByCol(summary, QString::fromUtf8(column), 1); };
    ReportMemo_SetText(report, QStringLiteral("SERKE_NO"), Grid_GetCellByCol(summary, numberColumn, 1));
    ReportMemo_SetText(report, QStringLiteral("BEAHAP_GB"), cell("BEAHAP_GB"));
    // Two cells share this memo, joined by a dash that stays even when both are empty.
    ReportMemo_SetText(report, QStringLiteral("KESAN_GB"), cell("BKANGDO_GB") + QStringLiteral("-") + cell("WC_GB"));
    ReportMemo_SetText(report, QStringLiteral("SERKE_DT"), cell("SERKE_DT"));
}

// ---- the mix table

QString MixTableDataSet_Name()
{
    return QStringLiteral("frxUserDataSet1_QCG_0001");
}

const QStringList& MixTableDataSet_Fields()
{
    // Built once, on the first call. The names must equal the grid's header names, because the
    // data set uses a field name directly as a column name.
    static const QStringList fields =
        QStringList{QStringLiteral("I_NO"), QStringLiteral("SERKE_CD"), QStringLiteral("BEAHAPBI"),
                    QStringLiteral("WC"), QStringLiteral("SA")} +
        Mix_SlotColumns() + QStringList{QStringLiteral("TOTAL")};
    return fields;
}

MixTableDataSet::MixTableDataSet(GridLookup lookup, const QString& userName, const QString& tickColumn)
    : ReportDataSet(userName, MixTableDataSet_Fields()), m_lookup(std::move(lookup)), m_tickColumn(tickColumn)
{
    // The handlers capture this, so they stay tied to this very object. A grid that cannot be
    // resolved yields empty text for its fields.
    walkRows(1, [this](int row, const QString& field) -> QVariant {
        const QcGridModel* g = grid();
        if (!g)
            return QString();
        return Grid_GetCellByCol(*g, field, row);
    });
    if (m_tickColumn.isEmpty())
        return;
    // Each move goes on in its direction past the unticked rows, never beyond the range (onward) or row 1 (back).
    auto skip = [this](ReportDataSet& d, int step) {
        // Suppose rows 1 to 4 with range end 5 and ticks on 1 and 4: a forward move that lands on
        // 2 runs on to 4. The next one lands on 5, which is the end count, and the loop leaves it
        // there.
        if (step > 0)
            while (d.tag < d.rangeEndCount && unticked(d.tag))
                ++d.tag;
        else
            while (d.tag > 1 && unticked(d.tag))
                --d.tag;
    };
    // Copies of the handlers in place after walkRows. The wrappers below replace the members, so
    // calling the members from inside them would recurse without end.
    const auto first = onFirst, next = onNext, prior = onPrior;
    onFirst = [first, skip](ReportDataSet& d) {
        first(d);
        skip(d, 1);
    };
    onNext = [next, skip](ReportDataSet& d) {
        next(d);
        skip(d, 1);
    };
    onPrior = [prior, skip](ReportDataSet& d) {
        prior(d);
        skip(d, -1);
    };
}

const QcGridModel* MixTableDataSet::grid() const
{
    // Resolved anew on each call, so description can be set after construction and may change
    // between prints.
    return m_lookup ? m_lookup(description) : nullptr;
}

bool MixTableDataSet::unticked(int row) const
{
    const QcGridModel* g = grid();
    // Without a grid, or for a row outside the data rows, nothing counts as unticked and the
    // cursor does not skip. The same holds below when the tick column is missing.
    if (!g || row < g->fixedRows() || row >= g->rowCount())
        return false;
    const int c = Grid_ColByName(*g, m_tickColumn);
    return c >= 0 && !g->isChecked(c, row);
}

QPair<QString, QString> MixTable_SerialRange(const QcGridModel& table)
{
    const int c = Grid_ColByName(table, QStringLiteral("I_NO"));
    double lo = 0, hi = 0;
    // Lets the first row seed both limits; starting from 0 would pull the minimum of 3, 5, 7 down
    // to 0. A table without data rows gives "0" and "0".
    bool any = false;
    for (int r = table.fixedRows(); r < table.rowCount(); ++r) {
        const double v = StrToFloatSafe(table.cellText(c, r));
        lo = any ? std::min(lo, v) : v;
        hi = any ? std::max(hi, v) : v;
        any = true;
    }
    return {QString::number(lo), QString::number(hi)};
}

void MixTable_PrintRows(const QcGridModel& table, double start, double end, QcGridModel& data)
{
    data.clear();
    data.setColCount(table.colCount());
    data.setColumnHeaders(table.columnHeaders());
    data.setFixedCols(0);
    // Row 0 has to exist before the copying starts, since each copied row is appended behind the
    // current last one.
    data.setRowCount(1);
    data.setFixedRows(1);
    const int c = Grid_ColByName(table, QStringLiteral("I_NO"));
    // Data rows only: the caption row is not a mix, whatever its caption reads as.
    for (int r = table.fixedRows(); r < table.rowCount(); ++r) {
        const double v = StrToFloatSafe(table.cellText(c, r));
        // Both limits are inclusive: with numbers 1, 2, 3, 4 and the range 2 to 3, the second and
        // third mixes land in rows 1 and 2 of the print grid.
        if (v < start || v > end)
            continue;
        const int to = data.rowCount();
        data.setRowCount(to + 1);
        for (int col = 0; col < table.colCount(); ++col)
            data.setCellText(col, to, table.cellText(col, r));
    }
    // Row 0 plus at least one row, so an empty range still leaves a line to print.
    data.setRowCount(std::max(2, data.rowCount()));
}

QList<ReportColumn> MixTable_PrintedColumns(const QcGridModel& table, int* used, SlotsInUse rule)
{
    QList<ReportColumn> cols;
    QList<bool> inUse;
    for (const QString& name : Mix_SlotColumns()) {
        const int c = Grid_ColByName(table, name);
        if (c < 0)
            continue;
        // Grows in step with cols, one flag per column found, because ReportColumns_FillTo13 gets
        // the two lists side by side. A slot column missing from the table enters neither.
        inUse << (rule == SlotsInUse::Shown ? !table.isColHidden(c) : table.cellTag(c, 0) == 100);
        cols.append({name, table.cellText(c, 0), QString(), inUse.last()});
    }
    // Counted before the filling up to 13, so the padding columns do not enter the number.
    if (used)
        *used = int(inUse.count(true));
    return ReportColumns_FillTo13(cols, inUse);
}

void MixTablePrint_Slots(Report& report, const QList<ReportColumn>& printed)
{
    // Slots count from 1, the list from 0. With 13 printed columns J13 takes printed[12], while
    // J14 to J27 are hidden and lose their caption and field, so nothing is left from an earlier
    // fill.
    for (int n = 1; n <= kTemplateSlots; ++n) {
        const QString label = QStringLiteral("J%1_LABEL").arg(n), data = QStringLiteral("J%1_DATA").arg(n);
        const bool shown = n <= printed.size();
        ReportObject_SetVisible(report, label, shown);
        ReportObject_SetVisible(report, data, shown);
        ReportMemo_SetText(report, label, shown ? printed[n - 1].caption : QString());
        ReportView_SetDataField(report, data, shown ? printed[n - 1].name : QString());
    }
}

// ---- base data, materials, options

void BaseDataPrint_Fill(Report& report, const BaseDataGrids& g)
{
    // One line per named column, read from row 1 of the general grid; the order of the names is
    // the order of the lines.
    auto items = [&](std::initializer_list<const char*> columns) {
        QStringList lines;
        for (const char* c : columns)
            lines << Grid_GetCellByCol(g.ilban, QString::fromUtf8(c), 1);
        return lines;
    };
    setLines(report, QStringLiteral("ibansahang1"),
             items({"기준W/C", "기준S/A", "기준W", "기준SLUMP", "기준조립률", "SLUMP보정값", "공기량기준"}));
    // The flexural coefficient is kept in the column "휨계수".
    setLines(report, QStringLiteral("ibansahang2"),
             items({"기준공기량", "설계공기량", "용적공기량", "휨계수", "계수", "내구성W/C", "수밀성W/C"}));

    struct Column
    {
        const char* memo;
        const QcGridModel& grid;
        const char* column;
        int fromRow;
    };
    // The strength grid is read from row 2 and the others from row 1, the same start rows that
    // KibonKijun_Docs uses for saving.
    const Column columns[] = {
        {"Sawbojung_sa", g.saW, "SA_VALUE", 1},       {"Sawbojung_w", g.saW, "W_VALUE", 1},
        {"slump_slump", g.slump, "SLUMP", 1},         {"slump_bojung", g.slump, "SA_VALUE", 1},
        {"Chisu_Chisu", g.chisu, "CHISU", 1},         {"Chisu_W", g.chisu, "W_VALUE", 1},
        {"Chisu_Sa", g.chisu, "SA_VALUE", 1},         {"Kejur_Kejur", g.kejur, "KEJUR_NM", 1},
        {"Kejur_ondo", g.kejur, "ONDO_VALUE", 1},     {"Kejur_bkangdo", g.kejur, "BKANGDO_VALUE", 1},
        {"Kejur_W", g.kejur, "W_VALUE", 1},           {"Kangdo_Kangdo", g.kangdo, "KANGDO", 2},
        {"Kangdo_sa", g.kangdo, "SA_VALUE", 2},       {"Kangdo_w", g.kangdo, "W_VALUE", 2},
        {"Kangdo_pcha", g.kangdo, "PCHA_VALUE", 2},   {"Kangdo_avg", g.kangdo, "AVG_VALUE", 2},
        {"Kangdo_bkesu", g.kangdo, "BKESU_VALUE", 2}, {"Kangdo_hkesu", g.kangdo, "HKESU_VALUE", 2},
        {"Kangdo_cw_a", g.kangdo, "CW_A_VALUE", 2},   {"Kangdo_cw_b", g.kangdo, "CW_B_VALUE", 2},
        {"Kangdo_wc_a", g.kangdo, "WC_A_VALUE", 2},   {"Kangdo_wc_b", g.kangdo, "WC_B_VALUE", 2},
        {"Kangdo_ad1", g.kangdo, "AD1_VALUE", 2},     {"Kangdo_ad2", g.kangdo, "AD2_VALUE", 2},
        {"Kangdo_ad3", g.kangdo, "AD3_VALUE", 2},     {"Kangdo_b1", g.kangdo, "B1_VALUE", 2},
        {"Kangdo_b2", g.kangdo, "B2_VALUE", 2},       {"Kangdo_b3", g.kangdo, "B3_VALUE", 2},
    };
    for (const Column& c : columns)
        setLines(report, QString::fromUtf8(c.memo), columnCells(c.grid, QString::fromUtf8(c.column), c.fromRow));
    // Has to follow the loop, which is where these two memos get their text.
    ReportMemo_SpreadLines(report, QStringLiteral("slump_slump"));
    ReportMemo_SpreadLines(report, QStringLiteral("slump_bojung"));
}

void ItemKijunPrint_Fill(Report& report, const QcGridModel& items)
{
    // Memo and column share one name, so a new column needs a memo of that name in the template.
    // The material rows start at row 2.
    for (const char* c : {"ITEM_KIJUN_NM", "MITEMG_NM", "ITEM_NM", "KIHO", "YUL", "HEESUK", "PMILDO", "JORIPYUL",
                          "SOSU", "DANGA", "REMARK"})
        setLines(report, QString::fromLatin1(c), columnCells(items, QString::fromLatin1(c), 2));
}

void OptionsPrint_Fill(Report& report, const QString& prefix, const QcGridModel& grid, const QString& sheetCaption,
                       bool labelsOnly)
{
    QList<QStringList> lines(grid.colCount());
    for (const QString& entry : grid.columnHeaders()) {
        TCellColRow tag;
        CellTag_Parse(entry, tag);
        // The label stands one column to the left of the value, so a cell in column 0 could have
        // none and is passed over.
        if (tag.Col < 1 || tag.Col >= grid.colCount() || tag.Row < 0)
            continue;
        // With prefix "Option1" and a named cell at column 3, row 2, the label from column 2 goes
        // to memo "Option12" and the value to "Option13".
        lines[tag.Col - 1] << grid.cellText(tag.Col - 1, tag.Row);
        if (!labelsOnly)
            lines[tag.Col] << grid.cellText(tag.Col, tag.Row);
    }
    // Runs over the full column count, so a memo whose column collected no lines is cleared as
    // well.
    for (int c = 0; c < grid.colCount(); ++c)
        setLines(report, prefix + QString::number(c), lines[c]);
    ReportMemo_SetText(report, prefix + QStringLiteral("Title"), QStringLiteral("◈ ") + sheetCaption);
}

} // namespace mixdesign
