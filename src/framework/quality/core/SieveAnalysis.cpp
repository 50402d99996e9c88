/*
 * Builds, fills and calculates the sieve table held in a QcGridModel, and reads a material's sieve
 * set from the database. Sieve_GridInit must run first, because it names the columns by which the
 * other functions find their cells. SieveSet_Read then supplies rows for Sieve_Fill, which also
 * places the modulus row, and Sieve_Calc derives the remaining figures from the masses. The grid
 * itself is the only state between calls: the sieve code, the read-only flag of the mass cell and
 * the text "조립률" tell the row kinds apart for calculation, editing and shading.
 */
#include "framework/quality/core/SieveAnalysis.h"

#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "framework/core/Utilities.h"
#include "qcdb/core/QcDatabase.h"
#include "widgets/core/QcGridModel.h"

using namespace Qt::StringLiterals;

namespace {

// The columns every member names alike, in grid order; the four member-named ones are filled in by position.
struct ColumnSpec
{
    const char16_t* name; // nullptr: one of the member-named columns
    const char16_t* caption;
    int width;    // 0 hidden
    bool twoRows; // caption merged over both header rows
};

// Positions of the nullptr names in kColumns. Moving a column there means changing these too, or
// columnName would hand a member's name to the wrong column.
enum MemberCol { CodeCol = 0, MaxCol = 3, MinCol = 4, MassCol = 9 };

const ColumnSpec kColumns[] = {
    {nullptr, u"체번호", 0, false},
    {u"ORD", u"ORD", 0, false},
    {u"로그", u"로그", 0, false},
    {nullptr, u"최대", 0, false},
    {nullptr, u"최소", 0, false},
    {u"그래프상", u"그래프상", 0, false},
    {u"그래프하", u"그래프하", 0, false},
    {u"체크기", u"체크기\r\r(mm)", 64, true},
    {u"JORIP", u"", 20, true},
    {nullptr, u"남은량\r\r(g)", 64, true},
    {u"통과량", u"통과량\r\r(g)", 64, true},
    {u"남은량누계", u"남은량\r\r누계(g)", 64, true},
    {u"남은율", u"남은율\r\r누계(%)", 64, true},
    {u"통과율", u"통과율\r\r(%)", 64, true},
    {u"규격범위", u"규격범위", 72, true},
    {u"사용유무", u"", 0, false},
    {u"그래프", u"", 510, true},
};
constexpr int kColumnCount = int(std::size(kColumns));
constexpr int kMinRows = 20;

QString columnName(const SieveGridNames& names, int index)
{
    switch (index) {
    case CodeCol:
        return names.code;
    case MaxCol:
        return names.rMax;
    case MinCol:
        return names.rMin;
    case MassCol:
        return names.mass;
    default:
        return QString::fromUtf16(kColumns[index].name);
    }
}

// A cell read for a sum: empty is 0, a text that is not a number is skipped (also 0).
double cellNumber(const QcGridModel& g, int col, int row)
{
    bool ok = false;
    const double v = g.cellText(col, row).trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

// Column indexes looked up once per call, so that the row loops need not search by name. The graph
// column is left out, so complete() can hold without it and Sieve_Fill checks for it separately.
struct Cols
{
    int code, mass, rMax, rMin, name, jorip, passMass, cumMass, cumPct, passPct, range, uyn, ord, log, up, down;
    Cols(const QcGridModel& g, const SieveGridNames& n)
        : code(Grid_ColByName(g, n.code)), mass(Grid_ColByName(g, n.mass)), rMax(Grid_ColByName(g, n.rMax)),
          rMin(Grid_ColByName(g, n.rMin)), name(Grid_ColByName(g, u"체크기"_s)), jorip(Grid_ColByName(g, u"JORIP"_s)),
          passMass(Grid_ColByName(g, u"통과량"_s)), cumMass(Grid_ColByName(g, u"남은량누계"_s)),
          cumPct(Grid_ColByName(g, u"남은율"_s)), passPct(Grid_ColByName(g, u"통과율"_s)),
          range(Grid_ColByName(g, u"규격범위"_s)), uyn(Grid_ColByName(g, u"사용유무"_s)),
          ord(Grid_ColByName(g, u"ORD"_s)), log(Grid_ColByName(g, u"로그"_s)), up(Grid_ColByName(g, u"그래프상"_s)),
          down(Grid_ColByName(g, u"그래프하"_s))
    {}
    bool complete() const
    {
        for (int c :
             {code, mass, rMax, rMin, name, jorip, passMass, cumMass, cumPct, passPct, range, uyn, ord, log, up, down})
            if (c < 0)
                return false;
        return true;
    }
};

// Ignores a column that was not found (-1) and a row outside the grid.
void set(QcGridModel& g, int col, int row, const QString& text)
{
    if (col >= 0 && row >= 0 && row < g.rowCount())
        g.setCellText(col, row, text);
}

} // namespace

SieveGridNames SieveGridNames::fieldNames()
{
    // The values follow the declaration order of the struct: code, mass, maximum, minimum.
    // verdictLabel is not listed and so keeps its default.
    return {QStringLiteral("SIEVE_CD"), QStringLiteral("SIEVE_AMT"), QStringLiteral("R_MAX"), QStringLiteral("R_MIN")};
}

SieveGridNames SieveGridNames::processNames()
{
    SieveGridNames n = fieldNames();
    n.verdictLabel.clear();
    return n;
}

void Sieve_GridInit(QcGridModel& c_gr, const SieveGridNames& names)
{
    c_gr.beginUpdate();
    c_gr.clear();
    c_gr.setColCount(kColumnCount);
    c_gr.setRowCount(3);
    c_gr.setFixedRows(2);
    c_gr.setFixedCols(0);
    QStringList headers;
    for (int i = 0; i < kColumnCount; ++i) {
        // The header is the lookup name, whereas row 0 holds the visible caption. SieveCell_Shade
        // compares these names, so a changed caption does no harm but a changed name does.
        headers << columnName(names, i);
        c_gr.setCellText(i, 0, QString::fromUtf16(kColumns[i].caption));
        c_gr.setColWidth(i, kColumns[i].width);
        if (kColumns[i].twoRows)
            c_gr.mergeCells(i, 0, 1, 2);
    }
    c_gr.setColumnHeaders(headers);
    c_gr.endUpdate();
}

int Sieve_PanRow(const QcGridModel& c_gr)
{
    const int name = Grid_ColByName(c_gr, u"체크기"_s);
    if (name < 0)
        return -1;
    for (int r = 2; r < c_gr.rowCount(); ++r)
        if (c_gr.cellText(name, r).contains(u"조립률"))
            return r - 1;
    return -1;
}

void Sieve_Fill(QcGridModel& c_gr, const SieveGridNames& names, const qcdb::RowSet& rows, const QString& verdict)
{
    const Cols c(c_gr, names);
    if (!c.complete())
        return;
    c_gr.beginUpdate();
    // Merges go first because their extent depends on the previous number of rows. Cutting to
    // three rows still leaves row 2 with its old text and perhaps a locked mass cell, so both are
    // reset by hand.
    c_gr.clearMerges();
    c_gr.setRowCount(3);
    for (int col = 0; col < c_gr.colCount(); ++col) {
        c_gr.setCellText(col, 2, QString());
        c_gr.setReadOnly(col, 2, false);
    }
    // kColumns is indexed by grid column here, so the grid must have the column count and order
    // that Sieve_GridInit gave it.
    for (int col = 0; col < c_gr.colCount(); ++col)
        if (kColumns[col].twoRows)
            c_gr.mergeCells(col, 0, 1, 2);

    int row = 2;
    for (int i = 0; i < rows.size(); ++i, ++row) {
        if (row >= c_gr.rowCount())
            c_gr.addRow();
        // The order number also marks the pan: a row whose ORDNO equals kPanSieveCode is captioned
        // "PAN" whatever its SIEVE_NM says.
        const QString ordNo = rows.text(i, "ORDNO");
        // The limits are also joined for display: 90 and 100 give "90 - 100", while equal limits,
        // including two empty ones, are shown once.
        const QString rMax = rows.text(i, "R_MAX");
        const QString rMin = rows.text(i, "R_MIN");
        set(c_gr, c.code, row, rows.text(i, "SIEVE_CD"));
        set(c_gr, c.ord, row, ordNo);
        set(c_gr, c.log, row, rows.text(i, "LOGNO"));
        set(c_gr, c.rMax, row, rMax);
        set(c_gr, c.rMin, row, rMin);
        set(c_gr, c.up, row, rows.text(i, "GUP"));
        set(c_gr, c.down, row, rows.text(i, "GDOWN"));
        set(c_gr, c.name, row,
            ordNo == QLatin1String(kPanSieveCode) ? QStringLiteral("PAN") : rows.text(i, "SIEVE_NM"));
        set(c_gr, c.jorip, row, rows.text(i, "JORIP"));
        set(c_gr, c.mass, row, rows.text(i, "SIEVE_AMT"));
        set(c_gr, c.range, row, rMin == rMax ? rMin : rMin + " - " + rMax);
        const QString uyn = rows.text(i, "UYN");
        set(c_gr, c.uyn, row, uyn);
        // SieveCell_CanEdit and SieveCell_Shade read this flag later, so it carries the "not in
        // use" state. The pan's empty UYN from SieveSet_Read leaves its mass open to typing.
        c_gr.setReadOnly(c.mass, row, uyn == u"N");
    }
    if (row >= c_gr.rowCount())
        c_gr.addRow();
    set(c_gr, c.name, row, QStringLiteral("조립률"));
    set(c_gr, c.cumPct, row, names.verdictLabel);
    set(c_gr, c.passPct, row, verdict);
    const int modulusRow = row;
    if (c_gr.rowCount() < kMinRows)
        c_gr.setRowCount(kMinRows);
    // Joins the eight visible columns from the sieve size to the limit range into one blank block
    // under the modulus row. With nine records the modulus row is 11, and rows 12 to 19 are merged
    // (20 - 11 - 1 = 8).
    if (modulusRow + 1 < c_gr.rowCount())
        c_gr.mergeCells(c.name, modulusRow + 1, 8, c_gr.rowCount() - modulusRow - 1);
    const int graph = Grid_ColByName(c_gr, u"그래프"_s);
    if (graph >= 0)
        c_gr.mergeCells(graph, 0, 1, c_gr.rowCount() - 1);
    c_gr.endUpdate();
}

void Sieve_PasteMasses(QcGridModel& c_gr, const SieveGridNames& names, const qcdb::RowSet& rows)
{
    const int code = Grid_ColByName(c_gr, names.code);
    const int mass = Grid_ColByName(c_gr, names.mass);
    if (code < 0 || mass < 0)
        return;
    // Masses go in even where the cell is read-only, and a code the grid lacks is passed over. The
    // derived columns keep their old figures until Sieve_Calc runs.
    for (int i = 0; i < rows.size(); ++i) {
        const QString sieve = rows.text(i, "SIEVE_CD");
        for (int r = 2; r < c_gr.rowCount(); ++r) {
            if (c_gr.cellText(code, r) == sieve) {
                c_gr.setCellText(mass, r, rows.text(i, "SIEVE_AMT"));
                break;
            }
        }
    }
}

bool SieveCell_CanEdit(const QcGridModel& c_gr, const SieveGridNames& names, int col, int row)
{
    if (row < 2 || row >= c_gr.rowCount())
        return false;
    const int name = Grid_ColByName(c_gr, u"체크기"_s);
    const bool modulusRow = name >= 0 && c_gr.cellText(name, row) == u"조립률";
    if (col == Grid_ColByName(c_gr, names.mass)) {
        // Filler rows carry no sieve code, so this test keeps them closed to typing. The
        // const_cast is there only to read the flag through props.
        const int code = Grid_ColByName(c_gr, names.code);
        return !modulusRow && code >= 0 && !c_gr.cellText(code, row).isEmpty() &&
               !const_cast<QcGridModel&>(c_gr).props(col, row)->readOnly;
    }
    // On the modulus row this column holds the grading verdict instead of a percentage, hence the
    // one row where it opens.
    if (col == Grid_ColByName(c_gr, u"통과율"_s))
        return modulusRow;
    return false;
}

QColor CellShade_Colour(CellShade shade)
{
    switch (shade) {
    case CellShade::Grey:
        return QColor(210, 211, 216);
    case CellShade::Current:
        return QColor(0, 255, 255);
    case CellShade::Normal:
        break;
    }
    return QColor();
}

CellShade SieveCell_Shade(const QcGridModel& c_gr, const SieveGridNames& names, int col, int row, bool focused)
{
    if (focused && col == c_gr.currentCol() && row == c_gr.currentRow())
        return CellShade::Current;
    if (row < 2)
        return CellShade::Normal;
    const QString column = c_gr.columnHeaders().value(col);
    if (column == u"JORIP" || column == u"통과량" || column == u"남은량누계" || column == u"남은율" ||
        column == u"규격범위")
        return CellShade::Grey;
    if (column == u"체크기")
        return c_gr.cellText(col, row).isEmpty() ? CellShade::Normal : CellShade::Grey;
    // Masses of sieves not in use and of the modulus row, percentages of the sieves: never typed.
    const int code = Grid_ColByName(c_gr, names.code);
    const bool sieveRow = code >= 0 && !c_gr.cellText(code, row).isEmpty();
    const int name = Grid_ColByName(c_gr, u"체크기"_s);
    const bool modulusRow = name >= 0 && c_gr.cellText(name, row) == u"조립률";
    if (column == names.mass)
        return modulusRow || (sieveRow && const_cast<QcGridModel&>(c_gr).props(col, row)->readOnly) ? CellShade::Grey
                                                                                                    : CellShade::Normal;
    // The modulus row has no sieve code, so its verdict cell stays ungreyed, in step with
    // SieveCell_CanEdit.
    if (column == u"통과율")
        return sieveRow ? CellShade::Grey : CellShade::Normal;
    return CellShade::Normal;
}

SievePercentRule SievePercent_Rule(const QString& decimalsOption)
{
    // The rounding and the display follow the same rule, so a name never rounds to whole numbers while the cell
    // shows decimals.
    const QString option = decimalsOption.trimmed();
    const QString digitCode = option.isEmpty() ? QStringLiteral("1") : DigitOptionRule(option);
    SievePercentRule rule;
    // An empty digit code means that no rule was recognised, and -1 then leaves the percentages
    // unrounded. Other codes are held within 0 to 9.
    rule.decimals = digitCode.isEmpty() ? -1 : std::clamp(digitCode.toInt(), 0, 9);
    rule.pattern = DigitRule_Format(digitCode);
    return rule;
}

QString Sieve_MassName(const QcGridModel& c_gr, const SieveGridNames& names, int row)
{
    const QString size = c_gr.cellText(Grid_ColByName(c_gr, u"체크기"_s), row).simplified();
    bool number = false;
    size.toDouble(&number);
    // Only a numeric size gets the unit: "2.5" gives "2.5mm 남은량 (g)", "PAN" stays without it, and
    // an empty size leaves just "남은량 (g)".
    const QString sieve = number ? size + u"mm"_s : size;
    Q_UNUSED(names);
    return (sieve.isEmpty() ? QString() : sieve + u' ') + u"남은량 (g)"_s;
}

SieveCalcResult Sieve_Calc(QcGridModel& c_gr, const SieveGridNames& names, const QString& decimalsOption)
{
    SieveCalcResult result;
    const Cols c(c_gr, names);
    const int n = Sieve_PanRow(c_gr);
    // Below row 2 there is only the header, so n < 2 means there is neither a sieve nor a pan to
    // calculate.
    if (!c.complete() || n < 2)
        return result;
    const SievePercentRule rule = SievePercent_Rule(decimalsOption);
    const int d = rule.decimals;
    const QString& pattern = rule.pattern;
    const int modulusRow = n + 1;

    // The pan is kept out of this sum, so a mass on the pan alone still clears the table instead
    // of giving a modulus.
    double sieveSum = 0;
    for (int r = 2; r < n; ++r)
        sieveSum += cellNumber(c_gr, c.mass, r);
    if (sieveSum == 0) {
        for (int r = 2; r <= n; ++r)
            for (int col : {c.passMass, c.cumMass, c.cumPct, c.passPct})
                c_gr.setCellText(col, r, QString());
        c_gr.setCellText(c.mass, modulusRow, QString());
        result.state = SieveCalcResult::State::Cleared;
        return result;
    }
    // The percentages are taken of everything weighed, pan included. The zero test guards the
    // division below.
    const double total = sieveSum + cellNumber(c_gr, c.mass, n);
    if (total == 0)
        return result;

    double cum = 0;
    double fmSum = 0;
    for (int r = 2; r <= n; ++r) {
        const double own = cellNumber(c_gr, c.mass, r);
        cum += own;
        // Share retained on this sieve and all coarser ones. Masses 100, 300, 500 and 100 on the
        // pan make a total of 1000, so the retained shares are 10, 40, 90 and 100, and the passing
        // ones 90, 60, 10 and 0.
        const double pct = RoundDigits(d, cum / total * 100.0);
        c_gr.setCellText(c.passMass, r, FormatNumber(u"#0.##"_s, total - cum));
        c_gr.setCellText(c.cumMass, r, FormatNumber(u"#0.##"_s, cum));
        // Nothing lies on this row and practically everything was retained above it, so zeros are
        // shown instead of repeating the full total. An empty pan under masses 400 and 600 shows
        // 0, not 1000 and 100. Only the cells change: pct still counts towards the modulus if the
        // row is marked.
        if (own == 0 && cum != 0 && pct >= 99.9) {
            for (int col : {c.cumMass, c.cumPct, c.passPct})
                c_gr.setCellText(col, r, QStringLiteral("0"));
        } else {
            c_gr.setCellText(c.cumPct, r, FormatNumber(pattern, pct));
            c_gr.setCellText(c.passPct, r, FormatNumber(pattern, 100.0 - pct));
        }
        // Adds the rounded percentage, not the raw one, so the decimals option can affect the
        // modulus. A marked sieve without a mass of its own still adds the cumulative share
        // reached so far.
        if (c_gr.cellText(c.jorip, r).trimmed() == u"*")
            fmSum += pct;
        if (r == n) {
            // Done at the pan, once all marked rows are in the sum. The code of the finest sieve
            // above the pan goes in with it, and the returned sum replaces the old one; a sum of
            // 268 gives a modulus of 2.68.
            fmSum = SieveCode_FmCompletion(c_gr.cellText(c.code, n - 1), fmSum);
            result.modulus = RoundDigits(2, fmSum / 100.0);
            result.modulusText = FormatNumber(u"#0.00"_s, result.modulus);
            c_gr.setCellText(c.mass, modulusRow, result.modulusText);
        }
    }
    // Whole limits are shown without decimals, so "100.0" becomes "100" and "0.0" becomes "0".
    for (int r = 2; r <= n; ++r) {
        for (int col : {c.cumPct, c.passPct}) {
            const double v = StrToFloatSafe(c_gr.cellText(col, r));
            if (v == 100)
                c_gr.setCellText(col, r, QStringLiteral("100"));
            else if (v == 0)
                c_gr.setCellText(col, r, QStringLiteral("0"));
        }
    }
    // Blanks the derived cells of the empty sieves directly above the pan, going upwards until a
    // sieve with a mass is met. An empty sieve between two filled ones keeps its figures, and so
    // does the pan. This has to come last, as the loops above write into these same cells.
    for (int r = n - 1; r >= 2 && cellNumber(c_gr, c.mass, r) == 0; --r)
        for (int col : {c.cumMass, c.cumPct, c.passPct, c.passMass})
            c_gr.setCellText(col, r, QString());
    result.state = SieveCalcResult::State::Computed;
    return result;
}

qcdb::RowSet SieveSet_Read(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                           const QString& itemCd)
{
    // The material's conditions sit in the join, not in WHERE, so master sieves without limits
    // still come back, with SIEVE_UYN empty. The values are bound in the order of the question
    // marks. The pan is excluded here because it is appended at the end.
    const qcdb::RowSet master =
        db.select("SELECT M.SIEVE_CD, M.ORDNO, M.LOGNO, M.GUP, M.GDOWN, M.SIEVE_NM1 AS SIEVE_NM, M.JORIP, "
                  "       S.SIEVE_UYN, S.MIN_SIEVE, S.MAX_SIEVE "
                  "FROM QMSSIEVESIZE M "
                  "LEFT OUTER JOIN QMITEM_SIEVE S ON S.SIEVE_CD = M.SIEVE_CD AND S.부문코드 = ? AND S.SUBSITE_CD = ? "
                  "     AND S.ITEM_CD = ? "
                  "WHERE M.SIEVE_CD <> ? "
                  "ORDER BY M.ORDNO, M.SIEVE_CD",
                  {buMunCode, subsiteCd, StrToIntSafe(itemCd), QString::fromLatin1(kPanSieveCode)});
    int first = -1;
    int last = -1;
    for (int i = 0; i < master.size(); ++i) {
        if (master.text(i, "SIEVE_UYN") == u"Y") {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    qcdb::RowSet out;
    out.columns = QStringList{"SIEVE_CD", "ORDNO",    "LOGNO", "R_MAX",     "R_MIN", "GUP",
                              "GDOWN",    "SIEVE_NM", "JORIP", "SIEVE_AMT", "UYN"};
    // Without a single limited sieve not even the pan is returned. Sieve_Fill then puts the
    // modulus row at row 2 and Sieve_Calc reports NoSieves.
    if (first < 0)
        return out;
    for (int i = first; i <= last; ++i) {
        const bool limited = master.text(i, "SIEVE_UYN") == u"Y";
        const bool modulusSieve = master.text(i, "JORIP").trimmed() == u"*";
        // Between the first and last limited sieve, one without limits stays only if it is marked
        // for the modulus. Given limited A, marked B, unmarked C, limited D and marked E, the set
        // is A, B, D and the pan: C has no use, and E lies past the last limit.
        if (!limited && !modulusSieve)
            continue;
        out.rows << QVariantList{master.text(i, "SIEVE_CD"),
                                 master.text(i, "ORDNO"),
                                 master.text(i, "LOGNO"),
                                 limited ? master.text(i, "MAX_SIEVE") : QString(),
                                 limited ? master.text(i, "MIN_SIEVE") : QString(),
                                 master.text(i, "GUP"),
                                 master.text(i, "GDOWN"),
                                 master.text(i, "SIEVE_NM"),
                                 master.text(i, "JORIP"),
                                 QString(),
                                 limited ? QStringLiteral("Y") : QStringLiteral("N")};
    }
    // The pan's code is repeated as its ORDNO because Sieve_Fill recognises the pan by that
    // column. It must stay the last row, since Sieve_PanRow takes the row above the modulus row.
    out.rows << QVariantList{QString::fromLatin1(kPanSieveCode),
                             QString::fromLatin1(kPanSieveCode),
                             QString(),
                             QString(),
                             QString(),
                             QString(),
                             QString(),
                             QStringLiteral("PAN"),
                             QString(),
                             QString(),
                             QString()};
    return out;
}
