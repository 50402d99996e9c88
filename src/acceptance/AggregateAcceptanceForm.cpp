/*
 * Runs a sand or gravel lot on three linked grids: the header a_gr, the sieve rows c_gr and the
 * item rows d_gr. A typed sieve mass recalculates the analysis. The item rows are judged with the
 * grading verdict held in the header, so that cell has to be up to date before judgeItems runs.
 * The calculations are free functions on the grid models; the class hands them the member's
 * definition, the site's options and the header's values. The constructor creates the grids first
 * and then attaches the callbacks that steer editing, lengths, colours and judging. Reports and
 * the combined certificate are filled from the same grid models.
 */
#include "acceptance/AggregateAcceptanceForm.h"

#include "acceptance/core/AcceptanceDef.h"
#include "acceptance/core/AcceptanceLifecycle.h"
#include "acceptance/core/AcceptanceReport.h"
#include "acceptance/core/CombinedCertificate.h"
#include "framework/FormUtils.h"
#include "framework/GridHooks.h"
#include "framework/MessageBox.h"
#include "framework/SitePrintSettings.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/SiteConfig.h"
#include "framework/quality/core/GradingCurve.h"
#include "framework/quality/core/QualityItems.h"
#include "qcdb/core/QcDatabase.h"
#include "report/core/Report.h"
#include "report/core/ReportObjects.h"
#include "widgets/QcGrid.h"
#include "widgets/core/CellColours.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

namespace {} // namespace

// Relies on the base constructor having built the tab control and the items' page, since both are
// used below without a null check. The grids must exist before wireSieves and wireItems attach
// callbacks to them, so those two calls come last.
AggregateAcceptanceForm::AggregateAcceptanceForm(const AcceptanceDef& def, QWidget* parent)
    : AcceptanceForm(def, parent)
{
    Q_ASSERT(def.body == AcceptanceBody::Aggregate);
    const bool fine = m_def.kind == AggregateKind::Fine;
    // recordInsert is not declared as an override; it is reached through this hook.
    hooks.insert = [this](const QString& previous, QString* code) { return recordInsert(previous, code); };
    // c_gr is still null at this point. The lambda captures this and reads the member when it is
    // called, so setting the hook before the grid is created does no harm. Comparing model
    // addresses limits the answer to the sieve grid, even if another grid has a column of the same
    // name.
    hooks.readingCell = [this](const QcGridModel& grid, int col, int) {
        return &grid == c_gr->model() && grid.columnHeaders().value(col) == m_def.sieve.mass;
    };
    // The certificate buttons stand beside the report buttons.
    Btn_Total_Print1 = addToolButton(QStringLiteral("Btn_Total_Print1"), QStringLiteral("종합내부"));
    Btn_Total_Print2 = addToolButton(QStringLiteral("Btn_Total_Print2"), QStringLiteral("종합외부"));

    // The sieve analysis is the first tab; the items' tab carries the fetch from the test records.
    QVBoxLayout* sieveLayout = nullptr;
    std::tie(AdvTabSheet1, sieveLayout) = tabPage("AdvTabSheet1");
    c_gr = new QcGrid("c_gr", AdvTabSheet1);
    sieveLayout->addWidget(c_gr, 1);
    AdvPageControl3->insertTab(0, AdvTabSheet1, QStringLiteral("입도시험"));
    // Qt keeps the former page current when a tab is inserted in front of it, so the sieve tab has
    // to be selected explicitly.
    AdvPageControl3->setCurrentIndex(0);
    auto* itemTools = new QHBoxLayout;
    FetchButton = new QToolButton(AdvTabSheet2);
    FetchButton->setObjectName(fine ? QStringLiteral("SpeedButton7") : QStringLiteral("SpeedButton2"));
    FetchButton->setText(QStringLiteral("시험자료가져오기"));
    itemTools->addWidget(FetchButton);
    itemTools->addStretch(1);
    // The cast is not checked at run time: the items' page must have a QVBoxLayout as its layout.
    // Index 0 puts the button row above the item grid.
    static_cast<QVBoxLayout*>(AdvTabSheet2->layout())->insertLayout(0, itemTools);

    f_gr = new QcGrid("f_gr", Panel1);
    f_gr->setVisible(false);

    // The fine member's menus say more: what its copy carries, and that the blank form prints.
    if (fine) {
        MenuItem1->setText(QStringLiteral("복사하기 (입도시험)"));
        PasteItem->setText(QStringLiteral("붙여넣기 (입도시험)"));
        BinPrintItem->setText(QStringLiteral("빈양식출력"));
    }

    connect(FetchButton, &QToolButton::clicked, this, [this] { FetchClick(); });
    // The button is passed along because both certificate buttons end in the same handler, which
    // treats them differently.
    connect(Btn_Total_Print1, &QToolButton::clicked, this, [this] { Btn_Total_Print1Click(Btn_Total_Print1); });
    connect(Btn_Total_Print2, &QToolButton::clicked, this, [this] { Btn_Total_Print2Click(); });
    wireSieves();
    wireItems();
}

QList<QcGrid*> AggregateAcceptanceForm::recordGrids() const
{
    // The certificate's work grid f_gr is left out, so nothing in it counts as part of the record.
    return {a_gr, c_gr, d_gr};
}

bool AggregateAcceptanceForm::jumpsFrom(const QString& cellName) const
{
    return cellName == u"검사자" || AcceptanceForm::jumpsFrom(cellName);
}

// Follows the tab shown: the sieve grid takes the cursor on its own tab, and the base handles the
// others. Row 2 is the first row below the two heading rows.
void AggregateAcceptanceForm::jumpFromHeader()
{
    if (AdvPageControl3->currentWidget() == AdvTabSheet1) {
        c_gr->setFocus();
        c_gr->model()->setCurrentCell(9, 2);
    } else {
        AcceptanceForm::jumpFromHeader();
    }
}

void AggregateAcceptanceForm::wireSieves()
{
    gridHooks::hiddenCellsFixed(*c_gr);
    c_gr->canEditCell.add(
        [this](int col, int row) { return SieveCell_CanEdit(*c_gr->model(), m_def.sieve, col, row); });
    c_gr->getEditorType.add([this](int col, int row, GridEditor& kind, QStringList& items) {
        const QcGridModel& c = *c_gr->model();
        if (c.columnHeaders().value(col) == m_def.sieve.mass) {
            kind = GridEditor::Float;
        } else if (col > 0 && c.cellText(col - 1, row) == u"입도판정") {
            // The verdict has no column of its own: its cell is recognised by the label "입도판정" in
            // the cell to its left, hence the check that col is above 0. The blank first choice
            // lets a verdict be taken back.
            kind = GridEditor::ComboList;
            items = {QString(), QStringLiteral("합격"), QStringLiteral("불합격")};
        }
    });
    // A mass is stored as its sieve row's SIEVE_AMT: a longer one is refused at the cell, by the cell's name, as the
    // items' cells are, never by the database at the save naming the column.
    c_gr->maxLength.add([this](int col, int row) {
        const QcGridModel& c = *c_gr->model();
        if (row < c.fixedRows() || c.columnHeaders().value(col) != m_def.sieve.mass)
            return 0;
        if (m_sieveMassLength < 0) {
            // Set to 0 before the query, so that a failed lookup is remembered as "no limit" and
            // the database is not asked again for each cell.
            m_sieveMassLength = 0;
            try {
                for (const qcdb::ColumnDef& column : db().columns(m_def.sieveTable()))
                    if (column.name.compare(QStringLiteral("SIEVE_AMT"), Qt::CaseInsensitive) == 0)
                        m_sieveMassLength = column.maxLength();
            } catch (const qcdb::DbError&) {
                // No such table: nothing saved there, nothing refused.
            }
        }
        return m_sieveMassLength;
    });
    // A mass is named by the sieve of its row, as the grid shows it ("5mm 남은량 (g)", "PAN 남은량 (g)").
    c_gr->cellCaption.add([this](int col, int row) {
        const QcGridModel& c = *c_gr->model();
        return row >= c.fixedRows() && c.columnHeaders().value(col) == m_def.sieve.mass
                   ? Sieve_MassName(c, m_def.sieve, row)
                   : QString();
    });
    c_gr->getCellColor.add([this](int col, int row, QcGrid::CellStyle& s) {
        if (c_gr->cellFixed(col, row))
            return;
        // An invalid colour means the cell has no shade of its own, and the background already in
        // the style is kept.
        if (const QColor shade =
                CellShade_Colour(SieveCell_Shade(*c_gr->model(), m_def.sieve, col, row, c_gr->gridHasFocus()));
            shade.isValid())
            s.background = shade;
    });
    c_gr->getAlignment.add([this](int col, int row) -> int {
        const QString n = c_gr->model()->columnHeaders().value(col);
        if (row < 2)
            return Qt::AlignCenter;
        if (n == u"규격범위")
            return Qt::AlignCenter;
        if (n == m_def.sieve.mass || n == u"남은량누계" || n == u"통과량" || n == u"남은율" || n == u"통과율" ||
            n == u"체크기")
            return Qt::AlignRight | Qt::AlignVCenter;
        return 0;
    });
    // The grading curve is painted into the merged "그래프" cell.
    c_gr->drawCell.add([this](QPainter& p, int col, int row, const QRect& r) {
        if (row != 0 || m_curve.isNull() || c_gr->model()->columnHeaders().value(col) != u"그래프")
            return;
        // The curve is scaled to fit without distortion and set at the cell's top left: an image
        // of 400 x 300 in a cell of 200 x 200 is drawn 200 x 150, leaving the lower 50 pixels
        // free.
        const QSize size = m_curve.size().scaled(r.size(), Qt::KeepAspectRatio);
        p.drawImage(QRect(r.topLeft(), size), m_curve);
    });
    connect(c_gr, &QcGrid::cellChanged, this, [this](int col, int row) {
        const QcGridModel& c = *c_gr->model();
        if (c.columnHeaders().value(col) == m_def.sieve.mass) {
            guarded([this] { Record_Calc(); });
        } else if (col > 0 && c.cellText(col - 1, row) == u"입도판정") {
            // The grading verdict goes to the header, and from there to the item "입 도".
            Grid_SetNamed(*a_gr->model(), m_def.header.grading, c.cellText(col, row));
            // Runs after the header has been written, because judgeItems reads the verdict from
            // there and would otherwise judge with the old one. No single item row changed, so 0
            // is passed instead of a data row; those start at 2.
            judgeItems(0);
        }
    });
}

void AggregateAcceptanceForm::wireItems()
{
    // The callbacks outlive this function. Those that capture n hold their own copy of the column
    // names; the others read them through m_def.
    const ItemGridNames& n = m_def.items;
    gridHooks::hiddenCellsFixed(*d_gr);
    d_gr->canEditCell.add([this](int col, int row) { return ItemCell_CanEdit(*d_gr->model(), m_def.items, col, row); });
    // A trial is read as the row routine reads it (an exponent allowed), refused otherwise by the form's check
    // (readingRefusal); a number is kept without the blanks around it, a signed zero as 0.
    d_gr->cellValidate.add([this, n](int col, int row, QString& value) {
        const QString c = d_gr->model()->columnHeaders().value(col);
        if (row >= 2 && (c == n.trial1 || c == n.trial2)) {
            // Text that is no number passes through unchanged here, as refusing it is the task of
            // readingRefusal.
            if (const std::optional<double> v = ItemTrial_Number(value)) {
                value = value.trimmed();
                // Drops the sign of a zero and keeps its decimals: "-0.0" becomes "0.0" and "+0"
                // becomes "0", while "-1.5" stays as typed.
                if (*v == 0 && (value.startsWith(u'-') || value.startsWith(u'+')))
                    value = value.mid(1);
            }
        }
        return true;
    });
    // A saved cell of an item is named by the item and its column ("잔입자 1회", "잔입자 비고").
    d_gr->cellCaption.add([this](int col, int row) {
        const QcGridModel& d = *d_gr->model();
        const QString c = d.columnHeaders().value(col);
        // Heading rows, columns that are not saved and the name column itself get no caption.
        if (row < 2 || AcceptanceItem_SavedField(m_def, c).isEmpty() || c == m_def.items.itemName)
            return QString();
        return Grid_GetCellByCol(d, m_def.items.itemName, row).simplified() + u' ' + d.cellText(col, 1).simplified();
    });
    // A text holds to the length of the item table's field its column is saved to, where it is typed and at the save.
    d_gr->maxLength.add([this](int col, int row) {
        if (row < 2)
            return 0;
        // The lengths are read once, on the first cell asked about, and kept for the form's life.
        // After a failed lookup the placeholder entry makes the hash non-empty, which stops the
        // query from being repeated.
        if (m_itemLengths.isEmpty()) {
            try {
                for (const qcdb::ColumnDef& c : db().columns(m_def.itemTable()))
                    m_itemLengths.insert(c.name.toUpper(), c.maxLength());
            } catch (const qcdb::DbError&) {
                m_itemLengths.insert(QString(), 0); // no such table: nothing saved there, nothing refused
            }
        }
        const QString field = AcceptanceItem_SavedField(m_def, d_gr->model()->columnHeaders().value(col));
        // 0 stands for no limit. It is returned for a column that is not saved and for a field the
        // table does not report; a field with a length of 20 gives 20. Both sides use upper case,
        // so the spelling in the definition need not match the database's.
        return field.isEmpty() ? 0 : m_itemLengths.value(field.toUpper(), 0);
    });
    d_gr->getCellColor.add([this](int col, int row, QcGrid::CellStyle& s) {
        if (d_gr->cellFixed(col, row))
            return;
        QcGridModel& d = *d_gr->model();
        if (ItemCell_Grey(d, m_def.items, col, row))
            s.background = cellColours::kGrey;
        // Set after the grey so that the cursor's colour wins on a cell that can be edited.
        if (d_gr->gridHasFocus() && col == d.currentCol() && row == d.currentRow() && !d.isReadOnly(col, row))
            s.background = cellColours::kAqua;
    });
    d_gr->getAlignment.add([this, n](int col, int row) -> int {
        const QString c = d_gr->model()->columnHeaders().value(col);
        if (row < 2 || c == n.unit)
            return Qt::AlignCenter;
        for (const QString& right :
             {n.standard, n.allowStd, n.trial1, n.trial2, n.mean, n.allowance, n.decision, n.remark})
            if (c == right)
                return Qt::AlignRight | Qt::AlignVCenter;
        return 0;
    });
    // A row is judged again when the cursor leaves one of its standards or trials, and at once when a trial is typed.
    d_gr->model()->cellChanging.add([this, n](int oldCol, int oldRow, int, int) {
        // Works on the cell being left, not the one being entered. A changed standard is judged
        // here, as the handler for committed cells below does not react to the standard columns.
        const QString c = d_gr->model()->columnHeaders().value(oldCol);
        if (oldRow >= 2 && (c == n.standard || c == n.allowStd || c == n.trial1 || c == n.trial2))
            guarded([this, oldRow] { judgeItems(oldRow); });
        // The cursor may move on whatever the judgement gave.
        return true;
    });
    connect(d_gr, &QcGrid::cellChanged, this, [this, n](int col, int row) {
        const QString c = d_gr->model()->columnHeaders().value(col);
        // The item name is included here but not in the check on leaving a cell: a new name gets
        // its row judged as soon as it is committed.
        if (row >= 2 && (c == n.itemName || c == n.trial1 || c == n.trial2))
            guarded([this, row] { judgeItems(row); });
    });
}

void AggregateAcceptanceForm::gridsSetup()
{
    QcGridModel& c = *c_gr->model();
    // Only the sieve grid needs the standard look here, as the item grid already has it when this
    // hook is called. Editing and the downward Enter, which takes the user from one mass to the
    // next, are set last so that the layout steps cannot override them.
    Grid_StdLook(c);
    Sieve_GridInit(c, m_def.sieve);
    c.options().editing = true;
    c.options().enterMoves = GridEnterMove::Down;
    ItemGrid_Layout(*d_gr->model(), m_def.items, m_def.kind == AggregateKind::Fine ? 160 : 220);
}

// ---------------------------------------------------------------------------------------------------------------
// Record

void AggregateAcceptanceForm::editEnable(bool on)
{
    AcceptanceForm::editEnable(on);
    // The fetch writes into the item grid, so its button follows the same switch as the editing of
    // the record.
    FetchButton->setEnabled(on);
}

// The lot code and the material come from the header cells, so the header has to be filled before
// this is called. Both grids are loaded here, but the curve is not redrawn; that is left to
// recordCalc.
void AggregateAcceptanceForm::reloadGrids()
{
    QcGridModel& a = *a_gr->model();
    const QString code = Grid_GetNamed(a, m_def.header.recordCode);
    const QString itemCd = Grid_GetNamed(a, m_def.header.itemCd);
    AcceptanceItems_Load(db(), m_def, acceptanceKey(), code, itemCd, a, *d_gr->model());
    AcceptanceSieves_Load(db(), m_def, acceptanceKey(), code, itemCd, QString(), a, *c_gr->model());
}

void AggregateAcceptanceForm::materialChosen(int itemCd)
{
    // The coarse member names the standard after the material's root; the fine one after its kind.
    QcGridModel& a = *a_gr->model();
    const QString kindName = m_def.kind == AggregateKind::Fine ? Grid_GetNamed(a, m_def.header.materialKind)
                                                               : Tree_RootNameById(TV1, QString::number(itemCd));
    Grid_SetNamed(a, m_def.header.standard, m_def.relatedStandard(kindName));
}

QString AggregateAcceptanceForm::decimalsOption()
{
    // Looked up anew at each call, because the setting is asked for the material now in the header
    // and a stored value would go stale when another material is chosen.
    return SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, QStringLiteral("0000000002"), QString(),
                            Grid_GetNamed(*a_gr->model(), m_def.header.itemCd));
}

void AggregateAcceptanceForm::judgeItems(int row)
{
    ItemRow_Judge(*d_gr->model(), m_def.items, row, Grid_GetNamed(*a_gr->model(), m_def.header.grading), m_def.judge);
}

// The order matters: the sieves are recalculated first, the items are then judged with the
// header's verdict as it stands after that step, and the curve is drawn last from the finished
// sieve grid.
void AggregateAcceptanceForm::recordCalc()
{
    Acceptance_SieveRecalc(m_def, *a_gr->model(), *c_gr->model(), *d_gr->model(), decimalsOption());
    ItemRow_Judge(*d_gr->model(), m_def.items, 0, Grid_GetNamed(*a_gr->model(), m_def.header.grading), m_def.judge);
    GradingCurve_Show();
}

void AggregateAcceptanceForm::GradingCurve_Show()
{
    GradingCurveArgs args = GradingCurveArgs::screen();
    args.trimLabels = m_def.kind == AggregateKind::Fine;
    m_curve = GradingCurve_Image(*c_gr->model(), m_def.sieve, args);
    // The new image appears only through the grid's drawCell callback, so the grid has to be asked
    // to repaint.
    c_gr->viewport()->update();
}

QString AggregateAcceptanceForm::readingRefusal(int col, int row, const QString& text) const
{
    return AggregateTrial_Refusal(*d_gr->model(), m_def.items, m_def.judge, col, row, text);
}

bool AggregateAcceptanceForm::recordCanSave()
{
    // The base goes first: while it holds back a refused reading, whose message was already shown,
    // no second message about the material follows.
    if (!AcceptanceForm::recordCanSave())
        return false;
    if (!named(QStringLiteral("ITEM_CD")).trimmed().isEmpty())
        return true;
    MessageBox::info(this, QStringLiteral("자재종류,규격명을 선택하세요"));
    TCellColRow rec;
    // Puts the cursor on the material kind, where the missing choice is made.
    Grid_NamedCell(*a_gr->model(), m_def.header.materialKind, rec);
    a_gr->setFocus();
    a_gr->model()->setCurrentCell(rec.Col, rec.Row);
    return false;
}

bool AggregateAcceptanceForm::recordInsert(const QString& previousCode, QString* code)
{
    QString message;
    *code = AcceptanceRecord_New(db(), m_def, acceptanceKey(), previousCode, &message);
    // A refusal is recognised by an empty code together with a message. An empty code without a
    // message still returns true, and the caller finds the empty string in *code.
    if (code->isEmpty() && !message.isEmpty()) {
        MessageBox::info(this, message);
        return false;
    }
    return true;
}

bool AggregateAcceptanceForm::recordPaste(const QString& sourceCode, const qcdb::RowSet& source)
{
    QString message;
    // Two materials are involved: the source lot's ITEM_CD goes with its code to find the masses,
    // while the decimals option is that of the material in the open lot's header.
    if (!AcceptanceSieves_Paste(db(), m_def, acceptanceKey(), sourceCode, source.text(0, "ITEM_CD"), *a_gr->model(),
                                *c_gr->model(), *d_gr->model(), decimalsOption(), &message)) {
        MessageBox::info(this, message);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Options and the fetch

void AggregateAcceptanceForm::Options_Apply(const QString& mode)
{
    // The options are applied to the header even when no lot is open; only the recalculation needs
    // one.
    const int recalc = AcceptanceOptions_Apply(db(), m_def, acceptanceKey(), *a_gr->model(), mode);
    if (openCode().isEmpty())
        return;
    // The result is a number of passes, not a flag: 0 skips the loop and 2 recalculates and
    // redraws twice. Unlike recordCalc, the loop does not call for the items to be judged.
    for (int k = 0; k < recalc; ++k) {
        Acceptance_SieveRecalc(m_def, *a_gr->model(), *c_gr->model(), *d_gr->model(), decimalsOption());
        GradingCurve_Show();
    }
}

void AggregateAcceptanceForm::FetchClick()
{
    guarded([this] {
        if (openCode().isEmpty())
            return;
        // Takes in what is still being typed, so that the search key built below holds the date
        // and lot number now on the screen.
        commitEdits();
        TestFetchKey key;
        key.buMunCode = MyBuMunCode;
        key.subsiteCd = MySubsiteCd;
        key.productCd = MyProductCd;
        key.itemCd = named(QStringLiteral("ITEM_CD"));
        key.inspectionDate = named(QStringLiteral("INSPT_DT"));
        key.lotNo = named(QStringLiteral("LOTNO"));
        // The site's rule decides whether the test records are matched by inspection date; a
        // different rule text leaves byDate false.
        key.byDate = MatchingRule_Read(db(), MyBuMunCode, MySubsiteCd) == u"검사일자";
        TestResults_Fetch(db(), *d_gr->model(), m_def.items, m_def.kind, key);
        // The fetched trials are judged together, as more than one row may have been filled.
        judgeItems(0);
        d_gr->viewport()->update();
    });
}

// ---------------------------------------------------------------------------------------------------------------
// Printing

void AggregateAcceptanceForm::reportPrepare(Report& report)
{
    // Acts only when the blank form is chosen in the menu; the filled report is the work of
    // reportFill.
    if (!BinPrintItem->isChecked())
        return;
    AcceptancePrint print;
    print.blank = true;
    print.approvalOnBlank =
        SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, QStringLiteral("0000000260"), QString(), QString()) == u"Y";
    AcceptanceReport_Fill(report, m_def, *a_gr->model(), *c_gr->model(), *d_gr->model(), print);
}

void AggregateAcceptanceForm::reportFill(Report& report)
{
    const QString itemCd = named(QStringLiteral("ITEM_CD"));
    AcceptancePrint print;
    // This option is looked up for the lot's material, whereas the fixed order below is asked
    // without one and holds for the site.
    print.massOption =
        SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, QStringLiteral("0000000001"), QString(), itemCd);
    print.fixedOrder =
        SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, QStringLiteral("0000000966"), QString(), QString()) == u"Y";
    print.remarks = Memo1->toPlainText();
    // Empty unless the lot's readings were pasted from another lot, so other lots print no source.
    print.copyReference = copySource().isEmpty() ? QString() : copyReference(copySource());
    AcceptanceReport_Fill(report, m_def, *a_gr->model(), *c_gr->model(), *d_gr->model(), print);
}

void AggregateAcceptanceForm::Btn_Total_Print1Click(QObject* sender)
{
    guarded([this, sender] {
        // Only the internal button passes the print guard here. The external one arrives through
        // externalPrint with its own button as sender and skips this check.
        if (sender == Btn_Total_Print1 && !printGuard())
            return;
        if (openCode().isEmpty())
            return;
        QcGridModel& a = *a_gr->model();
        QcGridModel& f = *f_gr->model();
        CombinedGrid_Init(f, m_def);
        const QString file = m_def.certificateTemplate(Grid_GetNamed(a, m_def.header.materialKind));
        if (file.isEmpty()) {
            // A material kind without a certificate: said, rather than a button that does nothing.
            MessageBox::info(this, CombinedCertificate_NoTemplateMessage());
            return;
        }
        Report& report = *frxReport1;
        report.clear();
        report.loadFromFile(ReportPath + file); // a missing file prints an empty report
        // Has to run before the certificate is filled: it completes the work grid f and returns
        // the sample state, and both are needed there.
        const QString sampleState =
            CombinedGrid_Fill(db(), m_def, acceptanceKey(), named(QStringLiteral("ITEM_CD")), *d_gr->model(), f);
        const QStringList missing =
            CombinedCertificate_Fill(report, m_def, a, *d_gr->model(), f, sampleState, Memo1->toPlainText());
        // Reported one box at a time; the print is not stopped, and the preview still opens
        // afterwards.
        for (const QString& name : missing)
            MessageBox::info(this, name);
        if (SendPrintItem->isChecked()) {
            // There may be no external job. The box below is hidden in either case, since that
            // depends on the menu item alone.
            if (PrintJob* job = externalPrintJob())
                job->fill(report);
            if (ReportComponent* k = report.findObject(QStringLiteral("KulJea_Box")))
                k->visible = false;
        }
        Report_ApplyPrintSettings(report, MyBuMunCode, MySubsiteCd, m_def.certificateLayout);
        // Pages are prepared after the last change to the report; values set later would be
        // missing from the preview.
        report.clearPrepared();
        report.prepare();
        ShowPreview(report, this);
    });
}

void AggregateAcceptanceForm::Btn_Total_Print2Click()
{
    externalPrint([this] { Btn_Total_Print1Click(Btn_Total_Print2); });
}
