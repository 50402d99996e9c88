// The prints of the process aggregate test: paired grading sheets, single sheets with their grading curve and the
// moisture page of a lot, as internal, external, blank and batch prints.
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/SiteConfig.h"
#include "framework/quality/core/GradingCurve.h"
#include "framework/quality/core/SieveAnalysis.h"
#include "lookups/ExternalReportOptions.h"
#include "plant/aggregate/PAS_QCC_0005_01.h"
#include "plant/aggregate/core/AggregatePrintGrids.h"
#include "plant/aggregate/core/AggregateTestSave.h"
#include "report/core/Report.h"
#include "report/core/ReportDataSet.h"
#include "report/core/ReportServices.h"
#include "report/core/TaggedMemoFill.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QComboBox>
#include <QPainter>
#include <QPicture>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

const QString kKindBoth = u"입도및표면수"_s;
const QString kKindGrading = u"입도시험"_s;
const QString kKindSingle = u"낱장입도시험"_s;
const QString kKindMoisture = u"표면수"_s;
const QString kKindAll = u"전체"_s;
const QString kPairedTemplate = u"공정골재입도시험.fr3"_s;
const QString kSingleTemplate = u"공정골재입도시험낱장.fr3"_s;

bool pairedKind(const QString& kind)
{
    return kind == kKindGrading || kind == kKindAll;
}
bool singleKind(const QString& kind)
{
    return kind == kKindSingle || kind == kKindAll;
}

void removeBands(Report& report, std::initializer_list<const char*> names)
{
    for (const char* n : names) {
        ReportBand* band = report.findBand(QString::fromUtf8(n));
        if (band && band->parent())
            band->parent()->takeChild(band);
    }
}

// Loads a template; a missing one is named to the user and leaves the report empty.
bool loadTemplate(QWidget* parent, Report& report, const QString& file)
{
    report.clear();
    if (report.loadFromFile(ReportPath + file))
        return true;
    MessageBox::info(parent, u"출력양식 파일이 없습니다.\n"_s + ReportPath + file);
    return false;
}

ReportComponent* pageObject(const Report& report, int page, const QString& name)
{
    return report.findObject(report.pagePrefix(page) + name);
}

// The grading curve in a page's picture: a drawing, scaled into the template's box with its proportions, so the
// sheet keeps its layout on A4 and the curve prints sharp at any size.
void putCurve(Report& report, int page, const QPicture& curve)
{
    if (auto* pic = dynamic_cast<ReportPicture*>(pageObject(report, page, u"Picture1"_s)))
        pic->setDrawing(curve, AggregatePrint_CurveSize());
}

} // namespace

// A save or a print stops, after asking for what is missing, while the prints would leave out a typed reading of the
// lot: every test typed is saved with what the prints pick it by, and a lot stored without it is not printed short.
bool TFQCC_0005_01::printsEveryReading()
{
    const QString leftOut = AggregatePrint_LeftOut(AggregateTest_Rows(*d_gr->model()), recordValue(u"S_WMETHOD"_s),
                                                   recordValue(u"G_WMETHOD"_s));
    if (leftOut.isEmpty())
        return true;
    MessageBox::info(this, leftOut);
    return false;
}

QString TFQCC_0005_01::printKind() const
{
    return ComboBox1->currentText().trimmed();
}

QString TFQCC_0005_01::moistureTemplate() const
{
    const QString m = Grid_GetNamed(*a_gr->model(), u"S_WMETHOD"_s);
    if (m == u"용적법")
        return u"공정골재입도및표면수_용적.fr3"_s;
    if (m == u"신속측정법")
        return u"공정골재입도및표면수_신속수분.fr3"_s;
    if (m == u"함수율측정법")
        return u"공정골재입도및표면수_잔골재함수율측정.fr3"_s;
    return u"공정골재입도및표면수_질량.fr3"_s;
}

// The moisture page keeps the coarse section of the record's coarse method.
void TFQCC_0005_01::removeCoarseSection(Report& report) const
{
    if (Grid_GetNamed(*a_gr->model(), u"G_WMETHOD"_s) == u"함수율측정법")
        removeBands(report, {"Header3", "DetailData3"});
    else
        removeBands(report, {"Header4", "DetailData4"});
}

QString TFQCC_0005_01::reportFile() const
{
    const QString kind = printKind();
    if (pairedKind(kind))
        return kPairedTemplate;
    if (kind == kKindSingle)
        return kSingleTemplate;
    if (kind == kKindBoth || kind == kKindMoisture)
        return moistureTemplate();
    return QString();
}

void TFQCC_0005_01::attachDataSets(Report& report) const
{
    report.clearDataSets();
    for (auto& ds : AggregatePrint_DataSets(*m_print))
        report.addDataSet(ds);
}

void TFQCC_0005_01::Print_FillGrids()
{
    AggregatePrintInput in;
    in.inCd = openCode();
    in.sMethod = Grid_GetNamed(*a_gr->model(), u"S_WMETHOD"_s);
    in.gMethod = Grid_GetNamed(*a_gr->model(), u"G_WMETHOD"_s);
    QStringList items;
    for (int r = 1; r < d_gr->model()->rowCount(); ++r) {
        in.rows << AggregateTest_Row(*d_gr->model(), r);
        items << cellOf(r, u"ITEM_CD"_s);
    }
    const QcGridModel& st = *sieve_st_gr->model();
    for (int c = 1; c < st.colCount(); ++c) {
        auto at = [&](const char* row) { return st.cellText(c, Grid_RowByName(st, QString::fromUtf8(row))); };
        in.sieves << AggregatePrintSieve{at("SIEVE_CD"), at("SIEVE_NM"), at("ORDNO"), at("LOGNO"),
                                         at("GUP"),      at("GDOWN"),    at("JORIP")};
    }
    // Each material's options are read once per print.
    auto cache = std::make_shared<QHash<QString, QString>>();
    in.option = [this, cache](const QString& cfg, const QString& item) {
        const QString key = cfg + u'|' + item;
        auto it = cache->constFind(key);
        if (it == cache->constEnd())
            it = cache->insert(key, optionOf(cfg, item));
        return *it;
    };
    in.sievesInUse = AggregatePrint_SievesInUse(db(), MyBuMunCode, MySubsiteCd, items);
    AggregatePrint_Fill(in, *m_print);
}

void TFQCC_0005_01::Print_SortGrids()
{
    AggregatePrint_Sort(*m_print);
}

// The program-filled memos of one page: header cells (A_GR) and, with pageGrid, the page grid's cells (IPDO_GR; a
// sieve name prints without its bracketed alias). Memos of other grids keep their template text.
void TFQCC_0005_01::fillPageMemos(Report& report, int page, bool pageGrid) const
{
    if (page < 0 || page >= report.pageCount())
        return;
    QcGridModel& a = *a_gr->model();
    const QcGridModel& ipdo = *IPDO_GR;
    TaggedMemoFill fill;
    fill.grid(u"A_GR"_s, [&a](const QString& col, const QString&) { return std::optional(Grid_GetNamed(a, col)); });
    if (pageGrid)
        fill.grid(u"IPDO_GR"_s, [&ipdo](const QString& col, const QString& row) {
            QString text = ipdo.cellText(Grid_ColByName(ipdo, col), Grid_RowByName(ipdo, row));
            if (col.contains(u"체크기")) {
                const qsizetype bracket = text.indexOf(u'(');
                if (bracket >= 0)
                    text.truncate(bracket);
            }
            return std::optional(text);
        });
    fill.fill(*report.page(page), TaggedMemoFill::Unresolved::Keep);
}

void TFQCC_0005_01::reportPrepare(Report& report)
{
    if (!BinPrintItem->isChecked())
        return;
    // The blank form: empty records, the pages of the kind, the approval box by the site's option.
    AggregatePrint_Blank(*m_print);
    attachDataSets(report);
    const QString kind = printKind();
    if (kind == kKindAll) {
        if (loadTemplate(this, *frxReport2, moistureTemplate()) && frxReport2->pageCount() > 0)
            Report_ClonePage(report, *frxReport2->page(0), 1);
        if (loadTemplate(this, *frxReport2, kSingleTemplate) && frxReport2->pageCount() > 0)
            Report_ClonePage(report, *frxReport2->page(0), 1);
    } else if (kind == kKindBoth) {
        removeCoarseSection(report);
    } else if (kind == kKindMoisture) {
        removeBands(report, {"Header1", "DetailData1"});
    }
    const bool box = SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, u"0000000260"_s, QString(), QString()) == u"Y";
    for (int p = 0; p < report.pageCount(); ++p)
        if (ReportComponent* k = pageObject(report, p, u"KulJea_Box"_s))
            k->visible = box;
    if (singleKind(kind) && report.pageCount() > 0) {
        GradingCurveArgs args = GradingCurveArgs::report();
        args.blank = true;
        QPicture frame;
        {
            QPainter p(&frame);
            GradingCurve_Draw(p, *c_gr->model(), SieveGridNames::processNames(), args);
        }
        putCurve(report, report.pageCount() - 1, frame);
    }
}

void TFQCC_0005_01::reportFill(Report& report)
{
    const QString kind = printKind();
    Print_FillGrids();
    Print_SortGrids();
    attachDataSets(report);
    QList<AggregateRowCells> rows;
    for (int r = 1; r < d_gr->model()->rowCount(); ++r)
        rows << AggregateTest_Row(*d_gr->model(), r);
    const int graded = AggregatePrint_GradedCount(rows);
    const QcGridModel& pairs = *m_print->pairs;

    if (kind == kKindBoth) {
        removeCoarseSection(report);
    } else if (kind == kKindMoisture) {
        removeCoarseSection(report);
        removeBands(report, {"Header1", "DetailData1"});
    }

    // Paired grading sheets: four aggregates to a page.
    const int pages = (graded + 3) / 4;
    if (pairedKind(kind)) {
        IpdoGrid_Paired(*IPDO_GR);
        if (kind == kKindAll && pages == 0 && report.pageCount() > 0)
            report.removePage(0);
        if (pages > 0 && report.pageCount() > 0) {
            Report_ClonePage(report, *report.page(0), pages - 1);
            for (int p = 1; p <= pages; ++p) {
                IpdoGrid_FillPage(*IPDO_GR, pairs, p);
                fillPageMemos(report, p - 1, true);
            }
        }
    }
    // The moisture page of "전체" follows the grading sheets (or is the report when there are none).
    if (kind == kKindAll) {
        if (pages > 0) {
            if (loadTemplate(this, *frxReport2, moistureTemplate()) && frxReport2->pageCount() > 0) {
                removeCoarseSection(*frxReport2);
                Report_ClonePage(report, *frxReport2->page(0), 1);
            }
        } else if (loadTemplate(this, report, moistureTemplate())) {
            removeCoarseSection(report);
        }
    }
    if (kind == kKindAll || kind == kKindBoth || kind == kKindMoisture)
        fillPageMemos(report, report.pageCount() - 1, false);

    // Single sheets: one aggregate to a page with its curve and remark.
    if (singleKind(kind)) {
        IpdoGrid_Single(*IPDO_GR);
        int first = 0;
        if (graded > 0 && loadTemplate(this, *frxReport2, kSingleTemplate) && frxReport2->pageCount() > 0) {
            if (kind == kKindAll) {
                first = report.pageCount();
                Report_ClonePage(report, *frxReport2->page(0), graded);
            } else {
                Report_ClonePage(report, *frxReport2->page(0), graded - 1);
            }
        }
        for (int s = 1; s <= graded && first + s - 1 < report.pageCount(); ++s) {
            const int page = first + s - 1;
            IpdoGrid_FillSheet(*IPDO_GR, pairs, s);
            fillPageMemos(report, page, true);
            const int row = AggregatePrint_SheetRow(pairs, s);
            const int graph = AggregatePrint_SheetCol(pairs, s, u"그래프"_s);
            if (row >= 0 && pairs.hasCellPicture(graph, row))
                putCurve(report, page, pairs.cellPicture(graph, row));
            if (auto* memo = dynamic_cast<ReportMemo*>(pageObject(report, page, u"SHEET_MEMO"_s)))
                memo->text = AggregatePrint_SheetCell(pairs, s, u"특기사항"_s);
        }
    }

    // The special remark on every page that has its memo.
    const QString remark = Memo1->toPlainText();
    if (!remark.trimmed().isEmpty())
        for (int p = 0; p < report.pageCount(); ++p)
            if (auto* memo = dynamic_cast<ReportMemo*>(pageObject(report, p, u"SP_MEMO"_s)))
                memo->text = remark;
}

bool TFQCC_0005_01::ExternalJob::start(const QList<int>&)
{
    if (f.m_external->ask(&f))
        return true;
    // A cancelled dialog still prints: the internal report.
    f.m_external->done();
    f.Btn_Print1Click(f.Btn_Print1);
    return false;
}

void TFQCC_0005_01::ExternalJob::done()
{
    f.m_external->done();
}

void TFQCC_0005_01::ExternalJob::fill(Report& report)
{
    const std::optional<ExternalPrintOptions> o = f.m_external->options();
    if (!o)
        return;
    const ExternalPrintTexts t = externalPrintTexts(*o, 0);
    for (int p = 0; p < report.pageCount(); ++p) {
        const QList<QPair<QString, QString>> lines{
            {u"susin"_s, t.recipient}, {u"bday"_s, t.sendDate}, {u"Her"_s, t.confirmer}};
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
