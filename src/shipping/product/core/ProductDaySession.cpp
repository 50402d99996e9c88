/*
 * Keeps one day of deliveries and lots in memory in step with the grid models. A read lands in
 * m_pending, showFetched turns it into the working day m_day and the baseline m_loaded, edits are
 * collected from the grids into m_day, judged and shown again, and a save writes where the two
 * differ. m_sel, m_lotSel and m_lotsOf tie grid rows to entries of the day. Call setContext before
 * a read, fetch before showFetched, and collect before state or save, since neither of those looks
 * at the grids.
 */
#include "shipping/product/core/ProductDaySession.h"

#include "framework/core/GridAccess.h"
#include "qcdb/core/RowSet.h"
#include "shipping/product/core/ProductCheckDay.h"
#include "shipping/product/core/ProductCheckGrids.h"
#include "shipping/product/core/ProductCheckLayout.h"
#include "shipping/product/core/ProductLotPhoto.h"
#include "widgets/core/QcGridModel.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace shipping {

namespace productsession {

// Writes the grids as the session's own move: the models' current-cell changes in between are no user's.
class Showing
{
public:
    // A counter instead of a flag lets scopes nest: showing() stays true until the outermost one
    // ends. The destructor lowers it on every way out, an exception included.
    explicit Showing(int& counter) : m_counter(counter) { ++m_counter; }
    ~Showing() { --m_counter; }
    // A copy would lower the counter a second time without having raised it.
    Showing(const Showing&) = delete;
    Showing& operator=(const Showing&) = delete;

private:
    int& m_counter;
};

} // namespace productsession

using productsession::Showing;

// The database is asked for through the function at each use, so no reference to it is kept here.
// The header, deliveries, lots and deletedLots models are dereferenced without a null check and
// must outlive the session.
ProductDaySession::ProductDaySession(ProductDayGrids grids, std::function<qcdb::QcDatabase&()> db, ProductDayView view)
    : m_grids(std::move(grids)), m_db(std::move(db)), m_view(std::move(view))
{}

// Only stores the keys for later reads and deletes. The day in memory stays that of the former
// keys until the next fetch and showFetched.
void ProductDaySession::setContext(const QString& dept, const QString& site, const QString& product,
                                   const QString& kind)
{
    m_dept = dept;
    m_site = site;
    m_product = product;
    m_kind = kind;
}

bool ProductDaySession::internal() const
{
    return productKindIsInternal(m_kind);
}

QString ProductDaySession::header(const QString& name) const
{
    return Grid_GetNamed(*m_grids.header, name);
}

void ProductDaySession::setHeader(const QString& name, const QString& value)
{
    // An equal value is not written, so the model sees no change.
    if (header(name) != value)
        Grid_SetNamed(*m_grids.header, name, value);
}

// The pointer leads into m_day.deliveries and must not be kept once that list changes. Only
// emptiness is tested here, so m_sel has to be below the delivery count already.
ProductDelivery* ProductDaySession::selectedDelivery()
{
    return hasDeliveries() ? &m_day.deliveries[m_sel] : nullptr;
}

ProductLot* ProductDaySession::selectedLot()
{
    // With no lots, m_lotSel is 0 and 0 < 0 fails, so the answer is nullptr.
    return hasDeliveries() && m_lotSel < m_day.deliveries[m_sel].lots.size() ? &m_day.deliveries[m_sel].lots[m_lotSel]
                                                                             : nullptr;
}

bool ProductDaySession::selectedHasPlan()
{
    const ProductDelivery* d = selectedDelivery();
    return d && !d->cells.value(u"ORD_NO"_s).trimmed().isEmpty();
}

// ---- reading, comparing and saving

qcdb::RowSet ProductDaySession::fetch(const QString& ordDt)
{
    // Kept apart from m_day, so the day on screen and its edits stay as they are until
    // showFetched.
    m_pending = productDayRead(m_db(), m_dept, m_site, m_product, ordDt, m_kind);
    qcdb::RowSet key;
    key.columns = {u"IN_CD"_s};
    key.rows.append(QVariantList{ordDt});
    return key;
}

void ProductDaySession::showFetched()
{
    m_day = m_pending;
    m_lotsOf = -1; // the lot grid still shows the day before
    m_pending = {};
    // The baseline is copied before optionLoad, so it keeps the option set as read even when
    // optionLoad puts another one into m_day.
    m_loaded = m_day;
    optionLoad(m_day.optionInCd);
    // With m_sel 4 and three deliveries the selection becomes 2. The inner max keeps the upper
    // bound at 0 for an empty day, as clamp needs a bound not below the lower one.
    m_sel = std::clamp(m_sel, 0, std::max(0, int(m_day.deliveries.size()) - 1));
    m_lotSel = 0;
    showDeliveries();
    showLots();
}

void ProductDaySession::optionLoad(const QString& code)
{
    // If no set is found, m_day keeps the code and number it had, and those go to the header.
    m_options = Option_Load(m_db(), {m_dept, m_site, m_product}, code);
    if (!m_options.isEmpty()) {
        m_day.optionInCd = m_options.inCd;
        m_day.optionNo = m_options.optionNo;
    }
    setHeader(u"OPTION_IN_CD"_s, m_day.optionInCd);
    setHeader(u"OPTION_NO"_s, m_day.optionNo);
    // The rules are looked up in m_options, so they have to be built after the new set is loaded,
    // and before applyOptions uses them.
    m_rules = inspectionRules([this](const QString& g, const QString& n) { return Option_Get(m_options, g, n); });
    applyOptions();
}

void ProductDaySession::applyOptions()
{
    productShowOptionColumns(b(), a(), m_grids.strengths, m_options, m_rules);
    if (m_view.optionsApplied)
        m_view.optionsApplied(Option_Get(m_options, kOptionLotTests, u"불합격로트처리"_s) == u"사용함");
}

// Deliveries are read back each time, lots only while m_lotsOf names a delivery. Code that
// replaces or shortens m_day.deliveries must set m_lotsOf to -1 first, or the next collect would
// put the old grid's lots under whichever delivery now has that index.
void ProductDaySession::collect()
{
    productCollectDeliveries(b(), m_day);
    // The lot grid's rows belong to the delivery whose lots it shows, whichever row is selected by now.
    if (m_lotsOf >= 0 && m_lotsOf < m_day.deliveries.size())
        productCollectLots(a(), m_day.deliveries[m_lotsOf].lots);
}

QStringList ProductDaySession::state() const
{
    return productDayState(m_day);
}

qcdb::RowSet ProductDaySession::stored(const QString& ordDt)
{
    return productDayStored(m_db(), m_dept, m_site, m_product, ordDt, m_kind);
}

SaveResult ProductDaySession::save()
{
    // Works on m_day as last collected. The new baseline is not set here but by saved(), which has
    // to follow a successful save.
    return productDaySave(m_db(), productSavingDay(m_day, m_loaded), false, &m_loaded);
}

void ProductDaySession::saved()
{
    // The day is read again so that grids and baseline hold what is stored now. Unlike
    // showFetched, this leaves the option set and the selected rows alone.
    m_day = productDayRead(m_db(), m_dept, m_site, m_product, orderDay(), m_kind);
    m_lotsOf = -1;
    m_loaded = m_day;
    productShowDeletedLots(*m_grids.deletedLots, {});
    showDeliveries();
    showLots();
}

bool ProductDaySession::deliveryChanged(int index) const
{
    // The marks are worked out for the whole day on each call, so avoid calling this in a loop
    // over many deliveries. An index outside the day answers false.
    const ProductDay marks = productSavingDay(m_day, m_loaded);
    return index >= 0 && index < marks.deliveries.size() && marks.deliveries[index].marked;
}

// ---- showing

void ProductDaySession::showKindColumns()
{
    productShowKindColumns(b(), a(), m_grids.strengths, internal());
}

void ProductDaySession::showDeliveries()
{
    {
        Showing s(m_showing);
        productShowDeliveries(b(), m_day, m_sel);
    }
    // The callback runs after the Showing scope has closed, so showing() no longer covers what it
    // does.
    if (m_view.deliveriesShown)
        m_view.deliveriesShown(hasDeliveries());
}

void ProductDaySession::showLots()
{
    // Comes before the grid is written, because the text shown for a pasted lot is looked up in
    // m_lotSources.
    refreshLotSources();
    const ProductDelivery* d = selectedDelivery();
    const QList<ProductLot> lots = d ? d->lots : QList<ProductLot>{};
    // Without a delivery the other age falls back to 7 days, so its caption and tab still have a
    // text.
    const QString days = d ? productOtherAgeDays(*d) : u"7"_s;
    {
        Showing s(m_showing);
        // Set together with the grid's rows, so that collect returns them to this delivery even
        // after m_sel has moved on.
        m_lotsOf = d ? m_sel : -1;
        // With m_lotSel 5 and three lots the last one, 2, is selected; with none it is 0.
        // showStrengths below relies on this index.
        m_lotSel = std::clamp(m_lotSel, 0, std::max(0, int(lots.size()) - 1));
        productShowLots(a(), lots, m_lotSel);
        productShowStrengthCaptions(m_grids.strengths, d ? d->cells.value(u"BEAHAPBI"_s) : QString(), days);
    }
    if (m_view.lotsShown)
        m_view.lotsShown(!lots.isEmpty(), productOtherAgeTab(days));
    showStrengths();
}

void ProductDaySession::showStrengths()
{
    Showing s(m_showing);
    productShowStrengths(m_grids.strengths, selectedLot());
}

int ProductDaySession::showSpecimenRows(int tab)
{
    if (tab < 0 || tab >= m_grids.strengths.size())
        return 0;
    // The tab number indexes both the age list and the strength grids, so the two must keep the
    // same order.
    const QString age = productStrengthAges().value(tab);
    const QString mix = hasDeliveries() ? m_day.deliveries[m_sel].cells.value(u"BEAHAPBI"_s) : QString();
    const int count = specimenCount(m_rules, age, mix);
    productShowSpecimenRows(*m_grids.strengths[tab], Kangdo_SampleRows(count));
    // The answer is the specimen count of the rules; the grid's rows are what Kangdo_SampleRows
    // makes of it.
    return count;
}

void ProductDaySession::selectDelivery(int index)
{
    // Nothing is collected here and showLots overwrites the lot grid, so lot cells not yet
    // collected must be collected before this call.
    m_sel = std::max(0, index);
    m_lotSel = 0;
    // A save lists the day again on the row it saved; the row clicked is the one shown.
    {
        Showing s(m_showing);
        b().setCurrentCell(std::max(1, b().currentCol()), m_sel + 1);
    }
    showLots();
}

void ProductDaySession::keepDeliveryRow()
{
    // m_sel has not moved, so it still names the row to return to. Under Showing the jump back is
    // not taken for another move of the user.
    Showing s(m_showing);
    b().setCurrentCell(b().currentCol(), m_sel + 1);
}

bool ProductDaySession::lotRowChanged(int row)
{
    // Grid rows count from 1 and m_lotSel from 0: row 3 selects lot 2, while row 1 with lot 0
    // selected changes nothing. Moves the session makes itself end here too.
    if (showing() || row < 1 || row - 1 == m_lotSel)
        return false;
    collect();
    m_lotSel = row - 1;
    showStrengths();
    return true;
}

void ProductDaySession::showFromFirst()
{
    m_sel = 0;
    showDeliveries();
    showLots();
}

// ---- edits

void ProductDaySession::judgeLot(int lot)
{
    // No range is checked here: callers make sure that the day has deliveries and that the lot
    // exists. The delivery's row is written as well, since judging one lot can change the verdict
    // of the whole delivery.
    ProductDelivery& d = m_day.deliveries[m_sel];
    productJudgeLotOf(d, lot, m_rules);
    Showing s(m_showing);
    productShowLotRow(a(), d.lots[lot], lot);
    productShowDeliveryRow(b(), d, m_sel); // its verdict
}

void ProductDaySession::fieldEdited(const QcGridModel* grid, const QString& field, int row)
{
    // The grid is recognised by its pointer, so a model that is not one of the session's is
    // ignored.
    if (grid == m_grids.header) {
        if (field != u"OPTION_NO")
            return;
        // The chosen set steers the grids at once and is stored with the day's next save.
        collect();
        // The code is taken from the header cell, so OPTION_IN_CD must be filled before the edit
        // of OPTION_NO is reported.
        m_day.optionInCd = header(u"OPTION_IN_CD"_s);
        m_day.optionNo = header(u"OPTION_NO"_s);
        optionLoad(m_day.optionInCd);
        showLots();
    } else if (grid == m_grids.deliveries) {
        if (field != u"KITAKANGDO_JEARUNGDAY" || !hasDeliveries())
            return;
        // The typed value has to be in m_day before the change is worked out, and showLots would
        // overwrite lot cells not yet collected.
        collect();
        productOtherAgeChanged(m_day.deliveries[m_sel], orderDay());
        showLots();
    } else if (grid == m_grids.lots) {
        if (!hasDeliveries() || row < 1 || row > m_day.deliveries[m_sel].lots.size())
            return;
        collect();
        // Not every field counts as a reading; the lot is judged again only when
        // productReadingTyped says so. Row 2 of the grid is lot 1.
        if (productReadingTyped(m_day.deliveries[m_sel].lots[row - 1], field))
            judgeLot(row - 1);
    } else if (grid && m_grids.strengths.contains(grid)) {
        strengthEdited(*grid, field, row);
    }
}

void ProductDaySession::strengthEdited(const QcGridModel& k, const QString& field, int row)
{
    // A strength sheet takes edits in rows 1 to 3 only, and only while a lot is selected.
    if (!hasDeliveries() || m_lotSel >= m_day.deliveries[m_sel].lots.size() || row < 1 || row > 3)
        return;
    collect();
    // collect does not read the strength grids, so the edited row is handed over here, with its
    // INSPT_CD telling which row of the sheet it is. The lot is judged after that, and the sheet
    // shown last so that it has the results.
    productStrengthTyped(m_day.deliveries[m_sel].lots[m_lotSel], Grid_GetCellByCol(k, u"INSPT_CD"_s, row),
                         productCellsOfRow(k, productStrengthColumns(), row), field);
    judgeLot(m_lotSel);
    showStrengths();
}

QString ProductDaySession::importPlan(const PlanConfirm& confirm)
{
    collect();
    const qcdb::RowSet items = productPlanItems(m_db(), m_dept, m_site, orderDay());
    QStringList stored;
    // Only deliveries with an IN_CD are asked about; one added since the last save has none yet.
    for (const ProductDelivery& d : m_day.deliveries)
        if (const QString code = d.cells.value(u"IN_CD"_s).trimmed(); !code.isEmpty())
            stored << code;
    const QMap<QString, QStringList> issued = productIssuedOn(m_db(), m_dept, m_site, m_product, stored);
    // No grid is written here, so the caller has to show the day again for the imported deliveries
    // to appear.
    const PlanImportResult r = productPlanImportJudged(m_day, items, m_rules, issued, confirm);
    return r.message.isEmpty() ? productPlanReport(r) : r.message;
}

QString ProductDaySession::lotsDeleteRefusal(const QList<int>& ticked)
{
    if (!hasDeliveries())
        return {};
    QStringList codes;
    QMap<QString, QString> names;
    // Indices outside the lot list and lots without a LOT_IN_CD are passed over. The names map
    // gives the message a lot number to show in place of the code.
    for (int i : ticked)
        if (i >= 0 && i < m_day.deliveries[m_sel].lots.size()) {
            const ProductCells& c = m_day.deliveries[m_sel].lots[i].cells;
            if (const QString code = c.value(u"LOT_IN_CD"_s).trimmed(); !code.isEmpty()) {
                codes << code;
                names.insert(code, u"로트 "_s + c.value(u"LOT_NO"_s).trimmed());
            }
        }
    const QMap<QString, QStringList> on = productIssuedOn(m_db(), m_dept, m_site, m_product, {}, codes);
    return on.isEmpty() ? QString() : productIssuedDeleteMessage(on, names);
}

void ProductDaySession::addDelivery()
{
    m_day.deliveries << productAddedDelivery(orderDay(), m_kind);
    // The new delivery is the last: as the third one it gets index 2 and grid row 3.
    m_sel = int(m_day.deliveries.size()) - 1;
    showDeliveries();
    showLots();
    b().setCurrentCell(Grid_ColByName(b(), u"ORD_NO"_s), m_sel + 1);
}

bool ProductDaySession::addLots()
{
    ProductDelivery* d = selectedDelivery();
    if (!d || d->cells.value(u"ORD_NO"_s).trimmed().isEmpty())
        return false;
    d->lots << productNewLots(*d, d->lots, orderDay(), m_rules, productOtherAgeDays(*d));
    // When two lots join three, the last has index 4 and grid row 5.
    m_lotSel = int(d->lots.size()) - 1;
    showLots();
    a().setCurrentCell(Grid_ColByName(a(), u"LOT_SIZE"_s), m_lotSel + 1);
    return true;
}

QList<int> ProductDaySession::tickedLots() const
{
    // Without a delivery the row count is 0, so no tick is found.
    return productTickedRows(a(), kProductDeleteColumn, hasDeliveries() ? m_day.deliveries[m_sel].lots.size() : 0);
}

void ProductDaySession::removeLots(const QList<int>& ticked)
{
    // The indices refer to the lots as m_day holds them. The database is not touched here.
    productLotsRemoved(m_day, m_sel, ticked);
    // The deleted stored lots wait in the hidden grid for the next save.
    productShowDeletedLots(*m_grids.deletedLots, m_day.deletedLots);
    m_lotSel = 0;
    showDeliveries();
    showLots();
}

SaveResult ProductDaySession::deleteTickedDeliveries()
{
    // The ticked rows are used as indices into m_day, so its cells must first match the grid.
    collect();
    const QList<int> ticked = productTickedRows(b(), kProductDeleteColumn, m_day.deliveries.size());
    QStringList codes;
    for (int i : ticked)
        codes << m_day.deliveries[i].cells.value(u"IN_CD"_s);
    const SaveResult r = productDeliveriesDelete(m_db(), m_dept, m_site, m_product, m_kind, codes);
    // On failure neither the day nor the grids have been changed.
    if (!r.ok())
        return r;
    // Removing deliveries shifts the indices: if the grid shows the lots of delivery 2 and
    // delivery 0 goes, index 2 means another one. The baseline goes along in the next call because
    // a save compares it with the day.
    m_lotsOf = -1;
    productDeliveriesRemoved(m_day, m_loaded, ticked);
    showFromFirst();
    return r;
}

void ProductDaySession::setDeliveryCells(const QList<QPair<QString, QString>>& cells)
{
    ProductDelivery* d = selectedDelivery();
    if (!d)
        return;
    for (const auto& [name, value] : cells)
        d->cells.set(name, value);
    // The row is written before collect, which would otherwise read the old cells back over the
    // new ones.
    productShowDeliveryRow(b(), *d, m_sel);
    collect();
}

bool ProductDaySession::planPickable(int col, int row) const
{
    // Both must hold: the column is ORD_NO, and the row's IN_GB marks it as added.
    return b().columnHeaders().value(col) == u"ORD_NO" && Grid_GetCellByCol(b(), u"IN_GB"_s, row) == u"추가";
}

void ProductDaySession::planItemTaken(int index, const ProductCells& item)
{
    // Takes over other typed cells first, since the picked item is worked out from the whole day.
    collect();
    if (index < 0 || index >= m_day.deliveries.size())
        return;
    m_day.deliveries[index].cells = productPlanItemTaken(m_day, index, item);
    productShowDeliveryRow(b(), m_day.deliveries[index], index);
    collect();
}

QStringList ProductDaySession::hiddenShipColumns() const
{
    QStringList hidden;
    // Any value but "사용함" hides the column, an empty one included.
    for (const auto& [column, name] : productOptionalShipColumns())
        if (Option_Get(m_options, kOptionShipColumns, name) != u"사용함")
            hidden << column;
    return hidden;
}

QString ProductDaySession::photoRefusal()
{
    const ProductLot* lot = selectedLot();
    // Tested before the folder, so a lot that is not stored gets its message without a database
    // read.
    if (!lot || lot->cells.value(u"LOT_IN_CD"_s).trimmed().isEmpty())
        return u"로트신규등록 버튼을 눌러 자료입력후 사용하세요!"_s;
    if (!productPhotoFolderSet(m_db(), m_dept, m_site))
        return productPhotoNoFolder();
    return {};
}

void ProductDaySession::photoNamed(int lot, const QString& name)
{
    // The dialog wrote the name into the lot row at once. The day takes it as read, so that a later save of the
    // lot sends the stored name and not the one the grid showed before.
    if (!hasDeliveries() || lot < 0 || lot >= m_day.deliveries[m_sel].lots.size())
        return;
    productPhotoNamed(m_day, m_loaded, m_sel, lot, name);
    // The cell is set before collect, which would otherwise bring the former name back into the
    // day.
    Grid_SetCellByCol(a(), u"IMAGEPATH"_s, lot + 1, name);
    collect();
}

QString ProductDaySession::remark() const
{
    // Read from the grid and not from m_day, so an edit not yet collected is included.
    return Grid_GetCellByCol(b(), u"REMARK_SP"_s, m_sel + 1);
}

void ProductDaySession::setRemark(const QString& text)
{
    // An edit of the shipment row like any other: the record save stores it.
    Grid_SetCellByCol(b(), u"REMARK_SP"_s, m_sel + 1, text);
    collect();
}

// ---- copies

ProductCopySource ProductDaySession::lotCopySource()
{
    const ProductLot* lot = selectedLot();
    const QString code = lot ? lot->cells.value(u"LOT_IN_CD"_s).trimmed() : QString();
    // A code that is not empty means a lot is selected, so indexing the delivery is valid here.
    return {code.isEmpty() ? QString() : m_day.deliveries[m_sel].cells.value(u"IN_CD"_s), code};
}

ProductCopySource ProductDaySession::deliveryCopySource()
{
    const ProductDelivery* d = selectedDelivery();
    if (!d)
        return {};
    const ProductCells& c = d->cells;
    // A delivery not stored itself falls back on its source: a blank IN_CD with OLD_IN_CD "D7"
    // gives "D7".
    const QString code = c.value(u"IN_CD"_s).trimmed().isEmpty() ? c.value(u"OLD_IN_CD"_s) : c.value(u"IN_CD"_s);
    return {code.trimmed(), QString()};
}

std::optional<PasteOutcome> ProductDaySession::pasteLot(const ProductCopySource& source)
{
    collect();
    if (!hasDeliveries())
        return std::nullopt;
    const ProductStoredDelivery stored = productStoredLot(m_db(), m_dept, m_site, m_product, source.lotInCd);
    const PasteOutcome outcome =
        productLotPaste(m_day.deliveries[m_sel], m_lotSel, stored, orderDay(), m_kind, m_rules);
    // The grids are written again whatever the outcome, unlike in pasteDelivery.
    showDeliveries();
    showLots();
    return outcome;
}

std::optional<PasteOutcome> ProductDaySession::pasteDelivery(const ProductCopySource& source)
{
    collect();
    if (!hasDeliveries())
        return std::nullopt;
    const ProductStoredDelivery stored = productStoredDelivery(m_db(), m_dept, m_site, m_product, source.inCd);
    const PasteOutcome outcome = productDeliveryPaste(m_day.deliveries[m_sel], stored, orderDay(), m_kind, m_rules);
    // Any other outcome returns without writing the grids and keeps the selected lot.
    if (outcome == PasteOutcome::Pasted) {
        m_lotSel = 0;
        showDeliveries();
        showLots();
    }
    return outcome;
}

QString ProductDaySession::lotSourceText(const QString& lotCode) const
{
    return productLotSourceText(lotCode, m_lotSources);
}

void ProductDaySession::refreshLotSources()
{
    if (hasDeliveries())
        productLotSourcesAdd(m_db(), m_dept, m_site, m_product, m_day.deliveries[m_sel].lots, m_lotSources);
}

// ---- printing

void ProductDaySession::setAllPrintBoxes(bool on)
{
    productPrintBoxesSet(b(), m_day.deliveries.size(), on);
    // The boxes are set in the grid only, so they are read back for m_day to hold the ticks.
    collect();
}

bool ProductDaySession::printBoxClicked(int col, int row, bool checked)
{
    // The header row, rows past the last delivery and other columns are refused, so row - 1 below
    // is a valid index.
    if (col != Grid_ColByName(b(), kProductPrintColumn) || row < 1 || row > m_day.deliveries.size())
        return false;
    productPrintBoxClicked(b(), m_day.deliveries[row - 1], row, checked, internal(), header(u"PRN_DT"_s));
    collect();
    return true;
}

QStringList ProductDaySession::clearUnjudgedTicks()
{
    // Collected twice: first so that the ticks and lots are judged as the grids show them, then so
    // that the cleared ticks reach m_day.
    collect();
    const QStringList leftOut = productUnjudgedTicksCleared(b(), m_day);
    collect();
    return leftOut;
}

CertRequest ProductDaySession::certificateRequest(CertFormat format) const
{
    CertRequest job{format};
    const QList<int> ticked = productTickedRows(b(), kProductPrintColumn, m_day.deliveries.size());
    // The ticked rows become one flag per delivery, in order: rows 0 and 2 of four give true,
    // false, true, false.
    for (int i = 0; i < m_day.deliveries.size(); ++i)
        job.ticked << ticked.contains(i);
    // A column width of 0 means the column is hidden.
    job.b2Shown = b().colWidth(Grid_ColByName(b(), u"B2"_s)) > 0;
    job.rowAverages = Option_Get(m_options, kOptionLotTests, u"9회검사3회평균출력"_s) == u"사용함";
    job.buMunCode = m_dept;
    job.subsiteCd = m_site;
    job.productCd = m_product;
    job.kind = m_kind;
    job.ordDt = orderDay();
    // The request points at the session's own day, so it must not outlive the session and sees
    // later changes. The ticks come from the grid but the cells from m_day, so collect first.
    job.day = &m_day;
    return job;
}

} // namespace shipping
