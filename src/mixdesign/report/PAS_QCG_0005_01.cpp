/*
 * Runs the entry form of a mix report. Choosing a design fills the header cells and its standards,
 * and choosing a mix row fills the material quantities, then the nominal designation, then
 * recalculates the specified items. The grid cells are the working state: methods read and write
 * them by name through two position maps the constructor fills, and pass values to one another
 * that way, so a key cell must be set before the load that reads it. Reading the database and
 * calculating is left to mixdesign functions, several named like the method that calls them, hence
 * the qualified calls.
 */
#include "mixdesign/report/PAS_QCG_0005_01.h"

#include "framework/DateCalendar.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/records/FieldBehaviour.h"
#include "lookups/FieldLookupKinds.h"
#include "mixdesign/MixPickers.h"
#include "mixdesign/report/PAS_QCG_0009_01.h"
#include "mixdesign/report/core/MixReportLayout.h"
#include "mixdesign/report/core/MixReportPrint.h"
#include "qcdb/core/RowSet.h"
#include "report/core/Report.h"
#include "widgets/QcGrid.h"
#include "widgets/core/QcGridModel.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace mixdesign;

namespace {

// Both the caption in column 4 and the name of the cell in column 5 of the search grid, so
// searchCell and setSearchCustomer reach the cell by the text the user sees.
const QString kSearchCustomer = u"거래처명"_s;

// Joins a name and a code for display: "A" and "7" give "A/7", and a name without a code still
// keeps its slash, "A/". Only when both are empty is the result empty, so that a blank record
// shows no lone slash.
QString nameCode(const QString& name, const QString& code)
{
    return name.isEmpty() && code.isEmpty() ? QString() : name + u'/' + code;
}

// The check list of the cement display condition: the symbols of the shown cements and binders, one cement at most.
class CementDisplayDialog : public QDialog
{
public:
    // Builds one checkable row per item, ticked according to the display text given. The rows keep
    // the order of the items, since ticks() reports them by position and the rules of
    // CementDisplay_Tick are applied to the same positions.
    CementDisplayDialog(const QStringList& items, const QString& text, QWidget* parent)
        : QDialog(parent), m_items(items)
    {
        setObjectName(u"C_DIS_GB_List"_s);
        setWindowTitle(u"시멘트표시조건"_s);
        auto* layout = new QVBoxLayout(this);
        list = new QListWidget(this);
        list->setObjectName(u"CheckList"_s);
        // Read once per item in the loop below, so it has to hold at least as many entries as
        // there are items.
        const QList<bool> given = CementDisplay_Ticks(items, text);
        for (int i = 0; i < items.size(); ++i) {
            auto* item = new QListWidgetItem(items[i], list);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(given[i] ? Qt::Checked : Qt::Unchecked);
        }
        // Fifteen pixels a row plus eight, with one row as the minimum: three items give 53, and
        // an empty list still gets 23.
        list->setFixedHeight(15 * qMax(1, int(items.size())) + 8);
        layout->addWidget(list);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        // Connected only after the rows are filled, so the initial ticks do not run the rule or
        // raise its message while the dialog is being built.
        connect(list, &QListWidget::itemChanged, this, [this] {
            // The rule is checked on the whole list after each tick. An empty message means the
            // ticks may stand; otherwise the ticks it returns replace those in the list.
            const CementDisplay d = CementDisplay_Tick(m_items, ticks());
            if (d.message.isEmpty())
                return;
            // Setting the check states would emit itemChanged again and re-enter this handler for
            // each row put back, so the list stays silent until the handler ends.
            const QSignalBlocker quiet(list);
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setCheckState(d.ticks.value(i) ? Qt::Checked : Qt::Unchecked);
            MessageBox::info(this, d.message);
        });
    }
    QList<bool> ticks() const
    {
        // One entry per row, in list order, so index i here is item i of the list the dialog was
        // given.
        QList<bool> out;
        for (int i = 0; i < list->count(); ++i)
            out << (list->item(i)->checkState() == Qt::Checked);
        return out;
    }

    QListWidget* list = nullptr;

private:
    QStringList m_items;
};

} // namespace

RecordFormDef& TFQCG_0005_01::formDef()
{
    // Built on the first call and shared by every instance of the form; the base constructor
    // receives this same object by reference.
    static RecordFormDef def = [] {
        RecordFormDef d;
        d.programId = u"QCG_0005_01"_s;
        d.table = u"QM_QCG_0005"_s;
        d.insertProc = u"QM_QCG_0005_INS01_SP"_s;
        d.reportFile = MixReportPrint_File();
        d.printLayoutName = MixReportPrint_Layout();
        d.blankMenuName = u"BinPrint"_s;
        d.externalMenuName = u"SEND_PRINT"_s;
        d.noCopySourceText = u"복사할 원본자료가 없습니다."_s;
        return d;
    }();
    return def;
}

// The order of the steps matters: buildUi creates the grids, setLayout gives the base their
// fields, and only then can the position maps be filled. The change handlers come last, as they
// work through those maps.
TFQCG_0005_01::TFQCG_0005_01(QWidget* parent) : RecordForm(formDef(), parent)
{
    hooks.stored = [this](const QString& inCd) { return recordStored(inCd); };
    setObjectName(u"TFQCG_0005_01"_s);
    MyTitle = u"배합보고서 발행"_s;
    registerFieldLookups();
    hooks.create = [this](const QString& previous) { return createReport(previous); };
    hooks.insert = [this](const QString& previous, QString* code) { return recordInsert(previous, code); };
    buildUi();
    RecordLayout l = mixReportLayout();
    // The listed rows are those of the customer the search names.
    l.periodList->rowsShown = [this](const qcdb::RowSet& rs) {
        return MixReport_CustomerRows(rs, searchCell(kSearchCustomer));
    };
    // The local layout is spent after the move, which is why the loop below reads the fields back
    // through layout().
    setLayout(std::move(l));
    // Where every named cell stands: the grids are laid out once, and the form reads its cells by name often.
    for (const QString& grid : mixReportHeaderGrids())
        for (const FieldLayout& f : layout()->grid(grid)->fields)
            m_cells.insert(f.name, {findChild<QcGrid*>(grid)->model(), QPoint(f.col, f.row)});
    // Positions are remembered by index, which holds because columns are later hidden by setting
    // their width to zero and not by removing them.
    for (const QString& c : mixReportMaterialColumns())
        m_materialCols.insert(c, Grid_ColByName(*in_e_gr->model(), c));
    // The water-cement limit and the cement content row is kept but not shown; the remarks and the cement display
    // condition run across their rows.
    QcGridModel& d = *in_d_gr->model();
    d.setRowHeight(2, 0);
    d.mergeCells(0, 0, 1, 5);
    d.mergeCells(6, 4, 3, 1);
    // Comes after the row was collapsed, so the grid's height is worked out with that row at zero.
    in_d_gr->fitHeightToRows();
    in_f_gr->model()->mergeCells(1, 1, 11, 1);
    searchSetup();
    registerLookups();
    // A choice of the ratio display or the concrete kind shows the columns and labels again, then recalculates; a
    // choice of a specified item recalculates with its name and value.
    for (const QString& f : {u"WBWC_PYOSI"_s, u"CON_GB"_s})
        fields(u"in_c_gr"_s)->onChange(f, [this](int, int) {
            guarded([this] {
                Jaeryo_Columns();
                Jijung_Kesan();
            });
        });
    // C_DIS_GB is left out of this list because its lookup recalculates by itself when the text
    // has changed.
    for (const QString& f :
         {u"TOTAL_GB"_s, u"ONDO_GB"_s, u"WC_MAX_GB"_s, u"WB_MAX_GB"_s, u"C_MAX_MIN_GB"_s, u"B_MAX_MIN_GB"_s})
        fields(u"in_d_gr"_s)->onChange(f, [this, f](int, int) { guarded([this, f] { Jijung_Kesan(f, value(f)); }); });
    // A display cell emptied by typing empties the codes it showed.
    const QList<QPair<QString, QStringList>> emptied = {{u"배합비/설계코드"_s, {u"BEAHAPBI"_s, u"SERKE_CD"_s}},
                                                        {u"거래처명"_s, {u"CUST_CD"_s, u"CUST_NM"_s}},
                                                        {u"납품처명"_s, {u"FILD_CD"_s, u"FILD_NM"_s}}};
    // Blanks count as empty here. Clearing the customer cell empties both CUST_CD and CUST_NM, so
    // a save cannot keep a customer that is no longer shown; a cell that still holds text leaves
    // its codes as they were.
    for (const auto& [shown, codes] : emptied)
        fields(u"in_a_gr"_s)->onChange(shown, [this, shown, codes](int, int) {
            if (!value(shown).trimmed().isEmpty())
                return;
            for (const QString& c : codes)
                setValue(c, QString());
        });
}

TFQCG_0005_01::~TFQCG_0005_01() = default;

// ---------------------------------------------------------------------------------------------------------------
// Layout

void TFQCG_0005_01::buildUi()
{
    // The tool bar: "신규등록", "저장", "출력", "일괄출력", "삭제", "닫기", "자재옵션".
    Btn_Print1->setText(u"출력"_s);
    Btn_Print2->setVisible(false);
    Btn_cfg->setVisible(false);
    Btn_Printall = addToolButton(u"Btn_Printall"_s, u"일괄출력"_s);
    Btn_Del = addToolButton(u"Btn_Del"_s, u"삭제"_s);
    Btn_Option = addToolButton(u"Btn_Option"_s, u"자재옵션"_s);
    Btn_Jijung = addToolButton(u"Btn_Jijung"_s, u"지정사항 재계산"_s);
    Btn_Jijung->setVisible(false);
    // Puts the four buttons directly behind the print button in the order of the list. If the bar
    // has another kind of layout, they stay where they were added.
    if (auto* bar = qobject_cast<QHBoxLayout*>(Shader1->layout())) {
        for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{Btn_Printall, Btn_Del, Btn_Close, Btn_Option})
            bar->removeWidget(b);
        // Taken after the buttons are removed, because removing one that stood before the print
        // button shifts its index. With the print button at 3, the four land at 4, 5, 6 and 7.
        int at = bar->indexOf(Btn_Print1) + 1;
        for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{Btn_Printall, Btn_Del, Btn_Close, Btn_Option})
            bar->insertWidget(at++, b);
    }
    BinPrintItem->setText(u"빈양식"_s);

    QVBoxLayout* body = bodyLayout();
    auto caption = [this](const QString& text) {
        auto* l = new QLabel(text, Panel1);
        l->setStyleSheet(u"background: #4a6fa5; color: white; padding: 2px 6px;"_s);
        return l;
    };
    body->addWidget(caption(u"배합보고서"_s));
    // The name given to each grid is its key elsewhere: the constructor finds the header grids by
    // it, and savedGridNames and the lookups refer to it.
    in_a_gr = new QcGrid(u"in_a_gr"_s, Panel1);
    body->addWidget(in_a_gr);
    body->addWidget(caption(u"호칭방법"_s));
    in_c_gr = new QcGrid(u"in_c_gr"_s, Panel1);
    body->addWidget(in_c_gr);
    body->addWidget(caption(u"지정사항"_s));
    in_d_gr = new QcGrid(u"in_d_gr"_s, Panel1);
    body->addWidget(in_d_gr);
    body->addWidget(caption(u"배합표 (kg/m3)"_s));
    in_e_gr = new QcGrid(u"in_e_gr"_s, Panel1);
    body->addWidget(in_e_gr);
    in_f_gr = new QcGrid(u"in_f_gr"_s, Panel1);
    body->addWidget(in_f_gr);
    body->addStretch(1);

    // The material columns are set up here because the constructor maps them by name afterwards.
    mixReportMaterialGrid_Setup(*in_e_gr->model());
    in_e_gr->fitHeightToRows();
    Grid_StdLook(*in_f_gr->model());

    PCalendar2 = new DateCalendar(u"PCalendar2"_s, this);

    connect(Btn_Printall, &QToolButton::clicked, this, [this] { Check_PrintClick(); });
    connect(Btn_Del, &QToolButton::clicked, this, [this] { Btn_DeleteClick(); });
    connect(Btn_Option, &QToolButton::clicked, this, [this] { guarded([this] { Btn_OptionClick(); }); });
    connect(Btn_Jijung, &QToolButton::clicked, this, [this] { guarded([this] { Jijung_Kesan(); }); });
}

void TFQCG_0005_01::searchSetup()
{
    // The customer filter beside the period: typed (a name searched) or looked up; emptied, every customer.
    QcGridModel& t = *in_t_gr->model();
    t.beginUpdate();
    t.setColCount(6);
    // Each entry names a cell as [column,row]=name, which lets Grid_GetNamed and Grid_SetNamed
    // find it. The customer cell in column 5 is also addressed by number in the handlers below and
    // in searchCustomerLookup, so moving it means changing all of them.
    t.setColumnHeaders({u"[1,0]=START_DT"_s, u"[3,0]=END_DT"_s, u"[5,0]="_s + kSearchCustomer});
    t.setCellText(4, 0, kSearchCustomer);
    t.setColWidth(4, 80);
    t.setColWidth(5, 200);
    t.setAlignment(4, 0, Qt::AlignCenter);
    t.endUpdate();
    in_t_gr->setMaximumWidth(690);
    in_t_gr->getEditorType.add([](int c, int, GridEditor& kind, QStringList&) {
        if (c == 5)
            kind = GridEditor::Ellipsis;
    });
    connect(in_t_gr, &QcGrid::ellipsisClicked, this, [this](int col, int) {
        if (col == 5)
            guarded([this] { searchCustomerLookup(); });
    });
    // Only an emptied filter lists again from here; a filled one is left to the lookup, which
    // lists again itself once it has run with success.
    connect(in_t_gr, &QcGrid::cellChanged, this, [this](int col, int) {
        if (col == 5 && searchCell(kSearchCustomer).trimmed().isEmpty())
            guarded([this] { searchAgain(); });
    });
}

void TFQCG_0005_01::formSetup()
{
    // The period the form was left with (or the last 90 days), and its start month marked.
    const SearchPeriod p = Period_Load(db(), MyBuMunCode, MySubsiteCd, MyProductCd, MyProgramId, Today());
    QcGridModel& t = *in_t_gr->model();
    Grid_SetNamed(t, u"START_DT"_s, p.start);
    Grid_SetNamed(t, u"END_DT"_s, p.end);
    PCalendar1->markMonth(p.start);
    // A report is reached through the list of the period: it is out when the form opens, not a strip at the edge to
    // be found first. It slides in as every list does (its tab, another tab shown) unless pinned.
    slideOut();
}

// ---------------------------------------------------------------------------------------------------------------
// Cells

QcGridModel* TFQCG_0005_01::gridOf(const QString& name) const
{
    // Null for a name that no header grid declares.
    const auto it = m_cells.constFind(name);
    return it == m_cells.constEnd() ? nullptr : it->first;
}

QString TFQCG_0005_01::value(const QString& name) const
{
    // An unknown name gives the same empty text as an empty cell, so a misspelt name raises no
    // error. The stored point holds the column in x and the row in y.
    const auto it = m_cells.constFind(name);
    return it == m_cells.constEnd() ? QString() : it->first->cellText(it->second.x(), it->second.y());
}

void TFQCG_0005_01::setValue(const QString& name, const QString& text)
{
    // Writes only when the text differs, so loads that repeat the same values leave the cells
    // alone. Unknown names are ignored.
    const auto it = m_cells.constFind(name);
    if (it != m_cells.constEnd() && it->first->cellText(it->second.x(), it->second.y()) != text)
        it->first->setCellText(it->second.x(), it->second.y(), text);
}

QString TFQCG_0005_01::material(const QString& column, int row) const
{
    // A name missing from the map becomes -1, and a column the grid did not have is negative as
    // well; both read as empty text and are skipped by setMaterial.
    const int c = m_materialCols.value(column, -1);
    return c < 0 ? QString() : in_e_gr->model()->cellText(c, row);
}

void TFQCG_0005_01::setMaterial(const QString& column, int row, const QString& text)
{
    const int c = m_materialCols.value(column, -1);
    if (c >= 0 && in_e_gr->model()->cellText(c, row) != text)
        in_e_gr->model()->setCellText(c, row, text);
}

QString TFQCG_0005_01::searchCell(const QString& name) const
{
    return Grid_GetNamed(*in_t_gr->model(), name);
}

void TFQCG_0005_01::setSearchCustomer(const QString& text)
{
    Grid_SetNamed(*in_t_gr->model(), kSearchCustomer, text);
}

mixdesign::MixKey TFQCG_0005_01::mixKey(const QString& inCd) const
{
    return {MyBuMunCode, MySubsiteCd, MyProductCd, inCd};
}

mixdesign::MixKey TFQCG_0005_01::designKey() const
{
    // The design is looked up under the report's own site and product. Until a design is chosen
    // the number part is empty, so the reads built on this key must cope with that.
    return mixKey(value(u"SERKE_IN_CD"_s));
}

mixdesign::MixReportRecord TFQCG_0005_01::report() const
{
    return mixReportRecord(recordSource());
}

// ---------------------------------------------------------------------------------------------------------------
// The design, the mix and the specified items

void TFQCG_0005_01::Serke_Load()
{
    // When no header is found the number, designer and concrete kind keep what they show, but the
    // air standard and the item standards below are still loaded.
    const ReportDesignHeader h = MixReport_DesignHeader(db(), designKey());
    if (h.found) {
        setValue(u"SERKE_NO"_s, h.serkeNo);
        setValue(u"SERKE_NO2"_s, h.serkeNo2);
        // A designer already chosen stays.
        const QString shown = value(u"설계자"_s).trimmed();
        // A lone slash counts as no designer, just like an empty cell.
        if (shown.isEmpty() || shown == u"/") {
            setValue(u"SERKEJA_NM"_s, h.serkejaNm);
            setValue(u"SERKEJA_CD"_s, h.serkejaCd);
            setValue(u"설계자"_s, nameCode(h.serkejaNm, h.serkejaCd));
        }
        setValue(u"CON_GB"_s, h.conGb);
    }
    // Put in the cell before any Hoching_Fill, which takes the air value from there.
    setValue(u"AIR_KJ"_s, MixReport_AirStandard(db(), designKey()));
    ItemKijun_Load();
}

void TFQCG_0005_01::ItemKijun_Load()
{
    // The design data already held goes into the read, and the answer replaces it. Beahap_Load
    // later takes its formats and rows from m_design, so a new design has to pass through here
    // before its mix row is loaded.
    m_design = MixReport_ItemKijunLoad(db(), designKey(), m_design);
    setValue(u"결합재계산"_s, m_design.binderCalc);
    setValue(u"WBWC_PYOSI"_s, m_design.wbwcPyosi);
    // Follows the setting of WBWC_PYOSI because the ratio labels are chosen from that cell.
    Jaeryo_Columns();
}

void TFQCG_0005_01::Jaeryo_Columns()
{
    // Kept in a member because cementDisplayLookup offers its items from the same list.
    m_shown = mixdesign::Jaeryo_Columns(m_design.rows);
    QcGridModel& e = *in_e_gr->model();
    const QStringList& slotNames = Report_SlotColumns();
    for (int i = 0; i < slotNames.size(); ++i) {
        const int c = Grid_ColByName(e, slotNames[i]);
        // A shown slot is 48 wide and a hidden one 0. Slots beyond the end of m_shown read as
        // false: with only {true, false} the widths are 48, 0 and then 0 for the rest. Hidden
        // columns keep their texts, which are still read by name.
        const int width = m_shown.value(i) ? 48 : 0;
        if (c >= 0 && e.colWidth(c) != width)
            e.setColWidth(c, width);
    }
    const RatioLabels labels = Report_RatioLabels(value(u"WBWC_PYOSI"_s));
    setValue(u"WB_LABEL"_s, labels.wb);
    setValue(u"WB_MAX_LABEL"_s, labels.wbMax);
    setValue(u"B_MAX_MIN_LABEL"_s, labels.bMaxMin);
}

// Fills the three material rows from the mix row that SERKE_CD names in the current design, so
// both cells must be set before the call.
void TFQCG_0005_01::Beahap_Load()
{
    // The print symbols now in the grid are handed over, so that the result can be worked out with
    // them in view.
    ReportCells print;
    for (const QString& c : Report_SlotColumns())
        print[c] = material(c, kMaterialPrintRow);
    const BeahapRows rows = mixdesign::Beahap_Load(MixReport_MixRow(db(), designKey(), value(u"SERKE_CD"_s)),
                                                   m_design.formats, m_design.rows, print);
    const QStringList columns = Report_SlotColumns() + QStringList{u"WC"_s, u"SA"_s};
    for (const QString& c : columns) {
        // A print symbol is replaced only where the result carries one, so the others survive. The
        // design and report rows are written for each column, and a column missing from the result
        // is emptied, which clears the quantities of the mix shown before.
        if (rows.print.contains(c))
            setMaterial(c, kMaterialPrintRow, rows.print.value(c));
        setMaterial(c, kMaterialDesignRow, rows.design.value(c));
        setMaterial(c, kMaterialReportRow, rows.report.value(c));
    }
    Hoching_Fill();
    setValue(u"SA"_s, rows.sa);
    // Comes last because the recalculation reads the design and report rows filled above.
    Jijung_Kesan();
}

void TFQCG_0005_01::Hoching_Fill()
{
    // AIR_KJ is both input and output: the loaded standard goes in and the designation's air value
    // comes back to the same cell. A later call therefore starts from this result unless the
    // standard has been loaded again in between.
    const Hoching h = mixdesign::Hoching_Fill(value(u"BEAHAPBI"_s), value(u"AIR_KJ"_s));
    setValue(u"CHISU"_s, h.chisu);
    setValue(u"KANGDO"_s, h.kangdo);
    setValue(u"SLUMP"_s, h.slump);
    setValue(u"AIR_KJ"_s, h.air);
}

// Collects the named cells and two material rows into a plain state, lets the function of the same
// name work on it, and writes the outcome back. With the default empty arguments everything is
// recalculated; a change handler passes the cell just chosen and its new value.
void TFQCG_0005_01::Jijung_Kesan(const QString& item, const QString& newValue)
{
    static const QStringList itemNames = {
        u"TOTAL_GB"_s,     u"TOTAL_KJ"_s,     u"ONDO_GB"_s,      u"ONDO_KJ"_s,   u"WC_MAX_GB"_s,
        u"WC_MAX_KJ"_s,    u"C_MAX_MIN_GB"_s, u"C_MAX_MIN_KJ"_s, u"WB_MAX_GB"_s, u"WB_MAX_KJ"_s,
        u"B_MAX_MIN_GB"_s, u"B_MAX_MIN_KJ"_s, u"C_DIS_GB"_s,     u"WB"_s,        u"WC"_s};
    JijungState s;
    for (const QString& n : itemNames)
        s.items[n] = value(n);
    const QStringList columns = Report_SlotColumns() + QStringList{u"WC"_s, u"SA"_s};
    for (const QString& c : columns) {
        s.design[c] = material(c, kMaterialDesignRow);
        s.report[c] = material(c, kMaterialReportRow);
    }
    const JijungState out = mixdesign::Jijung_Kesan(s, item, newValue);
    // The names written are the ones read above, so a name absent from the outcome would have its
    // cell emptied.
    for (const QString& n : itemNames)
        setValue(n, out.items.value(n));
    // Only the slot columns of the report row are written back; the WC and SA columns and the
    // whole design row serve as input.
    for (const QString& c : Report_SlotColumns())
        setMaterial(c, kMaterialReportRow, out.report.value(c));
}

// ---------------------------------------------------------------------------------------------------------------
// Record hooks

QStringList TFQCG_0005_01::savedGridNames() const
{
    return {u"in_a_gr"_s, u"in_c_gr"_s, u"in_d_gr"_s, u"in_e_gr"_s, u"in_f_gr"_s};
}

void TFQCG_0005_01::commitEdits()
{
    // Text still in an open cell editor has to reach the models first, since value() and
    // material() read only those.
    for (QcGrid* g : {in_a_gr, in_c_gr, in_d_gr, in_e_gr, in_f_gr})
        g->commitEdit();
}

qcdb::RowSet TFQCG_0005_01::recordFetch(const QString& inCd)
{
    return MixReport_Read(db(), mixKey(inCd));
}

recordStamp::Stored TFQCG_0005_01::recordStored(const QString& inCd)
{
    // Covers the header table and the material table, as a report is stored in both; a change to
    // either one alters what is compared.
    return recordStamp::rowsOf(db(), {u"QM_QCG_0005"_s, u"QM_QCG_0005_JAERYO"_s},
                               recordStamp::recordKey(MyBuMunCode, MySubsiteCd, MyProductCd, inCd));
}

void TFQCG_0005_01::recordShow(const qcdb::RowSet& record)
{
    // The base has to fill the cells first, because the derived part reads the design number and
    // the mix code from them.
    RecordForm::recordShow(record);
    showDerived(record);
}

// The display cells put together from the saved ones, and what the report takes from its design.
void TFQCG_0005_01::showDerived(const qcdb::RowSet& record)
{
    const QString no = record.text(0, u"SERKE_NO"_s), no2 = record.text(0, u"SERKE_NO2"_s);
    // Numbers "12" and "3" show as "12 - 3"; the dash is left out only when both are empty.
    setValue(u"설계번호"_s, no.isEmpty() && no2.isEmpty() ? QString() : no + u" - "_s + no2);
    setValue(u"배합비/설계코드"_s, nameCode(record.text(0, u"BEAHAPBI"_s), record.text(0, u"SERKE_CD"_s)));
    setValue(u"설계자"_s, nameCode(record.text(0, u"SERKEJA_NM"_s), record.text(0, u"SERKEJA_CD"_s)));
    setValue(u"거래처명"_s, nameCode(record.text(0, u"CUST_NM"_s), record.text(0, u"CUST_CD"_s)));
    setValue(u"납품처명"_s, nameCode(record.text(0, u"FILD_NM"_s), record.text(0, u"FILD_CD"_s)));

    // Reads the flag and clears it in one step, so the design's header is taken again for one
    // display after an insert. Any other display keeps the header values saved with the report and
    // loads only the standards.
    if (std::exchange(m_designReread, false))
        Serke_Load();
    else
        ItemKijun_Load();
    const QString wbwc = record.text(0, u"WBWC_PYOSI"_s);
    // The load above has just put the design's own ratio display in the cell. A value saved with
    // the report takes precedence, so the columns, labels and specified items are worked out again
    // for it; an empty one lets the design's choice stand.
    if (!wbwc.isEmpty()) {
        setValue(u"WBWC_PYOSI"_s, wbwc);
        Jaeryo_Columns();
        Jijung_Kesan();
    }
    const QString conGb = record.text(0, u"CON_GB"_s);
    // Likewise puts the saved concrete kind back over the one Serke_Load may have taken from the
    // design.
    if (!conGb.isEmpty())
        setValue(u"CON_GB"_s, conGb);
    // Done at the end because both branches above may have changed what it reads, the air standard
    // in particular.
    Hoching_Fill();
}

bool TFQCG_0005_01::recordInsert(const QString& previousCode, QString* code)
{
    // The new report starts as a copy of the current one (the procedure decides what it takes over).
    const CreateResult c =
        createMixReport(db(), MyProgramId, MyBuMunCode, MySubsiteCd, MyProductCd, previousCode, XmlPath);
    // True means the insert failed and the user has been told; the code and the reread flag are
    // then left untouched.
    if (MessageBox::saveFailure(this, c.result))
        return false;
    *code = c.inCd;
    // Picked up by the next showDerived, which then runs the full Serke_Load for the new report.
    m_designReread = true;
    return true;
}

bool TFQCG_0005_01::createReport(const QString& previousCode)
{
    // The report made again by its first save is the one shown: the design's header is not read over it again.
    QString code;
    const bool made = recordInsert(previousCode, &code);
    // Cleared whether or not the insert succeeded, so the request cannot carry over to the next
    // report displayed.
    m_designReread = false;
    return made;
}

bool TFQCG_0005_01::recordPaste(const QString& sourceCode, const qcdb::RowSet& source)
{
    // Everything of the copied report but its code and its issue date, with its material rows, saved at once under
    // the open report's code.
    qcdb::RowSet copy = source;
    // A column absent from the source gives a negative index and is skipped. The source needs at
    // least one row, as row 0 is written directly.
    const int inCd = copy.indexOf(u"IN_CD"_s), prnDt = copy.indexOf(u"PRN_DT"_s);
    if (inCd >= 0)
        copy.rows[0][inCd] = openCode();
    if (prnDt >= 0)
        copy.rows[0][prnDt] = value(u"PRN_DT"_s);
    // Calls the base version and not this class's own, which would derive and recalculate before
    // the copied material rows are in the grid.
    RecordForm::recordShow(copy);
    // Read under the source's code, because the open report's code still leads to its own old rows
    // until the save below.
    showRowsOf(u"in_e_gr"_s, sourceCode);
    showDerived(copy);
    QString status;
    Record_Save(status);
    if (status == u"성공")
        MessageBox::info(this, u"복사가 완료되었습니다."_s);
    return true;
}

void TFQCG_0005_01::editEnable(bool on)
{
    for (QcGrid* g : {in_a_gr, in_c_gr, in_d_gr, in_e_gr, in_f_gr})
        g->setEnabled(on);
}

bool TFQCG_0005_01::closeQuery()
{
    // The period is kept for the next opening before anything is asked about the open report.
    guarded([this] {
        const SaveResult r = Period_Save(db(), MyBuMunCode, MySubsiteCd, MyProductCd, MyProgramId,
                                         {searchCell(u"START_DT"_s), searchCell(u"END_DT"_s)}, XmlPath);
        if (!r.ok())
            MessageBox::info(this, u"검색기간을 저장하지 못했습니다.\n"_s + saveResult::text(r));
    });
    // A period that could not be saved is only reported; whether the form may close is decided by
    // the base alone.
    return RecordForm::closeQuery();
}

// ---------------------------------------------------------------------------------------------------------------
// Search

void TFQCG_0005_01::searchAgain()
{
    // When the open record may not be left, the list and the record stay as they are, although the
    // filter cell already holds its new text.
    if (!leaveRecord())
        return;
    List_Load(QString(), openCode(), QString(), QString(), QString());
    // Without a code at row 1 of the list there is nothing to edit, so editing is switched off.
    Edit_Enable(!listCode(1).isEmpty());
    openCurrentRecord();
}

void TFQCG_0005_01::searchCustomerLookup()
{
    static const FieldLookup lookup = mixReportSearchCustomerLookup();
    // Column 5, row 0 is the customer cell set up in searchSetup. The list is read again only when
    // the lookup reports success.
    if (fieldLookups::runAt(this, in_t_gr, 5, 0, GridKind::Header, lookup))
        searchAgain();
}

// ---------------------------------------------------------------------------------------------------------------
// Lookups

void TFQCG_0005_01::registerLookups()
{
    FieldBehaviour* a = fields(u"in_a_gr"_s);
    // Wraps a member function as a lookup. Its answer is dropped and none is returned, since these
    // lookups write several cells themselves instead of handing back one text for the asking cell.
    auto add = [this](FieldBehaviour* f, const QString& kind,
                      LookupAnswer (TFQCG_0005_01::*run)(const LookupRequest&)) {
        f->addLookup(kind, [this, run](const LookupRequest& q) -> LookupAnswer {
            guarded([&] { (this->*run)(q); });
            return std::nullopt;
        });
    };
    add(a, u"mrDesign"_s, &TFQCG_0005_01::designLookup);
    add(a, u"mrMix"_s, &TFQCG_0005_01::mixLookup);
    a->addLookup(u"mrIssueDate"_s, [this](const LookupRequest& q) -> LookupAnswer {
        PCalendar2->openAt(q.grid, q.col, q.row);
        return std::nullopt;
    });
    add(fields(u"in_d_gr"_s), u"mrCementDisplay"_s, &TFQCG_0005_01::cementDisplayLookup);
}

LookupAnswer TFQCG_0005_01::designLookup(const LookupRequest& q)
{
    const auto chosen = mixPickers::chooseDesign(*this, q.grid, q.col, q.row, value(u"SERKE_IN_CD"_s));
    // Leaving the chooser without a choice changes nothing.
    if (!chosen)
        return std::nullopt;
    setValue(u"설계번호"_s, chosen->shown());
    // Has to precede Serke_Load, which builds its key from this cell.
    setValue(u"SERKE_IN_CD"_s, chosen->inCd);
    Serke_Load();
    return std::nullopt;
}

// The mix from the design's mix table: "mix/code" locates the design code and shows the list; a typed start of a mix
// code that one row has is taken without the list, none is said, several are listed.
LookupAnswer TFQCG_0005_01::mixLookup(const LookupRequest& q)
{
    const mixPickers::MixPick pick =
        mixPickers::chooseMix(*this, q.grid, q.col, q.row, value(u"SERKE_IN_CD"_s), q.current,
                              mixPickers::UnmatchedMix::Refuse, mixPickers::MixList::Table);
    // The message and the choice are tested separately, so a message does not by itself stop a
    // chosen row from being taken.
    if (!pick.message.isEmpty())
        MessageBox::info(this, pick.message);
    if (!pick.chosen)
        return std::nullopt;
    setValue(u"배합비/설계코드"_s, pick.chosen->shown());
    // The mix code and design code go in before Beahap_Load: the design code selects the row to
    // read, and the mix code yields the designation.
    setValue(u"BEAHAPBI"_s, pick.chosen->beahapbi);
    setValue(u"SERKE_CD"_s, pick.chosen->serkeCd);
    Beahap_Load();
    return std::nullopt;
}

LookupAnswer TFQCG_0005_01::cementDisplayLookup(const LookupRequest&)
{
    // Offers only what follows from the material columns now shown, so Jaeryo_Columns must have
    // run for the current design.
    const QStringList items = CementDisplay_Items(m_shown);
    CementDisplayDialog dialog(items, value(u"C_DIS_GB"_s), this);
    if (TFmProgram::ExecDialog(&dialog) != QDialog::Accepted)
        return std::nullopt;
    // Turns the accepted ticks into the text to store, and may have a message of its own besides
    // those raised while ticking.
    const CementDisplay d = CementDisplay_Leave(items, dialog.ticks());
    if (!d.message.isEmpty())
        MessageBox::info(this, d.message);
    // An unchanged text is neither written nor recalculated.
    if (d.text != value(u"C_DIS_GB"_s)) {
        setValue(u"C_DIS_GB"_s, d.text);
        Jijung_Kesan();
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------------------------
// Material option sets

void TFQCG_0005_01::Btn_OptionClick()
{
    // The sets are opened with this form's product and the module of the sets' own menu row, so that the sets edited
    // are those the report's lookup offers.
    const QString setCode = value(u"ITEMCFG_CD"_s);
    const QString module = MixReport_OptionSetModule(db(), MyModuleCd);
    const QString id = u"QCG_0009_01"_s;
    // When the sets are already open as this kind of form, that form is moved to the report's set
    // and no second one is created.
    if (auto* open = qobject_cast<TFQCG_0009_01*>(ProgramForm_Activate(id, module, TFQCG_0009_01::staticMetaObject))) {
        open->openSet(setCode);
        return;
    }
    auto* form = new TFQCG_0009_01;
    form->Tag = 100;
    // A new form is given the set code through its hint, where an open one gets it through
    // openSet. The hint and the site and product fields are filled before hosting, so they are in
    // place when the form is taken up.
    form->Hint = setCode;
    form->MyProgramId = form->MyProgCd = id;
    form->MyTitle = u"레미콘 레디믹스트 콘크리트 배합표 자재옵션"_s;
    form->MyModuleCd = module;
    form->MyProductCd = MyProductCd;
    form->MyBuMunCode = MyBuMunCode;
    form->MySubsiteCd = MySubsiteCd;
    form->MySubsiteNm = MySubsiteNm;
    // Ownership passes on only if the form is hosted; when that is refused it is still ours and is
    // deleted here.
    if (!ProgramForm_Host(form, form->MyTitle))
        delete form;
}

// Printing of the mix report: the template's objects are filled from the report as stored (a changed report is saved
// or read again before any print), one page per ticked report in a batch; the blank form carries the plant's texts.

void TFQCG_0005_01::reportPrepare(Report& report)
{
    // Only the blank form is filled at this stage; a stored report gets its texts in reportFill.
    if (!BinPrintItem->isChecked())
        return;
    // Collected during the fill and shown together in one box, one notice to a line.
    QStringList notices;
    mixdesign::Report_FillBlank(report, mixdesign::MixReport_Plant(db(), MyBuMunCode, MySubsiteCd), &notices);
    if (!notices.isEmpty())
        MessageBox::info(this, notices.join(u'\n'));
}

void TFQCG_0005_01::reportFill(Report& report)
{
    QStringList notices;
    // The data is read from the database by the open report's code, not from the cells, so what is
    // printed is what was last saved.
    mixdesign::Report_Fill(
        report, mixdesign::MixReport_PrintData(db(), MyBuMunCode, MySubsiteCd, MyProductCd, openCode()), &notices);
    if (!notices.isEmpty())
        MessageBox::info(this, notices.join(u'\n'));
}
