#pragma once

#include "widgets/core/GridTable.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qcdb {
class QcDatabase;
}

// A save document's rows built in memory: one column per element, in element order. With no row added it reads as
// one empty row, so that the written document holds a single empty record.
class SaveTable : public GridTable
{
public:
    explicit SaveTable(QStringList elements) : m_elements(std::move(elements)) {}

    void addRow(const QStringList& values) { m_rows << values; }
    const QStringList& elements() const { return m_elements; }
    int records() const { return m_rows.size(); }

    int colCount() const override { return m_elements.size(); }
    int rowCount() const override { return m_rows.isEmpty() ? 1 : m_rows.size(); }
    QString cellText(int col, int row) const override;
    QString cellHint(int, int) const override { return {}; }
    int fixedRows() const override { return 0; }
    int fixedCols() const override { return 0; }
    QStringList columnCaptions() const override { return m_elements; }

private:
    QStringList m_elements;
    QList<QStringList> m_rows;
};

// How a save procedure is called: which of the usual parameters it declares.
struct SaveCall
{
    QString procName;
    QString fileName;         // in XmlPath
    QString root;             // document root; records are "ROW"
    bool withSite = false;    // department and site parameters
    bool atNames = true;      // parameter names written with "@"
    bool withMessages = true; // @RS_ERROR and @RS_MSG outputs
    QString buMunCode;
    QString subsiteCd;
};

struct SaveOutcome
{
    bool ran = false;    // the document was written and the procedure ran
    int returnValue = 0; // the procedure's Return_Value
    QString message;     // @RS_MSG, or the write or provider error when it did not run
    QByteArray document; // what was sent
};

// Writes the document to XmlPath + fileName and calls the procedure with it on the database.
SaveOutcome Master_SaveDocument(qcdb::QcDatabase& db, const SaveTable& rows, const SaveCall& how);
