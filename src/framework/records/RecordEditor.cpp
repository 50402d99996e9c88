/*
 * Hands each question on to the RecordEditing that m_editing points to, so a form that overrides
 * one answer can still call the base version for the rest. The pointer is null until the editor is
 * handed over, and the answers need it set; only the destructor allows for an editor that was
 * never handed over, and otherwise tells the editing part that this editor is gone.
 */
#include "framework/records/RecordEditor.h"

#include "framework/records/RecordEditing.h"
#include "qcdb/core/RowSet.h"

// Every answer below is the layout's, given by the editing part this editor was handed to.

RecordEditor::~RecordEditor()
{
    if (m_editing)
        m_editing->editorGone(this);
}

QStringList RecordEditor::savedGridNames() const
{
    return m_editing->savedGridNames();
}

void RecordEditor::recordClear()
{
    m_editing->recordClear();
}

void RecordEditor::recordShow(const qcdb::RowSet& record)
{
    m_editing->recordShow(record);
}

qcdb::RowSet RecordEditor::recordFetch(const QString& inCd)
{
    return m_editing->recordFetch(inCd);
}

QString RecordEditor::recordValue(const QString& field) const
{
    return m_editing->recordValue(field);
}

void RecordEditor::setRecordValue(const QString& field, const QString& value)
{
    m_editing->setRecordValue(field, value);
}

QStringList RecordEditor::recordState(int page) const
{
    return m_editing->recordState(page);
}

SaveResult RecordEditor::recordWrite()
{
    return m_editing->recordWrite();
}

qcdb::QcDatabase& RecordEditor::pageDatabase()
{
    return m_editing->database();
}

bool RecordEditor::recordInsert(const QString& previousCode, QString* code)
{
    return m_editing->recordInsert(previousCode, code);
}

bool RecordEditor::recordPaste(const QString& sourceCode, const qcdb::RowSet& source)
{
    // The layout's paste works from the source row alone; the code is there for an editor that
    // overrides this answer.
    Q_UNUSED(sourceCode);
    return m_editing->recordPaste(source);
}

bool RecordEditor::isReadingCell(const QcGridModel& grid, int col, int row) const
{
    return m_editing->isReadingCell(grid, col, row);
}
