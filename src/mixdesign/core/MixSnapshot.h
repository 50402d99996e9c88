#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

class QcGridModel;

namespace mixdesign {

// A grid's cells kept by row index and column name, as the calculation reads them. Column and row names match
// without regard to letter case; a missing row, column or name reads as an empty text, and as 0 for a number.
class NamedTable
{
public:
    void setColumns(const QStringList& names);
    void setRowCount(int rows);
    // Names row r (rows without a name are reached by index only).
    void setRowName(int row, const QString& name);
    void set(int row, const QString& column, const QString& text);

    int rowCount() const { return m_cells.size(); }
    // The first row below the caption rows of the grid the table was taken from (0 when built by hand).
    int firstRow() const { return m_firstRow; }
    void setFirstRow(int row) { m_firstRow = row; }
    int column(const QString& name) const;
    int rowByName(const QString& name) const;
    QString text(int row, const QString& column) const;
    QString text(const QString& rowName, const QString& column) const { return text(rowByName(rowName), column); }
    double value(int row, const QString& column) const { return number(text(row, column)); }
    double value(const QString& rowName, const QString& column) const { return number(text(rowName, column)); }

    // The number a cell holds: its whole trimmed text read as a decimal ("," removed); 0 for an empty cell or
    // any text that is not a number ("-", "3)항에 따름").
    static double number(const QString& text);

private:
    QHash<QString, int> m_cols;
    QHash<QString, int> m_rows;
    QVector<QStringList> m_cells;
    int m_width = 0;
    int m_firstRow = 0;
};

// The option sets of a design: set name -> option name -> value.
class OptionSets
{
public:
    void set(const QString& setName, const QString& option, const QString& value);
    // The option's text; empty for an unknown set or option.
    QString value(const QString& setName, const QString& option) const;
    double number(const QString& setName, const QString& option) const
    {
        return NamedTable::number(value(setName, option));
    }

private:
    QHash<QString, QHash<QString, QString>> m_sets;
};

// Everything the specified-mix calculation reads of a design besides its mix table, taken from the form's grids
// when a run starts: the header cells, the six base-data grids, the material standards and the three option sets.
// Row indexes are the grids' own (the per-strength rows start at 2, the others at 1).
struct MixSnapshot
{
    // Header cells of the design.
    QString unit = QStringLiteral("MPa");
    QString kkangdo;  // cement K strength
    QString method;   // BKANGDO_GB
    QString relation; // WC_GB
    QString beahapGb; // BEAHAP_GB, picks the season row
    QString modeName = QStringLiteral("시방배합");

    NamedTable ilban;  // row 1: the general items by name
    NamedTable saw;    // rows by correction name, columns SA_VALUE, W_VALUE
    NamedTable slump;  // rows 1..11, SLUMP, SA_VALUE
    NamedTable chisu;  // rows 1..4, CHISU, W_VALUE, SA_VALUE
    NamedTable kejur;  // rows 1..3, KEJUR_NM, ONDO_VALUE, BKANGDO_VALUE, W_VALUE
    NamedTable kangdo; // rows 2..14, KANGDO and the per-strength values
    NamedTable items;  // material rows by name (시멘트1 ... 사용수3)
    OptionSets options;

    // The lookups of the calculation, by the names the base-data grids use.
    double Ilban_Kijun_Value(const QString& item) const { return ilban.value(1, item); }
    QString Ilban_Kijun_Text(const QString& item) const { return ilban.text(1, item); }
    double SaW_Kijun_Value(const QString& kind, const QString& name) const;
    QString SaW_Kijun_Text(const QString& kind, const QString& name) const;
    double Slump_Kijun_Value(int row) const { return slump.value(row, QStringLiteral("SA_VALUE")); }
    double Chisu_Kijun_Value(int row, const QString& col) const { return chisu.value(row, col); }
    double Kejur_Kijun_Value(int row, const QString& col) const { return kejur.value(row, col); }
    QString Kejur_Kijun_Text(int row, const QString& col) const { return kejur.text(row, col); }
    double Kangdo_Kijun_Value(int row, const QString& col) const { return kangdo.value(row, col); }
    QString Kangdo_Kijun_Text(int row, const QString& col) const { return kangdo.text(row, col); }
    double Item_Kijun_Value(const QString& row, const QString& col) const { return items.value(row, col); }
    QString Item_Kijun_Text(const QString& row, const QString& col) const { return items.text(row, col); }
    QString Cfg_Kijun_Value(const QString& set, const QString& option) const { return options.value(set, option); }
    double Cfg_Kijun_Number(const QString& set, const QString& option) const { return options.number(set, option); }
};

// The grids a snapshot is taken from (any may be null: its part stays empty).
struct MixGrids
{
    QcGridModel* header = nullptr; // in_a_gr
    QcGridModel* ilban = nullptr;  // st_kijun_ilban_gr
    QcGridModel* saw = nullptr;    // st_kijun_sa_w_b_gr
    QcGridModel* slump = nullptr;  // st_kijun_slump_gr
    QcGridModel* chisu = nullptr;  // st_kijun_chisu_gr
    QcGridModel* kejur = nullptr;  // st_kijun_Kejur_gr
    QcGridModel* kangdo = nullptr; // st_kijun_kangdo_gr
    QcGridModel* items = nullptr;  // item_kijun_gr
    QcGridModel* cfgKibon = nullptr;
    QcGridModel* cfgChamgo = nullptr;
    QcGridModel* cfgSosu = nullptr;
};

// Copies every named cell of the grids; the mode name is the form's.
MixSnapshot Mix_TakeSnapshot(const MixGrids& grids, const QString& modeName);
// A grid as a table: column names from the header list, row names from the row-header list.
NamedTable NamedTable_FromGrid(const QcGridModel& grid);

} // namespace mixdesign
