/*
 * Lists the mix reports issued in a date range, optionally narrowed by customer and delivery site,
 * and prints that list or a blank form. The search grid's cells are the shared input: the lookups
 * write them by field name, and Data_Search reads them to query the database and refill the list
 * grid. Printing reads the list grid through a data set and does not query the reports again. The
 * grids get their columns when the form is first shown, so searching and printing depend on that
 * step.
 */
#include "mixdesign/report/PAS_QCG_0006_01.h"

#include "framework/DateCalendar.h"
#include "framework/MessageBox.h"
#include "framework/SitePrintSettings.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/SiteConfig.h"
#include "framework/records/FieldBehaviour.h"
#include "lookups/SearchLookups.h"
#include "lookups/TFB_POP.h"
#include "mixdesign/report/core/MixReportRegister.h"
#include "report/ReportPreview.h"
#include "report/core/Report.h"
#include "report/core/ReportDataSet.h"
#include "report/core/ReportObjects.h"
#include "widgets/QcGrid.h"
#include "widgets/core/CellColours.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDate>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace mixdesign;
using namespace Qt::StringLiterals;

std::function<void(Report&, QWidget*)> TFQCG_0006_01::ShowPreview = [](Report& report, QWidget* parent) {
    ReportPreview::showReport(report, parent);
};

TFQCG_0006_01::TFQCG_0006_01(QWidget* parent) : TFmProgram(parent), frxReport1(std::make_unique<Report>())
{
    setObjectName(u"FQCG_0006_01"_s);
    setWindowTitle(u"배합보고서 발행현황"_s);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);
    root->setSpacing(2);
    auto* bar = new QHBoxLayout;
    auto button = [&](QPushButton*& b, const char* name, const char* text) {
        b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        bar->addWidget(b);
    };
    button(SpeedButton2, "SpeedButton2", "자료불러오기");
    button(SpeedButton42, "SpeedButton42", "출력");
    button(SpeedButton24, "SpeedButton24", "닫기");
    bar->addStretch(1);
    root->addLayout(bar);
    in_t_gr = new QcGrid(u"in_t_gr"_s, this);
    root->addWidget(in_t_gr);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    in_b_gr = new QcGrid(u"in_b_gr"_s, PageControl1);
    PageControl1->addTab(in_b_gr, u"배합보고서 발행현황"_s);
    root->addWidget(PageControl1, 1);
    PCalendar1 = new DateCalendar(u"PCalendar1"_s, this);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    BinPrint = PopupMenu1->addAction(u"빈양식"_s);
    BinPrint->setObjectName(u"BinPrint"_s);
    BinPrint->setShortcut(Qt::Key_F5);
    BinPrint->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The action must belong to the form as well as to the menu, so that F5 works while the focus
    // is in the form or one of its children.
    addAction(BinPrint);

    // Its callback reads the list grid live, not a copy, so a field name in the template must
    // match a column name set in list_Init.
    frxUserDataSet1 = std::make_shared<ReportDataSet>(u"frxUserDataSet1"_s);
    // The data set walks the list's rows 1 … row count − 1; a field is the cell of the column of that name.
    frxUserDataSet1->walkRows(1, [this](int row, const QString& field) -> QVariant {
        return Grid_GetCellByCol(*in_b_gr->model(), field, row);
    });

    connect(SpeedButton2, &QPushButton::clicked, this, &TFQCG_0006_01::SpeedButton2Click);
    connect(SpeedButton42, &QPushButton::clicked, this, &TFQCG_0006_01::SpeedButton42Click);
    connect(SpeedButton24, &QPushButton::clicked, this, &TFQCG_0006_01::SpeedButton24Click);
    connect(BinPrint, &QAction::triggered, this, &TFQCG_0006_01::BinPrintClick);
}

// Defined here, where Report is a complete type: the header only declares it, and the unique_ptr
// needs the full type to delete it.
TFQCG_0006_01::~TFQCG_0006_01() = default;

void TFQCG_0006_01::firstShown()
{
    FormShow();
}

// Drops text still being typed in a search cell, then lets the form close in every case.
bool TFQCG_0006_01::closeQuery()
{
    in_t_gr->cancelEdit();
    return true;
}

void TFQCG_0006_01::contextMenuEvent(QContextMenuEvent* event)
{
    PopupMenu1->popup(event->globalPos());
}

void TFQCG_0006_01::MyFormCurrenDataLoad()
{
    guarded([this] { Data_Search(); });
}

QString TFQCG_0006_01::search(const QString& name) const
{
    return Grid_GetNamed(*in_t_gr->model(), name);
}

// The grids are laid out first because the dates are stored under their field names; Data_Search
// comes last because it reads those dates. On 15 March the first search runs from 5 March to 15
// March.
void TFQCG_0006_01::FormShow()
{
    searchGrid_Init();
    list_Init();
    const QDate today = QDate::currentDate();
    Grid_SetNamed(*in_t_gr->model(), u"START_DT"_s, today.addDays(-10).toString(u"yyyy-MM-dd"_s));
    Grid_SetNamed(*in_t_gr->model(), u"END_DT"_s, today.toString(u"yyyy-MM-dd"_s));
    // Issue days of every product of the site are marked, read again for each month the calendar shows.
    PCalendar1->setMarkSource([this]() -> qcdb::QcDatabase& { return db(); },
                              Register_IssueDays(MyBuMunCode, MySubsiteCd));
    PCalendar1->hide();
    Calendar_MarkMonth(search(u"START_DT"_s));
    Data_Search();
}

void TFQCG_0006_01::searchGrid_Init()
{
    QcGridModel& t = *in_t_gr->model();
    const GridLayout& layout = Register_SearchLayout();
    t.beginUpdate();
    Grid_StdLook(t);
    recordLayout::layOutHeader(layout, t);
    t.endUpdate();
    // The caption cells are as wide as their text.
    for (int c = 0; c < t.colCount(); ++c)
        if (!recordLayout::fieldAt(layout, t, c, 0) && t.colWidth(c) > 0)
            in_t_gr->fitColumnToText(c);
    in_t_gr->fitHeightToRows();
    searchFields = FieldBehaviour::install(in_t_gr, layout, this);
    // A date is only picked: the button opens the calendar on the cell's date.
    addPeriodCustomerLookups(*searchFields, in_t_gr, PCalendar1, this);
    // Choosing a site also sets its customer, so both search terms agree after a choice. The cells
    // are written here directly, which is why the answer is std::nullopt after a choice as well as
    // after a cancel.
    searchFields->addLookup(u"site"_s, [this](const LookupRequest& r) -> LookupAnswer {
        QcGridModel& t = *in_t_gr->model();
        const QString customer = Grid_GetNamed(t, u"CUST_CD"_s);
        TFB_POP pop(this);
        copyContextTo(&pop);
        pop.placeUnderCell(in_t_gr, r.col, r.row);
        pop.Pop_DataLoad(u"거래처명(영업)"_s);
        pop.Pop_Serch(u"CUST_CD"_s, customer);
        pop.Pop_Locate(u"FILD_CD"_s, Register_CellCode(r.current));
        if (ExecDialog(&pop) != 1)
            return std::nullopt;
        // The open editor is dropped before the cells are written, so its older text cannot be
        // committed over the chosen site.
        in_t_gr->cancelEdit();
        const QString custCd = pop.chosen(u"CUST_CD"_s), custNm = pop.chosen(u"CUST_NM"_s);
        const QString fildCd = pop.chosen(u"FILD_CD"_s), fildNm = pop.chosen(u"FILD_NM"_s);
        Grid_SetNamed(t, u"납품처명"_s, TFB_POP::cellValue(fildNm, fildCd));
        Grid_SetNamed(t, u"거래처명"_s, TFB_POP::cellValue(custNm, custCd));
        Grid_SetNamed(t, u"CUST_CD"_s, custCd);
        Grid_SetNamed(t, u"CUST_NM"_s, custNm);
        Grid_SetNamed(t, u"FILD_CD"_s, fildCd);
        Grid_SetNamed(t, u"FILD_NM"_s, fildNm);
        in_t_gr->setFocus();
        return std::nullopt;
    });
    // A site emptied by typing lets go of what its lookup chose.
    searchFields->onChange(u"납품처명"_s, [this](int, int) {
        QcGridModel& t = *in_t_gr->model();
        if (!Grid_GetNamed(t, u"납품처명"_s).isEmpty())
            return;
        // The customer set by the same choice is left alone, so the next search can still narrow
        // by it.
        Grid_SetNamed(t, u"FILD_CD"_s, QString());
        Grid_SetNamed(t, u"FILD_NM"_s, QString());
    });
}

void TFQCG_0006_01::list_Init()
{
    QcGridModel& b = *in_b_gr->model();
    const QList<RegisterColumn>& columns = Register_ListColumns();
    // The empty first name stands for the fixed column 0, so grid column 1 takes its caption from
    // columns[0].
    QStringList names{QString()};
    for (const RegisterColumn& c : columns)
        names << c.name;
    b.beginUpdate();
    Grid_StdLook(b);
    b.setColCount(int(names.size()));
    b.setRowCount(2);
    b.setFixedRows(1);
    b.setFixedCols(1);
    b.setColumnHeaders(names);
    b.setColWidth(0, 20);
    for (int c = 1; c < names.size(); ++c) {
        b.setCellText(c, 0, columns[c - 1].caption);
        b.setAlignment(c, 0, Qt::AlignCenter);
        b.setColWidth(c, 64);
    }
    b.setColWidth(Grid_ColByName(b, u"IN_CD"_s), 0);
    b.options().editing = false;
    b.endUpdate();
}

// Empties the list to the header and one blank row before the query, so a search that fails or
// finds nothing does not leave an earlier result on screen.
void TFQCG_0006_01::Data_Search()
{
    QcGridModel& b = *in_b_gr->model();
    b.beginUpdate();
    b.setRowCount(2);
    for (int c = 0; c < b.colCount(); ++c)
        b.setCellText(c, 1, QString());
    b.endUpdate();
    RegisterSearch s;
    s.dept = MyBuMunCode;
    s.site = MySubsiteCd;
    s.product = MyProductCd;
    s.start = search(u"START_DT"_s);
    s.end = search(u"END_DT"_s);
    s.customerCell = search(u"거래처명"_s);
    s.siteCell = search(u"납품처명"_s);
    const QList<QStringList> rows = Register_Rows(Register_Search(db(), s));
    if (rows.isEmpty())
        return;
    b.beginUpdate();
    // One row more than the result, for the header: 3 reports give 4 rows. Values go in by
    // position, so they must come in the order of Register_ListColumns.
    b.setRowCount(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            b.setCellText(c + 1, r + 1, rows[r][c]);
    b.endUpdate();
    for (int c = 1; c < b.colCount(); ++c)
        in_b_gr->fitColumnToText(c);
    b.setColWidth(0, 20);
}

void TFQCG_0006_01::Calendar_MarkMonth(const QString& date)
{
    // The first seven characters of a yyyy-MM-dd date are its month: 2024-03-05 gives 2024-03.
    guarded([&] { PCalendar1->markMonth(date.left(7)); });
}

void TFQCG_0006_01::SpeedButton2Click()
{
    // Commits first because search() reads the grid's model, which does not yet hold the text of
    // an open editor.
    in_t_gr->commitEdit();
    in_b_gr->commitEdit();
    guarded([this] { Data_Search(); });
}

void TFQCG_0006_01::SpeedButton42Click()
{
    print(false);
}

void TFQCG_0006_01::BinPrintClick()
{
    print(true);
}

// Prints the rows now in the list: a search date changed since the last load has no effect until
// the list is loaded again.
void TFQCG_0006_01::print(bool blank)
{
    guarded([&] {
        Report& r = *frxReport1;
        // The same Report object serves every print, so the data set of an earlier list print must
        // be removed or a blank form could still carry it.
        r.clear();
        r.clearDataSets();
        if (!blank) {
            // The count includes the header row: with 3 reports it is 4, and rows 1 to 3 are
            // walked. An empty list keeps its blank row, so the count is 2 and one empty row is
            // walked.
            frxUserDataSet1->rangeEndCount = in_b_gr->model()->rowCount();
            r.addDataSet(frxUserDataSet1);
        }
        if (!r.loadFromFile(ReportPath + templateFile())) {
            MessageBox::info(this, u"출력양식 파일이 없습니다.\n"_s + ReportPath + templateFile());
            return;
        }
        // Runs after loading because the object comes from the template. Only the exact value Y
        // shows the box; an empty or other value hides it, and a template without the object is
        // printed as it is.
        if (blank) {
            const QString box = SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, u"0000000260"_s, QString(), QString());
            if (ReportComponent* k = r.findObject(u"KulJea_Box"_s))
                k->visible = box == u"Y"_s;
        }
        Report_ApplyPrintSettings(r, MyBuMunCode, MySubsiteCd, printLayout());
        r.clearPrepared();
        r.prepare();
        ShowPreview(r, this);
    });
}

void TFQCG_0006_01::SpeedButton24Click()
{
    close();
}
