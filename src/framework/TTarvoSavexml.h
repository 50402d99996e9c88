#pragma once

#include "framework/records/core/SaveResult.h"

#include <QString>
#include <QStringList>

class QcGridModel;
class TFmProgram;

// Saves what a program form shows in its grids without form-specific save code: the marked cells (tag 100) or whole
// rows of the grids named in GridList are written as a save document into XmlPath + XmlFileName + ".xml", and the
// stored procedure described by the form's definition grid (SpGridName: columns WORK, NAME, PARAM, SIZE, VALUE) runs
// with it on ADOConnection1.
//
// Every operation returns 0 when the call succeeded and the definition grid has no return-value row, otherwise the
// procedure's "Return_Value"; -1 when the owning form or a grid is missing (nothing is written) or the call failed.
// It shows nothing: result() tells what the last operation came to, with the text a user reads in
// saveResult::text(), and the caller decides who shows it.
class TTarvoSavexml
{
public:
    QStringList GridList;
    QString SpGridName = QStringLiteral("SP_GR");
    QString ProgCd;
    QString ModuleCd;
    QString XmlFileName;
    QString TableName;

    int SaveUpdate();  // marked cells as one record; UPDATE rows of the definition grid
    int SaveInsert();  // marked cells as one record; INSERT rows; outputs written back into the definition grid
    int SaveInsert2(); // whole rows of each grid, grouped by grid; INSERT rows; outputs written back
    int SaveCalc();    // per grid the fields its table defines plus its companion grid's fields; UPDATE rows
    int SaveDelete();  // the data rows of each grid, grouped by grid; DELETE rows

    // The document of the last operation (for the caller's diagnostics and tests).
    const QByteArray& document() const { return m_document; }
    // What the last operation came to.
    const SaveResult& result() const { return m_result; }

private:
    enum class Op { Update, Insert, Insert2, Calc, Delete };
    int run(Op op);

    int notRun(const QString& why);

    QByteArray m_document;
    SaveResult m_result;
};
