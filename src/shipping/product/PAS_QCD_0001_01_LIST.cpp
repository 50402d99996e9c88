/*
 * Fills a read-only grid with the lots of one day and leads on from it in two ways: a printed list
 * and a jump to the same lot in the owner's form. The constructor builds the widgets and a report
 * data set that takes its cells from the grid, so the print lists the rows on screen without
 * fetching them again. FormShow lays out the columns for the kind and then runs the query, so
 * OrdDt and the text of Kind_Gubun_Label must be set before it runs. The jump finds the owner's
 * grids by object name and moves their current cell.
 */
#include "shipping/product/PAS_QCD_0001_01_LIST.h"

#include "framework/MessageBox.h"
#include "framework/SitePrintSettings.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "report/ReportPreview.h"
#include "report/core/Report.h"
#include "report/core/ReportDataSet.h"
#include "report/core/ReportObjects.h"
#include "shipping/product/core/ProductDayList.h"
#include "widgets/QcGrid.h"
#include "widgets/core/QcGridModel.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Every cell of a listed row is read-only and painted in this colour.
const QColor kListed(0xD2, 0xD3, 0xD8);

// Selects the first row whose cell in the column equals the text (whole text, without regard to case) and makes the
// column current; a value not found leaves the selection as it is.
void selectByColumn(QcGridModel& grid, const QString& column, const QString& text)
{
    const int col = Grid_ColByName(grid, column);
    if (col < 0)
        return;
    // The search starts below the fixed rows so that a caption is not taken for a value. Where
    // several rows match, the topmost is selected.
    for (int row = grid.fixedRows(); row < grid.rowCount(); ++row)
        if (grid.cellText(col, row).compare(text, Qt::CaseInsensitive) == 0) {
            grid.setCurrentCell(col, row);
            return;
        }
}

} // namespace

std::function<void(Report&, QWidget*)> TFQCD_0001_01_LIST::ShowPreview = [](Report& report, QWidget* parent) {
    ReportPreview::showReport(report, parent);
};

TFQCD_0001_01_LIST::TFQCD_0001_01_LIST(QWidget* parent) : TFmProgram(parent), frxReport1(std::make_unique<Report>())
{
    setObjectName(u"FQCD_0001_01_LIST"_s);
    setWindowTitle(u"일일시험자료현황"_s);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);
    root->setSpacing(2);
    auto* bar = new QHBoxLayout;
    auto button = [&](QPushButton*& b, const QString& name, const QString& text) {
        b = new QPushButton(text, this);
        b->setObjectName(name);
        bar->addWidget(b);
    };
    button(Btn_OuntPrint1, u"Btn_OuntPrint1"_s, u"출력"_s);
    button(Move_Btn, u"Move_Btn"_s, u"해당자료로 이동"_s);
    button(SpeedButton7, u"SpeedButton7"_s, u"닫기"_s);
    bar->addStretch(1);
    Kind_Gubun_Label = new QLabel(this);
    Kind_Gubun_Label->setObjectName(u"Kind_Gubun_Label"_s);
    Kind_Gubun_Label->hide();
    bar->addWidget(Kind_Gubun_Label);
    root->addLayout(bar);
    in_List_gr = new QcGrid(u"in_List_gr"_s, this);
    root->addWidget(in_List_gr, 1);

    frxUserDataSet1 = std::make_shared<ReportDataSet>(u"frxUserDataSet1"_s, productDayListReportFields());
    // The cells are read through this callback while the report runs, not copied here, because the
    // grid is still empty at this point. The walk begins at row 1 since row 0 holds the captions.
    frxUserDataSet1->walkRows(1, [this](int row, const QString& field) -> QVariant {
        return Grid_GetCellByCol(*in_List_gr->model(), field, row);
    });

    connect(Btn_OuntPrint1, &QPushButton::clicked, this, &TFQCD_0001_01_LIST::Btn_OuntPrint1Click);
    connect(Move_Btn, &QPushButton::clicked, this, &TFQCD_0001_01_LIST::Move_BtnClick);
    connect(SpeedButton7, &QPushButton::clicked, this, &TFQCD_0001_01_LIST::SpeedButton7Click);
    connect(in_List_gr, &QcGrid::cellDoubleClicked, this, [this](int, int) { Move_BtnClick(); });
}

TFQCD_0001_01_LIST::~TFQCD_0001_01_LIST() = default;

void TFQCD_0001_01_LIST::firstShown()
{
    FormShow();
}

void TFQCD_0001_01_LIST::FormShow()
{
    // The form spans the primary screen less 30 pixels on each side: an available width of 1920
    // gives x = 30 and a width of 1860. The vertical position and the height stay as they were.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        setGeometry(30, y(), area.width() - 60, height());
    }
    QcGridModel& g = *in_List_gr->model();
    const QString kind = Kind_Gubun_Label->text();
    const QList<shipping::DayListColumn> cols = shipping::productDayListColumns(kind);
    Grid_StdLook(g);
    g.setColCount(cols.size() + 1);
    // One caption row and one blank row, the smallest shape the grid takes.
    g.setRowCount(2);
    g.setFixedRows(1);
    g.setFixedCols(1);
    // The leading empty name stands for the fixed column 0, so names[c] belongs to grid column c,
    // while cols[i] belongs to column i + 1.
    QStringList names{QString()};
    for (const shipping::DayListColumn& c : cols)
        names << c.name;
    g.setColumnHeaders(names);
    for (int i = 0; i < cols.size(); ++i)
        g.setCellText(i + 1, 0, cols[i].caption);

    guarded([&] {
        const qcdb::RowSet rows = shipping::productDayList(db(), MyBuMunCode, MySubsiteCd, MyProductCd, OrdDt, kind);
        g.beginUpdate();
        // An empty result keeps the blank row from above. Sizing to rows + 1 would leave only the
        // captions, and the current cell set at the end, (1, 1), would have no row.
        if (!rows.isEmpty())
            g.setRowCount(rows.size() + 1);
        for (int r = 0; r < rows.size(); ++r) {
            for (int c = 1; c < g.colCount(); ++c) {
                // Result columns are matched by name, so their order in the query is free. A
                // column the result lacks leaves its cell blank, but the cell is still locked and
                // coloured.
                const int field = rows.indexOf(names[c]);
                if (field >= 0)
                    g.setCellText(c, r + 1, rows.text(r, field));
                g.setReadOnly(c, r + 1, true);
                g.setCellColor(c, r + 1, kListed);
            }
        }
        g.endUpdate();
    });

    // Columns sized to their contents, the captions centred, each a little narrower; the codes at the end hidden.
    g.setColWidth(0, 18);
    // LOT_IN_CD and the columns behind it are hidden, so a column that should be visible has to
    // stand before it. The list must contain LOT_IN_CD: a missing name gives -1 and the loop would
    // hide every data column.
    const int firstHidden = names.indexOf(u"LOT_IN_CD"_s);
    for (int c = 1; c < g.colCount(); ++c) {
        in_List_gr->fitColumnToText(c);
        g.setAlignment(c, 0, Qt::AlignCenter);
        // The fitted width loses 10 pixels but stays at least 1: 80 becomes 70, while 8 would
        // become -2 and is held at 1.
        g.setColWidth(c, std::max(g.colWidth(c) - 10, 1));
        if (c >= firstHidden)
            g.hideColumn(c);
    }
    Grid_SaveColWidths(g);
    g.setCurrentCell(1, 1);
}

void TFQCD_0001_01_LIST::Btn_OuntPrint1Click()
{
    guarded([this] {
        Report& r = *frxReport1;
        // One Report object serves every print of this form, so the template and data sets of the
        // last run are dropped before the data set is added again.
        r.clear();
        r.clearDataSets();
        // The end of the walk is set at each print because the row count is known only after
        // FormShow. It includes the caption row: 5 lots give 6.
        frxUserDataSet1->rangeEndCount = in_List_gr->model()->rowCount();
        r.addDataSet(frxUserDataSet1);
        const QString file = shipping::productDayListTemplate();
        // Without a template nothing is prepared or previewed; the message shows the full path
        // that was tried.
        if (!r.loadFromFile(ReportPath + file)) {
            MessageBox::info(this, u"출력양식 파일이 없습니다.\n"_s + ReportPath + file);
            return;
        }
        // The date has to be in its memo before prepare() builds the pages. A template without an
        // ORD_DT memo is still printed, just without the date.
        if (ReportMemo* date = r.findMemo(u"ORD_DT"_s))
            date->text = OrdDt;
        Report_ApplyPrintSettings(r, MyBuMunCode, MySubsiteCd, shipping::productDayListLayout());
        r.clearPrepared();
        r.prepare();
        ShowPreview(r, this);
    });
}

// A double click in the list ends here too; its cell arguments are dropped and the list's current
// row is taken. Without a parent widget the form only closes.
void TFQCD_0001_01_LIST::Move_BtnClick()
{
    QcGridModel& list = *in_List_gr->model();
    const int row = list.currentRow();
    const QString ordNo = Grid_GetCellByCol(list, u"ORD_NO"_s, row);
    const QString lotNo = Grid_GetCellByCol(list, u"LOT_NO"_s, row);
    if (QWidget* owner = parentWidget()) {
        // The shipment first: selecting it loads its lots into the lot grid, where the lot is then found.
        if (auto* shipments = owner->findChild<QcGrid*>(shipmentGridName()))
            selectByColumn(*shipments->model(), u"ORD_NO"_s, ordNo);
        if (auto* lots = owner->findChild<QcGrid*>(lotGridName()))
            selectByColumn(*lots->model(), u"LOT_NO"_s, lotNo);
    }
    close();
}

void TFQCD_0001_01_LIST::SpeedButton7Click()
{
    close();
}
