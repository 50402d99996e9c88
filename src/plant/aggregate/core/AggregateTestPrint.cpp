/*
 * Turns an aggregate test record into report pages: the print kind picks the template, the
 * record's rows and the sieve list become print grids, and these feed the report's data sets and
 * memos. The report handed to a fill must already hold the template that reportFile names, since
 * the fills only trim, copy and extend it. recordFill also needs grids that fillGrids has filled
 * from the same rows. externalFill comes last because it touches only the pages present when it
 * runs. Both fills carry on past a template that fails to load and return its path.
 */
#include "plant/aggregate/core/AggregateTestPrint.h"

#include "framework/core/GridAccess.h"
#include "framework/core/SiteConfig.h"
#include "framework/quality/core/GradingCurve.h"
#include "framework/quality/core/SieveAnalysis.h"
#include "lookups/core/PrintLayouts.h"
#include "plant/aggregate/core/AggregateTestSave.h"
#include "report/core/Report.h"
#include "report/core/ReportDataSet.h"
#include "report/core/ReportServices.h"
#include "report/core/TaggedMemoFill.h"
#include "widgets/core/QcGridModel.h"

#include <QPainter>
#include <QPicture>

using namespace Qt::StringLiterals;

namespace aggregatePrint {

namespace {

const QString kPairedTemplate = u"공정골재입도시험.fr3"_s;
const QString kSingleTemplate = u"공정골재입도시험낱장.fr3"_s;

// The combined kind answers true here and in singleKind, so its print goes through both the paired
// and the single branches of the fills.
bool pairedKind(const QString& kind)
{
    return kind == kKindGrading || kind == kKindAll;
}
bool singleKind(const QString& kind)
{
    return kind == kKindSingle || kind == kKindAll;
}

// Any method not matched by name, an empty one included, gets the mass template, so a file name
// always comes back.
QString moistureTemplate(const QString& sMethod)
{
    if (sMethod == u"용적법")
        return u"공정골재입도및표면수_용적.fr3"_s;
    if (sMethod == u"신속측정법")
        return u"공정골재입도및표면수_신속수분.fr3"_s;
    if (sMethod == u"함수율측정법")
        return u"공정골재입도및표면수_잔골재함수율측정.fr3"_s;
    return u"공정골재입도및표면수_질량.fr3"_s;
}

// The bands are detached from their parents, so a page must be trimmed before it is cloned for the
// copies to lack them too. A name the template doesn't have is skipped.
void removeBands(Report& report, std::initializer_list<const char*> names)
{
    for (const char* n : names) {
        ReportBand* band = report.findBand(QString::fromUtf8(n));
        if (band && band->parent())
            band->parent()->takeChild(band);
    }
}

// The moisture page keeps the coarse section of the record's coarse method.
void removeCoarseSection(Report& report, const QString& gMethod)
{
    // The two coarse sections exclude each other: this one method keeps section 4, while any other
    // value, even an empty one, keeps section 3.
    if (gMethod == u"함수율측정법")
        removeBands(report, {"Header3", "DetailData3"});
    else
        removeBands(report, {"Header4", "DetailData4"});
}

// Loads a template; a missing one is added to the list of those not found and leaves the report empty.
bool loadTemplate(Report& report, const QString& dir, const QString& file, QStringList& missing)
{
    // Clearing first lets one scratch report serve several templates in turn without keeping pages
    // of the previous one.
    report.clear();
    // Directory and file name are joined as they are, so the directory must end with its
    // separator.
    if (report.loadFromFile(dir + file))
        return true;
    missing << dir + file;
    return false;
}

// Cloned pages repeat the template's object names; the page prefix tells the copies apart.
ReportComponent* pageObject(const Report& report, int page, const QString& name)
{
    return report.findObject(report.pagePrefix(page) + name);
}

// The grading curve in a page's picture: a drawing, scaled into the template's box with its proportions, so the
// sheet keeps its layout on A4 and the curve prints sharp at any size.
void putCurve(Report& report, int page, const QPicture& curve)
{
    // A page without a picture of this name is left as it is.
    if (auto* pic = dynamic_cast<ReportPicture*>(pageObject(report, page, u"Picture1"_s)))
        pic->setDrawing(curve, AggregatePrint_CurveSize());
}

void attachDataSets(Report& report, const AggregatePrintGrids& grids)
{
    // Sets from an earlier fill are dropped, so the report reads only the grids given now.
    report.clearDataSets();
    for (auto& ds : AggregatePrint_DataSets(grids))
        report.addDataSet(ds);
}

// The program-filled memos of one page: header cells (A_GR) and, with a page grid, its cells (IPDO_GR; a sieve name
// prints without its bracketed alias). Memos of other grids keep their template text.
void fillPageMemos(Report& report, int page, const AggregateTestPrint& record, const QcGridModel* ipdo)
{
    // Callers pass pageCount() - 1 for the last page, which is -1 on an empty report; the check
    // turns that into a no-op.
    if (page < 0 || page >= report.pageCount())
        return;
    TaggedMemoFill fill;
    // The header is addressed by column name alone, so the row part of the tag is ignored.
    fill.grid(u"A_GR"_s, [&record](const QString& col, const QString&) { return std::optional(record.header(col)); });
    if (ipdo)
        fill.grid(u"IPDO_GR"_s, [ipdo](const QString& col, const QString& row) {
            QString text = ipdo->cellText(Grid_ColByName(*ipdo, col), Grid_RowByName(*ipdo, row));
            // Only sieve name columns are cut, at the first bracket: "2.5mm(A)" prints as "2.5mm",
            // and a name without a bracket prints whole.
            if (col.contains(u"체크기")) {
                const qsizetype bracket = text.indexOf(u'(');
                if (bracket >= 0)
                    text.truncate(bracket);
            }
            return std::optional(text);
        });
    fill.fill(*report.page(page), TaggedMemoFill::Unresolved::Keep);
}

} // namespace

// The header reader keeps a reference to the grid, so the record must not outlive it, and header
// memos show the cells as they stand at fill time. The two methods and the remarks are copied now.
AggregateTestPrint recordOf(QcGridModel& header, const QString& kind, const QString& reportDir, const QString& remarks)
{
    AggregateTestPrint record;
    record.kind = kind;
    record.reportDir = reportDir;
    record.sMethod = Grid_GetNamed(header, u"S_WMETHOD"_s);
    record.gMethod = Grid_GetNamed(header, u"G_WMETHOD"_s);
    record.header = [&header](const QString& name) { return Grid_GetNamed(header, name); };
    record.remarks = remarks;
    return record;
}

// The option's value is returned unchecked; one that matches no kind gets an empty file name from
// reportFile.
QString siteKind(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd)
{
    return SiteConfig_GetOn(db, buMunCode, subsiteCd, u"0000000250"_s, QString(), QString());
}

// Only the exact value "Y" shows the box; an empty or different value hides it.
bool siteApprovalBox(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd)
{
    return SiteConfig_GetOn(db, buMunCode, subsiteCd, u"0000000260"_s, QString(), QString()) == u"Y";
}

// The combined kind gets the paired template, as pairedKind is asked first; the fills add its
// moisture and single pages. An unknown kind gives an empty name.
QString reportFile(const QString& kind, const QString& sMethod)
{
    if (pairedKind(kind))
        return kPairedTemplate;
    if (kind == kKindSingle)
        return kSingleTemplate;
    if (kind == kKindBoth || kind == kKindMoisture)
        return moistureTemplate(sMethod);
    return QString();
}

// Gathers the rows, sieves and option reader into one input, then fills the print grids and sorts
// them. Sorting has to follow the filling, as it works on the finished grids.
void fillGrids(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, const QString& inCd,
               const AggregateTestPrint& record, const QcGridModel& rows, const QcGridModel& sieveList,
               const std::function<QString(const QString& cfgCd, const QString& itemCd)>& option,
               AggregatePrintGrids& out)
{
    AggregatePrintInput in;
    in.inCd = inCd;
    in.sMethod = record.sMethod;
    in.gMethod = record.gMethod;
    QStringList items;
    // Row 0 holds the captions, so data starts at 1; a grid with captions only gives no rows and
    // no items.
    for (int r = 1; r < rows.rowCount(); ++r) {
        in.rows << AggregateTest_Row(rows, r);
        items << Grid_GetCellByCol(rows, u"ITEM_CD"_s, r);
    }
    // The sieve list lies on its side: one column a sieve, with the attributes found by row name.
    for (int c = 1; c < sieveList.colCount(); ++c) {
        auto at = [&](const char* row) {
            return sieveList.cellText(c, Grid_RowByName(sieveList, QString::fromUtf8(row)));
        };
        in.sieves << AggregatePrintSieve{at("SIEVE_CD"), at("SIEVE_NM"), at("ORDNO"), at("LOGNO"),
                                         at("GUP"),      at("GDOWN"),    at("JORIP")};
    }
    // The cache is shared through a pointer because copying a std::function copies what it
    // captured; this way all copies use one table. An option is then asked once for each pair of
    // option and item, keyed like "0000000002|A".
    auto cache = std::make_shared<QHash<QString, QString>>();
    in.option = [option, cache](const QString& cfg, const QString& item) {
        const QString key = cfg + u'|' + item;
        auto it = cache->constFind(key);
        if (it == cache->constEnd())
            it = cache->insert(key, option(cfg, item));
        return *it;
    };
    in.sievesInUse = AggregatePrint_SievesInUse(db, buMunCode, subsiteCd, items);
    AggregatePrint_Fill(in, out);
    AggregatePrint_Sort(out);
}

// Prepares the empty form: the grids are blanked before the data sets are built from them. For the
// combined kind the moisture and single pages are appended behind the paired page, and a template
// that doesn't load costs only its own page.
QStringList blankFill(Report& report, const AggregateTestPrint& record, AggregatePrintGrids& grids, bool approvalBox,
                      const QcGridModel& sieveGrid)
{
    QStringList missing;
    AggregatePrint_Blank(grids);
    attachDataSets(report, grids);
    const QString& kind = record.kind;
    if (kind == kKindAll) {
        Report scratch;
        if (loadTemplate(scratch, record.reportDir, moistureTemplate(record.sMethod), missing) &&
            scratch.pageCount() > 0)
            Report_ClonePage(report, *scratch.page(0), 1);
        if (loadTemplate(scratch, record.reportDir, kSingleTemplate, missing) && scratch.pageCount() > 0)
            Report_ClonePage(report, *scratch.page(0), 1);
    } else if (kind == kKindBoth) {
        removeCoarseSection(report, record.gMethod);
    } else if (kind == kKindMoisture) {
        // The moisture kind uses the same template as the kind with both parts, so its grading
        // bands are taken out.
        removeBands(report, {"Header1", "DetailData1"});
    }
    for (int p = 0; p < report.pageCount(); ++p)
        if (ReportComponent* k = pageObject(report, p, u"KulJea_Box"_s))
            k->visible = approvalBox;
    // The single sheet is appended last in the combined kind and is the sole template otherwise,
    // so the empty curve frame goes on the last page.
    if (singleKind(kind) && report.pageCount() > 0) {
        GradingCurveArgs args = GradingCurveArgs::report();
        args.blank = true;
        QPicture frame;
        {
            // The inner block ends the painter before the picture is used; a QPicture is complete
            // only once its painter has finished.
            QPainter p(&frame);
            GradingCurve_Draw(p, sieveGrid, SieveGridNames::processNames(), args);
        }
        putCurve(report, report.pageCount() - 1, frame);
    }
    return missing;
}

// Builds the filled print in page order: paired sheets, moisture page, single sheets, then the
// special remark over all of them. A blank remark leaves the template's memo text alone. The
// grids' pairs must be set, and the rows must be those the grids were filled from, since the sheet
// count comes from the rows and the contents from the pairs.
QStringList recordFill(Report& report, const AggregateTestPrint& record, const AggregatePrintGrids& grids,
                       const QcGridModel& rows)
{
    QStringList missing;
    const QString& kind = record.kind;
    attachDataSets(report, grids);
    const int graded = AggregatePrint_GradedCount(AggregateTest_Rows(rows));
    const QcGridModel& pairs = *grids.pairs;
    QcGridModel ipdo;
    Report scratch;

    if (kind == kKindBoth) {
        removeCoarseSection(report, record.gMethod);
    } else if (kind == kKindMoisture) {
        removeCoarseSection(report, record.gMethod);
        removeBands(report, {"Header1", "DetailData1"});
    }

    // Paired grading sheets: four aggregates to a page.
    const int pages = (graded + 3) / 4;
    if (pairedKind(kind)) {
        IpdoGrid_Paired(ipdo);
        // With nothing graded, the paired template page would print unfilled, so the combined kind
        // drops it.
        if (kind == kKindAll && pages == 0 && report.pageCount() > 0)
            report.removePage(0);
        // The page is cloned before any memo is filled, because the copies need the template's
        // tags intact. Five graded aggregates give (5 + 3) / 4 = 2 pages, so one copy is added.
        if (pages > 0 && report.pageCount() > 0) {
            Report_ClonePage(report, *report.page(0), pages - 1);
            for (int p = 1; p <= pages; ++p) {
                IpdoGrid_FillPage(ipdo, pairs, p);
                fillPageMemos(report, p - 1, record, &ipdo);
            }
        }
    }
    // The moisture page of "전체" follows the grading sheets (or is the report when there are none).
    if (kind == kKindAll) {
        const QString moisture = moistureTemplate(record.sMethod);
        if (pages > 0) {
            if (loadTemplate(scratch, record.reportDir, moisture, missing) && scratch.pageCount() > 0) {
                // The section is removed in the scratch report first, so the page is cloned
                // already trimmed.
                removeCoarseSection(scratch, record.gMethod);
                Report_ClonePage(report, *scratch.page(0), 1);
            }
        } else if (loadTemplate(report, record.reportDir, moisture, missing)) {
            removeCoarseSection(report, record.gMethod);
        }
    }
    // This must run before the single sheets are appended, while the moisture page is still the
    // last one.
    if (kind == kKindAll || kind == kKindBoth || kind == kKindMoisture)
        fillPageMemos(report, report.pageCount() - 1, record, nullptr);

    // Single sheets: one aggregate to a page with its curve and remark.
    if (singleKind(kind)) {
        IpdoGrid_Single(ipdo);
        int first = 0;
        if (graded > 0 && loadTemplate(scratch, record.reportDir, kSingleTemplate, missing) &&
            scratch.pageCount() > 0) {
            // The combined kind appends a page for every sheet; the single kind already holds its
            // first page and needs one copy fewer. With five graded aggregates behind two paired
            // pages and a moisture page, the sheets take pages 3 to 7, counted from 0; printed
            // alone, they take 0 to 4.
            if (kind == kKindAll) {
                first = report.pageCount();
                Report_ClonePage(report, *scratch.page(0), graded);
            } else {
                Report_ClonePage(report, *scratch.page(0), graded - 1);
            }
        }
        for (int s = 1; s <= graded && first + s - 1 < report.pageCount(); ++s) {
            const int page = first + s - 1;
            IpdoGrid_FillSheet(ipdo, pairs, s);
            fillPageMemos(report, page, record, &ipdo);
            const int row = AggregatePrint_SheetRow(pairs, s);
            const int graph = AggregatePrint_SheetCol(pairs, s, u"그래프"_s);
            // A sheet whose row isn't found or whose cell holds no curve keeps the template's
            // picture.
            if (row >= 0 && pairs.hasCellPicture(graph, row))
                putCurve(report, page, pairs.cellPicture(graph, row));
            // The remark is written even when empty, which clears the template's text in this
            // memo.
            if (auto* memo = dynamic_cast<ReportMemo*>(pageObject(report, page, u"SHEET_MEMO"_s)))
                memo->text = AggregatePrint_SheetCell(pairs, s, u"특기사항"_s);
        }
    }

    // The special remark on every page that has its memo.
    if (!record.remarks.trimmed().isEmpty())
        for (int p = 0; p < report.pageCount(); ++p)
            if (auto* memo = dynamic_cast<ReportMemo*>(pageObject(report, p, u"SP_MEMO"_s)))
                memo->text = record.remarks;
    return missing;
}

// Adds the recipient, sending date and confirmer to every page that has the memos, making them
// visible in case the template hides them. The approval box is hidden whatever the site option set
// earlier, so this has to run after blankFill.
void externalFill(Report& report, const QString& recipient, const QString& sendDate, const QString& confirmer)
{
    const QList<QPair<QString, QString>> lines{{u"susin"_s, recipient}, {u"bday"_s, sendDate}, {u"Her"_s, confirmer}};
    for (int p = 0; p < report.pageCount(); ++p) {
        for (const auto& [name, text] : lines) {
            if (auto* memo = dynamic_cast<ReportMemo*>(pageObject(report, p, name))) {
                memo->visible = true;
                memo->text = text;
            }
        }
        if (ReportComponent* k = pageObject(report, p, u"KulJea_Box"_s))
            k->visible = false;
    }
}

// Resolves the options into the three texts and leaves the page work to the overload above.
void externalFill(Report& report, const ExternalPrintOptions& options)
{
    const ExternalPrintTexts t = externalPrintTexts(options, 0);
    externalFill(report, t.recipient, t.sendDate, t.confirmer);
}

} // namespace aggregatePrint
