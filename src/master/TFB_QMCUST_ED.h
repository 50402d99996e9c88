#pragma once

#include "framework/TFmProgram.h"
#include "framework/records/core/RecordLayout.h"

#include <QStringList>

class FieldBehaviour;
class QcGrid;
class QTabWidget;
class QToolButton;
class QWidget;

// Small pieces the master-data forms share: tool buttons, list grids fitted to their contents, and the two-column
// record grid of the edit dialogs (captions in column 0, values in column 1, rows named by the columns they edit).
QToolButton* Master_ToolButton(QWidget* parent, const QString& name, const QString& text);
// A read-only list grid with one caption row; column names in the column-header list.
void Master_ListGrid(QcGrid* grid, const QStringList& names, const QStringList& captions, int fixedCols = 0);
// Fills the data rows (one empty row when there are none) and fits the columns.
void Master_FillList(QcGrid* grid, const QList<QStringList>& rows, int firstCol = 0);
// Fits every column with a width to its widest text; columns of width 0 stay hidden.
void Master_FitColumns(QcGrid* grid);
// The two-column record grid; the UYN row gets a check box holding "Y" or "N", the IN_DATE row the calendar.
void Master_RecordGrid(QcGrid* grid, const QStringList& names, const QStringList& captions);
// The record grid's value column as declared fields: every row typed there (as its cell says: the tick, the calendar,
// a line), the rows given in choices chosen from their lists, and the code row (when named) kept as stored while the
// dialog changes a record. Nothing is coloured and the space bar types a blank, as in any plain grid. The dialog
// holds no record of its own (its caller fills it, reads it and saves), so the grid is declared for its cells alone.
FieldBehaviour* Master_RecordFields(QcGrid* grid, TFmProgram* dialog, const QString& codeRow,
                                    const QList<QPair<QString, QStringList>>& choices = {});
QString Master_RecordValue(QcGrid* grid, const QString& name);
void Master_SetRecordValue(QcGrid* grid, const QString& name, const QString& value);

// "거래처등록": one customer.
class TFB_QMCUST_ED : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFB_QMCUST_ED(QWidget* parent = nullptr);

    QcGrid* c_gr = nullptr;
    QStringList KindChoices; // the 관민구분 choices of the calling form's department and site

    QString value(const QString& name) const;
    void setValue(const QString& name, const QString& text);

protected:
    void showEvent(QShowEvent* e) override;
};

// "납품처등록": one delivery site with its orderer and supervisor.
class TFB_QMCUST_FILD_ED : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFB_QMCUST_FILD_ED(QWidget* parent = nullptr);

    QTabWidget* AdvPageControl1 = nullptr;
    QcGrid* f_gr = nullptr;
    QcGrid* d_gr = nullptr;
    QcGrid* e_gr = nullptr;

    // Values by column name, from whichever of the three grids holds the row.
    QString value(const QString& name) const;
    void setValue(const QString& name, const QString& text);

protected:
    void showEvent(QShowEvent* e) override;
};
