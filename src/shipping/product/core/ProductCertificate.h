#pragma once

// The test certificates of product inspection: the internal certificate (six lots a page), the external certificate
// (one lot a page, with the lot's photo when it has one), external certificate 2 (four lots a page) and the
// intermediate-inspection certificate (one lot a page, fresh concrete only), and their blank forms. The form hands
// over what its grids show as value objects; this unit loads the templates, fills one page report at a time by the
// memos' tag strings and appends the filled pages to the output report. It shows nothing: what the user must be told
// comes back in the outcome.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class Report;
class ReportComponent;
class ReportMemo;
namespace qcdb {
class QcDatabase;
}

namespace shipping {

struct ProductDay;
struct ProductDelivery;
struct ProductLot;

// The cell texts of one grid row by column name (upper case as the grids name them).
using CertCells = QHash<QString, QString>;

// The strength grid of one age: rows[0..2] the specimen sets (N1..N3, P1..P3, NAVG, PAVG, INSPT_DT), rows[3] the
// mean row (NAVG, PAVG, N_DECISION).
struct CertStrength
{
    CertCells rows[4];
};

// Where a pasted lot's readings came from; empty when the lot was measured here.
struct CertLotSource
{
    QString date, planNo, lotNo;
    bool isEmpty() const { return date.isEmpty() && planNo.isEmpty() && lotNo.isEmpty(); }
};

// One lot as the lot grid and the strength grids show it.
struct CertLot
{
    CertCells cells;     // LOT_NO, LOT_SIZE, CAR_NM, CHECK_TIME, LOCATED, ONDO, MER_NM, CHECKER_NM, IMAGEPATH,
                         // SLUMP_1.., AIR_1.., YUMHWAMUL_1..4, their _CNT, _AVG, _DECISION, KANGDO00_CNT, KANGDO28_CNT,
                         // LOT_IN_CD
    CertStrength other;  // the other age (key "00")
    CertStrength days28; // 28 days (key "28")
    QString decision;    // the lot's overall verdict
    CertLotSource source; // a pasted lot's source
};

// One shipment row of the day with its lots.
struct CertShipment
{
    CertCells cells;     // ORD_NO, ORD_DT, SUSIN_NM, PRN_DT, CUST_NM, FILD_NM, BEAHAPBI, CON_GB, SLUMP_ST, AIR_GM,
                         // YUMHWAMUL_ST, B1, B2, REMARK_SP, KITAKANGDO_JEARUNGDAY
    bool ticked = false; // the "출력" box
    bool b2Shown = true; // the B2 column of the shipment grid is shown
    QList<CertLot> lots;
};

struct CertSite
{
    QString name, address, phone;
};

enum class CertFormat {
    Internal,     // "레미콘제품검사내부성적서.fr3"
    External,     // "레미콘제품검사외부성적서.fr3" / "…_그림출력.fr3"
    External2,    // "레미콘제품검사외부성적서2.fr3"
    Intermediate, // "레미콘제품검사외부성적서중간검사용.fr3"
};

// The template file names and the print-settings names.
QString certTemplateFile(CertFormat format, bool withPhoto = false);
inline QString certInternalLayout()
{
    return QStringLiteral("레미콘제품검사내부성적서");
}
inline QString certExternalLayout()
{
    return QStringLiteral("레미콘제품검사외부성적서");
}
inline QString certExternal2BlankLayout()
{
    return QStringLiteral("레미콘제품검사외부성적서2");
}
inline QString certIntermediateTitle()
{
    return QStringLiteral("레디믹스트콘크리트 중간검사성적서");
}
inline QString certNothingSelected()
{
    return QStringLiteral("선택된 출력자료가 없습니다.!");
}
inline QString certPhotoFailure()
{
    return QStringLiteral("파일경로에 문제가 있는것 같습니다!\n\r관리자에게 문의하십시오.");
}

// The lot photo of a file name: its bytes, an empty array when there is none to print (the page is printed without
// it), or false with the message that ends the print.
using CertPhotoLoader = std::function<bool(const QString& fileName, QByteArray* bytes, QString* error)>;
// Photos kept in a file-system folder: the file folder/name copied to the local working copy workDir/name (any
// earlier copy replaced) and read from there. A missing source gives no photo.
CertPhotoLoader certFolderPhotos(const QString& folder, const QString& workDir);

// A print run.
struct CertJob
{
    CertFormat format = CertFormat::Internal;
    bool blank = false; // blank forms ("빈양식")
    QString reportDir;  // the report folder, ending in "/"
    QString buMunCode, subsiteCd;
    QString prIniFile;             // PR.INI of the print settings
    QList<CertShipment> shipments; // every shipment row of the list, in list order
    QStringList remarks;           // internal: the remarks of every shipment of the date and kind, in plan order
    CertSite site;                 // external formats
    QString confirmer;             // the confirmer line of the external-report dialog
    bool rowAverages = false;      // option "9회검사3회평균출력" is "사용함"
    QString approvalOnBlank;       // site option "0000000260"
    CertPhotoLoader photos;        // external certificate: where lot photos come from (none: no photo)
};

struct CertOutcome
{
    int pages = 0;       // pages in the output report
    int lots = 0;        // lots printed
    QStringList skipped; // ticked shipments that printed nothing (certShipmentName), in list order
    QString message;     // shown instead of the preview ("선택된 출력자료가 없습니다.!", a photo failure)
    QStringList notices; // "<key> 항목이 리포트에 없습니다.", one per missing key, in the order met
    bool preview() const { return message.isEmpty() && pages > 0; }
};

// --- What a print reads
// -----------------------------------------------------------------------------------------------

// The site's name, address and phone (BSSUBSITE); empty texts when the site has no row.
CertSite certSite(qcdb::QcDatabase& db, const QString& dept, const QString& site);
// The internal certificate's remarks: every non-blank REMARK_SP of the date and kind, in plan-number order, as typed.
QStringList certRemarks(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& product,
                        const QString& ordDt, const QString& kind);
// A lot as the certificate prints it: its cells, the strength sheet of the other age ("00") and of 28 days, its
// overall verdict (Lot_Decision of LOT_DECISION and KANGDO_DECISION).
CertLot certLot(const ProductLot& lot);
// The day's deliveries as certificate shipments: ticked[i] is the "출력" box of delivery i (missing: not ticked);
// b2Shown whether the shipment grid shows B2. The source of every pasted lot (OLD_LOT_IN_CD) is read: its shipping
// date, plan number and lot number.
QList<CertShipment> certShipments(qcdb::QcDatabase& db, const ProductDay& day, const QList<bool>& ticked,
                                  bool b2Shown = true);

// A delivery has something to certify when one of its lots carries a verdict (fresh concrete or strength). The
// external formats leave a delivery without one out: no page of "-" goes to a customer, and the delivery is not
// recorded as issued.
bool certHasJudgedLot(const ProductDelivery& delivery);
bool certHasJudgedLot(const CertShipment& shipment);
// A shipment as the user is told of it: "예정No 2 금강종합건설(주) / 조치원 복합청사 현장".
QString certShipmentName(const CertCells& shipment);
// What the user is told of the ticked shipments a print left out, one a line, with the reason: no judged lot (the
// external formats, which also leave them unissued) or no lot (the internal certificate); empty when none was.
QString certSkippedMessage(const QStringList& names, bool external);

// The "출력" box of a shipment row was ticked or cleared. External kinds: a tick fills an empty PRN_DT with the
// header's send date and an empty PRN_GB with "발행"; clearing changes nothing. Internal kinds: PRN_CHK becomes "Y" or
// "N". True when the row (and the header) is to be marked changed: only when an external tick filled a cell.
bool certPrintTick(CertCells& row, bool ticked, bool externalKind, const QString& headerPrnDt);

// A print of the day the form shows: what its job is made of besides the grids' day.
struct CertRequest
{
    CertFormat format = CertFormat::Internal;
    bool blank = false;
    QString reportDir, iniDir, programDir; // the report folder, the settings folder (PR.INI), the program folder
    QString buMunCode, subsiteCd, productCd, kind, ordDt;
    const ProductDay* day = nullptr;
    QList<bool> ticked;       // the "출력" box of every delivery
    bool b2Shown = true;      // the shipment grid shows B2
    bool rowAverages = false; // option "9회검사3회평균출력"
    QString confirmer;        // the external-report dialog's confirmer line
};
// The job of that print: blank forms with the site's approval line (option "0000000260"); else the ticked
// deliveries as shipments, the internal certificate's remarks, the external one's lot photos; the site of the external
// formats. Database errors are thrown (qcdb::DbError).
CertJob productCertificateJob(qcdb::QcDatabase& db, const CertRequest& request);

// Builds the output report of one print: loads it from the format's template, fills and appends the pages, applies
// the print settings and removes the template's own page. With nothing to print the outcome carries the message and
// the report holds no page. Database errors of the print settings are thrown (qcdb::DbError).
CertOutcome productCertificateBuild(Report& out, qcdb::QcDatabase& db, const CertJob& job);

// --- Filling, one scope at a time ------------------------------------------------------------------------------------

// Where keys are looked up: a page report, or one lot band of it. A missing key adds its notice and the value is
// skipped.
class CertScope
{
public:
    CertScope(ReportComponent* root, QStringList* notices) : m_root(root), m_notices(notices) {}
    // The memo of the key, or nullptr after the notice.
    ReportMemo* memo(const QString& key) const;
    void set(const QString& key, const QString& text) const;
    ReportComponent* root() const { return m_root; }

private:
    ReportComponent* m_root;
    QStringList* m_notices;
};

// A count cell: its whole-number value, 0 when the text is not a whole number.
int certCount(const CertCells& cells, const QString& column);
// The other age's days of a shipment: KITAKANGDO_JEARUNGDAY, "7" when empty.
QString certOtherAgeDays(const CertCells& shipment);
// "슬럼프플로우"/"Slump flow" for a mix whose slump is 500 or more, else "슬럼프"/"Slump".
QString certSlumpLabel(const QString& mixCode, bool english = false);
// The printed source of a pasted lot: "원본: <date> / <plan> / <lot>"; empty for a measured lot.
QString certSourceText(const CertLotSource& source);

// The fresh-concrete block: page form (external, intermediate) and band form (internal offset 8, external 2 offset 5).
void certFreshPage(const CertScope& scope, const CertCells& shipment, const CertCells& lot);
void certFreshBand(const CertScope& scope, const CertCells& lot, double offset);
// The strength block of the age key "00" or "28" (`Cert_FillStrength`): page form and band form.
void Cert_FillStrengthPage(const CertScope& scope, const QString& age, const CertCells& shipment, const CertLot& lot,
                           bool rowAverages);
void Cert_FillStrengthBand(const CertScope& scope, const QString& age, const CertCells& shipment, const CertLot& lot,
                           bool rowAverages, double offset);

} // namespace shipping
