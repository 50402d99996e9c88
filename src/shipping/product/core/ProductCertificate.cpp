/*
 * Turns a day's shipments and their inspection lots into printable quality certificates by filling
 * report templates. productCertificateJob collects what a print needs, and productCertificateBuild
 * takes that job and picks a builder by format. A builder loads a template as a page report, fills
 * its memos by key through CertScope and appends the page to the output report; the blank internal
 * form is the exception and uses the output's own page. Run carries the output, the current page
 * report and the outcome through these steps. A message in the outcome means failure, and the
 * output is then cleared.
 */
#include "shipping/product/core/ProductCertificate.h"

#include "framework/core/DigitRules.h"
#include "framework/core/SiteConfig.h"
#include "framework/core/Utilities.h"
#include "framework/quality/core/TBeahapbi.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/SafeFileName.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "report/core/ReportMemos.h"
#include "report/core/ReportServices.h"
#include "shipping/product/core/ProductCheckRecords.h"
#include "shipping/product/core/ProductJudgement.h"
#include "shipping/product/core/ProductLotCopy.h"
#include "shipping/product/core/ProductLotPhoto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace shipping {

namespace {

// The labels of a strength block sit this much lower when the block prints no apparent densities (2 mm).
constexpr double kLabelDrop = 7.55906;
// Report units by which placeMeanLabel lifts a mean label above its value, one constant for each
// of the two formats that print lots in bands.
constexpr double kInternalOffset = 8;
constexpr double kExternal2Offset = 5;

QString cell(const CertCells& cells, const QString& column)
{
    return cells.value(column);
}

bool blank(const QString& text)
{
    // Text of spaces alone counts as blank here, whereas callers that test isEmpty take such text
    // as a value.
    return text.trimmed().isEmpty();
}

// "value(density)" when the density is there, the value alone otherwise.
QString withDensity(const QString& value, const QString& density)
{
    // Value "24.5" with density "2310" gives "24.5(2310)". Only the density is tested, so an empty
    // value with a density still prints the brackets.
    return density.isEmpty() ? value : value + u'(' + density + u')';
}

void setLines(ReportMemo* m, const QStringList& lines)
{
    // Null is accepted so that the result of scope.memo can be passed straight in. An empty list
    // leaves the memo without text.
    if (!m)
        return;
    m->clearLines();
    for (const QString& line : lines)
        m->addLine(line);
}

const QStringList& barLines()
{
    static const QStringList lines{u"_  "_s, u"X ="_s};
    return lines;
}

// A label put d report units above the top of the value it names, with the mean sign drawn as an X under a bar.
void placeMeanLabel(const CertScope& scope, const QString& labelKey, const QString& valueKey, double offset)
{
    ReportMemo* label = scope.memo(labelKey);
    ReportMemo* value = scope.memo(valueKey);
    // The position is computed from the value's top and not from the label's own, so a repeated
    // call gives the same place. A label whose value memo is absent stays where it is but still
    // gets its text.
    if (label && value)
        label->top = value->top - offset;
    setLines(label, barLines());
}

const CertStrength& strengthOf(const CertLot& lot, const QString& age)
{
    // Any age other than "28" selects the other sheet; the builders pass "00" for it.
    return age == u"28"_s ? lot.days28 : lot.other;
}

// The day text of a strength block's labels.
QString ageDays(const QString& age, const CertCells& shipment)
{
    // "00" is only a key in column and memo names. The printed number comes from the shipment, for
    // example 7.
    return age == u"28"_s ? u"28"_s : certOtherAgeDays(shipment);
}

// A lot band, or the whole page when the template lacks it.
ReportComponent* bandOrPage(ReportPage& page, const QString& name)
{
    for (ReportBand* band : page.bands())
        if (band->name.compare(name, Qt::CaseInsensitive) == 0)
            return band;
    // Bands of a page copy carry the copy's name in front; the page report is never a copy, but a band can sit below
    // another component in templates built by hand.
    ReportComponent* found = nullptr;
    // forEach goes on after a match, so the test of found keeps the first band of that name.
    page.forEach([&](ReportComponent* c) {
        if (!found && c->kind() == ComponentKind::Band && c->name.compare(name, Qt::CaseInsensitive) == 0)
            found = c;
    });
    return found ? found : &page;
}

void hideByName(ReportPage& page, const QString& name)
{
    // Hides each component with that name, not just the first. A name the page does not have
    // changes nothing.
    page.forEach([&](ReportComponent* c) {
        if (c->name.compare(name, Qt::CaseInsensitive) == 0)
            c->visible = false;
    });
}

void addNotice(QStringList* notices, const QString& text)
{
    // The same key is looked up again for each lot, so duplicates are dropped: a memo absent from
    // the template gives one notice, not one per lot. A null list turns notices off.
    if (notices && !notices->contains(text))
        notices->append(text);
}

// --- The page report of one print ---------------------------------------------------------------------------------

struct Run
{
    // Output, database and job are references and must outlive the Run. The page report is owned
    // here and replaced by each loadPage.
    Report& out;
    qcdb::QcDatabase& db;
    const CertJob& job;
    CertOutcome outcome;
    std::unique_ptr<Report> page;

    // Loads the page report; false (and the message) when the template cannot be read.
    bool loadPage(const QString& file)
    {
        // A new report for each page, so nothing filled, hidden or moved for the previous lot
        // carries over to the next one.
        page = std::make_unique<Report>();
        if (page->loadFromFile(job.reportDir + file) && page->pageCount() > 0)
            return true;
        // If the report gives no error text of its own, the message names the path that was tried.
        outcome.message =
            page->lastError().isEmpty() ? u"출력양식 파일이 없습니다.\n"_s + job.reportDir + file : page->lastError();
        return false;
    }
    // The scope points into the current page report, so it must not be used after the next
    // loadPage, which destroys that report.
    CertScope pageScope() { return CertScope(page->page(0), &outcome.notices); }
    void appendPage()
    {
        // The output gets a clone, which is why the page report can be replaced right afterwards.
        // The page count matters to buildExternal, which reads 0 as nothing to print.
        Report_ClonePage(out, *page->page(0), 1);
        ++outcome.pages;
    }
    void applySettings(Report& report, const QString& layout, const QString& scope)
    {
        Report_ApplyPrintSettings(report, db, job.prIniFile, job.buMunCode, job.subsiteCd, layout, scope);
    }
    void setTitle(Report& report, const QString& title)
    {
        // Looked up directly and not through CertScope, so a template without this memo keeps its
        // look and no notice is recorded.
        if (ReportMemo* m = report.findMemo(u"Prn_Title"_s))
            m->text = title;
    }
    // The template's own first page goes; the appended pages remain.
    void finish()
    {
        // Removal has to come before prepare, or the unfilled page 0 would be prepared with the
        // rest. Call this once and only after a page has been appended: a second call would remove
        // a filled page.
        out.removePage(0);
        out.prepare();
    }
};

// A lot to print, with the shipment it belongs to: every value of its band or page comes from these two.
struct PrintLot
{
    // Points into job.shipments, so the list is good only as long as the job is alive and its
    // shipments are unchanged. The lot is a copy.
    const CertShipment* shipment;
    CertLot lot;
};

// The external formats print every lot of each ticked shipment that has a judged lot. A ticked shipment without one
// is left out (and named to the user): it would print as a page of "-".
QList<PrintLot> externalLots(const CertJob& job, QStringList* skipped)
{
    QList<PrintLot> out;
    for (const CertShipment& s : job.shipments) {
        if (!s.ticked)
            continue;
        if (!certHasJudgedLot(s)) {
            *skipped << certShipmentName(s.cells);
            continue;
        }
        // One judged lot is enough to let the shipment in; its lots without a judgement are then
        // printed as well.
        for (const CertLot& lot : s.lots)
            out.append({&s, lot});
    }
    return out;
}

// The internal certificate prints the lots of the day in lot-number order, whatever shipment they belong to; lots
// without a number are not printed.
QList<PrintLot> internalLots(const CertJob& job, QStringList* skipped)
{
    QList<PrintLot> out;
    for (const CertShipment& s : job.shipments) {
        if (!s.ticked)
            continue;
        // Comparing sizes shows whether this shipment gave a lot: 5 before and 5 after means none
        // had a number, and the shipment is named as skipped.
        const qsizetype before = out.size();
        for (const CertLot& lot : s.lots)
            if (!cell(lot.cells, u"LOT_NO"_s).isEmpty())
                out.append({&s, lot});
        if (out.size() == before)
            *skipped << certShipmentName(s.cells);
    }
    // Lot numbers are compared as text, not as numbers. Equal ones are ordered by LOT_IN_CD, and
    // the stable sort keeps the job's order for what is still equal.
    std::stable_sort(out.begin(), out.end(), [](const PrintLot& a, const PrintLot& b) {
        const QString la = cell(a.lot.cells, u"LOT_NO"_s), lb = cell(b.lot.cells, u"LOT_NO"_s);
        if (la != lb)
            return la < lb;
        return cell(a.lot.cells, u"LOT_IN_CD"_s) < cell(b.lot.cells, u"LOT_IN_CD"_s);
    });
    return out;
}

void fillSite(const CertScope& scope, const CertSite& site)
{
    // The internal certificate does not use these three memos, which is why productCertificateJob
    // reads the site only for the other formats.
    scope.set(u"사업장명"_s, site.name);
    scope.set(u"사업장주소"_s, site.address);
    scope.set(u"전화번호"_s, site.phone);
}

void fillConfirmer(const CertScope& scope, const QString& confirmer)
{
    // Visibility is set along with the text, so a template may hold the memo hidden and it appears
    // only where a builder asks for the confirmer.
    if (ReportMemo* m = scope.memo(u"확인"_s)) {
        m->visible = true;
        m->text = confirmer;
    }
}

void fillSource(const CertScope& scope, const CertLot& lot)
{
    // A lot with readings of its own leaves the memo as the template has it, and the memo is not
    // even looked up, so its absence causes no notice.
    if (!lot.source.isEmpty())
        scope.set(u"로트원본"_s, certSourceText(lot.source));
}

QString binderText(const CertShipment& s)
{
    // B1 "A" and B2 "B" give "A / B". A blank or unshown B2 gives B1 alone, even if that is blank
    // too; a blank B1 gives B2 without the slash.
    const QString b1 = cell(s.cells, u"B1"_s), b2 = cell(s.cells, u"B2"_s);
    if (blank(b2) || !s.b2Shown)
        return b1;
    return blank(b1) ? b2 : b1 + u" / "_s + b2;
}

// --- Internal certificate ------------------------------------------------------------------------------------------

void internalPageObjects(const CertScope& scope, const CertJob& job, const CertShipment& s, const CertLot& lot)
{
    // Filled once per page. The remarks belong to the whole job, while the dates below come from
    // the page's first lot and stand for the other lots on it.
    scope.set(u"특기사항"_s, job.remarks.join(u'\n'));
    scope.set(u"출하일자"_s, cell(s.cells, u"ORD_DT"_s));
    const QString days = certOtherAgeDays(s.cells);
    scope.set(u"강도시험일라벨"_s, u"강도시험일("_s + days + u"일/28일):"_s);
    // The first row of each age's sheet supplies the test date. The slash is printed even if one
    // or both dates are empty.
    scope.set(u"강도시험일"_s, cell(lot.other.rows[0], u"INSPT_DT"_s) + u'/' + cell(lot.days28.rows[0], u"INSPT_DT"_s));
}

void internalBand(const CertScope& band, const CertJob& job, const CertShipment& s, const CertLot& lot)
{
    const CertCells& c = lot.cells;
    band.set(u"로트번호"_s, cell(c, u"LOT_NO"_s));
    band.set(u"차량번호"_s, cell(c, u"CAR_NM"_s));
    band.set(u"채취시간"_s, cell(c, u"CHECK_TIME"_s));
    band.set(u"배합비"_s, cell(s.cells, u"BEAHAPBI"_s));
    band.set(u"채취장소"_s, cell(c, u"LOCATED"_s));
    band.set(u"온도"_s, cell(c, u"ONDO"_s));
    band.set(u"로트크기"_s, cell(c, u"LOT_SIZE"_s));
    band.set(u"거래처"_s, cell(s.cells, u"CUST_NM"_s) + u" / "_s + cell(s.cells, u"FILD_NM"_s));
    band.set(u"결합재1"_s, binderText(s));
    band.set(u"판정"_s, lot.decision);
    certFreshBand(band, c, kInternalOffset);
    Cert_FillStrengthBand(band, u"00"_s, s.cells, lot, job.rowAverages, kInternalOffset);
    Cert_FillStrengthBand(band, u"28"_s, s.cells, lot, job.rowAverages, kInternalOffset);
    fillSource(band, lot);
}

using CertFill = void (*)(const CertScope&, const CertJob&, const CertShipment&, const CertLot&);

// A format that prints several lots a page, one in each band Data1_Band … DataN_Band: a page's own objects come from
// its first lot, and a page is begun for every `perPage` lots.
void buildBandPages(Run& run, const QList<PrintLot>& lots, CertFormat format, int perPage, CertFill pageObjects,
                    CertFill bandObjects, const QString& layout)
{
    // Tested before a template is loaded: without lots no page would be appended, and finish must
    // not run on an output that holds only the template page.
    if (lots.isEmpty()) {
        run.outcome.message = certNothingSelected();
        return;
    }
    // Counts the lots on the current page. With perPage 4 and 6 lots, lots 1 to 4 fill a page that
    // is appended when c reaches 4; lot 5 then loads a new template and restarts the count, and
    // after the loop c is 2, so the part-filled page is appended there.
    int c = 0;
    for (const PrintLot& p : lots) {
        if (c % perPage == 0) {
            // loadPage has already set the message, and productCertificateBuild then drops the
            // pages appended so far.
            if (!run.loadPage(certTemplateFile(format)))
                return;
            pageObjects(run.pageScope(), run.job, *p.shipment, p.lot);
            c = 0;
        }
        // Raised before the band is looked up because the band names count from 1.
        ++c;
        ReportComponent* band = bandOrPage(*run.page->page(0), u"Data%1_Band"_s.arg(c));
        bandObjects(CertScope(band, &run.outcome.notices), run.job, *p.shipment, p.lot);
        ++run.outcome.lots;
        if (c % perPage == 0)
            run.appendPage();
    }
    if (c % perPage != 0)
        run.appendPage();
    // Applied once to the finished output, unlike the intermediate and blank external forms, which
    // set up each page report before it is copied.
    run.applySettings(run.out, layout, u"ALL"_s);
    run.finish();
}

void buildInternal(Run& run)
{
    // Six lots to a page, in Data1_Band to Data6_Band. Shipments without a numbered lot end up in
    // outcome.skipped.
    buildBandPages(run, internalLots(run.job, &run.outcome.skipped), CertFormat::Internal, 6, internalPageObjects,
                   internalBand, certInternalLayout());
}

// --- External formats -----------------------------------------------------------------------------------------------

// The shipment's objects every external format opens with: addressee, dispatch date, the site, buyer, site name,
// shipping date and mix.
void shipmentHead(const CertScope& scope, const CertJob& job, const CertShipment& s)
{
    scope.set(u"수신"_s, cell(s.cells, u"SUSIN_NM"_s));
    scope.set(u"발송일자"_s, cell(s.cells, u"PRN_DT"_s));
    fillSite(scope, job.site);
    scope.set(u"판매처"_s, cell(s.cells, u"CUST_NM"_s));
    scope.set(u"현장명"_s, cell(s.cells, u"FILD_NM"_s));
    scope.set(u"출하일자"_s, cell(s.cells, u"ORD_DT"_s));
    scope.set(u"배합명"_s, cell(s.cells, u"BEAHAPBI"_s));
}

// The objects the external certificate and the intermediate certificate share, in the external table's order up to
// the lot verdict and the temperature.
void externalHead(const CertScope& scope, const CertJob& job, const CertShipment& s, const CertLot& lot,
                  bool strengthDates)
{
    const CertCells& c = lot.cells;
    shipmentHead(scope, job, s);
    scope.set(u"시료채취자"_s, cell(c, u"MER_NM"_s) + u'/' + cell(c, u"CHECKER_NM"_s));
    scope.set(u"차번"_s, cell(c, u"CAR_NM"_s) + u'/' + cell(c, u"CHECK_TIME"_s));
    scope.set(u"로트번호"_s, cell(c, u"LOT_NO"_s));
    scope.set(u"로트크기"_s, cell(c, u"LOT_SIZE"_s));
    scope.set(u"콘크리트구분"_s, cell(s.cells, u"CON_GB"_s));
    // The intermediate certificate passes false: its builder prints no strength blocks, so their
    // test dates are left out too.
    if (strengthDates) {
        const QString days = certOtherAgeDays(s.cells);
        scope.set(u"강도시험일라벨"_s, u"강도시험일("_s + days + u"일/28일)"_s);
        scope.set(u"강도시험일영문"_s, u"Test date  ("_s + days + u"d/28d)"_s);
        scope.set(u"강도시험일"_s,
                  cell(lot.other.rows[0], u"INSPT_DT"_s) + u'/' + cell(lot.days28.rows[0], u"INSPT_DT"_s));
    }
    scope.set(u"로트판정"_s, lot.decision);
    scope.set(u"온도"_s, cell(c, u"ONDO"_s));
}

void slumpLabels(const CertScope& scope, const CertShipment& s)
{
    // The mix code decides between slump and slump flow, and both languages are derived from the
    // same code so that they agree.
    const QString mix = cell(s.cells, u"BEAHAPBI"_s);
    scope.set(u"슬럼프라벨"_s, certSlumpLabel(mix));
    scope.set(u"슬럼프영문"_s, certSlumpLabel(mix, true));
}

// Loads the lot's photo into Picture1; false ends the print with the message.
bool loadPhoto(Run& run, const QString& name)
{
    // Without a loader the picture stays as the template has it and the print goes on.
    if (!run.job.photos)
        return true;
    QByteArray bytes;
    QString error;
    // False from the loader means the print must stop. Its own text is preferred, and the general
    // photo message stands in if it gave none.
    if (!run.job.photos(name, &bytes, &error)) {
        run.outcome.message = error.isEmpty() ? certPhotoFailure() : error;
        return false;
    }
    // Success without bytes means that no photo was found, which does not stop the print:
    // certFolderPhotos answers so when the file is not in the folder.
    if (bytes.isEmpty())
        return true;
    ReportPicture* pic = run.page->findPicture(u"Picture1"_s);
    if (!pic)
        return true;
    pic->setImageData(bytes);
    // Whether the bytes are a picture shows only after they are set: a null image means they could
    // not be decoded, and the print ends with the photo message.
    if (pic->image.isNull()) {
        pic->clearImage();
        run.outcome.message = certPhotoFailure();
        return false;
    }
    return true;
}

void buildExternal(Run& run)
{
    const QList<PrintLot> lots = externalLots(run.job, &run.outcome.skipped);
    for (const PrintLot& p : lots) {
        const QString photo = cell(p.lot.cells, u"IMAGEPATH"_s).trimmed();
        // The template is chosen lot by lot, so one print can mix pages with and without a photo.
        if (!run.loadPage(certTemplateFile(CertFormat::External, !photo.isEmpty())))
            return;
        const CertScope scope = run.pageScope();
        externalHead(scope, run.job, *p.shipment, p.lot, true);
        // Only the template without a photo gets slump labels here; the photo template keeps its
        // own.
        if (photo.isEmpty())
            slumpLabels(scope, *p.shipment);
        certFreshPage(scope, p.shipment->cells, p.lot.cells);
        Cert_FillStrengthPage(scope, u"00"_s, p.shipment->cells, p.lot, run.job.rowAverages);
        Cert_FillStrengthPage(scope, u"28"_s, p.shipment->cells, p.lot, run.job.rowAverages);
        scope.set(u"특기사항"_s, cell(p.shipment->cells, u"REMARK_SP"_s));
        fillSource(scope, p.lot);
        // One failed photo ends the whole print, including the pages of lots before it, because
        // the message makes productCertificateBuild clear the output.
        if (!photo.isEmpty() && !loadPhoto(run, photo))
            return;
        fillConfirmer(scope, run.job.confirmer);
        run.appendPage();
        ++run.outcome.lots;
    }
    // Failed loads have returned above, so zero pages means there was no lot to print.
    if (run.outcome.pages == 0) {
        run.outcome.message = certNothingSelected();
        return;
    }
    run.applySettings(run.out, certExternalLayout(), u"ALL"_s);
    run.finish();
}

void external2Page(const CertScope& scope, const CertJob& job, const CertShipment& s, const CertLot& lot)
{
    const CertCells& c = lot.cells;
    shipmentHead(scope, job, s);
    scope.set(u"시료채취자"_s, cell(c, u"MER_NM"_s));
    scope.set(u"시험자"_s, cell(c, u"CHECKER_NM"_s));
    scope.set(u"콘크리트구분"_s, cell(s.cells, u"CON_GB"_s));
    // This format names the 28-day test date alone, without the slash form used by the external
    // certificate.
    scope.set(u"강도시험일"_s, cell(lot.days28.rows[0], u"INSPT_DT"_s));
    scope.set(u"특기사항"_s, cell(s.cells, u"REMARK_SP"_s));
    // The page's first lot decides for the whole page. If it has a photo name, the confirmer memo
    // stays as the template has it.
    if (blank(cell(c, u"IMAGEPATH"_s)))
        fillConfirmer(scope, job.confirmer);
}

void external2Band(const CertScope& band, const CertJob& job, const CertShipment& s, const CertLot& lot)
{
    const CertCells& c = lot.cells;
    band.set(u"로트번호"_s, cell(c, u"LOT_NO"_s));
    band.set(u"로트크기"_s, cell(c, u"LOT_SIZE"_s));
    band.set(u"배합명"_s, cell(s.cells, u"BEAHAPBI"_s));
    band.set(u"차량번호"_s, cell(c, u"CAR_NM"_s));
    band.set(u"온도"_s, cell(c, u"ONDO"_s));
    band.set(u"채취시간"_s, cell(c, u"CHECK_TIME"_s));
    band.set(u"판정"_s, lot.decision);
    certFreshBand(band, c, kExternal2Offset);
    Cert_FillStrengthBand(band, u"00"_s, s.cells, lot, job.rowAverages, kExternal2Offset);
    Cert_FillStrengthBand(band, u"28"_s, s.cells, lot, job.rowAverages, kExternal2Offset);
    fillSource(band, lot);
}

void buildExternal2(Run& run)
{
    // Selects shipments by the same rule as the external certificate, but puts four lots on a page
    // and shares its print layout.
    buildBandPages(run, externalLots(run.job, &run.outcome.skipped), CertFormat::External2, 4, external2Page,
                   external2Band, certExternalLayout());
}

void buildIntermediate(Run& run)
{
    const QList<PrintLot> lots = externalLots(run.job, &run.outcome.skipped);
    if (lots.isEmpty()) {
        run.outcome.message = certNothingSelected();
        return;
    }
    for (const PrintLot& p : lots) {
        if (!run.loadPage(certTemplateFile(CertFormat::Intermediate)))
            return;
        const CertScope scope = run.pageScope();
        externalHead(scope, run.job, *p.shipment, p.lot, false);
        slumpLabels(scope, *p.shipment);
        certFreshPage(scope, p.shipment->cells, p.lot.cells);
        scope.set(u"특기사항"_s, cell(p.shipment->cells, u"REMARK_SP"_s));
        fillSource(scope, p.lot);
        fillConfirmer(scope, run.job.confirmer);
        // Settings and title go onto the page report before it is appended, so each copy carries
        // them. The title is set after the settings so that it is the text that remains.
        run.applySettings(*run.page, certExternalLayout(), QString());
        run.setTitle(*run.page, certIntermediateTitle());
        run.appendPage();
        ++run.outcome.lots;
    }
    run.finish();
}

// --- Blank forms
// ------------------------------------------------------------------------------------------------------

void buildBlankInternal(Run& run)
{
    // The template itself is the form, so it is loaded straight into the output and prepared
    // there. finish must not be used here: it would remove the only page. For the same reason the
    // page count is set by hand.
    if (!run.out.loadFromFile(run.job.reportDir + certTemplateFile(CertFormat::Internal)) || run.out.pageCount() == 0) {
        run.outcome.message = run.out.lastError();
        return;
    }
    // Only "Y" shows the box; another value, an empty one included, hides it. A template without
    // the box is accepted.
    if (ReportComponent* box = run.out.findObject(u"KulJea_Box"_s))
        box->visible = run.job.approvalOnBlank == u"Y"_s;
    run.applySettings(run.out, certInternalLayout(), QString());
    run.out.prepare();
    run.outcome.pages = 1;
}

void buildBlankExternal(Run& run)
{
    // One request for the blank external form gives three pages, one per external format, in the
    // order of the table below. A template that fails to load ends all three.
    struct BlankPage
    {
        CertFormat format;
        QString layout;
        bool intermediate;
    };
    const BlankPage pages[] = {{CertFormat::External, certExternalLayout(), false},
                               {CertFormat::External2, certExternal2BlankLayout(), false},
                               {CertFormat::Intermediate, certExternalLayout(), true}};
    for (const BlankPage& b : pages) {
        if (!run.loadPage(certTemplateFile(b.format)))
            return;
        // Apart from the site's data and, on the intermediate page, the title, the builder fills
        // in no text.
        fillSite(run.pageScope(), run.job.site);
        if (ReportComponent* box = run.page->findObject(u"KulJea_Box"_s))
            box->visible = false;
        run.applySettings(*run.page, b.layout, QString());
        if (b.intermediate)
            run.setTitle(*run.page, certIntermediateTitle());
        run.appendPage();
    }
    run.finish();
}

} // namespace

// --- Public routines
// --------------------------------------------------------------------------------------------------

QString certTemplateFile(CertFormat format, bool withPhoto)
{
    // Only the external certificate has a photo variant; for the other formats withPhoto has no
    // effect.
    switch (format) {
    case CertFormat::Internal:
        return u"레미콘제품검사내부성적서.fr3"_s;
    case CertFormat::External:
        return withPhoto ? u"레미콘제품검사외부성적서_그림출력.fr3"_s : u"레미콘제품검사외부성적서.fr3"_s;
    case CertFormat::External2:
        return u"레미콘제품검사외부성적서2.fr3"_s;
    case CertFormat::Intermediate:
        return u"레미콘제품검사외부성적서중간검사용.fr3"_s;
    }
    return {};
}

ReportMemo* CertScope::memo(const QString& key) const
{
    // The search is bound to the scope's root, so the same keys can be used in each lot band of a
    // page. A null root and an unknown key end alike, with a notice and null, and the caller goes
    // on with the remaining objects.
    if (m_root)
        if (ReportMemo* m = Report_MemoByTag(*m_root, key))
            return m;
    addNotice(m_notices, key + u" 항목이 리포트에 없습니다."_s);
    return nullptr;
}

void CertScope::set(const QString& key, const QString& text) const
{
    if (ReportMemo* m = memo(key))
        m->text = text;
}

int certCount(const CertCells& cells, const QString& column)
{
    // Text that is not a whole number, such as "" or "3.0", counts as 0, which the fill routines
    // treat as no readings.
    bool ok = false;
    const int n = cells.value(column).trimmed().toInt(&ok);
    return ok ? n : 0;
}

QString certOtherAgeDays(const CertCells& shipment)
{
    // The default is kept in this one place, so labels, test date text and bands agree on the day
    // count for a shipment that names none.
    const QString days = shipment.value(u"KITAKANGDO_JEARUNGDAY"_s);
    return days.isEmpty() ? u"7"_s : days;
}

QString certSlumpLabel(const QString& mixCode, bool english)
{
    // The limit belongs to slump flow: a parsed 499 gives "Slump", 500 gives "Slump flow".
    const bool flow = Beahapbi_Parse(mixCode).Slump >= 500;
    if (english)
        return flow ? u"Slump flow"_s : u"Slump"_s;
    return flow ? u"슬럼프플로우"_s : u"슬럼프"_s;
}

QString certSourceText(const CertLotSource& source)
{
    // An empty source gives no text. For a source known by its code only, date and plan number are
    // empty but both slashes still print.
    if (source.isEmpty())
        return {};
    return u"원본: "_s + source.date + u" / "_s + source.planNo + u" / "_s + source.lotNo;
}

void certFreshPage(const CertScope& scope, const CertCells& shipment, const CertCells& lot)
{
    struct Item
    {
        QString key, column, standard;
    };
    // A template holds three slump and three air memos; the readings beyond them are not printed.
    for (const Item& item : {Item{u"슬럼프"_s, u"SLUMP"_s, u"SLUMP_ST"_s}, Item{u"공기량"_s, u"AIR"_s, u"AIR_GM"_s}}) {
        // The standard comes from the shipment and is printed even if the lot has no readings.
        scope.set(item.key + u"기준"_s, cell(shipment, item.standard));
        const int n = certCount(lot, item.column + u"_CNT"_s);
        // With 2 readings memos 1 and 2 are set. With 5 the first three are printed, while mean
        // and judgement are taken as stored in the lot and not computed from what is shown.
        if (n > 0) {
            for (int i = 1; i <= std::min(n, 3); ++i)
                scope.set(item.key + QString::number(i), cell(lot, item.column + u'_' + QString::number(i)));
            scope.set(item.key + u"평균"_s, cell(lot, item.column + u"_AVG"_s));
            scope.set(item.key + u"판정"_s, cell(lot, item.column + u"_DECISION"_s));
        } else {
            // Without readings each place gets a dash, so the form shows that no test was made and
            // does not keep template text.
            for (const QString& suffix : {u"1"_s, u"2"_s, u"3"_s, u"평균"_s, u"판정"_s})
                scope.set(item.key + suffix, u"-"_s);
        }
    }
    scope.set(u"염화물량기준"_s, cell(shipment, u"YUMHWAMUL_ST"_s));
    const int n = certCount(lot, u"YUMHWAMUL_CNT"_s);
    if (n > 0) {
        for (int i = 1; i <= std::min(n, 3); ++i)
            scope.set(u"염화물량"_s + QString::number(i), cell(lot, u"YUMHWAMUL_"_s + QString::number(i)));
        // Has to follow the loop, since the dashes are appended to the text it has just set. A
        // count above 4 still prints the first four readings only.
        if (n >= 4) {
            // The fourth reading goes under the first; the other two columns get a dash under theirs.
            if (ReportMemo* m = scope.memo(u"염화물량1"_s))
                m->text = cell(lot, u"YUMHWAMUL_1"_s) + u'\n' + cell(lot, u"YUMHWAMUL_4"_s);
            for (const QString& key : {u"염화물량2"_s, u"염화물량3"_s})
                if (ReportMemo* m = scope.memo(key))
                    m->text = m->text + u"\n-"_s;
        }
        scope.set(u"염화물량평균"_s, cell(lot, u"YUMHWAMUL_AVG"_s));
        scope.set(u"염화물량판정"_s, cell(lot, u"YUMHWAMUL_DECISION"_s));
    } else {
        for (const QString& suffix : {u"1"_s, u"2"_s, u"3"_s, u"평균"_s, u"판정"_s})
            scope.set(u"염화물량"_s + suffix, u"-"_s);
    }
}

void certFreshBand(const CertScope& scope, const CertCells& lot, double offset)
{
    // In a band the readings of one item share a single memo, one to a line, and room limits the
    // number of lines.
    struct Item
    {
        QString key, column;
        int room;
    };
    for (const Item& item :
         {Item{u"슬럼프"_s, u"SLUMP"_s, 3}, Item{u"공기량"_s, u"AIR"_s, 3}, Item{u"염화물량"_s, u"YUMHWAMUL"_s, 4}}) {
        const int n = certCount(lot, item.column + u"_CNT"_s);
        ReportMemo* readings = scope.memo(item.key);
        if (readings) {
            // Four chloride readings are set with line spacing 2 in place of 5, so that the extra
            // line needs less height.
            if (item.column == u"YUMHWAMUL"_s)
                readings->lineSpacing = n == 4 ? 2 : 5;
            QStringList lines;
            for (int i = 1; i <= std::min(n, item.room); ++i)
                lines.append(cell(lot, item.column + u'_' + QString::number(i)));
            setLines(readings, lines);
        }
        // A single reading is its own mean, so the mean and its label are filled only from two
        // readings on. The judgement below is set for any count.
        if (n > 1) {
            placeMeanLabel(scope, item.key + u"평균라벨"_s, item.key + u"평균"_s, offset);
            scope.set(item.key + u"평균"_s, cell(lot, item.column + u"_AVG"_s));
        }
        scope.set(item.key + u"판정"_s, cell(lot, item.column + u"_DECISION"_s));
    }
}

// Fills the strength block of one age on a page with one lot. The age is part of the memo keys and
// of the count column. Rows 0 to 2 of the sheet hold up to three specimens each, N1 to N3 with
// densities P1 to P3, and the row's mean; row 3 holds the overall mean and judgement. Up to three
// specimens are printed one per memo, more are printed one row per memo with three lines.
void Cert_FillStrengthPage(const CertScope& scope, const QString& age, const CertCells& shipment, const CertLot& lot,
                           bool rowAverages)
{
    const CertStrength& g = strengthOf(lot, age);
    const CertCells& mean = g.rows[3];
    const int m = certCount(lot.cells, u"KANGDO"_s + age + u"_CNT"_s);
    const QString key = u"강도"_s + age;

    if (m > 3) {
        // The quotient is rounded up so that a part-filled row counts: 4 specimens give 1.33 and
        // thus 2 rows, 7 give 3. The cap of 3 matches the reading rows of the sheet and the memos
        // of the block.
        const int r = std::min(RoundUpInt(m / 3.0), 3);
        for (int k = 1; k <= r; ++k) {
            const CertCells& row = g.rows[k - 1];
            QStringList lines;
            for (int j = 1; j <= 3; ++j)
                lines.append(withDensity(cell(row, u"N%1"_s.arg(j)), cell(row, u"P%1"_s.arg(j))));
            setLines(scope.memo(key + QString::number(k)), lines);
            // Braces mark a row's mean as distinct from a reading: mean "24.5" with density "2310"
            // prints as "{24.5}(2310)".
            scope.set(key + QString::number(k) + u"평균"_s,
                      withDensity(u'{' + cell(row, u"NAVG"_s) + u'}', cell(row, u"PAVG"_s)));
        }
        // With 4 to 6 specimens there are two rows, and the third memo gets a dash.
        for (int k = r + 1; k <= 3; ++k)
            scope.set(key + QString::number(k), u"-"_s);
    } else {
        // Without specimens of the other age its band is hidden. The search starts from the page
        // because the band need not lie below the scope's root.
        if (m == 0 && age == u"00"_s)
            if (ReportComponent* root = scope.root())
                if (ReportPage* page = root->page())
                    hideByName(*page, u"Kangdo7_Band"_s);
        // With 2 specimens memos 1 and 2 get a value each and the loop below puts a dash in the
        // third. All of them come from the sheet's first row.
        for (int j = 1; j <= m; ++j)
            scope.set(key + QString::number(j),
                      withDensity(cell(g.rows[0], u"N%1"_s.arg(j)), cell(g.rows[0], u"P%1"_s.arg(j))));
        // A negative count would start this loop below memo 1, so it is raised to 0 first.
        for (int j = std::max(m, 0) + 1; j <= 3; ++j)
            scope.set(key + QString::number(j), u"-"_s);
    }

    const QString navg = cell(mean, u"NAVG"_s);
    scope.set(key + u"평균"_s, navg.isEmpty() ? u"-"_s : withDensity(navg, cell(mean, u"PAVG"_s)));
    // A page gets a judgement only for the 28-day block, whereas Cert_FillStrengthBand sets one
    // for both ages.
    if (age == u"28"_s) {
        const QString decision = cell(mean, u"N_DECISION"_s);
        scope.set(key + u"판정"_s, decision.isEmpty() ? u"-"_s : decision);
    }

    // An empty mean density stands for a block without densities: their labels are hidden and the
    // remaining labels move down into the space.
    if (cell(mean, u"PAVG"_s).isEmpty()) {
        for (const QString& suffix : {u"겉보기밀도라벨"_s, u"겉보기밀도영문"_s, u"겉보기밀도단위"_s})
            if (ReportMemo* memo = scope.memo(key + suffix))
                memo->visible = false;
        // The shift is relative, so a second fill of the same page would move the labels again.
        // The builder loads a new template for each lot, which keeps it to one shift.
        for (const QString& suffix : {u"라벨"_s, u"영문"_s, u"단위"_s})
            if (ReportMemo* memo = scope.memo(key + suffix))
                memo->top += kLabelDrop;
        // If row means are not wanted, their memos are hidden and the reading memos take the
        // height of the overall mean's memo. This is done only in a block without densities.
        if (!rowAverages) {
            ReportMemo* avg = scope.memo(key + u"평균"_s);
            for (int k = 1; k <= 3; ++k) {
                if (ReportMemo* memo = scope.memo(key + QString::number(k)); memo && avg)
                    memo->height = avg->height;
                if (ReportMemo* memo = scope.memo(key + QString::number(k) + u"평균"_s))
                    memo->visible = false;
            }
        }
    }

    // The days stand right-aligned in two places, so "압축강도  7일" and "압축강도 28일" line up.
    const QString days = PadText(ageDays(age, shipment), 2, u"R"_s);
    const TBeahapbi mix = Beahapbi_Parse(cell(shipment, u"BEAHAPBI"_s));
    // A strength of 24 gives the compressive label and one of 4 the flexural label. A mix code
    // without a strength text counts as compressive.
    const bool compressive = mix.Strength > 9 || mix.StrengthText.isEmpty();
    scope.set(key + u"라벨"_s, (compressive ? u"압축강도 "_s : u"휨강도 "_s) + days + u"일"_s);
    scope.set(key + u"영문"_s, (compressive ? u"Comp. & str. "_s : u"Flexural str. "_s) + days + u"day"_s);
}

// The band counterpart of Cert_FillStrengthPage, with the same sheet, count and keys. It prints
// values without densities, puts no dashes into unused memos and leaves the block's labels as they
// are, apart from the mean label, which it places by offset.
void Cert_FillStrengthBand(const CertScope& scope, const QString& age, const CertCells& shipment, const CertLot& lot,
                           bool rowAverages, double offset)
{
    const CertStrength& g = strengthOf(lot, age);
    const CertCells& mean = g.rows[3];
    const int m = certCount(lot.cells, u"KANGDO"_s + age + u"_CNT"_s);
    const QString key = u"강도"_s + age;

    if (m > 3) {
        const int r = std::min(RoundUpInt(m / 3.0), 3);
        for (int k = 1; k <= r; ++k) {
            const CertCells& row = g.rows[k - 1];
            // Three lines are set whatever the row holds: with 4 specimens the second row has one
            // value and two empty lines, so the values keep their height in the memo.
            setLines(scope.memo(key + QString::number(k)),
                     {cell(row, u"N1"_s), cell(row, u"N2"_s), cell(row, u"N3"_s)});
            if (rowAverages)
                scope.set(key + QString::number(k) + u"평균"_s, u'{' + cell(row, u"NAVG"_s) + u'}');
        }
    } else {
        for (int j = 1; j <= m; ++j)
            scope.set(key + QString::number(j), cell(g.rows[0], u"N%1"_s.arg(j)));
    }
    const QString navg = cell(mean, u"NAVG"_s);
    scope.set(key + u"평균"_s, navg);
    // The mean label and the day text are set only with a mean, so a block without one does not
    // get a mean sign next to an empty value.
    if (!navg.isEmpty()) {
        placeMeanLabel(scope, key + u"평균라벨"_s, key + u"평균"_s, offset);
        if (age == u"00"_s)
            scope.set(u"강도00재령일"_s, certOtherAgeDays(shipment) + u"일"_s);
    }
    scope.set(key + u"판정"_s, cell(mean, u"N_DECISION"_s));
}

// Applies a tick to a shipment's row and returns true only if issue data was filled in. For the
// internal kind it just records the tick in PRN_CHK. For an external kind ticking fills PRN_DT and
// PRN_GB where they are empty; values already there stay, and unticking takes nothing back. A row
// that has a date but no PRN_GB gets only the latter and still returns true.
bool certPrintTick(CertCells& row, bool ticked, bool externalKind, const QString& headerPrnDt)
{
    if (!externalKind) {
        row.insert(u"PRN_CHK"_s, ticked ? u"Y"_s : u"N"_s);
        return false;
    }
    if (!ticked)
        return false;
    bool changed = false;
    if (row.value(u"PRN_DT"_s).isEmpty()) {
        row.insert(u"PRN_DT"_s, headerPrnDt);
        changed = true;
    }
    if (row.value(u"PRN_GB"_s).isEmpty()) {
        row.insert(u"PRN_GB"_s, u"발행"_s);
        changed = true;
    }
    return changed;
}

CertSite certSite(qcdb::QcDatabase& db, const QString& dept, const QString& site)
{
    const qcdb::RowSet rows =
        db.select(u"SELECT SUBSITE_NM, ADDR, TEL FROM BSSUBSITE WHERE 부문코드 = ? AND SUBSITE_CD = ?"_s, {dept, site});
    // An unknown site gives empty texts, and the certificate is then printed without them.
    if (rows.isEmpty())
        return {};
    return {rows.text(0, u"SUBSITE_NM"_s), rows.text(0, u"ADDR"_s), rows.text(0, u"TEL"_s)};
}

QStringList certRemarks(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& product,
                        const QString& ordDt, const QString& kind)
{
    // Takes the remarks of the whole day for this product and kind, whether or not a shipment is
    // ticked, in plan-number order.
    const qcdb::RowSet rows = db.select(u"SELECT REMARK_SP FROM QM_QCD_0001 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND "
                                        u"PRODUCT_CD = ? AND ORD_DT = ? AND KIND = ? ORDER BY ORD_NO, IN_CD"_s,
                                        {dept, site, product, ordDt, kind});
    QStringList out;
    for (int i = 0; i < rows.size(); ++i) {
        // Blank remarks are dropped because the internal page joins the list with line breaks and
        // would show them as empty lines. Repeated remarks are kept.
        const QString text = rows.text(i, 0);
        if (!blank(text))
            out << text;
    }
    return out;
}

namespace {

bool judged(const QString& lotDecision, const QString& strengthDecision)
{
    // Either judgement is enough; a lot judged on its fresh concrete alone counts before its
    // strength is known.
    return !blank(lotDecision) || !blank(strengthDecision);
}

} // namespace

bool certHasJudgedLot(const ProductDelivery& delivery)
{
    // The same rule as for CertShipment below, applied to the day plan's own records.
    for (const ProductLot& l : delivery.lots)
        if (judged(l.cells.value(u"LOT_DECISION"_s), l.cells.value(u"KANGDO_DECISION"_s)))
            return true;
    return false;
}

bool certHasJudgedLot(const CertShipment& shipment)
{
    // The combined decision is looked at as well as its two parts, so a lot that carries only that
    // one counts as judged.
    for (const CertLot& l : shipment.lots)
        if (!blank(l.decision) || judged(cell(l.cells, u"LOT_DECISION"_s), cell(l.cells, u"KANGDO_DECISION"_s)))
            return true;
    return false;
}

QString certShipmentName(const CertCells& shipment)
{
    // Plan number 3 with customer A and site B gives "예정No 3 A / B", and without a site "예정No 3
    // A". With neither, the number stands alone.
    QString name = u"예정No "_s + cell(shipment, u"ORD_NO"_s).trimmed();
    const QString customer = cell(shipment, u"CUST_NM"_s).trimmed(), site = cell(shipment, u"FILD_NM"_s).trimmed();
    if (!customer.isEmpty() || !site.isEmpty())
        name += u' ' + customer + (site.isEmpty() ? QString() : u" / "_s + site);
    return name;
}

QString certSkippedMessage(const QStringList& names, bool external)
{
    // No names, no text, so an empty result means there is nothing to tell the user.
    if (names.isEmpty())
        return {};
    const QString why = external ? u"판정된 로트가 없는 출하자료는 출력하지 않았고 발행 처리하지 않았습니다."_s
                                 : u"로트가 없는 출하자료는 출력하지 않았습니다."_s;
    return why + u'\n' + names.join(u'\n');
}

// Copies a lot record into the plain cells the fill routines read, so a print does not depend on
// the record afterwards.
CertLot certLot(const ProductLot& lot)
{
    CertLot out;
    for (auto it = lot.cells.values.cbegin(); it != lot.cells.values.cend(); ++it)
        out.cells.insert(it.key(), it.value());
    const char* suffixes[] = {"_1", "_2", "_3", "_AVG"};
    // Fixes the row order the strength routines rely on: index 0 to 2 are the sheet rows "_1" to
    // "_3", index 3 is "_AVG". For age "28" and r = 3 the row "28_AVG" goes to days28.rows[3].
    for (int r = 0; r < 4; ++r) {
        for (const auto& [age, sheet] : {std::pair{u"00"_s, &out.other}, std::pair{u"28"_s, &out.days28}}) {
            const ProductStrengthRow* row = lot.sheetRow(age + QLatin1StringView(suffixes[r]));
            // A row the lot does not have leaves its cells empty, so means and test dates read
            // from it come out empty.
            if (!row)
                continue;
            for (auto it = row->cells.values.cbegin(); it != row->cells.values.cend(); ++it)
                sheet->rows[r].insert(it.key(), it.value());
        }
    }
    // The lot's own judgement and the strength judgement are combined once here, so the formats
    // print the same verdict.
    out.decision = Lot_Decision(lot.cells.value(u"LOT_DECISION"_s), lot.cells.value(u"KANGDO_DECISION"_s));
    return out;
}

QList<CertShipment> certShipments(qcdb::QcDatabase& db, const ProductDay& day, const QList<bool>& ticked, bool b2Shown)
{
    QList<CertShipment> out;
    QStringList sources;
    // Shipments without a tick are converted too. The builders do the filtering, so the list keeps
    // the order and length of the day's deliveries.
    for (int i = 0; i < day.deliveries.size(); ++i) {
        const ProductDelivery& d = day.deliveries[i];
        CertShipment s;
        for (auto it = d.cells.values.cbegin(); it != d.cells.values.cend(); ++it)
            s.cells.insert(it.key(), it.value());
        // Ticks are matched to deliveries by position. If the list is shorter, the remaining
        // shipments count as not ticked.
        s.ticked = i < ticked.size() && ticked[i];
        s.b2Shown = b2Shown;
        for (const ProductLot& lot : d.lots) {
            s.lots << certLot(lot);
            // Codes are trimmed here and again in the second pass; the two must match, or the
            // lookup of a source would miss. Each code is collected once even if several lots were
            // copied from it.
            const QString source = lot.cells.value(u"OLD_LOT_IN_CD"_s).trimmed();
            if (!source.isEmpty() && !sources.contains(source))
                sources << source;
        }
        out << s;
    }
    // The sources of pasted lots, read once for the day.
    QHash<QString, CertLotSource> found;
    const QHash<QString, ProductLotSource> stored = productLotSources(db, day.dept, day.site, day.product, sources);
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        found.insert(it.key(), {it->date, it->planNo, it->lotNo});
    for (CertShipment& s : out)
        for (CertLot& lot : s.lots) {
            const QString source = cell(lot.cells, u"OLD_LOT_IN_CD"_s).trimmed();
            if (source.isEmpty())
                continue;
            // A source that is gone still shows that the readings were taken over, by its code.
            lot.source = found.value(source, CertLotSource{QString(), QString(), source});
        }
    return out;
}

CertPhotoLoader certFolderPhotos(const QString& folder, const QString& workDir)
{
    // Folder and working folder are captured by value, so the loader can be kept in a job after
    // this call has returned. It answers false only for a name it refuses; a photo that cannot be
    // found or copied gives true with empty bytes.
    return [folder, workDir](const QString& stored, QByteArray* bytes, QString* error) {
        bytes->clear();
        // A name from the lot record names a file of the photo folder only: another ends the print with a message.
        const QString name = qcdb::safeFileName(stored, error);
        if (name.isEmpty())
            return false;
        const QString local = qcdb::fileInFolder(workDir, name);
        // The working folder has to exist before the copy, since QFile::copy does not create
        // folders.
        QDir().mkpath(workDir);
        // QFile::copy does not overwrite, so a copy left from an earlier print must go first, or
        // the new copy would fail and the page would have no picture.
        if (QFile::exists(local))
            QFile::remove(local);
        const QString source = qcdb::fileInFolder(folder, name);
        if (!QFileInfo::exists(source) || !QFile::copy(source, local))
            return true;
        QFile f(local);
        if (f.open(QIODevice::ReadOnly))
            *bytes = f.readAll();
        return true;
    };
}

CertOutcome productCertificateBuild(Report& out, qcdb::QcDatabase& db, const CertJob& job)
{
    // The output report may still hold an earlier print, pages as well as prepared result, so both
    // are emptied before anything is loaded.
    out.clear();
    out.clearPrepared();
    Run run{out, db, job, {}, nullptr};
    // The blank flag counts only for the internal and external formats; for the other two it is
    // not looked at here.
    const bool blankForm = job.blank && (job.format == CertFormat::Internal || job.format == CertFormat::External);
    if (blankForm) {
        // The blank internal form loads its template into the output by itself, so it returns
        // before the common load below.
        if (job.format == CertFormat::Internal) {
            buildBlankInternal(run);
            return run.outcome;
        }
    }
    // The output report carries the template's report-level settings; its own first page goes at the end.
    const CertFormat head = blankForm ? CertFormat::External : job.format;
    // A template that fails to load here ends the print before a builder runs; the builders can
    // therefore count on page 0 being the template page.
    if (!out.loadFromFile(job.reportDir + certTemplateFile(head)) || out.pageCount() == 0) {
        run.outcome.message = out.lastError();
        out.clear();
        return run.outcome;
    }
    if (blankForm)
        buildBlankExternal(run);
    else if (job.format == CertFormat::Internal)
        buildInternal(run);
    else if (job.format == CertFormat::External)
        buildExternal(run);
    else if (job.format == CertFormat::External2)
        buildExternal2(run);
    else
        buildIntermediate(run);
    // The builders return nothing and report failure through this message alone, so an early
    // return without one would count as success. The skipped shipments stay in the outcome.
    if (!run.outcome.message.isEmpty()) {
        // Nothing is previewed: the pages filled so far are dropped.
        out.clear();
        out.clearPrepared();
        run.outcome.pages = 0;
    }
    return run.outcome;
}

CertJob productCertificateJob(qcdb::QcDatabase& db, const CertRequest& r)
{
    CertJob job;
    job.format = r.format;
    job.blank = r.blank;
    job.reportDir = r.reportDir;
    job.buMunCode = r.buMunCode;
    job.subsiteCd = r.subsiteCd;
    job.prIniFile = r.iniDir + u"PR.INI"_s;
    job.confirmer = r.confirmer;
    // Read for blank forms as well, since buildBlankExternal prints the site's data.
    if (r.format != CertFormat::Internal)
        job.site = certSite(db, r.buMunCode, r.subsiteCd);
    // A blank form needs no lots, remarks or photos, so the job ends here with just the setting
    // for the approval box, which buildBlankInternal compares with "Y".
    if (r.blank) {
        job.approvalOnBlank = SiteConfig_GetOn(db, r.buMunCode, r.subsiteCd, u"0000000260"_s, QString(), QString());
        return job;
    }
    // Without a day the job has no shipments, and the builders answer with the message that
    // nothing is selected.
    if (r.day)
        job.shipments = certShipments(db, *r.day, r.ticked, r.b2Shown);
    // Only the internal page prints the day's collected remarks; the external formats take the
    // remark of each shipment from its own cells.
    if (r.format == CertFormat::Internal)
        job.remarks = certRemarks(db, r.buMunCode, r.subsiteCd, r.productCd, r.ordDt, r.kind);
    job.rowAverages = r.rowAverages;
    // The external certificate is the one format whose builder loads photos, so the store is not
    // looked up for the others.
    if (r.format == CertFormat::External)
        job.photos = productPhotoLoader(productPhotoStore(db, r.buMunCode, r.subsiteCd, r.programDir, r.iniDir));
    return job;
}

} // namespace shipping
