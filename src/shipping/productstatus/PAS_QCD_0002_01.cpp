/*
 * Runs a form that lists inspected product lots or their issues for a search period, deletes
 * ticked rows and prints the list. FormShow picks a variant from the program id, and that variant
 * decides the search cells, list columns, query and report template. Loading reads the search grid
 * through query() and fills the lower grid, which deletion and printing then work from. The
 * calendar serves the period cells and marks days found with the same query.
 */
#include "shipping/productstatus/PAS_QCD_0002_01.h"

#include "framework/DateCalendar.h"
#include "framework/MessageBox.h"
#include "framework/SitePrintSettings.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/SiteConfig.h"
#include "framework/records/FieldBehaviour.h"
#include "framework/records/core/RecordLayout.h"
#include "lookups/SearchLookups.h"
#include "lookups/TFB_POP.h"
#include "report/ReportPreview.h"
#include "report/core/Report.h"
#include "report/core/ReportDataSet.h"
#include "report/core/ReportObjects.h"
#include "shipping/product/core/ProductCheckRecords.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDate>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

using namespace shipping;
using namespace Qt::StringLiterals;

// print() calls through this variable, so assigning another function changes where a prepared
// report goes.
std::function<void(Report&, QWidget*)> TFQCD_0002_01::ShowPreview = [](Report& report, QWidget* parent) {
    ReportPreview::showReport(report, parent);
};

namespace {

// The search row: period, customer, order and, for the issue list, which deliveries; then the lookup's hidden cells.
GridLayout makeSearchLayout(bool issueList)
{
    GridLayout l;
    l.grid = u"in_t_gr"_s;
    l.rows = 1;
    l.saveMarks = false;
    // Common look of the visible search cells; col is the column of the value, and the column
    // before it is left for the caption.
    auto value = [](const QString& name, int col, const QString& caption, FieldEditor editor) {
        FieldLayout f = recordLayout::headerField(name, col, 0, caption, FieldStore::Shown);
        f.labelAlign = Qt::AlignCenter;
        f.editor = editor;
        f.colour = FieldColour::Lookup;
        return f;
    };
    FieldLayout start = value(u"START_DT"_s, 1, u"출하시작일"_s, FieldEditor::LookupOnly);
    start.lookup.kind = u"calendar"_s;
    FieldLayout end = value(u"END_DT"_s, 3, u"출하마감일"_s, FieldEditor::LookupOnly);
    end.lookup.kind = u"calendar"_s;
    FieldLayout customer = value(u"거래처명"_s, 5, u"거래처명"_s, FieldEditor::Lookup);
    customer.lookup.kind = u"customer"_s;
    FieldLayout order = value(u"정렬기준"_s, 7, u"정렬기준"_s, FieldEditor::Choice);
    order.items = {u"거래처명"_s, u"출하일자"_s};
    l.fields = {start, end, customer, order};
    // Widths alternate between caption and value, columns 0 to 7, so the values sit at 1, 3, 5 and
    // 7.
    l.colWidths = {80, 100, 80, 100, 80, 200, 80, 70};
    int col = 9;
    if (issueList) {
        FieldLayout issue = value(u"발행구분"_s, 9, u"발행구분"_s, FieldEditor::Choice);
        issue.items = {u"발행"_s, u"미발행"_s, u"출하예정표자료"_s};
        l.fields << issue;
        l.colWidths << 80 << 170;
        col = 11;
    }
    // Each hidden field takes two columns of width 0, keeping the caption and value pairing. The
    // lot layout puts them at 9 and 11, the issue layout at 11 and 13.
    for (const QString& name : {u"CUST_CD"_s, u"CUST_NM"_s}) {
        FieldLayout f = recordLayout::headerField(name, col, 0, QString(), FieldStore::Shown);
        f.hidden = true;
        l.fields << f;
        l.colWidths << 0 << 0;
        col += 2;
    }
    return l;
}

// The field behaviour keeps the layout it was installed with, so the layouts live as long as the program.
const GridLayout& searchLayout(bool issueList)
{
    // Two separate objects, so forms of both variants can be open at once, each with its own
    // layout.
    static const GridLayout lots = makeSearchLayout(false);
    static const GridLayout issues = makeSearchLayout(true);
    return issueList ? issues : lots;
}

} // namespace

TFQCD_0002_01::TFQCD_0002_01(QWidget* parent) : TFmProgram(parent), frxReport1(std::make_unique<Report>())
{
    setObjectName(u"FQCD_0002_01"_s);
    setWindowTitle(u"제품검사현황"_s);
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
    button(Btn_Delete, "Btn_Delete", "삭제");
    button(SpeedButton24, "SpeedButton24", "닫기");
    bar->addStretch(1);
    root->addLayout(bar);
    in_t_gr = new QcGrid(u"in_t_gr"_s, this);
    root->addWidget(in_t_gr);
    in_b_gr = new QcGrid(u"in_b_gr"_s, this);
    root->addWidget(in_b_gr, 1);
    // Not added to the layout: it floats over the form and is hidden by FormShow.
    PCalendar1 = new DateCalendar(u"PCalendar1"_s, this);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    BinPrint = PopupMenu1->addAction(u"빈양식"_s);
    BinPrint->setObjectName(u"BinPrint"_s);
    BinPrint->setShortcut(Qt::Key_F5);
    BinPrint->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Adding the action to the form as well makes F5 work without opening the menu, while the
    // focus is in the form or one of its children.
    addAction(BinPrint);

    // The form keeps its own hold on the data set because print() changes its range and adds it to
    // the report again on each run.
    frxUserDataSet1_QCD_0002_01 = std::make_shared<ReportDataSet>(u"frxUserDataSet1_QCD_0002_01"_s);
    // Records 1 … row count − 1 of the list; a field is the cell of the column of that name.
    frxUserDataSet1_QCD_0002_01->walkRows(1, [this](int row, const QString& field) -> QVariant {
        return Grid_GetCellByCol(*in_b_gr->model(), field, row);
    });

    connect(SpeedButton2, &QPushButton::clicked, this, &TFQCD_0002_01::SpeedButton2Click);
    connect(SpeedButton42, &QPushButton::clicked, this, &TFQCD_0002_01::SpeedButton42Click);
    connect(Btn_Delete, &QPushButton::clicked, this, &TFQCD_0002_01::Btn_DeleteClick);
    connect(SpeedButton24, &QPushButton::clicked, this, &TFQCD_0002_01::SpeedButton24Click);
    connect(BinPrint, &QAction::triggered, this, &TFQCD_0002_01::BinPrintClick);
    // The marks are those of the lot list (joined tables), read for every month the calendar shows.
    connect(PCalendar1, &QCalendarWidget::currentPageChanged, this, [this](int year, int month) {
        // Builds a month such as "2024-03" from 2024 and 3, whereas FormShow and Lot_Delete pass
        // the full start date.
        Calendar_MarkDays(QStringLiteral("%1-%2").arg(year, 4, 10, QChar(u'0')).arg(month, 2, 10, QChar(u'0')));
    });
}

TFQCD_0002_01::~TFQCD_0002_01() = default;

void TFQCD_0002_01::firstShown()
{
    FormShow();
}

void TFQCD_0002_01::contextMenuEvent(QContextMenuEvent* event)
{
    PopupMenu1->popup(event->globalPos());
}

// Looks cells up by name, so callers do not depend on columns that differ between the two layouts.
QString TFQCD_0002_01::search(const QString& name) const
{
    return Grid_GetNamed(*in_t_gr->model(), name);
}

StatusListQuery TFQCD_0002_01::query() const
{
    // Filled by position, so the order must follow the members of StatusListQuery. The cells are
    // read anew on each call. 발행구분 is a field of the issue layout only.
    return {MyBuMunCode,           MySubsiteCd,           MyProductCd,
            m_variant.kind,        search(u"START_DT"_s), search(u"END_DT"_s),
            search(u"거래처명"_s), search(u"정렬기준"_s), search(u"발행구분"_s)};
}

void TFQCD_0002_01::FormShow()
{
    // Must come first, since both grids are built from the variant. MyProgCd stands in when no
    // program id is set.
    m_variant = statusListVariant(MyProgramId.isEmpty() ? MyProgCd : MyProgramId);
    searchGrid_Init();
    list_Init();
    PCalendar1->hide();
    // Comes after searchGrid_Init because query() reads the cells that it fills.
    Calendar_MarkDays(search(u"START_DT"_s));
}

void TFQCD_0002_01::searchGrid_Init()
{
    QcGridModel& t = *in_t_gr->model();
    const GridLayout& layout = searchLayout(m_variant.issueList);
    t.beginUpdate();
    Grid_StdLook(t);
    recordLayout::layOutHeader(layout, t);
    t.endUpdate();
    const QDate today = QDate::currentDate();
    // The defaults are set after the layout, which creates the named cells. On 2024-03-15 the
    // period runs from 2024-03-05 to 2024-03-15.
    Grid_SetNamed(t, u"START_DT"_s, today.addDays(-10).toString(u"yyyy-MM-dd"_s));
    Grid_SetNamed(t, u"END_DT"_s, today.toString(u"yyyy-MM-dd"_s));
    Grid_SetNamed(t, u"정렬기준"_s, u"출하일자"_s);
    if (m_variant.issueList)
        Grid_SetNamed(t, u"발행구분"_s, u"발행"_s);
    in_t_gr->fitHeightToRows();
    searchFields = FieldBehaviour::install(in_t_gr, layout, this);
    // Needs the installed field behaviour and the calendar, so it stands after both exist.
    addPeriodCustomerLookups(*searchFields, in_t_gr, PCalendar1, this);
}

void TFQCD_0002_01::list_Init()
{
    QcGridModel& b = *in_b_gr->model();
    const QList<StatusColumn> columns = statusListColumns(m_variant);
    // The empty first name belongs to the fixed column 0. From here on grid column c shows
    // columns[c - 1], an offset list_Fill relies on too.
    QStringList names{QString()};
    for (const StatusColumn& c : columns)
        names << c.name;
    b.beginUpdate();
    Grid_StdLook(b);
    b.setColCount(int(names.size()));
    b.setRowCount(2);
    b.setFixedRows(1);
    b.setFixedCols(1);
    // Column names serve lookups such as Grid_ColByName; the captions written into row 0 are what
    // the user sees.
    b.setColumnHeaders(names);
    for (int c = 1; c < names.size(); ++c) {
        b.setCellText(c, 0, columns[c - 1].caption);
        b.setAlignment(c, 0, Qt::AlignCenter);
    }
    b.endUpdate();
    list_Clear();
}

void TFQCD_0002_01::list_Clear()
{
    QcGridModel& b = *in_b_gr->model();
    b.beginUpdate();
    // The list keeps a header and at least one row, so the remaining row is emptied rather than
    // removed.
    b.setRowCount(2);
    for (int c = 0; c < b.colCount(); ++c) {
        b.setCellText(c, 1, QString());
        b.setReadOnly(c, 1, true);
    }
    // A check box left on the emptied row could be ticked and would then count as a row to delete
    // in Lot_Delete.
    b.removeCheckBox(Grid_ColByName(b, u"삭제"_s), 1);
    b.endUpdate();
    // With no rows this only sets the column widths and the current cell.
    list_Fill({});
}

// Rows by column name; only 삭제 can be changed, and in the issue list only on issued rows.
void TFQCD_0002_01::list_Fill(const StatusRows& rows)
{
    QcGridModel& b = *in_b_gr->model();
    const QList<StatusColumn> columns = statusListColumns(m_variant);
    const int tick = Grid_ColByName(b, u"삭제"_s);
    // Each grid column's place in the rows, found once for the thousands of rows of a month.
    QList<int> from(b.colCount(), -1);
    for (int c = 1; c < b.colCount(); ++c)
        from[c] = rows.indexOf(columns[c - 1].name);
    const int sent = rows.indexOf(u"PRN_DT"_s);
    b.beginUpdate();
    // Without results the blank row from list_Clear stays. Three results give four grid rows,
    // result r landing in grid row r + 1.
    if (!rows.isEmpty())
        b.setRowCount(rows.size() + 1);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 1; c < b.colCount(); ++c) {
            b.setCellText(c, r + 1, rows.text(r, from[c]));
            b.setReadOnly(c, r + 1, true);
        }
        // A row without a check box cannot be chosen for deletion, because Lot_Delete looks only
        // at rows that have one.
        if (!m_variant.issueList || !rows.text(r, sent).isEmpty()) {
            b.addCheckBox(tick, r + 1, false);
            b.setReadOnly(tick, r + 1, false);
        }
    }
    b.endUpdate();
    for (int c = 1; c < b.colCount(); ++c) {
        // Hidden columns get width 0 but keep their text, so lookups by column name still find it.
        if (columns[c - 1].hidden) {
            b.setColWidth(c, 0);
            continue;
        }
        in_b_gr->fitColumnToText(c);
    }
    b.setColWidth(0, 18);
    // Keeps the current column but moves off the fixed column 0, to the first data row.
    b.setCurrentCell(std::max(1, b.currentCol()), 1);
}

void TFQCD_0002_01::Data_Search()
{
    // Clearing before the query means that a failed query leaves an empty list, not the rows of an
    // earlier search.
    list_Clear();
    list_Fill(productStatusLots(db(), query()));
}

void TFQCD_0002_01::IssueData_Search()
{
    list_Clear();
    list_Fill(productStatusIssues(db(), query()));
}

void TFQCD_0002_01::Calendar_MarkDays(const QString& date)
{
    guarded([&] {
        // A null date clears the formats of all days, so marks of another month or of deleted lots
        // do not linger.
        PCalendar1->setDateTextFormat(QDate(), QTextCharFormat());
        QTextCharFormat marked;
        marked.setBackground(DateCalendar::markColour());
        for (const QString& day : productStatusDayMarks(db(), query(), date)) {
            const QDate d = QDate::fromString(day, u"yyyy-MM-dd"_s);
            // Needed beyond skipping bad text: an unreadable day would give a null date, and
            // setting its format would wipe the marks made so far.
            if (d.isValid())
                PCalendar1->setDateTextFormat(d, marked);
        }
    });
}

void TFQCD_0002_01::SpeedButton2Click()
{
    // Ends an open cell edit first, so that the query sees the text just typed.
    in_t_gr->commitEdit();
    guarded([this] { m_variant.issueList ? IssueData_Search() : Data_Search(); });
}

void TFQCD_0002_01::SpeedButton42Click()
{
    print(false);
}

void TFQCD_0002_01::BinPrintClick()
{
    print(true);
}

void TFQCD_0002_01::Btn_DeleteClick()
{
    Lot_Delete();
}

void TFQCD_0002_01::Lot_Delete()
{
    in_b_gr->commitEdit();
    QcGridModel& b = *in_b_gr->model();
    const int tick = Grid_ColByName(b, u"삭제"_s);
    QList<ProductLotRef> refs;
    QList<int> ticked;
    // Collects the lot references for the database and the grid rows for the later clean-up. The
    // row numbers come out in ascending order.
    for (int r = 1; r < b.rowCount(); ++r)
        if (b.hasCheckBox(tick, r) && b.isChecked(tick, r)) {
            refs << ProductLotRef{Grid_GetCellByCol(b, u"IN_CD"_s, r), Grid_GetCellByCol(b, u"LOT_IN_CD"_s, r)};
            ticked << r;
        }
    if (ticked.isEmpty()) {
        MessageBox::info(this, u"삭제할 자료가 없습니다!"_s, u"삭제"_s);
        return;
    }
    if (MessageBox::askYesNo(this, u"자료를 삭제하시겠습니까?"_s, u"자료삭제"_s) != MessageBox::Yes)
        return;
    guarded([&] {
        const SaveResult result = productLotsDelete(db(), MyBuMunCode, MySubsiteCd, MyProductCd, m_variant.kind, refs);
        // On failure the grid stays as it was, with its ticks, so the user can try again.
        if (MessageBox::saveFailure(this, result))
            return;
        b.beginUpdate();
        // Goes from the bottom up, as each removal shifts the rows below it. With rows 2 and 5
        // ticked, removing 2 first would turn 5 into 4.
        for (auto it = ticked.crbegin(); it != ticked.crend(); ++it) {
            // The last data row is emptied, not removed. With three data rows all ticked, rows 3
            // and 2 are removed and row 1 is blanked.
            if (b.rowCount() > 2) {
                b.removeRows(*it);
                continue;
            }
            for (int c = 0; c < b.colCount(); ++c)
                b.setCellText(c, *it, QString());
            b.removeCheckBox(tick, *it);
        }
        b.endUpdate();
        // The deleted lots may have been the reason for a mark, so the days are read again.
        Calendar_MarkDays(search(u"START_DT"_s));
    });
}

void TFQCD_0002_01::print(bool blank)
{
    guarded([&] {
        Report& r = *frxReport1;
        // The same report object serves each print, so the previous template and data sets are
        // dropped first.
        r.clear();
        r.clearDataSets();
        // The end is exclusive: a row count of 4 prints rows 1 to 3. The blank form gets 0 and so
        // prints no records.
        frxUserDataSet1_QCD_0002_01->rangeEndCount = blank ? 0 : in_b_gr->model()->rowCount();
        r.addDataSet(frxUserDataSet1_QCD_0002_01);
        // A missing template leaves an empty report.
        r.loadFromFile(ReportPath + m_variant.reportFile);
        if (blank) {
            const QString box = SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, u"0000000260"_s, QString(), QString());
            // The template may lack this object, hence the null check. Any setting other than "Y"
            // hides it.
            if (ReportComponent* k = r.findObject(u"KulJea_Box"_s))
                k->visible = box == u"Y"_s;
        }
        // Applied once the template is loaded and before prepare(), so that the prepared pages
        // reflect the settings.
        Report_ApplyPrintSettings(r, MyBuMunCode, MySubsiteCd, printLayout());
        r.clearPrepared();
        r.prepare();
        ShowPreview(r, this);
    });
}

void TFQCD_0002_01::SpeedButton24Click()
{
    close();
}
