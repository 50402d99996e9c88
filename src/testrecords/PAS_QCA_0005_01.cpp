/*
 * Records a chloride test that can be done by electrode (e_gr), by silver nitrate titration (c_gr,
 * with the bath chosen in f_gr) or by both. The TEST_SELECT field in the header grid decides which
 * grids are enabled: recordFieldsShown reads it for a loaded record, testChosen after a click, and
 * eventFilter when the header grid is enabled or disabled. Edits in the electrode grid and a new
 * bath run Record_Calc; testCalc passes the header, electrode and titration grids to the shared
 * calculation.
 */
#include "testrecords/PAS_QCA_0005_01.h"

#include "framework/core/GridAccess.h"
#include "framework/records/FieldBehaviour.h"
#include "testrecords/core/AggregateReports.h"
#include "testrecords/core/TestRecordMember.h"
#include "testrecords/fresh/core/ChlorideCalc.h"
#include "widgets/QcGrid.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The position is the radio's id in f_gr and the text is what SILVER_BATH stores. None of the
// texts lies inside another, so a stored entry matches only itself in recordFieldsShown.
const QStringList kBaths = {"0.1N질산은용액", "0.01N질산은용액", "0.0141N질산은용액"};

QLabel* titleStrip(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    return l;
}

} // namespace

TFQCA_0005_01::TFQCA_0005_01(QWidget* parent) : TestRecordForm(ChlorideDef(), parent)
{
    setObjectName(QStringLiteral("TFQCA_0005_01"));
    auto* page = qobject_cast<QVBoxLayout*>(AdvTabSheet2->layout());
    T_gr1 = titleStrip(QStringLiteral("T_gr1"), QStringLiteral("염소이온전극 측정"), AdvTabSheet2);
    e_gr = new QcGrid(QStringLiteral("e_gr"), AdvTabSheet2);
    T_gr2 = titleStrip(QStringLiteral("T_gr2"), QStringLiteral("질산은 적정법"), AdvTabSheet2);
    f_gr = new ChoiceStrip(QStringLiteral("f_gr"), QStringLiteral("질산은용액구분"), kBaths, AdvTabSheet2);
    if (page) {
        int at = 0;
        for (QWidget* w : {static_cast<QWidget*>(T_gr1), static_cast<QWidget*>(e_gr), static_cast<QWidget*>(T_gr2),
                           static_cast<QWidget*>(f_gr)})
            page->insertWidget(at++, w);
    }
    e_gr->setFixedHeight(7 * 22 + 4);
    QcGridModel& e = *e_gr->model();
    ChlorideElectrodeGrid_SetupModel(e);
    e.options().editing = true;

    const auto layout = std::make_shared<const GridLayout>(ChlorideElectrodeGrid_Layout());
    FieldBehaviour::install(e_gr, *layout, this, layout);
    connect(e_gr, &QcGrid::cellChanged, this, [this](int, int) { guarded([this] { Record_Calc(); }); });
    connect(&e, &QcGridModel::currentCellChanged, this, [this](int, int) {
        if (e_gr->isEnabled())
            guarded([this] { Record_Calc(); });
    });
    connect(f_gr, &ChoiceStrip::radioClicked, this, [this](int i) { f_grRadioClick(i); });
    connect(d_gr, &ChoiceStrip::radioClicked, this, [this](int i) { testChosen(i); });
}

void TFQCA_0005_01::showEvent(QShowEvent* e)
{
    TestRecordForm::showEvent(e);
    // Columns are hidden and merged once only; showEvent comes again when the form is hidden and
    // shown anew.
    if (m_laidOut)
        return;
    m_laidOut = true;
    // The titration grid has no formula column; its formula line spans the item and symbol columns, and without an
    // allowance method there is no allowance or difference to show.
    QcGridModel& c = *c_gr->model();
    const int formulaRow = Grid_RowByName(c, QStringLiteral("계산식"));
    c.setColWidth(Grid_ColByName(c, QStringLiteral("계산식")), 0);
    c.mergeCells(Grid_ColByName(c, QStringLiteral("시험항목")), formulaRow, 2, 1);
    if (Grid_GetCellByRow(c, Grid_ColByName(c, QStringLiteral("허용차계산방법")), QStringLiteral("N")).isEmpty()) {
        c.setColWidth(Grid_ColByName(c, QStringLiteral("허용차")), 0);
        c.setColWidth(Grid_ColByName(c, QStringLiteral("비고")), 0);
    }
}

void TFQCA_0005_01::f_grRadioClick(int index)
{
    if (index < 0 || index >= kBaths.size())
        return;
    guarded([this, index] {
        Grid_SetNamed(*a_gr->model(), QStringLiteral("SILVER_BATH"), kBaths[index]);
        Record_Calc();
    });
}

void TFQCA_0005_01::recordFieldsShown()
{
    QcGridModel& a = *a_gr->model();
    const QString select = Grid_GetNamed(a, QStringLiteral("TEST_SELECT"));
    // A text with neither word means both methods, radio 0.
    d_gr->setIndex(select.contains(QStringLiteral("질산은")) ? 2 : select.contains(QStringLiteral("염소이온")) ? 1 : 0);
    const QString bath = Grid_GetNamed(a, QStringLiteral("SILVER_BATH"));
    // An empty or unknown bath shows the first radio; setIndex sends no click, so SILVER_BATH
    // itself stays as loaded.
    int index = 0;
    for (int i = 0; i < kBaths.size(); ++i) {
        if (bath.contains(kBaths[i]))
            index = i;
    }
    f_gr->setIndex(index);
    applyTestSelect();
}

// Each method is ruled out by the other's word: "질산은 적정법" turns the electrode grid off and leaves
// titration and bath on, and an empty text leaves both methods on. With the header grid disabled,
// all three widgets go off.
void TFQCA_0005_01::applyTestSelect()
{
    const QString select = Grid_GetNamed(*a_gr->model(), QStringLiteral("TEST_SELECT"));
    const bool on = a_gr->isEnabled();
    const bool electrode = !select.contains(QStringLiteral("질산은"));
    const bool titration = !select.contains(QStringLiteral("염소이온"));
    e_gr->setEnabled(on && electrode);
    c_gr->setEnabled(on && titration);
    f_gr->setEnabled(on && titration);
}

// Works from the TEST_SELECT text and not from index, so the field must already hold the new
// choice when this runs. Choosing both methods moves no cursor.
void TFQCA_0005_01::testChosen(int index)
{
    applyTestSelect();
    if (index == 1)
        editFirstReading();
    else if (index == 2)
        TestRecordForm::editFirstReading();
}

void TFQCA_0005_01::editFirstReading()
{
    // The electrode grid gets the cursor only when titration is off; otherwise the base class
    // chooses the cell.
    if (e_gr && e_gr->isEnabled() && !c_gr->isEnabled()) {
        QcGridModel& e = *e_gr->model();
        e_gr->editCell(Grid_ColByName(e, QStringLiteral("1회")), Grid_RowByName(e, QStringLiteral("측정시간")));
        return;
    }
    TestRecordForm::editFirstReading();
}

void TFQCA_0005_01::standardsShown()
{
    if (!e_gr)
        return;
    QcGridModel& c = *c_gr->model();
    const QString standard = Grid_GetCellByRow(c, Grid_ColByName(c, QStringLiteral("품질기준")), QStringLiteral("N"));
    // The standard is read from the titration grid's row N; each of the four electrode trials gets
    // a copy.
    for (const char* trial : {"1회", "2회", "3회", "4회"})
        Grid_SetCellByNames(*e_gr->model(), QString::fromUtf8(trial), QStringLiteral("품질기준"), standard);
}

bool TFQCA_0005_01::eventFilter(QObject* obj, QEvent* e)
{
    // The base class goes first, so the enabling by method has the last word on the grids.
    const bool result = TestRecordForm::eventFilter(obj, e);
    if (obj == a_gr && e->type() == QEvent::EnabledChange && e_gr)
        applyTestSelect();
    return result;
}

void TFQCA_0005_01::testCalc()
{
    if (!e_gr)
        return; // laid out later in the constructor
    Chloride_RecordCalc(*a_gr->model(), *e_gr->model(), *c_gr->model());
}

void TFQCA_0005_01::reportFill(Report& report)
{
    TestRecordForm::reportFill(report);
    Chloride_FillElectrode(report, *e_gr->model());
}
