#pragma once

// A save document of grouped rows (one group a table) and its run through a procedure: the save of the modules
// whose procedures take the rows of several tables in one @MYXML (field mix, weighing checks, usage, process logs).

#include "framework/records/core/SaveResult.h"
#include "widgets/core/GridTable.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qcdb {
class QcDatabase;
}

namespace groupedSave {

// The rows of a grouped save document: the group's name (the table) in column 0, then the values with their element
// names.
class Rows : public GridTable
{
public:
    void newRow(const QString& group);
    void addCell(const QString& text, const QString& name);

    int colCount() const override;
    int rowCount() const override { return int(m_cells.size()); }
    QString cellText(int c, int r) const override { return m_cells[r].value(c); }
    QString cellHint(int c, int r) const override { return m_names[r].value(c); }
    int fixedRows() const override { return 0; }
    int fixedCols() const override { return 0; }
    QStringList columnCaptions() const override { return {}; }

private:
    QList<QStringList> m_cells, m_names;
};

// What the procedure proc came to with the rows as its grouped @MYXML (with @AS_PROG_CD when progCd is given, and
// @RS_IN_CD read into *issuedCode when one is asked for). The document is written to xmlFile first when one is given;
// a file that cannot be written stops the save.
SaveResult run(qcdb::QcDatabase& db, const QString& proc, const Rows& rows, const QString& xmlFile,
               const QString& progCd = QString(), QString* issuedCode = nullptr);

} // namespace groupedSave
