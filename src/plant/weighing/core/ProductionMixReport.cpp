/*
 * Prints production mix records by writing values into named objects of a loaded report template.
 * The staged record is first turned into plain page and block structures, which are checked for
 * too many materials before the report is touched; then each page is written to the template page
 * itself or to a copy of it. Problems come back from the helpers as texts, and
 * serveProductionMixReport() turns them into thrown errors. The blank form uses the same layout
 * settings but bypasses the page structures.
 */
#include "plant/weighing/core/ProductionMixReport.h"

#include "plant/weighing/core/ProductionMix.h"
#include "plant/weighing/core/WeighingReport.h"
#include "qcdb/core/DbError.h"
#include "report/core/Report.h"
#include "report/core/ReportObjects.h"
#include "report/core/ReportServices.h"

using namespace Qt::StringLiterals;

namespace plant {

namespace {

// The objects of a material column from top to bottom and the block field each takes.
const std::array<std::pair<const char*, int>, 6> kFigureObjects = {{{"S", BlockField::PerM3},
                                                                    {"H", BlockField::FieldMix},
                                                                    {"W", BlockField::Measured},
                                                                    {"MP", BlockField::Tolerance},
                                                                    {"P", BlockField::Error},
                                                                    {"D", BlockField::Verdict}}};

// Both indexes are 0-based and become 1-based in the template's names: kind "S" with b = 0 and k =
// 2 gives "S1_3".
QString objectName(const char* kind, int b, int k)
{
    return QString::fromLatin1(kind) + QString::number(b + 1) + u'_' + QString::number(k + 1);
}

} // namespace

WeighingReportLayout productionMixReportLayout()
{
    WeighingReportLayout l;
    l.blocksPerPage = kProductionMixBlocks;
    l.dataSetStem = u"동화중"_s;
    l.templateFile = u"레미콘제품생산배합량검사.fr3"_s;
    // Both file names point to one template, so it makes no difference which of them is taken.
    l.crossTemplateFile = l.templateFile;
    l.printName = u"레미콘제품생산배합량검사"_s;
    return l;
}

QList<ProductionMixPage> productionMixPages(const WeighingReportStage& stage)
{
    QList<ProductionMixPage> pages;
    for (int p = 0; p < stage.pages.size(); ++p) {
        const WeighingReportPage& row = stage.pages[p];
        ProductionMixPage page;
        for (int b = 0; b < kProductionMixBlocks && b < stage.blocks.size(); ++b) {
            const QString first = row.first.value(b);
            // No first row means no batch in this place: the block keeps shown = false, and its
            // bands are hidden when the page is filled.
            if (first.isEmpty())
                continue;
            ProductionMixBlock& block = page.blocks[b];
            block.shown = true;
            const QList<QStringList>& table = stage.blocks[b];
            const QString last = row.last.value(b);
            const int from = first.toInt();
            // Both ends are inclusive, 0-based row numbers in the block's table: first "4" and
            // last "7" give four material columns. An empty last takes the rest of the table, and
            // the loop also stops at the table's end if last lies beyond it.
            const int to = last.isEmpty() ? int(table.size()) - 1 : last.toInt();
            for (int r = from; r <= to && r < table.size(); ++r)
                block.materials << table[r];
            const weighing::WeighingRow batch = row.batch.value(b);
            block.cycle = batch.value(u"ORD_DT_CYCLE"_s).trimmed();
            block.heading = {u"  호  칭 : "_s + batch.value(u"배합비"_s).trimmed() + u"   출하일자 : "_s +
                                 batch.value(u"ORD_DT"_s).trimmed(),
                             u"  현장명 : "_s + batch.value(u"FILD_NM"_s).trimmed()};
        }
        pages << page;
    }
    return pages;
}

ColumnPlace productionMixColumn(int k, int n)
{
    if (n <= 0 || k >= n)
        return {};
    // With n = 4 each column is 3.75 cm wide and the left edges are 2.7, 6.45, 10.2 and 13.95 cm.
    // The last width is what remains up to 17.7 cm, so rounding does not move the right edge.
    const double w = 15.0 / n;
    if (k == n - 1)
        return {2.7 + k * w, 17.7 - 2.7 - (n - 1) * w};
    return {2.7 + k * w, w};
}

QString productionMixOverflow(const QList<ProductionMixPage>& pages)
{
    // Fifteen materials still fit; a sixteenth produces the message. The batch is named by the
    // SizeName field of its first two material rows.
    for (const ProductionMixPage& page : pages)
        for (const ProductionMixBlock& block : page.blocks)
            if (block.materials.size() > kProductionMixColumns)
                return u"배치 %1 (%2)의 출력 자재가 %3개로, 한 블록에 들어가는 %4개를 넘습니다. 출력하지 않습니다."_s
                    .arg(block.materials.first().value(BlockField::SizeName),
                         block.materials.value(1).value(BlockField::SizeName))
                    .arg(block.materials.size())
                    .arg(kProductionMixColumns);
    return QString();
}

QString fillProductionMixPage(Report& report, const QString& prefix, const ProductionMixPage& page,
                              const QHash<QString, QString>& header, const QString& remarks)
{
    // Every object is looked up first: a template that lacks one is named and left untouched.
    QHash<QString, ReportComponent*> at;
    // Finds the object under its prefixed name but files it under the plain one, so the code below
    // is the same for each page copy.
    auto need = [&](const QString& name) -> bool {
        ReportComponent* c = report.findObject(prefix + name);
        if (!c)
            return false;
        at.insert(name, c);
        return true;
    };
    // This comes to 346 names: for each of the three blocks 8 bands, 2 heading memos and 15
    // columns of 7 memos, plus the remarks memo.
    QStringList names;
    for (int b = 0; b < kProductionMixBlocks; ++b) {
        for (int i = 1; i <= 8; ++i)
            names << u"Band%1_%2"_s.arg(b + 1).arg(i);
        names << u"ORD_DT_CYCLE_%1_1"_s.arg(b + 1) << u"ORD_DT_CYCLE_%1_2"_s.arg(b + 1);
        for (int k = 0; k < kProductionMixColumns; ++k) {
            names << objectName("T", b, k);
            for (const auto& [kind, field] : kFigureObjects)
                names << objectName(kind, b, k);
        }
    }
    names << u"SP_MEMO"_s;
    for (const QString& n : names)
        if (!need(n))
            return n;

    for (int b = 0; b < kProductionMixBlocks; ++b) {
        const ProductionMixBlock& block = page.blocks[b];
        for (int i = 1; i <= 8; ++i)
            at[u"Band%1_%2"_s.arg(b + 1).arg(i)]->visible = block.shown;
        if (!block.shown)
            continue;
        // The cast is unchecked, so the template must hold memos under the names passed here.
        auto memo = [&](const QString& name) { return static_cast<ReportMemo*>(at[name]); };
        ReportMemo* cycle = memo(u"ORD_DT_CYCLE_%1_1"_s.arg(b + 1));
        // Added to the lines the template already has, as the figures below are, while the heading
        // and designation memos are emptied first. Filling the same page twice would therefore
        // repeat these lines.
        cycle->addLine(block.cycle);
        ReportMemo* heading = memo(u"ORD_DT_CYCLE_%1_2"_s.arg(b + 1));
        heading->clearLines();
        for (const QString& line : block.heading)
            heading->addLine(line);
        const int n = int(block.materials.size());
        for (int k = 0; k < kProductionMixColumns; ++k) {
            const ColumnPlace place = productionMixColumn(k, n);
            QList<ReportMemo*> column = {memo(objectName("T", b, k))};
            for (const auto& [kind, field] : kFigureObjects)
                column << memo(objectName(kind, b, k));
            for (ReportMemo* m : column) {
                m->width = place.width * fr1cm;
                // The first column keeps the template's left edge. Columns from n on are not moved
                // either; they get width 0 and lose their frame.
                if (k > 0 && k < n)
                    m->left = place.left * fr1cm;
                m->frame.sides = k < n ? FrameRight : FrameNone;
            }
            if (k >= n)
                continue;
            const QStringList& row = block.materials[k];
            column[0]->clearLines();
            column[0]->text = row.value(BlockField::Material);
            for (int i = 0; i < int(kFigureObjects.size()); ++i)
                column[i + 1]->addLine(row.value(kFigureObjects[i].second));
        }
    }
    fillWeighingHeader(report, header);
    if (!remarks.trimmed().isEmpty())
        static_cast<ReportMemo*>(at[u"SP_MEMO"_s])->text = remarks;
    return QString();
}

void serveProductionMixReport(Report& report, const WeighingReportRecord& record)
{
    const WeighingReportStage stage =
        stageWeighingReport(record.batches, record.bj1, kProductionMixBlocks, {u"배합비"_s, u"ORD_DT"_s, u"FILD_NM"_s});
    const QList<ProductionMixPage> pages = productionMixPages(stage);
    // Checked before the report is changed, so a batch that does not fit leaves the template as
    // loaded.
    const QString overflow = productionMixOverflow(pages);
    if (!overflow.isEmpty())
        throw qcdb::DbError(overflow);
    // The data sets as well, for a template that reads them.
    attachWeighingDataSets(report, std::make_shared<WeighingReportStage>(stage), productionMixReportLayout(),
                           record.remarks);
    if (report.pageCount() == 0)
        throw qcdb::DbError(u"출력양식에 페이지가 없습니다."_s);
    auto failed = [](const QString& object) {
        return qcdb::DbError(u"출력양식에 \"%1\" 항목이 없습니다. 출력하지 않습니다."_s.arg(object));
    };
    if (pages.size() == 1) {
        const QString missing = fillProductionMixPage(report, QString(), pages.first(), record.header, record.remarks);
        if (!missing.isEmpty())
            throw failed(missing);
        return;
    }
    // The copies are taken while the template page is still unfilled; it stays in place until they
    // are done and is then removed. As the copies are alike, a missing object is already reported
    // at the first one.
    const QList<ReportPage*> copies = Report_ClonePage(report, *report.page(0), int(pages.size()));
    for (int p = 0; p < pages.size(); ++p) {
        const QString prefix = report.pagePrefix(report.pageIndex(copies[p]));
        const QString missing = fillProductionMixPage(report, prefix, pages[p], record.header, record.remarks);
        if (!missing.isEmpty())
            throw failed(missing);
    }
    report.removePage(0);
}

void fillProductionMixReport(Report& report, qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                             const QString& productCd, const QString& inCd)
{
    // The record is read in full before the call, so a database error leaves the report unchanged.
    serveProductionMixReport(report, readWeighingReportRecord(db, buMunCode, subsiteCd, productCd, inCd, nullptr,
                                                              productionMixTables(), true));
}

void fillBlankProductionMixReport(Report& report)
{
    serveBlankWeighingReport(report, productionMixReportLayout());
}

} // namespace plant
