#include "shipping/product/core/ProductCheckRecords.h"

#include "qcdb/core/ColumnSet.h"
#include "qcdb/core/ColumnText.h"
#include "qcdb/core/Cp949.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/IssuedRefusal.h"
#include "qcdb/core/PreparedWrites.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/ProcDocument.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RecordFamily.h"
#include "qcdb/core/WriteTransaction.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

// Named, so that these helpers never meet another file's of the folder in a unity batch.
namespace productrecords {

using qcdb::SaveField;
using qcdb::SaveRow;

const QString kMain = u"QM_QCD_0001_MAIN"_s;
const QString kDelivery = u"QM_QCD_0001"_s;
const QString kLot = u"QM_QCD_0001_LOT"_s;
const QString kKangdo = u"QM_QCD_0001_KANGDO"_s;

// Codes of a refused document (shown by the form with ErrorCode_Message, or with the message given).
constexpr int kNoDay = 1;
constexpr int kUnknownDelivery = 2;
constexpr int kLotMoved = 3;
// A record an issued certificate stands on: qcdb::kIssuedDeleteRefused.

bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

SaveRow saveRow(const QList<QPair<QString, QString>>& fields)
{
    SaveRow r;
    for (const auto& [n, v] : fields)
        r.fields << SaveField{n, v};
    return r;
}

// The key every row of the four tables carries.
struct DayKey
{
    QString dept, site, product, date, kind;
};

// A value as stored: every column is text; an empty value is NULL, as the document leaves it out.
QVariant stored(const qcdb::ColumnDef& col, const QString& value)
{
    qcdb::checkColumnValue(col, value);
    return value.isEmpty() ? QVariant() : QVariant(value);
}

bool isKeyColumn(const QString& name)
{
    return name == u"부문코드" || same(name, u"SUBSITE_CD"_s) || same(name, u"PRODUCT_CD"_s);
}

QList<SaveRow> rowsOf(const qcdb::SaveDocument& doc)
{
    QList<SaveRow> rows;
    for (const qcdb::SaveGroup& g : doc.groups)
        for (const SaveRow& r : g.rows)
            if (!qcdb::documentRowIsEmpty(r))
                rows << r;
    return rows;
}

// A table's columns, each with its name case-folded: the document rows are looked up by these.
struct Columns
{
    QList<qcdb::ColumnDef> defs;
    QStringList folded;
};

Columns columnsOf(qcdb::QcDatabase& db, const QString& table)
{
    Columns c{db.columns(table), {}};
    for (const qcdb::ColumnDef& d : c.defs)
        c.folded << d.name.toCaseFolded();
    return c;
}

// The lot row's copy of its sheet's 28-day and other-age means, which the lot lists read. The sheet rows are what was
// measured: the copy is written from them (lotMeansRefresh), never from the save document.
const QStringList& lotMeanColumns()
{
    static const QStringList k{u"KANGDO28_AVG"_s, u"KANGDO00_AVG"_s};
    return k;
}

Columns lotColumnsOf(qcdb::QcDatabase& db)
{
    Columns all = columnsOf(db, kLot);
    Columns c;
    for (qsizetype i = 0; i < all.defs.size(); ++i) {
        if (lotMeanColumns().contains(all.defs[i].name, Qt::CaseInsensitive))
            continue;
        c.defs << all.defs[i];
        c.folded << all.folded[i];
    }
    return c;
}

// A list of codes as bound placeholders, a few hundred at a time (well inside every server's limit).
template <typename Fn> void inChunks(const QStringList& codes, Fn fn)
{
    constexpr int kChunk = 400;
    for (int i = 0; i < codes.size(); i += kChunk) {
        const QStringList part = codes.mid(i, kChunk);
        QVariantList binds;
        for (const QString& c : part)
            binds << c;
        fn(QStringList(part.size(), u"?"_s).join(u", "_s), binds);
    }
}

// The means of the lots named taken again from their sheet rows as they now stand (none when a sheet row is gone).
void lotMeansRefresh(qcdb::PreparedWrites& writes, const DayKey& k, const QStringList& lotCodes)
{
    auto mean = [](const QString& code) {
        return u"(SELECT S.NAVG FROM "_s + kKangdo + u" S WHERE S.부문코드 = "_s + kLot +
               u".부문코드 AND S.SUBSITE_CD = "_s + kLot + u".SUBSITE_CD AND S.PRODUCT_CD = "_s + kLot +
               u".PRODUCT_CD AND S.LOT_IN_CD = "_s + kLot + u".LOT_IN_CD AND S.INSPT_CD = '"_s + code +
               u"' AND S.IN_CD = "_s + kLot + u".IN_CD)"_s;
    };
    const QString set = u"UPDATE "_s + kLot + u" SET KANGDO28_AVG = "_s + mean(u"28_AVG"_s) + u", KANGDO00_AVG = "_s +
                        mean(u"00_AVG"_s) +
                        u" WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND LOT_IN_CD IN ("_s;
    inChunks(lotCodes, [&](const QString& marks, const QVariantList& codes) {
        writes.exec(set + marks + u")"_s, QVariantList{k.dept, k.site, k.product} + codes);
    });
}

// A document row's values by name, compared without case and the last of a repeated name winning, as SaveRow::value
// finds them; one look-up a column instead of a scan of the row's hundred fields.
class RowValues
{
public:
    explicit RowValues(const SaveRow& r)
    {
        m_values.reserve(r.fields.size());
        for (const SaveField& f : r.fields)
            m_values.insert(f.name.toCaseFolded(), f.value);
    }
    // By a name already case-folded (Columns::folded).
    QString folded(const QString& name) const { return m_values.value(name); }

private:
    QHash<QString, QString> m_values;
};

// Stored rows by their code (code + '\x1f' + the second key for a sheet row): the text of every column asked for, in
// that order, "" for NULL.
using StoredRows = QHash<QString, QStringList>;

StoredRows storedRows(qcdb::QcDatabase& db, const QString& table, const QString& codeColumn, const DayKey& k,
                      const QStringList& codes, const Columns& cols, const QString& secondKey = {},
                      const QList<QString>& secondValues = {})
{
    StoredRows out;
    QString second;
    QVariantList secondBinds;
    if (!secondKey.isEmpty() && !secondValues.isEmpty()) {
        second = u" AND "_s + secondKey + u" IN ("_s + QStringList(secondValues.size(), u"?"_s).join(u", "_s) + u")"_s;
        for (const QString& v : secondValues)
            secondBinds << v;
    }
    inChunks(codes, [&](const QString& marks, const QVariantList& binds) {
        const qcdb::RowSet rs = db.select(u"SELECT * FROM "_s + table +
                                              u" WHERE 부문코드 = ? AND SUBSITE_CD = ? AND "
                                              u"PRODUCT_CD = ? AND "_s +
                                              codeColumn + u" IN ("_s + marks + u")"_s + second,
                                          QVariantList{k.dept, k.site, k.product} + binds + secondBinds);
        QList<int> at;
        for (const qcdb::ColumnDef& c : cols.defs)
            at << rs.indexOf(c.name);
        const int code = rs.indexOf(codeColumn);
        const int second = secondKey.isEmpty() ? -1 : rs.indexOf(secondKey);
        for (int i = 0; i < rs.size(); ++i) {
            QString key = rs.text(i, code);
            if (second >= 0)
                key += u'\x1f' + rs.text(i, second);
            QStringList row;
            row.reserve(at.size());
            for (const int c : at)
                row << rs.text(i, c);
            out.insert(key, row);
        }
    });
    return out;
}

// The changed columns of stored rows, gathered through a save and written at its end: rows of one table that change
// the same columns share a statement (UPDATE … FROM a list of VALUES rows: each row's keys and new values), so that
// a hundred lots with one changed reading cost one round trip, not a hundred, and the server finds each row by its
// key instead of weighing a condition over all of them.
class RowUpdates
{
public:
    // Notes the non-key columns whose value differs from the stored row (a column the row leaves out is emptied);
    // nothing when none differs. The row is named by the day's key and the columns of `where`.
    void add(const QString& table, const Columns& cols, const RowValues& r, const QList<QPair<QString, QString>>& where,
             const QHash<QString, QString>& fixed, const QStringList& before)
    {
        QStringList names;
        QVariantList values;
        for (int i = 0; i < cols.defs.size(); ++i) {
            const qcdb::ColumnDef& c = cols.defs[i];
            if (isKeyColumn(c.name) ||
                std::any_of(where.cbegin(), where.cend(), [&](const auto& w) { return same(w.first, c.name); }))
                continue;
            const auto f = fixed.constFind(c.name);
            const QString value = f != fixed.cend() ? *f : r.folded(cols.folded[i]);
            if (value == before.value(i))
                continue;
            names << c.name;
            values << stored(c, value);
        }
        if (names.isEmpty())
            return;
        QStringList keys;
        QVariantList keyValues;
        QString row;
        for (const auto& [column, value] : where) {
            keys << column;
            keyValues << value;
            row += value + u'\x1f';
        }
        Group& g = m_groups[table + u'\x1f' + names.join(u',') + u'\x1f' + keys.join(u',')];
        g.table = table;
        g.columns = names;
        g.keys = keys;
        // A row sent twice takes its last values, as one write after the other would leave it (a statement joining
        // one stored row to two VALUES rows would take either).
        if (const auto seen = g.at.constFind(row); seen != g.at.cend()) {
            g.rows[*seen] = keyValues + values;
            return;
        }
        g.at.insert(row, g.rows.size());
        g.rows << (keyValues + values);
    }

    void write(qcdb::PreparedWrites& writes, const DayKey& k) const
    {
        for (const Group& g : m_groups) {
            // A VALUES row holds the keys (column1 …) and then the new values.
            const int perRow = int(g.keys.size() + g.columns.size());
            const QString tuple = u"("_s + QStringList(perRow, u"?"_s).join(u", "_s) + u")"_s;
            QStringList sets;
            for (int c = 0; c < g.columns.size(); ++c)
                sets << g.columns[c] + u" = V.column"_s + QString::number(g.keys.size() + c + 1);
            QStringList match{g.table + u".부문코드 = ?"_s, g.table + u".SUBSITE_CD = ?"_s,
                              g.table + u".PRODUCT_CD = ?"_s};
            for (int i = 0; i < g.keys.size(); ++i)
                match << g.table + u"."_s + g.keys[i] + u" = V.column"_s + QString::number(i + 1);
            const int chunk = std::max(1, 800 / perRow);
            for (qsizetype first = 0; first < g.rows.size(); first += chunk) {
                const QList<QVariantList> rows = g.rows.mid(first, chunk);
                QVariantList binds;
                for (const QVariantList& row : rows)
                    binds += row;
                binds << k.dept << k.site << k.product;
                writes.exec(u"UPDATE "_s + g.table + u" SET "_s + sets.join(u", "_s) + u" FROM (VALUES "_s +
                                QStringList(rows.size(), tuple).join(u", "_s) + u") AS V WHERE "_s +
                                match.join(u" AND "_s),
                            binds);
            }
        }
    }

private:
    struct Group
    {
        QString table;
        QStringList columns, keys;
        QList<QVariantList> rows;     // the keys' values, then the columns' values
        QHash<QString, qsizetype> at; // the place of each row in `rows`, by its keys' values
    };
    QMap<QString, Group> m_groups;
};

QList<QPair<QString, QString>> insertFields(const Columns& cols, const RowValues& r, const DayKey& k,
                                            const QHash<QString, QString>& fixed)
{
    QList<QPair<QString, QString>> f;
    for (int i = 0; i < cols.defs.size(); ++i) {
        const qcdb::ColumnDef& c = cols.defs[i];
        QString v;
        if (c.name == u"부문코드")
            v = k.dept;
        else if (same(c.name, u"SUBSITE_CD"_s))
            v = k.site;
        else if (same(c.name, u"PRODUCT_CD"_s))
            v = k.product;
        else if (fixed.contains(c.name))
            v = fixed.value(c.name);
        else
            v = r.folded(cols.folded[i]);
        qcdb::checkColumnValue(c, v);
        if (!v.isEmpty())
            f << qMakePair(c.name, v);
    }
    return f;
}

// Which of these delivery codes are stored under the day's key: one read for all of them.
QSet<QString> storedDeliveries(qcdb::QcDatabase& db, const DayKey& k, const QStringList& codes)
{
    QSet<QString> found;
    inChunks(codes, [&](const QString& marks, const QVariantList& binds) {
        const qcdb::RowSet rs = db.select(
            u"SELECT IN_CD FROM "_s + kDelivery +
                u" WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD IN ("_s + marks + u")"_s,
            QVariantList{k.dept, k.site, k.product} + binds);
        for (int i = 0; i < rs.size(); ++i)
            found.insert(rs.text(i, 0));
    });
    return found;
}

void deleteLots(qcdb::QcDatabase& db, const DayKey& k, const QStringList& lotCodes)
{
    inChunks(lotCodes, [&](const QString& marks, const QVariantList& codes) {
        const QVariantList key{k.dept, k.site, k.product};
        db.exec(u"DELETE FROM "_s + kKangdo +
                    u" WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND LOT_IN_CD IN ("_s + marks + u")"_s,
                key + codes);
        db.exec(u"DELETE FROM "_s + kLot +
                    u" WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND LOT_IN_CD IN ("_s + marks + u")"_s,
                key + codes);
    });
}

void deleteDeliveries(qcdb::QcDatabase& db, const DayKey& k, const QStringList& codes)
{
    inChunks(codes, [&](const QString& marks, const QVariantList& binds) {
        const QVariantList key{k.dept, k.site, k.product};
        for (const QString& table : {kKangdo, kLot, kDelivery})
            db.exec(u"DELETE FROM "_s + table +
                        u" WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD IN ("_s + marks + u")"_s,
                    key + binds);
    });
}

// The issued certificates standing on these deliveries and lots (see shipping::productIssuedOn).
QMap<QString, QStringList> issuedOn(qcdb::QcDatabase& db, const DayKey& k, const QStringList& inCodes,
                                    const QStringList& lotCodes)
{
    QMap<QString, QStringList> out;
    const QSet<QString> deleting(inCodes.cbegin(), inCodes.cend());
    const QString issued = u" AND E.KIND LIKE ? AND TRIM(COALESCE(E.PRN_GB, '')) <> ''"_s;
    const QString certColumns = u"E.IN_CD, E.ORD_DT, E.ORD_NO, E.CUST_NM, E.SUSIN_NM, E.PRN_GB, E.PRN_DT"_s;
    const QVariantList key{k.dept, k.site, k.product, u"%외부"_s};
    auto note = [&](const QString& on, const qcdb::RowSet& rs, int i) {
        const QString cert = rs.text(i, u"IN_CD"_s);
        if (on.isEmpty() || cert == on || deleting.contains(cert))
            return;
        QString to = rs.text(i, u"SUSIN_NM"_s).trimmed();
        if (to.isEmpty())
            to = rs.text(i, u"CUST_NM"_s).trimmed();
        QString name = u"외부성적서 "_s + rs.text(i, u"ORD_DT"_s) + u" 예정No "_s + rs.text(i, u"ORD_NO"_s).trimmed();
        if (!to.isEmpty())
            name += u' ' + to;
        name += u" ("_s + rs.text(i, u"PRN_GB"_s).trimmed();
        if (const QString sent = rs.text(i, u"PRN_DT"_s).trimmed(); !sent.isEmpty())
            name += u' ' + sent;
        name += u')';
        if (!out[on].contains(name))
            out[on] << name;
    };
    // Certificates that took a delivery's lots as a whole.
    inChunks(inCodes, [&](const QString& marks, const QVariantList& codes) {
        const qcdb::RowSet rs =
            db.select(u"SELECT "_s + certColumns + u", E.COPY_IN_CD, E.OLD_IN_CD FROM "_s + kDelivery +
                          u" E WHERE E.부문코드 = ? AND E.SUBSITE_CD = ? AND E.PRODUCT_CD = ?"_s + issued +
                          u" AND (E.COPY_IN_CD IN ("_s + marks + u") OR E.OLD_IN_CD IN ("_s + marks + u"))"_s,
                      key + codes + codes);
        const QSet<QString> asked(inCodes.cbegin(), inCodes.cend());
        for (int i = 0; i < rs.size(); ++i)
            for (const QString& c : {rs.text(i, u"COPY_IN_CD"_s), rs.text(i, u"OLD_IN_CD"_s)})
                if (asked.contains(c))
                    note(c, rs, i);
    });
    // Certificates whose lots name one of these lots, or a lot of these deliveries, as their source.
    const QString lotJoin =
        u" FROM "_s + kLot + u" L JOIN "_s + kLot +
        u" S ON S.LOT_IN_CD = L.OLD_LOT_IN_CD AND S.부문코드 = L.부문코드 AND S.SUBSITE_CD = "
        u"L.SUBSITE_CD AND S.PRODUCT_CD = L.PRODUCT_CD JOIN "_s +
        kDelivery +
        u" E ON E.IN_CD = L.IN_CD AND E.부문코드 = L.부문코드 AND E.SUBSITE_CD = L.SUBSITE_CD AND "
        u"E.PRODUCT_CD = L.PRODUCT_CD WHERE L.부문코드 = ? AND L.SUBSITE_CD = ? AND L.PRODUCT_CD = ?"_s +
        issued;
    for (const auto& [codes, column] : {std::pair{&inCodes, u"IN_CD"_s}, std::pair{&lotCodes, u"LOT_IN_CD"_s}})
        inChunks(*codes, [&](const QString& marks, const QVariantList& binds) {
            const qcdb::RowSet rs = db.select(u"SELECT "_s + certColumns + u", S."_s + column + u" AS SOURCE_CD"_s +
                                                  lotJoin + u" AND S."_s + column + u" IN ("_s + marks + u")"_s,
                                              key + binds);
            for (int i = 0; i < rs.size(); ++i)
                note(rs.text(i, u"SOURCE_CD"_s), rs, i);
        });
    return out;
}

// What a refused delete names: a delivery by its day, plan number, customer and site, a lot by its number.
QMap<QString, QString> recordNames(qcdb::QcDatabase& db, const DayKey& k, const QStringList& inCodes,
                                   const QStringList& lotCodes)
{
    QMap<QString, QString> names;
    const QVariantList key{k.dept, k.site, k.product};
    inChunks(inCodes, [&](const QString& marks, const QVariantList& codes) {
        const qcdb::RowSet rs = db.select(
            u"SELECT IN_CD, ORD_DT, ORD_NO, CUST_NM, FILD_NM FROM "_s + kDelivery +
                u" WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD IN ("_s + marks + u")"_s,
            key + codes);
        for (int i = 0; i < rs.size(); ++i) {
            QString name = rs.text(i, u"ORD_DT"_s) + u" 예정No "_s + rs.text(i, u"ORD_NO"_s).trimmed();
            const QString customer = rs.text(i, u"CUST_NM"_s).trimmed(), site = rs.text(i, u"FILD_NM"_s).trimmed();
            if (!customer.isEmpty() || !site.isEmpty())
                name += u' ' + customer + (site.isEmpty() ? QString() : u" / "_s + site);
            names.insert(rs.text(i, u"IN_CD"_s), name);
        }
    });
    inChunks(lotCodes, [&](const QString& marks, const QVariantList& codes) {
        const qcdb::RowSet rs = db.select(
            u"SELECT LOT_IN_CD, LOT_NO FROM "_s + kLot +
                u" WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND LOT_IN_CD IN ("_s + marks + u")"_s,
            key + codes);
        for (int i = 0; i < rs.size(); ++i)
            names.insert(rs.text(i, u"LOT_IN_CD"_s), u"로트 "_s + rs.text(i, u"LOT_NO"_s).trimmed());
    });
    return names;
}

// A delete of records that issued certificates stand on is refused whole, naming them: the certificate would show
// its source as a bare code and the measurements it was issued with could no longer be traced.
int refuseIssued(qcdb::ProcContext& ctx, const DayKey& k, const QStringList& inCodes, const QStringList& lotCodes)
{
    const QMap<QString, QStringList> on = issuedOn(ctx.db, k, inCodes, lotCodes);
    if (on.isEmpty())
        return 0;
    return qcdb::procFinish(ctx, qcdb::kIssuedDeleteRefused,
                            shipping::productIssuedDeleteMessage(on, recordNames(ctx.db, k, inCodes, lotCodes)));
}

QString today()
{
    return QDate::currentDate().toString(u"yyyy-MM-dd"_s);
}

int updateProc(qcdb::ProcContext& ctx)
{
    const QList<SaveRow> mains = rowsOf(qcdb::procDocument(ctx, u"@MYXML_MAIN"_s));
    if (mains.isEmpty())
        return qcdb::procFinish(ctx, kNoDay, u"출하일자 자료가 없습니다"_s);
    const SaveRow& m = mains.first();
    const DayKey k{m.value(u"부문코드"_s), m.value(u"SUBSITE_CD"_s), m.value(u"PRODUCT_CD"_s),
                   m.value(u"ORD_DT"_s).trimmed(), m.value(u"KIND"_s).trimmed()};
    if (k.dept.isEmpty() || k.site.isEmpty() || k.date.isEmpty() || k.kind.isEmpty())
        return qcdb::procFinish(ctx, kNoDay, u"출하일자 자료가 없습니다"_s);
    const QList<SaveRow> deliveries = rowsOf(qcdb::procDocument(ctx, u"@MYXML"_s));
    const QList<SaveRow> lots = rowsOf(qcdb::procDocument(ctx, u"@MYXML_LOT"_s));
    const QList<SaveRow> sheets = rowsOf(qcdb::procDocument(ctx, u"@MYXML_KANGDO"_s));
    qcdb::QcDatabase& db = ctx.db;
    const QString prog = shipping::kProductInspectionProgram;

    // Kept beyond the transaction: a statement that failed in it can only be freed once it has ended.
    qcdb::PreparedWrites writes(db);
    qcdb::WriteTransaction tx(db);
    // The main row of the day and kind.
    const Columns mainCols = columnsOf(db, kMain);
    {
        QStringList sets;
        QVariantList binds;
        for (const qcdb::ColumnDef& c : mainCols.defs) {
            if (isKeyColumn(c.name) || same(c.name, u"ORD_DT"_s) || same(c.name, u"KIND"_s))
                continue;
            sets << c.name + u" = ?"_s;
            binds << stored(c, same(c.name, u"PROG_CD"_s) ? prog : m.value(c.name));
        }
        if (writes.exec(u"UPDATE "_s + kMain + u" SET "_s + sets.join(u", "_s) +
                            u" WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND ORD_DT = ? AND KIND = ?"_s,
                        binds + QVariantList{k.dept, k.site, k.product, k.date, k.kind}) == 0)
            qcdb::insertRecordRow(db, kMain,
                                  insertFields(mainCols, RowValues(m), k,
                                               {{u"ORD_DT"_s, k.date}, {u"KIND"_s, k.kind}, {u"PROG_CD"_s, prog}}));
    }

    // Deliveries: a row with a stored code is updated where it differs from the stored row, any other gets a new
    // code. IN_CD_NO links the lots to it.
    RowUpdates updates;                 // written at the end, before the commit
    QHash<QString, QString> deliveryOf; // IN_CD_NO -> IN_CD
    QSet<QString> deliveriesHere;       // codes of the deliveries this save has written or found stored
    const Columns deliveryCols = columnsOf(db, kDelivery);
    {
        QStringList codes;
        for (const SaveRow& r : deliveries)
            if (const QString c = r.value(u"IN_CD"_s).trimmed(); !c.isEmpty())
                codes << c;
        const StoredRows stored = storedRows(db, kDelivery, u"IN_CD"_s, k, codes, deliveryCols);
        const QHash<QString, QString> fixed{{u"ORD_DT"_s, k.date}, {u"KIND"_s, k.kind}, {u"PROG_CD"_s, prog}};
        QList<QList<QPair<QString, QString>>> inserts;
        for (const SaveRow& r : deliveries) {
            const RowValues values(r);
            QString inCd = r.value(u"IN_CD"_s).trimmed();
            const auto before = stored.constFind(inCd);
            if (!inCd.isEmpty() && before != stored.cend()) {
                updates.add(kDelivery, deliveryCols, values, {{u"IN_CD"_s, inCd}}, fixed, *before);
            } else {
                inCd = qcdb::newRecordCode(db, prog, today());
                QHash<QString, QString> f = fixed;
                f.insert(u"IN_CD"_s, inCd);
                inserts << insertFields(deliveryCols, values, k, f);
            }
            deliveriesHere.insert(inCd);
            if (const QString no = r.value(u"IN_CD_NO"_s).trimmed(); !no.isEmpty())
                deliveryOf.insert(no, inCd);
        }
        qcdb::insertRecordRows(writes, kDelivery, inserts);
    }

    // Lots: "D" deletes the stored lot, "I" inserts a lot without a code (or whose code is gone) or updates what
    // differs in it.
    QHash<QString, QString> lotOf;     // LOT_IN_CD_NO -> LOT_IN_CD
    QHash<QString, QString> lotParent; // LOT_IN_CD -> IN_CD
    QStringList deleted;
    const Columns lotCols = lotColumnsOf(db);
    {
        // The delivery of every lot kept: of this save, or else stored before it (read at once for all such lots).
        QStringList codes;
        QList<QString> parents;
        QStringList elsewhere;
        for (const SaveRow& r : lots) {
            const bool gone = same(r.value(u"DEL_GUBUN"_s).trimmed(), u"D"_s);
            if (const QString c = r.value(u"LOT_IN_CD"_s).trimmed(); !c.isEmpty() && !gone)
                codes << c;
            QString inCd = deliveryOf.value(r.value(u"IN_CD_NO"_s).trimmed());
            if (inCd.isEmpty())
                inCd = r.value(u"IN_CD"_s).trimmed();
            parents << inCd;
            if (!gone && !inCd.isEmpty() && !deliveriesHere.contains(inCd) && !elsewhere.contains(inCd))
                elsewhere << inCd;
        }
        deliveriesHere.unite(storedDeliveries(db, k, elsewhere));
        const StoredRows stored = storedRows(db, kLot, u"LOT_IN_CD"_s, k, codes, lotCols);
        const qsizetype parentAt = lotCols.folded.indexOf(u"IN_CD"_s.toCaseFolded());
        QList<QList<QPair<QString, QString>>> inserts;
        for (qsizetype i = 0; i < lots.size(); ++i) {
            const SaveRow& r = lots[i];
            const QString lotInCd = r.value(u"LOT_IN_CD"_s).trimmed();
            if (same(r.value(u"DEL_GUBUN"_s).trimmed(), u"D"_s)) {
                if (!lotInCd.isEmpty())
                    deleted << lotInCd;
                continue;
            }
            const QString& inCd = parents[i];
            if (inCd.isEmpty() || !deliveriesHere.contains(inCd))
                return qcdb::procFinish(ctx, kUnknownDelivery,
                                        u"로트 "_s + r.value(u"LOT_NO"_s) + u"의 출하자료가 없습니다"_s);
            const RowValues values(r);
            QString code = lotInCd;
            const auto before = stored.constFind(code);
            if (!code.isEmpty() && before != stored.cend()) {
                // A stored lot stays with the delivery it was measured for: a save that files it under another
                // delivery is refused whole, so that no certificate shows one customer's lot as another's.
                if (parentAt >= 0 && !before->value(parentAt).isEmpty() && before->value(parentAt) != inCd)
                    return qcdb::procFinish(ctx, kLotMoved,
                                            u"로트 "_s + r.value(u"LOT_NO"_s).trimmed() +
                                                u"은(는) 다른 출하자료의 로트입니다. 저장하지 않았습니다."_s);
                updates.add(kLot, lotCols, values, {{u"LOT_IN_CD"_s, code}}, {{u"IN_CD"_s, inCd}}, *before);
            } else {
                code = qcdb::newRecordCode(db, prog, today());
                inserts << insertFields(lotCols, values, k, {{u"LOT_IN_CD"_s, code}, {u"IN_CD"_s, inCd}});
            }
            if (const QString no = r.value(u"LOT_IN_CD_NO"_s).trimmed(); !no.isEmpty())
                lotOf.insert(no, code);
            lotParent.insert(code, inCd);
        }
        qcdb::insertRecordRows(writes, kLot, inserts);
    }
    if (const int refused = refuseIssued(ctx, k, {}, deleted))
        return refused;
    deleteLots(db, k, deleted);

    // Strength rows: every row sent is the row of its lot and code as it is to be stored. A row without a reading is
    // not kept (it reads back as the empty row it was); a stored one is deleted. A row that differs from the stored
    // one is updated where it differs, a new one inserted. Rows of the lot the save does not send stay as they are.
    struct SheetRow
    {
        const SaveRow* row;
        QString lotInCd, insptCd;
    };
    QList<SheetRow> sent;
    QStringList sheetLots;
    QSet<QString> sheetCodes; // only the sheet rows of the codes sent are read
    QSet<QString> seen;
    for (const SaveRow& r : sheets) {
        QString lotInCd = lotOf.value(r.value(u"LOT_IN_CD_NO"_s).trimmed());
        if (lotInCd.isEmpty())
            lotInCd = r.value(u"LOT_IN_CD"_s).trimmed();
        const QString insptCd = r.value(u"INSPT_CD"_s).trimmed();
        if (lotInCd.isEmpty() || insptCd.isEmpty() || !lotParent.contains(lotInCd))
            continue;
        if (!seen.contains(lotInCd)) {
            seen.insert(lotInCd);
            sheetLots << lotInCd;
        }
        sent << SheetRow{&r, lotInCd, insptCd};
        sheetCodes.insert(insptCd);
    }
    const Columns sheetCols = columnsOf(db, kKangdo);
    const StoredRows storedSheet =
        storedRows(db, kKangdo, u"LOT_IN_CD"_s, k, sheetLots, sheetCols, u"INSPT_CD"_s, sheetCodes.values());
    QList<QList<QPair<QString, QString>>> inserts;
    QVariantList emptied; // LOT_IN_CD, INSPT_CD of the stored rows sent without a reading
    for (const SheetRow& s : sent) {
        const RowValues values(*s.row);
        bool any = false;
        for (const QString& c : shipping::productStrengthColumns())
            if (!values.folded(c.toCaseFolded()).trimmed().isEmpty())
                any = true;
        const auto before = storedSheet.constFind(s.lotInCd + u'\x1f' + s.insptCd);
        const QList<QPair<QString, QString>> where{{u"LOT_IN_CD"_s, s.lotInCd}, {u"INSPT_CD"_s, s.insptCd}};
        if (!any) {
            if (before != storedSheet.cend())
                emptied << s.lotInCd << s.insptCd;
            continue;
        }
        const QHash<QString, QString> fixed{{u"IN_CD"_s, lotParent.value(s.lotInCd)}};
        if (before != storedSheet.cend()) {
            updates.add(kKangdo, sheetCols, values, where, fixed, *before);
        } else {
            QHash<QString, QString> f = fixed;
            for (const auto& [n, v] : where)
                f.insert(n, v);
            inserts << insertFields(sheetCols, values, k, f);
        }
    }
    // The emptied rows leave a few hundred at a time.
    for (qsizetype first = 0; first < emptied.size(); first += 400) {
        const QVariantList pairs = emptied.mid(first, 400);
        writes.exec(u"DELETE FROM "_s + kKangdo + u" WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND ("_s +
                        QStringList(pairs.size() / 2, u"(LOT_IN_CD = ? AND INSPT_CD = ?)"_s).join(u" OR "_s) + u")"_s,
                    QVariantList{k.dept, k.site, k.product} + pairs);
    }
    qcdb::insertRecordRows(writes, kKangdo, inserts);
    updates.write(writes, k);
    lotMeansRefresh(writes, k, lotParent.keys());
    tx.commit();
    return qcdb::procFinish(ctx, 0);
}

DayKey keyOf(const SaveRow& r)
{
    return {r.value(u"부문코드"_s), r.value(u"SUBSITE_CD"_s), r.value(u"PRODUCT_CD"_s), QString(), r.value(u"KIND"_s)};
}

int deleteProc(qcdb::ProcContext& ctx)
{
    const QList<SaveRow> rows = rowsOf(qcdb::procDocument(ctx));
    qcdb::WriteTransaction tx(ctx.db);
    QHash<QString, QPair<DayKey, QStringList>> byKey;
    for (const SaveRow& r : rows) {
        const DayKey k = keyOf(r);
        const QString code = r.value(u"IN_CD"_s).trimmed();
        if (code.isEmpty())
            continue;
        auto& e = byKey[k.dept + u'\x1f' + k.site + u'\x1f' + k.product];
        e.first = k;
        e.second << code;
    }
    for (const auto& [k, codes] : std::as_const(byKey))
        if (const int refused = refuseIssued(ctx, k, codes, {}))
            return refused;
    for (const auto& [k, codes] : std::as_const(byKey))
        deleteDeliveries(ctx.db, k, codes);
    tx.commit();
    return qcdb::procFinish(ctx, 0);
}

int lotDeleteProc(qcdb::ProcContext& ctx)
{
    const QList<SaveRow> rows = rowsOf(qcdb::procDocument(ctx));
    qcdb::WriteTransaction tx(ctx.db);
    for (const SaveRow& r : rows) {
        const DayKey k = keyOf(r);
        const QString lot = r.value(u"LOT_IN_CD"_s).trimmed();
        const QString in = r.value(u"IN_CD"_s).trimmed();
        if (const int refused = lot.isEmpty() ? refuseIssued(ctx, k, in.isEmpty() ? QStringList() : QStringList{in}, {})
                                              : refuseIssued(ctx, k, {}, {lot}))
            return refused;
    }
    for (const SaveRow& r : rows) {
        const DayKey k = keyOf(r);
        const QString lot = r.value(u"LOT_IN_CD"_s).trimmed();
        const QString in = r.value(u"IN_CD"_s).trimmed();
        if (!lot.isEmpty())
            deleteLots(ctx.db, k, {lot});
        else if (!in.isEmpty())
            // A row of the issue list names an issued delivery without a lot: the record goes with its lots.
            deleteDeliveries(ctx.db, k, {in});
    }
    tx.commit();
    return qcdb::procFinish(ctx, 0);
}

int mainListProc(qcdb::ProcContext& ctx)
{
    ctx.setRows(
        ctx.db.select(u"SELECT PROG_CD, ORD_DT, KIND, OPTION_IN_CD, OPTION_NO FROM "_s + kMain +
                          u" WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND ORD_DT = ? AND KIND = ?"_s,
                      {qcdb::procArg(ctx, "AS_BUMUNCODE", 0), qcdb::procArg(ctx, "AS_SUBSITE_CD", 1),
                       qcdb::procArg(ctx, "AS_PRODUCT_CD", 2), qcdb::procArg(ctx, "AS_ORD_DT", 3),
                       qcdb::procArg(ctx, "AS_KIND", 4)}));
    return 0;
}

int listProc(qcdb::ProcContext& ctx)
{
    ctx.setRows(
        ctx.db.select(u"SELECT * FROM "_s + kDelivery +
                          u" WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND ORD_DT = ? AND KIND = ? "
                          u"ORDER BY IN_CD"_s,
                      {qcdb::procArg(ctx, "AS_BUMUNCODE", 0), qcdb::procArg(ctx, "AS_SUBSITE_CD", 1),
                       qcdb::procArg(ctx, "AS_PRODUCT_CD", 2), qcdb::procArg(ctx, "AS_ORD_DT", 3),
                       qcdb::procArg(ctx, "AS_KIND", 4)}));
    return 0;
}

// The wanted columns of a read, each with its place there (absent ones left out), in name order: a row's cells then go
// into its map each after the last, without a search of the map or of the read's column names per cell.
template <typename Read> QList<QPair<QString, int>> placesOf(const Read& read, const QStringList& wanted)
{
    QList<QPair<QString, int>> places;
    for (const QString& name : wanted) {
        const int i = read.indexOf(name);
        if (i >= 0)
            places << qMakePair(name, i);
    }
    std::sort(places.begin(), places.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return places;
}

template <typename TextAt> shipping::ProductCells cellsAt(const QList<QPair<QString, int>>& places, TextAt textAt)
{
    shipping::ProductCells c;
    for (const auto& [name, i] : places) {
        QString v = textAt(i);
        if (!v.isEmpty())
            c.values.insert(c.values.cend(), name, std::move(v));
    }
    return c;
}

shipping::ProductCells cellsOf(const qcdb::RowSet& rs, int row, const QList<QPair<QString, int>>& places)
{
    return cellsAt(places, [&](int i) { return rs.text(row, i); });
}

shipping::ProductCells cellsOf(const qcdb::ColumnSet& cs, int row, const QList<QPair<QString, int>>& places)
{
    return cellsAt(places, [&](int i) { return qcdb::columnText(cs, row, i); });
}

// The lots of the given deliveries, with their strength rows, each delivery's lots in lot-number order. The
// deliveries and then their lots are named by their keys (bound, in chunks), so that every read follows a key and
// none depends on the server's statistics: a join over the day let PostgreSQL, on tables written since it last
// looked, walk every lot and sheet row for a minute. Both are read by column: a day holds some 6,500 sheet rows.
QHash<QString, QList<shipping::ProductLot>> lotsOf(qcdb::QcDatabase& db, const QString& dept, const QString& site,
                                                   const QString& product, const QStringList& deliveryCodes)
{
    QHash<QString, QList<shipping::ProductLot>> out;
    const QVariantList key{dept, site, product};
    QHash<QString, QPair<QString, int>> lotPlace; // LOT_IN_CD -> (IN_CD, index)
    QStringList lotCodes;
    inChunks(deliveryCodes, [&](const QString& marks, const QVariantList& codes) {
        const qcdb::ColumnSet lots =
            qcdb::selectColumns(db,
                                u"SELECT L.* FROM "_s + kLot +
                                    u" L WHERE L.부문코드 = ? AND L.SUBSITE_CD = ? AND L.PRODUCT_CD = ? AND "
                                    u"L.IN_CD IN ("_s +
                                    marks + u") ORDER BY L.LOT_NO, L.LOT_IN_CD"_s,
                                key + codes);
        const QList<QPair<QString, int>> places = placesOf(lots, shipping::productLotColumns());
        for (int i = 0; i < lots.size(); ++i) {
            shipping::ProductLot lot;
            lot.cells = cellsOf(lots, i, places);
            lot.strength.reserve(shipping::productStrengthSheetCodes().size());
            const QString in = lot.cells.value(u"IN_CD"_s);
            const QString code = lot.cells.value(u"LOT_IN_CD"_s);
            QList<shipping::ProductLot>& of = out[in];
            lotPlace.insert(code, {in, int(of.size())});
            lotCodes << code;
            of << lot;
        }
    });
    const QStringList cols = shipping::productStrengthColumns();
    inChunks(lotCodes, [&](const QString& marks, const QVariantList& codes) {
        const qcdb::ColumnSet sheet =
            qcdb::selectColumns(db,
                                u"SELECT K.* FROM "_s + kKangdo +
                                    u" K WHERE K.부문코드 = ? AND K.SUBSITE_CD = ? AND K.PRODUCT_CD = ? AND "
                                    u"K.LOT_IN_CD IN ("_s +
                                    marks + u") ORDER BY K.LOT_IN_CD, K.INSPT_CD"_s,
                                key + codes);
        const QList<QPair<QString, int>> places = placesOf(sheet, cols);
        const int lotColumn = sheet.indexOf(u"LOT_IN_CD"_s);
        const int codeColumn = sheet.indexOf(u"INSPT_CD"_s);
        // A lot's rows come one after another: its place is looked up once for them.
        QString lastLot;
        shipping::ProductLot* lot = nullptr;
        for (int i = 0; i < sheet.size(); ++i) {
            const QString lotCode = qcdb::columnText(sheet, i, lotColumn);
            if (i == 0 || lotCode != lastLot) {
                lastLot = lotCode;
                const auto it = lotPlace.constFind(lotCode);
                lot = it == lotPlace.cend() ? nullptr : &out[it->first][it->second];
            }
            if (!lot)
                continue;
            lot->strength << shipping::ProductStrengthRow{qcdb::columnText(sheet, i, codeColumn),
                                                          cellsOf(sheet, i, places)};
        }
    });
    return out;
}

} // namespace productrecords

void registerProductInspectionProcedures()
{
    qcdb::ProcRegistry::add(u"QM_QCD_0001_MAIN_LST01_SP"_s, productrecords::mainListProc, true);
    qcdb::ProcRegistry::add(u"QM_QCD_0001_LST01_SP"_s, productrecords::listProc, true);
    qcdb::ProcRegistry::add(u"QM_QCD_0001_UDT01_SP"_s, productrecords::updateProc);
    qcdb::ProcRegistry::add(u"QM_QCD_0001_DEL02_SP"_s, productrecords::deleteProc);
    qcdb::ProcRegistry::add(u"QM_QCD_0001_LOT_DEL_SP"_s, productrecords::lotDeleteProc);
}

namespace shipping {

using productrecords::saveRow;
using qcdb::SaveRow;

QString productInspectionKind(const QString& programId)
{
    static const QHash<QString, QString> kinds{{u"QCD_0001_01"_s, u"제품내부"_s},
                                               {u"QCD_0003_01"_s, u"제품외부"_s},
                                               {u"QCE_0001_01"_s, u"확인내부"_s},
                                               {u"QCE_0003_01"_s, u"확인외부"_s}};
    return kinds.value(programId.trimmed().toUpper());
}

bool productKindIsInternal(const QString& kind)
{
    return kind.contains(u"내부"_s);
}

QString productKindFamily(const QString& kind)
{
    return kind.left(2);
}

const QStringList& productStrengthAges()
{
    static const QStringList k{u"28"_s, u"7"_s, u"14"_s, u"91"_s, u"3"_s, u"00"_s};
    return k;
}

const QStringList& productStrengthSheetCodes()
{
    static const QStringList k = [] {
        QStringList c;
        for (const QString& a : productStrengthAges())
            c << a + u"_1"_s << a + u"_2"_s << a + u"_3"_s << a + u"_AVG"_s;
        return c;
    }();
    return k;
}

const QStringList& productDeliveryColumns()
{
    static const QStringList k{u"PRN_GB"_s,       u"PRN_DT"_s,       u"BALSONG_GB"_s, u"ORD_NO"_s,
                               u"CD_DIV"_s,       u"SUSIN_NM"_s,     u"CUST_NM"_s,    u"FILD_NM"_s,
                               u"SERKE_NO"_s,     u"SERKE_CD"_s,     u"BEAHAPBI"_s,   u"ORDOUT_QT"_s,
                               u"DECISION"_s,     u"CON_GB"_s,       u"AIR_GM"_s,     u"SLUMP_ST"_s,
                               u"YUMHWAMUL_ST"_s, u"B1"_s,           u"B2"_s,         u"B3"_s,
                               u"AD1"_s,          u"AD2"_s,          u"AD3"_s,        u"KITAKANGDO_JEARUNGDAY"_s,
                               u"REMARK"_s,       u"ORD_DT"_s,       u"IN_CD"_s,      u"OLD_IN_CD"_s,
                               u"COPY_IN_CD"_s,   u"COPY_ORD_NO"_s,  u"COPY_DATE"_s,  u"CUST_CD"_s,
                               u"FILD_CD"_s,      u"NPASS_SAYOU"_s,  u"NPASS_MER"_s,  u"NPASS_CHURI"_s,
                               u"NPASS_DT"_s,     u"NPASS_REMARK"_s, u"ORD_IN_CD"_s,  u"REMARK_SP"_s,
                               u"KIND"_s,         u"IN_GB"_s,        u"SUSIN_CD"_s,   u"PRN_CHK"_s};
    return k;
}

const QStringList& productLotColumns()
{
    static const QStringList k = [] {
        QStringList c{u"LOT_NO"_s,        u"LOT_SIZE"_s,      u"LOCATED"_s,
                      u"MER_NM"_s,        u"SLUMP_1"_s,       u"SLUMP_2"_s,
                      u"SLUMP_3"_s,       u"AIR_1"_s,         u"AIR_2"_s,
                      u"AIR_3"_s,         u"YUMHWAMUL_1"_s,   u"YUMHWAMUL_2"_s,
                      u"YUMHWAMUL_3"_s,   u"YUMHWAMUL_4"_s,   u"ONDO"_s,
                      u"CAR_NM"_s,        u"CHECK_TIME"_s,    u"CHECKER_NM"_s,
                      u"LOT_DECISION"_s,  u"LOT_IN_CD"_s,     u"OLD_LOT_IN_CD"_s,
                      u"IN_CD"_s,         u"REMARK"_s,        u"KANGDO_DECISION"_s,
                      u"SLUMP_AVG"_s,     u"SLUMP_CNT"_s,     u"SLUMP_DECISION"_s,
                      u"AIR_AVG"_s,       u"AIR_CNT"_s,       u"AIR_DECISION"_s,
                      u"YUMHWAMUL_AVG"_s, u"YUMHWAMUL_CNT"_s, u"YUMHWAMUL_DECISION"_s,
                      u"ONDO_DECISION"_s};
        for (const QString& a : productStrengthAges()) {
            for (int i = 1; i <= 9; ++i)
                c << u"KANGDO"_s + a + u"_"_s + QString::number(i);
            c << u"KANGDO"_s + a + u"_CNT"_s;
        }
        c << u"MER_CD"_s << u"CHECKER_CD"_s << u"CAR_CD"_s << u"IMAGEPATH"_s;
        return c;
    }();
    return k;
}

const QStringList& productStrengthColumns()
{
    static const QStringList k{
        u"N1"_s, u"N2"_s, u"N3"_s, u"NAVG"_s, u"N_DECISION"_s,       u"CAR_NM"_s, u"REMARK"_s, u"INSPT_DT"_s,
        u"P1"_s, u"P2"_s, u"P3"_s, u"PAVG"_s, u"COPY_DATE_ORD_NO"_s, u"CAR_CD"_s, u"ORD_NO"_s};
    return k;
}

const ProductStrengthRow* ProductLot::sheetRow(const QString& insptCd) const
{
    for (const ProductStrengthRow& r : strength)
        if (r.insptCd == insptCd)
            return &r;
    return nullptr;
}

namespace productdocs {

// Whether a sheet row differs in any strength column from the row read (a missing row is an empty one). Rows whose
// cells are equal (as a row untouched since the read, which still shares them) need no column-by-column look.
bool sheetRowChanged(const ProductStrengthRow* now, const ProductStrengthRow* before)
{
    if (now && before && now->cells == before->cells)
        return false;
    if (!now && !before)
        return false;
    for (const QString& col : productStrengthColumns())
        if ((now ? now->cells.value(col) : QString()) != (before ? before->cells.value(col) : QString()))
            return true;
    return false;
}

// A lot's sheet rows in the order of productStrengthSheetCodes(), nullptr where the lot has none (the first row of a
// code, as ProductLot::sheetRow finds it): one pass over the sheet instead of a search for every code.
QList<const ProductStrengthRow*> sheetByCode(const ProductLot* lot)
{
    static const QHash<QString, int> place = [] {
        QHash<QString, int> p;
        const QStringList& codes = productStrengthSheetCodes();
        for (int i = 0; i < codes.size(); ++i)
            p.insert(codes[i], i);
        return p;
    }();
    QList<const ProductStrengthRow*> rows(productStrengthSheetCodes().size(), nullptr);
    if (lot)
        for (const ProductStrengthRow& r : lot->strength)
            if (const int at = place.value(r.insptCd, -1); at >= 0 && !rows[at])
                rows[at] = &r;
    return rows;
}

} // namespace productdocs

ProductDocuments productDocuments(const ProductDay& day, bool allRows, const ProductDay* loaded)
{
    // The lots as read, by code: a stored lot then sends only the sheet rows that differ from them.
    QHash<QString, const ProductLot*> readLots;
    if (loaded)
        for (const ProductDelivery& del : loaded->deliveries)
            for (const ProductLot& l : del.lots)
                if (const QString code = l.cells.value(u"LOT_IN_CD"_s); !code.isEmpty())
                    readLots.insert(code, &l);

    const QString prog = kProductInspectionProgram;
    ProductDocuments d;
    d.main << saveRow({{u"PROG_CD"_s, prog},
                       {u"부문코드"_s, day.dept},
                       {u"SUBSITE_CD"_s, day.site},
                       {u"PRODUCT_CD"_s, day.product},
                       {u"ORD_DT"_s, day.ordDt},
                       {u"OPTION_IN_CD"_s, day.optionInCd},
                       {u"OPTION_NO"_s, day.optionNo},
                       {u"KIND"_s, day.kind}});
    const QList<QPair<QString, QString>> context{
        {u"PROG_CD"_s, prog}, {u"부문코드"_s, day.dept}, {u"SUBSITE_CD"_s, day.site}, {u"PRODUCT_CD"_s, day.product}};

    auto lotRow = [&](const ProductLot& lot, const QString& inCdNo, const QString& lotNo, const QString& del) {
        QList<QPair<QString, QString>> f = context;
        f << qMakePair(u"IN_CD_NO"_s, inCdNo) << qMakePair(u"LOT_IN_CD_NO"_s, lotNo) << qMakePair(u"DEL_GUBUN"_s, del);
        for (const QString& c : productLotColumns())
            f << qMakePair(c, lot.cells.value(c));
        return saveRow(f);
    };
    for (int i = 0; i < day.deletedLots.size(); ++i)
        if (!day.deletedLots[i].cells.value(u"LOT_IN_CD"_s).isEmpty())
            d.lots << lotRow(day.deletedLots[i], QString(), QString::number(1000 + i + 1), u"D"_s);

    for (int r = 0; r < day.deliveries.size(); ++r) {
        const ProductDelivery& del = day.deliveries[r];
        const bool printed = del.cells.value(u"PRN_CHK"_s) == u"Y";
        if (!(allRows || del.marked || printed))
            continue;
        const QString inCdNo = QString::number(r + 1);
        QList<QPair<QString, QString>> f = context;
        f << qMakePair(u"IN_CD_NO"_s, inCdNo) << qMakePair(u"OPTION_IN_CD"_s, day.optionInCd)
          << qMakePair(u"OPTION_NO"_s, day.optionNo);
        for (const QString& c : productDeliveryColumns())
            f << qMakePair(c, c == u"KIND" ? day.kind : del.cells.value(c));
        d.deliveries << saveRow(f);
        if (!del.marked)
            continue;
        for (int c = 0; c < del.lots.size(); ++c) {
            const ProductLot& lot = del.lots[c];
            if (!lot.marked || lot.cells.value(u"LOT_NO"_s).trimmed().isEmpty())
                continue;
            const QString lotNo = QString::number((r + 1) * 1000 + c + 1);
            d.lots << lotRow(lot, inCdNo, lotNo, u"I"_s);
            const QString lotInCd = lot.cells.value(u"LOT_IN_CD"_s);
            const ProductLot* before = lotInCd.isEmpty() ? nullptr : readLots.value(lotInCd);
            const QList<const ProductStrengthRow*> sheet = productdocs::sheetByCode(&lot);
            const QList<const ProductStrengthRow*> sheetRead = productdocs::sheetByCode(before);
            for (int at = 0; at < sheet.size(); ++at) {
                const QString& code = productStrengthSheetCodes()[at];
                const ProductStrengthRow* s = sheet[at];
                if (before && !productdocs::sheetRowChanged(s, sheetRead[at]))
                    continue;
                QList<QPair<QString, QString>> g = context;
                g << qMakePair(u"IN_CD"_s, del.cells.value(u"IN_CD"_s)) << qMakePair(u"IN_CD_NO"_s, inCdNo)
                  << qMakePair(u"LOT_IN_CD_NO"_s, lotNo) << qMakePair(u"LOT_IN_CD"_s, lot.cells.value(u"LOT_IN_CD"_s));
                for (const QString& col : productStrengthColumns())
                    g << qMakePair(col, s ? s->cells.value(col) : QString());
                g << qMakePair(u"INSPT_CD"_s, code);
                d.strength << saveRow(g);
            }
        }
    }
    for (QList<SaveRow>* doc : {&d.deliveries, &d.lots, &d.strength})
        if (doc->isEmpty())
            *doc << SaveRow{};
    return d;
}

namespace productdocs {

// The text of a value in the document: encodeSaveValue's, taken as it is where that would change nothing (printable
// ASCII without '&', as nearly every reading and code is).
QString documentValue(const QString& value)
{
    const bool plain = std::all_of(value.cbegin(), value.cend(),
                                   [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x80 && c != u'&'; });
    QString v = plain ? value : qcdb::encodeSaveValue(value);
    if (v.contains(u"]]>"_s))
        v.replace(u"]]>"_s, u"]]]]><![CDATA[>"_s);
    return v;
}

} // namespace productdocs

QByteArray productDocumentXml(const QString& table, const QList<SaveRow>& rows)
{
    QString text;
    text.reserve(256 + rows.size() * 2048);
    text += u"<?xml version=\"1.0\" encoding=\"EUC-KR\" ?>\r\n<"_s + table + u">\r\n"_s;
    for (const SaveRow& r : rows) {
        text += u"<ROW>\r\n"_s;
        for (const qcdb::SaveField& f : r.fields) {
            if (f.value.isEmpty())
                continue;
            text += u'<';
            text += f.name;
            text += u"><![CDATA["_s;
            text += productdocs::documentValue(f.value);
            text += u"]]></"_s;
            text += f.name;
            text += u">\r\n"_s;
        }
        text += u"</ROW>\r\n"_s;
    }
    text += u"</"_s + table + u">\r\n"_s;
    return qcdb::toCp949(text);
}

namespace productread {

qcdb::RowSet callList(qcdb::QcDatabase& db, const QString& proc, const QStringList& args)
{
    qcdb::ProcCall call(db, proc);
    static const QStringList names{u"AS_BUMUNCODE"_s, u"AS_SUBSITE_CD"_s, u"AS_PRODUCT_CD"_s, u"AS_ORD_DT"_s,
                                   u"AS_KIND"_s};
    for (int i = 0; i < args.size(); ++i)
        call.addInput(names[i], args[i]);
    if (!call.execute())
        throw qcdb::DbError(call.error());
    return call.rows();
}

} // namespace productread

using productread::callList;

ProductDay productDayRead(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& product,
                          const QString& ordDt, const QString& kind)
{
    ProductDay day{dept, site, product, ordDt, kind, {}, {}, {}, {}};
    const qcdb::RowSet main =
        callList(db, u"QM_QCD_0001_MAIN_LST01_SP"_s, {dept, site, product, ordDt, productKindFamily(kind) + u"내부"_s});
    if (!main.isEmpty()) {
        day.optionInCd = main.text(0, u"OPTION_IN_CD"_s);
        day.optionNo = main.text(0, u"OPTION_NO"_s);
    }
    const qcdb::RowSet rs = callList(db, u"QM_QCD_0001_LST01_SP"_s, {dept, site, product, ordDt, kind});
    QStringList deliveryCodes;
    for (int i = 0; i < rs.size(); ++i)
        deliveryCodes << rs.text(i, u"IN_CD"_s);
    const QHash<QString, QList<ProductLot>> lots = productrecords::lotsOf(db, dept, site, product, deliveryCodes);
    const QList<QPair<QString, int>> places = productrecords::placesOf(rs, productDeliveryColumns());
    for (int i = 0; i < rs.size(); ++i) {
        ProductDelivery d;
        d.cells = productrecords::cellsOf(rs, i, places);
        d.lots = lots.value(d.cells.value(u"IN_CD"_s));
        day.deliveries << d;
    }
    return day;
}

qcdb::RowSet productDayStored(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& product,
                              const QString& ordDt, const QString& kind)
{
    const ProductDay stored = productDayRead(db, dept, site, product, ordDt, kind);
    qcdb::RowSet rs;
    rs.columns = {QStringLiteral("PART"), QStringLiteral("TEXTS")};
    auto add = [&rs](const QString& part, const ProductCells& cells) {
        QStringList texts;
        for (auto it = cells.values.cbegin(); it != cells.values.cend(); ++it)
            texts << it.key() + u'=' + it.value();
        rs.rows.append(QVariantList{part, texts.join(QChar(0x1f))});
    };
    add(QStringLiteral("DAY"), ProductCells{{{QStringLiteral("OPTION_IN_CD"), stored.optionInCd},
                                             {QStringLiteral("OPTION_NO"), stored.optionNo}}});
    for (const ProductDelivery& d : stored.deliveries) {
        add(QStringLiteral("DELIVERY"), d.cells);
        for (const ProductLot& lot : d.lots) {
            add(QStringLiteral("LOT"), lot.cells);
            for (const ProductStrengthRow& row : lot.strength)
                add(QStringLiteral("STRENGTH ") + row.insptCd, row.cells);
        }
    }
    return rs;
}

CalendarMarkSource productMarkedDays(const QString& dept, const QString& site, const QString& kind)
{
    return {QStringLiteral("QM_QCD_0001"),
            QStringLiteral("ORD_DT"),
            {{QStringLiteral("부문코드"), dept}, {QStringLiteral("SUBSITE_CD"), site}, {QStringLiteral("KIND"), kind}}};
}

QList<ProductLot> productLotsRead(qcdb::QcDatabase& db, const QString& dept, const QString& site,
                                  const QString& product, const QString& inCd)
{
    if (inCd.trimmed().isEmpty())
        return {};
    return productrecords::lotsOf(db, dept, site, product, {inCd}).value(inCd);
}

namespace productwrite {

SaveResult runDocuments(qcdb::QcDatabase& db, const QString& proc, const QList<QPair<QString, QByteArray>>& docs)
{
    try {
        qcdb::ProcCall call(db, proc);
        call.addReturnValue();
        for (const auto& [name, bytes] : docs)
            call.addParam(name, qcdb::ParamType::Memo, qcdb::ParamDir::Input, int(bytes.size()), bytes);
        call.addOutput(u"@RS_ERROR"_s, 4);
        call.addOutput(u"@RS_MSG"_s, 1000);
        const bool ran = call.execute();
        return saveResult::fromCall(call, ran);
    } catch (const qcdb::DbError& e) {
        return SaveResult::notRun(e.text());
    }
}

} // namespace productwrite

using productwrite::runDocuments;

SaveResult productDaySave(qcdb::QcDatabase& db, const ProductDay& day, bool allRows, const ProductDay* loaded)
{
    const ProductDocuments d = productDocuments(day, allRows, loaded);
    return runDocuments(db, u"QM_QCD_0001_UDT01_SP"_s,
                        {{u"@MYXML"_s, productDocumentXml(u"QM_QCD_0001"_s, d.deliveries)},
                         {u"@MYXML_LOT"_s, productDocumentXml(u"QM_QCD_0001_LOT"_s, d.lots)},
                         {u"@MYXML_KANGDO"_s, productDocumentXml(u"QM_QCD_0001_KANGDO"_s, d.strength)},
                         {u"@MYXML_MAIN"_s, productDocumentXml(u"QM_QCD_0001_MAIN"_s, d.main)}});
}

SaveResult productDeliveriesDelete(qcdb::QcDatabase& db, const QString& dept, const QString& site,
                                   const QString& product, const QString& kind, const QStringList& inCodes)
{
    QList<SaveRow> rows;
    for (const QString& c : inCodes)
        if (!c.trimmed().isEmpty())
            rows << saveRow({{u"부문코드"_s, dept},
                             {u"SUBSITE_CD"_s, site},
                             {u"PRODUCT_CD"_s, product},
                             {u"IN_CD"_s, c.trimmed()},
                             {u"KIND"_s, kind}});
    if (rows.isEmpty())
        return SaveResult::saved();
    return runDocuments(db, u"QM_QCD_0001_DEL02_SP"_s, {{u"@MYXML"_s, productDocumentXml(u"QM_QCD_0001"_s, rows)}});
}

SaveResult productLotsDelete(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& product,
                             const QString& kind, const QList<ProductLotRef>& refs)
{
    QList<SaveRow> rows;
    for (const ProductLotRef& r : refs)
        if (!r.inCd.trimmed().isEmpty() || !r.lotInCd.trimmed().isEmpty())
            rows << saveRow({{u"부문코드"_s, dept},
                             {u"SUBSITE_CD"_s, site},
                             {u"PRODUCT_CD"_s, product},
                             {u"IN_CD"_s, r.inCd.trimmed()},
                             {u"LOT_IN_CD"_s, r.lotInCd.trimmed()},
                             {u"KIND"_s, kind}});
    if (rows.isEmpty())
        return SaveResult::saved();
    return runDocuments(db, u"QM_QCD_0001_LOT_DEL_SP"_s,
                        {{u"@MYXML"_s, productDocumentXml(u"QM_QCD_0001_LOT"_s, rows)}});
}

QMap<QString, QStringList> productIssuedOn(qcdb::QcDatabase& db, const QString& dept, const QString& site,
                                           const QString& product, const QStringList& inCodes,
                                           const QStringList& lotCodes)
{
    return productrecords::issuedOn(db, {dept, site, product, {}, {}}, inCodes, lotCodes);
}

QString productIssuedDeleteMessage(const QMap<QString, QStringList>& issuedOn, const QMap<QString, QString>& names)
{
    QList<qcdb::IssuedRecord> records;
    for (auto it = issuedOn.cbegin(); it != issuedOn.cend(); ++it)
        records.append({names.value(it.key(), it.key()), it.value()});
    return qcdb::issuedDeleteRefusal(u"발행된 외부성적서가 이 자료를 원본으로 하고 있어 삭제하지 않았습니다."_s,
                                     records, u"성적서를 먼저 삭제하거나 발행을 취소한 뒤 삭제하세요."_s)
        .message;
}

QStringList productDayMarks(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& month,
                            const QString& kind)
{
    const QString m = month.left(7);
    const bool internal = productKindIsInternal(kind);
    const qcdb::RowSet rs = db.select(
        u"SELECT ORD_DT FROM QM_QCD_0001 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND ORD_DT BETWEEN ? AND ? AND "_s +
            (internal ? u"KIND = ?"_s : u"KIND LIKE ?"_s) + u" GROUP BY ORD_DT ORDER BY ORD_DT"_s,
        {dept, site, m + u"-01"_s, m + u"-31"_s, internal ? kind : productKindFamily(kind) + u"%"_s});
    QStringList days;
    for (int i = 0; i < rs.size(); ++i)
        days << rs.text(i, 0);
    return days;
}

QStringList productPlanDayMarks(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& month)
{
    const QString m = month.left(7);
    const qcdb::RowSet rs = db.select(
        u"SELECT A.ORD_DT, COUNT(B.ORD_DT) AS ITEM_COUNT FROM QM_QCC_0001 A LEFT JOIN QM_QCC_0001_ITEMS B ON "
        u"B.ORD_DT = A.ORD_DT AND B.부문코드 = A.부문코드 AND B.SUBSITE_CD = A.SUBSITE_CD WHERE A.부문코드 = ? AND "
        u"A.SUBSITE_CD = ? AND A.ORD_DT BETWEEN ? AND ? GROUP BY A.ORD_DT ORDER BY A.ORD_DT"_s,
        {dept, site, m + u"-01"_s, m + u"-31"_s});
    QStringList days;
    for (int i = 0; i < rs.size(); ++i)
        if (rs.value(i, u"ITEM_COUNT"_s).toInt() != 0)
            days << rs.text(i, 0);
    return days;
}

} // namespace shipping
