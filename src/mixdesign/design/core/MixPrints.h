#pragma once

#include "mixdesign/core/KesanRun.h"
#include "report/core/ReportDataSet.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QcGridModel;
class Report;

namespace mixdesign {

// The prints of the mix-design form's tabs: the mix table, the base data, the material standards and the options.
// Each fills the named objects of its template from the tab's grids; an object the template lacks is skipped.

// Template files and the titles of their print layouts. kind is the form's mode, "시방배합" or "시험배합".
QString MixTablePrint_File(const QString& kind, int usedColumns); // "_가로" from 15 used material columns
QString BaseDataPrint_File();
QString ItemKijunPrint_File();
QString OptionsPrint_File();
QString MixTablePrint_Title();                                    // "레미콘시방배합표" for either mode
QString TabPrint_Title(const QString& kind, const QString& what); // "레미콘" + mode + what

// The header block (SERKE_NO, BEAHAP_GB, KESAN_GB, SERKE_DT) from row 1 of a tab's summary grid, whose design number
// stands in the column numberColumn.
void MixPrint_Header(Report& report, const QcGridModel& summary,
                     const QString& numberColumn = QStringLiteral("설계번호"));

QString MixTableDataSet_Name(); // "frxUserDataSet1_QCG_0001"

// The rows of a mix-table print for the report engine: the rows of the grid its description names (a component
// name the lookup resolves), from row 1 up to the range end count (exclusive); a field is the cell of the column of
// that header name. Every material column is a field, S4 and G4 with the others.
// A print of the ticked rows names the tick column: the cursor then passes over the rows whose box there is not ticked,
// going on in the direction it moves, short of the end.
class MixTableDataSet : public ReportDataSet
{
public:
    using GridLookup = std::function<const QcGridModel*(const QString& componentName)>;
    explicit MixTableDataSet(GridLookup lookup, const QString& userName = MixTableDataSet_Name(),
                             const QString& tickColumn = QString());
    QString description; // the component name of the grid of the rows

private:
    const QcGridModel* grid() const;
    bool unticked(int row) const;
    GridLookup m_lookup;
    QString m_tickColumn;
};
const QStringList& MixTableDataSet_Fields();

// The serial-number range offered first: the smallest and the largest I_NO of the rows (numbers as text).
QPair<QString, QString> MixTable_SerialRange(const QcGridModel& table);
// The print's data grid: the table's column names and, in table order, every data row whose I_NO read as a number
// lies in start..end; row 0 is left empty and a range without rows leaves one empty row to print.
void MixTable_PrintRows(const QcGridModel& table, double start, double end, QcGridModel& data);
// Which material columns of a table are in use: those whose caption carries the save mark (the mix-design form), or
// those shown (the table of specified mixes hides the slots nobody uses).
enum class SlotsInUse {
    SaveMark,
    Shown,
};
// The material columns the print shows: those in use and, below 13 of them, empty ones up to 13
// (SlotColumns_FillTo13); *used counts those in use.
QList<ReportColumn> MixTable_PrintedColumns(const QcGridModel& table, int* used,
                                            SlotsInUse inUse = SlotsInUse::SaveMark);
// Material slot n = 1, 2, … of the template for the n-th printed column: "J<n>_LABEL" shows its caption, "J<n>_DATA"
// prints its field; the slots after them up to 27 are hidden with their field cleared.
void MixTablePrint_Slots(Report& report, const QList<ReportColumn>& printed);

// The base data, one line per grid row in every column memo. The grids: general items, S/a and W corrections,
// slump, aggregate size, season and strength.
struct BaseDataGrids
{
    const QcGridModel& ilban;
    const QcGridModel& saW;
    const QcGridModel& slump;
    const QcGridModel& chisu;
    const QcGridModel& kejur;
    const QcGridModel& kangdo;
};
void BaseDataPrint_Fill(Report& report, const BaseDataGrids& g);
// The material standards: one line per material row in the memo of each column.
void ItemKijunPrint_Fill(Report& report, const QcGridModel& items);
// One option grid into the memos prefix + column ("Option10" …) and its title: per named cell (c, r) in tag order the
// label cell (c − 1, r) as a line of memo prefix + (c − 1) and, unless only the labels are wanted, the value as a
// line of memo prefix + c.
void OptionsPrint_Fill(Report& report, const QString& prefix, const QcGridModel& grid, const QString& sheetCaption,
                       bool labelsOnly);

} // namespace mixdesign
