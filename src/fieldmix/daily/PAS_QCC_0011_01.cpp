/*
 * Shows the field-mix reports sent out over a period as a register and prints that register. A
 * header grid holds the search terms; a search commits them, queries the database and refills the
 * list grid, and printing walks the rows of that same list, so paper and screen share one source.
 * The first showing of the form must lay out both grids before anything reads them by name, since
 * cells and columns are found by name rather than by position. One report object and one data set
 * live as long as the form and are reused at every print.
 */
#include "fieldmix/daily/PAS_QCC_0011_01.h"

#include "fieldmix/daily/core/FieldMixDay.h"
#include "fieldmix/daily/core/FieldMixHeaders.h"
#include "fieldmix/daily/core/FieldMixRegister.h"
#include "framework/DateCalendar.h"
#include "framework/MessageBox.h"
#include "framework/SitePrintSettings.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/records/FieldBehaviour.h"
#include "framework/records/core/RecordLayout.h"
#include "lookups/FieldLookupKinds.h"
#include "report/ReportPreview.h"
#include "report/core/Report.h"
#include "report/core/ReportDataSet.h"
#include "report/core/ReportObjects.h"
#include "widgets/QcGrid.h"
#include "widgets/core/CellColours.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// One entry of the caption table. The name must be among the columns of Register_Columns, because
// RegisterList_Init uses the index it finds without checking it.
struct ListCaption
{
    const char* name;
    const char* caption;
    // Zero leaves the column hidden even though it gets a caption: 삭제 shows at 34, 출력 stays out of
    // sight.
    int width;
};
// Captions and widths of the shown columns; every other column keeps its name as caption and is hidden.
const ListCaption kListCaptions[] = {{"삭제", "삭제", 34},
                                     {"출력", "출력", 0},
                                     {"ORD_DT", "출하일자", 80},
                                     {"ISU_DT", "발행일자", 80},
                                     {"ISU_DIV", "발행", 50},
                                     {"ISU_RP", "발송방법", 0},
                                     {"ORD_NO", "예정NO", 50},
                                     {"RP_NM", "수신처", 180},
                                     {"거래처명", "거래처명", 180},
                                     {"납품처명", "납품처명", 180},
                                     {"SERKE_NO", "설계번호", 100},
                                     {"SERKE_CD", "설계코드", 60},
                                     {"배합비", "배합비", 80},
                                     {"ORD_QT", "예정량", 60},
                                     {"BP_DIV", "B/P", 50},
                                     {"INSPT_TIME", "시간", 50},
                                     {"WC", "WC", 40},
                                     {"AIR_GM", "공기량", 80},
                                     {"CON_GB", "콘크리트구분", 100},
                                     {"결합재1", "결합재1", 0},
                                     {"결합재2", "결합재2", 0},
                                     {"결합재3", "결합재3", 0},
                                     {"혼화제1", "혼화제1", 0},
                                     {"혼화제2", "혼화제2", 0},
                                     {"혼화제3", "혼화제3", 0},
                                     {"INFILD_TEL", "현장전화", 0},
                                     {"INFILD_NM", "현장명", 0},
                                     {"REMARK", "비고", 200},
                                     {"OPTION_CD", "공정옵션NO", 0}};

} // namespace

// Btn_Print1Click opens the preview through this replaceable function, so another one can be put
// in its place without touching the print steps. It is shared by all instances of the form.
std::function<void(Report&, QWidget*)> TFQCC_0011_01::ShowPreview = [](Report& report, QWidget* parent) {
    ReportPreview::showReport(report, parent);
};

// Builds the widgets, the data set and the connections. The grids are still without their layout
// here; FormShow gives them columns, fields and the default period.
TFQCC_0011_01::TFQCC_0011_01(QWidget* parent) : TFmProgram(parent), frxReport1(std::make_unique<Report>())
{
    setObjectName(QStringLiteral("FQCC_0011_01"));
    setWindowTitle(QStringLiteral("현장배합발송대장"));
    registerFieldLookups();
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);
    root->setSpacing(2);
    auto* bar = new QHBoxLayout;
    // Takes the member pointer by reference and fills it in; the order of the calls below is the
    // order of the buttons on the bar.
    auto button = [&](QPushButton*& b, const char* name, const char* text) {
        b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        bar->addWidget(b);
    };
    button(Btn_Add, "Btn_Add", "검색");
    button(Btn_Print1, "Btn_Print1", "출력");
    button(Btn_Delete2, "Btn_Delete2", "삭제");
    button(Btn_Close, "Btn_Close", "닫기");
    button(Serch_Btn2, "Serch_Btn2", "New검색");
    Label1 = new QLabel(QStringLiteral("BP판넬연동:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setMinimumWidth(120);
    Label2->setAutoFillBackground(true);
    Label2->setStyleSheet(QStringLiteral("background: #FFFF00;"));
    bar->addWidget(Label1);
    bar->addWidget(Label2);
    bar->addStretch(1);
    root->addLayout(bar);
    a_gr = new QcGrid(QStringLiteral("a_gr"), this);
    b_gr = new QcGrid(QStringLiteral("b_gr"), this);
    root->addWidget(a_gr);
    root->addWidget(b_gr, 1);
    PCalendar1 = new DateCalendar(QStringLiteral("PCalendar1"), this);

    // Built once and handed to the report again at each print, hence the shared pointer. Its
    // reader looks into b_gr when a field is asked for, so a print shows the list as it stands
    // then.
    frxUserDataSet1 = std::make_shared<ReportDataSet>(QStringLiteral("frxUserDataSet1"));
    // The data set walks rows 1 … row count − 1 of the list; a field is the cell of the column of that name.
    frxUserDataSet1->walkRows(
        1, [this](int row, const QString& field) -> QVariant { return Grid_GetCellByCol(*b_gr->model(), field, row); });

    connect(Btn_Add, &QPushButton::clicked, this, &TFQCC_0011_01::Btn_AddClick);
    connect(Btn_Print1, &QPushButton::clicked, this, &TFQCC_0011_01::Btn_Print1Click);
    connect(Btn_Delete2, &QPushButton::clicked, this, &TFQCC_0011_01::Btn_Delete2Click);
    connect(Btn_Close, &QPushButton::clicked, this, &TFQCC_0011_01::Btn_CloseClick);
    connect(a_gr, &QcGrid::ellipsisClicked, this, &TFQCC_0011_01::a_grEllipsClick);
}

// Defaulted here, where Report is a complete type, which the unique_ptr needs in order to delete
// it.
TFQCC_0011_01::~TFQCC_0011_01() = default;

void TFQCC_0011_01::firstShown()
{
    FormShow();
}

// Puts text still in an open cell editor into the grids, then lets the form close in every case.
bool TFQCC_0011_01::closeQuery()
{
    a_gr->commitEdit();
    b_gr->commitEdit();
    return true;
}

// Prepares the form for its first use. SearchHeader_Init has to run before the two dates are
// written, because Grid_SetNamed finds their cells by the names the layout gives them.
void TFQCC_0011_01::FormShow()
{
    Serch_Btn2->hide();
    Serch_Btn2->setEnabled(false);
    Label1->hide();
    Label2->hide();
    // The two labels were hidden just above and come back only when a server is found for these
    // codes.
    const QString server = Register_WeighingServer(db(), MyBuMunCode, MySubsiteCd);
    if (!server.isEmpty()) {
        Label1->show();
        Label2->show();
    }
    SearchHeader_Init();
    RegisterList_Init();
    // The days on which reports were issued.
    PCalendar1->setMarkSource([this]() -> qcdb::QcDatabase& { return db(); },
                              fieldmix::issuedDays(MyBuMunCode, MySubsiteCd));
    // Stays hidden until a_grEllipsClick opens it at one of the two date cells.
    PCalendar1->hide();
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    Grid_SetNamed(*a_gr->model(), QStringLiteral("검색시작일"), first.toString("yyyy-MM-dd"));
    // The last day of the month is the day before the first of the next one, which suits every
    // month length: 2024-02-01 becomes 2024-03-01, then 2024-02-29.
    Grid_SetNamed(*a_gr->model(), QStringLiteral("검색마감일"), first.addMonths(1).addDays(-1).toString("yyyy-MM-dd"));
}

// Reads a header cell by name from the model. Text still in an open editor is not there yet, so a
// caller that needs it must call commitEdit on a_gr first.
QString TFQCC_0011_01::header(const QString& name)
{
    return Grid_GetNamed(*a_gr->model(), name);
}

void TFQCC_0011_01::SearchHeader_Init()
{
    QcGridModel& a = *a_gr->model();
    // The editorShown handler below keeps a reference to this layout after the function has
    // returned, so the object behind it must live as long as the grid.
    const GridLayout& layout = fieldmix::registerSearchHeader();
    a.beginUpdate();
    Grid_StdLook(a);
    recordLayout::layOutHeader(layout, a);
    a.endUpdate();
    // Fitted after the layout is in, since the height depends on the rows it creates.
    a_gr->fitHeightToRows();
    // The labels are fixed; the period is typed through the date mask (a day that does not exist, "2026-13-45", is
    // refused where it is typed) or picked from the calendar under the cell's button, the customer typed or looked
    // up, the order and issue kind chosen; these cells are yellow and no current cell is marked.
    FieldBehaviour::install(a_gr, layout, this);
    auto fieldAt = [this, &layout](int c, int r) { return recordLayout::fieldAt(layout, *a_gr->model(), c, r); };
    // A date typed into the period takes the mask of every other date cell: digits only, the dashes in place. The
    // editor with the calendar button is a line edit without a mask of its own, so the mask is put on when it opens.
    connect(a_gr, &QcGrid::editorShown, this, [this, fieldAt](int c, int r) {
        const FieldLayout* f = fieldAt(c, r);
        // The line edit sits inside the cell's editor widget, so it is searched for among the
        // children; an editor without one is left alone by the test below.
        QLineEdit* le = a_gr->editorWidget() ? a_gr->editorWidget()->findChild<QLineEdit*>() : nullptr;
        if (!f || f->mask.isEmpty() || !le)
            return;
        // Read before the mask goes on, as the plain text tells how the editor was opened: a key
        // "2" over the cell "2024-05-01" differs from it and counts as typed, while an untouched
        // "2024-05-01" does not.
        const QString text = le->text();
        const bool typed = text != a_gr->model()->cellText(c, r); // opened by a key: the key's character
        le->setInputMask(QStringLiteral("9999-99-99"));
        le->setText(text);
        // After a key the cursor goes behind that character, so typing continues with the second
        // digit. Otherwise the whole date is selected and the next key replaces it.
        if (typed)
            le->setCursorPosition(int(text.size()));
        else
            le->selectAll();
    });
}

void TFQCC_0011_01::RegisterList_Init()
{
    QcGridModel& b = *b_gr->model();
    // The empty name stands for the fixed column 0, so the names of Register_Columns begin at
    // column 1.
    QStringList names{QString()};
    names += Register_Columns();
    b.beginUpdate();
    Grid_StdLook(b);
    b.setColCount(names.size());
    // The caption row and one empty row, until a search fills the list.
    b.setRowCount(2);
    b.setFixedRows(1);
    b.setFixedCols(1);
    b.setColumnHeaders(names);
    b.setColWidth(0, 20);
    for (int c = 1; c < names.size(); ++c) {
        b.setCellText(c, 0, names[c]);
        // Every column starts hidden; the caption loop below then widens those it lists with a
        // width above zero.
        b.setColWidth(c, 0);
        b.setAlignment(c, 0, Qt::AlignCenter);
    }
    for (const ListCaption& lc : kListCaptions) {
        const int c = Grid_ColByName(b, QString::fromUtf8(lc.name));
        b.setCellText(c, 0, QString::fromUtf8(lc.caption));
        b.setColWidth(c, lc.width);
    }
    b.endUpdate();
    // Only the delete and print ticks are typed; the quantity stands right.
    auto layout = std::make_shared<GridLayout>();
    layout->grid = b_gr->objectName();
    layout->kind = GridKind::Rows;
    layout->spaceOpensLookup = false;
    layout->markCurrent = false; // the rows' own colours and the current cell below
    FieldLayout qty =
        recordLayout::columnField(QStringLiteral("ORD_QT"), FieldStore::Shown, int(Qt::AlignRight | Qt::AlignVCenter));
    // The quantity is in the layout for its alignment alone; without an editor it cannot be typed
    // over.
    qty.editor = FieldEditor::None;
    layout->fields = {recordLayout::columnField(QStringLiteral("삭제")),
                      recordLayout::columnField(QStringLiteral("출력")), qty};
    FieldBehaviour::install(b_gr, *layout, this, layout);
    // Both column indexes are looked up once and captured by the handlers below, so the columns
    // must not be reordered or rebuilt afterwards without installing the handlers again.
    const int print = Grid_ColByName(b, QStringLiteral("출력"));
    const int wdiv = Grid_ColByName(b, QStringLiteral("WDIV"));
    b_gr->getCellColor.add([this, wdiv](int c, int row, QcGrid::CellStyle& st) {
        const QcGridModel& m = *b_gr->model();
        if (row < 1)
            return;
        if (m.cellText(wdiv, row) == QStringLiteral("2")) // a report of a shipment plan
            st.background = QColor(Qt::yellow);
        // Tested after the yellow, so the current cell turns aqua even in a yellow row, but only
        // while the grid has the focus.
        if (c == m.currentCol() && row == m.currentRow() && b_gr->gridHasFocus())
            st.background = cellColours::kAqua;
    });
    // A row without a field-mix record takes no print tick.
    connect(b_gr, &QcGrid::checkBoxClicked, this, [this, print](int c, int row, bool checked) {
        QcGridModel& m = *b_gr->model();
        // Only setting a print tick is checked. Clearing one, or ticking 삭제, passes through; a
        // tick on a row with an empty IN_CD_0005 is taken back at once.
        if (c == print && checked && Grid_GetCellByCol(m, QStringLiteral("IN_CD_0005"), row).isEmpty())
            m.setChecked(c, row, false);
    });
}

void TFQCC_0011_01::Btn_AddClick()
{
    Serch_Btn2Click();
}

// Runs the search for Btn_Add. The header is committed first so that a date or customer just typed
// counts, and the query finishes before the list is touched, so a query that throws leaves the old
// rows standing.
void TFQCC_0011_01::Serch_Btn2Click()
{
    guarded([this] {
        a_gr->commitEdit();
        b_gr->commitEdit();
        const qcdb::RowSet rows = Register_Search(
            db(), MyBuMunCode, MySubsiteCd, header(QStringLiteral("검색시작일")), header(QStringLiteral("검색마감일")),
            Register_ParseCustomer(header(QStringLiteral("거래처"))), header(QStringLiteral("ORDER")));
        b_gr->setEnabled(true);
        Register_Fill(db(), MyBuMunCode, MySubsiteCd, MyProductCd, rows, *b_gr->model());
    });
}

void TFQCC_0011_01::Btn_Print1Click()
{
    guarded([this] {
        // A tick or text still being edited must reach the model first, because the data set reads
        // from there.
        b_gr->commitEdit();
        Report& r = *frxReport1;
        // The report object is the one used for the previous print, so its old content and data
        // sets are dropped before the new ones go in.
        r.clear();
        r.clearDataSets();
        // Set at every print because a search changes the row count. With 12 reports the grid has
        // 13 rows, and the walk covers rows 1 to 12.
        frxUserDataSet1->rangeEndCount = b_gr->model()->rowCount();
        r.addDataSet(frxUserDataSet1);
        // Without a loaded template nothing is prepared or previewed; the message names the full
        // path that was tried.
        if (!r.loadFromFile(ReportPath + templateFile())) {
            MessageBox::info(this, QStringLiteral("출력양식 파일이 없습니다.\n") + ReportPath + templateFile());
            return;
        }
        // The period searched, as the header shows it.
        if (ReportMemo* period = r.findMemo(QStringLiteral("ORD_DT")))
            period->text =
                header(QStringLiteral("검색시작일")) + QStringLiteral(" ~ ") + header(QStringLiteral("검색마감일"));
        // The print settings and the period text have to be in place before prepare builds the
        // pages from them.
        Report_ApplyPrintSettings(r, MyBuMunCode, MySubsiteCd, QStringLiteral("레미콘현장배합설계발송대장"));
        r.clearPrepared();
        r.prepare();
        ShowPreview(r, this);
    });
}

void TFQCC_0011_01::Btn_Delete2Click()
{
    MessageBox::info(this, QStringLiteral("준비중에 있습니다"));
}

void TFQCC_0011_01::Btn_CloseClick()
{
    close();
}

// Sends the cell button to its picker by the name of the cell, so moving fields in the layout
// needs no change here. Buttons of other cells are ignored.
void TFQCC_0011_01::a_grEllipsClick(int col, int row)
{
    const QString name = CellTag_NameAt(*a_gr->model(), col, row);
    if (name == QStringLiteral("거래처")) {
        guarded([this] { lookupCustomer(); });
        return;
    }
    if (name != QStringLiteral("검색시작일") && name != QStringLiteral("검색마감일"))
        return;
    a_gr->model()->setCurrentCell(col, row);
    // Both ends of the period share this one calendar; the cell passed along tells it which of
    // them it is opened for.
    PCalendar1->openAt(a_gr, col, row);
}

// Relies on the mark source that FormShow gives the calendar, so it belongs after the form has
// been shown.
void TFQCC_0011_01::IssueDays_Mark(const QString& month)
{
    PCalendar1->markMonth(month);
}

void TFQCC_0011_01::lookupCustomer()
{
    // The text typed so far is what the list is searched for.
    TCellColRow rec;
    // Finds the customer cell by name, so the lookup does not depend on the position that was
    // clicked.
    Grid_NamedCell(*a_gr->model(), QStringLiteral("거래처"), rec);
    fieldLookups::runAt(this, a_gr, rec.Col, rec.Row, GridKind::Header, fieldmix::registerCustomerLookup());
    // Gives the keyboard back to the header once the lookup is done.
    a_gr->setFocus();
}
