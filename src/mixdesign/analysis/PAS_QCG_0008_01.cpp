/*
 * Works out and prints the material cost of the mixes of one specified-mix design. The record
 * keeps the design's reference and the price of each material slot, while the cost table is filled
 * from the design whenever a record is shown. Showing a record first reads the design's header,
 * standards and prices, then its mixes; both steps end in a recalculation, since a cost needs the
 * price and the amount. The list of records stays in a hidden grid, and a blank IN_CD in its row 1
 * means that none is stored yet, in which case a new one is started at once. Prints take their
 * rows from the cost table as it stands on the form.
 */
#include "mixdesign/analysis/PAS_QCG_0008_01.h"

#include "framework/FormParts.h"
#include "framework/MessageBox.h"
#include "framework/SitePrintSettings.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/SiteConfig.h"
#include "lookups/FieldLookupKinds.h"
#include "mixdesign/MixPickers.h"
#include "mixdesign/analysis/core/DeviationRecord.h"
#include "mixdesign/analysis/core/MixCost.h"
#include "mixdesign/core/MixColumns.h"
#include "report/core/Report.h"
#include "report/core/ReportDataSet.h"
#include "widgets/QcGrid.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

int gridColumnOf(const QcGridModel& grid, const QString& name)
{
    // Gives -1 when no column has that heading; design and setDesign test for it before they touch
    // a cell.
    return grid.columnHeaders().indexOf(name);
}

// Serves as the definition's print layout name and as the name printPrepare applies the print
// settings under, so the two can't drift apart.
const QString kPrintName = u"레미콘시방배합설계원가산출"_s;

} // namespace

RecordFormDef& TFQCG_0008_01::formDef()
{
    // Built on the first call and shared from then on: callers get a reference to this one object,
    // so a change made through it is seen by every form of this type.
    static RecordFormDef def = [] {
        RecordFormDef d;
        d.programId = u"QCG_0008_01"_s;
        d.table = u"QM_QCG_0008"_s;
        d.insertProc = u"QM_QCG_0008_INS01_SP"_s;
        d.reportFile = u"레미콘시방배합설계원가산출.fr3"_s;
        d.printLayoutName = kPrintName;
        d.blankMenuName = u"BinPrint"_s;
        d.externalMenuName = u"SEND_PRINT"_s;
        d.ownListGrid = u"in_b_gr"_s;
        // buildUi makes the form's own row of buttons instead.
        d.toolBar = false;
        return d;
    }();
    return def;
}

TFQCG_0008_01::TFQCG_0008_01(QWidget* parent) : RecordForm(formDef(), parent)
{
    hooks.stored = [this](const QString& inCd) { return recordStored(inCd); };
    setObjectName(u"TFQCG_0008_01"_s);
    hooks.printBlank = [this] { printBlankForms(); };
    setWindowTitle(u"시방배합 설계원가 산출"_s);
    registerFieldLookups();
    buildUi();
    // The grids exist only after buildUi. The two hidden ones are left out, as nobody types in
    // them.
    for (QcGrid* g : {Serke_Data_gr, in_a_gr, BunSuk_gr}) {
        Grid_StdLook(*g->model());
        g->model()->options().editing = true;
    }
    // Has to run before the loop below, which walks the columns it makes. Row 1 is the row that
    // design and setDesign read and write.
    deviation::designGrid_Setup(*Serke_Data_gr->model());
    // The design's cells name the record's columns they hold; those the record keeps carry the save mark.
    for (int c = 0; c < Serke_Data_gr->model()->colCount(); ++c) {
        const QString name = Serke_Data_gr->model()->columnHeaders().value(c);
        Serke_Data_gr->model()->setCellHint(c, 1, name);
        if (mixcost::designColumns().contains(name))
            Serke_Data_gr->model()->setCellTag(c, 1, 100);
    }
    mixcost::priceGrid_Setup(*in_a_gr->model());
    mixcost::costGrid_Setup(*BunSuk_gr->model());
    mixcost::itemKijunGrid_Setup(*item_kijun_gr->model());
    mixcost::listGrid_Setup(*in_b_gr->model());
    setLayout(mixcost::layout());
    fields(u"Serke_Data_gr"_s)->addLookup(u"serkeNo"_s, std::bind_front(&TFQCG_0008_01::serkeNoLookup, this));
    // A price typed recomputes its column and the totals.
    for (const QString& s : mixdesign::Mix_SlotColumns())
        fields(u"in_a_gr"_s)->onChange(s, [this, s](int, int) { Wonga_Kesan(s); });
    // Made once from the cost grid's model. printPrepare sets its row count again for each print,
    // because a blank form leaves it at 0.
    frxUserDataSet1 = mixcost::costDataSet(*BunSuk_gr->model());
    frxReport1->addDataSet(frxUserDataSet1);
}

TFQCG_0008_01::~TFQCG_0008_01() = default;

// ---------------------------------------------------------------------------------------------------------------
// Layout

void TFQCG_0008_01::buildUi()
{
    formParts::ToolRow tools(this);
    SpeedButton24 = tools.button("SpeedButton24", u"닫기"_s);
    SpeedButton38 = tools.button("SpeedButton38", u"설계자료 가져오기"_s);
    SpeedButton42 = tools.button("SpeedButton42", u"출력"_s);
    AddBtn = tools.button("AddBtn", u"신규등록"_s);
    // The button stays hidden; AddBtnClick is reached from formSetup and MyFormCurrenDataLoad when
    // the list has no record.
    AddBtn->setVisible(false);
    tools.stretch();
    QVBoxLayout* main = bodyLayout();
    main->addWidget(tools.widget());

    auto* caption = new QLabel(u"설계자료"_s, this);
    caption->setStyleSheet(u"font-weight: bold"_s);
    main->addWidget(caption);
    Serke_Data_gr = new QcGrid(u"Serke_Data_gr"_s, this);
    Serke_Data_gr->setFixedHeight(66);
    main->addWidget(Serke_Data_gr);

    QWidget* pricePage = nullptr;
    QWidget* costPage = nullptr;
    QList<QVBoxLayout*> pages;
    // The page pointers and the list of layouts follow the order of the pages given here, so
    // pages[0] is the price page and pages[1] the cost page. Swapping the entries means swapping
    // the indexes below.
    AdvPageControl1 = formParts::pageControl(this, u"AdvPageControl1"_s,
                                             {{&pricePage, u"AdvTabSheet1"_s, u"사용자재별 단가(원/Kg)"_s},
                                              {&costPage, u"AdvTabSheet2"_s, u"시방배합 원가 분석자료"_s}},
                                             &pages);
    in_a_gr = new QcGrid(u"in_a_gr"_s, pricePage);
    in_a_gr->setFixedHeight(66);
    pages[0]->addWidget(in_a_gr);
    pages[0]->addStretch(1);
    BunSuk_gr = new QcGrid(u"BunSuk_gr"_s, costPage);
    pages[1]->addWidget(BunSuk_gr, 1);
    main->addWidget(AdvPageControl1, 1);

    // Holds the standards read for the design; ItemKijun_Load fills it and takes the prices and
    // the used slots from the same call.
    item_kijun_gr = new QcGrid(u"item_kijun_gr"_s, this);
    item_kijun_gr->setVisible(false);
    in_b_gr = new QcGrid(u"in_b_gr"_s, this);
    in_b_gr->setVisible(false);

    BinPrintItem->setText(u"빈양식"_s);
    SendPrintItem->setVisible(false);

    connect(SpeedButton24, &QPushButton::clicked, this, [this] { Btn_CloseClick(); });
    connect(SpeedButton38, &QPushButton::clicked, this, [this] { guarded([this] { SpeedButton38Click(); }); });
    connect(SpeedButton42, &QPushButton::clicked, this, [this] { guarded([this] { SpeedButton42Click(); }); });
    // Not wrapped in guarded here, because AddBtnClick does that itself.
    connect(AddBtn, &QPushButton::clicked, this, [this] { AddBtnClick(); });
}

// ---------------------------------------------------------------------------------------------------------------
// Cells

QString TFQCG_0008_01::design(const QString& name) const
{
    const QcGridModel& g = *Serke_Data_gr->model();
    const int c = gridColumnOf(g, name);
    // An unknown column and an empty cell both come back as an empty string, so a caller can't
    // tell them apart.
    return c < 0 ? QString() : g.cellText(c, 1);
}

void TFQCG_0008_01::setDesign(const QString& name, const QString& text)
{
    QcGridModel& g = *Serke_Data_gr->model();
    const int c = gridColumnOf(g, name);
    // A cell that already holds the text isn't written again, so rereading an unchanged design
    // sets off nothing that hangs on a cell write.
    if (c >= 0 && g.cellText(c, 1) != text)
        g.setCellText(c, 1, text);
}

void TFQCG_0008_01::fillListRow(int row, const qcdb::RowSet& record)
{
    QcGridModel& b = *in_b_gr->model();
    // Valid rows run from 1 to rowCount - 1; with a rowCount of 2 only row 1 passes. An empty
    // record leaves the row as it was.
    if (record.isEmpty() || row < 1 || row >= b.rowCount())
        return;
    for (int c = 0; c < b.colCount(); ++c) {
        const QString name = b.columnHeaders().value(c);
        if (!name.trimmed().isEmpty() && record.indexOf(name) >= 0)
            b.setCellText(c, row, record.text(0, name));
    }
    const QString no = record.text(0, u"SERKE_NO"_s), no2 = record.text(0, u"SERKE_NO2"_s);
    // The shown number is put together from two fields: 7 and 2 give "7 - 2", 7 alone gives "7 -
    // ", and two empty parts give an empty cell rather than a bare dash.
    Grid_SetCellByCol(b, u"설계번호"_s, row, no.isEmpty() && no2.isEmpty() ? QString() : no + u" - "_s + no2);
}

// ---------------------------------------------------------------------------------------------------------------
// List and record

void TFQCG_0008_01::formSetup()
{
    setupSaveDefinition(recordDef().table, *SP_GR->model(), recordDef().insertProc);
    // Must come before the test below, which relies on Data_Search leaving IN_CD of row 1 blank
    // when nothing is stored.
    Data_Search();
    // The form works on the first listed record; the first opening for a department, site and product makes it.
    if (Grid_GetCellByCol(*in_b_gr->model(), u"IN_CD"_s, 1).trimmed().isEmpty())
        AddBtnClick();
    else
        Data_Load(1);
}

void TFQCG_0008_01::Data_Search()
{
    QcGridModel& b = *in_b_gr->model();
    const qcdb::RowSet rs = mixcost::recordList(db(), {MyBuMunCode, MySubsiteCd, MyProductCd, QString()});
    b.beginUpdate();
    b.clearChangedMarks();
    // Row 1 is kept and blanked even when no record is found, so that its IN_CD can be tested and
    // AddBtnClick has a row to use.
    b.setRowCount(2);
    for (int c = 0; c < b.colCount(); ++c)
        b.setCellText(c, 1, QString());
    for (int i = 0; i < rs.size(); ++i) {
        // The first record takes the row already there and each later one adds its own: three
        // records end with a rowCount of 4, in rows 1 to 3.
        if (i > 0)
            b.addRow();
        for (int c = 0; c < b.colCount(); ++c) {
            const QString name = b.columnHeaders().value(c);
            if (!name.trimmed().isEmpty() && rs.indexOf(name) >= 0)
                b.setCellText(c, i + 1, rs.text(i, name));
        }
        const QString no = rs.text(i, u"SERKE_NO"_s), no2 = rs.text(i, u"SERKE_NO2"_s);
        Grid_SetCellByCol(b, u"설계번호"_s, i + 1, no.isEmpty() && no2.isEmpty() ? QString() : no + u" - "_s + no2);
    }
    b.setCurrentCell(1, 1);
    b.endUpdate();
}

void TFQCG_0008_01::Data_Load(int row)
{
    // AddBtnClick later reads the current row to learn which record to go back to, so the cursor
    // has to follow the record opened.
    in_b_gr->model()->setCurrentCell(1, row);
    Record_Load(Grid_GetCellByCol(*in_b_gr->model(), u"IN_CD"_s, row).trimmed());
}

qcdb::RowSet TFQCG_0008_01::recordFetch(const QString& inCd)
{
    return mixcost::recordRead(db(), {MyBuMunCode, MySubsiteCd, MyProductCd, inCd});
}

recordStamp::Stored TFQCG_0008_01::recordStored(const QString& inCd)
{
    // The record lies in one table, so its stored state is a list with a single row set.
    return QList<qcdb::RowSet>{recordStamp::rowsOf(
        db(), u"QM_QCG_0008"_s, recordStamp::recordKey(MyBuMunCode, MySubsiteCd, MyProductCd, inCd))};
}

void TFQCG_0008_01::recordClear()
{
    RecordForm::recordClear();
    // The cost table is the design's, not the record's.
    mixcost::Beahap_Fill(*BunSuk_gr->model(), qcdb::RowSet());
}

void TFQCG_0008_01::recordShow(const qcdb::RowSet& record)
{
    // Comes first because Serke_Load and Beahap_Load take the design's code from the grid cell,
    // not from the record passed in.
    RecordForm::recordShow(record);
    const QString no = record.text(0, u"SERKE_NO"_s), no2 = record.text(0, u"SERKE_NO2"_s);
    setDesign(u"설계번호"_s, no.isEmpty() && no2.isEmpty() ? QString() : no + u" - "_s + no2);
    // The list row shows the record as stored.
    QcGridModel& b = *in_b_gr->model();
    const QString code = record.text(0, u"IN_CD"_s);
    for (int r = 1; r < b.rowCount(); ++r)
        if (Grid_GetCellByCol(b, u"IN_CD"_s, r).trimmed() == code)
            fillListRow(r, record);
    // The prices stored with the record are kept, not replaced by the design's. This goes before
    // Beahap_Load, as it also sets up the material columns of the cost table.
    Serke_Load(true);
    Beahap_Load();
}

void TFQCG_0008_01::Serke_Load(bool keepPrices)
{
    const QString inCd = design(u"SERKE_IN_CD"_s);
    for (const auto& [name, value] : mixcost::Serke_Read(db(), {MyBuMunCode, MySubsiteCd, MyProductCd, inCd}))
        setDesign(name, value);
    const QString no = design(u"SERKE_NO"_s), no2 = design(u"SERKE_NO2"_s);
    // With both parts empty the number already shown stays, such as the one recordShow or
    // serkeNoLookup has just set.
    if (!no.isEmpty() || !no2.isEmpty())
        setDesign(u"설계번호"_s, no + u" - "_s + no2);
    ItemKijun_Load(keepPrices);
}

void TFQCG_0008_01::ItemKijun_Load(bool keepPrices)
{
    // One call fills the hidden standards grid and returns the prices with the slots in use.
    const mixcost::DesignPrices d = mixcost::ItemKijun_Fill(
        *item_kijun_gr->model(),
        mixcost::ItemKijun_Read(db(), {MyBuMunCode, MySubsiteCd, MyProductCd, design(u"SERKE_IN_CD"_s)}));
    mixcost::Prices_Apply(*in_a_gr->model(), d, keepPrices);
    // Both grids get the same used slots, so each material column of the cost table has its price
    // column.
    mixcost::Jaeryo_Columns(*in_a_gr->model(), d.usedSlots);
    mixcost::Jaeryo_Columns(*BunSuk_gr->model(), d.usedSlots);
    Wonga_Kesan();
}

void TFQCG_0008_01::Beahap_Load()
{
    mixcost::Beahap_Fill(*BunSuk_gr->model(),
                         mixcost::Beahap_Read(db(), {MyBuMunCode, MySubsiteCd, MyProductCd, design(u"SERKE_IN_CD"_s)}));
    // Needed although Serke_Load has already recalculated: that pass worked on the rows the table
    // held before this fill.
    Wonga_Kesan();
}

void TFQCG_0008_01::Wonga_Kesan(const QString& slot)
{
    // The price handler passes the one slot that was typed in; the loads pass none.
    mixcost::Wonga_Kesan(*in_a_gr->model(), *BunSuk_gr->model(), slot);
}

void TFQCG_0008_01::SpeedButton38Click()
{
    // Takes in a design code or price still open in a cell editor before the code is tested and
    // the prices are kept.
    commitEdits();
    // Without a design there is nothing to fetch: said, rather than a click that seems to do nothing.
    if (design(u"SERKE_IN_CD"_s).trimmed().isEmpty()) {
        MessageBox::info(this, u"가져올 설계자료가 없습니다. 설계번호를 먼저 선택하세요."_s);
        return;
    }
    Serke_Load(true);
    Beahap_Load();
}

// A design of the site: its header and standards follow at once; the prices become the new design's.
LookupAnswer TFQCG_0008_01::serkeNoLookup(const LookupRequest& request)
{
    // Read before setDesign overwrites the cell; the comparison below needs the old code. Choosing
    // the same design again keeps the typed prices, another design brings its own.
    const QString current = design(u"SERKE_IN_CD"_s);
    if (const auto chosen = mixPickers::chooseDesign(*this, request.grid, request.col, request.row, current)) {
        setDesign(u"설계번호"_s, chosen->shown());
        setDesign(u"SERKE_IN_CD"_s, chosen->inCd);
        Serke_Load(chosen->inCd == current);
    }
    Serke_Data_gr->model()->setCurrentCell(request.col + 1, request.row);
    // The chosen values are already in the cells, so there is no answer left to place.
    return std::nullopt;
}

void TFQCG_0008_01::AddBtnClick()
{
    guarded([this] {
        // Asked before the list is touched, so a refusal leaves everything as it was.
        if (!leaveRecord())
            return;
        QcGridModel& b = *in_b_gr->model();
        const bool listed = !Grid_GetCellByCol(b, u"IN_CD"_s, 1).trimmed().isEmpty();
        const QString previous = listed ? Grid_GetCellByCol(b, u"IN_CD"_s, qMax(1, b.currentRow())) : QString();
        // The site's record is shown as new and stored by its first save: an opening that ends without one leaves
        // nothing in the database, and the next opening shows a new one again.
        const QString code = drawRecordCode();
        // An empty list uses its blank row 1. Otherwise the new row goes in at the current one:
        // with row 3 current, the new record gets row 3 and the old one moves to 4.
        int row = 1;
        if (listed) {
            row = qMax(1, b.currentRow());
            b.insertRows(row, 1);
        }
        Grid_SetCellByCol(b, u"IN_CD"_s, row, code); // the record's showing fills its row
        b.setCurrentCell(1, row);
        // On false the list change is undone: the inserted row is removed, which moves the old
        // record back up, or IN_CD of row 1 is blanked so that the list counts as empty again.
        if (!showNewRecord(previous, code)) {
            if (listed)
                b.removeRows(row, 1);
            else
                Grid_SetCellByCol(b, u"IN_CD"_s, row, QString());
        }
    });
}

void TFQCG_0008_01::MyFormCurrenDataLoad()
{
    RecordForm::MyFormCurrenDataLoad();
    // The same test as in formSetup, after the base's reload, so that the form isn't left without
    // a record when the list is empty.
    if (Grid_GetCellByCol(*in_b_gr->model(), u"IN_CD"_s, 1).trimmed().isEmpty())
        AddBtnClick();
}

void TFQCG_0008_01::commitEdits()
{
    // The cost table is included although it isn't saved, because the print reads it.
    for (QcGrid* g : {Serke_Data_gr, in_a_gr, BunSuk_gr})
        Grid_CommitEdit(*g->model());
}

QString TFQCG_0008_01::recordValue(const QString& field) const
{
    // The base reloads a saved record by this code.
    if (field == u"IN_CD")
        return openCode();
    return RecordForm::recordValue(field);
}

QStringList TFQCG_0008_01::savedGridNames() const
{
    // The cost table is left out, as Beahap_Load fills it from the design.
    return {u"Serke_Data_gr"_s, u"in_a_gr"_s};
}

// ---------------------------------------------------------------------------------------------------------------
// Prints

bool TFQCG_0008_01::printPrepare(bool blank)
{
    Report& report = *frxReport1;
    report.clear();
    const QString file = recordDef().reportFile;
    if (!report.loadFromFile(ReportPath + file)) {
        MessageBox::info(this, u"출력양식 파일이 없습니다.\n"_s + ReportPath + file);
        return false;
    }
    if (!blank) {
        // Gets back the names of the items the report lacks; each is told to the user and the
        // print goes on.
        const QStringList missing =
            mixcost::printDesign(report, design(u"설계번호"_s), design(u"BEAHAP_GB"_s), design(u"BKANGDO_GB"_s),
                                 design(u"WC_GB"_s), design(u"SERKE_DT"_s));
        for (const QString& name : missing)
            MessageBox::info(this, name + u" 항목이 리포트에 없습니다."_s);
    }
    const auto columns = mixcost::printColumns(*BunSuk_gr->model());
    mixcost::printMaterials(report, columns);
    // The number of material columns decides the layout of a filled print; the blank form takes
    // the portrait one whatever the number.
    if (mixcost::printPortrait(int(columns.size())) || blank)
        mixcost::printPortraitLayout(report);
    if (blank) {
        const QString box = SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, u"0000000260"_s, QString(), QString());
        // Only "Y" shows the box; any other setting, an empty one included, hides it. A report
        // without this object is left alone.
        if (ReportComponent* k = report.findObject(u"KulJea_Box"_s))
            k->visible = box == u"Y";
    }
    // The blank form lists no mix.
    frxUserDataSet1->rangeEndCount = blank ? 0 : BunSuk_gr->model()->rowCount();
    // The paper size is set after the stored settings, so it has the last word. All changes to the
    // report must be made before prepare, which builds the pages from them.
    Report_ApplyPrintSettings(report, MyBuMunCode, MySubsiteCd, kPrintName);
    mixcost::printPaperSize(report);
    report.clearPrepared();
    report.prepare();
    ShowPreview(report, this);
    return true;
}

void TFQCG_0008_01::SpeedButton42Click()
{
    // A price still being typed has to reach the costs before they are printed.
    commitEdits();
    printPrepare(false);
}

void TFQCG_0008_01::printBlankForms()
{
    // Guarded here because the hook calls it directly, while SpeedButton42Click is guarded where
    // it is connected. Open edits aren't committed, as the blank form lists no mix.
    guarded([this] { printPrepare(true); });
}
