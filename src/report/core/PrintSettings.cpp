/*
 * Applies a print's stored settings to a report: layout rows from the database, and printer, paper
 * and margins from an ini file. Report_ApplyPrintSettings is the entry and runs the steps in
 * order: it reads the layout row, places the site's stamp, sets paper and margins, then fills
 * titles and form texts and rebuilds the approval box on each page. The stamp comes before the
 * paper because applyPaper measures the content's right edge. readPrintLayout also writes: a
 * layout that has no row yet gets one, through the procedure registered here. Database errors
 * leave as DbError.
 */
#include "report/core/PrintSettings.h"

#include "qcdb/core/Cp949.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/IniFile.h"
#include "qcdb/core/ProcCall.h"
#include "report/core/Report.h"
#include "report/core/ReportServices.h"

#include <QPageSize>
#include <algorithm>

namespace {

// readPrintLayout uses this one text for its first look and for both reads after the insert, so
// all of them ask for the same key.
const char* const kLayoutSql = " Select * FROM QM_PR "
                               " Where 부문코드 = ? AND SUBSITE_CD = ? "
                               " AND PRINT_NM = ? ";

// QMS_PR_INS_01_SP (@AS_PRINT_NM, @AS_DPRINT_NM, @AI_ORDNO): registers a layout name once; the code is the
// next free four-digit number.
int qmsPrIns01(qcdb::ProcContext& ctx)
{
    // A parameter is taken by its name if the call gave one, otherwise by its position.
    auto arg = [&](const char* name, int pos) { return ctx.has(name) ? ctx.value(name) : ctx.positional(pos); };
    const QString printNm = arg("@AS_PRINT_NM", 0).toString();
    QString dprintNm = arg("@AS_DPRINT_NM", 1).toString();
    const int ordNo = arg("@AI_ORDNO", 2).toInt();
    if (printNm.isEmpty())
        return 0;
    // A known name is left as it is, so calling the procedure again for the same print adds
    // nothing.
    if (!ctx.db.select("SELECT PRINT_CD FROM QMS_PR WHERE PRINT_NM = ?", {printNm}).isEmpty())
        return 0;
    // The row count is only a first guess: with 12 rows it tries "0013", and if that code is taken
    // it goes on to "0014". Numbers above 9999 keep all their digits.
    int n = ctx.db.scalar("SELECT COUNT(*) FROM QMS_PR").toInt() + 1;
    QString code;
    for (;; ++n) {
        code = QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
        if (ctx.db.select("SELECT PRINT_CD FROM QMS_PR WHERE PRINT_CD = ?", {code}).isEmpty())
            break;
    }
    if (dprintNm.isEmpty())
        dprintNm = printNm;
    ctx.db.exec("INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES (?, ?, ?, ?)",
                {code, printNm, dprintNm, ordNo});
    return 0;
}

// Reads a number from the first row; empty or unreadable text gives 0. The decimal sign must be a
// point: "2.5" is 2.5, but "2,5" is unreadable and gives 0.
double cmOf(const qcdb::RowSet& rs, const char* column)
{
    bool ok = false;
    const double v = rs.text(0, column).trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

// Like StrToFloatSafe: empty or unreadable text gives 0.
double safeFloat(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

// Case does not matter. The walk cannot be stopped early, so the test of found keeps the first
// match when a name occurs twice; null when there is none.
ReportComponent* findIn(ReportComponent* root, const QString& name)
{
    ReportComponent* found = nullptr;
    root->forEach([&](ReportComponent* c) {
        if (!found && c->name.compare(name, Qt::CaseInsensitive) == 0)
            found = c;
    });
    return found;
}

// The kind is checked before the cast, so an object of another kind under this name gives null,
// just like a missing one.
ReportMemo* memoIn(ReportComponent* root, const QString& name)
{
    ReportComponent* c = findIn(root, name);
    return c && c->kind() == ComponentKind::Memo ? static_cast<ReportMemo*>(c) : nullptr;
}

ReportBand* bandIn(ReportComponent* root, const QString& name)
{
    ReportComponent* c = findIn(root, name);
    return c && c->kind() == ComponentKind::Band ? static_cast<ReportBand*>(c) : nullptr;
}

// Removes an object that an earlier preparation of the same report created under this name.
void dropCreated(ReportPage* page, const QString& name)
{
    while (ReportComponent* old = findIn(page, name)) {
        // An object without a parent cannot be taken out of anything and would be found again for
        // ever, so it ends the loop.
        if (!old->parent())
            return;
        old->parent()->takeChild(old);
    }
}

// A width of 0 gives a vertical line, a height of 0 a horizontal one. The parent owns the line;
// the returned pointer is only borrowed.
ReportLine* addLine(ReportComponent* parent, const QString& name, double x, double y, double w, double h)
{
    auto line = std::make_unique<ReportLine>();
    line->name = name;
    line->left = x;
    line->top = y;
    line->width = w;
    line->height = h;
    line->frame.width = 0.5;
    return static_cast<ReportLine*>(parent->addChild(std::move(line)));
}

ReportMemo* addBoxText(ReportComponent* parent, const QString& name, double x, double y, const QString& text)
{
    auto m = std::make_unique<ReportMemo>();
    m->name = name;
    m->left = x;
    m->top = y;
    // Only starting sizes: with autoWidth on and wrapping off, the text sets its own width.
    m->width = 4 * fr1mm;
    m->height = 4 * fr1mm;
    m->autoWidth = true;
    m->wordWrap = false;
    m->gapX = 0;
    m->gapY = 0;
    m->font.name = QStringLiteral("굴림체");
    m->font.size = 9;
    m->text = text;
    return static_cast<ReportMemo*>(parent->addChild(std::move(m)));
}

// Adds the handler that moves a stamp when it is printed. It reads the wanted top, in centimetres,
// from the picture's url, where placeStamp has put it.
void insertStampScript(QStringList& script)
{
    if (script.isEmpty()) {
        script << QStringLiteral(" procedure StampOnBeforePrint(Sender: TfrxComponent);") << QStringLiteral(" begin ")
               << QStringLiteral("   TFrxPictureview(Sender).top := StrTofloat(TFrxPictureview(Sender).url)*fr1cm;")
               << QStringLiteral(" end;") << QStringLiteral(" begin") << QStringLiteral(" ") << QStringLiteral("end.");
        return;
    }
    int at = -1;
    // Searches from the end, taking the last line with "begin" as the start of the main block: in
    // Pascal a procedure has to be declared before it. Without such a line the procedure goes to
    // the end.
    for (int i = script.size() - 1; i >= 0; --i)
        if (script[i].contains(QLatin1String("begin"), Qt::CaseInsensitive)) {
            at = i;
            break;
        }
    if (at < 0)
        at = script.size();
    const QStringList lines = {
        QStringLiteral("procedure StampOnBeforePrint(Sender: TfrxComponent);"), QStringLiteral("begin  "),
        QStringLiteral(" TFrxPictureview(Sender).top := StrTofloat(TFrxPictureview(Sender).url)*fr1cm; "),
        QStringLiteral("end ;")};
    // Each insertion pushes the found line down by one, so at + i keeps the procedure's lines in
    // order and ahead of it.
    for (int i = 0; i < lines.size(); ++i)
        script.insert(at + i, lines[i]);
}

struct StampSettings
{
    // The raw text is kept beside its number: placeStamp tests it for empty or "0", and the script
    // gets it through the picture's url. The numbers are centimetres, and the ones named after
    // texts say how far those move left.
    QString topText;
    double top = 0, left = 0, siteNmLeft = 0, jusoLeft = 0, signLeft = 0, telLeft = 0;
};

// Puts one stamp on each page that has a page header and a FORM_SIZE or KulJea_Box object. The
// caller makes sure that the report has at least one page.
void placeStamp(Report& report, qcdb::QcDatabase& db, const QString& buMun, const QString& site,
                const StampSettings& st)
{
    const qcdb::RowSet siteRow =
        db.select(" Select * From BsSubSite  Where 부문코드 = ? AND SUBSITE_CD = ? ", {buMun, site});
    // A site without a row gives no picture and a size of 0, which leads to the image's own size
    // below.
    const QVariant img = siteRow.isEmpty() ? QVariant() : siteRow.rows[0][siteRow.indexOf("FSTAMP_IMG")];
    const double stampW = siteRow.isEmpty() ? 0 : cmOf(siteRow, "FSTAMP_W");
    const double stampH = siteRow.isEmpty() ? 0 : cmOf(siteRow, "FSTAMP_H");

    insertStampScript(report.script);

    ReportPage* first = report.page(0);
    const QString firstPrefix = report.pagePrefix(0);
    // Taken from the first page and used for all of them, so that the stamps line up at the same
    // right edge on every page.
    ReportComponent* rightRef = findIn(first, firstPrefix + "FORM_SIZE");
    if (!rightRef)
        rightRef = findIn(first, firstPrefix + "KulJea_Box");

    for (int i = 0; i < report.pageCount(); ++i) {
        ReportPage* page = report.page(i);
        const QString prefix = report.pagePrefix(i);
        const bool hasForm = findIn(page, prefix + "FORM_SIZE") || findIn(page, prefix + "KulJea_Box");
        ReportBand* header = bandIn(page, prefix + "PageHeader1");
        if (!hasForm || !header)
            continue;

        // Site texts make room for the stamp.
        page->forEach([&](ReportComponent* c) {
            if (c->kind() != ComponentKind::Memo)
                return;
            // A memo matches one branch at most, and a distance of 0 leaves it where it is. The
            // last branch passes over memos 8 cm wide or more.
            if (c->tagStr == QStringLiteral("사업장명"))
                c->left -= st.siteNmLeft * fr1cm;
            else if (c->tagStr == QStringLiteral("사업장주소"))
                c->left -= st.jusoLeft * fr1cm;
            else if (c->tagStr == QStringLiteral("전화번호"))
                c->left -= st.telLeft * fr1cm;
            else if ((c->tagStr == QStringLiteral("확인") ||
                      c->name.compare(prefix + "Her", Qt::CaseInsensitive) == 0) &&
                     c->width < 8 * fr1cm)
                c->left -= st.signLeft * fr1cm;
        });

        auto pic = std::make_unique<ReportPicture>();
        pic->name = report.uniqueName(prefix + "Stamp");
        pic->url = st.topText;
        pic->left = st.left * fr1cm;
        // Replaced below once a band is found. When no visible band covers the wanted height, this
        // value and the url stay, and the script works from the url.
        pic->top = 100 * fr1cm;
        pic->width = stampW * fr1cm;
        pic->height = stampH * fr1cm;
        pic->stretched = true;
        pic->keepAspect = false;
        pic->onBeforePrint = QStringLiteral("StampOnBeforePrint");
        Report_PictureFromBlob(img, pic.get());
        // Must follow the loading of the picture, whose pixel size stands in when neither side is
        // set. One side of 0 alone does not lead here.
        if (stampW == 0 && stampH == 0) {
            pic->width = pic->image.width();
            pic->height = pic->image.height();
        }
        // A left of 0 means flush right. This needs the final width: a reference ending at 700 and
        // a stamp 80 wide give 620.
        if (st.left == 0 && rightRef)
            pic->left = rightRef->right() - pic->width;
        // The page owns the picture from here on and pic is empty, so the rest works through
        // placed.
        ReportPicture* placed = static_cast<ReportPicture*>(page->insertChild(0, std::move(pic)));

        const QString topText = st.topText.trimmed();
        if (topText != QLatin1String("0") && !topText.isEmpty()) {
            QList<ReportBand*> bands;
            for (ReportBand* b : page->bands())
                if (b->visible)
                    bands.append(b);
            // The search below adds up heights from the top of the page, so the bands must come in
            // the order of their tops; equal tops keep the order they had.
            std::stable_sort(bands.begin(), bands.end(),
                             [](const ReportBand* a, const ReportBand* b) { return a->top < b->top; });
            const double t = st.top * fr1cm;
            double start = 0;
            for (ReportBand* b : bands) {
                // Finds the band that covers the wanted height, counting visible bands as stacked
                // without gaps. With bands of 100 and 200 and t = 150, the second covers 100 to
                // 300 and the stamp gets top 50 inside it. A height exactly on a border goes to
                // the upper band.
                if (t >= start && t <= start + b->height) {
                    placed->moveTo(b, 0);
                    placed->top = t - start;
                    // The top is settled here, so the value meant for the script is taken away.
                    placed->url.clear();
                    break;
                }
                start += b->height;
            }
        } else {
            placed->moveTo(header, 0);
            // Sets the stamp at the bottom of the header, just inside it: a header of 120 and a
            // stamp of 80 give 39.9.
            placed->top = header->height - placed->height - 0.1;
        }
    }
}

// The right edge, in millimetres from the left margin, of the page's widest object that stands where the template
// put it. Objects that flow after their neighbours are placed when printed and do not count.
double contentRightMm(ReportPage& page)
{
    double right = 0;
    page.forEach([&](ReportComponent* c) {
        if (!c->isObject() || !c->visible || c->flowLeft || !c->parent() || c->parent()->kind() != ComponentKind::Band)
            return;
        if (!static_cast<const ReportBand*>(c->parent())->visible)
            return;
        // The parent is a band, so left counts from the band's edge. A negative width is taken as
        // 0, leaving the object's left as its right edge.
        right = std::max(right, c->left + std::max(0.0, c->width));
    });
    return right / fr1mm;
}

// With no right margin a page's left margin alone places its content: a left margin wider than the template's pushes
// the right edge of the page (an approval box, a frame) over the paper's edge, where no printer prints. The left
// margin then gives way, down to the template's own, so that the widest object ends a printer's strip inside the
// paper.
void keepContentOnPaper(ReportPage& page, double designLeftMm)
{
    constexpr double printerStripMm = 5;
    // The widest left margin that still keeps the content clear of the strip: paper of 210 and
    // content of 190 leave 15.
    const double room = page.paperWidth - printerStripMm - contentRightMm(page);
    if (page.leftMargin <= room)
        return;
    // With room for 15, a set margin of 25 and a template margin of 10 give 15. A template margin
    // of 18 gives 18: the margin never goes below the template's own to make room.
    page.leftMargin = std::max(std::min(page.leftMargin, designLeftMm), room);
}

// Gives all pages the paper and margins of the ini file. The first page is settled before the
// loop, because the others copy its paper.
void applyPaper(Report& report, const PrIniSettings& ini, const QString& printNm)
{
    if (report.pageCount() == 0)
        return;
    QStringList names;
    Printer_PaperNames(names);
    const QList<int>& codes = Printer_PaperCodes();
    ReportPage* first = report.page(0);
    // Names and codes are parallel lists, so the shorter one ends the loop. The first name that
    // contains the wanted paper is taken; when none does, the first page keeps the template's
    // paper.
    for (int i = 0; i < names.size() && i < codes.size(); ++i) {
        if (!names[i].contains(ini.paper, Qt::CaseSensitive))
            continue;
        const QSizeF mm = QPageSize(QPageSize::PageSizeId(codes[i])).size(QPageSize::Millimeter);
        first->paperId = codes[i];
        // QPageSize gives upright sides, so they are swapped for a landscape page: A4 becomes 297
        // wide and 210 high.
        first->paperWidth = first->landscape ? mm.height() : mm.width();
        first->paperHeight = first->landscape ? mm.width() : mm.height();
        break;
    }
    report.printerName = ini.printer;
    const bool keepRight = printNm == QStringLiteral("레미콘재료계량공정관리일지");
    for (int i = 0; i < report.pageCount(); ++i) {
        ReportPage* p = report.page(i);
        if (i > 0) {
            // Each page keeps its own orientation. a and b are the first page's sides turned
            // upright: from a portrait A4 first page, a landscape page gets 297 x 210.
            const bool landscape = p->landscape;
            p->paperId = first->paperId;
            const double a = first->landscape ? first->paperHeight : first->paperWidth;
            const double b = first->landscape ? first->paperWidth : first->paperHeight;
            p->paperWidth = landscape ? b : a;
            p->paperHeight = landscape ? a : b;
        }
        // Remembered before the next line overwrites it, because keepContentOnPaper needs it as
        // the lower limit.
        const double designLeft = p->leftMargin;
        p->leftMargin = p->tag == 901 ? 0 : ini.leftMm;
        if (!keepRight)
            p->rightMargin = 0;
        // Needs this page's final paper width and the new left margin, so it comes after both.
        keepContentOnPaper(*p, designLeft);
        p->topMargin = ini.topMm;
        p->bottomMargin = 20;
    }
}

// Draws the approval box as a narrow label column and n columns twice as wide, each with its
// title. The lines and texts go into the box's own parent, at positions counted from the box's
// corner.
void buildApprovalBox(ReportPage* page, const QString& prefix, ReportMemo* box, const qcdb::RowSet& layout, int n)
{
    const double w = 6 * fr1mm;
    const double H = 20 * fr1mm;
    ReportComponent* parent = box->parent();
    // One label column of 6 mm and n columns of 12 mm: n = 3 gives 7 * 6 = 42 mm.
    const double newWidth = (2 * n + 1) * w;
    // Keeps the right edge and lets the box grow or shrink to the left: left 100 and width 50 with
    // a new width of 42 give left 108.
    box->left = box->left + box->width - newWidth;
    box->width = newWidth;
    box->height = H;
    const double left = box->left;
    const double top = box->top;
    const double right = left + newWidth;

    // Clears all five possible columns, not just n, because an earlier pass may have made more.
    // Five is also the limit in approvalBoxCount, and the two must change together.
    for (int i = 1; i <= 5; ++i) {
        dropCreated(page, prefix + "KuljaeBox_Line_S" + QString::number(i));
        dropCreated(page, prefix + "KuljaeBox_Title" + QString::number(i));
    }
    for (const char* name : {"KuljaeBox_Label1", "KuljaeBox_Label2", "KuljaeBox_Line_K", "KuljaeBox_KuljaDayLine"})
        dropCreated(page, prefix + name);

    for (int i = 1; i <= n; ++i) {
        // The separators stand at the left of each column: 6, 18 and 30 mm for n = 3, with the
        // box's own edge at 42.
        const double x = left + (2 * i - 1) * w;
        addLine(parent, prefix + "KuljaeBox_Line_S" + QString::number(i), x, top, 0, H);
        const QString title = layout.text(0, QStringLiteral("DECIDE%1").arg(i));
        ReportMemo* t =
            addBoxText(parent, prefix + "KuljaeBox_Title" + QString::number(i), x + fr1mm, top + fr1mm, title);
        // Counted in CP949 bytes, where a Hangul syllable takes two: three syllables make 6 and
        // keep size 9, four make 8 and get the smaller font and 1 mm more room on the left.
        if (qcdb::toCp949(title).size() >= 7) {
            t->font.size = 8;
            t->left -= fr1mm;
        }
    }
    addBoxText(parent, prefix + "KuljaeBox_Label1", left + fr1mm, top + H / 7, QStringLiteral("결"));
    addBoxText(parent, prefix + "KuljaeBox_Label2", left + fr1mm, top + 5 * H / 7, QStringLiteral("재"));
    // Closes the title row at a quarter of the height, 5 mm down, from the label column to the
    // right edge.
    addLine(parent, prefix + "KuljaeBox_Line_K", left + w, top + H / 4, right - (left + w), 0);
    const QString date = layout.text(0, "DECIDE_DATE").trimmed();
    if (date != QStringLiteral("결재일없음") && !date.isEmpty()) {
        // The date line lies 15 mm down when the setting contains "아래", otherwise 10 mm. An empty
        // setting or "결재일없음" draws none.
        const double y = date.contains(QStringLiteral("아래")) ? top + 3 * H / 4 : top + H / 2;
        addLine(parent, prefix + "KuljaeBox_KuljaDayLine", left + w, y, right - (left + w), 0);
    }
}

} // namespace

void registerReportProcedures()
{
    qcdb::ProcRegistry::add("QMS_PR_INS_01_SP", qmsPrIns01);
}

// Returns the layout row of this print and creates it when it is missing, so a mere read can write
// to both tables. Throws DbError when the name cannot be registered or the row cannot be made.
qcdb::RowSet readPrintLayout(qcdb::QcDatabase& db, const QString& buMun, const QString& site, const QString& printNm)
{
    qcdb::RowSet rs = db.select(kLayoutSql, {buMun, site, printNm});
    if (!rs.isEmpty())
        return rs;
    // Registers on demand, so the call below does not depend on a registration at start-up.
    if (!qcdb::ProcRegistry::contains("QMS_PR_INS_01_SP"))
        registerReportProcedures();
    qcdb::ProcCall call(db, "QMS_PR_INS_01_SP");
    call.addReturnValue();
    call.addInput("@AS_PRINT_NM", printNm, 100);
    call.addInput("@AS_DPRINT_NM", printNm, 100);
    call.addInput("@AI_ORDNO", QStringLiteral("0"), 10);
    if (!call.execute())
        throw qcdb::DbError(call.error());
    // The procedure does not hand back the code it chose, so the code is read from the catalogue.
    const qcdb::RowSet cat = db.select(" Select * From  QMS_PR Where Print_NM = ? ", {printNm});
    const QString printCd = cat.text(0, "PRINT_CD");
    // A print without a layout name (or one the catalogue did not take) has no row to make: said in words, not as the
    // table's refusal of an empty code.
    if (printCd.trimmed().isEmpty())
        throw qcdb::DbError(
            printNm.trimmed().isEmpty()
                ? QStringLiteral("출력양식 이름이 정해지지 않아 출력설정을 읽을 수 없습니다.")
                : QStringLiteral("출력양식 '%1'을(를) 출력양식 목록에 등록하지 못했습니다.").arg(printNm));
    try {
        db.exec("INSERT INTO QM_PR(부문코드,SUBSITE_CD,PRINT_CD ,PRINT_NM ,DPRINT_NM,UPRINT_NM,ORDNO) "
                " VALUES(?, ?, ?, ?, ?, ?, ?) ",
                {buMun, site, printCd, printNm, printNm, printNm, 0});
    } catch (const qcdb::DbError&) {
        // Another client may have created the row in the meantime; only a row still missing is an error.
        rs = db.select(kLayoutSql, {buMun, site, printNm});
        // If the row is still missing, the insert's own error goes on to the caller.
        if (rs.isEmpty())
            throw;
        return rs;
    }
    // Read back instead of put together here, so the caller gets all columns of the row as the
    // table holds them.
    return db.select(kLayoutSql, {buMun, site, printNm});
}

// Takes the number at the start of the text and limits it to 0 to 5: "3명" gives 3, "12" gives 5,
// while "-1" and empty text give 0.
int approvalBoxCount(const QString& decideCount)
{
    const QString t = decideCount.trimmed();
    int i = 0;
    // isDigit also accepts the digits of other scripts, hence the limit to ASCII.
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128)
        ++i;
    if (i == 0)
        return 0;
    // Nine digits always fit the number type. A longer run would overflow and read as 0 instead of
    // ending at the limit of 5.
    const qlonglong n = t.left(std::min(i, 9)).toLongLong();
    return int(std::clamp<qlonglong>(n, 0, 5));
}

PrIniSettings readPrIni(const QString& fileName)
{
    const IniFile ini(fileName);
    PrIniSettings s;
    s.printer = ini.readString(QStringLiteral("프린터설정"), QStringLiteral("프린터"));
    s.topMm = safeFloat(ini.readString(QStringLiteral("여백"), QStringLiteral("위")));
    // A missing, unreadable or zero margin becomes 25 mm, so the ini file cannot ask for a margin
    // of exactly 0.
    if (s.topMm == 0)
        s.topMm = 25;
    s.leftMm = safeFloat(ini.readString(QStringLiteral("여백"), QStringLiteral("좌")));
    if (s.leftMm == 0)
        s.leftMm = 25;
    const QString paper = ini.readString(QStringLiteral("용지"), QStringLiteral("용지"));
    // Any paper other than Letter, an empty entry included, is taken as A4.
    s.paper = paper.toUpper() == QLatin1String("LETTER") ? paper : QStringLiteral("A4");
    return s;
}

void Report_ApplyPrintSettings(Report& report, qcdb::QcDatabase& db, const QString& prIniFile, const QString& buMun,
                               const QString& site, const QString& printNm, const QString& scope)
{
    // 1. Preview and exports.
    report.previewButtons = PreviewAllButtons & ~PreviewClose;
    report.exportFilters = QStringList{"PDF", "RTF", "JPEG", "BMP", "GIF"};
    // The first page's objects: plain names on a template, prefixed on a report made of page copies.
    const QString firstPrefix = report.pagePrefix(0);
    if (ReportMemo* box = report.findMemo(firstPrefix + "KulJea_Box"))
        box->frame.width = 0.5;

    // 2. Layout row.
    const qcdb::RowSet layout = readPrintLayout(db, buMun, site, printNm);

    // 3.-5. The stamp of external reports.
    if (layout.indexOf("FSTAMPYN") >= 0 && layout.text(0, "FSTAMPYN") == QLatin1String("Y") && report.pageCount() > 0) {
        // The distances come from the layout row, while the picture and its size come from the
        // site's row in placeStamp.
        StampSettings st;
        st.topText = layout.text(0, "FSTAMP_TOP");
        st.top = cmOf(layout, "FSTAMP_TOP");
        st.left = cmOf(layout, "FSTAMP_LEFT");
        st.siteNmLeft = cmOf(layout, "FSITENM_LEFT");
        st.jusoLeft = cmOf(layout, "FJUSO_LEFT");
        st.signLeft = cmOf(layout, "FSIGN_LEFT");
        st.telLeft = cmOf(layout, "FTEL_LEFT");
        ReportComponent* box = report.findObject(firstPrefix + "KulJea_Box");
        // The stamp is placed only when the approval box exists, is hidden and does not have the
        // tag -1. The three objects below prevent it only when they exist and are hidden; a
        // missing one does not matter.
        bool place = box && !box->visible && box->tag != -1;
        for (const char* name : {"susin", "bday", "Her"})
            if (ReportComponent* c = report.findObject(firstPrefix + name); c && !c->visible)
                place = false;
        if (place)
            placeStamp(report, db, buMun, site, st);
    }

    // 6. Paper, margins and printer.
    applyPaper(report, readPrIni(prIniFile), printNm);

    // 7. Title, form texts and approval box, page by page.
    const bool all = scope.trimmed().compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0;
    QString siteName;
    // A flag of its own, since the name itself may be empty: the site is read once at most, and
    // only if some page shows it.
    bool siteRead = false;
    for (int i = 0; i < report.pageCount(); ++i) {
        ReportPage* page = report.page(i);
        const QString prefix = report.pagePrefix(i);
        ReportMemo* title = memoIn(page, prefix + "Prn_Title");
        // A page can name its own layout in its title's tag, so pages of different prints in one
        // report each get their own row; the others use the report's.
        const QString pageLayoutName = title && !title->tagStr.isEmpty() ? title->tagStr : printNm;
        const qcdb::RowSet row = readPrintLayout(db, buMun, site, pageLayoutName);

        if (ReportMemo* m = memoIn(page, prefix + "FORM_NO"))
            m->text = row.text(0, "FORM_NO");
        if (ReportMemo* m = memoIn(page, prefix + "FORM_SIZE"))
            m->text = row.text(0, "FORM_SIZE");
        if (ReportMemo* m = memoIn(page, prefix + "SITE_NM")) {
            if (!siteRead) {
                const qcdb::RowSet s =
                    db.select(" Select * From BsSubSite Where 부문코드 = ? AND SUBSITE_CD = ? ", {buMun, site});
                siteName = s.text(0, "SUBSITE_NM").trimmed();
                siteRead = true;
            }
            m->text = siteName;
        }

        ReportMemo* box = memoIn(page, prefix + "KulJea_Box");
        // Without an approval box the page is finished here, and its title keeps the template's
        // text.
        if (!box)
            continue;
        box->frame.width = 0.5;
        if (title) {
            // The title is the first of these that is not empty: the layout row's UPRINT_NM, the
            // title's tag, the print's name.
            QString text = row.text(0, "UPRINT_NM").trimmed();
            if (text.isEmpty())
                text = title->tagStr;
            if (text.isEmpty())
                text = printNm;
            title->text = " " + text;
        }
        // Unless the scope is "ALL", only the first page keeps its approval box.
        if (i > 0 && !all) {
            box->visible = false;
            continue;
        }
        // A box hidden in the template stays hidden, whatever count the layout row holds.
        if (!box->visible)
            continue;
        const int n = approvalBoxCount(row.text(0, "DECIDE_COUNT"));
        // No approvers means no box, so buildApprovalBox gets an n from 1 to 5.
        if (n == 0) {
            box->visible = false;
            continue;
        }
        buildApprovalBox(page, prefix, box, row, n);
    }
}
