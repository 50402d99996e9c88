#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QcGridModel;
struct ProcessOptionSet;
struct TNodeITEMGP;

// What the process aggregate test's aggregate panel does to the rows of d_gr: the print symbols of an option set, the
// ticked rows a delete takes, and a material chosen from a tree. Values in, cells out; the form shows the messages.
namespace aggregateGrids {

// The print symbol of an aggregate symbol: the option set's column of the symbol's slot (S1…S4, 25G→G1, 40G→G2,
// 20G→G3, 13G→G4), the symbol itself when that is empty; a symbol without a slot keeps current.
QString printSymbol(const ProcessOptionSet& set, const QString& symbol, const QString& current);
// Every row's print symbol anew (a new option set number).
void applyPrintSymbols(QcGridModel& d, const ProcessOptionSet& set);

// The ticked rows of a delete, top down, and the codes of those of them that were saved.
struct TickedRows
{
    QList<int> rows;
    QStringList savedCodes;
};
// Numbers ORDNO of every row 1…n, then names the ticked rows.
TickedRows numberAndTick(QcGridModel& d);
// Removes the rows; a grid left without any gets its one empty row back.
void removeRows(QcGridModel& d, const QList<int>& rows);

// A material chosen for row r from the fine tree (fineTree) or the coarse one. The row's own material again only
// writes the grade's names anew, and only from the fine tree; another one becomes the row's (grade, item and group).
// True when the material changed: the row's sieves are then read for it.
bool chooseMaterial(QcGridModel& d, int row, const TNodeITEMGP& node, bool fineTree);

} // namespace aggregateGrids
