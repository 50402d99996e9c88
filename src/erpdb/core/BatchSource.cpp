/*
 * Turns a header's date and plant into read keys, picks which kind of source a site uses, and
 * reads the day's batches from the database sources. Each database reader here fills a
 * SourceStatement with its SQL, the bound values and the tables and columns it needs, then hands
 * it to readStatement, so the readers differ mainly in that description. For the file-based
 * sources this code supplies the locations, taken from INI files with built-in defaults. batchKeys
 * comes first, since the readers take their day and plant from its result.
 */
#include "erpdb/core/BatchSource.h"

#include "erpdb/core/DatabaseSource.h"
#include "erpdb/core/TextSources.h"
#include "qcdb/core/Cp949.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/SafeFileName.h"
#include "qcdb/core/SaveDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringDecoder>

#include <cmath>

namespace erpdb {

const QStringList& batchSlots()
{
    // Built once on the first call and then shared, so the returned reference stays valid for the
    // life of the program. The order of the loops is the record order: S1 is at index 0, G1 at 4,
    // C1 at 8, W1 at 14 and AD1 at 17, 27 names in all.
    static const QStringList names = [] {
        QStringList out;
        for (int i = 1; i <= 4; ++i)
            out << QStringLiteral("S%1").arg(i);
        for (int i = 1; i <= 4; ++i)
            out << QStringLiteral("G%1").arg(i);
        for (int i = 1; i <= 6; ++i)
            out << QStringLiteral("C%1").arg(i);
        for (int i = 1; i <= 3; ++i)
            out << QStringLiteral("W%1").arg(i);
        for (int i = 1; i <= 10; ++i)
            out << QStringLiteral("AD%1").arg(i);
        return out;
    }();
    return names;
}

BatchKeys batchKeys(const QString& dateCell, const QString& plantCell, const QDate& today)
{
    BatchKeys keys;
    keys.dashedDate = dateCell.trimmed();
    if (keys.dashedDate.isEmpty())
        keys.dashedDate = today.toString(QStringLiteral("yyyy-MM-dd"));
    // Only the dashes are dropped, so "2024-03-05" becomes "20240305". Nothing checks that the
    // cell holds a real date; other text passes through as it is.
    keys.date = QString(keys.dashedDate).remove(u'-');
    keys.plantCell = plantCell;
    keys.plant = plantCell.trimmed();
    if (keys.plant.isEmpty())
        keys.plant = QStringLiteral("A");
    return keys;
}

// The order of the tests is the rule: a matching controller type wins whatever the shipment link
// says. The comparison is exact, so a stray blank or another letter case falls through to the next
// test.
BatchSourceKind batchSourceKind(const QString& controllerType, const QString& shipmentLink)
{
    if (controllerType == QStringLiteral("새한디지탈_모벤"))
        return BatchSourceKind::Sehan;
    if (controllerType == QStringLiteral("무한4000"))
        return BatchSourceKind::Controller;
    if (shipmentLink == QStringLiteral("SQL"))
        return BatchSourceKind::Erp;
    if (shipmentLink == QStringLiteral("INTERBASE"))
        return BatchSourceKind::Shipping;
    if (shipmentLink == QStringLiteral("토벤산업") || shipmentLink == QStringLiteral("토벤시멘트"))
        return BatchSourceKind::Text;
    return BatchSourceKind::None;
}

SourceRead readErpBatches(qcdb::QcDatabase& erp, const BatchKeys& keys, bool onlyCodeP)
{
    SourceStatement st;
    st.source = QStringLiteral("ERP 배차BP자료");
    st.sql = QStringLiteral("SELECT * FROM 배차BP자료 WHERE 제품구분코드 = ? AND P_DATE = ? AND P_PLANT = ?");
    st.binds = {QStringLiteral("3"), keys.date, keys.plant};
    // The extra condition goes in before ORDER BY is appended, and its value after the other
    // three, because the placeholders are filled by position.
    if (onlyCodeP) {
        st.sql += QStringLiteral(" AND P_CODE = ?");
        st.binds << QStringLiteral("P");
    }
    st.sql += QStringLiteral(" ORDER BY CODE");
    st.needs = {{QStringLiteral("배차BP자료"),
                 {QStringLiteral("제품구분코드"), QStringLiteral("P_DATE"), QStringLiteral("P_PLANT"),
                  QStringLiteral("CODE")}}};
    // P_CODE is needed only when the statement filters on it, so a table without that column can
    // still serve the plain read.
    if (onlyCodeP)
        st.needs.first().columns << QStringLiteral("P_CODE");
    return readStatement(erp, st);
}

SourceRead readShippingBatches(qcdb::QcDatabase& yearFile, const BatchKeys& keys)
{
    SourceStatement st;
    st.source = QStringLiteral("출하관리 BEACARLIST");
    st.sql = QStringLiteral("SELECT * FROM BEACARLIST WHERE P_DATE = ? AND P_PLANT = ? ORDER BY CODE");
    st.binds = {keys.date, keys.plant};
    st.needs = {
        {QStringLiteral("BEACARLIST"), {QStringLiteral("P_DATE"), QStringLiteral("P_PLANT"), QStringLiteral("CODE")}}};
    return readStatement(yearFile, st);
}

SourceRead readSehanBatches(qcdb::QcDatabase& controller, const BatchKeys& keys)
{
    SourceStatement st;
    st.source = QStringLiteral("새한디지탈 backupdata");
    // The aliases give the controller's columns the batch-record names under which callers look
    // values up. The LEFT JOIN keeps a weighed batch that has no setdata row, with its set columns
    // null. GROUP BY lists every selected column, so rows that the join repeats identically
    // collapse into one; a column added to the SELECT belongs there too.
    st.sql = QStringLiteral(
        "SELECT r.bno AS P_BNO, r.makedate AS P_DATE, s.maketime AS P_TIME, s.bno_cnt AS P_NO, s.sno AS P_SNO, "
        "s.stype AS P_TYPE, s.cno AS P_CNO, s.mog1 AS P_MOG1, s.mog2 AS P_MOG2, s.mos1 AS P_MOS1, s.mos2 AS P_MOS2, "
        "s.m3 AS P_M3, r.g1 AS P_G1, r.g2 AS P_G2, r.s1 AS P_S1, r.s2 AS P_S2, r.c1 AS P_C1, r.c2 AS P_C2, "
        "r.c3 AS P_C3, r.w1 AS P_W1, r.w2 AS P_W2, r.a1 AS P_AD1, r.a2 AS P_AD2, r.a3 AS P_AD3, r.a4 AS P_AD4 "
        "FROM backupdata r LEFT JOIN setdata s ON r.bno = s.bno AND r.makedate = s.makedate "
        "WHERE r.makedate = ? "
        "GROUP BY r.bno, r.makedate, s.maketime, s.bno_cnt, s.sno, s.stype, s.cno, s.mog1, s.mog2, s.mos1, s.mos2, "
        "s.m3, r.g1, r.g2, r.s1, r.s2, r.c1, r.c2, r.c3, r.w1, r.w2, r.a1, r.a2, r.a3, r.a4 "
        "ORDER BY r.bno");
    st.binds = {keys.date};
    st.needs = {
        {QStringLiteral("backupdata"),
         {QStringLiteral("bno"), QStringLiteral("makedate"), QStringLiteral("g1"), QStringLiteral("g2"),
          QStringLiteral("s1"), QStringLiteral("s2"), QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3"),
          QStringLiteral("w1"), QStringLiteral("w2"), QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("a3"),
          QStringLiteral("a4")}},
        {QStringLiteral("setdata"),
         {QStringLiteral("bno"), QStringLiteral("makedate"), QStringLiteral("maketime"), QStringLiteral("bno_cnt"),
          QStringLiteral("sno"), QStringLiteral("stype"), QStringLiteral("cno"), QStringLiteral("mog1"),
          QStringLiteral("mog2"), QStringLiteral("mos1"), QStringLiteral("mos2"), QStringLiteral("m3")}}};
    SourceRead read = readStatement(controller, st);
    // MySQL hands a DATE or DATETIME back as a date; the grid compares the day as "YYYYMMDD".
    const int date = read.table.column(QStringLiteral("P_DATE"));
    // The index is -1 when the read gave no such column, and a row may be shorter than the header,
    // so both are checked before the cell is touched.
    for (QStringList& row : read.table.rows)
        if (date >= 0 && date < row.size())
            row[date].remove(u'-');
    return read;
}

// ----- fixed-width text files

namespace {

// One value of an INI file of the program (code page 949, or UTF-8 after its mark; sections and keys without ASCII
// case), as the settings forms write them.
QString iniValue(const QString& path, const QString& section, const QString& key, bool* found)
{
    *found = false;
    // The file is read again on each call and the first match wins. A file that cannot be opened
    // looks the same as a missing key: empty text with *found false.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    const QString text = bytes.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(bytes.mid(3)) : qcdb::fromCp949(bytes);
    QString current;
    for (const QString& raw : text.split(u'\n')) {
        // Trimming also removes the carriage return that splitting at the line feed leaves behind.
        const QString line = raw.trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            current = qcdb::decodeSaveValue(line.mid(1, line.size() - 2));
            continue;
        }
        // The first equals sign divides the line, so a value may contain others. A line that
        // starts with one has no key and is skipped.
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0 && current.compare(section, Qt::CaseInsensitive) == 0 &&
            qcdb::decodeSaveValue(line.left(eq)).compare(key, Qt::CaseInsensitive) == 0) {
            *found = true;
            // *found is already true here, which lets a caller tell a key with an empty value from
            // a key that is absent.
            return qcdb::decodeSaveValue(line.mid(eq + 1));
        }
    }
    return {};
}

} // namespace

QString batchTextFolder(const QString& iniFolder)
{
    const QString path = QDir(iniFolder).filePath(QStringLiteral("bp데이타경로.ini"));
    const QString section = QStringLiteral("bp데이타경로");
    const QString key = QStringLiteral("경로");
    // Only a missing file brings the default. A file that exists without the key gives an empty
    // folder, which the text reader takes as no rows.
    if (!QFile::exists(path)) {
        const QString fallback = QStringLiteral("z:\\tship\\temp\\");
        QDir().mkpath(iniFolder);
        QFile f(path);
        // A failed write is ignored: the default is returned either way, and the next call tries
        // to create the file again.
        if (f.open(QIODevice::WriteOnly))
            f.write(qcdb::toCp949(QStringLiteral("[") + section + QStringLiteral("]\r\n") + key + QStringLiteral("=") +
                                  fallback + QStringLiteral("\r\n")));
        return fallback;
    }
    bool found = false;
    return iniValue(path, section, key, &found).trimmed();
}

QString ControllerFile::path() const
{
    const QString name = qcdb::safeFileName(fileName); // empty for a name that is not a plain file name
    if (folder.isEmpty() || name.isEmpty())
        return name;
    // The separator is added only where the folder lacks one, in either slash style, since the
    // configured folders may end in a backslash.
    const QString sep = folder.endsWith(u'/') || folder.endsWith(u'\\') ? QString() : QStringLiteral("/");
    return folder + sep + name;
}

bool ControllerFile::isSqlite() const
{
    // Decided by the file name alone, not the folder or the contents: "day.sqlite3" counts,
    // "bpprod.mdb" does not.
    return fileName.toUpper().contains(QStringLiteral("SQLITE"));
}

bool controllerFileSettings(const QString& iniFolder, const QString& plantCell, ControllerFile* out)
{
    const QString path = QDir(iniFolder).filePath(QStringLiteral("배합비전송기준.ini"));
    // On false, *out keeps whatever it held before.
    if (!QFile::exists(path))
        return false;
    const QString section = QStringLiteral("전송기준") + plantCell;
    bool found = false;
    out->folder = iniValue(path, section, QStringLiteral("전송경로"), &found);
    // The default replaces an absent key only; a key present with an empty value leaves the folder
    // empty. The flag can serve both lookups because iniValue resets it at the start of each.
    if (!found)
        out->folder = plantCell == QStringLiteral("A") ? QStringLiteral("\\\\BPPC-A\\생산장치\\data\\")
                                                       : QStringLiteral("\\\\BPPC-B\\생산장치\\data\\");
    out->fileName = iniValue(path, section, QStringLiteral("DbFileName"), &found);
    if (!found)
        out->fileName = QStringLiteral("bpprod.mdb");
    return true;
}

} // namespace erpdb
