/*
 * Lists the plan items of one day and lets the user pick one. Pop_SetDay drives it: it keeps the
 * day, shows it in the date cell, marks the calendar's month and reloads the list through
 * Pop_DataLoad. A day chosen on the calendar takes the same path. Pop_Locate searches the rows
 * already loaded, so it belongs after Pop_SetDay. An accepted dialog leaves the pick as the
 * current row of pop_gr.
 */
#include "shipping/product/PAS_QCD_0001_01_ORD_POP.h"

#include "framework/DateCalendar.h"
#include "framework/FormParts.h"
#include "framework/core/GridAccess.h"
#include "framework/records/FieldBehaviour.h"
#include "framework/records/core/RecordLayout.h"
#include "shipping/product/core/ProductCheckDay.h"
#include "widgets/QcGrid.h"

#include <QDate>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace productpop {

// The picker's date cell: chosen on its calendar only.
const GridLayout& headLayout()
{
    static const GridLayout g = [] {
        GridLayout h;
        h.grid = u"in_t_gr"_s;
        h.rows = 1;
        h.colWidths = {100, 100};
        h.markCurrent = false;
        FieldLayout day = recordLayout::headerField(u"ORD_DT"_s, 1, 0, u"출하일자"_s, FieldStore::Shown);
        day.editor = FieldEditor::LookupOnly;
        // This key must equal the one Pop_HeadInit registers with addLookup, or the cell would not
        // open the calendar.
        day.lookup.kind = u"planPickerDay"_s;
        h.fields = {day};
        return h;
    }();
    return g;
}

} // namespace productpop

TFQCD_0001_01_ORD_POP::TFQCD_0001_01_ORD_POP(QWidget* parent) : TFmProgram(parent)
{
    setObjectName(u"TFQCD_0001_01_ORD_POP"_s);
    setWindowTitle(u"출하예정표 자료선택"_s);
    auto* l = new QVBoxLayout(this);
    in_t_gr = new QcGrid(u"in_t_gr"_s, this);
    in_t_gr->setFixedHeight(25);
    l->addWidget(in_t_gr);
    pop_gr = new QcGrid(u"pop_gr"_s, this);
    l->addWidget(pop_gr, 1);
    QcGridModel& p = *pop_gr->model();
    // These captions pair with columns() by position, so both must keep the same order.
    const QStringList captions{u"예정No"_s,       u"구 분"_s,    u"거래처명"_s, u"납품처명"_s,
                               u"설계번호"_s,     u"설계코드"_s, u"배합비"_s,   u"출하량"_s,
                               u"콘크리트구분"_s, u"결합재1"_s,  u"결합재2"_s,  u"결합재3"_s,
                               u"혼화제1"_s,      u"혼화제2"_s,  u"혼화제3"_s,  u"비 고"_s};
    QStringList headers{QString()};
    headers << columns();
    p.setColCount(int(headers.size()));
    p.setRowCount(2);
    p.setFixedRows(1);
    p.setFixedCols(1);
    p.setColumnHeaders(headers);
    p.setColWidth(0, 18);
    for (int i = 0; i < columns().size(); ++i) {
        p.setCellText(i + 1, 0, captions.value(i));
        // Columns beyond the 16 captions get an empty caption and width 0: they are not seen but
        // can still be read by name.
        p.setColWidth(i + 1, i < captions.size() ? 70 : 0);
    }
    QPushButton *ok = nullptr, *cancel = nullptr;
    l->addWidget(formParts::okCancelPanel(this, &ok, &cancel));
    connect(pop_gr, &QcGrid::cellDoubleClicked, this, &QDialog::accept);
    // Comes last because it works on both grids created above.
    Pop_HeadInit();
}

const QStringList& TFQCD_0001_01_ORD_POP::columns()
{
    return shipping::productPlanPickColumns();
}

void TFQCD_0001_01_ORD_POP::Pop_DataLoad()
{
    QcGridModel& p = *pop_gr->model();
    // The old rows go before the query runs, so a failed query leaves an empty list and not the
    // items of the previous day.
    p.setRowCount(2);
    p.clearNormalCells();
    const qcdb::RowSet rs = shipping::productPlanItems(db(), MyBuMunCode, MySubsiteCd, orderDay);
    // At least one row stays below the captions: 0 items give 2 rows, 5 items give 6.
    p.setRowCount(std::max(2, rs.size() + 1));
    for (int i = 0; i < rs.size(); ++i)
        for (const QString& c : columns())
            if (rs.indexOf(c) >= 0)
                Grid_SetCellByCol(p, c, i + 1, rs.text(i, c));
    p.setCurrentCell(1, 1);
}

// Takes the first row whose cell equals the value exactly, case included. An empty value or one
// not found selects the first row.
void TFQCD_0001_01_ORD_POP::Pop_Locate(const QString& column, const QString& value)
{
    QcGridModel& p = *pop_gr->model();
    for (int r = 1; r < p.rowCount(); ++r)
        if (!value.isEmpty() && Grid_GetCellByCol(p, column, r) == value) {
            p.setCurrentCell(1, r);
            return;
        }
    p.setCurrentCell(1, 1);
}

void TFQCD_0001_01_ORD_POP::Pop_HeadInit()
{
    QcGridModel& t = *in_t_gr->model();
    recordLayout::layOutHeader(productpop::headLayout(), t);
    t.setFixedRows(0);
    t.setFixedCols(0);
    t.options().editing = true;
    // Only the cell shows today; orderDay and the list stay unset until Pop_SetDay is called.
    Grid_SetNamed(t, u"ORD_DT"_s, QDate::currentDate().toString(u"yyyy-MM-dd"_s));
    PCalendar1 = new DateCalendar(u"PCalendar1"_s, this);
    PCalendar1->hide();
    FieldBehaviour::install(in_t_gr, productpop::headLayout(), this)
        ->addLookup(u"planPickerDay"_s, [this](const LookupRequest& r) -> LookupAnswer {
            // The lookup gives no answer at once; the chosen day arrives later through dayChosen.
            PCalendar1->openAt(r.grid, r.col, r.row);
            return std::nullopt;
        });
    // Enter or Space in the list takes the current row, as a double click does.
    pop_gr->keyDown.add([this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            // The key is passed by reference, and zeroing it keeps later handling from seeing
            // Enter or Space again.
            key = 0;
            accept();
        }
    });
    connect(PCalendar1, &DateCalendar::dayChosen, this, [this](const QString& day) {
        guarded([&] { Pop_SetDay(day); });
        in_t_gr->setFocus();
    });
}

void TFQCD_0001_01_ORD_POP::Pop_SetDay(const QString& day)
{
    // Set first, because Pop_DataLoad queries with orderDay.
    orderDay = day;
    Grid_SetNamed(*in_t_gr->model(), u"ORD_DT"_s, day);
    // Days with plan items are marked (a plan day without items is not), for the caller's department and site.
    PCalendar1->setMarkSource(
        [this]() -> qcdb::QcDatabase& { return db(); },
        {u"QM_QCC_0001_ITEMS"_s, u"ORD_DT"_s, {{u"부문코드"_s, MyBuMunCode}, {u"SUBSITE_CD"_s, MySubsiteCd}}});
    // Takes the month from a yyyy-MM-dd text: "2024-03-15" gives "2024-03". The mark source must
    // be in place before this call.
    PCalendar1->markMonth(day.left(7));
    Pop_DataLoad();
}
