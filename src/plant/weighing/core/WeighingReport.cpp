/*
 * Turns the stored weighings of a record into report pages made of material blocks. The record is
 * read and its weighings recomputed, then staged into one page table plus one table per block
 * position, and the data sets' callbacks hand out cells of those tables when the report asks. The
 * page set's tag is the shared cursor: the block sets use it to look up their own first and last
 * row on the current page. A template has to be loaded before anything is served;
 * loadWeighingReport does that itself, while the serve functions leave it to their caller.
 */
#include "plant/weighing/core/WeighingReport.h"

#include "plant/weighing/core/WeighingCheckRecords.h"
#include "plant/weighing/core/WeighingFills.h"
#include "qcdb/core/RowSet.h"
#include "report/core/Report.h"
#include "report/core/TaggedMemoFill.h"

namespace plant {

namespace {

using weighing::kG1;
using weighing::kS1;

// Gives the page-table column of block k counted from 0, so k = 0 is "PJ1".
// WeighingReportStage::pageCell parses the same pattern back, so the two must change together.
QString blockName(int k)
{
    return QStringLiteral("PJ") + QString::number(k + 1);
}

// The label of a slot in the material column and in the cross contents: its print symbol, else its name.
QString slotLabel(const WeighingPrintBatch& b, int slot)
{
    const QString symbol = b.analysis.slot[slot].symbol.trimmed();
    return symbol.isEmpty() ? weighing::slotName(slot) : symbol;
}

// The grading column of an aggregate slot. Under grading correction 7 it lists the cross contents of this aggregate
// against each aggregate of the other kind that the batch uses ("label:value", joined by ","); otherwise the 5 mm
// value of the aggregate (a of a fine one, b of a coarse one).
QString gradingText(const WeighingPrintBatch& b, int slot, bool cross)
{
    // aggregates holds S1-S4 in rows 0-3 and G1-G4 in rows 4-7, so subtracting kS1 gives the row
    // for both kinds only while the G slots directly follow the S slots.
    const bool fine = slot < kG1;
    const weighing::AggregateRow& row = b.aggregates[slot - kS1];
    if (!cross)
        return QStringLiteral(" ") + row.value(fine ? QStringLiteral("A") : QStringLiteral("B"));
    const int others = fine ? kG1 : kS1;
    QStringList entries;
    // The number m + 1 in SG<m+1> is the position of the other aggregate, not of the entry in the
    // list. For a fine aggregate with G1 (25G) and G3 (20G) in use, SG1 = 3 and SG3 = 5 give "
    // 25G:3,20G:5"; G2 is skipped without shifting G3.
    for (int m = 0; m < 4; ++m) {
        if (b.analysis.slot[others + m].batch.trimmed().isEmpty())
            continue;
        entries.append(slotLabel(b, others + m) + QStringLiteral(":") +
                       row.value(QStringLiteral("SG") + QString::number(m + 1)).trimmed());
    }
    return QStringLiteral(" ") + entries.join(QStringLiteral(","));
}

// A row has to have a cell for each block field from the start, because the staging assigns cells
// by BlockField index and never appends to a row.
QStringList emptyRow()
{
    QStringList row;
    for (int i = 0; i < weighingBlockFields().size(); ++i)
        row.append(QString());
    return row;
}

// Builds the state both the filled and the blank form start from: one page with no block started,
// and rowsPerBlock empty rows in each block table.
WeighingReportStage emptyStage(int blocksPerPage, int rowsPerBlock)
{
    WeighingReportStage s;
    // At least one block is forced because the staging takes the batch count modulo this number.
    // Later code must use the stage's value, not the one passed in.
    s.blocksPerPage = std::max(1, blocksPerPage);
    WeighingReportPage page;
    for (int k = 0; k < s.blocksPerPage; ++k) {
        page.first.append(QString());
        page.last.append(QString());
        page.batch.append(weighing::WeighingRow());
        QList<QStringList> rows;
        for (int r = 0; r < rowsPerBlock; ++r)
            rows.append(emptyRow());
        s.blocks.append(rows);
    }
    s.pages.append(page);
    return s;
}

} // namespace

// The order must match the BlockField enum: rows are written by that index but read by field name,
// so a swap here would move values into the wrong column without an error.
const QStringList& weighingBlockFields()
{
    static const QStringList fields = {"규격",           "배치량",       "자재구분", "표면수",
                                       "남은율및통과율", "시방배합",     "현장배합", "측정치",
                                       "오차",           "관리기준오차", "판정"};
    return fields;
}

// Looks for the marker anywhere in the formula text. stageWeighingReport makes the same test to
// choose the grading text, so both have to change together or the template and its contents would
// disagree.
QString WeighingReportLayout::templateFor(const QString& bj1) const
{
    return bj1.contains(QStringLiteral("입도보정7")) ? crossTemplateFile : templateFile;
}

QString WeighingReportStage::pageCell(int row, const QString& column) const
{
    // An out-of-range row or an unknown column yields empty text, which the block data sets read
    // as "no start" or "no end" and not as row 0.
    if (row < 0 || row >= pages.size())
        return QString();
    const WeighingReportPage& p = pages[row];
    if (column == QStringLiteral("페이지"))
        return p.page;
    if (!column.startsWith(QStringLiteral("PJ")))
        return QString();
    const bool end = column.endsWith(QStringLiteral("_END"));
    bool ok = false;
    // The 6 characters taken off are "PJ" and "_END": "PJ12_END" has 8, leaving "12" and so k =
    // 11. A name without a number fails the conversion and gives an empty cell.
    const int k = (end ? column.mid(2, column.size() - 6) : column.mid(2)).toInt(&ok) - 1;
    if (!ok || k < 0 || k >= blocksPerPage)
        return QString();
    return end ? p.last.value(k) : p.first.value(k);
}

QString WeighingReportStage::blockCell(int block, int row, const QString& field) const
{
    const int f = weighingBlockFields().indexOf(field);
    if (block < 0 || block >= blocks.size() || row < 0 || row >= blocks[block].size() || f < 0)
        return QString();
    return blocks[block][row].value(f);
}

// Walks the batches once, keeping placed as the number of weighings printed so far. Each block
// position has one table that grows over all pages; the page table only stores row numbers into
// it, so rows must be appended in page order and never removed.
WeighingReportStage stageWeighingReport(const QList<WeighingPrintBatch>& batches, const QString& bj1, int blocksPerPage,
                                        const QStringList& sizeNameColumns, const WeighingBlockHead& head)
{
    // Text of head line j: nothing past the end of the list, the whenBlank text for a blank
    // column, otherwise the value with its suffix. The suffix is not added to whenBlank.
    const auto headText = [](const WeighingPrintBatch& b, const QList<WeighingHeadLine>& lines, int j) {
        if (j >= lines.size())
            return QString();
        const WeighingHeadLine& line = lines[j];
        const QString v = b.row.value(line.column).trimmed();
        return v.isEmpty() ? line.whenBlank : v + line.suffix;
    };
    WeighingReportStage s = emptyStage(blocksPerPage, 1);
    const int n = s.blocksPerPage;
    const bool cross = bj1.contains(QStringLiteral("입도보정7"));
    int placed = 0;
    for (const WeighingPrintBatch& b : batches) {
        // A batch that passes this test has at least one slot that gets a row below, so every
        // counted weighing sets the start of its block.
        bool anyMix = false;
        for (const weighing::AnalysisColumn& slot : b.analysis.slot)
            anyMix = anyMix || !slot.batch.trimmed().isEmpty();
        if (!anyMix)
            continue; // a weighing without a mix is neither printed nor counted

        // Opens a page only when another weighing really needs it, so a full last page is not
        // followed by an empty one. With n = 4 new pages open at placed = 4, 8 and so on; the
        // first page already exists.
        if (placed > 0 && placed % n == 0) {
            WeighingReportPage page;
            for (int k = 0; k < n; ++k) {
                page.first.append(QString());
                page.last.append(QString());
                page.batch.append(weighing::WeighingRow());
            }
            s.pages.append(page);
        }
        // Must run before the increment, as the page cell is the 0-based index of the last batch
        // on the page.
        s.pages.last().page = QString::number(placed);
        ++placed;
        // The increment has already happened, so the fifth weighing with n = 4 has placed = 5 and
        // goes to block (5 - 1) % 4 = 0.
        const int t = (placed - 1) % n;
        QList<QStringList>& table = s.blocks[t];

        int j = 0;
        for (int slot = 0; slot < weighing::kSlotCount; ++slot) {
            const weighing::AnalysisColumn& cell = b.analysis.slot[slot];
            if (cell.batch.trimmed().isEmpty() && cell.field.trimmed().isEmpty())
                continue;
            if (j == 0) {
                // The first row of a page's block: on the first page the row every table starts with; later a new
                // one, which also closes this table's block on the page before.
                if (placed > n)
                    table.append(emptyRow());
                // The new row is already in the table, so size - 2 is the last row of the weighing
                // before it. If block 1 held rows 0-5 on the first page, the size is now 7: that
                // page ends at 5 and this one starts at 6.
                if (s.pages.size() > 1)
                    s.pages[s.pages.size() - 2].last[t] = QString::number(table.size() - 2);
                s.pages.last().first[t] = QString::number(table.size() - 1);
                s.pages.last().batch[t] = b.row;
            } else {
                table.append(emptyRow());
            }
            QStringList& row = table.last();
            // A member's own head lines replace the family's lines completely, even where an own
            // line comes out empty. Lines beyond the number of material rows are not printed,
            // since only slots create rows.
            if (!head.sizeName.isEmpty())
                row[BlockField::SizeName] = headText(b, head.sizeName, j);
            else if (j < sizeNameColumns.size())
                row[BlockField::SizeName] = b.row.value(sizeNameColumns[j]).trimmed();
            if (!head.volume.isEmpty()) {
                row[BlockField::Volume] = headText(b, head.volume, j);
            } else if (j == 0) {
                const QString m3 = b.row.value(QStringLiteral("M3")).trimmed();
                row[BlockField::Volume] = m3.isEmpty() ? QStringLiteral("1㎥") : m3 + QStringLiteral("㎥");
            }
            row[BlockField::Material] = QStringLiteral(" ") + slotLabel(b, slot);
            // Only the aggregate slots have a row in aggregates; for any other slot the index
            // below would fall outside it.
            if (slot >= kS1 && slot < kG1 + 4) {
                row[BlockField::Grading] = gradingText(b, slot, cross);
                row[BlockField::Moisture] = QStringLiteral(" ") + b.aggregates[slot - kS1].value(QStringLiteral("C"));
            }
            const QString gap = QStringLiteral(" ");
            row[BlockField::PerM3] = cell.perM3.trimmed() + gap;
            row[BlockField::FieldMix] = cell.field.trimmed() + gap;
            row[BlockField::Measured] = cell.measured.trimmed() + gap;
            row[BlockField::Error] = cell.error.trimmed() + gap;
            row[BlockField::Tolerance] = cell.tolerance.trimmed() + gap;
            row[BlockField::Verdict] = cell.verdict.trimmed() + gap;
            ++j;
        }
    }
    return s;
}

// Each block starts at row 0 and has no end set, so all ten rows are shown. Without the "0" the
// block sets would treat the blocks as empty.
WeighingReportStage blankWeighingReport(int blocksPerPage)
{
    WeighingReportStage s = emptyStage(blocksPerPage, 10);
    for (int k = 0; k < s.blocksPerPage; ++k)
        s.pages[0].first[k] = QStringLiteral("0");
    return s;
}

// The callbacks share ownership of the stage and the block sets also hold the page set, so both
// live as long as the data sets do, whatever the caller releases.
void attachWeighingDataSets(Report& report, std::shared_ptr<const WeighingReportStage> stage,
                            const WeighingReportLayout& layout, const QString& remarks)
{
    auto master =
        std::make_shared<ReportDataSet>(layout.dataSetStem + QStringLiteral("_MasterDS"), QStringList{"페이지"});
    master->rangeEndCount = int(stage->pages.size());
    master->onGetValue = [stage](ReportDataSet& d, const QString& field) -> QVariant {
        return stage->pageCell(d.tag, field);
    };
    report.addDataSet(master);

    // The block count comes from the stage, not from the layout, because the tables were sized
    // with the stage's corrected number.
    for (int k = 0; k < stage->blocksPerPage; ++k) {
        auto block = std::make_shared<ReportDataSet>(layout.dataSetStem + QString::number(k + 1) + QStringLiteral("회"),
                                                     weighingBlockFields());
        block->rangeEndCount = int(stage->blocks[k].size());
        const QString start = blockName(k);
        const QString end = start + QStringLiteral("_END");
        // A block starts where the current page's row says and, on a page that a later page continues, stops at its
        // last row; without a start the block is empty on that page.
        block->onFirst = [stage, master, start](ReportDataSet& d) {
            // A tag equal to rangeEndCount is one past the last row, which marks the set as
            // finished before it yields anything.
            const QString first = stage->pageCell(master->tag, start);
            d.tag = first.isEmpty() ? d.rangeEndCount : first.toInt();
        };
        block->onNext = [stage, master, end](ReportDataSet& d) {
            ++d.tag;
            // The end row itself is still printed: with an end of 5 the tag may reach 5, and
            // stepping to 6 jumps to the end so that rows of a later page do not appear here.
            const QString last = stage->pageCell(master->tag, end);
            if (!last.isEmpty() && last.toInt() < d.tag)
                d.tag = d.rangeEndCount;
        };
        block->onPrior = [](ReportDataSet& d) {
            if (d.tag > 1)
                --d.tag;
        };
        block->onGetValue = [stage, k](ReportDataSet& d, const QString& field) -> QVariant {
            return stage->blockCell(k, d.tag, field);
        };
        report.addDataSet(block);
    }

    auto memo =
        std::make_shared<ReportDataSet>(layout.dataSetStem + QStringLiteral("_SPMEMODataSet"), QStringList{"spmemo"});
    memo->rangeEndCount = 1;
    memo->onGetValue = [remarks](ReportDataSet&, const QString&) -> QVariant { return remarks; };
    report.addDataSet(memo);
}

void fillWeighingHeader(Report& report, const QHash<QString, QString>& header)
{
    TaggedMemoFill fill;
    // A column the header lacks is answered with empty text, not with nullopt, so it counts as
    // resolved.
    fill.grid(QStringLiteral("A_GR"), [&header](const QString& column, const QString&) -> std::optional<QString> {
        return header.value(column.toUpper());
    });
    fill.fill(report, TaggedMemoFill::Unresolved::Keep);
}

WeighingReportRecord readWeighingReportRecord(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                              const QString& productCd, const QString& inCd, WeighingSetups* setups,
                                              const WeighingTables& tables, bool perCubicMetre)
{
    WeighingReportRecord record;
    const qcdb::RowSet head = weighingCheckHeader(db, inCd, tables);
    if (!head.isEmpty()) {
        for (int c = 0; c < head.columns.size(); ++c)
            record.header.insert(head.columns[c].toUpper(), head.text(0, c));
        // MER_NM stands in only when the header has no INSPTER column at all; an INSPTER that is
        // present but empty stays empty.
        QString inspter = record.header.value(QStringLiteral("INSPTER"));
        if (!record.header.contains(QStringLiteral("INSPTER")))
            inspter = record.header.value(QStringLiteral("MER_NM"));
        const QString merCd = record.header.value(QStringLiteral("MER_CD"));
        record.header.insert(QStringLiteral("관리자"),
                             (inspter + merCd).trimmed().isEmpty() ? QString() : inspter + "/" + merCd);
        record.header.insert(QStringLiteral("OPTION_SERKE_NO"), record.header.value(QStringLiteral("SERKE_NO")));
        record.remarks = record.header.value(QStringLiteral("SPMEMO"));
    }

    // Without a header this is empty, and the setup and rows are still read.
    const QString optionCd = record.header.value(QStringLiteral("OPTION_CD"));
    weighing::WeighingSetup local;
    const weighing::WeighingSetup* setup = nullptr;
    // The map is keyed by OPTION_CD alone, so one map may serve only records of the same
    // department, site and product.
    if (setups) {
        auto it = setups->find(optionCd);
        if (it == setups->end())
            it = setups->insert(optionCd, weighing::Weighing_Setup(db, buMunCode, subsiteCd, productCd, optionCd));
        // Set on every call, also for a setup found in the map, because an earlier record may have
        // used the other rule.
        it->perCubicMetre = perCubicMetre;
        setup = &*it;
    } else {
        local = weighing::Weighing_Setup(db, buMunCode, subsiteCd, productCd, optionCd);
        local.perCubicMetre = perCubicMetre;
        setup = &local;
    }
    record.bj1 = setup->options.bj1();

    const qcdb::RowSet rows = weighingCheckRows(db, buMunCode, subsiteCd, inCd, tables);
    const int beahapbi = rows.indexOf(QStringLiteral("BEAHAPBI"));
    for (int r = 0; r < rows.size(); ++r) {
        WeighingPrintBatch b;
        for (int c = 0; c < rows.columns.size(); ++c)
            b.row.set(rows.columns[c], weighing::loadedCellText(rows.columns[c], rows.text(r, c)));
        // Has to follow the column loop, so that the unconverted BEAHAPBI text is what finally
        // stands under this name.
        if (beahapbi >= 0)
            b.row.set(QStringLiteral("배합비"), rows.text(r, beahapbi));
        // A weighing that stops at a cell holding no number prints what was computed up to it, as the screen shows.
        weighing::Weighing_Recompute(*setup, r + 1, b.row, b.aggregates, b.analysis);
        record.batches.append(std::move(b));
    }
    return record;
}

bool loadWeighingReport(Report& report, const QString& dir, const WeighingReportLayout& layout,
                        const WeighingReportRecord* record, const QString& blankBj1)
{
    report.clear();
    // dir and the file name are joined as they are, so dir must end with a separator.
    const QString file = layout.templateFor(record ? record->bj1 : blankBj1);
    if (!report.loadFromFile(dir + file))
        return false;
    if (!record) {
        serveBlankWeighingReport(report, layout);
        return true;
    }
    serveWeighingReport(report, layout, *record);
    return true;
}

void serveWeighingReport(Report& report, const WeighingReportLayout& layout, const WeighingReportRecord& record)
{
    attachWeighingDataSets(
        report,
        std::make_shared<WeighingReportStage>(stageWeighingReport(
            record.batches, record.bj1, layout.blocksPerPage,
            {QStringLiteral("배합비"), QStringLiteral("INSPT_TIME"), QStringLiteral("REMARK")}, layout.blockHead)),
        layout, record.remarks);
    fillWeighingHeader(report, record.header);
}

void serveBlankWeighingReport(Report& report, const WeighingReportLayout& layout)
{
    attachWeighingDataSets(report, std::make_shared<WeighingReportStage>(blankWeighingReport(layout.blocksPerPage)),
                           layout, QString());
}

void fillWeighingCheckReport(Report& report, qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                             const QString& productCd, const QString& inCd, const WeighingReportLayout& layout)
{
    serveWeighingReport(report, layout,
                        readWeighingReportRecord(db, buMunCode, subsiteCd, productCd, inCd, nullptr, layout.tables));
}

} // namespace plant
