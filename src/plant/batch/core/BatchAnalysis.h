#pragma once

#include "qcdb/core/ColumnSet.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <utility>

// The weighing error of stored or freshly read plant batches: every weighed mass against the mass it was meant to be
// (the controller's set value in the panel record, the recomputed field mix in the batch record), the error rows of
// both forms, the tests of a shown error against the plant's criteria or the option set's tolerance, and the rows the
// panel record shows per batch.

namespace batchrecord {

// The material slots of a batch record in grid order: S1-S4, G1-G4, C1-C6, W1-W3, AD1-AD10.
const QStringList& materialSlots();
// "P_" + slot of each.
const QStringList& materialColumns();
// The moisture and grading settings of a batch: P_MOS1-4, P_MOG1-4, P_IPS1-4, P_IPG1-4, P_G1S1 … P_G4S4, P_S1G1 …
// P_S4G4.
const QStringList& gradingColumns();

// A read of batches as the database gave it: the field names (upper case) indexed once for the whole read, and its
// values, made texts only when a field is read. A busy day of 6,000 batches of 150 fields is one index, not 6,000
// hashes of 150 texts each.
struct BatchColumns
{
    QStringList names;
    QHash<QString, int> index; // name → its column (a name read twice: the later column)
    QList<QVariantList> rows;
    // A read kept by column instead (byColumn true): the same values without a QVariant a field.
    bool byColumn = false;
    qcdb::ColumnSet cells;
    // Per column the number whose text was made last, and that text: a day's batches repeat their date's settings, set
    // values and volumes row after row, and the next row of the same number shares the text instead of making one.
    // (A read is used by one thread at a time.)
    mutable QList<std::pair<double, QString>> lastNumber;
};

// A stored value as the batch's text: a number as the text of its 15 significant digits without trailing zeros, NULL
// as an empty text, anything else as its own text.
QString storedText(const QVariant& value);

// A batch as its source or the stored table gives it: field name (upper case) → text. A batch of a read is one row of
// the read, sharing the read's names; one written out by hand holds its own.
class BatchFields
{
public:
    BatchFields() = default;
    // A later field of the same name replaces the earlier one.
    BatchFields(std::initializer_list<std::pair<QString, QString>> fields);
    BatchFields(std::shared_ptr<const BatchColumns> table, int row);

    bool contains(const QString& name) const { return column(name) >= 0; }
    // The field's text; empty without the field.
    QString value(const QString& name) const;
    // The field's text into *text; false (and *text untouched) without the field.
    bool read(const QString& name, QString* text) const;
    qsizetype size() const { return m_table ? m_table->index.size() : 0; }
    bool isEmpty() const { return size() == 0; }

    class const_iterator
    {
    public:
        const_iterator(QHash<QString, int>::const_iterator at, const BatchFields* of) : m_at(at), m_of(of) {}
        const QString& key() const { return m_at.key(); }
        QString value() const { return m_of->textAt(m_at.value()); }
        const_iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return m_at == o.m_at; }
        bool operator!=(const const_iterator& o) const { return m_at != o.m_at; }

    private:
        QHash<QString, int>::const_iterator m_at;
        const BatchFields* m_of;
    };
    const_iterator cbegin() const;
    const_iterator cend() const;
    const_iterator begin() const { return cbegin(); }
    const_iterator end() const { return cend(); }

    // The read this batch is a row of (null without fields), and a field's text by its column in that read (-1:
    // empty), for callers that look the same names up in every batch of a read once.
    const BatchColumns* table() const { return m_table.get(); }
    QString textAt(int column) const;
    // The number the field's text reads as (empty or not a number: 0), by its column in the read (-1: 0); a stored
    // number whose text reads back as itself is taken without writing the text.
    double numberAt(int column) const;

private:
    int column(const QString& name) const;
    QString cellText(int column) const; // of a read kept by column
    std::shared_ptr<const BatchColumns> m_table;
    int m_row = 0;
};

// A grid row under construction: column name → text.
using RowCells = QHash<QString, QString>;
// A grid row by the grid's columns: text i for column i (what a read-only grid of thousands of rows is filled from
// without a hash and a look-up by name a cell).
using GridRow = QList<QString>;

// How an error row is written.
struct ErrorStyle
{
    const char* format = "%5.1f"; // printf format of the percent
    bool zeroEmpty = false;       // an error of exactly 0 leaves the cell empty
    bool waterSum = false;        // W1-W3 count as one: W1 gets the error of the sums, W2 and W3 stay empty
};
// The panel record's analysis ("%5.1f", 0 shown) and the batch record's ("%5.2f", 0 empty).
ErrorStyle panelErrorStyle(bool waterSum);
ErrorStyle batchErrorStyle(bool waterSum);

struct ErrorRow
{
    RowCells cells;          // "P_<slot>" → error text
    QSet<QString> unmatched; // columns whose mass other than 0 met a reference of 0: no error, judged against a limit
};
// The one error row of both forms. weighed and reference give the cells of the weighed row and of the reference row
// by column ("P_S1" …); empty or non-numeric texts count as 0. Error = (w − r) / r × 100, written with the style's
// format and trimmed. A reference of 0 has no error: 0 against 0 is an error of 0, any other mass against 0 leaves
// the cell empty and marks the column unmatched.
ErrorRow ErrorRate_Calc(const RowCells& weighed, const RowCells& reference, const ErrorStyle& style);

// The plant's criteria of one column: upper and lower limit in percent, 0 meaning none.
struct Limits
{
    double upper = 0, lower = 0;
    bool any() const { return upper != 0 || lower != 0; }
};
// Is the shown error outside the limits? Both set: outside [lower, upper]; only one set: beyond it; the limits count
// as inside. An unmatched cell (empty) is outside whenever the column has a limit.
bool Criteria_Outside(const QString& errorText, bool unmatched, const Limits& limits);
// Is the shown error beyond the option set's tolerance T of the column? Only when T is not 0: |E| > |T|; an unmatched
// cell whenever T is not 0.
bool Tolerance_Exceeded(const QString& errorText, bool unmatched, double tolerance);

// The three rows of one analysed record of the panel record's analysis (현장배합, 계량값, 오차%).
struct AnalysedRows
{
    RowCells mix, weighed, error;
    QSet<QString> unmatched;
};
// columns: the analysis grid's column names. The record's set values S_x fill the field-mix row of P_x, its weighed
// masses the weighed row; every other column the record has as a field goes into the field-mix row; the composite
// columns take their two parts (거래처명 / 납품처명 in place of P_PANNAME / P_NAPNAME when the record has them).
AnalysedRows Batch_Analyse(const BatchFields& record, const QStringList& columns, bool waterSum);
// The same three rows by the grid's columns (columns: the grid's column names, in order; a name the grid does not have
// is left out, a cell the rows do not write stays empty).
struct AnalysedGridRows
{
    GridRow mix, weighed, error;
    QSet<QString> unmatched;
};
AnalysedGridRows Batch_AnalyseGrid(const BatchFields& record, const QStringList& columns, bool waterSum);
// The same three rows into rows the caller keeps from record to record (emptied and written anew), and the columns
// without an error into *unmatched.
void Batch_AnalyseGrid(const BatchFields& record, const QStringList& columns, bool waterSum, QList<GridRow>* rows,
                       QSet<QString>* unmatched);

// The rows the panel grid shows for one stored batch: "시  방" (with specifiedShown), "현  장", "계량값". The first
// row carries the marker 색 = "*" and the batch's other fields; the specified mix is P_M3 × Q_x ("0.##").
QList<RowCells> PanelBatch_Rows(const BatchFields& record, const QStringList& columns, bool specifiedShown);
// The panel grid's columns sorted once for all the batches of a day: the batch's own fields it shows, and each
// material column (materialColumns() order) with the set and per-m³ fields of its slot.
struct PanelLayout
{
    struct Material
    {
        QString column, set, perM3; // "P_C1", "S_C1", "Q_C1"
    };
    QStringList fields;
    QList<Material> materials;
    // Where the rows' cells stand among the columns the layout was made of (-1: not one of them), for rows by column.
    int width = 0;
    QList<int> fieldAt, materialAt;
    int gubunAt = -1, panNapAt = -1, noBnoAt = -1, timeCnoAt = -1, snoTypeAt = -1, markAt = -1;
    // The columns of those names in the read last laid out (its names kept, so that a read of other names is seen):
    // the fields, then the nine the rows combine, then each material's per-m³, set and weighed field.
    mutable QStringList resolvedNames;
    mutable QList<int> resolvedAt;
    // Per material the specified mass whose text was made last, and that text (a mix and volume repeat it).
    mutable QList<std::pair<double, QString>> lastSpecified;
};
PanelLayout panelLayout(const QStringList& columns);
// The same rows with the columns sorted beforehand (what a day's panel uses).
QList<RowCells> PanelBatch_Rows(const BatchFields& record, const PanelLayout& layout, bool specifiedShown);
// The same rows by the columns the layout was made of (the grid's), what a day's panel hands its grid.
QList<GridRow> PanelBatch_GridRows(const BatchFields& record, const PanelLayout& layout, bool specifiedShown);
// The same rows into rows the caller keeps from batch to batch (emptied and written anew).
void PanelBatch_GridRows(const BatchFields& record, const PanelLayout& layout, bool specifiedShown,
                         QList<GridRow>* rows);
// How many rows a batch gives the panel grid: three with the specified mix shown, else two.
int panelRowCount(bool specifiedShown);

// True when the batch's moisture and grading settings differ from the previous row of the grading grid (a first
// batch, previous empty, always differs). columns: the grading grid's columns compared (P_MOS1 … before P_PLANT).
bool Grading_Changed(const BatchFields& record, const RowCells& previous, const QStringList& columns);

// Columns among `candidates` whose sum over the rows is 0 (non-numbers count as 0): the grids hide them.
QStringList zeroColumns(const QList<RowCells>& rows, const QStringList& candidates);

// The field names of a record, upper-cased (a server may fold them).
BatchFields upperKeys(const BatchFields& record);

} // namespace batchrecord
