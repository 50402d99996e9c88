/*
 * Keeps the option sets of a product in two tables, one row per set and one per option value, and
 * offers them to readers and to an editing form. The form's list, save, create and delete calls
 * name a procedure, and the functions registered here under those names do the work. Saves and
 * creations travel as flat XML documents, lists and deletions as plain arguments. Each writer
 * checks its input, opens one transaction, checks the stored state and then commits. Option_Load
 * and productOptionRead query the tables directly.
 */
#include "shipping/productoptions/core/ProductOptionSets.h"

#include "framework/core/SiteConfig.h"
#include "framework/records/core/SaveXml.h"
#include "master/core/MasterSave.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/ProcDocument.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RecordFamily.h"
#include "qcdb/core/SaveDocument.h"
#include "qcdb/core/WriteTransaction.h"

#include <QDate>
#include <QDir>

using namespace Qt::StringLiterals;
using qcdb::ProcContext;
using qcdb::SaveRow;

// Named, so that these helpers never meet another file's of the folder in a unity batch.
namespace productoptions {

// A table name and also the root element of the header and creation documents, so both change
// together.
const QString kSets = u"QM_QCD_0005"_s;
const QString kValues = u"QM_QCD_0005_CFG_KIJUN"_s;
const QString kProgram = u"QCD_0005_01"_s;
const QString kNewNumber = u"0"_s;
const QString kNewSetExists = u"동일한 신규옵션NO 0 이 존재합니다."_s;
// Start of a WHERE clause with three placeholders, in the order site3 lists the values. Values for
// conditions added behind it must be appended after those three.
const QString kSite3 = u"부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ?"_s;

// Codes of a refused call (the form shows @RS_MSG).
constexpr int kNoCode = 4001;
constexpr int kNoSet = 4002;
constexpr int kSecondNew = 4003;

// The header columns a save writes; one the document leaves out (an emptied cell) is emptied.
const QStringList& headerColumns()
{
    // The key columns are not listed, so a save can change a set's number or date but does not
    // move it to another key.
    static const QStringList c{u"UYN"_s, u"OPTION_NO"_s, u"IN_DT"_s, u"REMARK"_s, u"CHECKER_CD"_s, u"CHECKER_NM"_s};
    return c;
}

QVariantList site3(const shipping::ProductOptionSite& s)
{
    return {s.buMunCode, s.subsiteCd, s.productCd};
}

// Shared by insertSet, which counts inside its transaction, and productOptionHasNewSet, which
// counts outside one.
int countNewSets(qcdb::QcDatabase& db, const QVariantList& site)
{
    return db
        .scalar(u"SELECT COUNT(IN_CD) FROM "_s + kSets + u" WHERE "_s + kSite3 + u" AND OPTION_NO = ?"_s,
                site + QVariantList{kNewNumber})
        .toInt();
}

// Positional: department, site, product, period start, period end. A set without a registration date counts as
// registered on "" (so the whole range of a product's dates, whose start is then "", still lists it).
int listSets(ProcContext& ctx)
{
    auto text = [&](int pos) { return ctx.positional(pos).toString().trimmed(); };
    // Dates are compared as text, which follows the calendar as long as they are written
    // yyyy-MM-dd. Both ends belong to the period.
    ctx.setRows(ctx.db.select(u"SELECT * FROM "_s + kSets + u" WHERE "_s + kSite3 +
                                  u" AND COALESCE(IN_DT, '') >= ? AND COALESCE(IN_DT, '') <= ? "
                                  u"ORDER BY IN_DT DESC, IN_CD DESC"_s,
                              {text(0), text(1), text(2), text(3), text(4)}));
    return 0;
}

// The header by the document's key (the set must exist), and every value row of the second document: stored under
// the set's key whatever key the row names, an existing value replaced, others of the set left as they are.
int updateSet(ProcContext& ctx)
{
    using namespace mixdesign::procs;
    const QList<SaveRow> header = recordsOf(ctx, u"@MYXML"_s);
    // Checked before a transaction is opened. Further rows of the header document are ignored: the
    // first one gives both the key and the columns.
    if (header.isEmpty() || header.first().value(u"IN_CD"_s).trimmed().isEmpty())
        return fail(ctx, kNoCode, u"수정할 자료의 코드가 없습니다."_s);
    const RecordKey key = mixdesign::procs::keyOf(header.first());
    // rows and names grow together: names[i] is the kind and name of rows[i], so an index found in
    // one is valid in the other.
    QList<QList<QPair<QString, QString>>> rows;
    QList<QVariantList> names;
    for (const SaveRow& r : recordsOf(ctx, u"@MYXML_CFG_KIJUN"_s)) {
        const QString kind = r.value(u"CFG_KIND"_s).trimmed(), name = r.value(u"CFG_NM"_s).trimmed();
        // Kind and name identify a value within its set, so a row lacking either is passed over
        // without failing the save.
        if (kind.isEmpty() || name.isEmpty())
            continue;
        QList<QPair<QString, QString>> fields;
        // The four key fields come from the header's key, which is what files each value under the
        // set being saved.
        for (int i = 0; i < 4; ++i)
            fields.append({keyColumns()[i], key.values[i].toString()});
        fields.append({u"CFG_KIND"_s, kind});
        fields.append({u"CFG_NM"_s, name});
        // Taken untrimmed, unlike kind and name. An empty value still makes a row.
        fields.append({u"CFG_VALUE"_s, r.value(u"CFG_VALUE"_s)});
        const QVariantList n{kind, name};
        // With the rows (A, x, 1), (B, y, 2), (A, x, 3) the third finds index 0 and replaces that
        // entry, leaving (A, x, 3) and (B, y, 2) and still two names.
        if (const qsizetype at = names.indexOf(n); at >= 0) {
            rows[at] = fields; // the later of two rows of one option wins
            continue;
        }
        rows << fields;
        names << n;
    }
    // Existence check, header update and value replacement share one transaction, so a failure
    // halfway does not leave a new header with old values. The refusal below returns before
    // anything has been written.
    qcdb::WriteTransaction tx(ctx.db);
    if (ctx.db.scalar(u"SELECT COUNT(*) FROM "_s + kSets + u" WHERE "_s + whereKey(), key.values).toInt() == 0)
        return fail(ctx, kNoSet, u"수정할 자료가 없습니다."_s);
    updateColumns(ctx.db, kSets, whereKey(), key.values, header.first(), headerColumns());
    // Delete and insert together act as a replace. For a pair not stored yet the delete simply
    // matches nothing. Since names holds each pair once, each gets one delete and one new row.
    for (const QVariantList& n : std::as_const(names))
        ctx.db.exec(u"DELETE FROM "_s + kValues + u" WHERE "_s + whereKey() + u" AND CFG_KIND = ? AND CFG_NM = ?"_s,
                    key.values + n);
    qcdb::insertRecordRows(ctx.db, kValues, rows);
    tx.commit();
    return ok(ctx);
}

// A new set numbered "0", registered today. A product keeps at most one such set: the refusal is here too, where two
// clients cannot both pass the form's check.
int insertSet(ProcContext& ctx)
{
    using namespace mixdesign::procs;
    const QList<SaveRow> rows = recordsOf(ctx, u"@MYXML"_s);
    if (rows.isEmpty())
        return fail(ctx, kNoCode, u"등록할 자료가 없습니다."_s);
    const SaveRow& row = rows.first();
    // Passed on exactly as the document has them; only PROG_CD is trimmed and given a default.
    const QVariantList site{row.value(u"부문코드"_s), row.value(u"SUBSITE_CD"_s), row.value(u"PRODUCT_CD"_s)};
    QString progCd = row.value(u"PROG_CD"_s).trimmed();
    if (progCd.isEmpty())
        progCd = kProgram;
    qcdb::WriteTransaction tx(ctx.db);
    if (countNewSets(ctx.db, site) > 0)
        return fail(ctx, kSecondNew, kNewSetExists);
    // The returned code identifies the new set and goes back to the caller as @RS_IN_CD. The set
    // starts as number "0", the value countNewSets looks for, so the next creation for this
    // product is refused until that number is changed.
    const QString code =
        insertNumbered(ctx.db, kSets, progCd, site,
                       {{u"OPTION_NO"_s, kNewNumber}, {u"IN_DT"_s, QDate::currentDate().toString(u"yyyy-MM-dd"_s)}});
    // Commit comes before the outputs are filled, so a caller receives a code only for a set that
    // is stored.
    tx.commit();
    ok(ctx);
    ctx.setOutput(u"@RS_IN_CD"_s, code);
    return 0;
}

int deleteSet(ProcContext& ctx)
{
    using namespace mixdesign::procs;
    // Bound as a whole to whereKey(), so the order department, site, product, code must stay as it
    // is.
    const QVariantList key{qcdb::procArg(ctx, u"@AS_BuMunCode"_s, 0), qcdb::procArg(ctx, u"@AS_SUBSITE_CD"_s, 1),
                           qcdb::procArg(ctx, u"@AS_PRODUCT_CD"_s, 2), qcdb::procArg(ctx, u"@AS_IN_CD"_s, 3)};
    if (key[3].toString().trimmed().isEmpty())
        return fail(ctx, kNoCode, u"삭제할 자료의 코드가 없습니다."_s);
    qcdb::WriteTransaction tx(ctx.db);
    if (ctx.db.scalar(u"SELECT COUNT(*) FROM "_s + kSets + u" WHERE "_s + whereKey(), key).toInt() == 0)
        return fail(ctx, kNoSet, u"삭제할 자료가 없습니다."_s);
    // Values go before their set, and one transaction covers both, so neither deletion is stored
    // without the other.
    ctx.db.exec(u"DELETE FROM "_s + kValues + u" WHERE "_s + whereKey(), key);
    ctx.db.exec(u"DELETE FROM "_s + kSets + u" WHERE "_s + whereKey(), key);
    tx.commit();
    return ok(ctx);
}

// Each row is matched to elements by position, so its cells must come in the same order and number
// as the element names.
QByteArray document(const QString& root, const QStringList& elements, const QList<QStringList>& rows)
{
    SaveTable t(elements);
    for (const QStringList& r : rows)
        t.addRow(r);
    return SaveXml_Flat(t, root, u"ROW"_s, &elements, QString());
}

} // namespace productoptions

// The names must equal those passed by the calls further down. The three listings are registered
// with true as last argument; the three writers leave it at its default.
void registerProductOptionProcedures()
{
    using namespace productoptions;
    using qcdb::ProcRegistry;
    ProcRegistry::add(u"QM_QCD_0005_LST01_SP"_s, listSets, true);
    // The extra condition takes the argument after the set's key, which is why productOptionValues
    // sends the kind last.
    ProcRegistry::add(u"QM_QCD_0005_CFG_KIJUN_LST01_SP"_s,
                      mixdesign::procs::listProc(kValues, u"IN_CD"_s, u"CFG_NM"_s, u"CFG_KIND = ?"_s), true);
    ProcRegistry::add(u"QM_QCD_0005_CFG_KIJUN_LST02_SP"_s,
                      mixdesign::procs::listProc(kValues, u"IN_CD"_s, u"CFG_KIND, CFG_NM"_s), true);
    ProcRegistry::add(u"QM_QCD_0005_UDT01_SP"_s, updateSet);
    ProcRegistry::add(u"QM_QCD_0005_INS01_SP"_s, insertSet);
    ProcRegistry::add(u"QM_QCD_0005_DEL_SP"_s, deleteSet);
}

namespace shipping {

using namespace productoptions;

// ---- reading a set

ProductOptionSet Option_Load(qcdb::QcDatabase& db, const ProductOptionSite& site, const QString& inCd)
{
    ProductOptionSet set;
    const QString code = inCd.trimmed();
    // Without a code, only sets in use are considered and the newest is taken. With a code, UYN is
    // not checked, so a set no longer in use can still be read by its code.
    const qcdb::RowSet head =
        code.isEmpty()
            ? db.select(u"SELECT IN_CD, OPTION_NO FROM "_s + kSets + u" WHERE "_s + kSite3 +
                            u" AND UYN = 'Y' ORDER BY IN_DT DESC, IN_CD DESC LIMIT 1"_s,
                        site3(site))
            : db.select(u"SELECT IN_CD, OPTION_NO FROM "_s + kSets + u" WHERE "_s + kSite3 + u" AND IN_CD = ?"_s,
                        site3(site) + QVariantList{code});
    if (head.isEmpty())
        return set;
    set.inCd = head.text(0, u"IN_CD"_s);
    set.optionNo = head.text(0, u"OPTION_NO"_s);
    // Uses the code just read, not the argument, which may have been blank.
    const qcdb::RowSet values = db.select(u"SELECT CFG_KIND, CFG_NM, CFG_VALUE FROM "_s + kValues + u" WHERE "_s +
                                              kSite3 + u" AND IN_CD = ? ORDER BY CFG_KIND, CFG_NM"_s,
                                          site3(site) + QVariantList{set.inCd});
    const int k = values.indexOf(u"CFG_KIND"_s), n = values.indexOf(u"CFG_NM"_s), v = values.indexOf(u"CFG_VALUE"_s);
    // The key must be composed as in Option_Get: kind "제품품질분석항목설정" and name "최대도수" give
    // "제품품질분석항목설정^^최대도수".
    for (int r = 0; r < values.size(); ++r)
        set.values.insert(values.text(r, k) + u"^^"_s + values.text(r, n), values.text(r, v));
    return set;
}

// The match is exact, with no trimming. An option that is absent and one stored with empty text
// give the same result.
QString Option_Get(const ProductOptionSet& set, const QString& kind, const QString& name)
{
    return set.values.value(kind + u"^^"_s + name);
}

namespace {

// A stored count as a whole number; 0 for empty or unreadable text.
int storedCount(const QString& text)
{
    bool ok = false;
    // The whole text must be a number: " 15 " gives 15, while "12.5" gives 0. A negative number
    // passes through, so the callers test for values below 1.
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

int Option_MaxClasses(const ProductOptionSet& set)
{
    const int n = storedCount(Option_Get(set, kOptionAnalysis, u"최대도수"_s));
    // "15" stays 15; "25", "0" and "-3" all give 20.
    return n <= 0 || n > 20 ? 20 : n;
}

int Option_MaxLots(const ProductOptionSet& set)
{
    const int n = storedCount(Option_Get(set, kOptionAnalysis, u"최대로트수"_s));
    // There is no upper limit here: "500" gives 500, while "-1" gives 40.
    return n <= 0 ? 40 : n;
}

// ---- the option-set form's calls

OptionListPeriod productOptionListPeriod(qcdb::QcDatabase& db, const ProductOptionSite& site, const QString& start,
                                         const QString& end)
{
    // An aggregate without GROUP BY returns one row even when the product has no sets, so row 0
    // can be read without a check.
    const qcdb::RowSet r = db.select(u"SELECT COUNT(IN_CD) AS inCount, MAX(COALESCE(IN_DT, '')) AS MaxDt, "
                                     u"MIN(COALESCE(IN_DT, '')) AS MinDt FROM "_s +
                                         kSets + u" WHERE "_s + kSite3,
                                     site3(site));
    // Ten sets still give the full range from MinDt to MaxDt; the eleventh switches to the
    // caller's period.
    if (r.text(0, u"inCount"_s).toInt() > 10)
        return {start, end};
    return {r.text(0, u"MinDt"_s), r.text(0, u"MaxDt"_s)};
}

namespace {

// Runs a listing procedure and returns its rows. A failed call becomes a thrown DbError, so
// callers need not test for it.
qcdb::RowSet listCall(qcdb::QcDatabase& db, const QString& proc, const QStringList& args)
{
    qcdb::ProcCall call(db, proc);
    call.addReturnValue();
    // Names are made up from the position, "@P1" to "@P5" for five arguments. The order of args
    // carries the meaning, as listSets reads by position.
    for (int i = 0; i < args.size(); ++i)
        call.addInput(QStringLiteral("@P%1").arg(i + 1), args[i]);
    if (!call.execute())
        throw qcdb::DbError(call.error());
    return call.rows();
}

} // namespace

qcdb::RowSet productOptionList(qcdb::QcDatabase& db, const ProductOptionSite& site, const OptionListPeriod& period)
{
    return listCall(db, u"QM_QCD_0005_LST01_SP"_s,
                    {site.buMunCode, site.subsiteCd, site.productCd, period.start, period.end});
}

// The code is used as given: unlike in Option_Load, a blank one does not select the set in use.
qcdb::RowSet productOptionRead(qcdb::QcDatabase& db, const ProductOptionSite& site, const QString& inCd)
{
    return db.select(u"SELECT * FROM "_s + kSets + u" WHERE "_s + kSite3 + u" AND IN_CD = ?"_s,
                     site3(site) + QVariantList{inCd});
}

QList<ProductOptionValue> productOptionValues(qcdb::QcDatabase& db, const ProductOptionSite& site, const QString& inCd,
                                              const QString& kind)
{
    const qcdb::RowSet rs =
        listCall(db, u"QM_QCD_0005_CFG_KIJUN_LST01_SP"_s, {site.buMunCode, site.subsiteCd, site.productCd, inCd, kind});
    QList<ProductOptionValue> out;
    // The kind is copied from the argument, since all rows belong to the one group asked for.
    for (int r = 0; r < rs.size(); ++r)
        out.append({kind, rs.text(r, u"CFG_NM"_s), rs.text(r, u"CFG_VALUE"_s)});
    return out;
}

// The answer can be outdated by the time a set is created, so insertSet counts again.
bool productOptionHasNewSet(qcdb::QcDatabase& db, const ProductOptionSite& site)
{
    return countNewSets(db, site3(site)) > 0;
}

QByteArray productOptionHeaderDocument(const ProductOptionSite& site, const ProductOptionHeader& h)
{
    // The cells follow the element list, not the member order of ProductOptionHeader, where remark
    // comes last.
    return document(kSets,
                    {u"부문코드"_s, u"SUBSITE_CD"_s, u"PRODUCT_CD"_s, u"IN_CD"_s, u"UYN"_s, u"OPTION_NO"_s, u"IN_DT"_s,
                     u"REMARK"_s, u"CHECKER_CD"_s, u"CHECKER_NM"_s},
                    {{site.buMunCode, site.subsiteCd, site.productCd, h.inCd, h.uyn, h.optionNo, h.inDt, h.remark,
                      h.checkerCd, h.checkerNm}});
}

QByteArray productOptionValuesDocument(const ProductOptionSite& site, const QString& inCd,
                                       const QList<ProductOptionValue>& values)
{
    QList<QStringList> rows;
    for (const ProductOptionValue& v : values)
        rows << QStringList{site.buMunCode, site.subsiteCd, site.productCd, inCd, v.kind, v.name, v.value};
    return document(
        kValues,
        {u"부문코드"_s, u"SUBSITE_CD"_s, u"PRODUCT_CD"_s, u"IN_CD"_s, u"CFG_KIND"_s, u"CFG_NM"_s, u"CFG_VALUE"_s},
        rows);
}

SaveResult saveProductOptionSet(qcdb::QcDatabase& db, const ProductOptionSite& site, const ProductOptionHeader& header,
                                const QList<ProductOptionValue>& values, const QString& xmlDir)
{
    // The parameter names must match those updateSet reads. Both documents carry header.inCd, and
    // updateSet takes the key from the header document.
    return saveResult::callWithDocuments(
        db, u"QM_QCD_0005_UDT01_SP"_s,
        {{u"@MYXML"_s, u"QCD_0005_01.xml"_s, productOptionHeaderDocument(site, header)},
         {u"@MYXML_CFG_KIJUN"_s, u"QCD_0005_01_CFG_KIJUN.xml"_s,
          productOptionValuesDocument(site, header.inCd, values)}},
        xmlDir);
}

ProductOptionCreated createProductOptionSet(qcdb::QcDatabase& db, const QString& progCd, const ProductOptionSite& site,
                                            const QString& xmlDir)
{
    ProductOptionCreated out;
    // The default is settled here as well as in insertSet, because the same program code is needed
    // again below if no set code comes back.
    const QString prog = progCd.trimmed().isEmpty() ? kProgram : progCd.trimmed();
    const QByteArray doc = document(kSets, {u"PROG_CD"_s, u"부문코드"_s, u"SUBSITE_CD"_s, u"PRODUCT_CD"_s},
                                    {{prog, site.buMunCode, site.subsiteCd, site.productCd}});
    out.result =
        saveResult::callWithDocuments(db, u"QM_QCD_0005_INS01_SP"_s, {{u"@MYXML"_s, u"QCD_0005_01.xml"_s, doc}}, xmlDir,
                                      &out.inCd, 40); // the insert's message is 40 characters
    if (out.result.ok() && out.inCd.isEmpty())
        out.inCd = Sequence_NextOn(db, prog);
    return out;
}

SaveResult deleteProductOptionSet(qcdb::QcDatabase& db, const ProductOptionSite& site, const QString& inCd)
{
    // A DbError is turned into a result that says the call did not run, so the caller has a
    // SaveResult to look at in that case too.
    try {
        qcdb::ProcCall call(db, u"QM_QCD_0005_DEL_SP"_s);
        call.addReturnValue();
        call.addInput(u"@AS_BuMunCode"_s, site.buMunCode, 9);
        call.addInput(u"@AS_SUBSITE_CD"_s, site.subsiteCd, 9);
        call.addInput(u"@AS_PRODUCT_CD"_s, site.productCd, 9);
        call.addInput(u"@AS_IN_CD"_s, inCd, 21);
        call.addOutput(u"@RS_ERROR"_s, 4);
        call.addOutput(u"@RS_MSG"_s, 1000);
        return saveResult::fromCall(call, call.execute());
    } catch (const qcdb::DbError& e) {
        return SaveResult::notRun(e.text());
    }
}

} // namespace shipping
