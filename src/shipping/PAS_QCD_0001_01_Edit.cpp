// The entry aids of the product-inspection form: the staff, truck and option-set lookups, the dispatch-date calendar,
// Space as F4 and the Enter path of the strength grids, the lot copies with their visible source, and the plan
// picker's date cell, calendar and keys.
#include "shipping/PAS_QCD_0001_01.h"

#include "framework/DateCalendar.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RecordLayout.h"
#include "lookups/TFB_POP.h"
#include "qcdb/core/DbError.h"
#include "shipping/core/ProductCheckDay.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QLineEdit>
#include <QDate>
#include <QMenu>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace shipping;

// Named, so that these helpers never meet another form's in a unity batch.
namespace productedit {

// Background colours of the plan picker's header: the date cell gets the first, and value cells
// that cannot be edited get the second.
const QColor kEditable(255, 255, 221);
const QColor kReadOnly(210, 211, 216);

// The column's header name, or an empty text when the index is out of range, so callers can
// compare the result without checking the index first.
QString columnOf(const QcGrid* grid, int col)
{
    return grid->model()->columnHeaders().value(col);
}

// Space opens the cell's list or lookup, as F4 does.
void spaceOpensLookups(QcGrid* grid)
{
    // The key comes in by reference, so rewriting it here changes what is handled afterwards.
    // Modifiers are not looked at: Space with Shift becomes F4 too.
    grid->keyDown.add([](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Space)
            key = Qt::Key_F4;
    });
}

// One staff or truck lookup: the grid column that opens it, the kind the popup loads, and the
// popup columns from which name and code are taken. The texts are UTF-8 literals and go through
// QString::fromUtf8 wherever they are used.
struct LookupKind
{
    const char* column;
    // Handed to Pop_DataLoad as it stands, so it must match a kind the popup knows.
    const char* kind;
    const char* nameColumn; // of the popup
    const char* codeColumn;
    const char* codeCell; // written beside the name in the calling row
};

// Sampler and checker share the popup columns MER and MER_CD and differ in the cell that takes the
// code: a choice in CHECKER_NM puts MER_CD of the popup into CHECKER_CD of the row. The truck's
// code cell is not read from here, as the strength path names CAR_CD itself.
const QList<LookupKind>& lookupKinds()
{
    // Static, so that the pointer in_a_grEllipsClick keeps to an entry stays valid while the
    // dialog is open.
    static const QList<LookupKind> k{{"MER_NM", "채취자", "MER", "MER_CD", "MER_CD"},
                                     {"CHECKER_NM", "검사자", "MER", "MER_CD", "CHECKER_CD"},
                                     {"CAR_NM", "차량번호", "CAR_NM", "CAR_CD", "CAR_CD"}};
    return k;
}

} // namespace productedit

using namespace productedit;

// One object for the whole process, shared by every instance of the form; this is what lets a copy
// made in one form be pasted in another. Each copy replaces both codes together, so only the
// latest copy is kept.
ProductCopySource& TFQCD_0001_01::keptCopySource()
{
    static ProductCopySource kept;
    return kept;
}

// Wires the handlers that do not depend on the inspection kind; editKindSetup does the rest. The
// handlers are added, not replaced, so a second call would run each of them twice. The lot grid
// must already have its columns, because the source column is looked up by name here.
void TFQCD_0001_01::editSetup()
{
    for (QcGrid* g : {in_t_gr, in_b_gr, in_a_gr})
        spaceOpensLookups(g);
    for (QcGrid* g : kangdoGrids) {
        spaceOpensLookups(g);
        // When strengthEnter returns false, the proposed advance is left as it came in.
        g->autoAdvance.add([this, g](int col, int row, QcGrid::Advance& next) {
            int c = -1, r = -1;
            if (strengthEnter(g, col, row, c, r)) {
                next.kind = QcGrid::Advance::Kind::ToCell;
                next.col = c;
                next.row = r;
            }
        });
        connect(g, &QcGrid::ellipsisClicked, this, [this, g](int col, int row) { in_a_grEllipsClick(g, col, row); });
    }
    connect(in_a_gr, &QcGrid::ellipsisClicked, this,
            [this](int col, int row) { in_a_grEllipsClick(in_a_gr, col, row); });
    connect(in_t_gr, &QcGrid::ellipsisClicked, this, [this](int col, int row) { headerEllipsis(col, row); });

    // Dispatch dates: typed, or chosen in PCalendar2.
    PCalendar2 = new DateCalendar(u"PCalendar2"_s, this);
    PCalendar2->hide();
    // The chosen day is not taken from the signal's argument: the record is collected from the
    // grids again, which brings the date into the day held by the form.
    connect(PCalendar2, &DateCalendar::dayChosen, this, [this](const QString&) {
        recordCollect();
        in_b_gr->setFocus();
    });
    in_b_gr->getEditorType.add([this](int col, int, GridEditor& kind, QStringList&) {
        if (columnOf(in_b_gr, col) == u"PRN_DT")
            kind = GridEditor::Ellipsis;
    });
    in_b_gr->getEditMask.add([this](int col, int) {
        return columnOf(in_b_gr, col) == u"PRN_DT" ? sendDateMask() : QString();
    });
    // The typed date keeps the mask's shape: the grid's ellipsis editor takes no mask of its own, so it is put on
    // the editor's line here.
    connect(in_b_gr, &QcGrid::editorShown, this, [this](int col, int row) {
        // An empty mask means that the column is not the dispatch date, and its editor is left
        // alone.
        const QString mask = in_b_gr->getEditMask(col, row);
        if (mask.isEmpty() || !in_b_gr->editorWidget())
            return;
        // The test for an empty input mask keeps an editor that already has one from being masked
        // and refilled again.
        if (auto* line = in_b_gr->editorWidget()->findChild<QLineEdit*>(); line && line->inputMask().isEmpty()) {
            // Read before the mask is set, because setting a mask on a QLineEdit reshapes its
            // text; the old text is then put back through the mask.
            const QString text = line->text();
            // In a Qt input mask # also accepts a sign and may stay empty, while 9 demands a
            // digit. A mask ####-##-## thus becomes 9999-99-99, and the part after the semicolon
            // makes a space the blank character.
            line->setInputMask(QString(mask).replace(u'#', u'9') + u"; "_s);
            line->setText(text);
            line->selectAll();
        }
    });
    connect(in_b_gr, &QcGrid::ellipsisClicked, this, [this](int col, int row) {
        if (columnOf(in_b_gr, col) == u"PRN_DT")
            openSendDateCalendar(in_b_gr, col, row);
    });

    // The source of a pasted lot stands in the lot grid as its date, plan number and lot; nobody types it.
    QcGridModel& a = *in_a_gr->model();
    const int source = Grid_ColByName(a, u"OLD_LOT_IN_CD"_s);
    a.setCellText(source, 0, u"원본로트(출하일/예정No/로트)"_s);
    a.setColWidth(source, 200);
    in_a_gr->canEditCell.add([this](int col, int) { return columnOf(in_a_gr, col) != u"OLD_LOT_IN_CD"; });
    // Only the displayed text is exchanged; the cell itself keeps the lot code, which saving and
    // refreshLotSources need. Row 0 is the caption and stays as it is.
    in_a_gr->getDisplayText.add([this](int col, int row, QString& text) {
        if (row >= 1 && columnOf(in_a_gr, col) == u"OLD_LOT_IN_CD")
            text = lotSourceText(text);
    });

    // Context menus: the lot copy (internal kinds) and the customer-lot copy (external kinds).
    Lot_PopupMenu = new QMenu(this);
    Lot_PopupMenu->setObjectName(u"Lot_PopupMenu"_s);
    Lot_Copy_menuItem = Lot_PopupMenu->addAction(u"로트시험자료 복사하기"_s);
    Lot_Copy_menuItem->setObjectName(u"Lot_Copy_menuItem"_s);
    Lot_Past_menuItem = Lot_PopupMenu->addAction(u"로트시험자료 붙여넣기"_s);
    Lot_Past_menuItem->setObjectName(u"Lot_Past_menuItem"_s);
    Gure_PopupMenu = new QMenu(this);
    Gure_PopupMenu->setObjectName(u"Gure_PopupMenu"_s);
    Gure_Copy_MenuItem = Gure_PopupMenu->addAction(u"거래처로트자료 복사하기"_s);
    Gure_Copy_MenuItem->setObjectName(u"Gure_Copy_MenuItem"_s);
    Gure_Past_MenuItem = Gure_PopupMenu->addAction(u"거래처로트자료 붙여넣기"_s);
    Gure_Past_MenuItem->setObjectName(u"Gure_Past_MenuItem"_s);
    N1 = Gure_PopupMenu->addAction(u"빈양식"_s);
    N1->setObjectName(u"N1"_s);
    // F5 is shown as the form's own key; it works here only while the menu is open.
    N1->setShortcut(QKeySequence(Qt::Key_F5));
    connect(N1, &QAction::triggered, this, [this] { BinPrintClick(); });
    // A paste is offered once something is kept (by this form or another one of the session).
    connect(Lot_PopupMenu, &QMenu::aboutToShow, this,
            [this] { Lot_Past_menuItem->setEnabled(!keptCopySource().lotInCd.isEmpty()); });
    // A lot copy keeps its delivery's code as well, so it also makes this paste available.
    connect(Gure_PopupMenu, &QMenu::aboutToShow, this,
            [this] { Gure_Past_MenuItem->setEnabled(!keptCopySource().inCd.isEmpty()); });
    // Only the starting state: the aboutToShow handlers decide again at each opening.
    Lot_Past_menuItem->setEnabled(false);
    Gure_Past_MenuItem->setEnabled(false);
    connect(Lot_Copy_menuItem, &QAction::triggered, this, [this] { Lot_Copy_menuItemClick(); });
    connect(Lot_Past_menuItem, &QAction::triggered, this, [this] { Lot_Past_menuItemClick(); });
    connect(Gure_Copy_MenuItem, &QAction::triggered, this, [this] { Gure_Copy_MenuItemClick(); });
    connect(Gure_Past_MenuItem, &QAction::triggered, this, [this] { Gure_Past_MenuItemClick(); });
}

// Gives the lot menu to the lot grid for internal kinds and the customer-lot menu to the shipment
// grid for external ones. It may run again whenever the kind changes, since it first undoes its
// earlier connections.
void TFQCD_0001_01::editKindSetup()
{
    const bool internal = isInternal();
    in_a_gr->setContextMenuPolicy(internal ? Qt::CustomContextMenu : Qt::NoContextMenu);
    in_b_gr->setContextMenuPolicy(internal ? Qt::NoContextMenu : Qt::CustomContextMenu);
    // A null slot drops every connection of this signal to the form. Without it, each further call
    // would leave one more handler behind and the menu would be opened several times per click.
    disconnect(in_a_gr, &QWidget::customContextMenuRequested, this, nullptr);
    disconnect(in_b_gr, &QWidget::customContextMenuRequested, this, nullptr);
    if (internal)
        connect(in_a_gr, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& at) { Lot_PopupMenu->popup(in_a_gr->mapToGlobal(at)); });
    else
        connect(in_b_gr, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& at) { Gure_PopupMenu->popup(in_b_gr->mapToGlobal(at)); });
}

// ---- lookups and calendars

void TFQCD_0001_01::openSendDateCalendar(QcGrid* grid, int col, int row)
{
    // Scrolling comes first, because the cell's rectangle is only useful for placing the calendar
    // once the cell is in view.
    grid->scrollToCell(col, row);
    PCalendar2->openAt(grid, col, row);
    const QRect cell = grid->cellRect(col, row);
    // The calendar is a child of the form, so the cell's corner is carried from viewport to screen
    // to form coordinates.
    const QPoint top = mapFromGlobal(grid->viewport()->mapToGlobal(cell.topLeft()));
    const QSize size = PCalendar2->size();
    int y = top.y() + cell.height();
    // Below the cell if it fits, otherwise above. With a form height of 600, a cell at 500 of
    // height 24 and a calendar of height 200, y is 524; 724 exceeds 600, so y becomes 300.
    if (y + size.height() > height())
        y = top.y() - size.height();
    // The inner max keeps the upper bound at 0 or more when the calendar is wider than the form,
    // as std::clamp requires the lower bound not to exceed the upper. With widths 800 and 220, a
    // cell at 700 gives 580.
    const int x = std::clamp(top.x(), 0, std::max(0, width() - size.width()));
    y = std::clamp(y, 0, std::max(0, height() - size.height()));
    PCalendar2->move(x, y);
}

// The header's cells are told apart by their name tags, not by column headers as in the other
// grids.
void TFQCD_0001_01::headerEllipsis(int col, int row)
{
    const QString name = CellTag_NameAt(*in_t_gr->model(), col, row);
    if (name == u"PRN_DT") {
        openSendDateCalendar(in_t_gr, col, row);
        return;
    }
    if (name != u"OPTION_NO" || !isInternal())
        return;
    guarded([&] {
        // The open editor is closed into the grid first and the grids are then collected into the
        // day; the other way round, the text being typed would be missed.
        commitEdits();
        recordCollect();
        TFB_POP pop(this);
        copyContextTo(&pop);
        pop.placeUnderCell(in_t_gr, col, row);
        pop.Pop_DataLoad(u"제품검사옵션NO"_s);
        pop.Pop_Locate(u"OPTION_NO"_s, header(u"OPTION_NO"_s));
        if (ExecDialog(&pop) == QDialog::Accepted) {
            // The chosen set steers the grids at once and is stored with the day's next save.
            m_day.optionInCd = pop.chosen(u"OPTION_IN_CD"_s);
            m_day.optionNo = pop.chosen(u"OPTION_NO"_s);
            Option_Load(m_day.optionInCd);
        }
        // Also runs after Cancel, so the grids are redrawn in either case.
        showLots();
        in_t_gr->update();
    });
}

// Serves the lot grid and the strength grids alike. The lot grid takes name and code into its own
// row and is then collected; for a strength grid the choice goes into the lot's record first and
// the grids are drawn from it.
void TFQCD_0001_01::in_a_grEllipsClick(QcGrid* grid, int col, int row)
{
    const QString column = columnOf(grid, col);
    const LookupKind* kind = nullptr;
    for (const LookupKind& k : lookupKinds())
        if (column == QString::fromUtf8(k.column))
            kind = &k;
    // The lot grid's own truck cell is typed; the truck lookup belongs to the strength grids.
    const bool strength = grid != in_a_gr;
    // The comparison of the two flags admits exactly two pairings: a strength grid with CAR_NM,
    // and the lot grid with a column other than CAR_NM. Row 0 is the caption.
    if (!kind || row < 1 || !hasDeliveries() || strength != (column == u"CAR_NM") || !grid->cellEditable(col, row))
        return;
    guarded([&] {
        commitEdits();
        recordCollect();
        QList<ProductLot>& lots = m_day.deliveries[m_sel].lots;
        // The selected row may have no lot behind it yet; indexing the list would then run past
        // its end.
        if (m_lotSel >= lots.size())
            return;
        TFB_POP pop(this);
        copyContextTo(&pop);
        pop.placeUnderCell(grid, col, row);
        pop.Pop_DataLoad(QString::fromUtf8(kind->kind));
        pop.Pop_Locate(QString::fromUtf8(kind->nameColumn), grid->model()->cellText(col, row).trimmed());
        if (ExecDialog(&pop) != QDialog::Accepted)
            return;
        const QString name = pop.chosen(QString::fromUtf8(kind->nameColumn));
        const QString code = pop.chosen(QString::fromUtf8(kind->codeColumn));
        QcGridModel& m = *grid->model();
        if (!strength) {
            Grid_SetCellByCol(m, QString::fromUtf8(kind->codeCell), row, code);
            Grid_SetCellByCol(m, column, row, name);
            recordCollect();
        } else {
            // The strength grids show the selected lot's sheet; the sheet row keeps the truck.
            ProductLot& lot = lots[m_lotSel];
            const QString code28 = Grid_GetCellByCol(m, u"INSPT_CD"_s, row);
            // The sheet row is found by its inspection code, not by its position. If the lot has
            // none for this code, one is appended, and the pointer is taken only after the append,
            // since growing the list can move its elements.
            ProductStrengthRow* s = nullptr;
            for (ProductStrengthRow& r : lot.strength)
                if (r.insptCd == code28)
                    s = &r;
            if (!s) {
                lot.strength << ProductStrengthRow{code28, {}};
                s = &lot.strength.last();
            }
            s->cells.set(u"CAR_CD"_s, code);
            s->cells.set(u"CAR_NM"_s, name);
            // An empty choice takes the key out altogether instead of leaving an empty text under
            // it.
            if (code.isEmpty())
                s->cells.values.remove(u"CAR_CD"_s);
            if (name.isEmpty())
                s->cells.values.remove(u"CAR_NM"_s);
            showStrengths();
        }
        // On to the next input.
        int next = col + 1;
        // Fixed cells are skipped; if none but fixed cells follow, the current cell stays where it
        // is.
        while (next < m.colCount() && grid->cellFixed(next, row))
            ++next;
        if (next < m.colCount())
            m.setCurrentCell(next, row);
        grid->setFocus();
    });
}

// Finds the cell that Enter leads to and returns false, with both outputs untouched, when it has
// no target. The route runs down the rows through N3, then through the columns right of
// N_DECISION, then back to N1. With three rows shown, N3 of row 1 leads to N1 of row 2, N3 of row
// 3 to the first right-hand column of row 1, and the last column of row 3 to N1 of row 1.
bool TFQCD_0001_01::strengthEnter(QcGrid* grid, int col, int row, int& nextCol, int& nextRow) const
{
    const QcGridModel& k = *grid->model();
    // A row or column of size 0 counts as hidden. With row 3 hidden, N3 of row 2 already goes on
    // to the right-hand columns.
    const auto shownRow = [&](int r) { return r >= 1 && r <= 3 && k.rowHeight(r) > 0; };
    const auto shownCol = [&](int c) { return c >= 0 && c < k.colCount() && k.colWidth(c) > 0; };
    const int n1 = Grid_ColByName(k, u"N1"_s), n3 = Grid_ColByName(k, u"N3"_s);
    const int decision = Grid_ColByName(k, u"N_DECISION"_s);
    // Both stay -1 when nothing is shown right of N_DECISION. Enter on N3 of the last shown row
    // then returns to N1 of row 1, and the test against the last column matches no real column.
    int firstAfter = -1, last = -1;
    for (int c = decision + 1; c < k.colCount(); ++c)
        if (shownCol(c)) {
            if (firstAfter < 0)
                firstAfter = c;
            last = c;
        }
    if (row < 1 || row > 3)
        return false;
    if (col == n3) {
        if (shownRow(row + 1)) {
            nextCol = n1;
            nextRow = row + 1;
        } else {
            nextCol = firstAfter >= 0 ? firstAfter : n1;
            nextRow = 1;
        }
        return true;
    }
    if (col == last) {
        if (shownRow(row + 1)) {
            nextCol = firstAfter;
            nextRow = row + 1;
        } else {
            nextCol = n1;
            nextRow = 1;
        }
        return true;
    }
    // Any other Enter: one input to the right.
    for (int c = col + 1; c < k.colCount(); ++c)
        if (shownCol(c) && !grid->cellFixed(c, row)) {
            nextCol = c;
            nextRow = row;
            return true;
        }
    return false;
}

// ---- lot copies

QString TFQCD_0001_01::lotSourceText(const QString& lotCode) const
{
    // Works from the sources already fetched by refreshLotSources, as this is called for
    // displaying cells.
    return productLotSourceText(lotCode, m_lotSources);
}

// Fetches the sources of the selected delivery's lots that are not yet known. A code the query
// does not return is not remembered and is asked for again at the next call.
void TFQCD_0001_01::refreshLotSources()
{
    QStringList codes;
    if (hasDeliveries())
        for (const ProductLot& l : m_day.deliveries[m_sel].lots) {
            const QString c = l.cells.value(u"OLD_LOT_IN_CD"_s).trimmed();
            if (!c.isEmpty() && !m_lotSources.contains(c))
                codes << c;
        }
    if (codes.isEmpty())
        return;
    try {
        const QHash<QString, ProductLotSource> found =
            productLotSources(db(), MyBuMunCode, MySubsiteCd, MyProductCd, codes);
        // Added to what is known, not replacing it, so sources fetched for other deliveries
        // remain.
        for (auto it = found.cbegin(); it != found.cend(); ++it)
            m_lotSources.insert(it.key(), it.value());
    } catch (const qcdb::DbError&) {
        // The source then shows by its code; the lot and its readings are unaffected.
    }
}

void TFQCD_0001_01::Lot_Copy_menuItemClick()
{
    guarded([this] {
        commitEdits();
        recordCollect();
        const ProductLot* lot = hasDeliveries() && m_lotSel < m_day.deliveries[m_sel].lots.size()
                                    ? &m_day.deliveries[m_sel].lots[m_lotSel]
                                    : nullptr;
        const QString code = lot ? lot->cells.value(u"LOT_IN_CD"_s).trimmed() : QString();
        // A lot without a code has not been saved. Both codes are then emptied, which also
        // discards whatever was kept before, and the user is told.
        keptCopySource() = {code.isEmpty() ? QString() : m_day.deliveries[m_sel].cells.value(u"IN_CD"_s), code};
        Lot_Past_menuItem->setEnabled(!code.isEmpty());
        if (code.isEmpty())
            MessageBox::info(this, u"저장안된 자료는 복사할수 없습니다."_s);
    });
}

void TFQCD_0001_01::Lot_Past_menuItemClick()
{
    guarded([this] {
        if (keptCopySource().lotInCd.isEmpty())
            return;
        commitEdits();
        Lot_PasteData(keptCopySource());
    });
}

// Puts the stored copy of a lot into the selected lot place of the current delivery.
void TFQCD_0001_01::Lot_PasteData(const ProductCopySource& source)
{
    recordCollect();
    if (!hasDeliveries())
        return;
    ProductDelivery& d = m_day.deliveries[m_sel];
    // Read from the database by its code, so edits of the source lot that were not saved are not
    // part of the paste.
    const ProductStoredDelivery stored = productStoredLot(db(), MyBuMunCode, MySubsiteCd, MyProductCd, source.lotInCd);
    const PasteOutcome outcome = productLotPaste(d, m_lotSel, stored, orderDay(), m_kind, m_rules);
    if (!pasteMessage(outcome).isEmpty())
        MessageBox::info(this, pasteMessage(outcome));
    // Redrawn whatever the outcome; only a completed paste goes on to the save.
    showDeliveries();
    showLots();
    if (outcome != PasteOutcome::Pasted)
        return;
    // The paste is stored at once, as the readings were measured: nothing is left to type over them unseen.
    QString status;
    Record_Save(status);
}

void TFQCD_0001_01::Gure_Copy_MenuItemClick()
{
    guarded([this] {
        commitEdits();
        recordCollect();
        if (!hasDeliveries())
            return;
        const ProductCells& c = m_day.deliveries[m_sel].cells;
        // A delivery without a code of its own falls back to the code in OLD_IN_CD. If that is
        // empty too, the kept copy ends up empty and the paste is disabled.
        const QString code = c.value(u"IN_CD"_s).trimmed().isEmpty() ? c.value(u"OLD_IN_CD"_s) : c.value(u"IN_CD"_s);
        // The lot code is cleared, so after a delivery copy the lot paste is no longer offered.
        keptCopySource() = {code.trimmed(), QString()};
        Gure_Past_MenuItem->setEnabled(!code.trimmed().isEmpty());
    });
}

void TFQCD_0001_01::Gure_Past_MenuItemClick()
{
    guarded([this] {
        // Taken by value, so the paste works with one fixed source from the check to the database
        // read.
        const ProductCopySource source = keptCopySource();
        if (source.inCd.isEmpty())
            return;
        commitEdits();
        recordCollect();
        if (!hasDeliveries())
            return;
        ProductDelivery& d = m_day.deliveries[m_sel];
        const ProductStoredDelivery stored =
            productStoredDelivery(db(), MyBuMunCode, MySubsiteCd, MyProductCd, source.inCd);
        const PasteOutcome outcome = productDeliveryPaste(d, stored, orderDay(), m_kind, m_rules);
        if (!pasteMessage(outcome).isEmpty())
            MessageBox::info(this, pasteMessage(outcome));
        if (outcome != PasteOutcome::Pasted)
            return;
        // The lot selection goes back to the first lot, as the old index may not fit the pasted
        // delivery's lots.
        m_lotSel = 0;
        showDeliveries();
        showLots();
        QString status;
        Record_Save(status);
    });
}

// ---- the plan picker's date cell

void TFQCD_0001_01_ORD_POP::Pop_HeadInit()
{
    // Lays out a single row of two columns, caption and date. No list is loaded here: today's date
    // is only shown, and loading happens in Pop_SetDay.
    QcGridModel& t = *in_t_gr->model();
    GridLayout head;
    head.grid = u"in_t_gr"_s;
    head.fields = {recordLayout::headerField(u"ORD_DT"_s, 1, 0, u"출하일자"_s, FieldStore::Shown)};
    head.colWidths = {100, 100};
    head.rows = 1;
    recordLayout::layOutHeader(head, t);
    // Without fixed rows or columns, the isFixedCell handler below decides alone: even columns
    // hold captions and are fixed, as are hidden ones.
    t.setFixedRows(0);
    t.setFixedCols(0);
    t.options().editing = true;
    TCellColRow at;
    Grid_NamedCell(t, u"ORD_DT"_s, at);
    t.setCellColor(at.Col, at.Row, kEditable);
    t.setEditor(at.Col, at.Row, GridEditor::EllipsisReadOnly);
    in_t_gr->isFixedCell.add([this](int col, int) { return col % 2 == 0 || in_t_gr->model()->colWidth(col) == 0; });
    in_t_gr->getCellColor.add([this](int col, int row, QcGrid::CellStyle& style) {
        if (col % 2 == 1 && !in_t_gr->cellEditable(col, row))
            style.background = kReadOnly;
    });
    Grid_SetNamed(t, u"ORD_DT"_s, QDate::currentDate().toString(u"yyyy-MM-dd"_s));

    PCalendar1 = new DateCalendar(u"PCalendar1"_s, this);
    PCalendar1->hide();
    connect(in_t_gr, &QcGrid::ellipsisClicked, this, [this](int col, int row) {
        if (CellTag_NameAt(*in_t_gr->model(), col, row) == u"ORD_DT")
            PCalendar1->openAt(in_t_gr, col, row);
    });
    // Enter or Space in the list takes the current row, as a double click does.
    pop_gr->keyDown.add([this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            // Cleared so that the key is not handled further once the dialog has been accepted.
            key = 0;
            accept();
        }
    });
    connect(PCalendar1, &DateCalendar::dayChosen, this, [this](const QString& day) {
        guarded([&] { Pop_SetDay(day); });
        in_t_gr->setFocus();
    });
}

// Makes the given day the picker's day. The member and the cell are set before the list is loaded,
// and the calendar gets its mark source before it is asked to mark a month.
void TFQCD_0001_01_ORD_POP::Pop_SetDay(const QString& day)
{
    orderDay = day;
    Grid_SetNamed(*in_t_gr->model(), u"ORD_DT"_s, day);
    // Days with plan items are marked (a plan day without items is not), for the caller's department and site.
    PCalendar1->setMarkSource(
        [this]() -> qcdb::QcDatabase& { return db(); },
        {u"QM_QCC_0001_ITEMS"_s, u"ORD_DT"_s, {{u"부문코드"_s, MyBuMunCode}, {u"SUBSITE_CD"_s, MySubsiteCd}}});
    // The first seven characters of a yyyy-MM-dd text are its yyyy-MM part, so the day must come
    // in that form.
    PCalendar1->markMonth(day.left(7));
    Pop_DataLoad();
}
