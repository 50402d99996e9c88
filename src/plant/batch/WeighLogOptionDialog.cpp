/*
 * Builds a small settings grid in which every option name is a column and rows 1 to 3 hold its use
 * flag, print width and digit rule. The constructor lays the grid out, the first showing fills it
 * from the database, and saving reads the cells back into a LogOptions and writes that. Between
 * load and save the grid model is the only holder of the values, so layout, load and read-back
 * must agree on the row numbers.
 */
#include "plant/batch/WeighLogOptionDialog.h"

#include "framework/MessageBox.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "widgets/QcGrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace weighlog;

TFQCC_0021_01_OPTION::TFQCC_0021_01_OPTION(QWidget* parent) : TFmProgram(parent)
{
    setObjectName(u"TFQCC_0021_01_OPTION"_s);
    setWindowTitle(u"재료계량공정관리일지 환경설정"_s);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    Btn_Save = new QPushButton(u"저장"_s, this);
    Btn_Save->setObjectName(u"Btn_Save"_s);
    SpeedButton7 = new QPushButton(u"닫기"_s, this);
    SpeedButton7->setObjectName(u"SpeedButton7"_s);
    bar->addWidget(Btn_Save);
    bar->addWidget(SpeedButton7);
    bar->addStretch(1);
    layout->addLayout(bar);
    c_gr = new QcGrid(u"c_gr"_s, this);
    layout->addWidget(c_gr, 1);
    resize(1400, 200);
    connect(Btn_Save, &QPushButton::clicked, this, [this] { Btn_SaveClick(); });
    // Closing accepts the dialog without saving, so the dialog's result does not tell whether
    // anything was stored.
    connect(SpeedButton7, &QPushButton::clicked, this, &QDialog::accept);
    Grid_Init();
}

TFQCC_0021_01_OPTION::~TFQCC_0021_01_OPTION() = default;

void TFQCC_0021_01_OPTION::Grid_Init()
{
    QcGridModel& g = *c_gr->model();
    g.beginUpdate();
    Grid_StdLook(g);
    // Column 0 is blank, 1 holds the row captions and 2 is BP_DIV. The fixed column 3 below relies
    // on amountColumns() starting with the shipped volume, while load and save find their columns
    // by name.
    const QStringList columns = QStringList{QString(), u"구분"_s, u"BP_DIV"_s} + amountColumns();
    g.setColCount(int(columns.size()));
    g.setRowCount(4);
    g.setFixedRows(1);
    g.setFixedCols(2);
    g.setColumnHeaders(columns);
    g.setRowHeaders({u"타이틀"_s, u"사용유무"_s, u"출력너비"_s, u"소수자리"_s});
    g.setHint(kOptionTable);
    g.setColWidth(0, 20);
    g.setColWidth(1, 100);
    for (int c = 2; c < columns.size(); ++c) {
        g.setColWidth(c, c < 4 ? 60 : 40);
        g.setAlignment(c, 0, Qt::AlignCenter);
    }
    g.setCellText(2, 0, u"B/P구분"_s);
    g.setCellText(3, 0, u"출하량"_s);
    for (const QString& s : logSlots()) {
        const int c = Grid_ColByName(g, s);
        g.setCellText(c, 0, s);
        g.addCheckBox(c, 1, true);
    }
    g.setCellText(1, 1, u"사용유무"_s);
    g.setCellText(1, 2, u"출력너비(cm)"_s);
    g.setCellText(1, 3, u"소수자리"_s);
    // Only the stored cells take input: the B/P has a width only, the volume a width and a rule.
    for (int r : {1, 3})
        g.setReadOnly(2, r, true);
    g.setReadOnly(3, 1, true);
    g.endUpdate();
}

void TFQCC_0021_01_OPTION::firstShown()
{
    guarded([this] { Option_Load(); });
}

void TFQCC_0021_01_OPTION::Option_Load()
{
    const LogOptions o = logOptions_Read(db());
    QcGridModel& g = *c_gr->model();
    Grid_SetCellByCol(g, u"BP_DIV"_s, 2, o.width.value(u"BP_DIV"_s));
    Grid_SetCellByCol(g, u"MIX_OUTGRAM"_s, 2, o.width.value(u"MIX_OUTGRAM"_s));
    Grid_SetCellByCol(g, u"MIX_OUTGRAM"_s, 3, o.rule.value(u"MIX_OUTGRAM"_s));
    for (const QString& s : logSlots()) {
        const int c = Grid_ColByName(g, s);
        // A lower-case "y" ticks the box too. A slot with no stored flag shows unticked, and the
        // next save writes it as "N".
        g.setChecked(c, 1, o.use.value(s).toUpper() == u"Y");
        g.setCellText(c, 2, o.width.value(s));
        g.setCellText(c, 3, o.rule.value(s));
    }
}

// Mirrors Option_Load cell for cell: an option added to one must be added to the other, or saving
// leaves it out.
LogOptions TFQCC_0021_01_OPTION::shownOptions() const
{
    const QcGridModel& g = *c_gr->model();
    LogOptions o;
    o.width.insert(u"BP_DIV"_s, Grid_GetCellByCol(g, u"BP_DIV"_s, 2));
    o.width.insert(u"MIX_OUTGRAM"_s, Grid_GetCellByCol(g, u"MIX_OUTGRAM"_s, 2));
    o.rule.insert(u"MIX_OUTGRAM"_s, Grid_GetCellByCol(g, u"MIX_OUTGRAM"_s, 3));
    for (const QString& s : logSlots()) {
        const int c = Grid_ColByName(g, s);
        o.use.insert(s, g.isChecked(c, 1) ? u"Y"_s : u"N"_s);
        o.width.insert(s, g.cellText(c, 2));
        o.rule.insert(s, g.cellText(c, 3));
    }
    return o;
}

bool TFQCC_0021_01_OPTION::Btn_SaveClick()
{
    // Stays false if the guarded body ends before the assignment.
    bool stored = false;
    guarded([this, &stored] {
        // Must come before shownOptions(), which reads the model and not a cell editor still open.
        c_gr->commitEdit();
        stored = !MessageBox::saveFailure(this, logOptions_Save(db(), shownOptions()));
    });
    return stored;
}
