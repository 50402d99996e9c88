/*
 * Turns a grid's layout into report pages, bands and memos, then prepares and previews the result.
 * Grid_PrintReportBuild reads the database, resets the report and feeds a GridReportBuilder one
 * column at a time, starting a new report page when the next column would not fit. The builder
 * remembers the bands of the page begun last, so columns go there. The header texts are fixed
 * while building, whereas the data cells are expressions that the data set answers when the report
 * is prepared. Grid_PrintReport adds the error message and the preview around this.
 */
#include "lookups/GridPrint.h"

#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "lookups/core/PrintLayouts.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"
#include "report/ReportPreview.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "report/core/ReportServices.h"
#include "widgets/QcGrid.h"

#include <QDate>
#include <QPageSize>

namespace {

// The setter and the preview share this one object, which is constructed at the first call and so
// does not depend on the order of static initialization.
PrintPreviewHook& previewHook()
{
    static PrintPreviewHook hook;
    return hook;
}

const QString kFont = QStringLiteral("굴림체");
constexpr double kMm = fr1mm;

struct Paper
{
    int id = QPageSize::A4;
    double width = 297; // landscape, millimetres as the page stands
    double height = 210;
};

// The first paper of the printer whose name contains the PR.INI paper text as written; the printer's first paper
// when none does.
Paper choosePaper(const QString& paperText)
{
    QStringList names;
    Printer_PaperNames(names);
    const QList<int>& codes = Printer_PaperCodes();
    int pick = -1;
    // Names and codes are parallel lists; stopping at the shorter one keeps the index valid in
    // both. An empty paper text is contained in any name and so picks the first paper.
    for (int i = 0; i < names.size() && i < codes.size(); ++i)
        if (names[i].contains(paperText, Qt::CaseSensitive)) {
            pick = i;
            break;
        }
    // When the printer reports no codes, pick stays negative and the A4 of the default Paper is
    // used.
    if (pick < 0 && !codes.isEmpty())
        pick = 0;
    Paper p;
    if (pick >= 0)
        p.id = codes[pick];
    // The longer side becomes the width, whichever way the size is given: A4 at 210 by 297 yields
    // a width of 297 and a height of 210.
    const QSizeF mm = QPageSize(QPageSize::PageSizeId(p.id)).size(QPageSize::Millimeter);
    p.width = std::max(mm.width(), mm.height());
    p.height = std::min(mm.width(), mm.height());
    return p;
}

// Builds the pages inside a report it refers to but does not own, so the report must outlive it.
// The public fields are set first, then buildPage() is called, then addColumn() for that page;
// addColumn() uses band pointers that are null until a page exists.
class GridReportBuilder
{
public:
    GridReportBuilder(Report& report, const PrIniSettings& ini, const Paper& paper) : m_report(report), m_ini(ini)
    {
        m_paper = paper;
    }

    QString title, formNo, formSize, decideDate, siteName, dataSetName;
    QStringList subtitles;
    double rowHeight = 18;
    ApprovalBoxes boxes;
    QList<QByteArray> signatures;

    ReportPage* buildPage(int p)
    {
        // The paper size and margins are filled in before the printable width is read, because the
        // bands and full-width memos take their width from it. Ownership passes to the report; the
        // raw pointer it returns is used from there on.
        auto owned = std::make_unique<ReportPage>();
        owned->name = QStringLiteral("Page%1").arg(p);
        owned->landscape = true;
        owned->paperId = m_paper.id;
        owned->paperWidth = m_paper.width;
        owned->paperHeight = m_paper.height;
        owned->leftMargin = m_ini.leftMm;
        owned->topMargin = m_ini.topMm;
        owned->rightMargin = 0;
        owned->bottomMargin = 20;
        ReportPage* page = m_report.addPage(std::move(owned));
        const double pw = page->printableWidth();

        QStringList lines;
        for (const QString& s : subtitles)
            if (!s.trimmed().isEmpty())
                lines << s.trimmed();
        // Each subtitle that is not blank adds 18 to the header and moves the bands below by as
        // much. Two lines give S = 36: the page header is 136 high, the column header starts at
        // 214 and the data band at 272.
        const double S = 18.0 * lines.size();

        ReportBand* header = addBand(page, QStringLiteral("PageHeader%1").arg(p), BandKind::PageHeader, 60, 100 + S);
        fillHeader(header, pw, lines, p);

        m_columnHeader = addBand(page, QStringLiteral("ColumnHeader%1").arg(p), BandKind::Header, 178 + S, 20);
        m_columnHeader->reprintOnNewPage = true;
        ReportMemo* rule = addMemo(m_columnHeader, QString(), 0, 0, pw, 20, QString());
        rule->frame.sides = FrameTop | FrameBottom;

        m_data = addBand(page, QStringLiteral("MasterData%1").arg(p), BandKind::MasterData, 236 + S, rowHeight);
        m_data->dataSet = dataSetName;

        ReportBand* foot = addBand(page, QString(), BandKind::PageFooter, 500, 18);
        ReportMemo* footRule = addMemo(foot, QString(), 0, 0, pw, 18, QString());
        footRule->frame.sides = FrameTop;
        // The three foot texts share one full-width row and are kept apart by their alignment
        // alone, so long texts can overlap.
        addMemo(foot, QString(), 0, 0, pw, 18, formNo)->hAlign = HAlign::Left;
        addMemo(foot, QString(), 0, 0, pw, 18, siteName)->hAlign = HAlign::Center;
        addMemo(foot, QString(), 0, 0, pw, 18, formSize)->hAlign = HAlign::Right;
        // From here on printableWidth() answers for the new page, as m_columnHeader and m_data
        // already point to its bands.
        m_page = page;
        return page;
    }

    // One printed column at x.
    void addColumn(double x, double w, const QString& headerName, const QString& caption)
    {
        // The cell holds an expression, not a value: data set D and header QTY give [D."QTY" ].
        // The header name must therefore be one of the data set's fields, while the caption beside
        // it is plain text taken at build time.
        ReportMemo* cell =
            addMemo(m_data, QString(), x, 2, w, rowHeight - 2,
                    QStringLiteral("[") + dataSetName + QStringLiteral(".\"") + headerName + QStringLiteral("\" ]"));
        cell->description = headerName; // the field the text shows
        addMemo(m_columnHeader, QString(), x, 2, w, 18, caption);
    }

    double printableWidth() const { return m_page ? m_page->printableWidth() : 0; }

private:
    ReportBand* addBand(ReportPage* page, const QString& name, BandKind kind, double top, double height)
    {
        auto b = std::make_unique<ReportBand>();
        b->name = name.isEmpty() ? m_report.uniqueName(QStringLiteral("Band")) : name;
        b->bandKind = kind;
        b->top = top;
        b->height = height;
        b->width = page->printableWidth();
        // The parent takes ownership and hands back a base pointer; the cast holds because the
        // object was created as a band just above.
        return static_cast<ReportBand*>(page->addChild(std::move(b)));
    }

    ReportMemo* addMemo(ReportComponent* parent, const QString& name, double x, double y, double w, double h,
                        const QString& text, double size = 9, bool bold = false)
    {
        auto m = std::make_unique<ReportMemo>();
        m->name = name.isEmpty() ? m_report.uniqueName(QStringLiteral("Memo")) : name;
        m->left = x;
        m->top = y;
        m->width = w;
        m->height = h;
        m->text = text;
        m->font.name = kFont;
        m->font.size = size;
        m->font.bold = bold;
        m->wordWrap = false;
        m->vAlign = VAlign::Center;
        return static_cast<ReportMemo*>(parent->addChild(std::move(m)));
    }

    ReportLine* addLine(ReportComponent* parent, const QString& name, double x, double y, double w, double h)
    {
        auto l = std::make_unique<ReportLine>();
        l->name = name;
        l->left = x;
        l->top = y;
        l->width = w;
        l->height = h;
        l->frame.width = 1;
        return static_cast<ReportLine*>(parent->addChild(std::move(l)));
    }

    void fillHeader(ReportBand* band, double pw, const QStringList& lines, int p)
    {
        // The page number and the print date hang from the lower edge of the band, so they move
        // down with the subtitles. With two subtitles the band is 136 high: the subtitles start at
        // 63 and 81, this row at 118.
        const double bh = band->height;
        addMemo(band, QStringLiteral("Prn_Title%1").arg(p), 0, 10, pw, 30, QStringLiteral("    ") + title, 15, true);
        addMemo(band, QString(), 0, bh - 18, pw, 18, QStringLiteral("페이지:[PAGE#]"), 9, true);
        // The text compared means "no decision date"; a layout that carries it prints no date
        // here.
        if (decideDate != QStringLiteral("결재일없음"))
            addMemo(band, QString(), 0, bh - 18, pw, 18,
                    QStringLiteral("출력일자:") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")), 9, true)
                ->hAlign = HAlign::Center;
        for (int k = 0; k < lines.size(); ++k)
            addMemo(band, QString(), 0, 60 + 18 * k + 3, pw, 18, lines[k], 8, true);
        // buildPage() adds its page before filling the header, so the count is 1 exactly while the
        // first report page is built. Pages for columns that did not fit get no approval box.
        if (m_report.pageCount() == 1 && boxes.count != 0)
            addApprovalBox(band, pw);
    }

    // The approval box is printed on the first sheet only: the engine's FirstPageOnly behaviour does what the script
    // procedure kept beside it says.
    void firstSheetOnly(ReportComponent* c)
    {
        // The component must already have its final name, since the procedure is named after it
        // and sets its Visible property; two components with one name would give two procedures
        // with the same name.
        c->onBeforePrint = QStringLiteral("FirstPageOnly");
        const QString& name = c->name;
        // The new procedure has to stand before the main block. From the final "end." the search
        // runs back to the nearest line with "begin". In the starting script of "begin", an empty
        // line and "end." that is index 0. After one procedure of eight lines it is index 8, so
        // the next procedure follows the first. Without an "end." the search starts from the end
        // of the script; without a "begin" the procedure goes in at the point where the search
        // started.
        int end = m_report.script.lastIndexOf(QStringLiteral("end."));
        if (end < 0)
            end = m_report.script.size();
        int at = end;
        for (int i = end - 1; i >= 0; --i)
            if (m_report.script[i].contains(QLatin1String("begin"), Qt::CaseInsensitive)) {
                at = i;
                break;
            }
        const QStringList proc = {QStringLiteral("procedure ") + name +
                                      QStringLiteral("OnBeforePrint(Sender: TfrxComponent);"),
                                  QStringLiteral("begin"),
                                  QStringLiteral("  if <Page#> = 1 THEN "),
                                  QStringLiteral(" ") + name + QStringLiteral(".Visible := True "),
                                  QStringLiteral("Else "),
                                  QStringLiteral(" ") + name + QStringLiteral(".Visible := False "),
                                  QStringLiteral("end;"),
                                  QStringLiteral(" ")};
        for (int i = 0; i < proc.size(); ++i)
            m_report.script.insert(at + i, proc[i]);
    }

    void addApprovalBox(ReportBand* band, double pw)
    {
        const int n = boxes.count;
        const double w = 6 * kMm;
        const double H = 20 * kMm;
        // The box is 2n + 1 units of 6 mm wide: one unit for the label column and two for each
        // approver. Three approvers make 7 units, or 42 mm, with separators at 1, 3 and 5 units
        // from the left edge. Its right edge stays 60 short of the printable width.
        const double W = (2 * n + 1) * w;
        const double T = 30;
        const double L = pw - W - 60;

        ReportMemo* box = addMemo(band, QStringLiteral("KulJea_Box"), L, T, W, H, QString());
        box->frame.sides = FrameAll;
        firstSheetOnly(box);
        const QString date = decideDate.trimmed();
        // A blank date text and the "no decision date" text both leave out the date line and its
        // slash; any other text draws them.
        const bool dateLine = date != QStringLiteral("결재일없음") && !date.isEmpty();
        const double titleTop = T + int(H / 16);
        for (int i = 1; i <= n; ++i) {
            const double x = L + (2 * i - 1) * w;
            // The frame, lines, titles, labels and signatures are separate components, so each
            // needs its own first-sheet rule; one left out would still print on later sheets.
            firstSheetOnly(addLine(band, QStringLiteral("KuljaeBox_Line_S%1").arg(i), x, T, 0, H));
            ReportMemo* t = addMemo(band, QStringLiteral("KuljaeBox_Title%1").arg(i), x, titleTop, 2 * w, 18,
                                    boxes.titles.value(i - 1));
            t->hAlign = HAlign::Center;
            t->vAlign = VAlign::Top;
            firstSheetOnly(t);
            if (dateLine) {
                // "위" (above) puts the line at T + 50 with the slash over it at T + 30; "아래"
                // (below) puts the line at T + 75 with the slash under it at T + 80. With T = 30
                // that is 80 and 60, or 105 and 110. Other texts place both at the height of the
                // title.
                const double y = date == QStringLiteral("위")     ? T + 50
                                 : date == QStringLiteral("아래") ? T + 75
                                                                  : titleTop;
                firstSheetOnly(addLine(band, QStringLiteral("KuljaeBox_KuljaDayLine%1").arg(i), x, y, 2 * w, 0));
                const double sy = date == QStringLiteral("위")     ? T + 30
                                  : date == QStringLiteral("아래") ? T + 80
                                                                   : titleTop;
                ReportMemo* sep =
                    addMemo(band, QStringLiteral("KuljaeBox_KuljaDayLinex%1").arg(i), x, sy, 2 * w, 18, "/");
                sep->hAlign = HAlign::Center;
                sep->vAlign = VAlign::Top;
                firstSheetOnly(sep);
            }
            // A missing entry reads as an empty array, so a box without a signature gets no
            // picture.
            const QByteArray sign = signatures.value(i - 1);
            if (!sign.isEmpty()) {
                auto pic = std::make_unique<ReportPicture>();
                pic->name = QStringLiteral("KuljaeBox_KuljaeSign%1").arg(i);
                pic->left = x + 1;
                // The picture starts at the height of the horizontal line drawn across the
                // approver boxes and fills the rest of the box; keepAspect is off, so the
                // signature is stretched to that shape.
                pic->top = T + 25;
                pic->width = 2 * w - 1;
                pic->height = H - 25;
                pic->stretched = true;
                pic->keepAspect = false;
                Report_PictureFromBlob(sign, pic.get());
                // The pointer returned by addChild is used because pic is empty after the move.
                firstSheetOnly(band->addChild(std::move(pic)));
            }
        }
        const double labelLeft = L + int(w / 3) - 2;
        // The two syllables of "결재" (approval) are stacked in the narrow label column, near one
        // seventh and five sevenths of the box height.
        for (auto [name, top, text] : {std::tuple{"KuljaeBox_Label1", T + int(H / 7), "결"},
                                       std::tuple{"KuljaeBox_Label2", T + 5 * int(H / 7), "재"}}) {
            ReportMemo* m = addMemo(band, QString::fromLatin1(name), labelLeft, top, 18, 18, QString::fromUtf8(text));
            m->autoWidth = true;
            m->vAlign = VAlign::Top;
            m->gapX = 0;
            firstSheetOnly(m);
        }
        firstSheetOnly(addLine(band, QStringLiteral("KuljaeBox_Line_K"), L + w, T + 25, W - w, 0));
    }

    Report& m_report;
    PrIniSettings m_ini;
    Paper m_paper;
    ReportPage* m_page = nullptr;
    ReportBand* m_columnHeader = nullptr;
    ReportBand* m_data = nullptr;
};

} // namespace

void Grid_PrintReportBuild(qcdb::QcDatabase& db, const QString& prIniFile, const QString& siteName,
                           const QString& buMunCode, const QString& subsiteCd, const QString& printNm,
                           const QStringList& subtitles, const QcGridModel& grid, Report& report,
                           const std::shared_ptr<ReportDataSet>& dataSet, int rowHeight, const QStringList& approvers)
{
    // Everything the database gives is read first, so that a failure leaves the caller's report alone.
    const qcdb::RowSet layout = readPrintLayout(db, buMunCode, subsiteCd, printNm);
    const ApprovalBoxes boxes = approvalBoxes(layout, approvers);
    QList<QByteArray> signatures;
    // A box without a staff code still adds an empty entry, which keeps signature i with box i.
    for (int i = 0; i < boxes.count; ++i)
        signatures << (boxes.staffCodes.value(i).isEmpty()
                           ? QByteArray()
                           : staffSignature(db, buMunCode, subsiteCd, boxes.staffCodes.value(i)));

    report.clear();
    // This minimal main block is what firstSheetOnly() looks for when it inserts its procedures.
    report.script = QStringList{QStringLiteral("begin"), QString(), QStringLiteral("end.")};
    report.clearDataSets();
    if (dataSet) {
        report.addDataSet(dataSet);
        // The field list is filled again below with the columns that are printed, so names from an
        // earlier print do not remain.
        dataSet->fields.clear();
    }
    const PrIniSettings ini = readPrIni(prIniFile);
    report.printerName = ini.printer;

    GridReportBuilder b(report, ini, choosePaper(ini.paper));
    b.title = layout.text(0, "UPRINT_NM").trimmed();
    b.formNo = layout.text(0, "FORM_NO");
    b.formSize = layout.text(0, "FORM_SIZE");
    b.decideDate = layout.text(0, "DECIDE_DATE");
    b.siteName = siteName;
    b.subtitles = subtitles;
    // A negative height falls back to 18 as well as zero.
    b.rowHeight = rowHeight > 0 ? rowHeight : 18;
    b.boxes = boxes;
    b.signatures = signatures;
    // Without a data set the name stays empty and the data band is tied to no records.
    b.dataSetName = dataSet ? dataSet->userName : QString();

    int p = 1;
    b.buildPage(p);
    const QStringList& names = grid.columnHeaders();
    // Bounded by both counts, as the header names and the grid's columns need not be equally many.
    const int n = std::min<int>(names.size(), grid.colCount());
    double x = 0;
    for (int c = 0; c < n; ++c) {
        const int w = grid.colWidth(c);
        const QString& name = names[c];
        // A hidden or unnamed column takes no room on the page and adds no field; without a name
        // its cell would have nothing to refer to.
        if (w <= 0 || name.isEmpty())
            continue;
        if (dataSet)
            dataSet->fields << name;
        // The caption is the text shown in grid row 0, which may differ from the column name that
        // serves as the field.
        b.addColumn(x, w, name, grid.cellText(c, 0));
        x += w + 1;
        // Measured against the printable width, so that no column runs off the paper.
        if (c < n - 1 && x + grid.colWidth(c + 1) > b.printableWidth()) {
            // With a printable width of 1000 and x at 950, a next column of 60 would end at 1010,
            // so a new page begins and x returns to 0. After the last column no page is started,
            // which avoids an empty one.
            ++p;
            x = 0;
            b.buildPage(p);
        }
    }
}

void Grid_PrintReport(const QString& buMunCode, const QString& subsiteCd, const QString& printNm,
                      const QStringList& subtitles, QcGridModel& grid, Report& report,
                      const std::shared_ptr<ReportDataSet>& dataSet, int, int, int, int rowHeight,
                      const QStringList& approvers)
{
    TERPSetData* dm = TERPSetData::instance();
    try {
        // Thrown here so that a missing connection reaches the user through the same message box
        // as a failed query.
        if (!dm || !dm->QC_Database)
            throw qcdb::DbError(QStringLiteral("데이터베이스에 연결되어 있지 않습니다!"));
        Grid_PrintReportBuild(*dm->QC_Database, IniPath + QStringLiteral("PR.INI"), SubsiteNm, buMunCode, subsiteCd,
                              printNm, subtitles, grid, report, dataSet, rowHeight, approvers);
    } catch (const qcdb::DbError& e) {
        MessageBox::show(nullptr, e.text(), QStringLiteral("오류"), MessageBox::Buttons::Ok, 0,
                         MessageBox::Icon::Critical);
        return;
    }
    PrintPreview_Show(report);
}

void Grid_MoveRowHighlight(QcGrid* grid, int oldRow, int newRow, const QString& colName)
{
    if (!grid)
        return;
    QcGridModel& m = *grid->model();
    // A name the grid does not have gives a negative index, and the grid is left as it is.
    const int col = Grid_ColByName(m, colName);
    if (col < 0)
        return;
    // Each row is checked by itself, so a move from or to a row outside the grid still updates the
    // other one. The old row is reset first: when both rows are the same, the cell ends blue and
    // bold.
    if (m.isValid(col, oldRow)) {
        m.setFontColor(col, oldRow, Qt::black);
        m.setCellBold(col, oldRow, false);
    }
    if (m.isValid(col, newRow)) {
        m.setFontColor(col, newRow, Qt::blue);
        m.setCellBold(col, newRow, true);
    }
    grid->viewport()->update();
}

void PrintPreview_SetHook(PrintPreviewHook hook)
{
    // An empty function removes the hook, and the preview window is used again.
    previewHook() = std::move(hook);
}

void PrintPreview_Show(Report& report, QWidget* parent)
{
    report.clearPrepared();
    report.prepare();
    // The hook receives the report already prepared, and the return keeps the modal window from
    // opening.
    if (previewHook()) {
        previewHook()(report);
        return;
    }
    ReportPreview::showReport(report, parent);
}
