/*
 * Runs the screen of a process aggregate test: a header grid, a grid of aggregate rows, and detail
 * grids for sieving and surface water that show one aggregate row at a time. The row grid d_gr is
 * the store. Entering a row fills the detail grids from it, and what is typed in them is written
 * back to that row, recomputed, and the row marked as changed. m_shownRow names the row on
 * display, and m_refreshing tells handlers that code, not the user, is changing the widgets. The
 * grids must be built before handlers are attached, and laid out before a record is shown. Prints
 * work from separate grids, filled from the rows for each record print.
 */
#include "plant/aggregate/PAS_QCC_0005_01.h"

#include "fieldmix/options/core/ProcessOptionSets.h"
#include "framework/FormParts.h"
#include "framework/FormUtils.h"
#include "framework/MessageBox.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/SiteConfig.h"
#include "framework/quality/core/GradingCurve.h"
#include "framework/quality/core/ItemTree.h"
#include "framework/quality/core/SieveAnalysis.h"
#include "framework/records/FieldBehaviour.h"
#include "lookups/ExternalReportOptions.h"
#include "lookups/FieldLookupKinds.h"
#include "master/TFB_BSCONFIG.h"
#include "plant/aggregate/core/AggregateMoisture.h"
#include "plant/aggregate/core/AggregateRowEdits.h"
#include "plant/aggregate/core/AggregateTestGrids.h"
#include "plant/aggregate/core/AggregateTestPrint.h"
#include "plant/aggregate/core/AggregateTestSave.h"
#include "report/core/Report.h"
#include "widgets/QcGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFQCC_0005_01::TFQCC_0005_01(QWidget* parent) : RecordForm(aggregateGrids::formDef(), parent)
{
    setObjectName(u"TFQCC_0005_01"_s);
    hooks.canPrint = [this] { return printsEveryReading(); };
    hooks.settings = [this] { Btn_cfgClick(); };
    hooks.collect = [this] { recordCollect(); };
    hooks.insert = [this](const QString& previous, QString* code) { return recordInsert(previous, code); };
    hooks.stored = [this](const QString& code) -> recordStamp::Stored {
        return AggregateTest_Stored(db(), MyBuMunCode, MySubsiteCd, MyProductCd, code);
    };
    registerFieldLookups();
    // Creates the grids, trees and editors. The layout, field handlers and connections below
    // dereference them, so nothing that uses a_gr, d_gr, c_gr, h_gr or e_New_gr may move above
    // this call.
    buildUi();
    // Enter on a test's remark goes to the first reading of the current row's method.
    setLayout(aggregateGrids::layout({[this](int) {
                                          const QString symbol = symbolAt(currentAggRow());
                                          return aggregateGrids::firstReading(symbol, method(symbol));
                                      },
                                      [this]() -> qcdb::QcDatabase& { return db(); }, [this] { return optionSet(); },
                                      [this] { return MyProgramId; }}));
    fields(u"d_gr"_s)->addLookup(u"aggregateTree"_s, std::bind_front(&TFQCC_0005_01::materialLookup, this));
    fields(u"d_gr"_s)->onChange(u"AGG_MARK"_s, std::bind_front(&TFQCC_0005_01::symbolChosen, this));
    fields(u"a_gr"_s)->onChange(u"OPTION_CD"_s,
                                [this](int, int) { aggregateGrids::applyPrintSymbols(*d_gr->model(), optionSet()); });
    fields(u"c_gr"_s)->onChange(SieveGridNames::processNames().mass, std::bind_front(&TFQCC_0005_01::massTyped, this));
    // Covers edits made in the row grid itself. The detail grids mark the row in their own
    // handlers, because their cells belong to the current row of d_gr and not to a row of their
    // own.
    connect(fields(u"d_gr"_s), &FieldBehaviour::fieldChanged, this, [this](const QString&, int, int r) { markRow(r); });
    connect(fields(u"e_New_gr"_s), &FieldBehaviour::fieldChanged, this, &TFQCC_0005_01::waterTyped);
    connect(d_gr->model(), &QcGridModel::currentCellChanged, this, &TFQCC_0005_01::rowEntered);
    // A click on a check box also makes its row the current one, so the detail grids follow to the
    // row being ticked.
    connect(d_gr, &QcGrid::checkBoxClicked, this, [this](int c, int r, bool) { d_gr->model()->setCurrentCell(c, r); });
    connect(h_gr, &QcGrid::radioClicked, this, &TFQCC_0005_01::h_grRadioClick);
    // A sieve's mass and a surface-water reading are named by the aggregate of the row shown and their sieve, or
    // their test and measurement ("S1 2.5mm 남은량 (g)", "S1 2회 측정1 시료질량 m1(g)").
    c_gr->cellCaption.add([this](int col, int row) {
        return aggregateGrids::massCellName(*c_gr->model(), col, row, symbolAt(m_shownRow).trimmed());
    });
    e_New_gr->cellCaption.add([this](int col, int row) {
        return aggregateGrids::waterCellName(*e_New_gr->model(), col, row, symbolAt(m_shownRow).trimmed());
    });
    // The header's remark stands beside an empty label cell: a message names it as what it is.
    a_gr->cellCaption.add([this](int col, int row) {
        TCellColRow remark;
        Grid_NamedCell(*a_gr->model(), u"REMARK"_s, remark);
        return col == remark.Col && row == remark.Row ? u"비고"_s : QString();
    });
    // The grading curve stands in the sieve grid's graph cell.
    c_gr->drawCell.add([this](QPainter& p, int col, int row, const QRect& r) {
        // Only the top row of the graph column paints, and only once a curve exists. The image
        // keeps its proportions and sits at the cell's top left: 400 by 200 drawn into a cell of
        // 200 by 200 comes out as 200 by 100.
        if (row != 0 || m_curve.isNull() || Grid_ColByName(*c_gr->model(), u"그래프"_s) != col)
            return;
        p.drawImage(QRect(r.topLeft(), m_curve.size().scaled(r.size(), Qt::KeepAspectRatio)), m_curve);
    });
    m_print = std::make_unique<AggregatePrintGrids>();
    m_external = std::make_unique<ExternalReportOptions>();
    m_externalJob = std::make_unique<ExternalJob>(*this);
    // Passes a plain pointer. The form keeps ownership of the job through m_externalJob.
    setExternalPrint(m_externalJob.get());
}

// Defaulted here, where the types held by the unique_ptr members are complete, as deleting them
// requires.
TFQCC_0005_01::~TFQCC_0005_01() = default;

// Layout

void TFQCC_0005_01::buildUi()
{
    QVBoxLayout* main = bodyLayout();
    auto* reportBar = new QHBoxLayout;
    reportBar->addWidget(new QLabel(u"성적서선택"_s, Panel1));
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(u"ComboBox1"_s);
    ComboBox1->addItems({"입도및표면수", "입도시험", "낱장입도시험", "표면수", "전체"});
    ComboBox1->setEditable(true); // a kind may also be typed
    reportBar->addWidget(ComboBox1);
    reportBar->addStretch(1);
    main->addLayout(reportBar);

    a_gr = new QcGrid(u"a_gr"_s, Panel1);
    main->addWidget(a_gr);

    auto* aggRow = new QHBoxLayout;
    auto* aggButtons = new QVBoxLayout;
    SpeedButton2 = new QToolButton(Panel1);
    SpeedButton2->setObjectName(u"SpeedButton2"_s);
    SpeedButton2->setText(u"추가"_s);
    SpeedButton3 = new QToolButton(Panel1);
    SpeedButton3->setObjectName(u"SpeedButton3"_s);
    SpeedButton3->setText(u"삭제"_s);
    aggButtons->addWidget(SpeedButton2);
    aggButtons->addWidget(SpeedButton3);
    aggButtons->addStretch(1);
    aggRow->addLayout(aggButtons);
    d_gr = new QcGrid(u"d_gr"_s, Panel1);
    d_gr->setMinimumHeight(110);
    aggRow->addWidget(d_gr, 1);
    main->addLayout(aggRow);

    QList<QVBoxLayout*> l;
    // Sets the four sheet pointers and hands back one layout per tab in the same order, so l[0] to
    // l[3] below must change together with the order of this list.
    AdvPageControl1 = formParts::pageControl(Panel1, u"AdvPageControl1"_s,
                                             {{&AdvTabSheet1, u"AdvTabSheet1"_s, u"입도관리"_s},
                                              {&AdvTabSheet2, u"AdvTabSheet2"_s, u"표면수관리"_s},
                                              {&AdvTabSheet3, u"AdvTabSheet3"_s, u"특기사항"_s},
                                              {&AdvTabSheet4, u"AdvTabSheet4"_s, u"특기사항(낱장인쇄용)"_s}},
                                             &l);
    c_gr = new QcGrid(u"c_gr"_s, AdvTabSheet1);
    l[0]->addWidget(c_gr, 1);
    h_gr = new QcGrid(u"h_gr"_s, AdvTabSheet2);
    l[1]->addWidget(h_gr);
    e_New_gr = new QcGrid(u"e_New_gr"_s, AdvTabSheet2);
    l[1]->addWidget(e_New_gr, 1);
    Memo1 = formParts::remarks(l[2], u"Memo1"_s, u"<< 3줄까지 출력됨 >>"_s);
    Button2 = new QPushButton(u"낱장특기사항전체삭제"_s, AdvTabSheet4);
    Button2->setObjectName(u"Button2"_s);
    SHEET_MEMO = formParts::remarks(l[3], u"SHEET_MEMO"_s, u"<< 3줄까지 출력됨(낱장인쇄용) >>"_s, QString(), {Button2});
    main->addWidget(AdvPageControl1, 1);

    // Stays hidden as a working grid: formSetup lays it out and Print_FillGrids passes it to the
    // print calculation.
    sieve_st_gr = new QcGrid(u"sieve_st_gr"_s, Panel1);
    sieve_st_gr->setVisible(false);
    // Both trees share one handler. Each passes itself along, which is how TreeChoose tells a fine
    // material from a coarse one.
    TV1 = formParts::materialTree(Panel1, u"TV1"_s, [this](QTreeWidgetItem* it) { TreeChoose(TV1, it); });
    TV2 = formParts::materialTree(Panel1, u"TV2"_s, [this](QTreeWidgetItem* it) { TreeChoose(TV2, it); });
    // What the sheet remark holds when it is left is the current row's.
    formParts::onEvent(SHEET_MEMO, [this](QEvent* e) {
        // Leaving the editor stores the text without marking the row as changed; the marking is
        // done by sheetMemoChanged while the user types.
        if (e->type() == QEvent::FocusOut && currentAggRow() >= 1)
            setCellOf(currentAggRow(), u"SHEET_MEMO"_s, SHEET_MEMO->toPlainText());
        // False lets the event go on to the editor, which still needs its own focus handling.
        return false;
    });
    // The popup keeps the blank form; the copy and paste of readings do not belong to this test.
    MenuItem1->setVisible(false);
    PasteItem->setVisible(false);
    BinPrintItem->setText(u"빈양식"_s);
    BinPrintItem->setShortcut(QKeySequence(Qt::Key_F5));

    connect(SpeedButton2, &QToolButton::clicked, this, &TFQCC_0005_01::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TFQCC_0005_01::SpeedButton3Click);
    connect(Button2, &QPushButton::clicked, this, &TFQCC_0005_01::Button2Click);
    connect(SHEET_MEMO, &QPlainTextEdit::textChanged, this, &TFQCC_0005_01::sheetMemoChanged);
    bindMemo(Memo1, u"SPMEMO"_s);
}

void TFQCC_0005_01::formSetup()
{
    RecordList_Columns(*b_gr->model(), recordDef().listColumns);
    // The sieve list is read for the form's department and site, and the grids are laid out from
    // it. This has to come before any code that finds a cell by its column name.
    m_sieveCodes = aggregateGrids::layOutGrids(*d_gr->model(), *c_gr->model(), *h_gr->model(), *e_New_gr->model(),
                                               *sieve_st_gr->model(),
                                               aggregateGrids::readSieveList(db(), MyBuMunCode, MySubsiteCd));
    AdvPageControl1->setCurrentWidget(AdvTabSheet1);
    loadTrees();
    ComboBox1->setCurrentText(aggregatePrint::siteKind(db(), MyBuMunCode, MySubsiteCd));
}

void TFQCC_0005_01::loadTrees()
{
    // TV1 keeps the fine aggregates, TV2 the coarse ones (when the tree starts with those two roots).
    QmItemTree_LoadFor(this, TV1);
    QmItemTree_LoadFor(this, TV2);
    for (QTreeWidget* tree : {TV1, TV2}) {
        // Each tree drops the root it does not need: TV1 removes index 1, TV2 index 0.
        // takeTopLevelItem hands ownership to the caller, hence the delete, which takes the
        // children along. With any other roots both trees keep everything.
        if (tree->topLevelItemCount() >= 2 && tree->topLevelItem(0)->text(0) == u"잔골재" &&
            tree->topLevelItem(1)->text(0) == u"굵은골재")
            delete tree->takeTopLevelItem(tree == TV1 ? 1 : 0);
    }
}

// Cells and options

QString TFQCC_0005_01::cellOf(int row, const QString& column) const
{
    return Grid_GetCellByCol(*d_gr->model(), column, row);
}

QString TFQCC_0005_01::symbolAt(int row) const
{
    // Row 0 holds the headings and -1 stands for no row. Both give an empty symbol, so callers can
    // pass currentAggRow() or m_shownRow unchecked.
    return row >= 1 ? cellOf(row, u"AGG_MARK"_s) : QString();
}

void TFQCC_0005_01::setCellOf(int row, const QString& column, const QString& text)
{
    Grid_SetCellByCol(*d_gr->model(), column, row, text);
}

// Returns the row that edits in the detail grids belong to, or -1 when the current cell is on the
// heading row or outside the grid. Callers test for r < 1 before writing to a row.
int TFQCC_0005_01::currentAggRow() const
{
    const QcGridModel& d = *d_gr->model();
    return d.currentRow() >= 1 && d.currentRow() < d.rowCount() ? d.currentRow() : -1;
}

// The method is kept in the record header, once for fine and once for coarse aggregates, so rows
// of the same kind share it. A symbol that is not fine gets the coarse method.
QString TFQCC_0005_01::method(const QString& symbol) const
{
    return recordValue(AggregateSymbol_IsFine(symbol) ? u"S_WMETHOD"_s : u"G_WMETHOD"_s);
}

QString TFQCC_0005_01::optionOf(const QString& cfgCd, const QString& itemCd) const
{
    return SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, cfgCd, QString(), itemCd);
}

// The option set of the header's number, read for the form's department and site.
ProcessOptionSet TFQCC_0005_01::optionSet() const
{
    return ProcessOption_Read(db(), MyBuMunCode, MySubsiteCd, recordValue(u"OPTION_CD"_s));
}

void TFQCC_0005_01::markRow(int row)
{
    if (row >= 1 && row < d_gr->model()->rowCount())
        d_gr->model()->setChangedMark(row, true);
}

// The sieve grid of row r computed; its results kept in the row (all: the 5-mm values and the modulus too) and the
// curve drawn again.
void TFQCC_0005_01::sieveCalc(int row, bool all)
{
    // The calculation writes its results into c_gr. The curve and the values kept in the row are
    // both taken from that grid, so it has to run first.
    Sieve_Calc(*c_gr->model(), SieveGridNames::processNames(),
               optionOf(kAggregatePercentOption, cellOf(row, "ITEM_CD")));
    Curve_Refresh();
    aggregateGrids::keepSieveResults(*c_gr->model(), *d_gr->model(), row, all);
}

void TFQCC_0005_01::Curve_Refresh()
{
    // The image is kept in m_curve, so that painting the cell only scales it and does not compute
    // it again. The update is needed to get the new image onto the screen.
    m_curve = GradingCurve_Image(*c_gr->model(), SieveGridNames::processNames(), GradingCurveArgs());
    c_gr->viewport()->update();
}

// The surface-water grid computed for row r's symbol, method and moisture digits (no row: a coarse one's).
void TFQCC_0005_01::waterCalc(int row)
{
    const QString symbol = symbolAt(row);
    const QString itemCd = row >= 1 ? cellOf(row, u"ITEM_CD"_s) : QString();
    SurfaceWater_Calc(*e_New_gr->model(), symbol, method(symbol), optionOf(kAggregateMoistureOption, itemCd), false);
}

// What the fields set off

void TFQCC_0005_01::symbolChosen(int, int row)
{
    const QString symbol = cellOf(row, u"AGG_MARK"_s);
    // The row's present print symbol goes in with the new aggregate symbol, and the result
    // replaces it.
    setCellOf(row, u"출력기호"_s, aggregateGrids::printSymbol(optionSet(), symbol, cellOf(row, u"출력기호"_s)));
    aggregateGrids::applyMethod(*e_New_gr->model(), *h_gr->model(), symbol, method(symbol));
    h_gr->viewport()->update();
}

void TFQCC_0005_01::rowEntered(int, int row)
{
    // Moving between columns of the row on display must not refill the grids. Moves made while a
    // record loads or a refresh runs are ignored too, since that code refreshes the details
    // itself.
    if (row != m_shownRow && !isLoading() && !m_refreshing)
        guarded([this, row] { Agg_Refresh(row); });
}

// The material tree of the row's kind opens beside the grade; a double click or Enter chooses (TreeChoose).
LookupAnswer TFQCC_0005_01::materialLookup(const LookupRequest& request)
{
    const QString symbol = cellOf(request.row, u"AGG_MARK"_s);
    if (symbol.trimmed().isEmpty()) {
        MessageBox::info(this, u"골재기호를 먼저 선택하세요!"_s);
        // No value is returned on either path. The choice arrives later through TreeChoose, which
        // writes it to the row itself.
        return std::nullopt;
    }
    QTreeWidget* tree = AggregateSymbol_IsFine(symbol) ? TV1 : TV2;
    const QPoint left = d_gr->viewport()->mapTo(Panel1, d_gr->cellRect(request.col, request.row).topLeft());
    // The tree starts at the left edge of the clicked cell, is 400 wide and takes the full height
    // of Panel1. The present material code is passed along as the starting point.
    MaterialTree_ShowAt(tree, QRect(left.x(), 0, 400, Panel1->height()), cellOf(request.row, u"ITEM_CD"_s));
    return std::nullopt;
}

void TFQCC_0005_01::TreeChoose(QTreeWidget* tree, QTreeWidgetItem* item)
{
    // Only leaves are materials. An item with children is a group, and choosing it does nothing.
    if (!item || item->childCount() > 0)
        return;
    guarded([this, tree, item] {
        const int r = currentAggRow();
        if (r < 1)
            return;
        tree->hide();
        if (aggregateGrids::chooseMaterial(*d_gr->model(), r, TreeNode_Data(item), tree == TV1)) {
            // The sieve grid is refilled by code here, so handlers must not take it for a row
            // change. The old curve is dropped first because it belongs to the previous material;
            // sieveCalc draws the new one.
            m_refreshing = true;
            m_curve = QImage();
            aggregateGrids::fillSieves(db(), MyBuMunCode, MySubsiteCd, recordValue(u"IN_CD"_s), *d_gr->model(), r,
                                       *c_gr->model(), true);
            m_refreshing = false;
            // A new material changes the basis of the results, so the 5-mm values and the modulus
            // are recomputed too, unlike when a stored row is merely shown.
            sieveCalc(r, true);
            waterCalc(r);
        }
        // Editing moves on to the test time whether or not chooseMaterial asked for a refill.
        d_gr->editCell(Grid_ColByName(*d_gr->model(), u"INSPT_TIME"_s), r);
    });
}

void TFQCC_0005_01::massTyped(int, int row)
{
    const int r = currentAggRow();
    if (r < 1)
        return;
    // Two row numbers are in play: row is the sieve's line in c_gr, r the aggregate's line in
    // d_gr. The typed mass is kept in the aggregate row before the results are computed and stored
    // beside it.
    aggregateGrids::keepMass(*c_gr->model(), row, *d_gr->model(), r);
    sieveCalc(r, true);
    markRow(r);
}

void TFQCC_0005_01::waterTyped(const QString&, int col, int row)
{
    guarded([this, col, row] {
        const int r = currentAggRow();
        const QString symbol = symbolAt(r);
        const QString option = optionOf(kAggregateMoistureOption, r >= 1 ? cellOf(r, u"ITEM_CD"_s) : QString());
        // The row is marked only when keepWater reports that it took something over.
        if (aggregateGrids::keepWater(*e_New_gr->model(), col, row, *d_gr->model(), r, method(symbol), option))
            markRow(r);
    });
}

void TFQCC_0005_01::h_grRadioClick(int, int row, int index)
{
    guarded([this, row, index] {
        // The first line of h_gr is the fine method, the other the coarse one. The button's index
        // is turned into the stored method value and written to the header.
        if (row == 0)
            setRecordValue(u"S_WMETHOD"_s, aggregateGrids::fineMethod(index));
        else
            setRecordValue(u"G_WMETHOD"_s, aggregateGrids::coarseMethod(index));
        // The water grid follows the current row's kind, not the line clicked. With a coarse row
        // current, a click on the fine line changes S_WMETHOD, while method(symbol) still returns
        // G_WMETHOD and the coarse layout stays.
        const int r = currentAggRow();
        const QString symbol = symbolAt(r);
        aggregateGrids::applyMethod(*e_New_gr->model(), *h_gr->model(), symbol, method(symbol));
        h_gr->viewport()->update();
        waterCalc(r);
    });
}

void TFQCC_0005_01::sheetMemoChanged()
{
    // setPlainText and clear also emit textChanged. Only text entered while the editor has the
    // focus, outside a refresh, may change the row and mark it.
    if (!SHEET_MEMO->hasFocus() || m_refreshing)
        return;
    const int r = currentAggRow();
    if (r >= 1) {
        setCellOf(r, u"SHEET_MEMO"_s, SHEET_MEMO->toPlainText());
        markRow(r);
    }
}

// Aggregate rows

void TFQCC_0005_01::SpeedButton2Click()
{
    guarded([this] {
        d_gr->commitEdit();
        aggregateGrids::addRow(*d_gr->model());
        QcGridModel& d = *d_gr->model();
        // The last row is made current with the cursor on the symbol, which has to be chosen
        // before a material can be looked up.
        d.setCurrentCell(Grid_ColByName(d, u"AGG_MARK"_s), d.rowCount() - 1);
        d_gr->setFocus();
    });
}

void TFQCC_0005_01::SpeedButton3Click()
{
    guarded([this] {
        // The delete stores the rows' going, nothing else: a lot whose edits were unsaved before it stays unsaved (its
        // header, a material chosen for a row that stays), so that closing still asks.
        commitEdits();
        // Read after commitEdits, so that a cell still being edited counts as unsaved, and before
        // the deletion changes the rows.
        const bool clean = !isModified();
        QString status;
        Agg_DeleteChecked(status);
        QcGridModel& d = *d_gr->model();
        if (status == u"성공" && clean)
            pageSettled(0);
        // The old position may lie past the end once rows are gone; the first aggregate row is
        // taken then.
        if (d.currentRow() < 1 || d.currentRow() >= d.rowCount())
            d.setCurrentCell(d.currentCol(), 1);
        // The same row number can now hold another aggregate: of rows 1 to 3 with row 2 removed,
        // row 2 is the former row 3. The cell position need not change for that, so the refresh is
        // called directly.
        Agg_Refresh(d.currentRow());
    });
}

// Removes the ticked rows from the database first and from the grid afterwards, so a write that
// fails leaves the rows on screen. The status stays 성공 when nothing is ticked, and becomes 에러 only
// when the write gives no result or reports a failure.
void TFQCC_0005_01::Agg_DeleteChecked(QString& status)
{
    status = u"성공"_s;
    commitEdits();
    const aggregateGrids::TickedRows ticked = aggregateGrids::numberAndTick(*d_gr->model());
    if (ticked.rows.isEmpty()) {
        MessageBox::info(this, u"삭제할 자료가 없습니다!"_s, u"삭제"_s);
        return;
    }
    const std::optional<SaveResult> deleted = checkedWrite(true, [&] {
        return AggregateTest_DeleteRows(db(), MyBuMunCode, MySubsiteCd, MyProductCd, openCode(), ticked.savedCodes,
                                        XmlPath);
    });
    if (!deleted || MessageBox::saveFailure(this, *deleted)) {
        status = u"에러"_s;
        return;
    }
    storedSettled(); // the rows this user removed are no other user's change
    aggregateGrids::removeRows(*d_gr->model(), ticked.rows);
    // No row counts as shown any more, so rowEntered will not skip a row merely because it has the
    // number of the one displayed before.
    m_shownRow = -1;
    MessageBox::info(this, u"삭제되었습니다!"_s, u"삭제"_s);
}

// Fills the detail grids, the sheet remark and the curve from one aggregate row. It only displays:
// the row is not marked as changed.
void TFQCC_0005_01::Agg_Refresh(int row)
{
    m_refreshing = true;
    // Clears the flag on every way out, including the early return for no row.
    const auto done = qScopeGuard([this] { m_refreshing = false; });
    m_shownRow = row;
    {
        // Without the block, loading the remark would signal a text change as though the user had
        // typed it.
        const QSignalBlocker b(SHEET_MEMO);
        SHEET_MEMO->setPlainText(row >= 1 ? cellOf(row, u"SHEET_MEMO"_s) : QString());
    }
    if (row < 1) {
        Sieve_GridInit(*c_gr->model(), SieveGridNames::processNames());
        aggregateGrids::showWater(*d_gr->model(), -1, *e_New_gr->model());
        return;
    }
    m_curve = QImage();
    aggregateGrids::fillSieves(db(), MyBuMunCode, MySubsiteCd, recordValue(u"IN_CD"_s), *d_gr->model(), row,
                               *c_gr->model(), false);
    // A row without a material has nothing to compute, and m_curve stays empty so no curve is
    // painted. With false, the 5-mm values and the modulus stay as the row holds them.
    if (!cellOf(row, u"ITEM_CD"_s).trimmed().isEmpty())
        sieveCalc(row, false);
    const QString symbol = cellOf(row, u"AGG_MARK"_s);
    // The method sets up the water grid, showWater puts the row's readings into it, and waterCalc
    // works from those readings. The three calls have to stay in this order.
    aggregateGrids::applyMethod(*e_New_gr->model(), *h_gr->model(), symbol, method(symbol));
    h_gr->viewport()->update();
    aggregateGrids::showWater(*d_gr->model(), row, *e_New_gr->model());
    waterCalc(row);
    c_gr->viewport()->update();
}

// Record

void TFQCC_0005_01::Grids_Enable(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{a_gr, c_gr, d_gr, e_New_gr, h_gr, Memo1, SHEET_MEMO, SpeedButton2,
                                                      SpeedButton3})
        w->setEnabled(on);
}

void TFQCC_0005_01::recordClear()
{
    RecordForm::recordClear();
    {
        const QSignalBlocker b1(Memo1), b2(SHEET_MEMO);
        Memo1->clear();
        SHEET_MEMO->clear();
    }
    aggregateGrids::clearGrids(*d_gr->model(), *c_gr->model(), *h_gr->model(), *e_New_gr->model());
    // Forgets the displayed row, so that the next record's row is not taken for one already shown.
    m_shownRow = -1;
    m_curve = QImage();
}

void TFQCC_0005_01::recordShow(const qcdb::RowSet& record)
{
    // The base class loads the record first; the remark and the two methods below are read from it
    // through recordValue.
    RecordForm::recordShow(record);
    {
        const QSignalBlocker b(Memo1);
        Memo1->setPlainText(recordValue(u"SPMEMO"_s));
    }
    aggregateGrids::showMethods(*h_gr->model(), recordValue(u"S_WMETHOD"_s), recordValue(u"G_WMETHOD"_s));
    QcGridModel& d = *d_gr->model();
    m_refreshing = true;
    // The last aggregate row is selected under m_refreshing, so rowEntered stays quiet and the
    // details are filled once, by the call below. If only the heading row exists, the row is 0 and
    // Agg_Refresh shows empty grids.
    d.setCurrentCell(Grid_ColByName(d, u"AGG_MARK"_s), d.rowCount() - 1);
    m_refreshing = false;
    Agg_Refresh(d.currentRow());
}

// Takes over what is still in an open cell editor, so that code reading the grids afterwards sees
// the last typed value.
void TFQCC_0005_01::commitEdits()
{
    for (QcGrid* g : {a_gr, d_gr, c_gr, e_New_gr})
        Grid_CommitEdit(*g->model());
}

void TFQCC_0005_01::recordCollect()
{
    const int r = currentAggRow();
    // A save can start while the remark editor still has the focus, before FocusOut has stored its
    // text. The comparison avoids writing a cell that already agrees.
    if (r >= 1 && cellOf(r, u"SHEET_MEMO"_s) != SHEET_MEMO->toPlainText())
        setCellOf(r, u"SHEET_MEMO"_s, SHEET_MEMO->toPlainText());
}

bool TFQCC_0005_01::recordInsert(const QString& previousCode, QString* code)
{
    const SaveResult inserted =
        AggregateTest_Insert(db(), MyProgramId, MyBuMunCode, MySubsiteCd, MyProductCd, previousCode, XmlPath, code);
    // True means the record was inserted. On a failure the user has already been told by
    // saveFailure, and the caller just gets false.
    return !MessageBox::saveFailure(this, inserted);
}

void TFQCC_0005_01::newRecordShown()
{
    a_gr->editCell(1, 0);
}

// Remarks, settings

void TFQCC_0005_01::Button2Click()
{
    aggregateGrids::clearSheetRemarks(*d_gr->model());
    // The rows are cleared in the grid above, so emptying the editor must not be reported as
    // typing in the current row.
    const QSignalBlocker b(SHEET_MEMO);
    SHEET_MEMO->clear();
}

void TFQCC_0005_01::Btn_cfgClick()
{
    guarded([this] { TFB_BSCONFIG::OpenFor(this, 0); });
}

// The prints of the process aggregate test: paired grading sheets, single sheets with their grading curve and the
// moisture page of a lot, as internal, external, blank and batch prints. The pages are filled in core from the record
// the form hands over; a template that is not found is named to the user.

aggregatePrint::AggregateTestPrint TFQCC_0005_01::printRecord() const
{
    // The remark comes from the editor, so the print carries the text as it stands on screen.
    return aggregatePrint::recordOf(*a_gr->model(), printKind(), ReportPath, Memo1->toPlainText());
}

void TFQCC_0005_01::sayMissing(const QStringList& templates)
{
    for (const QString& file : templates)
        MessageBox::info(this, u"출력양식 파일이 없습니다.\n"_s + file);
}

// A save or a print stops, after asking for what is missing, while the prints would leave out a typed reading of the
// lot: every test typed is saved with what the prints pick it by, and a lot stored without it is not printed short.
bool TFQCC_0005_01::printsEveryReading()
{
    // Both methods are passed because one lot can hold fine and coarse rows. An empty answer means
    // no reading would be left out; otherwise it is the text shown to the user.
    const QString leftOut = AggregatePrint_LeftOut(AggregateTest_Rows(*d_gr->model()), recordValue(u"S_WMETHOD"_s),
                                                   recordValue(u"G_WMETHOD"_s));
    if (leftOut.isEmpty())
        return true;
    MessageBox::info(this, leftOut);
    return false;
}

QString TFQCC_0005_01::printKind() const
{
    // The kind may have been typed by hand, so blanks around it are removed before it is used to
    // pick a template.
    return ComboBox1->currentText().trimmed();
}

// The print grids are computed afresh from the record's rows before every print.
void TFQCC_0005_01::Print_FillGrids()
{
    // The settings lookup is handed over as a function, bound to this form's department and site,
    // so the print calculation can ask for options by material.
    aggregatePrint::fillGrids(db(), MyBuMunCode, MySubsiteCd, openCode(), printRecord(), *d_gr->model(),
                              *sieve_st_gr->model(), std::bind_front(&TFQCC_0005_01::optionOf, this), *m_print);
}

QString TFQCC_0005_01::reportFile() const
{
    // The template depends on the chosen kind and also on the header's fine-aggregate method.
    return aggregatePrint::reportFile(printKind(), Grid_GetNamed(*a_gr->model(), u"S_WMETHOD"_s));
}

void TFQCC_0005_01::reportPrepare(Report& report)
{
    // Only the blank form is filled at this stage. A print with readings gets its content in
    // reportFill.
    if (!BinPrintItem->isChecked())
        return;
    const bool box = aggregatePrint::siteApprovalBox(db(), MyBuMunCode, MySubsiteCd);
    sayMissing(aggregatePrint::blankFill(report, printRecord(), *m_print, box, *c_gr->model()));
}

void TFQCC_0005_01::reportFill(Report& report)
{
    // recordFill reads m_print, so the grids have to be filled first or the pages would carry the
    // values of an earlier print.
    Print_FillGrids();
    sayMissing(aggregatePrint::recordFill(report, printRecord(), *m_print, *d_gr->model()));
}

bool TFQCC_0005_01::ExternalJob::start(const QList<int>&)
{
    if (f.m_external->ask(&f))
        return true;
    // A cancelled dialog still prints: the internal report.
    f.m_external->done();
    // The internal print is started from here, and false then reports that no external job was
    // begun.
    f.Btn_Print1Click(f.Btn_Print1);
    return false;
}

void TFQCC_0005_01::ExternalJob::done()
{
    f.m_external->done();
}

void TFQCC_0005_01::ExternalJob::fill(Report& report)
{
    // Without chosen options the report is left as it is.
    if (const std::optional<ExternalPrintOptions> o = f.m_external->options())
        aggregatePrint::externalFill(report, *o);
}
