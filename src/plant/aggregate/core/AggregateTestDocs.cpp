/*
 * Turns the aggregate test's cells into the XML documents that update, insert and delete it, and
 * reads back the stored moisture tests. Each document is first collected in a DocTable, a list of
 * named groups with field and value pairs, and then handed to a SaveXml writer. In the update
 * document, one pass over the aggregate rows fills four lists, which are appended group by group
 * after the header. ORDNO, the row's place in the list, links an aggregate to its sieve and
 * moisture rows.
 */
#include "plant/aggregate/core/AggregateTestDocs.h"

#include "framework/records/core/SaveXml.h"
#include "plant/aggregate/core/AggregateMoisture.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "widgets/core/GridTable.h"

using namespace Qt::StringLiterals;

namespace {

// The rows of a document as the save-document writer reads a grid: column 0 names the row's group, the other
// cells carry the field names as hints.
class DocTable : public GridTable
{
public:
    struct Row
    {
        QString group;
        QList<QPair<QString, QString>> fields;
    };
    // Rows may differ in length; both cell readers answer an empty string past the end of a
    // shorter row.
    QList<Row> rows;

    int colCount() const override
    {
        int n = 0;
        for (const Row& r : rows)
            n = std::max(n, int(r.fields.size()));
        // The widest row decides the width, plus one for the group cell: nine fields give ten
        // columns.
        return n + 1;
    }
    int rowCount() const override { return rows.size(); }
    QString cellText(int col, int row) const override
    {
        const Row& r = rows.at(row);
        if (col == 0)
            return r.group;
        // Field i sits in column i + 1, because column 0 holds the group.
        return col - 1 < r.fields.size() ? r.fields.at(col - 1).second : QString();
    }
    QString cellHint(int col, int row) const override
    {
        const Row& r = rows.at(row);
        return col >= 1 && col - 1 < r.fields.size() ? r.fields.at(col - 1).first : QString();
    }
    // Without fixed rows or columns, row 0 is already data and column 0 can carry the group.
    int fixedRows() const override { return 0; }
    int fixedCols() const override { return 0; }
    QStringList columnCaptions() const override { return {}; }
};

const QString kHeaderTable = u"QM_QCC_0005"_s;
const QString kSieveWaterView = u"QM_QCC_0005_SIEVE_WATER"_s;
const QString kSieveTable = u"QM_QCC_0005_SIEVE"_s;
const QString kFineWaterTable = u"QM_QCC_0005_S_WATER"_s;
const QString kCoarseWaterTable = u"QM_QCC_0005_B_WATER"_s;

// The fields in the table's catalogue order, after the leading ones; names that are no column are not sent.
QList<QPair<QString, QString>> inTableOrder(const QStringList& columns, const QList<QPair<QString, QString>>& leading,
                                            const QHash<QString, QString>& values)
{
    // The leading fields go out first and unconditionally, even when the table has no column of
    // that name.
    QList<QPair<QString, QString>> out = leading;
    QHash<QString, QString> upper;
    // Keys are put in upper case so that cell names match the catalogue's column names whatever
    // their case.
    for (auto it = values.begin(); it != values.end(); ++it)
        upper.insert(it.key().toUpper(), it.value());
    for (const QString& c : columns) {
        bool lead = false;
        // A column already sent as a leading field is skipped here, so ORDNO cannot appear twice,
        // and the leading value wins over a cell of the same name.
        for (const auto& l : leading)
            lead = lead || l.first.compare(c, Qt::CaseInsensitive) == 0;
        const auto it = upper.constFind(c.toUpper());
        if (!lead && it != upper.constEnd())
            out.append({c, *it});
    }
    return out;
}

} // namespace

// An unchanged row gets an empty mark. A changed one is an addition ("추가") while its SUB_IN_CD is
// blank, spaces included, and a modification ("수정") once it has a code.
QString AggregateRow_WorkDiv(const AggregateRowCells& row)
{
    if (!row.changed)
        return QString();
    return row.value("SUB_IN_CD").trimmed().isEmpty() ? u"추가"_s : u"수정"_s;
}

// Chooses the moisture table, the cells that make a test count and the cells that are sent. The
// triggers are cell suffixes, and each element pairs a table column with the suffix it is read
// from. Measuring time and averages are sent but are never triggers, so a test holding only those
// is left out of the document.
MeasurementLayout Measurement_Layout(bool fine, const QString& method)
{
    using P = QPair<QString, QString>;
    MeasurementLayout m;
    if (fine) {
        m.table = kFineWaterTable;
        if (method == u"용적법") {
            m.triggers = {"M1", "V1", "V2", "DS", "Q_H", "BP_H", "REMARK"};
            m.elements = {P("M1", "M1"),
                          P("V1", "V1"),
                          P("V2", "V2"),
                          P("DS", "DS"),
                          P("Q_H", "Q_H"),
                          P("REMARK", "REMARK"),
                          P("INSPT_TIME", "INSPT_TIME"),
                          P("BP_H", "BP_H"),
                          P("H_AVG", "H_AVG")};
        } else if (method == u"신속측정법") {
            // Column and cell names differ here: column QA is read from the cell with suffix SQA,
            // and QB from SQB.
            m.triggers = {"SQA", "SQB", "BP_H", "REMARK"};
            m.elements = {P("QA", "SQA"),
                          P("QB", "SQB"),
                          P("QAVG", "QAVG"),
                          P("REMARK", "REMARK"),
                          P("INSPT_TIME", "INSPT_TIME"),
                          P("BP_H", "BP_H")};
        } else if (method.contains(u"함수율")) {
            // Any fine method whose name contains "함수율" lands here, whereas the coarse branch
            // compares the whole name.
            m.triggers = {"HC_A", "HC_B", "HC_D", "BP_H", "REMARK"};
            m.elements = {P("HC_A", "HC_A"),     P("HC_B", "HC_B"),     P("HC_D", "HC_D"),
                          P("HC_AVG", "HC_AVG"), P("REMARK", "REMARK"), P("INSPT_TIME", "INSPT_TIME"),
                          P("BP_H", "BP_H")};
        } else {
            // Every other fine method, an empty one included, is handled with the three masses M1
            // to M3.
            m.triggers = {"M1", "M2", "M3", "DS", "Q_H", "BP_H", "REMARK"};
            m.elements = {P("M1", "M1"),
                          P("M2", "M2"),
                          P("M3", "M3"),
                          P("DS", "DS"),
                          P("Q_H", "Q_H"),
                          P("REMARK", "REMARK"),
                          P("INSPT_TIME", "INSPT_TIME"),
                          P("BP_H", "BP_H"),
                          P("H_AVG", "H_AVG")};
        }
    } else {
        m.table = kCoarseWaterTable;
        if (method == u"함수율측정법") {
            // The coarse cells carry a B prefix that the table columns lack, so BQA is sent as QA.
            m.triggers = {"BQA", "BQB", "BQD", "BP_H", "REMARK"};
            m.elements = {P("QA", "BQA"),    P("QB", "BQB"),        P("QD", "BQD"),
                          P("QAVG", "QAVG"), P("REMARK", "REMARK"), P("INSPT_TIME", "INSPT_TIME"),
                          P("BP_H", "BP_H")};
        } else {
            m.triggers = {"M1", "M2", "DS", "Q_H", "BP_H", "REMARK"};
            m.elements = {P("M1", "M1"),     P("M2", "M2"),         P("DS", "DS"),
                          P("Q_H", "Q_H"),   P("REMARK", "REMARK"), P("INSPT_TIME", "INSPT_TIME"),
                          P("BP_H", "BP_H"), P("H_AVG", "H_AVG")};
        }
    }
    return m;
}

// Builds the update document: the header, then the aggregate, sieve, fine moisture and coarse
// moisture groups. The header's two methods decide which measurement cells are read, so they must
// match the method under which the readings were typed.
QByteArray AggregateTest_UpdateDocument(qcdb::QcDatabase& db, const QList<QPair<QString, QString>>& header,
                                        const QList<AggregateRowCells>& rows, const QStringList& sieveCodes)
{
    DocTable doc;
    QHash<QString, QString> head;
    QString sMethod, gMethod;
    // All header fields are kept for the first group; the two methods are also picked out, since
    // the measurement layouts depend on them.
    for (const auto& [name, value] : header) {
        head.insert(name, value);
        if (name == u"S_WMETHOD")
            sMethod = value;
        else if (name == u"G_WMETHOD")
            gMethod = value;
    }
    doc.rows.append({kHeaderTable, inTableOrder(db.columnNames(kHeaderTable), {}, head)});

    const QStringList viewCols = db.columnNames(kSieveWaterView);
    QList<DocTable::Row> aggs, sieves, fine, coarse;
    for (int i = 0; i < rows.size(); ++i) {
        const AggregateRowCells& r = rows.at(i);
        // Numbering starts at 1 and follows the list, so an aggregate that has no saved code yet
        // can still be matched with its sieve rows.
        const QString ord = QString::number(i + 1);
        aggs.append({kSieveWaterView,
                     inTableOrder(viewCols, {{"WORK_DIV", AggregateRow_WorkDiv(r)}, {"ORDNO", ord}}, r.cells)});
        const QString sub = r.value("SUB_IN_CD");
        // A row without a material sends no sieve rows at all, but its aggregate row and its
        // moisture tests still go out.
        if (!r.value("ITEM_CD").trimmed().isEmpty()) {
            for (const QString& code : sieveCodes) {
                // Only sieves marked exactly "Y" are sent; one in use goes out even when its mass
                // is empty.
                if (r.value("CHYN" + code) != u"Y")
                    continue;
                sieves.append({kSieveTable,
                               {{"ORDNO", ord},
                                {"SUB_IN_CD", sub},
                                {"SIEVE_CD", code},
                                {"SIEVE_AMT", r.value("CH" + code)},
                                {"R_MAX", r.value("CHR_MAX" + code)},
                                {"R_MIN", r.value("CHR_MIN" + code)}}});
            }
            // The pan follows the sieves under code 9000, without limits. It is sent for each row
            // with a material, even if no sieve is in use or PAN is empty.
            sieves.append({kSieveTable,
                           {{"ORDNO", ord}, {"SUB_IN_CD", sub}, {"SIEVE_CD", "9000"}, {"SIEVE_AMT", r.value("PAN")}}});
        }
        const bool isFine = AggregateSymbol_IsFine(r.value("AGG_MARK"));
        // The aggregate's own symbol decides between the fine and the coarse method, so one
        // document can fill both moisture groups.
        const MeasurementLayout m = Measurement_Layout(isFine, isFine ? sMethod : gMethod);
        for (int n = 1; n <= 8; ++n) {
            // Cell names start with the test number: the M1 reading of test 3 is in "3_M1".
            const QString p = QString::number(n) + u'_';
            bool any = false;
            // One non-empty trigger is enough. The text is not trimmed, so a cell holding only a
            // space counts as a reading.
            for (const QString& t : m.triggers)
                any = any || !r.value(p + t).isEmpty();
            if (!any)
                continue;
            QList<QPair<QString, QString>> f{{"ORDNO", ord}, {"SUB_IN_CD", ord}, {"SUB_NO", QString::number(n)}};
            for (const auto& [col, suffix] : m.elements)
                f.append({col, r.value(p + suffix)});
            // The eight tests form four pairs: SUB_NO1 is the pair and SUB_NO2 the place in it.
            // Test 5 gives 3 and 1, test 6 gives 3 and 2.
            f.append({"SUB_NO1", QString::number((n + 1) / 2)});
            f.append({"SUB_NO2", n % 2 ? u"1"_s : u"2"_s});
            (isFine ? fine : coarse).append({m.table, f});
        }
    }
    // An empty group still adds one row without fields, so its table name stays in the document's
    // rows.
    auto addGroup = [&](const QString& table, const QList<DocTable::Row>& group) {
        if (group.isEmpty())
            doc.rows.append({table, {}});
        else
            doc.rows += group;
    };
    addGroup(kSieveWaterView, aggs);
    addGroup(kSieveTable, sieves);
    addGroup(kFineWaterTable, fine);
    addGroup(kCoarseWaterTable, coarse);
    return SaveXml_Grouped(doc, u"ROW"_s, QString());
}

QByteArray AggregateTest_InsertDocument(const QString& progCd, const QString& buMunCode, const QString& subsiteCd,
                                        const QString& productCd, const QString& previousInCd)
{
    DocTable doc;
    // The group cell stays empty because the table name goes to the writer as an argument instead.
    doc.rows.append({QString(),
                     {{"PROG_CD", progCd},
                      {"부문코드", buMunCode},
                      {"SUBSITE_CD", subsiteCd},
                      {"PRODUCT_CD", productCd},
                      {"IN_CD", previousInCd},
                      {"V_DIV", "1"}}});
    // The flat writer names fields by position; column 0 is the (empty) group cell.
    const QStringList names{"", "PROG_CD", "부문코드", "SUBSITE_CD", "PRODUCT_CD", "IN_CD", "V_DIV"};
    // The names list must keep the order of the fields above, with its empty first entry standing
    // for column 0; a field added in one place only would shift the names.
    QByteArray bytes = SaveXml_Flat(doc, kHeaderTable, u"ROW"_s, &names, QString());
    return bytes;
}

QByteArray AggregateTest_DeleteRowsDocument(const QString& buMunCode, const QString& subsiteCd,
                                            const QString& productCd, const QString& inCd, const QStringList& subInCds)
{
    DocTable doc;
    const QString group = u"QM_QCC_0005_DETAIL"_s;
    for (const QString& sub : subInCds)
        doc.rows.append({group,
                         {{"부문코드", buMunCode},
                          {"SUBSITE_CD", subsiteCd},
                          {"PRODUCT_CD", productCd},
                          {"IN_CD", inCd},
                          {"SUB_IN_CD", sub}}});
    // With no codes to delete, the group is still present, as one row without fields.
    if (doc.rows.isEmpty())
        doc.rows.append({group, {}});
    return SaveXml_Grouped(doc, u"ROW"_s, QString());
}

namespace plant {

qcdb::RowSet aggregateMeasurements(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                   const QString& inCd, const QString& subInCd, bool fine)
{
    // The table name is the stem of the procedure name, so fine tests are read through
    // QM_QCC_0005_S_WATER_LST01_SP and coarse ones through the B_WATER counterpart.
    qcdb::ProcCall call(db, (fine ? kFineWaterTable : kCoarseWaterTable) + u"_LST01_SP"_s);
    call.addInput(u"@AS_BUMUNCODE"_s, buMunCode);
    call.addInput(u"@AS_SUBSITE_CD"_s, subsiteCd);
    call.addInput(u"@AS_IN_CD"_s, inCd);
    call.addInput(u"@AS_SUB_IN_CD"_s, subInCd);
    // A failed call throws, so an empty row set is never returned in place of an error.
    if (!call.execute())
        throw qcdb::DbError(call.error());
    return call.rows();
}

} // namespace plant
