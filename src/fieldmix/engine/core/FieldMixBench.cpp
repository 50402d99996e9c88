/*
 * Feeds the field-mix engine from grids whose cells are found by name, and keeps such grids as
 * text files. The layout sets the column names, row names and labels under which the calculation
 * later looks its values up, so a string changed on one side must be changed on the other. For a
 * specified row the calculation fills a new engine, runs it and writes the result texts into the
 * row below. A saved file holds sizes, widths and texts but no column or row names, so the layout
 * has to run before a load.
 */
#include "fieldmix/engine/core/FieldMixBench.h"

#include "fieldmix/engine/core/PAS_FCOMBIN.h"
#include "framework/core/GridAccess.h"
#include "framework/records/core/RecordLayout.h"
#include "widgets/core/QcGridModel.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace {

// Thrown by number() and caught in FieldMixBench_Calc, which spares the many reads there a check
// after each cell. It carries the trimmed cell text for the message.
struct NotANumber
{
    QString text;
};

double number(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t == QStringLiteral("-"))
        return 0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        throw NotANumber{t};
    return v;
}

QString cell(const QcGridModel& g, const QString& col, const QString& row)
{
    // A name the grid does not know reads as an empty text, which number() turns into 0. A
    // misspelt or renamed column therefore raises no error here.
    const int c = Grid_ColByName(g, col), r = Grid_RowByName(g, row);
    return c < 0 || r < 0 ? QString() : g.cellText(c, r);
}

QString named(QcGridModel& g, const QString& name)
{
    return Grid_GetNamed(g, name);
}

// The value right of a label in a row of label/value pairs.
QString rightOf(const QcGridModel& g, const QString& label)
{
    // The search runs row by row and stops at the first equal text, values included, so a label
    // must not turn up earlier as a value. The last column is skipped as a label place because
    // nothing stands right of it.
    for (int r = 0; r < g.rowCount(); ++r)
        for (int c = 0; c + 1 < g.colCount(); ++c)
            if (g.cellText(c, r) == label)
                return g.cellText(c + 1, r);
    // An absent label reads as 0 once number() has seen it.
    return {};
}

// Keeps a cell text within one tab-separated field of one line of a grid file; unescaped() is its
// exact reverse.
QString escaped(const QString& s)
{
    QString o = s;
    // Backslashes are doubled first. Done last, that step would also double the ones just written
    // for tabs and line ends, and a tab would come back as a backslash and a t.
    o.replace('\\', QStringLiteral("\\\\")).replace('\t', QStringLiteral("\\t")).replace('\n', QStringLiteral("\\n"));
    // QTextStream::readLine drops a carriage return before the line end, so an unescaped one at
    // the end of a row's last cell would be lost on loading.
    o.replace('\r', QStringLiteral("\\r"));
    return o;
}

// Works in one pass from left to right, because chained replaces could not tell an escaped
// backslash followed by a plain t from an escaped tab.
QString unescaped(const QString& s)
{
    QString o;
    for (int i = 0; i < s.size(); ++i) {
        // A lone backslash at the very end has nothing to escape and is kept as it is.
        if (s[i] != '\\' || i + 1 == s.size()) {
            o += s[i];
            continue;
        }
        const QChar n = s[++i];
        // Any other character after a backslash stands for itself, which is also how a doubled
        // backslash becomes one.
        o += n == 't' ? QChar('\t') : n == 'n' ? QChar('\n') : n == 'r' ? QChar('\r') : n;
    }
    return o;
}

} // namespace

QList<FieldMixBenchSheets> FieldMixBench_Calc(const FieldMixBenchGrids& g, QString* error)
{
    QList<FieldMixBenchSheets> out;
    QcGridModel& a = *g.a_gr;
    const int kindCol = Grid_ColByName(a, QStringLiteral("구분"));
    for (int i = 1; i < a.rowCount(); ++i) {
        // Field rows hold results, not input. Without this skip a row just written would be run
        // again as a specified mix.
        if (a.cellText(kindCol, i).contains(QStringLiteral("현장")))
            continue;
        try {
            // A new engine for each row, so no quantity, option or worksheet carries over from the
            // mix before.
            TFieldCOMBIN e;
            e.worksheets = true;
            for (int s = 0; s < fieldmix::kSlotCount; ++s) {
                const QString code = fieldmix::slotName(s);
                e.Input.Qty[s] = number(Grid_GetCellByCol(a, code, i));
                // The print symbols come from row 1 of e_gr whichever mix is run, so the mixes
                // share one set of symbols.
                e.LblInput.Slot[s] = Grid_GetCellByCol(*g.e_gr, code, 1);
            }
            for (int k = 0; k < 4; ++k) {
                const QString si = QStringLiteral("S%1").arg(k + 1), gi = QStringLiteral("G%1").arg(k + 1);
                // Fine aggregates stand in rows S1 to S4 and give a and c; coarse ones in rows G1
                // to G4 give b and d. Column C holds the moisture of both, which is why D is read
                // from "C" in a G row.
                e.AbcdInput.A[k] = number(cell(*g.f_GR, "A", si));
                e.LblInput.A_PRINT[k] = cell(*g.f_GR, "A_PRINT", si);
                e.AbcdInput.C[k] = number(cell(*g.f_GR, "C", si));
                e.LblInput.C_PRINT[k] = cell(*g.f_GR, "C_PRINT", si);
                e.AbcdInput.B[k] = number(cell(*g.f_GR, "B", gi));
                e.LblInput.B_PRINT[k] = cell(*g.f_GR, "B_PRINT", gi);
                e.AbcdInput.D[k] = number(cell(*g.f_GR, "C", gi));
                e.LblInput.D_PRINT[k] = cell(*g.f_GR, "C_PRINT", gi);
                e.AbcdInput.A_DECIMAL[k] = e.AbcdInput.B_DECIMAL[k] = e.AbcdInput.C_DECIMAL[k] =
                    e.AbcdInput.D_DECIMAL[k] = QStringLiteral("1");
                for (int j = 0; j < 4; ++j) {
                    const QString sg = QStringLiteral("SG%1").arg(j + 1);
                    // The first index is the aggregate's row, the second the SG column. With the
                    // test values, 3.9 in row S1 under SG2 becomes G_IN_S[0][1], and 2.3 in row G2
                    // under SG2 becomes S_IN_G[1][1].
                    e.AbcdInput.G_IN_S[k][j] = number(cell(*g.g_gr, sg, si));
                    e.AbcdInput.S_IN_G[k][j] = number(cell(*g.g_gr, sg, gi));
                }
            }
            // The columns of the water row do not follow the index: B holds the ratio of W1, A
            // that of W2 and C that of the recovered water, as the marks set in
            // FieldMixBench_Layout say.
            if (named(*g.C_GR, "WGRATE_YN").contains('W')) {
                e.MixPer.W_BI[0] = number(cell(*g.f_GR, "B", QStringLiteral("사용수비율")));
                e.MixPer.W_BI[1] = number(cell(*g.f_GR, "A", QStringLiteral("사용수비율")));
                e.MixPer.W_BI[2] = number(cell(*g.f_GR, "C", QStringLiteral("사용수비율")));
                e.MixPer.W_RATE = named(*g.D_GR, "WRATE_DECIMAL");
            }
            // The aggregate usage ratios and their rounding reach the engine under this correction
            // only; under another one the column may hold text that is no number without stopping
            // the run.
            if (named(*g.C_GR, "BJ1") == QStringLiteral("입도보정4")) {
                for (int k = 0; k < 4; ++k) {
                    e.MixPer.SG_BI[k] =
                        number(cell(*g.f_GR, QStringLiteral("골재비율"), QStringLiteral("S%1").arg(k + 1)));
                    e.MixPer.BG_BI[k] =
                        number(cell(*g.f_GR, QStringLiteral("골재비율"), QStringLiteral("G%1").arg(k + 1)));
                }
                e.MixPer.S_RATE = e.MixPer.G_RATE = named(*g.D_GR, "RATE_DECIMAL");
            }
            e.BJ1 = named(*g.C_GR, "BJ1");
            e.BJ2 = named(*g.C_GR, "BJ2");
            e.BJ3 = named(*g.C_GR, "BJ3");
            e.TN_DECIMALSIZE = named(*g.C_GR, "TN_DECIMALSIZE");
            e.DWBJ_YN = named(*g.C_GR, "DWBJ_YN");
            e.WC = named(*g.C_GR, "WC");
            e.M3 = named(*g.C_GR, "M3");
            e.BJ1_DECIMAL1 = named(*g.D_GR, "BJ1_DECIMAL1");
            e.BJ1_DECIMAL2 = named(*g.D_GR, "BJ1_DECIMAL2");
            e.BJ2_DECIMAL1 = named(*g.D_GR, "BJ2_DECIMAL1");
            e.BJ2_DECIMAL2 = named(*g.D_GR, "BJ2_DECIMAL2");
            e.RATE_DECIMAL = named(*g.D_GR, "RATE_DECIMAL");
            e.WRATE_DECIMAL = named(*g.D_GR, "WRATE_DECIMAL");
            // The bench's one unit-water rounding serves both steps.
            e.BJ3_DECIMAL1 = e.M3_DECIMAL1 = named(*g.D_GR, "SEND_M3_DECIAML");
            e.DWBJ_MIN = number(named(*g.C_GR, "DWBJ_MIN"));
            e.TN_MIN = number(named(*g.C_GR, "TN_MIN"));
            e.AD_WATER = 2;
            e.W_AD = QStringLiteral("AD재료량감량"); // whatever the option grid shows
            for (int n = 1; n <= 10; ++n)
                e.SetAdDilution(n, 1.0);
            e.M3_QTY = 1;
            // These four are found by their label in h_gr, so the label texts must stay the same
            // as those FieldMixBench_Layout writes.
            e.SG_MILDO = number(rightOf(*g.h_gr, QStringLiteral("잔골재밀도")));
            e.BG_MILDO = number(rightOf(*g.h_gr, QStringLiteral("굴은골재밀도")));
            e.ST_FM = number(rightOf(*g.h_gr, QStringLiteral("기준조립율")));
            e.SG_FM = number(rightOf(*g.h_gr, QStringLiteral("잔골재조립율")));
            e.Calc();

            // The worksheets are kept even when the specified row is the grid's last and has no
            // row below for its results.
            out.append({i, e.PicGrading, e.PicSurface, e.PicWater});
            if (i + 1 >= a.rowCount())
                continue;
            // The engine may leave a slot without a code, and its column is then not written
            // below, so old results are blanked first. Up to here a_gr is unchanged: a row refused
            // for a bad number leaves its field row as it was.
            for (int s = 0; s < fieldmix::kSlotCount; ++s)
                Grid_SetCellByCol(a, fieldmix::slotName(s), i + 1, QString());
            // Engine slots run C, W, B, S, G, AD, while the grid's columns have B before W; this
            // list follows the columns. If two slots carry the same code, the later one in the
            // list decides the cell.
            static const int order[] = {0,  1,  2,  6,  7,  8,  3,  4,  5,  9,  10, 11, 12, 13,
                                        14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};
            for (int k : order) {
                // W3 goes to its own column whatever code the engine gave that slot; the others go
                // to the column their code names.
                if (k == fieldmix::kW3) {
                    Grid_SetCellByCol(a, QStringLiteral("W3"), i + 1, e.ResultText.Slot[k]);
                    continue;
                }
                if (!e.SlotCode.Slot[k].isEmpty())
                    Grid_SetCellByCol(a, e.SlotCode.Slot[k], i + 1, e.ResultText.Slot[k]);
            }
        } catch (const NotANumber& bad) {
            // The worksheets of the rows already run are still returned, so the caller must look
            // at *error to learn that the run broke off.
            if (error)
                *error = QStringLiteral("'%1' is not a valid floating point value").arg(bad.text);
            return out;
        }
    }
    return out;
}

bool GridFile_Save(const QcGridModel& grid, const QString& fileName, QString* error)
{
    // QSaveFile writes to a temporary file and replaces the old one in commit(), so a save that
    // fails midway leaves the earlier file intact.
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, f.errorString());
        return false;
    }
    QTextStream ts(&f);
    ts << grid.colCount() << '\t' << grid.rowCount() << '\n';
    QStringList widths;
    for (int c = 0; c < grid.colCount(); ++c)
        widths << QString::number(grid.colWidth(c));
    ts << widths.join('\t') << '\n';
    for (int r = 0; r < grid.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.colCount(); ++c)
            cells << escaped(grid.cellText(c, r));
        ts << cells.join('\t') << '\n';
    }
    // The stream buffers its text. Without the flush, commit() could put a file in place that
    // lacks the last part.
    ts.flush();
    // commit() also reports errors of the earlier writes, which is why they are not checked one by
    // one.
    if (!f.commit()) {
        if (error)
            *error = QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, f.errorString());
        return false;
    }
    return true;
}

// Reads the whole file before it touches the grid, so on failure the grid keeps its contents.
bool GridFile_Load(QcGridModel& grid, const QString& fileName, QString* error)
{
    QFile f(fileName);
    auto fail = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, why);
        return false;
    };
    if (!f.open(QIODevice::ReadOnly))
        return fail(f.errorString());
    QTextStream ts(&f);
    const QStringList size = ts.readLine().split('\t');
    // An empty file ends here too: its first line splits into a single empty field.
    if (size.size() != 2)
        return fail(QStringLiteral("not a grid file"));
    const int cols = size[0].toInt(), rows = size[1].toInt();
    const QStringList widths = ts.readLine().split('\t');
    QList<QStringList> cells;
    for (int r = 0; r < rows; ++r) {
        // Fewer lines than the row count announces means a cut-off file. Lines beyond that count
        // are not read.
        if (ts.atEnd())
            return fail(QStringLiteral("not a grid file"));
        cells << ts.readLine().split('\t');
    }
    grid.beginUpdate();
    grid.setColCount(cols);
    grid.setRowCount(rows);
    // Columns without a stored width keep the one they have.
    for (int c = 0; c < cols && c < widths.size(); ++c)
        grid.setColWidth(c, widths[c].toInt());
    // Splitting came before unescaping, so a tab inside a cell cannot pass for a separator. A line
    // with too few fields fills its remaining cells with empty text.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            grid.setCellText(c, r, unescaped(cells[r].value(c)));
    grid.endUpdate();
    return true;
}

namespace {

// A label-value grid of three pairs of columns: the fields run down its rows, each with its label left of it, its
// choices and its first value in it.
GridLayout namedPairs(const QString& grid, int rows, int valueWidth, const QStringList& names,
                      const QStringList& labels, const QList<QStringList>& choices, const QStringList& firsts)
{
    // Names, labels, choices and first values belong together by position. The number of names
    // must fit three pairs of columns: 12 fields on 4 rows, or 9 on 3.
    GridLayout layout;
    layout.grid = grid;
    layout.rows = rows;
    layout.saveMarks = false; // the bench keeps whole grids in files
    layout.fields = recordLayout::headerFields(names, 1, 0, rows, 2, labels);
    for (int i = 0; i < layout.fields.size(); ++i) {
        FieldLayout& f = layout.fields[i];
        // A field with an empty choice list keeps the default editor and is typed in freely, as
        // DWBJ_MIN and TN_MIN are.
        f.items = choices.value(i);
        if (!f.items.isEmpty())
            f.editor = FieldEditor::Choice;
        f.text = firsts.value(i);
    }
    for (int c = 0; c < 6; ++c)
        layout.colWidths << (c % 2 == 0 ? 100 : valueWidth);
    return layout;
}

} // namespace

// Sets sizes, names and test values of the seven grids. The order of the rows matters to
// FieldMixBench_Calc as well as their names.
void FieldMixBench_Layout(const FieldMixBenchGrids& g)
{
    QStringList slotCodes;
    for (const char* s : {"C1", "C2", "C3", "B1",  "B2",  "B3",  "W1",  "W2",  "W3",  "S1",  "S2",  "S3",  "S4",  "G1",
                          "G2", "G3", "G4", "AD1", "AD2", "AD3", "AD4", "AD5", "AD6", "AD7", "AD8", "AD9", "AD10"})
        slotCodes << QString::fromLatin1(s);
    QcGridModel& a = *g.a_gr;
    a.setColCount(slotCodes.size() + 1);
    // One header row and four pairs: mix k is specified in row 2k-1 and its field mix stands in
    // row 2k, so mix 2 takes rows 3 and 4. FieldMixBench_Calc relies on the field row coming
    // directly below.
    a.setRowCount(9);
    a.setFixedRows(1);
    a.setFixedCols(1);
    a.setColumnHeaders(QStringList{QStringLiteral("구분")} + slotCodes);
    a.setCellText(0, 0, QStringLiteral("구분"));
    for (int c = 0; c < slotCodes.size(); ++c) {
        a.setCellText(c + 1, 0, slotCodes[c]);
        a.setColWidth(c + 1, 50);
    }
    for (int k = 1; k <= 4; ++k) {
        a.setCellText(0, 2 * k - 1, QStringLiteral("시방%1").arg(k));
        a.setCellText(0, 2 * k, QStringLiteral("현장%1").arg(k));
    }

    QcGridModel& e = *g.e_gr;
    e.setColCount(slotCodes.size() + 1);
    e.setRowCount(2);
    e.setFixedRows(1);
    e.setFixedCols(1);
    e.setColumnHeaders(QStringList{QStringLiteral("구분")} + slotCodes);
    e.setCellText(0, 1, QStringLiteral("출력기호"));
    const QStringList coarse = {QStringLiteral("25G"), QStringLiteral("40G"), QStringLiteral("20G"),
                                QStringLiteral("13G")};
    for (int c = 0; c < slotCodes.size(); ++c) {
        e.setCellText(c + 1, 0, slotCodes[c]);
        // The number in the code picks the size: G3 gives index 2 and so "20G". Other materials
        // print their own code.
        e.setCellText(c + 1, 1, slotCodes[c].startsWith('G') ? coarse[slotCodes[c].mid(1).toInt() - 1] : slotCodes[c]);
        e.setColWidth(c + 1, 50);
    }

    QcGridModel& h = *g.h_gr;
    h.setColCount(8);
    h.setRowCount(1);
    h.setFixedRows(0);
    h.setFixedCols(0);
    // Labels and values alternate, because rightOf() takes the cell directly right of a label.
    const QStringList hv = {
        QStringLiteral("잔골재밀도"), QStringLiteral("1.25"), QStringLiteral("굴은골재밀도"), QStringLiteral("4.0"),
        QStringLiteral("기준조립율"), QStringLiteral("1.34"), QStringLiteral("잔골재조립율"), QStringLiteral("2.22")};
    for (int c = 0; c < 8; ++c)
        h.setCellText(c, 0, hv[c]);

    const QStringList rowNames = {QString(), "S1", "S2", "S3", "S4",
                                  "G1",      "G2", "G3", "G4", QStringLiteral("사용수비율")};
    const QStringList rowLabels = {QStringLiteral("기호"),
                                   "S1",
                                   "S2",
                                   "S3",
                                   "S4",
                                   "25G",
                                   "40G",
                                   "20G",
                                   "13G",
                                   QStringLiteral("사용수 사용비율(%)")};
    // Shared by f_GR and g_gr. Rows are looked up by rowNames while the user sees rowLabels, so
    // the row shown as "25G" is addressed as "G1".
    auto aggregateRows = [&](QcGridModel& m, const QStringList& cols) {
        m.setColCount(cols.size());
        m.setRowCount(rowNames.size());
        m.setFixedRows(1);
        m.setFixedCols(2);
        m.setColumnHeaders(cols);
        m.setRowHeaders(rowNames);
        m.setColWidth(0, 0);
        for (int r = 0; r < rowLabels.size(); ++r)
            m.setCellText(1, r, rowLabels[r]);
        for (int c = 2; c < cols.size(); ++c)
            m.setColWidth(c, 60);
        m.setColWidth(1, 100);
        // Has to follow the loop, which gives this column 60 as well.
        m.setColWidth(cols.size() - 1, 80);
    };
    QcGridModel& f = *g.f_GR;
    aggregateRows(f, {QString(), QStringLiteral("기호"), "B_MARK", "B_PRINT", "B", "A_MARK", "A_PRINT", "A", "C_MARK",
                      "C_PRINT", "C", QStringLiteral("골재비율")});
    // A caption stands over the first column of its group of mark, symbol and value, so the
    // entries between are empty.
    const QStringList cap = {
        QString(), QString(), QStringLiteral("5mm체 통과율"), QString(), QString(), QStringLiteral("5mm체 남은율"),
        QString(), QString(), QStringLiteral("표면수(%)"),    QString(), QString(), QStringLiteral("골재사용비율(%)")};
    for (int c = 2; c < cap.size(); ++c)
        f.setCellText(c, 0, cap[c]);
    // The first aggregate's symbol has no number: the fine rows get a, a1, a2, a3, and the mark
    // reads "a =" for the first and "a1=" for the second.
    const QStringList idx = {QString(), "1", "2", "3"};
    for (int k = 0; k < 4; ++k) {
        const int s = 1 + k, gr = 5 + k;
        auto set = [&](const char* col, int row, const QString& t) { Grid_SetCellByCol(f, col, row, t); };
        set("B_MARK", gr, "b" + idx[k] + (k ? "=" : " ="));
        set("B_PRINT", gr, "b" + idx[k]);
        set("A_MARK", s, "a" + idx[k] + (k ? "=" : " ="));
        set("A_PRINT", s, "a" + idx[k]);
        set("C_MARK", s, "c" + idx[k] + (k ? "=" : " ="));
        set("C_PRINT", s, "c" + idx[k]);
        set("C_MARK", gr, "d" + idx[k] + (k ? "=" : " ="));
        set("C_PRINT", gr, "d" + idx[k]);
    }
    Grid_SetCellByCol(f, "B_MARK", 9, QStringLiteral("W1비율"));
    Grid_SetCellByCol(f, "A_MARK", 9, QStringLiteral("W2비율"));
    Grid_SetCellByCol(f, "C_MARK", 9, QStringLiteral("회수수비율"));
    // Rows 1 to 4 are S1 to S4 and rows 5 to 8 are G1 to G4, so {"B", 6, "0.5"} is the 5 mm value
    // of G2.
    const struct
    {
        const char* col;
        int row;
        const char* v;
    } tests[] = {{"A", 1, "4.5"}, {"A", 2, "0.6"}, {"B", 5, "1.4"}, {"B", 6, "0.5"}, {"B", 7, "1.6"},
                 {"C", 1, "1.7"}, {"C", 2, "1.7"}, {"C", 5, "1"},   {"C", 6, "1"},   {"C", 7, "1"}};
    for (const auto& t : tests)
        Grid_SetCellByCol(f, t.col, t.row, QString::fromLatin1(t.v));

    QcGridModel& x = *g.g_gr;
    QStringList xcols = {QString(), QStringLiteral("기호")};
    for (int k = 1; k <= 4; ++k)
        xcols << QStringLiteral("SG%1_MARK").arg(k) << QStringLiteral("SG%1_PRINT").arg(k)
              << QStringLiteral("SG%1").arg(k);
    xcols << "C_MARK"
          << "C_PRINT"
          << "C" << QStringLiteral("골재비율");
    aggregateRows(x, xcols);
    for (int i = 1; i <= 4; ++i)
        for (int k = 1; k <= 4; ++k) {
            // Row i names what S i contains of G k, and the row four further down what G i
            // contains of S k: for i = 1 and k = 2 these are "S1속G2" and "G1속S2".
            Grid_SetCellByCol(x, QStringLiteral("SG%1_MARK").arg(k), i, QStringLiteral("S%1속G%2").arg(i).arg(k));
            Grid_SetCellByCol(x, QStringLiteral("SG%1_MARK").arg(k), 4 + i, QStringLiteral("G%1속S%2").arg(i).arg(k));
        }
    Grid_SetCellByCol(x, "SG1_MARK", 9, QStringLiteral("W1비율"));
    Grid_SetCellByCol(x, "SG3_MARK", 9, QStringLiteral("W3비율"));
    Grid_SetCellByCol(x, "C_MARK", 9, QStringLiteral("회수수비율"));
    Grid_SetCellByCol(x, "SG2", 1, QStringLiteral("3.9"));
    Grid_SetCellByCol(x, "SG2", 2, QStringLiteral("4.2"));
    Grid_SetCellByCol(x, "SG2", 6, QStringLiteral("2.3"));

    recordLayout::layOutHeader(FieldMixBench_OptionGrid(), *g.C_GR);
    recordLayout::layOutHeader(FieldMixBench_RoundingGrid(), *g.D_GR);
}

const GridLayout& FieldMixBench_OptionGrid()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The choice texts are passed to the engine as they stand, so rewording one changes which
    // formula is asked for.
    static const GridLayout g =
        namedPairs(QStringLiteral("C_GR"), 4, 150,
                   {"BJ1", "BJ2", "BJ3", "W_AD", "M3", "TOTAL_AD", "DWBJ_YN", "DWBJ_MIN", "WGRATE_YN", "WC",
                    "TN_DECIMALSIZE", "TN_MIN"},
                   {"입도보정계산식", "표면수보정계산식", "단위수량보정계산식", "W에AD재료량감량", "m3계산순서",
                    "단위용적질량계산시AD량", "회수수보정유무", "회수수보정최소기준", "W및골재사용비율",
                    "W/C또는W/B사용", "통과율,남은율비율소수점", "남은율,통과율차최소기준"},
                   {{"입도보정1",   "입도보정2",   "입도보정3",   "입도보정4",   "입도보정5",   "입도보정5-2",
                     "입도보정6",   "입도보정7-1", "입도보정7-2", "입도보정8-1", "입도보정8-2", "입도보정8-3",
                     "입도보정9-1", "입도보정9-2", "입도보정9-3", "입도보정9-4", "입도보정9-5", "입도보정9-6",
                     "입도보정10",  "입도보정11",  "학회권장식",  "입도보정안함"},
                    {"표면수단식1", "표면수단식2", "표면수단식3", "표면수복식1", "표면수복식2", "표면수복식3"},
                    {"입도보정재료 x 표면수", "표면수보정재료 - 시방배합재료", "표면수보정재료 - 입도보정재료",
                     "표면수보정재료 x 표면수"},
                    {"적용안함", "AD재료량감량"},
                    {"1㎥계산후 x ㎥수", "시방배합재료 x ㎥후계산"},
                    {"혼화제포함안함", "혼화제포함함"},
                    {"보정함", "보정안함"},
                    {},
                    {"모두설정안함", "모두설정함", "골재사용비율만설정함", "W사용비율만설정함"},
                    {"W/C사용", "W/(C+B)", "W/C2"},
                    {"1자리버림", "2자리버림", "3자리버림"},
                    {}},
                   {"입도보정1", "표면수단식1", "입도보정재료 x 표면수", "AD재료량감량", "1㎥계산후 x ㎥수",
                    "혼화제포함함", "보정함", "", "모둘설정함", "W/C사용", "2자리", ""});
    return g;
}

const GridLayout& FieldMixBench_RoundingGrid()
{
    static const GridLayout g = [] {
        // The nine roundings share one list, whose empty first entry lets a rounding be left
        // unset.
        const QStringList roundings = {QString(), "정수", "1자리", "2자리", "3자리", "올림", "버림"};
        // The names are lookup keys: "SEND_M3_DECIAML" has to stay spelled as FieldMixBench_Calc
        // asks for it.
        return namedPairs(QStringLiteral("D_GR"), 3, 120,
                          {"BJ1_DECIMAL1", "BJ1_DECIMAL2", "BJ2_DECIMAL1", "BJ2_DECIMAL2", "BJ3_DECIMAL1",
                           "M3_DECIMAL1", "RATE_DECIMAL", "WRATE_DECIMAL", "SEND_M3_DECIAML"},
                          {"입도보정계산시", "입도보정계산후", "표면수보정계산시", "표면수보정계산후",
                           "단위수량보정계산후", "단위m3를m3계산시", "골재사용비율계산시", "사용수사용비율계산시",
                           "단위수량보정계산후"},
                          QList<QStringList>(9, roundings), QStringList(9, QStringLiteral("1자리")));
    }();
    return g;
}
