/*
 * Prices the materials of a design's mixes, works out a cost table from them, and saves, reads and
 * prints the result. ItemKijun_Fill turns the design's standards into unit prices and a list of
 * slots in use for the price grid; Beahap_Fill puts the mix quantities into the cost grid, and
 * Wonga_Kesan multiplies the two. The setup functions must run first, because cells are found by
 * column header names. Which slot columns are hidden is shared state that decides what is saved
 * and printed. A save travels as one XML record to the update procedure, which is implemented here
 * as well.
 */
#include "mixdesign/analysis/core/MixCost.h"

#include "framework/core/Utilities.h"
#include "framework/records/core/SaveXml.h"
#include "mixdesign/analysis/core/DeviationRecord.h"
#include "mixdesign/core/MixColumns.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "mixdesign/design/core/MixLoaders.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/ProcDocument.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/WriteTransaction.h"
#include "report/core/Report.h"
#include "report/core/ReportDataSet.h"
#include "report/core/ReportObjects.h"
#include "widgets/core/GridTable.h"
#include "widgets/core/QcGridModel.h"

#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <cmath>

using namespace Qt::StringLiterals;

namespace mixcost {

namespace {

const QString kTable = u"QM_QCG_0008"_s;
// The placeholders are filled by position, so their order must stay that of the list in keyBinds.
const QString kKeyWhere = u"부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD = ?"_s;
constexpr int kPriceWidth = 48;
constexpr int kCostWidth = 56;
constexpr int kMaterialObjects = 20;

QVariantList keyBinds(const CostKey& k)
{
    return {k.dept, k.site, k.product, k.inCd};
}

int colOf(const QcGridModel& grid, const QString& name)
{
    return grid.columnHeaders().indexOf(name);
}

// A column the grid does not have, or a row past its end, reads as empty text, so callers need no
// check of their own.
QString cellOf(const QcGridModel& grid, const QString& name, int row)
{
    const int c = colOf(grid, name);
    return c < 0 || row >= grid.rowCount() ? QString() : grid.cellText(c, row);
}

// Unchanged text is not written again, and a name without a column or a row past the end is passed
// over silently.
void setCellOf(QcGridModel& grid, const QString& name, int row, const QString& text)
{
    const int c = colOf(grid, name);
    if (c >= 0 && row < grid.rowCount() && grid.cellText(c, row) != text)
        grid.setCellText(c, row, text);
}

// The fixed row names of the standards grid: each word numbered from 1, so 시멘트1 to 시멘트3 come
// first, and 3 + 3 + 4 + 4 + 3 + 3 gives 20 names. The position matters: the name at index i
// belongs to grid row i + 1, below the caption row.
const QStringList& itemKijunRows()
{
    static const QStringList rows = [] {
        QStringList r;
        const QList<QPair<QString, int>> groups{{u"시멘트"_s, 3},   {u"혼화재료"_s, 3}, {u"잔골재"_s, 4},
                                                {u"굵은골재"_s, 4}, {u"혼화제"_s, 3},   {u"사용수"_s, 3}};
        for (const auto& [word, n] : groups)
            for (int i = 1; i <= n; ++i)
                r << word + QString::number(i);
        return r;
    }();
    return rows;
}

// The rows of a save document: one record of the fields, each named.
class DocTable : public GridTable
{
public:
    // Names and values run in parallel: the same index is one field, so both lists must grow
    // together.
    QStringList names;
    QStringList values;

    int colCount() const override { return names.size(); }
    int rowCount() const override { return 1; }
    QString cellText(int col, int) const override { return values.value(col); }
    QString cellHint(int col, int) const override { return names.value(col); }
    // There is no caption row, so row 0 is already the record.
    int fixedRows() const override { return 0; }
    int fixedCols() const override { return 0; }
    QStringList columnCaptions() const override { return names; }
};

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Grids

void priceGrid_Setup(QcGridModel& grid)
{
    // Row 0 holds the captions and row 1 the prices; the functions that read or fill prices
    // address row 1 directly. With no fixed column, the column index equals the slot's index.
    const QStringList& slotNames = mixdesign::Mix_SlotColumns();
    grid.beginUpdate();
    grid.setColCount(slotNames.size());
    grid.setRowCount(2);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    for (int c = 0; c < slotNames.size(); ++c) {
        grid.setCellText(c, 0, mixdesign::Mix_SlotCaption(slotNames[c]));
        grid.setAlignment(c, 0, Qt::AlignCenter);
        grid.setAlignment(c, 1, Qt::AlignRight | Qt::AlignVCenter);
        grid.setColWidth(c, kPriceWidth);
    }
    grid.setColumnHeaders(slotNames);
    grid.setHint(kTable);
    grid.endUpdate();
}

// Each slot has two columns: one under its own name for the cost, and one named with "_W" and of
// width 0 for the quantity the cost is worked out from. With n slots, the costs start at column 5,
// TOTAL is column 5 + n and the quantities start at 6 + n.
void costGrid_Setup(QcGridModel& grid)
{
    const QStringList& slotNames = mixdesign::Mix_SlotColumns();
    QList<std::tuple<QString, QString, int>> shape{{QString(), QString(), 18},
                                                   {u"출력"_s, u"출력"_s, 44},
                                                   {u"I_NO"_s, u"일련번호"_s, 56},
                                                   {u"SERKE_CD"_s, u"설계코드"_s, 60},
                                                   {u"BEAHAPBI"_s, u"배합비"_s, 110}};
    for (const QString& s : slotNames)
        shape.append({s, mixdesign::Mix_SlotCaption(s), kCostWidth});
    shape.append({u"TOTAL"_s, u"합 계"_s, 70});
    // The quantity columns must be named exactly slot + "_W", since Beahap_Fill and Wonga_Kesan
    // look them up by that name.
    for (const QString& s : slotNames)
        shape.append({s + u"_W"_s, s, 0});
    grid.beginUpdate();
    grid.setColCount(shape.size());
    grid.setRowCount(2);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    QStringList names;
    for (int c = 0; c < shape.size(); ++c) {
        const auto& [name, caption, width] = shape[c];
        names << name;
        grid.setCellText(c, 0, caption);
        grid.setAlignment(c, 0, Qt::AlignCenter);
        grid.setColWidth(c, width);
    }
    grid.setColumnHeaders(names);
    // The box in the caption row belongs to column 1, "출력"; Beahap_Fill unticks it whenever it
    // loads a table.
    grid.addCheckBox(1, 0, false);
    grid.endUpdate();
}

void itemKijunGrid_Setup(QcGridModel& grid)
{
    const QStringList& rows = itemKijunRows();
    grid.beginUpdate();
    grid.setColCount(4);
    grid.setRowCount(rows.size() + 1);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setColumnHeaders({QString(), u"ITEM_KIJUN_NM"_s, u"KIHO"_s, u"DANGA"_s});
    grid.setCellText(1, 0, u"자재명"_s);
    grid.setCellText(2, 0, u"기호"_s);
    grid.setCellText(3, 0, u"단가"_s);
    // The empty first entry stands for the caption row and keeps the names level with their rows.
    grid.setRowHeaders(QStringList{QString()} + rows);
    for (int r = 0; r < rows.size(); ++r)
        grid.setCellText(0, r + 1, rows[r]);
    grid.endUpdate();
}

// The first six columns have a caption; those after them get width 0 and carry the rest of the
// record's data along in the row.
void listGrid_Setup(QcGridModel& grid)
{
    QStringList names{QString(),      u"설계번호"_s,    u"BKANGDO_GB"_s, u"WC_GB"_s,      u"BEAHAPBI"_s,  u"SERKE_CD"_s,
                      u"BEAHAP_GB"_s, u"CON_GB"_s,      u"SA_GB"_s,      u"AD_ITEM_NM"_s, u"B_ITEM_NM"_s, u"SERKE_DT"_s,
                      u"IN_CD"_s,     u"SERKE_IN_CD"_s, u"SERKE_NO"_s,   u"SERKE_NO2"_s};
    const QStringList captions{QString(), u"설계번호"_s, u"배합강도"_s, u"W/C계산"_s, u"배합비"_s, u"설계코드"_s};
    names += mixdesign::Mix_SlotColumns();
    grid.beginUpdate();
    grid.setColCount(names.size());
    grid.setRowCount(2);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    for (int c = 0; c < names.size(); ++c) {
        // value(c) gives empty text past the end of the captions, so the captions list may be
        // shorter than the names.
        grid.setCellText(c, 0, captions.value(c));
        grid.setColWidth(c, c == 0 ? 12 : c < captions.size() ? 80 : 0);
    }
    grid.setColumnHeaders(names);
    grid.setCurrentCell(1, 1);
    grid.endUpdate();
}

// Three grids make up the record's layout, but the writer takes its data from the design and price
// grids alone, as the costs can be worked out again from them.
RecordLayout layout()
{
    GridLayout prices;
    prices.grid = u"in_a_gr"_s;
    prices.kind = GridKind::Rows;
    prices.saveMarks = false;
    for (const QString& s : mixdesign::Mix_SlotColumns()) {
        FieldLayout f = recordLayout::columnField(s, FieldStore::Saved, Qt::AlignRight | Qt::AlignVCenter);
        f.editor = FieldEditor::Number;
        prices.fields << f;
    }
    prices.captionAlign = Qt::AlignCenter;
    // The design's kinds may be corrected here; its date and its keys come with the design only.
    GridLayout design = deviation::designLayout();
    for (FieldLayout& f : design.fields)
        if (QStringList{u"CON_GB"_s, u"BEAHAP_GB"_s, u"BKANGDO_GB"_s, u"WC_GB"_s, u"AD_ITEM_NM"_s, u"B_ITEM_NM"_s,
                        u"SA_GB"_s}
                .contains(f.name))
            f.readOnly = false;
    // Both show the record's own row; the form lays them out.
    RowsPart own;
    own.laidOutByForm = true;
    design.rowsPart = own;
    prices.rowsPart = own;
    // The cost table is worked out from the design: its print boxes are the only cells typed, the others grey.
    GridLayout costs;
    costs.grid = u"BunSuk_gr"_s;
    costs.kind = GridKind::Rows;
    costs.saveMarks = false;
    costs.markCurrent = false;
    costs.spaceOpensLookup = false; // Space ticks a print box
    costs.otherCells = FieldColour::Computed;
    costs.fields << recordLayout::columnField(u"출력"_s, FieldStore::Shown);
    RecordLayout l;
    l.grids = {design, prices, costs};
    // Comparing and saving both go through this one function, so an edit that counts as unsaved is
    // also one that is sent. If either grid is absent there are no fields at all.
    auto fields = [](const RecordSource& record) {
        const QcGridModel* d = record.gridOf(u"Serke_Data_gr"_s);
        const QcGridModel* p = record.gridOf(u"in_a_gr"_s);
        const CostKey key{record.keyOf(u"부문코드"_s), record.keyOf(u"SUBSITE_CD"_s), record.keyOf(u"PRODUCT_CD"_s),
                          record.keyOf(u"IN_CD"_s)};
        return d && p ? saveFields(key, *d, *p) : Fields();
    };
    // The first function gives the record as "name=value" texts for comparison. Since hidden price
    // columns are left out of the fields, a change in the slots shown alters this list just as a
    // changed value does.
    l.writer = RecordWriter{[fields](const RecordSource& record) {
                                QStringList out;
                                for (const auto& [name, value] : fields(record))
                                    out << name + u"="_s + value;
                                return out;
                            },
                            [fields](qcdb::QcDatabase& db, const RecordSource& record, const QString& xmlDir) {
                                return saveCost(db, fields(record), xmlDir);
                            }};
    return l;
}

// ---------------------------------------------------------------------------------------------------------------
// Numbers

QString wonText(double value)
{
    // A cost that rounds to zero shows as an empty cell: 1234.5 gives "1,235", while 0.4 gives
    // empty text.
    const double whole = std::round(value); // half away from zero
    if (whole == 0)
        return QString();
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::DefaultNumberOptions); // group separators on
    return c.toString(whole, 'f', 0);
}

// Reads back what wonText writes: "1,235" gives 1235. Empty text, text that is no number and
// infinite values count as 0, so a blank price or quantity makes a blank cost.
double cellNumber(const QString& text)
{
    QString t = text.trimmed();
    t.remove(u',');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

// An empty slot name works out every slot; a given one recomputes that slot alone, for instance
// after one price was typed. The totals are formed anew in both cases, with the other slots' costs
// taken as they stand in the grid.
void Wonga_Kesan(const QcGridModel& prices, QcGridModel& costs, const QString& slot)
{
    const QStringList& all = mixdesign::Mix_SlotColumns();
    // Columns are found once: a table of 999 mixes has 27,000 cost cells.
    struct Slot
    {
        double price = 0;
        // -1 marks a column the grid does not have.
        int cost = -1, quantity = -1;
        bool chosen = false;
    };
    QList<Slot> cols;
    for (const QString& s : all) {
        Slot c;
        c.price = cellNumber(cellOf(prices, s, 1));
        c.cost = colOf(costs, s);
        c.quantity = colOf(costs, s + u"_W"_s);
        c.chosen = slot.isEmpty() || s == slot;
        cols << c;
    }
    const int totalCol = colOf(costs, u"TOTAL"_s);
    costs.beginUpdate();
    for (int row = costs.fixedRows(); row < costs.rowCount(); ++row) {
        double total = 0;
        for (const Slot& c : cols) {
            if (c.cost < 0)
                continue;
            if (c.chosen) {
                // A slot without a quantity column counts as quantity 0. Otherwise, a price of
                // 95.5 and a quantity of 310.4 make 29643.2, shown as "29,643".
                const double quantity = c.quantity < 0 ? 0 : cellNumber(costs.cellText(c.quantity, row));
                const QString text = wonText(c.price * quantity);
                if (costs.cellText(c.cost, row) != text)
                    costs.setCellText(c.cost, row, text);
            }
            // The total adds the costs as they are shown: whole won each.
            total += cellNumber(costs.cellText(c.cost, row));
        }
        if (totalCol >= 0 && costs.cellText(totalCol, row) != wonText(total))
            costs.setCellText(totalCol, row, wonText(total));
    }
    costs.endUpdate();
}

// ---------------------------------------------------------------------------------------------------------------
// The design's standards

DesignPrices ItemKijun_Fill(QcGridModel& itemKijun, const qcdb::RowSet& standards)
{
    // Everything but the caption row and the name column is emptied first, so a standard the new
    // design lacks does not keep the former design's values.
    itemKijun.beginUpdate();
    for (int r = itemKijun.fixedRows(); r < itemKijun.rowCount(); ++r)
        for (int c = itemKijun.fixedCols(); c < itemKijun.colCount(); ++c)
            itemKijun.setCellText(c, r, QString());
    const QStringList& names = itemKijunRows();
    QSet<QString> kihos;
    DesignPrices d;
    for (int i = 0; i < standards.size(); ++i) {
        // Rows are placed by name, not by their order in the result. A name outside the fixed list
        // is skipped altogether, and when a name comes twice the later row's cells stay.
        const QString name = standards.text(i, u"ITEM_KIJUN_NM"_s).trimmed();
        const int row = int(names.indexOf(name));
        if (row < 0)
            continue;
        const QString kiho = standards.text(i, u"KIHO"_s).trimmed();
        const QString danga = standards.text(i, u"DANGA"_s).trimmed();
        setCellOf(itemKijun, u"ITEM_KIJUN_NM"_s, row + 1, name);
        setCellOf(itemKijun, u"KIHO"_s, row + 1, kiho);
        setCellOf(itemKijun, u"DANGA"_s, row + 1, danga);
        // Without a KIHO the row is still shown, but it gives no price and marks no slot as used.
        if (kiho.isEmpty())
            continue;
        kihos.insert(kiho);
        // For most materials KIHO is itself the slot's column name; a coarse aggregate (굵은골재)
        // carries a size there, which has to be turned into the slot's code first.
        const QString slot = name.contains(u"굵은골재"_s) ? GSize_ToCode(kiho) : kiho;
        if (mixdesign::Mix_SlotColumns().contains(slot))
            d.prices.insert(slot, danga);
    }
    itemKijun.endUpdate();
    // Use is decided by caption, not by price: a slot counts as used when its caption appears
    // among the KIHO texts, even if its price is blank. Walking the slot list keeps usedSlots in
    // column order.
    for (const QString& s : mixdesign::Mix_SlotColumns())
        if (kihos.contains(mixdesign::Mix_SlotCaption(s)))
            d.usedSlots << s;
    return d;
}

// Slots the design does not use are emptied. With keepShown, a price already in the grid wins over
// the design's: shown "95" against "90" stays "95", but a blank cell still takes "90".
void Prices_Apply(QcGridModel& prices, const DesignPrices& design, bool keepShown)
{
    prices.beginUpdate();
    for (const QString& s : mixdesign::Mix_SlotColumns()) {
        QString value;
        if (design.usedSlots.contains(s)) {
            const QString shown = cellOf(prices, s, 1).trimmed();
            value = keepShown && !shown.isEmpty() ? shown : design.prices.value(s);
        }
        setCellOf(prices, s, 1, value);
    }
    prices.endUpdate();
}

void Jaeryo_Columns(QcGridModel& grid, const QStringList& usedSlots)
{
    grid.beginUpdate();
    for (const QString& s : mixdesign::Mix_SlotColumns()) {
        const int c = colOf(grid, s);
        if (c < 0)
            continue;
        // One function serves both grids: the price grid is recognised by having no fixed column.
        // If either setup changes its fixed columns, this choice of width changes with it.
        const int width = usedSlots.contains(s) ? (grid.fixedCols() == 0 ? kPriceWidth : kCostWidth) : 0;
        if (grid.colWidth(c) != width)
            grid.setColWidth(c, width);
    }
    grid.endUpdate();
}

// The slots whose columns are visible, in slot order. saveFields and printColumns both depend on
// it, so the widths must be settled before saving or printing.
QStringList shownSlots(const QcGridModel& grid)
{
    QStringList out;
    for (const QString& s : mixdesign::Mix_SlotColumns()) {
        const int c = colOf(grid, s);
        if (c >= 0 && !grid.isColHidden(c))
            out << s;
    }
    return out;
}

// Loads the mixes and their quantities but no costs; Wonga_Kesan has to run afterwards to fill the
// cost and TOTAL columns.
void Beahap_Fill(QcGridModel& costs, const qcdb::RowSet& mixTable)
{
    const int check = colOf(costs, u"출력"_s);
    costs.beginUpdate();
    // Cutting back to one data row and blanking it drops the former table. With an empty result
    // this blank row, without a print box, is what remains.
    costs.setRowCount(costs.fixedRows() + 1);
    for (int c = costs.fixedCols(); c < costs.colCount(); ++c)
        costs.setCellText(c, 1, QString());
    costs.removeCheckBox(check, 1);
    costs.setChecked(check, 0, false);
    // Where each field comes from and goes to, found once for the whole table.
    QList<QPair<int, int>> moves; // result column, grid column
    // A field missing in the result or in the grid gives -1 here and is skipped when the rows are
    // copied.
    for (const QString& f : {u"I_NO"_s, u"SERKE_CD"_s, u"BEAHAPBI"_s})
        moves.append({mixTable.indexOf(f), colOf(costs, f)});
    QList<int> rightAligned;
    for (const QString& s : mixdesign::Mix_SlotColumns()) {
        // The result names the quantity by the slot alone, while in the grid that name is the cost
        // column; the quantity therefore goes to the "_W" column.
        moves.append({mixTable.indexOf(s), colOf(costs, s + u"_W"_s)});
        rightAligned << colOf(costs, s);
    }
    rightAligned << colOf(costs, u"TOTAL"_s);
    // One data row exists already, so the grid needs to grow only from the second mix on.
    if (mixTable.size() > 1)
        costs.setRowCount(costs.fixedRows() + int(mixTable.size()));
    for (int i = 0; i < mixTable.size(); ++i) {
        const int row = i + 1;
        // Every loaded mix starts ticked, so all are printed until the user unticks some.
        costs.addCheckBox(check, row, true);
        for (const auto& [from, to] : moves)
            if (from >= 0 && to >= 0)
                costs.setCellText(to, row, mixTable.text(i, from));
        for (int c : rightAligned)
            if (c >= 0)
                costs.setAlignment(c, row, Qt::AlignRight | Qt::AlignVCenter);
    }
    costs.endUpdate();
}

// ---------------------------------------------------------------------------------------------------------------
// Database

QStringList designColumns()
{
    return deviation::designColumns();
}

// An empty list means the design was not found; a design that is found gives ten entries, blank
// ones included.
QList<QPair<QString, QString>> Serke_Read(qcdb::QcDatabase& db, const CostKey& design)
{
    QList<QPair<QString, QString>> out;
    const qcdb::RowSet row = db.select(u"SELECT * FROM QM_QCG_0001 WHERE "_s + kKeyWhere, keyBinds(design));
    if (row.isEmpty())
        return out;
    for (const QString& c : {u"SERKE_NO"_s, u"SERKE_NO2"_s, u"CON_GB"_s, u"BEAHAP_GB"_s, u"BKANGDO_GB"_s, u"WC_GB"_s,
                             u"AD_ITEM_NM"_s, u"B_ITEM_NM"_s, u"SA_GB"_s, u"SERKE_DT"_s})
        out.append({c, row.text(0, c)});
    return out;
}

qcdb::RowSet ItemKijun_Read(qcdb::QcDatabase& db, const CostKey& design)
{
    return mixdesign::Mix_ListProc(db, u"QM_QCG_0001_ITEM_KIJUN_LST01_SP"_s,
                                   {design.dept, design.site, design.product, design.inCd});
}

// T_IN_CD settles the order of rows with the same I_NO. Beahap_Fill keeps this order, and so does
// the print.
qcdb::RowSet Beahap_Read(qcdb::QcDatabase& db, const CostKey& design)
{
    return db.select(u"SELECT * FROM QM_QCG_0001_TABLE WHERE "_s + kKeyWhere + u" ORDER BY I_NO, T_IN_CD"_s,
                     keyBinds(design));
}

// Lists all records of a site and product; the key's inCd plays no part.
qcdb::RowSet recordList(qcdb::QcDatabase& db, const CostKey& site)
{
    return mixdesign::Mix_ListProc(db, kTable + u"_LST01_SP"_s, {site.dept, site.site, site.product});
}

qcdb::RowSet recordRead(qcdb::QcDatabase& db, const CostKey& key)
{
    return db.select(u"SELECT * FROM "_s + kTable + u" WHERE "_s + kKeyWhere, keyBinds(key));
}

// The four key fields come first, and updateRecord refuses a document whose IN_CD is blank. Prices
// of hidden slots are not included at all, rather than sent as empty text.
Fields saveFields(const CostKey& key, const QcGridModel& design, const QcGridModel& prices)
{
    Fields f{
        {u"부문코드"_s, key.dept}, {u"SUBSITE_CD"_s, key.site}, {u"PRODUCT_CD"_s, key.product}, {u"IN_CD"_s, key.inCd}};
    for (const QString& c : designColumns())
        f.append({c, cellOf(design, c, 1)});
    for (const QString& s : shownSlots(prices))
        f.append({s, cellOf(prices, s, 1).trimmed()});
    return f;
}

// SaveXml_Flat takes a table, so the fields are wrapped as a grid of one row with one column per
// field.
QByteArray saveDocument(const Fields& fields)
{
    DocTable doc;
    for (const auto& [name, value] : fields) {
        doc.names << name;
        doc.values << value;
    }
    return SaveXml_Flat(doc, kTable, u"ROW"_s, &doc.names, QString());
}

// The transaction is committed only when the result is ok; on a refusal or a failed call it goes
// out of scope uncommitted.
SaveResult saveCost(qcdb::QcDatabase& db, const Fields& fields, const QString& xmlFolder)
{
    const QByteArray doc = saveDocument(fields);
    if (!xmlFolder.isEmpty()) {
        // The copy is for whoever looks into a save afterwards; the procedure takes the document itself.
        QString ignored;
        // A failed copy, such as one to a folder that does not exist, must not stop the save, so
        // its error text is dropped.
        SaveXml_WriteFile(QDir(xmlFolder).filePath(u"QCG_0008_01.xml"_s), doc, &ignored);
    }
    qcdb::WriteTransaction tx(db);
    qcdb::ProcCall call(db, kTable + u"_UDT01_SP"_s);
    call.addReturnValue();
    call.addParam(u"@MYXML"_s, qcdb::ParamType::Memo, qcdb::ParamDir::Input, int(doc.size()), doc);
    call.addOutput(u"@RS_ERROR"_s, 4);
    call.addOutput(u"@RS_MSG"_s, 1000);
    const bool ran = call.execute();
    // Both are needed: whether the call ran at all, and what the procedure reported in its return
    // value and outputs.
    const SaveResult result = saveResult::fromCall(call, ran);
    if (result.ok())
        tx.commit();
    return result;
}

namespace {

using namespace mixdesign::procs;

// Makes a new record with the site's keys and a fresh number; the row's other fields are not
// stored here but by a later update. Only the first row of the document is used.
int insertRecord(qcdb::ProcContext& ctx)
{
    const QList<qcdb::SaveRow> rows = recordsOf(ctx, u"@MYXML"_s);
    if (rows.isEmpty())
        return fail(ctx, 4001, u"등록할 자료가 없습니다."_s);
    const qcdb::SaveRow& row = rows.first();
    const QVariantList site3{row.value(u"부문코드"_s), row.value(u"SUBSITE_CD"_s), row.value(u"PRODUCT_CD"_s)};
    QString progCd = row.value(u"PROG_CD"_s).trimmed();
    if (progCd.isEmpty())
        progCd = u"QCG_0008_01"_s;
    qcdb::WriteTransaction tx(ctx.db);
    const QString code = insertNumbered(ctx.db, kTable, progCd, site3, {});
    // The code is handed out after the commit, so the caller gets it once the record is stored.
    tx.commit();
    ok(ctx);
    ctx.setOutput(u"@RS_IN_CD"_s, code);
    return 0;
}

// Two refusals are told apart: 4001 when the document has no row or no code, 4002 when the code is
// given but no such record exists. An update never creates a record.
int updateRecord(qcdb::ProcContext& ctx)
{
    const QList<qcdb::SaveRow> rows = recordsOf(ctx, u"@MYXML"_s);
    if (rows.isEmpty() || rows.first().value(u"IN_CD"_s).trimmed().isEmpty())
        return fail(ctx, 4001, u"수정할 자료의 코드가 없습니다."_s);
    const qcdb::SaveRow& row = rows.first();
    const RecordKey key = keyOf(row);
    qcdb::WriteTransaction tx(ctx.db);
    if (ctx.db.scalar(u"SELECT COUNT(*) FROM "_s + kTable + u" WHERE "_s + whereKey(), key.values).toInt() == 0)
        return fail(ctx, 4002, u"수정할 자료가 없습니다."_s);
    QStringList clearable;
    // The list is read from the table itself, so a column added later is included without a change
    // here; the key columns are kept out.
    for (const qcdb::ColumnDef& col : ctx.db.columns(kTable))
        if (!keyColumns().contains(col.name))
            clearable << col.name;
    updateColumns(ctx.db, kTable, whereKey(), key.values, row, clearable);
    tx.commit();
    return ok(ctx);
}

// A record the form made for a design and that was never saved is removed by the next opening of the form.
int deleteRecord(qcdb::ProcContext& ctx)
{
    const QVariantList key{qcdb::procArg(ctx, u"@AS_BuMunCode"_s, 0), qcdb::procArg(ctx, u"@AS_SUBSITE_CD"_s, 1),
                           qcdb::procArg(ctx, u"@AS_PRODUCT_CD"_s, 2), qcdb::procArg(ctx, u"@AS_IN_CD"_s, 3)};
    // Without this check a blank code would run the delete and end up as "not found" (4002)
    // instead of "no code given" (4001).
    if (key[3].toString().trimmed().isEmpty())
        return fail(ctx, 4001, u"삭제할 자료의 코드가 없습니다."_s);
    qcdb::WriteTransaction tx(ctx.db);
    // The number of deleted rows doubles as the test for existence, which saves a separate query.
    if (ctx.db.exec(u"DELETE FROM "_s + kTable + u" WHERE "_s + whereKey(), key) == 0)
        return fail(ctx, 4002, u"삭제할 자료가 없습니다."_s);
    tx.commit();
    return ok(ctx);
}

int listRecords(qcdb::ProcContext& ctx)
{
    auto text = [&](const QString& name, int pos) { return qcdb::procArg(ctx, name, pos).trimmed(); };
    ctx.setRows(ctx.db.select(u"SELECT * FROM "_s + kTable +
                                  u" WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? ORDER BY IN_CD"_s,
                              {text(u"BuMunCode"_s, 0), text(u"SUBSITE_CD"_s, 1), text(u"PRODUCT_CD"_s, 2)}));
    return 0;
}

// The record code is taken by name when given that way, otherwise from the first positional
// argument; the site's three values are read by name.
int readRecord(qcdb::ProcContext& ctx)
{
    const QString code = ctx.has(u"IN_CD"_s) ? ctx.text(u"IN_CD"_s) : ctx.positional(0).toString();
    ctx.setRows(ctx.db.select(u"SELECT * FROM "_s + kTable + u" WHERE "_s + whereKey(),
                              {ctx.text(u"BuMunCode"_s), ctx.text(u"SUBSITE_CD"_s), ctx.text(u"PRODUCT_CD"_s), code}));
    return 0;
}

} // namespace

// These names must match those that saveCost and recordList build from kTable. The two procedures
// registered with true are the ones that return rows.
void registerProcedures()
{
    using qcdb::ProcRegistry;
    ProcRegistry::add(kTable + u"_INS01_SP"_s, insertRecord);
    ProcRegistry::add(kTable + u"_UDT01_SP"_s, updateRecord);
    ProcRegistry::add(kTable + u"_DEL_SP"_s, deleteRecord);
    ProcRegistry::add(kTable + u"_LST01_SP"_s, listRecords, true);
    ProcRegistry::add(kTable + u"_LST02_SP"_s, readRecord, true);
}

// ---------------------------------------------------------------------------------------------------------------
// Print

QList<QPair<QString, QString>> printColumns(const QcGridModel& costs)
{
    // Each pair is the field name, which must exist in costDataSet, and the caption printed above
    // it.
    QList<QPair<QString, QString>> out;
    for (const QString& s : shownSlots(costs))
        out.append({s, mixdesign::Mix_SlotCaption(s)});
    return out;
}

// Eleven materials still print in portrait; the twelfth turns the page to landscape.
bool printPortrait(int materialCount)
{
    return materialCount <= 11;
}

// Report objects are numbered from 1, columns from 0. With 5 columns J1 to J5 are shown and J6 to
// J20 hidden, their data field emptied so that they draw no value. Materials beyond the twentieth
// are not printed, and an object the report lacks is skipped.
void printMaterials(Report& report, const QList<QPair<QString, QString>>& columns)
{
    for (int n = 1; n <= kMaterialObjects; ++n) {
        const bool used = n <= columns.size();
        if (auto* label = dynamic_cast<ReportMemo*>(report.findObject(u"J%1_LABEL"_s.arg(n)))) {
            label->visible = used;
            if (used)
                label->text = columns[n - 1].second;
        }
        if (auto* data = dynamic_cast<ReportMemo*>(report.findObject(u"J%1_DATA"_s.arg(n)))) {
            data->visible = used;
            data->dataField = used ? columns[n - 1].first : QString();
        }
    }
}

// Fits a landscape report to portrait, taking the target measures from guide objects in the report
// itself. If a guide is missing, the objects that depend on it stay where they are, but the pages
// are still turned.
void printPortraitLayout(Report& report)
{
    ReportComponent* guide = report.findObject(u"Line80"_s);
    const double width = guide ? guide->width : 0;
    if (guide) {
        for (const QString& name : {u"Line1"_s, u"Line2"_s, u"SITE_NM"_s})
            if (ReportComponent* o = report.findObject(name))
                o->width = width;
        // Sets the box flush with the right end: a guide 700 wide and a box 200 wide put its left
        // edge at 500.
        if (ReportComponent* box = report.findObject(u"KulJea_Box"_s))
            box->left = width - box->width;
    }
    if (ReportComponent* sizeGuide = report.findObject(u"FORM_SIZE80"_s))
        if (ReportComponent* o = report.findObject(u"FORM_SIZE"_s))
            o->left = sizeGuide->left;
    for (const QString& name : {u"Memo58"_s, u"Serke_Dt"_s})
        if (ReportComponent* o = report.findObject(name))
            o->visible = false;
    for (int i = 0; i < report.pageCount(); ++i) {
        ReportPage* p = report.page(i);
        // Width and height are swapped only on pages still in landscape, so a second call does not
        // turn them back.
        if (p->landscape) {
            std::swap(p->paperWidth, p->paperHeight);
            p->landscape = false;
        }
    }
}

// Compares the printed paper size with each page's orientation, so it has to run after
// printPortraitLayout when that is used.
void printPaperSize(Report& report)
{
    static const QRegularExpression size(u"(\\d+(?:\\.\\d+)?)\\s*([×*xX])\\s*(\\d+(?:\\.\\d+)?)"_s);
    for (int i = 0; i < report.pageCount(); ++i) {
        const ReportPage* p = report.page(i);
        auto* memo = dynamic_cast<ReportMemo*>(report.findObject(report.pagePrefix(i) + u"FORM_SIZE"_s));
        if (!memo)
            continue;
        const QRegularExpressionMatch m = size.match(memo->text);
        if (!m.hasMatch())
            continue;
        const double first = m.captured(1).toDouble(), second = m.captured(3).toDouble();
        // The text's first figure is the width: wider than high on a portrait page (or the other way round) is the
        // wrong way round.
        if ((first > second) == p->landscape || first == second)
            continue;
        // On a portrait page "297 x 210" becomes "210x297": the sign is kept, the blanks around it
        // are not, and text before or after the size stays untouched.
        memo->text.replace(m.capturedStart(), m.capturedLength(), m.captured(3) + m.captured(2) + m.captured(1));
    }
}

// Returns the names of the text objects the report does not have, so the caller can report them;
// those found are filled all the same.
QStringList printDesign(Report& report, const QString& serkeNo, const QString& beahapGb, const QString& bkangdoGb,
                        const QString& wcGb, const QString& serkeDt)
{
    QStringList missing;
    const QList<QPair<QString, QString>> texts{{u"Serke_No"_s, serkeNo},
                                               {u"Beahap_Gb"_s, beahapGb},
                                               {u"KESAN_Gb"_s, bkangdoGb + u"-"_s + wcGb},
                                               {u"Serke_Dt"_s, serkeDt}};
    for (const auto& [name, text] : texts) {
        if (auto* memo = dynamic_cast<ReportMemo*>(report.findObject(name)))
            memo->text = text;
        else
            missing << name;
    }
    return missing;
}

// The data set keeps a pointer to the grid and reads cells as the report asks for them, so the
// grid must outlive the data set and should not be reloaded while printing.
std::shared_ptr<ReportDataSet> costDataSet(const QcGridModel& costs)
{
    QStringList fields{u"I_NO"_s, u"SERKE_CD"_s, u"BEAHAPBI"_s};
    fields += mixdesign::Mix_SlotColumns();
    fields << u"TOTAL"_s;
    auto ds = std::make_shared<ReportDataSet>(u"frxUserDataSet1"_s, fields);
    const QcGridModel* grid = &costs;
    // Print_SkipUnchecked: past the rows whose "출력" box is not ticked.
    auto skip = [grid](ReportDataSet& d) {
        // tag is the current grid row and rangeEndCount the row just past the last, to be set by
        // the caller. With rows 1 to 4, ticks on 2 and 4 and an end of 5, the report visits 2,
        // then 4, then stops at 5. Without a "출력" column no row is printed.
        const int check = colOf(*grid, u"출력"_s);
        while (d.tag < d.rangeEndCount && !(check >= 0 && d.tag < grid->rowCount() && grid->isChecked(check, d.tag)))
            ++d.tag;
    };
    ds->onFirst = [skip](ReportDataSet& d) {
        // Row 0 is the caption row, so the data starts at 1.
        d.tag = 1;
        skip(d);
    };
    ds->onNext = [skip](ReportDataSet& d) {
        // The check keeps tag from running past the end when the report asks for another row after
        // the last.
        if (d.tag < d.rangeEndCount)
            ++d.tag;
        skip(d);
    };
    ds->onPrior = [skip](ReportDataSet& d) {
        if (d.tag > 1)
            --d.tag;
        skip(d);
    };
    ds->onCheckEOF = [](ReportDataSet& d) { return d.tag >= d.rangeEndCount; };
    ds->onGetValue = [grid](ReportDataSet& d, const QString& field) -> QVariant { return cellOf(*grid, field, d.tag); };
    return ds;
}

} // namespace mixcost
