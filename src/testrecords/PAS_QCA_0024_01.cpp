#include "testrecords/PAS_QCA_0024_01.h"

#include "framework/FormUtils.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/quality/core/ReadingCheck.h"
#include "framework/records/FieldBehaviour.h"
#include "qcdb/core/RowSet.h"
#include "report/core/Report.h"
#include "report/core/ReportObjects.h"
#include "testrecords/core/CementTestsCalc.h"
#include "testrecords/core/MaterialTestDefs.h"
#include "testrecords/core/MaterialTestGrids.h"
#include "testrecords/core/MaterialTestRecords.h"
#include "testrecords/core/TestReport.h"
#include "widgets/QcGrid.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The worksheet's computed cells (every cell that is not an input).
void clearWorksheet(QcGridModel& d)
{
    for (const char* row : {"강열후질량차", "시료의질량", "항량", "C1", "C"}) {
        for (const char* col : {"1회", "2회", "3회", "비고"})
            Grid_SetCellByNames(d, QString::fromUtf8(col), QString::fromUtf8(row), QString());
    }
}

} // namespace

TFQCA_0024_01::TFQCA_0024_01(QWidget* parent) : TestRecordForm(IgnitionLossDef(), parent)
{
    setObjectName(QStringLiteral("TFQCA_0024_01"));
    AdvTabSheet3 = new QWidget;
    AdvTabSheet3->setObjectName(QStringLiteral("AdvTabSheet3"));
    auto* layout = new QVBoxLayout(AdvTabSheet3);
    layout->setContentsMargins(0, 0, 0, 0);
    sheetGrid = new QcGrid(QStringLiteral("d_gr"), AdvTabSheet3);
    layout->addWidget(sheetGrid, 1);
    AdvPageControl3->insertTab(0, AdvTabSheet3, QStringLiteral("시험1"));
    const auto sheetLayout = std::make_shared<const GridLayout>(IgnitionSheetGrid_Layout());
    FieldBehaviour::install(sheetGrid, *sheetLayout, this, sheetLayout);
    // A worksheet cell is named in a message by its caption and symbol, and the ignition it belongs to; the
    // correction is typed once.
    sheetGrid->cellCaption.add([this](int col, int row) {
        const QcGridModel& d = *sheetGrid->model();
        const QString colName = d.columnHeaders().value(col);
        if (!colName.endsWith(QStringLiteral("회")))
            return QString();
        QString name =
            Grid_GetCellByRow(d, Grid_ColByName(d, QStringLiteral("시험항목")), d.rowHeaders().value(row)).simplified();
        if (name.isEmpty())
            return QString();
        const QString symbol =
            Grid_GetCellByRow(d, Grid_ColByName(d, QStringLiteral("기호")), d.rowHeaders().value(row)).trimmed();
        if (!symbol.isEmpty() && !name.contains(symbol))
            name += QStringLiteral(" (") + symbol + QLatin1Char(')');
        return d.rowHeaders().value(row) == QStringLiteral("D") ? name : name + QLatin1Char(' ') + colName;
    });
    connect(sheetGrid, &QcGrid::cellChanged, this, [this](int, int) { guarded([this] { Record_Calc(); }); });
    // The page shown decides which sheet is calculated and judged.
    m_pageChange = connect(AdvPageControl3, &QTabWidget::currentChanged, this, [this](int) {
        if (a_gr->isEnabled() && !isLoading())
            guarded([this] { Record_Calc(); });
    });
}

TFQCA_0024_01::~TFQCA_0024_01()
{
    // The pages leave the tab control while the base destroys its children: no calculation may run then.
    disconnect(m_pageChange);
}

bool TFQCA_0024_01::worksheetShown() const
{
    return AdvPageControl3->currentWidget() == AdvTabSheet3;
}

void TFQCA_0024_01::familySetup()
{
    QcGridModel& d = *sheetGrid->model();
    d.options().fixedColor = QColor(236, 233, 216);
    IgnitionSheetGrid_Setup(d);
    d.options().editing = true;
    d.options().enterMoves = GridEnterMove::Down;
    TestRecordForm::familySetup();
    AdvPageControl3->setCurrentWidget(AdvTabSheet3);
}

void TFQCA_0024_01::recordClear()
{
    TestRecordForm::recordClear();
    sheetGrid->cancelEdit();
    QcGridModel& d = *sheetGrid->model();
    Grid_ShowFields(d, qcdb::RowSet(), false);
    clearWorksheet(d);
}

void TFQCA_0024_01::recordShow(const qcdb::RowSet& record)
{
    Grid_ShowFields(*sheetGrid->model(), record, false);
    TestRecordForm::recordShow(record);
}

void TFQCA_0024_01::commitEdits()
{
    TestRecordForm::commitEdits();
    Grid_CommitEdit(*sheetGrid->model());
}

QStringList TFQCA_0024_01::pastedFields() const
{
    QStringList fields = TestRecordForm::pastedFields();
    for (const QString& f : Grid_InputFields(*sheetGrid->model())) {
        if (f == QStringLiteral("M105") || f == QStringLiteral("M205") || f == QStringLiteral("M305") ||
            f == QStringLiteral("M405") || f == QStringLiteral("M505") || f == QStringLiteral("M605") ||
            f == QStringLiteral("D05"))
            fields << f;
    }
    return fields;
}

void TFQCA_0024_01::standardsShown()
{
    // The worksheet is judged against the same standard, unit and decimals as the runs.
    QcGridModel& c = *c_gr->model();
    QcGridModel& d = *sheetGrid->model();
    for (const char* col : {"품질기준", "단위", "DECIMAL"}) {
        const QString name = QString::fromUtf8(col);
        Grid_SetCellByNames(d, name, QStringLiteral("C"),
                            Grid_GetCellByRow(c, Grid_ColByName(c, name), QStringLiteral("C")));
    }
}

IgnitionMaterial TFQCA_0024_01::material() const
{
    QcGridModel& a = *a_gr->model();
    const QString itemCd = Grid_GetNamed(a, QStringLiteral("ITEM_CD")).trimmed();
    return IgnitionMaterial_Of(Tree_RootNameById(TV1, itemCd), Grid_GetNamed(a, QStringLiteral("MITEMG_NM")));
}

void TFQCA_0024_01::testCalc()
{
    standardsShown();
    // Both sheets are stored, so both are worked out from their own readings (the worksheet first, then the runs):
    // neither keeps a result its readings no longer give. The runs judge the lot when any run gives a result, else
    // the worksheet does; with neither, no verdict stands.
    QcGridModel& a = *a_gr->model();
    const IgnitionMaterial m = material();
    Decision_Set(a, QString());
    IgnitionSheet_GridCalc(a, *sheetGrid->model(), m);
    IgnitionRuns_GridCalc(a, *c_gr->model(), m);
}

TestRecordDef::ReadingGaps TFQCA_0024_01::readingGaps() const
{
    // Both sheets are calculated: a reading missing on either is named, the one of the sheet shown first; the runs
    // typed in part are left out as in every test.
    TestRecordDef::ReadingGaps out = TestRecordForm::readingGaps();
    const QString sheetMissing = worksheetMissing();
    if (!sheetMissing.isEmpty() && (out.missing.isEmpty() || worksheetShown()))
        out.missing = sheetMissing;
    return out;
}

QString TFQCA_0024_01::worksheetMissing() const
{
    TestRecordDef::ReadingGaps out;
    const QcGridModel& d = *sheetGrid->model();
    const auto at = [&](int n, const char* row) {
        return std::pair{Grid_ColByName(d, trialCaption(n)), Grid_RowByName(d, QString::fromUtf8(row))};
    };
    const auto there = [&](int n, const char* row) {
        const auto [col, r] = at(n, row);
        return readingCheck::readingOf(d.cellText(col, r)) != readingCheck::Reading::Missing;
    };
    const auto name = [&](int n, const char* row) {
        const auto [col, r] = at(n, row);
        return sheetGrid->captionOf(col, r);
    };
    // (Named as the worksheet's own caption hook names its cells.)
    bool any = false;
    for (int n = 1; n <= 3; ++n) {
        const bool m1 = there(n, "M1"), m2 = there(n, "M2");
        any = any || m1 || m2;
        if (out.missing.isEmpty() && m1 != m2)
            out.missing = name(n, m1 ? "M2" : "M1");
        if (out.missing.isEmpty() && n > 1 && (m1 || m2) && !(there(1, "M1") && there(1, "M2")))
            out.missing = name(1, there(1, "M1") ? "M2" : "M1");
    }
    if (any && out.missing.isEmpty() && material().slagCement && !there(1, "D"))
        out.missing = name(1, "D");
    return out.missing;
}

void TFQCA_0024_01::computedClear()
{
    TestRecordForm::computedClear();
    clearWorksheet(*sheetGrid->model());
}

QString TFQCA_0024_01::reportFile() const
{
    return worksheetShown() ? QStringLiteral("레미콘강열감량시험2.fr3") : QStringLiteral("시멘트강열감량시험.fr3");
}

void TFQCA_0024_01::reportPrepare(Report& report)
{
    TestRecordForm::reportPrepare(report);
    // The band of the layout with the slag correction, or the one without.
    const bool correction = Ignition_Formulas(material(), worksheetShown()).correctionShown;
    if (ReportComponent* band = report.findObject(QStringLiteral("CHILD2")))
        band->visible = !correction;
    if (ReportComponent* band = report.findObject(QStringLiteral("CHILD3")))
        band->visible = correction;
}

void TFQCA_0024_01::reportFill(Report& report)
{
    TestRecordForm::reportFill(report);
    if (!worksheetShown())
        return;
    // The worksheet's template binds its cells to "D_GR" by column and row name.
    const QcGridModel& d = *sheetGrid->model();
    for (ReportMemo* m : report.allMemos()) {
        QString col, row, grid;
        if (m->tag == 1 && TestReport_ParseBinding(m->tagStr, &col, &row, &grid) && grid == QStringLiteral("D_GR"))
            m->text = Grid_GetCellByRow(d, Grid_ColByName(d, col), row);
    }
}
