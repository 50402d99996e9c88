/*
 * Turns the print settings of a site into database rows, INI entries and report texts, and back
 * again. Layout edits arrive as an XML document at the procedure that registerPrintProcedures
 * installs, while stamp settings are written directly by saveStampSettings in a transaction of its
 * own. Typed sizes and positions are checked before that transaction starts, and stored numbers
 * become short texts again on reading. The functions hold no settings between calls: each works on
 * the database, file or values passed to it.
 */
#include "lookups/core/PrintLayouts.h"

#include "qcdb/core/DbError.h"
#include "qcdb/core/IniFile.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/ProcDocument.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/SaveDocument.h"
#include "report/core/PrintSettings.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>

namespace {

// The same list builds the SET clause and the bound values in qmPrUdt01, so a name added here
// needs no second change there. Each name must be a column of QM_PR, because the update names them
// all even when a row leaves some out.
const QStringList kLayoutColumns = {"UPRINT_NM", "DECIDE_COUNT", "DECIDE1", "DECIDE2",   "DECIDE3",
                                    "DECIDE4",   "DECIDE5",      "FORM_NO", "FORM_SIZE", "DECIDE_DATE"};

// QM_PR_UDT_01 (@MYXML): writes the layout settings of every "ROW" into the QM_PR row named by 부문코드, SUBSITE_CD
// and PRINT_CD. A row carries all its settings; an element left out is an emptied cell and clears the column. Its
// only parameters are Return_Value and @MYXML: a refused document raises an error, which undoes every row.
int qmPrUdt01(qcdb::ProcContext& ctx)
{
    const qcdb::SaveDocument doc = qcdb::procDocument(ctx, QStringLiteral("@MYXML"), qcdb::DocumentNeed::Required);
    // A copy, so that the optional switch column can be added for this database without altering
    // the shared list.
    QStringList columns = kLayoutColumns;
    if (printLayoutsHaveStamp(ctx.db))
        columns << QStringLiteral("FSTAMPYN");
    // The statement is built once and serves every row. With FSTAMPYN it has eleven settings
    // followed by three keys, so fourteen values must be bound.
    QString sql = QStringLiteral("UPDATE QM_PR SET ");
    for (int i = 0; i < columns.size(); ++i)
        sql += (i ? QStringLiteral(", ") : QString()) + columns[i] + QStringLiteral(" = ?");
    sql += QStringLiteral(" WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRINT_CD = ?");

    for (const qcdb::SaveRow& row : doc.allRows()) {
        const QString printCd = row.value("PRINT_CD").trimmed();
        if (printCd.isEmpty())
            continue; // the empty "ROW" of a save without changed rows
        if (!decideCountValid(row.value("DECIDE_COUNT")))
            throw qcdb::DbError(QString::fromUtf8(kDecideCountMessage));
        // Settings come first in column order, then the three keys, just as the placeholders
        // stand. An absent element is bound as a NULL text, a present one as its own value even
        // when that is empty.
        QVariantList binds;
        for (const QString& c : columns)
            binds << (row.has(c) ? QVariant(row.value(c)) : QVariant(QMetaType(QMetaType::QString)));
        binds << row.value("부문코드") << row.value("SUBSITE_CD") << printCd;
        // No row touched means the keys name no layout; without this check the save would report
        // success although the edit was lost.
        if (ctx.db.exec(sql, binds) == 0)
            throw qcdb::DbError(QStringLiteral("저장할 양식(%1)을 찾을 수 없습니다!").arg(printCd));
    }
    return 0;
}

// A typed size or position: empty is 0; anything else must read as a number.
bool readNumber(const QString& text, double* value)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        *value = 0;
        return true;
    }
    // The conversion follows the C locale whatever the system setting: "1.5" is accepted, "1,5" is
    // not. After a failure *value is 0 and must not be taken as typed.
    bool ok = false;
    *value = t.toDouble(&ok);
    return ok;
}

// Brings a stored number into the form in which it is shown: "2.50" becomes "2.5" and "0.00"
// becomes "0". NULL gives an empty text, and a value that is no number comes back as stored.
// QString::number keeps six significant digits, so 12.34567 reads as "12.3457".
QString numberText(const QVariant& v)
{
    if (v.isNull())
        return QString();
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok)
        return v.toString();
    return QString::number(d);
}

} // namespace

void registerPrintProcedures()
{
    // The report procedures may be registered already; testing for one of them avoids registering
    // the set again.
    if (!qcdb::ProcRegistry::contains("QMS_PR_INS_01_SP"))
        registerReportProcedures();
    qcdb::ProcRegistry::add("QM_PR_UDT_01", qmPrUdt01);
}

// Looks through the column list of the database passed in on each call, so the answer belongs to
// that database. Letter case is ignored in the comparison.
bool printLayoutsHaveStamp(qcdb::QcDatabase& db)
{
    const QStringList cols = db.columnNames("QM_PR");
    for (const QString& c : cols)
        if (c.compare(QLatin1String("FSTAMPYN"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The name prefix limits only this list; qmPrUdt01 finds its row by the three keys and does not
// look at the name.
qcdb::RowSet readEditorLayouts(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd)
{
    return db.select("Select * From QM_PR WHERE (부문코드=?) AND (SUBSITE_CD=?) "
                     "And  (PRINT_NM Like '레미콘%') "
                     "ORDER BY DPRINT_NM ",
                     {buMunCode, subsiteCd});
}

// Only whole numbers get through toInt: " 3 " passes after trimming, while "3.0", "6" and "-1" do
// not.
bool decideCountValid(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok && n >= 0 && n <= 5;
}

// Both lists are first filled to ten entries, so they can be indexed from 0 to 9 whatever count
// says. With a count of 3 and the approvers "Lab/017", "x" and "Chief/020", the titles become
// "Lab", "" and "Chief", the codes "017", "" and "020", and count stays 3.
ApprovalBoxes approvalBoxes(const qcdb::RowSet& layout, const QStringList& approvers)
{
    constexpr int kRoom = 10;
    ApprovalBoxes boxes;
    boxes.count = approvalBoxCount(layout.text(0, "DECIDE_COUNT"));
    for (int i = 0; i < kRoom; ++i) {
        boxes.titles << (i < boxes.count ? layout.text(0, QStringLiteral("DECIDE%1").arg(i + 1)) : QString());
        boxes.staffCodes << QString();
    }
    if (approvers.isEmpty())
        return boxes;
    bool any = false;
    for (int i = 0; i < kRoom; ++i) {
        // The layout's title goes even when the entry supplies none, so titles from the two
        // sources never mix.
        boxes.titles[i].clear();
        if (i >= approvers.size())
            continue;
        const QString& entry = approvers[i];
        const int slash = entry.indexOf('/');
        if (slash < 0)
            continue;
        any = true;
        // The split is at the first slash; a further one stays in the staff code, so "A/B/C" gives
        // "A" and "B/C".
        boxes.titles[i] = entry.left(slash);
        boxes.staffCodes[i] = entry.mid(slash + 1);
    }
    // Otherwise the number of boxes remains the layout's, however many approvers were given.
    if (!any)
        boxes.count = 0;
    return boxes;
}

QByteArray staffSignature(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                          const QString& merCd)
{
    const qcdb::RowSet rs = db.select("Select * From QM_MER Where 부문코드=? AND SUBSITE_CD =? AND MER_CD =?",
                                      {buMunCode, subsiteCd, merCd});
    if (rs.isEmpty())
        return QByteArray();
    // A NULL picture converts to an empty array, so callers need only one test for both missing
    // cases.
    return rs.value(0, "USERSIGN").toByteArray();
}

SiteStamp readSiteStamp(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd)
{
    const qcdb::RowSet rs = db.select("Select FSTAMP_IMG ,FSTAMP_H,FSTAMP_W From bsSUBSITE Where (부문코드=?) AND "
                                      "(SUBSITE_CD=?) ",
                                      {buMunCode, subsiteCd});
    SiteStamp s;
    if (rs.isEmpty())
        return s;
    s.image = rs.value(0, "FSTAMP_IMG").toByteArray();
    // Zero is compared after numberText has normalised it, so "0", "0.0" and "0.00" all become
    // empty.
    auto size = [&](const char* col) {
        const QString t = numberText(rs.value(0, col));
        return t.isEmpty() || t == QLatin1String("0") ? QString() : t;
    };
    s.height = size("FSTAMP_H");
    s.width = size("FSTAMP_W");
    return s;
}

LayoutStamp readLayoutStamp(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                            const QString& printCd)
{
    const qcdb::RowSet rs =
        db.select(" Select  FSTAMPYN ,FSITENM_LEFT,FJUSO_LEFT,FSIGN_LEFT,FTEL_LEFT,FSTAMP_TOP,FSTAMP_LEFT "
                  " FROM QM_PR  Where 부문코드 = ? AND SUBSITE_CD = ? AND PRINT_CD = ? ",
                  {buMunCode, subsiteCd, printCd});
    LayoutStamp s;
    if (rs.isEmpty())
        return s;
    // Unlike the sizes in readSiteStamp, a stored zero stays "0" here; only NULL or an empty value
    // gives an empty text.
    s.top = numberText(rs.value(0, "FSTAMP_TOP"));
    s.left = numberText(rs.value(0, "FSTAMP_LEFT"));
    // One column stands for all four text shifts, since saveStampSettings writes the same value
    // into each.
    s.siteShift = numberText(rs.value(0, "FSITENM_LEFT"));
    return s;
}

QString saveStampSettings(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                          const QString& printCd, const StampSave& save)
{
    // The order of this table matters, because the values are taken by index below: 0 and 1 are
    // the sizes, 2 and 3 the position, 4 the shift. The size flag marks fields that must not be
    // negative; position and shift may be.
    struct Field
    {
        const QString* text;
        const char* caption;
        bool size;
        double value = 0;
    } fields[] = {
        {&save.height, "세로크기(cm)", true},       {&save.width, "가로크기(cm)", true},
        {&save.top, "위쪽여백(cm)", false},         {&save.left, "좌측여백(cm)", false},
        {&save.siteShift, "사업장관련(cm)", false},
    };
    // All five texts are parsed before the transaction begins, so a typing error returns the
    // message of the first bad field with nothing to undo.
    for (Field& f : fields) {
        if (!readNumber(*f.text, &f.value))
            return QStringLiteral("%1에는 숫자를 입력하세요!").arg(QString::fromUtf8(f.caption));
        if (f.size && f.value < 0)
            return QStringLiteral("%1에는 0 이상의 숫자를 입력하세요!").arg(QString::fromUtf8(f.caption));
    }

    db.beginWrite();
    try {
        // Without a new seal the stored picture is left alone, while the size below is written
        // every time.
        if (save.storeImage)
            db.exec(" Update bsSubSite Set FSTAMP_IMG = ? Where 부문코드 = ? AND SUBSITE_CD = ? ",
                    {save.jpeg, buMunCode, subsiteCd});
        db.exec(" Update bsSubSite Set FSTAMP_H = ?,     FSTAMP_W = ? Where 부문코드 = ? AND SUBSITE_CD = ? ",
                {fields[0].value, fields[1].value, buMunCode, subsiteCd});
        // The switch is turned on together with the position, so this needs a QM_PR that has
        // FSTAMPYN.
        QString sql = QStringLiteral("UPDATE QM_PR SET FSTAMPYN = 'Y', FSTAMP_TOP = ?, FSTAMP_LEFT = ?, "
                                     "FSITENM_LEFT = ?, FJUSO_LEFT = ?, FSIGN_LEFT = ?, FTEL_LEFT = ? "
                                     "WHERE 부문코드 = ? AND SUBSITE_CD = ?");
        const double shift = fields[4].value;
        QVariantList binds{fields[2].value, fields[3].value, shift, shift, shift, shift, buMunCode, subsiteCd};
        // Without this condition the position goes to every layout of the site. The condition and
        // its bound value are both appended last, which keeps placeholders and values in step.
        if (!save.allLayouts) {
            sql += QStringLiteral(" AND PRINT_CD = ?");
            binds << printCd;
        }
        db.exec(sql, binds);
        db.commit();
    } catch (const qcdb::DbError& e) {
        // Takes back the seal and its size as well when only the layout update failed.
        db.rollback();
        return e.text();
    }
    return QString();
}

// Only the picture is cleared; the stored size and the layouts' positions stay for a later seal.
void deleteSiteStamp(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd)
{
    db.exec(" Update bsSubSite Set FSTAMP_IMG = Null  Where 부문코드 = ? AND SUBSITE_CD = ? ", {buMunCode, subsiteCd});
}

QByteArray pictureFileToJpeg(const QString& fileName, QString* error)
{
    auto failed = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("그림 파일을 읽을 수 없습니다! (%1) %2").arg(fileName, why);
        return QByteArray();
    };
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return failed(file.errorString());
    const QByteArray bytes = file.readAll();
    QImage image;
    // The picture is decoded even when its bytes are returned unchanged below, so a file that is
    // no picture is refused whatever its name.
    if (!image.loadFromData(bytes))
        return failed(QString());
    // A name ending in ".jpeg" does not match, so that file is encoded again like any other
    // picture.
    if (fileName.toUpper().contains(QLatin1String(".JPG")))
        return bytes;
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG", 90))
        return failed(QString());
    return jpeg;
}

PrIniValues readPrIniValues(const QString& fileName)
{
    const IniFile ini(fileName);
    PrIniValues v;
    v.printer = ini.readString(QStringLiteral("프린터설정"), QStringLiteral("프린터"));
    v.top = ini.readString(QStringLiteral("여백"), QStringLiteral("위"));
    v.left = ini.readString(QStringLiteral("여백"), QStringLiteral("좌"));
    v.paper = ini.readString(QStringLiteral("용지"), QStringLiteral("용지"));
    return v;
}

bool writePrIniValues(const QString& fileName, const PrIniValues& v)
{
    IniFile ini(fileName);
    // Must come before the first writeString, so that the values reach the file together in
    // commit, whose result is the one reported.
    ini.holdWrites();
    ini.writeString(QStringLiteral("프린터설정"), QStringLiteral("프린터"), v.printer);
    ini.writeString(QStringLiteral("여백"), QStringLiteral("위"), v.top);
    ini.writeString(QStringLiteral("여백"), QStringLiteral("좌"), v.left);
    ini.writeString(QStringLiteral("용지"), QStringLiteral("용지"), v.paper);
    return ini.commit();
}

ExternalPrintOptions loadExternalPrintOptions(const QString& fileName, const QDate& today)
{
    const IniFile ini(fileName);
    ExternalPrintOptions o;
    o.mode = ini.readInteger(QStringLiteral("출력방식"), QStringLiteral("출력방식"), 0);
    if (o.mode != 0 && o.mode != 1)
        o.mode = 0;
    const QString date = ini.readString(QStringLiteral("발송일자"), QStringLiteral("발송일자")).trimmed();
    o.sendDate = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    // This covers a missing entry too, since an empty text gives an invalid date.
    if (!o.sendDate.isValid())
        o.sendDate = today;
    o.recipient = ini.readString(QStringLiteral("수신"), QStringLiteral("수신"));
    o.confirmer = ini.readString(QStringLiteral("확인자"), QStringLiteral("확인자"));
    return o;
}

bool saveExternalPrintOptions(const QString& fileName, const ExternalPrintOptions& o)
{
    IniFile ini(fileName);
    ini.holdWrites();
    ini.writeInteger(QStringLiteral("출력방식"), QStringLiteral("출력방식"), o.mode);
    // An invalid date is written as an empty text, which loadExternalPrintOptions reads back as
    // today.
    ini.writeString(QStringLiteral("발송일자"), QStringLiteral("발송일자"),
                    o.sendDate.toString(QStringLiteral("yyyy-MM-dd")));
    ini.writeString(QStringLiteral("수신"), QStringLiteral("수신"), o.recipient);
    ini.writeString(QStringLiteral("확인자"), QStringLiteral("확인자"), o.confirmer);
    return ini.commit();
}

ExternalPrintTexts externalPrintTexts(const ExternalPrintOptions& o, int formTag)
{
    const QString date = o.sendDate.toString(QStringLiteral("yyyy-MM-dd"));
    ExternalPrintTexts t;
    // Mode 1 labels only the date and passes the other two texts through bare; formTag has no
    // effect on it.
    if (o.mode == 1) {
        t.recipient = o.recipient;
        t.sendDate = QStringLiteral("발송일 : ") + date;
        t.confirmer = o.confirmer;
        return t;
    }
    t.recipient = QStringLiteral("수    신 : ") + o.recipient;
    t.sendDate = QStringLiteral("발송일자 : ") + date;
    // Here formTag changes the confirmer's label alone; form 1 also sets twenty blanks between
    // label and name.
    t.confirmer = formTag == 1 ? QStringLiteral("확인 confirmation : ") + QString(20, u' ') + o.confirmer
                               : QStringLiteral("확 인 자 : ") + o.confirmer;
    return t;
}
