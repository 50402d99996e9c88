/*
 * Holds what record forms share around their table: taking the saved cells of a grid for
 * comparison, calling the list, read and delete procedures, and filling the grid that describes
 * the save procedures. Procedure names are built from the table name plus a suffix, unless the
 * caller names one. Reads throw on failure, while the delete reports it by its return value.
 */
#include "framework/records/core/RecordFormDef.h"
#include "framework/records/core/RecordRead.h"

#include "framework/core/GridAccess.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "widgets/core/QcGridModel.h"

QString copySourceCaption(const QString& date, const QString& code)
{
    return QStringLiteral("복사원본 ") + date + QStringLiteral(" / ") + code;
}

QStringList savedFieldsOf(const QcGridModel& grid)
{
    // The scan covers fixed rows too and goes row by row, so the order of the lines follows the
    // position of the cells.
    QStringList out;
    for (int row = 0; row < grid.rowCount(); ++row) {
        for (int col = 0; col < grid.colCount(); ++col) {
            if (grid.cellTag(col, row) != 100)
                continue;
            // The cell's own hint is its name; only a cell without one is looked up through the
            // grid's tags.
            QString name = grid.cellHint(col, row);
            if (name.isEmpty())
                name = CellTag_NameAt(grid, col, row);
            out << name + '=' + grid.cellText(col, row);
        }
    }
    return out;
}

QStringList savedColumnsOf(const QcGridModel& grid)
{
    QStringList out;
    for (int col = 0; col < grid.colCount(); ++col) {
        bool saved = false;
        // One marked caption cell is enough to save the column, so the scan of the fixed rows
        // stops at the first.
        for (int row = 0; row < grid.fixedRows() && !saved; ++row)
            saved = grid.cellTag(col, row) == 100;
        if (!saved)
            continue;
        const QString name = grid.columnHeaders().value(col);
        // The number in brackets is the grid row, not a count of data rows: with one fixed row the
        // first line reads name[1]. Inserting a row therefore changes the lines of the rows below
        // it.
        for (int row = grid.fixedRows(); row < grid.rowCount(); ++row)
            out << name + '[' + QString::number(row) + "]=" + grid.cellText(col, row);
    }
    return out;
}

QStringList savedColumnsState(const QcGridModel& grid)
{
    // Each text is preceded by its length (two 16-bit units), so that equal entries mean equal cells; one string per
    // column keeps a table of a thousand rows from costing one string per cell every time the form compares.
    auto appendCounted = [](QString& out, const QString& text) {
        // The low half comes first: a length of 70000 is written as 0x1170 and then 0x0001.
        // Without the lengths, the cells "ab", "c" and the cells "a", "bc" would run together into
        // the same text.
        out += QChar(char16_t(text.size() & 0xFFFF));
        out += QChar(char16_t((text.size() >> 16) & 0xFFFF));
        out += text;
    };
    QStringList out;
    for (int col = 0; col < grid.colCount(); ++col) {
        bool saved = false;
        for (int row = 0; row < grid.fixedRows() && !saved; ++row)
            saved = grid.cellTag(col, row) == 100;
        if (!saved)
            continue;
        QString column;
        // The name leads the entry, so a column that is renamed or replaced by another compares as
        // changed even when its cells are equal.
        appendCounted(column, grid.columnHeaders().value(col));
        for (int row = grid.fixedRows(); row < grid.rowCount(); ++row)
            appendCounted(column, grid.cellText(col, row));
        out << column;
    }
    return out;
}

qcdb::RowSet recordListPage(qcdb::QcDatabase& db, const QString& table, const QString& buMunCode,
                            const QString& subsiteCd, const QString& productCd, const QString& insptDt,
                            const QString& inCd, const QString& work, const QString& lotNo, const QString& itemCd)
{
    qcdb::ProcCall call(db, table + "_LST01_SG_SP");
    call.addInput("BuMunCode", buMunCode);
    call.addInput("SUBSITE_CD", subsiteCd);
    call.addInput("PRODUCT_CD", productCd);
    call.addInput("INSPT_DT", insptDt);
    call.addInput("IN_CD", inCd);
    call.addInput("AS_LOTNO", lotNo);
    // An empty item code is passed as a null value, not as an empty text, which is why this
    // parameter is spelled out with its type and size.
    call.addParam("AI_ITEM_CD", qcdb::ParamType::String, qcdb::ParamDir::Input, 21,
                  itemCd.isEmpty() ? QVariant() : QVariant(itemCd));
    call.addInput("AS_WORK", work);
    // A failed call throws, so an empty result means that the procedure ran and found nothing.
    if (!call.execute())
        throw qcdb::DbError(call.error());
    return call.rows();
}

qcdb::RowSet recordPeriodList(qcdb::QcDatabase& db, const QString& table, const QString& buMunCode,
                              const QString& subsiteCd, const QString& productCd, const QString& startDt,
                              const QString& endDt)
{
    qcdb::ProcCall call(db, table + "_LST01_SP");
    call.addInput("BuMunCode", buMunCode);
    call.addInput("SUBSITE_CD", subsiteCd);
    call.addInput("PRODUCT_CD", productCd);
    call.addInput("START_DT", startDt);
    call.addInput("END_DT", endDt);
    if (!call.execute())
        throw qcdb::DbError(call.error());
    return call.rows();
}

qcdb::RowSet recordRead(qcdb::QcDatabase& db, const QString& table, const QString& buMunCode, const QString& subsiteCd,
                        const QString& productCd, const QString& inCd)
{
    return recordReadBy(db, table + "_LST02_SP", buMunCode, subsiteCd, productCd, inCd);
}

qcdb::RowSet recordReadBy(qcdb::QcDatabase& db, const QString& procName, const QString& buMunCode,
                          const QString& subsiteCd, const QString& productCd, const QString& inCd)
{
    // The procedure name is used as given, so any procedure taking these four key parameters can
    // be read this way; recordRead is the case of the table's own _LST02_SP.
    qcdb::ProcCall call(db, procName);
    call.addInput("IN_CD", inCd);
    call.addInput("BuMunCode", buMunCode);
    call.addInput("SUBSITE_CD", subsiteCd);
    call.addInput("PRODUCT_CD", productCd);
    if (!call.execute())
        throw qcdb::DbError(call.error());
    return call.rows();
}

int recordDelete(qcdb::QcDatabase& db, const QString& table, const QString& buMunCode, const QString& subsiteCd,
                 const QString& productCd, const QString& inCd, QString* error)
{
    qcdb::ProcCall call(db, table + "_DEL_SP");
    call.addReturnValue();
    call.addInput("@AS_BuMunCode", buMunCode, 9);
    call.addInput("@AS_SUBSITE_CD", subsiteCd, 9);
    call.addInput("@AS_PRODUCT_CD", productCd, 9);
    call.addInput("@AS_IN_CD", inCd, 21);
    call.addOutput("@RS_ERROR", 4);
    call.addOutput("@RS_MSG", 1000);
    // Only a call that did not run fills *error. When the procedure itself refuses, its nonzero
    // value is returned and *error is left alone, so callers have to test the result and not the
    // text. dropUnsaved takes 0 alone as success.
    if (!call.execute()) {
        if (error)
            *error = call.error();
        return -1;
    }
    return call.returnValue();
}

void setupSaveDefinition(const QString& table, QcGridModel& sp_gr, const QString& insertProc)
{
    struct Line
    {
        QString work, name, param, size, value;
    };
    // Each _SP line names a procedure and the _PARAM lines after it describe its parameters, with
    // type and direction together in PARAM. Sizes and values are kept as text. The insert has one
    // output more than the update, @RS_IN_CD.
    const QList<Line> lines = {
        {"UPDATE_SP", table + "_UDT01_SP", "", "", ""},
        {"UPDATE_PARAM", "Return_Value", "ftInteger,pdReturnValue", "0", "Null"},
        {"UPDATE_PARAM", "@MYXML", "ftMemo,pdInput", "", ""},
        {"UPDATE_PARAM", "@RS_ERROR", "ftString,pdoutPut", "4", ""},
        {"UPDATE_PARAM", "@RS_MSG", "ftString,pdoutPut", "1000", ""},
        {"INSERT_SP", insertProc.isEmpty() ? table + "_INS_SP" : insertProc, "", "", ""},
        {"INSERT_PARAM", "Return_Value", "ftInteger,pdReturnValue", "0", "Null"},
        {"INSERT_PARAM", "@MYXML", "ftmemo,pdinPut", "", ""},
        {"INSERT_PARAM", "@RS_ERROR", "ftString,pdoutPut", "4", ""},
        {"INSERT_PARAM", "@RS_MSG", "ftString,pdoutPut", "40", ""},
        {"INSERT_PARAM", "@RS_IN_CD", "ftString,pdoutPut", "21", ""},
    };
    sp_gr.beginUpdate();
    // The grid is emptied first, so a second call replaces the definition instead of adding to it.
    sp_gr.clear();
    sp_gr.setColCount(5);
    sp_gr.setFixedCols(0);
    sp_gr.setFixedRows(0);
    sp_gr.setRowCount(lines.size());
    sp_gr.setColumnHeaders({"WORK", "NAME", "PARAM", "SIZE", "VALUE"});
    for (int r = 0; r < lines.size(); ++r) {
        const Line& l = lines[r];
        // The order here must match the column headers set above, as the cells are placed by
        // position.
        const QString cells[5] = {l.work, l.name, l.param, l.size, l.value};
        for (int c = 0; c < 5; ++c)
            sp_gr.setCellText(c, r, cells[c]);
    }
    sp_gr.endUpdate();
}
