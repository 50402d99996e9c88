/*
 * Drives the entry, calculation and printing of a two-trial sludge test. The readings sit in the
 * cells of c_gr, and the chosen kind is held in the named field TEST_DIV, which the radio strip
 * d_gr mirrors. A click on the strip stores the kind and asks for a recalculation; recordCalc then
 * clears the old results, fits the rows to the kind, passes the typed texts to sludgeWater::calc
 * and writes the results back. Cells are found by name through colOf and rowOf, for printing as
 * well.
 */
#include "plant/checks/PAS_QCC_0002_01.h"

#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/quality/core/ReadingCheck.h"
#include "framework/records/FieldBehaviour.h"
#include "plant/checks/core/SludgeWater.h"
#include "qcdb/core/RowSet.h"
#include "report/core/Report.h"
#include "report/core/TaggedMemoFill.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFQCC_0002_01::TFQCC_0002_01(QWidget* parent) : PlantCheckForm(sludgeWaterDef(), parent)
{
    connect(d_gr, &QcGrid::radioClicked, this, [this](int, int, int index) {
        guarded([this, index] {
            if (index < 0 || index >= sludgeWater::kindTexts().size())
                return;
            // The kind has to be stored before the recalculation, because kindApply and recordCalc
            // read it from TEST_DIV and not from the strip.
            setNamed(u"TEST_DIV"_s, sludgeWater::kindTexts()[index]);
            Record_Calc();
        });
    });
}

QString TFQCC_0002_01::testCell(const QString& column, const QString& row) const
{
    return c_gr->model()->cellText(sludgeWater::colOf(column), sludgeWater::rowOf(row));
}

int TFQCC_0002_01::kindChosen() const
{
    return d_gr->model()->radioIndex(1, 0);
}

void TFQCC_0002_01::chooseKind(int index)
{
    d_gr->chooseRadioItem(1, 0, index);
}

void TFQCC_0002_01::memberSetup()
{
    QcGridModel& d = *d_gr->model();
    d.setColCount(2);
    d.setRowCount(1);
    d.setFixedCols(1);
    d.setFixedRows(0);
    d.setColumnHeaders({u"TITLE"_s, u"TEST_DIV"_s});
    d.setCellText(0, 0, u"계산식선택"_s);
    d.setColWidth(0, 90);
    d.setColWidth(1, 900);
    // The strip starts at -1, with no kind chosen.
    d.addRadioGroup(1, 0, sludgeWater::kindCaptions(), -1);
    d_gr->setFixedHeight(d.rowHeight(0) + 4);

    // The test grid's captions, rows and merged headings around the tagged trial cells.
    QcGridModel& c = *c_gr->model();
    c.setFixedRows(2);
    c.setFixedCols(4);
    c.setRowHeaders(sludgeWater::testRows());
    c.setCellText(1, 0, u"\r시 험 항 목"_s);
    // The arguments are column, row, columns spanned and rows spanned: this heading covers columns
    // 1 and 2 in rows 0 and 1, while the one at (4, 0, 2, 1) spans the two trial columns above
    // their own 1회 and 2회 captions.
    c.mergeCells(1, 0, 2, 2);
    c.setCellText(3, 0, u"\r단 위"_s);
    c.mergeCells(3, 0, 1, 2);
    c.setCellText(4, 0, u"시 험 값"_s);
    c.mergeCells(4, 0, 2, 1);
    c.setCellText(4, 1, u"1회"_s);
    c.setCellText(5, 1, u"2회"_s);
    c.setCellText(6, 0, u"\r평  균"_s);
    c.mergeCells(6, 0, 1, 2);
    c.setCellText(7, 0, u"\r비고"_s);
    c.mergeCells(7, 0, 1, 2);
    const QList<std::tuple<QString, QString, QString, QString>> captions = {
        {u"회수수슬러지수 농도시험"_s, u"1.슬러지 농도 시험"_s, QString(), QString()},
        {u"W"_s, u" 시험 슬러지수 질량"_s, u"W"_s, u"g"_s},
        {u"S"_s, u" 건조 후 슬러지 질량"_s, u"S"_s, u"g"_s},
        {u"상징수의용해성분량"_s, u" 상징수의 용해성 분량의 평균"_s, QString(), QString()},
        {u"CS"_s, u" 슬러지 농도 :"_s, u"Cs"_s, QString()},
        {u"계산식1"_s, u"   (S/W)x100-0.2"_s, QString(), QString()},
        {u"슬러지고형분율시험"_s, u"2.슬러지의 고형분율"_s, QString(), QString()},
        {u"WT"_s, u" 금일배합 최대 단위수량"_s, u"Wt"_s, u"㎏/㎥"_s},
        {u"CK"_s, u" 금일배합 최소 단위시멘트량"_s, u"B"_s, u"㎏/㎥"_s},
        {u"WS"_s, u" 1㎥ 배합에 사용하는 슬러지수 질량"_s, u"Ws"_s, u"㎏"_s},
        {u"B"_s, u" 단위 결합재량"_s, u"B"_s, u"㎏"_s},
        {u"CG"_s, u" 슬러지고형분율 :"_s, u"Cg"_s, QString()},
        {u"관리기준"_s, u" 관리기준"_s, QString(), u"%"_s},
        {u"판정"_s, u" 판정"_s, QString(), QString()},
        {u"간이측정값"_s, u"3.슬러지수의 간이측정값"_s, QString(), u"%"_s},
        {u"비고"_s, u"  비고"_s, QString(), QString()}};
    // The row 계산식2 is missing from this list because its text depends on the kind; kindApply
    // writes it, and also replaces the caption and symbol given here to CG.
    for (const auto& [row, label, symbol, unit] : captions) {
        const int r = sludgeWater::rowOf(row);
        c.setCellText(1, r, label);
        c.setCellText(2, r, symbol);
        if (!unit.isEmpty())
            c.setCellText(3, r, unit);
    }
    // Titles and formulas run over the caption columns only: the trial, average and remark cells of their rows stay
    // cells of their own (a result emptied there must not empty the title).
    for (const QString& title : {u"회수수슬러지수 농도시험"_s, u"슬러지고형분율시험"_s, u"계산식1"_s, u"계산식2"_s})
        c.mergeCells(1, sludgeWater::rowOf(title), 3, 1);
    // A reading is named by its caption, symbol and trial where a message names it.
    c_gr->cellCaption.add([this](int col, int row) {
        // Only the trial columns below the two heading rows get a caption; elsewhere an empty text
        // is returned.
        const QString trial = sludgeWater::testColumns().value(col);
        if ((trial != u"1회" && trial != u"2회") || row < 2)
            return QString();
        return readingName(sludgeWater::testRows().value(row), trial);
    });
    // The strip and the test grid keep their own heights; the page's spare room goes below them.
    c_gr->fitHeightToRows();
    if (auto* page = qobject_cast<QVBoxLayout*>(AdvTabSheet1->layout())) {
        page->setStretchFactor(c_gr, 0);
        page->addStretch(1);
    }
    // Run once the grid is laid out, so that a new form starts with the same constant and the same
    // unchosen strip as a cleared one.
    memberClear();
    setNamed(u"관련규격"_s, u"KSF 4009의 부속서2"_s);
}

void TFQCC_0002_01::memberClear()
{
    QcGridModel& c = *c_gr->model();
    // The dissolved share of the supernatant is a constant of the formula, shown beside the trials.
    for (const QString& col : {u"1회"_s, u"2회"_s})
        c.setCellText(sludgeWater::colOf(col), sludgeWater::rowOf(u"상징수의용해성분량"_s), u"0.2"_s);
    if (d_gr)
        d_gr->model()->setRadioIndex(1, 0, -1);
}

void TFQCC_0002_01::recordShow(const qcdb::RowSet& record)
{
    PlantCheckForm::recordShow(record);
    // A kind the record does not name is shown, and saved, as the first.
    const QString kind = named(u"TEST_DIV"_s);
    // Index 0 alone does not tell the first kind from a text that names none, so the text is
    // compared too. An empty TEST_DIV, for example, is replaced by the first kind.
    if (sludgeWater::kindIndex(kind) == 0 && kind != sludgeWater::kindTexts()[0])
        setNamed(u"TEST_DIV"_s, sludgeWater::kindTexts()[0]);
}

// The rows, formula and result label of the kind on screen; the results are emptied before they are computed again.
void TFQCC_0002_01::kindApply()
{
    QcGridModel& c = *c_gr->model();
    const QString kind = named(u"TEST_DIV"_s);
    for (const QString& row : {u"CS"_s, u"CG"_s, u"판정"_s})
        for (const QString& col : {u"1회"_s, u"2회"_s})
            c.setCellText(sludgeWater::colOf(col), sludgeWater::rowOf(row), QString());
    // The two heading rows are spared. Below them the average and remark columns are emptied in
    // full, so nothing typed there outlasts a recalculation.
    for (int r = 2; r < c.rowCount(); ++r) {
        c.setCellText(sludgeWater::colOf(u"평균"_s), r, QString());
        c.setCellText(sludgeWater::colOf(u"비고"_s), r, QString());
    }
    // Without a kind the results stay empty, and the row heights, formula and captions remain as
    // the last kind left them.
    if (kind.isEmpty())
        return;
    const sludgeWater::RowsShown shown = sludgeWater::rowsShown(kind);
    const QList<QPair<QString, bool>> rows = {
        {u"WT"_s, shown.wt}, {u"CK"_s, shown.ck}, {u"WS"_s, shown.ws}, {u"B"_s, shown.b}};
    // Height 0 hides a row but does not empty it: a reading typed under another kind stays in its
    // cell and is still handed over by typedTrials.
    for (const auto& [row, on] : rows)
        c.setRowHeight(sludgeWater::rowOf(row), on ? 21 : 0);
    c.setCellText(1, sludgeWater::rowOf(u"계산식2"_s), sludgeWater::formulaText(kind));
    c.setCellText(1, sludgeWater::rowOf(u"CG"_s), u" "_s + sludgeWater::resultLabel(kind) + u" :"_s);
    c.setCellText(2, sludgeWater::rowOf(u"CG"_s), sludgeWater::resultSymbol(kind));
    showKind();
}

// Brings the strip into line with TEST_DIV, which is the leading value. It sets the index on the
// model rather than using chooseRadioItem, which stands for a click by the user.
void TFQCC_0002_01::showKind()
{
    d_gr->model()->setRadioIndex(1, 0, sludgeWater::kindIndex(named(u"TEST_DIV"_s)));
}

// Falls back from the caption to the symbol and then to the row name. Row W in trial 2회 gives "시험
// 슬러지수 질량 (W) 2회"; 관리기준 has no symbol, so trial 1회 gives "관리기준 1회".
QString TFQCC_0002_01::readingName(const QString& row, const QString& trialColumn) const
{
    QString name = testCell(u"시험항목"_s, row).simplified();
    const QString symbol = testCell(u"기호"_s, row).trimmed();
    if (name.isEmpty())
        name = symbol.isEmpty() ? row : symbol;
    else if (!symbol.isEmpty())
        name += u" ("_s + symbol + u')';
    return name + u' ' + trialColumn;
}

namespace {

// The two trials' readings as the test grid holds them.
std::array<sludgeWater::Trial, 2> typedTrials(const TFQCC_0002_01& f)
{
    std::array<sludgeWater::Trial, 2> trials;
    for (int t = 0; t < 2; ++t) {
        const QString col = t == 0 ? u"1회"_s : u"2회"_s;
        // The values are assigned by position, so their order must follow the members of
        // sludgeWater::Trial; since the cells are all text, a swap would not show up when
        // compiling.
        trials[t] = {f.testCell(col, u"W"_s),       f.testCell(col, u"S"_s),  f.testCell(col, u"WT"_s),
                     f.testCell(col, u"CK"_s),      f.testCell(col, u"WS"_s), f.testCell(col, u"B"_s),
                     f.testCell(col, u"관리기준"_s)};
    }
    return trials;
}

} // namespace

// A refusal by the family ends the save before any message about gaps. A gap in the readings
// itself only informs the user and does not stop the save.
bool TFQCC_0002_01::recordCanSave()
{
    if (!PlantCheckForm::recordCanSave())
        return false;
    const std::array<sludgeWater::Trial, 2> trials = typedTrials(*this);
    const sludgeWater::Gap gap = sludgeWater::firstGap(named(u"TEST_DIV"_s), trials);
    // gap.trial counts from 1, so trial 2 is named as "2회", the same form as the column names.
    if (!gap.row.isEmpty())
        MessageBox::info(this,
                         readingCheck::withheldMessage(readingName(gap.row, QString::number(gap.trial) + u"회"_s)));
    return true;
}

void TFQCC_0002_01::recordCalc()
{
    // Must come before the results are written, as it empties the cells they go into. It leaves
    // the readings of the two trials alone, so they can be collected afterwards.
    kindApply();
    const std::array<sludgeWater::Trial, 2> trials = typedTrials(*this);
    const bool shown = decisionShown();
    const sludgeWater::Result r = sludgeWater::calc(named(u"TEST_DIV"_s), trials, shown);
    QcGridModel& c = *c_gr->model();
    for (int t = 0; t < 2; ++t) {
        const int col = sludgeWater::colOf(t == 0 ? u"1회"_s : u"2회"_s);
        c.setCellText(col, sludgeWater::rowOf(u"CS"_s), r.trials[t].cs);
        c.setCellText(col, sludgeWater::rowOf(u"CG"_s), r.trials[t].cg);
        c.setCellText(col, sludgeWater::rowOf(u"판정"_s), r.trials[t].verdict);
    }
    c.setCellText(sludgeWater::colOf(u"평균"_s), sludgeWater::rowOf(u"CS"_s), r.csAverage);
    c.setCellText(sludgeWater::colOf(u"평균"_s), sludgeWater::rowOf(u"CG"_s), r.cgAverage);
    setNamed(u"DECISION"_s, r.decision);
}

QString TFQCC_0002_01::reportFile() const
{
    const QString kind = named(u"TEST_DIV"_s);
    // The fifth kind is tested first, so its own template is taken whatever its text contains; the
    // others are told apart by 단위수량 in their text.
    if (kind == sludgeWater::kindTexts()[4])
        return u"레미콘회수수농도시험_단위슬러지고형분율시험.fr3"_s;
    if (kind.contains(u"단위수량"_s))
        return u"레미콘회수수농도시험_단위수량.fr3"_s;
    return u"레미콘회수수농도시험.fr3"_s;
}

// The averages print only when some row holds both trials.
bool TFQCC_0002_01::averagesPrinted() const
{
    const QcGridModel& c = *c_gr->model();
    for (int r = 3; r < c.rowCount(); ++r) {
        // memberClear puts 0.2 into both trials of this row, so counting it would make the
        // averages print even with nothing typed.
        if (sludgeWater::testRows().value(r) == u"상징수의용해성분량")
            continue;
        // With W and S typed for 1회 only, no row has both cells filled, and the average column
        // prints empty.
        if (!c.cellText(sludgeWater::colOf(u"1회"_s), r).trimmed().isEmpty() &&
            !c.cellText(sludgeWater::colOf(u"2회"_s), r).trimmed().isEmpty())
            return true;
    }
    return false;
}

std::optional<QString> TFQCC_0002_01::printedCell(const QString& grid, const QString& column, const QString& row) const
{
    // No value means the cell belongs to another grid; an empty text means the cell is printed
    // empty.
    if (grid != u"C_GR")
        return std::nullopt;
    const int c = sludgeWater::colOf(column), r = sludgeWater::rowOf(row);
    if (c < 0 || r < 0)
        return QString();
    const QString text = c_gr->model()->cellText(c, r);
    if (row == u"계산식2")
        return u" "_s + text.trimmed();
    // The constant is printed only for a trial that has W or S typed. The same test lets the row's
    // caption through, since in the caption column the W cell holds its label.
    if (row == u"상징수의용해성분량")
        return testCell(column, u"W"_s).trimmed().isEmpty() && testCell(column, u"S"_s).trimmed().isEmpty() ? QString()
                                                                                                            : text;
    // This comes after the special rows, so it governs the average cells of the ordinary rows
    // only.
    if (column == u"평균" && !averagesPrinted())
        return QString();
    return text;
}

// The blank form still shows the formula of the kind on screen.
void TFQCC_0002_01::memberPrepare(Report& report)
{
    if (!BinPrintItem->isChecked())
        return;
    TaggedMemoFill fill;
    fill.grid(u"C_GR"_s, [this](const QString& column, const QString& row) -> std::optional<QString> {
        // The formula and the result row's caption and symbol follow the kind: the blank form shows them too.
        if (row == u"계산식2")
            return u" "_s + c_gr->model()->cellText(sludgeWater::colOf(column), sludgeWater::rowOf(row)).trimmed();
        if (row == u"CG" && (column == u"시험항목" || column == u"기호"))
            return c_gr->model()->cellText(sludgeWater::colOf(column), sludgeWater::rowOf(row));
        // An empty text is a definite answer here: it keeps the readings on screen out of the
        // blank form.
        return QString();
    });
    fill.fill(report, TaggedMemoFill::Unresolved::Empty);
}
