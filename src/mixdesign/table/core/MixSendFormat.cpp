/*
 * Builds, loads and stores the table that gives each transfer column its controller symbol and
 * byte width. A format starts in Format_Defaults, takes the rows of Format_Read through
 * Format_Apply, and leaves through Format_Store, which serialises it with Format_Document and
 * calls a procedure by name. updateFormat is the body registered under that name, so
 * registerMixSendFormatProcedures belongs before the first store that relies on it. The document,
 * the insert statement and the overlay all walk sendColumns(), so a column added there also needs
 * a column in the stored table.
 */
#include "mixdesign/table/core/MixSendFormat.h"

#include "framework/records/core/SaveXml.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "mixdesign/design/core/MixSaveDocs.h"
#include "mixdesign/table/core/MixSendSettings.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/WriteTransaction.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace mixdesign {
namespace {

const QString kTable = u"QM_QCG_0002_JUNSONG"_s;
const QString kProc = u"QM_QCG_0002_JUNSONG_UDT01_SP"_s;
// A format belongs to a site and not to one design, so reading and writing both use this fixed
// SERKE_NO and meet on the same rows. It cannot be blank, because updateFormat refuses blank keys.
const QString kFormatSerkeNo = u"0"_s;

QStringList numbered(const QString& prefix, int from, int to)
{
    // Both ends are included: "W" from 1 to 3 gives W1, W2, W3.
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << prefix + QString::number(i);
    return out;
}

QStringList docLayout()
{
    // Format_Document lists its values in this same order, five keys and then the columns, so the
    // two have to change together.
    return QStringList{u"부문코드"_s, u"SUBSITE_CD"_s, u"PRODUCT_CD"_s, u"SERKE_NO"_s, u"GUBUN"_s} + sendColumns();
}

} // namespace

bool sendIsSlotColumn(const QString& column)
{
    return sendSlotColumns().contains(column);
}

QString sendColumnCaption(const QString& column)
{
    static const QHash<QString, QString> captions = {
        {u"SERKE_CD"_s, u"설계코드"_s},
        {u"BEAHAPBI"_s, u" 배합비 "_s},
        {u"BKANGDO"_s, u"배합강도"_s},
        {u"WC"_s, u"W/C"_s},
        {u"SA"_s, u"S/a"_s},
        {u"G1"_s, u"25G"_s},
        {u"G2"_s, u"40G"_s},
        {u"G3"_s, u"20G"_s},
        {u"G4"_s, u"13G"_s},
        {u"TOTAL"_s, u"합 계"_s},
    };
    // A column without an entry is its own caption: W1 shows as "W1".
    return captions.value(column, column);
}

SendFormat Format_Defaults(const QString& type, const QString& link)
{
    SendFormat f;
    const QList<std::pair<QString, QString>> keys = {{u"SERKE_CD"_s, u"배합No"_s},  {u"BEAHAPBI"_s, u"배합비"_s},
                                                     {u"BKANGDO"_s, u"배합강도"_s}, {u"WC"_s, u"W/C"_s},
                                                     {u"SA"_s, u"S/a"_s},           {u"TOTAL"_s, u"Total"_s}};
    // Holds just the key columns that differ from the general width of 5.
    const QHash<QString, QString> widths = {{u"SERKE_CD"_s, u"6"_s}, {u"BEAHAPBI"_s, u"10"_s}, {u"BKANGDO"_s, u"8"_s}};
    for (const auto& [col, symbol] : keys) {
        f.symbol[col] = symbol;
        f.width[col] = widths.value(col, u"5"_s);
    }
    for (const QString& col : sendSlotColumns()) {
        f.symbol[col] = col;
        f.width[col] = u"5"_s;
    }
    if (!junSongIsTarvo(type))
        return f;
    // An empty symbol means the slot is not sent: the writers skip such slots, and their cells are
    // left out of the number check. The width stays, so giving the slot a symbol again is enough
    // to send it.
    for (const QString& col : {u"W3"_s, u"B1"_s, u"B2"_s, u"B3"_s, u"S4"_s})
        f.symbol[col].clear();
    const QString l = link.trimmed();
    // A symbol names the controller slot that receives the QC slot. After this rotation the 20G
    // amount (G3) lands in controller slot G1, 25G (G1) in G2 and 40G (G2) in G3, while 13G (G4)
    // is not sent.
    if (l != u"SQL" && l != u"INTERBASE") {
        f.symbol[u"G1"_s] = u"G2"_s;
        f.symbol[u"G2"_s] = u"G3"_s;
        f.symbol[u"G3"_s] = u"G1"_s;
        f.symbol[u"G4"_s].clear();
    }
    const bool toben = type.contains(u"Tarvo표준_토벤"_s);
    for (int i = toben ? 9 : 5; i <= 10; ++i)
        f.symbol[u"AD"_s + QString::number(i)].clear();
    if (toben || type.contains(u"Tarvo표준_유칸"_s))
        f.width[u"BEAHAPBI"_s] = u"9"_s;
    return f;
}

QStringList Format_SymbolChoices(const QString& type, const QString& column)
{
    // A key column gets an empty list, without even the blank item that slot columns start with.
    if (!sendIsSlotColumn(column))
        return {};
    // Narrower than junSongIsController: a "새한디지탈" type is not included and gets the general
    // lists. For the types that are, the C and B slots both choose from C1 to C6; for the others
    // each class offers its own symbols first and then those of the other.
    const bool controller = junSongIsNubel(type) || junSongIsMuhan(type);
    QStringList items;
    // Cuts the number off the slot name: "AD10" gives "AD", "G3" gives "G". "AD" has no test of
    // its own below and falls through to the last three branches, where its upper limit depends on
    // the type.
    const QString cls = column.left(column.startsWith(u"AD") ? 2 : 1);
    if (cls == u"W")
        items = numbered(u"W"_s, 1, 3);
    else if (cls == u"C")
        items = controller ? numbered(u"C"_s, 1, 6) : numbered(u"C"_s, 1, 4) + numbered(u"B"_s, 1, 3);
    else if (cls == u"B")
        items = controller ? numbered(u"C"_s, 1, 6) : numbered(u"B"_s, 1, 3) + numbered(u"C"_s, 1, 4);
    else if (cls == u"S")
        items = numbered(u"S"_s, 1, 4);
    else if (cls == u"G")
        items = numbered(u"G"_s, 1, 4);
    else if (junSongIsNubel(type))
        items = numbered(u"AD"_s, 1, 12);
    else if (junSongIsMuhan(type))
        items = numbered(u"AD"_s, 1, 9);
    else
        items = numbered(u"AD"_s, 1, 10);
    // The blank item is how a user marks a slot as not sent.
    return QStringList{QString()} + items;
}

qcdb::RowSet Format_Read(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& product)
{
    return db.select(u"SELECT * FROM QM_QCG_0002_JUNSONG WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? "
                     u"AND SERKE_NO = ? ORDER BY GUBUN"_s,
                     {dept, site, product, kFormatSerkeNo});
}

void Format_Apply(SendFormat& rows, const qcdb::RowSet& stored)
{
    for (int r = 0; r < stored.size(); ++r) {
        const QString gubun = stored.text(r, u"GUBUN"_s);
        QHash<QString, QString>* row = gubun == kSendSymbolRow  ? &rows.symbol
                                       : gubun == kSendWidthRow ? &rows.width
                                                                : nullptr;
        if (row == nullptr)
            continue;
        // A column the result set lacks keeps its current value, so a table without that column
        // still loads. A column that is present overwrites even when its cell is empty, which
        // keeps a switched-off slot from getting its default symbol back.
        for (const QString& col : sendColumns())
            if (stored.indexOf(col) >= 0)
                (*row)[col] = stored.text(r, col);
    }
}

QByteArray Format_Document(const QString& dept, const QString& site, const QString& product, const SendFormat& rows)
{
    MixSaveDoc doc(kTable, docLayout());
    for (const auto& [gubun, cells] :
         {std::pair{kSendSymbolRow, &rows.symbol}, std::pair{kSendWidthRow, &rows.width}}) {
        QStringList values{dept, site, product, kFormatSerkeNo, gubun};
        // A column missing from the map yields an empty text, so the number of values matches the
        // layout.
        for (const QString& col : sendColumns())
            values << cells->value(col);
        doc.addRecord(values);
    }
    return doc.bytes();
}

SaveResult Format_Store(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& product,
                        const SendFormat& rows, const QString& xmlDir)
{
    // Built once, so the file and the procedure receive the same bytes. If the file cannot be
    // written, the function returns before the database is touched.
    const QByteArray doc = Format_Document(dept, site, product, rows);
    if (!xmlDir.isEmpty()) {
        const QString path = QDir(xmlDir).filePath(u"QCG_0002_01_JUNSONG.xml"_s);
        QString error;
        if (!SaveXml_WriteFile(path, doc, &error))
            return SaveResult::notRun(u"Cannot Create file "_s + path);
    }
    // A database error becomes a notRun result, so callers check one SaveResult for file and
    // database failures alike.
    try {
        qcdb::ProcCall call(db, kProc);
        call.addReturnValue();
        call.addParam(u"@MYXML"_s, qcdb::ParamType::Memo, qcdb::ParamDir::Input, int(doc.size()), doc);
        call.addOutput(u"@RS_ERROR"_s, 4);
        call.addOutput(u"@RS_MSG"_s, 1000);
        return saveResult::fromCall(call, call.execute());
    } catch (const qcdb::DbError& e) {
        return SaveResult::notRun(e.text());
    }
}

} // namespace mixdesign

namespace {

int updateFormat(qcdb::ProcContext& ctx)
{
    using namespace mixdesign::procs;
    const QList<qcdb::SaveRow> rows = recordsOf(ctx, u"@MYXML"_s);
    const QStringList keys = {u"부문코드"_s, u"SUBSITE_CD"_s, u"PRODUCT_CD"_s, u"SERKE_NO"_s, u"GUBUN"_s};
    // All records are checked before the first delete: one blank key, spaces included, refuses the
    // whole document with code 4001 and the stored format stays as it was.
    for (const qcdb::SaveRow& r : rows)
        for (const QString& k : keys)
            if (r.value(k).trimmed().isEmpty())
                return fail(ctx, 4001, u"저장할 자료의 코드가 없습니다."_s);
    // The deletes and inserts of all records run between here and commit(), so the symbol and
    // width rows become final together.
    qcdb::WriteTransaction tx(ctx.db);
    const QStringList& cols = mixdesign::sendColumns();
    QStringList marks;
    // One mark per value: 5 keys and the 34 names of sendColumns() make 39.
    for (int i = 0; i < keys.size() + cols.size(); ++i)
        marks << u"?"_s;
    const QString insert = u"INSERT INTO QM_QCG_0002_JUNSONG ("_s + (keys + cols).join(u", "_s) + u") VALUES ("_s +
                           marks.join(u", "_s) + u")"_s;
    for (const qcdb::SaveRow& r : rows) {
        QVariantList key;
        for (const QString& k : keys)
            key << r.value(k).trimmed();
        // Deleting first lets the same insert serve new and existing rows. If a document holds two
        // records with one key, the later one remains.
        ctx.db.exec(u"DELETE FROM QM_QCG_0002_JUNSONG WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND "
                    u"SERKE_NO = ? AND GUBUN = ?"_s,
                    key);
        QVariantList values = key;
        // A column the record lacks is bound as NULL and not skipped, because the insert expects a
        // value for every mark.
        for (const QString& c : cols)
            values << (r.has(c) ? QVariant(r.value(c)) : QVariant());
        ctx.db.exec(insert, values);
    }
    tx.commit();
    return ok(ctx);
}

} // namespace

void registerMixSendFormatProcedures()
{
    // This text has to equal kProc, the name Format_Store calls.
    qcdb::ProcRegistry::add(u"QM_QCG_0002_JUNSONG_UDT01_SP"_s, updateFormat);
}
