/*
 * Turns the three grids of an open acceptance record into XML documents and creates, saves and
 * deletes records through procedures named after the member's table. On a save, the grids are
 * copied by name into flat helper grids, the documents go to disk, and their bytes go to the
 * update procedure as three parameters. A new record is first created by the insert procedure and
 * then given the earlier results, in that order. No state is kept between calls: the def supplies
 * the names, and the caller supplies the grids and the database.
 */
#include "acceptance/core/AcceptanceLifecycle.h"

#include "acceptance/core/AcceptanceDef.h"
#include "acceptance/core/AcceptanceProcedures.h"
#include "acceptance/core/AcceptanceRecord.h"
#include "framework/core/GridAccess.h"
#include "framework/records/core/RecordFormDef.h"
#include "framework/records/core/SaveXml.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "testrecords/core/TestRecordQueries.h"
#include "widgets/core/QcGridModel.h"

#include <QFile>

namespace {

// The first four names are the record's key and must stay first, in this order: the save code
// takes them by index 0 to 3, reuses them for the sieve and item rows, and reads the rest from the
// header grid through mid(4).
const QStringList kHeaderFields = {
    "부문코드",    "SUBSITE_CD",    "PRODUCT_CD",   "IN_CD",    "ITEM_CD",   "ITEM_NM", "ITEMG_CD",
    "ITEMG_NM",    "MITEMG_CD",     "MITEMG_NM",    "LOTNO",    "LOTSIZE",   "CUST_CD", "MAKER",
    "COLT_DT",     "FILD_CD",       "MAKEFA",       "INSPT_DT", "INSPTER",   "REMARK",  "SPMEMO",
    "JORIP_VALUE", "IPDO_DECISION", "LOT_DECISION", "MER_CD",   "COPY_IN_CD"};

// A flat grid of rows of named values, as the save writer reads it.
class DocumentGrid
{
public:
    explicit DocumentGrid(QStringList names) : m_names(std::move(names))
    {
        // With no fixed rows or columns and a row count of 0, the first addRow returns index 0 and
        // that row is already data.
        m_grid.setFixedRows(0);
        m_grid.setFixedCols(0);
        m_grid.setColCount(m_names.size());
        m_grid.setRowCount(0);
    }
    int addRow()
    {
        m_grid.addRow();
        return m_grid.rowCount() - 1;
    }
    void set(int row, const QString& name, const QString& value)
    {
        // A name outside the list is dropped without notice, so a misspelt field shows up as an
        // empty value in the document.
        const int c = m_names.indexOf(name);
        if (c >= 0)
            m_grid.setCellText(c, row, value);
    }
    QByteArray document(const QString& root) const { return SaveXml_Flat(m_grid, root, "ROW", &m_names, QString()); }

private:
    QStringList m_names;
    QcGridModel m_grid;
};

QString gradingOf(const QcGridModel& c_gr)
{
    // The verdict is found by its caption, not by a fixed position: it is the cell to the right of
    // the caption. The column loop stops one short so that c + 1 exists. With several captions the
    // last one wins; with none the verdict is empty.
    QString verdict;
    for (int r = 0; r < c_gr.rowCount(); ++r)
        for (int c = 0; c + 1 < c_gr.colCount(); ++c)
            if (c_gr.cellText(c, r) == u"입도판정")
                verdict = c_gr.cellText(c + 1, r);
    return verdict;
}

// The items document's fields, each with the item-grid column it is read from.
QList<QPair<QString, QString>> itemFieldsOf(const ItemGridNames& n)
{
    // Both the save and AcceptanceItem_SavedField read this list, so a column's saved field is
    // stated in one place. The order here is also the order of the fields in the items document.
    return {{"INSPT_DIV", n.div},
            {"INSPT_ITEM_CD", n.itemCd},
            {"INSPT_USER_CD", n.userCd},
            {"INSPT_ITEM_NM", n.itemName},
            {"UNIT", n.unit},
            {"INSPT_ITEM_ST", n.standard},
            {"TEST_VAL1", n.trial1},
            {"TEST_VAL2", n.trial2},
            {"ALLOWABLE_ST", n.allowStd},
            {"ALLOWABLE", n.allowance},
            {"DECISION", n.decision},
            {"RIN_CD", n.linkCode},
            {"ORD", n.ord},
            {"PR_YN", n.print},
            {"PUDT_NO", "PUDT_NO"},
            {"UDT_NO", "UDT_NO"},
            {"REMARK", n.remark},
            {"ALLOWABLEYN", n.hasAllow},
            {"DECIMALSIZE", n.decimals},
            {"RINSPT_DT", n.testDate}};
}

} // namespace

QString AcceptanceItem_SavedField(const AcceptanceDef& def, const QString& column)
{
    // The test for an empty column keeps a caller without a column name from matching a def entry
    // whose name was left empty.
    for (const auto& [field, col] : itemFieldsOf(def.items))
        if (!column.isEmpty() && col == column)
            return field;
    return QString();
}

AcceptanceDocuments AcceptanceSave_Documents(const AcceptanceDef& def, const AcceptanceKey& key, QcGridModel& a_gr,
                                             const QcGridModel& c_gr, QcGridModel& d_gr, const QString& remarks)
{
    // The record code comes from the header grid, while the other three key parts come from the
    // key argument.
    const QString code = Grid_GetNamed(a_gr, def.header.recordCode);
    const QStringList keys{key.buMunCode, key.subsiteCd, key.productCd, code};
    AcceptanceDocuments docs;

    DocumentGrid header(kHeaderFields);
    const int h = header.addRow();
    // cellOfField translates each field to the cell that holds it, since some cells are named
    // otherwise than their field.
    for (const QString& field : kHeaderFields.mid(4))
        header.set(h, field, Grid_GetNamed(a_gr, def.cellOfField(field)));
    for (int k = 0; k < 4; ++k)
        header.set(h, kHeaderFields[k], keys[k]);
    // These two are set after the loop on purpose: they replace whatever the header grid gave for
    // the same fields with the remarks text and the verdict shown in the sieve grid.
    header.set(h, "SPMEMO", remarks);
    header.set(h, "IPDO_DECISION", gradingOf(c_gr));
    docs.header = header.document(def.table);

    DocumentGrid sieves({"부문코드", "SUBSITE_CD", "PRODUCT_CD", "IN_CD", "SIEVE_CD", "SIEVE_AMT", "R_MAX", "R_MIN"});
    // Data starts at row 2 in both the sieve grid and the item grid; the two rows above it are not
    // saved.
    for (int r = 2; r < c_gr.rowCount(); ++r) {
        const int row = sieves.addRow();
        for (int k = 0; k < 4; ++k)
            sieves.set(row, kHeaderFields[k], keys[k]);
        sieves.set(row, "SIEVE_CD", Grid_GetCellByCol(c_gr, def.sieve.code, r));
        sieves.set(row, "SIEVE_AMT", Grid_GetCellByCol(c_gr, def.sieve.mass, r));
        sieves.set(row, "R_MAX", Grid_GetCellByCol(c_gr, def.sieve.rMax, r));
        sieves.set(row, "R_MIN", Grid_GetCellByCol(c_gr, def.sieve.rMin, r));
    }
    docs.sieves = sieves.document(def.table);

    const ItemGridNames& n = def.items;
    const QList<QPair<QString, QString>> itemFields = itemFieldsOf(n);
    QStringList itemNames = kHeaderFields.mid(0, 4);
    for (const auto& f : itemFields)
        itemNames << f.first;
    DocumentGrid items(itemNames);
    // The print flag is a check box, so it is read with isChecked rather than as text. A grid
    // without that column gives -1 and each item is then saved as "N".
    const int print = Grid_ColByName(d_gr, n.print);
    for (int r = 2; r < d_gr.rowCount(); ++r) {
        const int row = items.addRow();
        for (int k = 0; k < 4; ++k)
            items.set(row, kHeaderFields[k], keys[k]);
        for (const auto& [field, col] : itemFields)
            items.set(row, field,
                      field == u"PR_YN" ? (print >= 0 && d_gr.isChecked(print, r) ? "Y" : "N")
                                        : Grid_GetCellByCol(d_gr, col, r));
    }
    docs.items = items.document(def.table);
    return docs;
}

QString AcceptanceRecord_Save(qcdb::QcDatabase& db, const AcceptanceDef& def, const AcceptanceKey& key,
                              QcGridModel& a_gr, const QcGridModel& c_gr, QcGridModel& d_gr, const QString& remarks,
                              const QString& xmlFolder, QString* message)
{
    // Checked before any file is written, so a refused save leaves the XML folder as it was.
    if (Grid_GetNamed(a_gr, def.header.itemCd).trimmed().isEmpty()) {
        if (message)
            *message = QStringLiteral("자재종류,규격명을 선택하세요");
        return QStringLiteral("자재종류,규격명 미선택");
    }
    const AcceptanceDocuments docs = AcceptanceSave_Documents(def, key, a_gr, c_gr, d_gr, remarks);
    // The order matters: the parameters below take the header, sieves and items as written[0],
    // written[1] and written[2].
    const QList<QPair<QString, QByteArray>> files = {{def.saveDocument(), docs.header},
                                                     {def.saveDocument("SIEVE"), docs.sieves},
                                                     {def.saveDocument("INSPT"), docs.items}};
    QList<QByteArray> written;
    for (const auto& [name, bytes] : files) {
        const QString path = xmlFolder + name + ".xml";
        QString error;
        // The first file that cannot be written ends the save before the database is touched;
        // files written before it stay in the folder.
        if (!SaveXml_WriteFile(path, bytes, &error)) {
            if (message)
                *message = error;
            return QStringLiteral("에러");
        }
        // The parameters are filled from the file just written, so the procedure receives what the
        // XML folder holds.
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        written << file.readAll();
    }
    // This name is registered for members with a sieve analysis; cement lots are registered under
    // "_UDT01_SP" and take one document instead of three.
    qcdb::ProcCall call(db, def.table + "_UDT_01");
    call.addReturnValue();
    call.addParam("@MYXML", qcdb::ParamType::Memo, qcdb::ParamDir::Input, written[0].size(), written[0]);
    call.addParam("@MYXML_SIEVE", qcdb::ParamType::Memo, qcdb::ParamDir::Input, written[1].size(), written[1]);
    call.addParam("@MYXML_INSPT", qcdb::ParamType::Memo, qcdb::ParamDir::Input, written[2].size(), written[2]);
    call.addOutput("@RS_ERROR", 4);
    call.addOutput("@RS_MSG", 1000);
    if (!call.execute()) {
        if (message)
            *message = call.error();
        return QStringLiteral("에러");
    }
    if (call.returnValue() != 0) {
        if (message)
            *message = ErrorCode_Message(call.returnValue());
        return QStringLiteral("에러");
    }
    return QStringLiteral("성공");
}

QString AcceptanceRecord_New(qcdb::QcDatabase& db, const AcceptanceDef& def, const AcceptanceKey& key,
                             const QString& previousCode, QString* message)
{
    qcdb::ProcCall call(db, def.table + "_INS_SP");
    call.addInput("@AS_PROG_CD", def.programId);
    call.addInput("@AS_BUMUNCODE", key.buMunCode);
    call.addInput("@AS_SUBSITE_CD", key.subsiteCd);
    call.addInput("@AS_PRODUCT_CD", key.productCd);
    call.addInput("@AS_IN_CD", previousCode);
    call.addOutput("@RS_ERROR", 4);
    call.addOutput("@RS_MSG", 1000);
    call.addOutput("@RS_IN_CD", 21);
    if (!call.execute()) {
        if (message)
            *message = call.error();
        return QString();
    }
    // Success is read from the first result row, where insertProc puts "0000", and not from the
    // output parameters.
    if (call.rows().text(0, "ERROR") != u"0000") {
        if (message)
            *message = call.rows().text(0, "MSG");
        return QString();
    }
    const QString code = call.rows().text(0, "IN_CD");
    // Must follow the insert: the carry-over updates item rows that the insert procedure has just
    // created. With an empty previous code it returns at once.
    Acceptance_CarryOver(db, def, key.buMunCode, key.subsiteCd, key.productCd, previousCode, code);
    return code;
}

int AcceptanceRecord_Delete(qcdb::QcDatabase& db, const AcceptanceDef& def, const AcceptanceKey& key,
                            const QString& code, QString* message)
{
    return recordDelete(db, def.table, key.buMunCode, key.subsiteCd, key.productCd, code, message);
}

bool AcceptanceSieves_Paste(qcdb::QcDatabase& db, const AcceptanceDef& def, const AcceptanceKey& key,
                            const QString& sourceCode, const QString& sourceItemCd, QcGridModel& a_gr,
                            QcGridModel& c_gr, QcGridModel& d_gr, const QString& decimalsOption, QString* message)
{
    const QString itemCd = Grid_GetNamed(a_gr, def.header.itemCd);
    // Sieve masses fit just the material they were taken for, so the codes are compared before any
    // grid is changed.
    if (sourceItemCd != itemCd) {
        if (message)
            *message = QStringLiteral("복사할 자재와 규격이 틀려서 복사할수 없습니다!");
        return false;
    }
    AcceptanceSieves_Load(db, def, key, sourceCode, itemCd, QStringLiteral("COPY"), a_gr, c_gr);
    // The source code goes into a header cell, and COPY_IN_CD is among the header fields, so the
    // next save stores it. The recalculation comes last because it works on the pasted masses.
    Grid_SetNamed(a_gr, QStringLiteral("COPY_IN_CD"), sourceCode);
    Acceptance_SieveRecalc(def, a_gr, c_gr, d_gr, decimalsOption);
    return true;
}
