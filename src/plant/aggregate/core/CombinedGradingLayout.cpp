#include "plant/aggregate/core/CombinedGradingLayout.h"

#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "framework/records/core/RecordLayout.h"
#include "framework/records/core/RecordRows.h"
#include "plant/aggregate/core/CombinedGrading.h"
#include "plant/aggregate/core/CombinedGradingProcedures.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/RowsFamily.h"
#include "widgets/core/QcGridModel.h"

using namespace Qt::StringLiterals;

namespace combinedGrading {

namespace {

QString slot(int k)
{
    return u"자재"_s + QString::number(k);
}

using recordLayout::columnField;
using recordLayout::headerField;

// The header: the shown pairs (label left of the value), then the hidden store of the record's columns.
GridLayout headerLayout()
{
    GridLayout g;
    g.grid = u"a_gr"_s;
    g.table = u"QM_QCC_0016"_s;
    FieldLayout date = headerField(u"INSPT_DT"_s, 1, 0, u"작업일자"_s);
    date.editor = FieldEditor::Date;
    FieldLayout staff = headerField(u"관리자"_s, 1, 2, u"관 리 자"_s, FieldStore::Shown);
    staff.editor = FieldEditor::Lookup;
    staff.lookup.kind = u"staff"_s;
    staff.lookup.writes = {{u"관리자"_s, u"shown"_s}, {u"MER_CD"_s, u"code"_s}, {u"MER_NM"_s, u"name"_s}};
    FieldLayout product = headerField(u"품명"_s, 3, 0, u"품   명"_s, FieldStore::Shown);
    product.editor = FieldEditor::Lookup;
    product.lookup.kind = u"materialTree"_s;
    FieldLayout kind = headerField(u"종류"_s, 3, 1, u"종   류"_s, FieldStore::Shown);
    kind.readOnly = true;
    FieldLayout grade = headerField(u"규격"_s, 3, 2, u"규   격"_s, FieldStore::Shown);
    grade.readOnly = true;
    FieldLayout work = headerField(u"WORK_DIV"_s, 5, 0, u"작업구분"_s);
    work.editor = FieldEditor::Choice;
    work.items = QStringList{"", "배합설계", "공정관리용"};
    g.fields = {date, headerField(u"LOTNO"_s, 1, 1, u"로트번호"_s), staff, product, kind, grade, work};
    const QStringList hidden = {
        "부문코드",       "SUBSITE_CD",    "PRODUCT_CD", "IN_CD",       "MER_CD",    "MER_NM",         "MITEMG_CD",
        "MITEMG_NM",      "ITEMG_CD",      "ITEMG_NM",   "ITEM_CD",     "ITEM_NM",   "USE_ITEM_NM1",   "USE_ITEM_NM2",
        "USE_ITEM_NM3",   "USE_ITEM_NM4",  "REMARK1",    "REMARK2",     "REMARK3",   "REMARK4",        "SPMEMO",
        "V_DIV",          "RE_RATE1",      "RE_RATE2",   "RE_RATE3",    "RE_RATE4",  "LA_RE_RATE1",    "LA_RE_RATE2",
        "LA_RE_RATE3",    "LA_RE_RATE4",   "JORIP",      "LA_RE_JORIP", "LOAD_0005", "LOAD_0005_SUB1", "LOAD_0005_SUB2",
        "LOAD_0005_SUB3", "LOAD_0005_SUB4"};
    for (int i = 0; i < hidden.size(); ++i) {
        FieldLayout f = headerField(hidden[i], 6 + (i + 2) / 3, (i + 2) % 3);
        f.hidden = true;
        g.fields << f;
    }
    g.colWidths = {90, 120, 90, 120, 90, 120};
    return g;
}

// The correction tab's copy of the header: shown only.
GridLayout subHeaderLayout()
{
    GridLayout g;
    g.grid = u"Sub_a_gr"_s;
    g.editing = false;
    const QList<FieldLayout> cells = {
        headerField(u"INSPT_DT"_s, 1, 0, u"작업일자"_s), headerField(u"LOTNO"_s, 3, 0, u"로트번호"_s),
        headerField(u"관리자"_s, 5, 0, u"관 리 자"_s),   headerField(u"품명"_s, 1, 1, u"품   명"_s),
        headerField(u"종류"_s, 3, 1, u"종   류"_s),      headerField(u"규격"_s, 5, 1, u"규   격"_s)};
    for (FieldLayout f : cells) {
        f.store = FieldStore::Shown;
        f.readOnly = true;
        g.fields << f;
    }
    g.colWidths = {90, 120, 90, 120, 90, 120};
    return g;
}

// The names and remarks of the aggregates the header keeps (USE_ITEM_NMk, REMARKk), each in its slot's column.
void showNames(QcGridModel& g, const qcdb::RowSet& record)
{
    for (int k = 1; k <= kBlendSlots; ++k) {
        const QString k_ = QString::number(k);
        Grid_SetCellByNames(g, slot(k), u"사용자재"_s, record.text(0, u"USE_ITEM_NM"_s + k_));
        Grid_SetCellByNames(g, slot(k), u"비고"_s, record.text(0, u"REMARK"_s + k_));
    }
}

// A grid of the record's own row laid out by the form, its row names in its fixed column: a cleared record keeps its
// rows, their cells emptied.
RowsPart ownRow(const std::function<void(QcGridModel& grid, const qcdb::RowSet& record)>& show)
{
    RowsPart part;
    part.laidOutByForm = true;
    part.keepRowsOnClear = true;
    part.show = show;
    return part;
}

// The aggregates' names and remarks: Enter on a remark goes on to the first mass of the sieve grid. The form copies
// them into the header's USE_ITEM_NMk and REMARKk, whose lengths they are held to.
GridLayout materialsLayout()
{
    GridLayout g;
    g.grid = u"d_gr"_s;
    g.kind = GridKind::Rows;
    for (int k = 1; k <= kBlendSlots; ++k) {
        FieldLayout remark = columnField(slot(k));
        remark.onlyRow = u"비고"_s;
        remark.enterNext = u"c_gr:SIEVE_AMT"_s;
        remark.savedTable = u"QM_QCC_0016"_s;
        remark.savedColumn = u"REMARK"_s + QString::number(k);
        FieldLayout name = columnField(slot(k));
        name.savedTable = remark.savedTable;
        name.savedColumn = u"USE_ITEM_NM"_s + QString::number(k);
        g.fields << remark << name;
    }
    g.rowsPart = ownRow(showNames);
    return g;
}

// The sieve grid: the current aggregate's masses are typed (not in the fineness-modulus row), the rest computed.
GridLayout sieveLayout()
{
    GridLayout g;
    g.grid = u"c_gr"_s;
    g.kind = GridKind::Rows;
    const int right = Qt::AlignRight | Qt::AlignVCenter;
    FieldLayout sieve = columnField(u"체크기"_s, FieldStore::Shown, right);
    sieve.greyWhen = [](const QcGridModel& c, int col, int row) { return !c.cellText(col, row).isEmpty(); };
    FieldLayout mass = columnField(u"SIEVE_AMT"_s, FieldStore::Shown, right);
    mass.editor = FieldEditor::Number;
    mass.enterNext = u"SIEVE_AMT"_s;
    mass.editableWhen = [](const QcGridModel& c, int, int row) {
        return Grid_GetCellByCol(c, u"체크기"_s, row) != u"조립률";
    };
    g.fields << sieve << mass << columnField(u"JORIP"_s, FieldStore::Computed)
             << columnField(u"규격범위"_s, FieldStore::Computed, Qt::AlignCenter);
    QStringList computed = {u"통과량"_s, u"남은량누계"_s, u"남은율"_s, u"통과율"_s};
    for (int k = 1; k <= kBlendSlots; ++k)
        computed << u"통과율%1회"_s.arg(k);
    for (const QString& n : computed)
        g.fields << columnField(n, FieldStore::Computed, right);
    // Its rows are the record's sieve rows, read for the grade the header names; they are saved as the document
    // beside the header (the form's own save), a sieve is never deleted on its own, and the grid is the form's shape
    // (two caption rows, the fineness-modulus row under the pan).
    RowsPart part = recordRows::familyPart(sieveRowsFamily());
    part.saveProc.clear();
    part.deleteProc.clear();
    part.laidOutByForm = true;
    part.show = [](QcGridModel& c, const qcdb::RowSet& rows) {
        if (rows.isEmpty())
            CGrid_ClearRows(c); // no grade chosen: no sieve set
        else
            CGrid_LoadRows(c, rows, 1);
    };
    g.rowsPart = part;
    return g;
}

// The ratios: only the final ratios of the aggregates are typed.
GridLayout ratiosLayout()
{
    GridLayout g;
    g.grid = u"Sub_d_gr"_s;
    g.kind = GridKind::Rows;
    g.otherCells = FieldColour::Computed;
    for (int k = 1; k <= kBlendSlots; ++k) {
        FieldLayout ratio = columnField(slot(k));
        ratio.editor = FieldEditor::Number;
        ratio.onlyRow = u"최종보정배합비"_s;
        g.fields << ratio;
    }
    // The names and remarks again, and the final ratios as they are shown: a zero one empty, any other with one
    // decimal. The calculated ratios, sums and moduli are the calculation's.
    g.rowsPart = ownRow([](QcGridModel& s, const qcdb::RowSet& record) {
        showNames(s, record);
        for (int k = 1; k <= kBlendSlots; ++k)
            Grid_SetCellByNames(s, slot(k), u"최종보정배합비"_s,
                                FinalRatio_LoadText(record.text(0, u"LA_RE_RATE"_s + QString::number(k))));
    });
    return g;
}

// The mixed grading: the calculation's result of the sieve rows and the ratios (Blend_Calc), nothing stored; no rows
// part reads or clears it.
GridLayout mixedLayout()
{
    GridLayout g;
    g.grid = u"h_gr"_s;
    g.kind = GridKind::Rows;
    g.otherCells = FieldColour::Computed;
    return g;
}

} // namespace

RecordLayout layout(const std::function<void(QcGridModel& document)>& fillSieves)
{
    RecordLayout layout;
    layout.grids = {headerLayout(), subHeaderLayout(), materialsLayout(), sieveLayout(), ratiosLayout(), mixedLayout()};
    layout.readProc = u"QM_QCC_0016_LST01_SP"_s;
    layout.listFields = {u"INSPT_DT"_s, u"LOTNO"_s, u"ITEM_NM"_s};
    // The sieve rows go as a document beside the header: one save, one procedure.
    RecordDocument sieves;
    sieves.name = u"SIEVE"_s;
    sieves.table = u"QM_QCC_0016_SIEVE"_s;
    sieves.sources = {u"c_gr"_s};
    sieves.fill = fillSieves;
    layout.documents = {sieves};
    return layout;
}

int slotOfColumn(const QcGridModel& g, int col)
{
    const QString n = g.columnHeaders().value(col);
    if (!n.startsWith(u"자재") || n.size() != 3)
        return 0;
    const int k = n.right(1).toInt();
    return k >= 1 && k <= kBlendSlots ? k : 0;
}

void showCurrent(QcGridModel& d, int current)
{
    for (int k = 1; k <= kBlendSlots; ++k) {
        const int c = Grid_ColByName(d, slot(k));
        d.setCellText(c, 0, k == current ? slot(k) + u"(*)"_s : slot(k));
        d.setFontColor(c, 0, k == current ? QColor(0, 0, 255) : QColor(Qt::black));
    }
}

int ratioTyped(QcGridModel& s, QcGridModel& a, int col, int row)
{
    const int k = slotOfColumn(s, col);
    if (k == 0)
        return 0;
    s.setCellText(col, row, FinalRatio_LeaveText(s.cellText(col, row)));
    Grid_SetNamed(a, u"LA_RE_RATE"_s + QString::number(k), s.cellText(col, row));
    Grid_SetCellByNames(s, u"합계"_s, u"최종보정배합비"_s, RatioRow_SumText(s, u"최종보정배합비"_s));
    return k;
}

QString finalRatioProblem(const QStringList& ratios)
{
    double sum = 0;
    bool typed = false;
    for (const QString& r : ratios) {
        typed = typed || !r.trimmed().isEmpty();
        sum += StrToFloatSafe(r);
    }
    if (!typed || qRound64(sum * 10) == 1000)
        return QString();
    return u"최종보정배합비 합이 100% 아닙니다(합계 %1%). 100%로 입력하세요!"_s.arg(FormatNumber(u"#0.##"_s, sum));
}

QStringList headerFinalRatios(QcGridModel& a)
{
    QStringList out;
    for (int k = 1; k <= kBlendSlots; ++k)
        out << Grid_GetNamed(a, u"LA_RE_RATE"_s + QString::number(k));
    return out;
}

QStringList gridFinalRatios(const QcGridModel& s)
{
    QStringList out;
    for (int k = 1; k <= kBlendSlots; ++k)
        out << Grid_GetCellByRow(s, Grid_ColByName(s, slot(k)), u"최종보정배합비"_s);
    return out;
}

bool ratioSumOff(const QcGridModel& s, int col, int row)
{
    return s.columnHeaders().value(col) == u"합계" && s.rowHeaders().value(row) == u"최종보정배합비" &&
           !finalRatioProblem(gridFinalRatios(s)).isEmpty();
}

} // namespace combinedGrading
