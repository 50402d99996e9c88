#pragma once

#include "framework/records/core/RecordLayout.h"
#include "shipping/productoptions/core/ProductOptionSets.h"

#include <QList>
#include <QString>
#include <QStringList>

class QcGridModel;
namespace qcdb {
struct RowSet;
}

// The grids of the product-inspection option-set form as data: the set list, the header and the five option grids
// (their group, options, captions, choices and widths), and the set moved between them and the values a save sends.
// Nothing here shows anything or reads the database; the set's writer hands what the grids hold to the store's save.
namespace shipping {

// How an option's value is typed.
enum class OptionInput {
    Choice,  // one of the option's choices
    Counter, // a whole number 0 to 20 changed only by the spin buttons ("최대도수")
    Number,  // a number typed
};

// One option: a column of its grid, named by CFG_NM.
struct OptionColumn
{
    QString name;
    QString caption;
    int width = 100;
    QStringList choices;
    OptionInput input = OptionInput::Choice;
    bool hidden = false; // loaded and saved with whatever it holds, never shown
};

// One option grid: its object name, its tab, its group and value rows, and its options after the caption column.
struct OptionGrid
{
    QString grid;            // "in_c_gr"
    QString tab;             // the tab's caption
    QString kind;            // CFG_KIND; for the specimen grid the prefix of its two row kinds
    QStringList rows;        // the captions of the value rows
    bool kindPerRow = false; // the kind of a row is kind + "_" + its caption
    int captionWidth = 64;
    QList<OptionColumn> columns;

    // The CFG_KIND of the value row (1-based, as the grid counts its rows).
    QString kindOf(int row) const;
};

// The five option grids in save order: in_c_gr, in_d_gr, in_e_gr, in_f_gr, in_g_gr.
const QList<OptionGrid>& productOptionGrids();
const OptionGrid* productOptionGrid(const QString& gridName);
// The choices of an option cell (empty for an option without a choice list or a name of no option); the header's
// UYN gets " " and "Y".
QStringList Option_Choices(const QString& gridName, const QString& name);

// Lays an option grid out: the caption row, the caption column ("항  목") with the value rows' captions, widths
// (the hidden options 0 wide).
void optionGrid_Setup(const OptionGrid& def, QcGridModel& grid);
// The grid's fields and its rows part: the open set's values listed by QM_QCD_0005_CFG_KIJUN_LST02_SP, those of the
// grid's kind(s) shown; a cleared set keeps the value rows and the captions.
GridLayout optionGrid_Layout(const OptionGrid& def, const QString& nextGrid);
// The values a grid holds, every option of every value row (hidden ones too) in column order.
QList<ProductOptionValue> optionGrid_Values(const OptionGrid& def, const QcGridModel& grid);
// Empties the grid's option cells and writes the values of its kind(s) into the columns of their names (a name
// without a column is passed over).
void optionGrid_Show(const OptionGrid& def, QcGridModel& grid, const QList<ProductOptionValue>& values);

// The header grid in_a_gr (one caption row, the set's row).
const QStringList& optionHeader_Columns();
void optionHeader_Setup(QcGridModel& grid);
GridLayout optionHeader_Layout(const QString& nextGrid);
ProductOptionHeader optionHeader_Read(const QcGridModel& grid, const QString& inCd);
// The header from a list row or a set's row; 관리자 := CHECKER_NM "/" CHECKER_CD (empty when both are).
void optionHeader_Show(QcGridModel& grid, const ProductOptionHeader& header);
// The header of a set's read (row `index`; an empty header where there is none).
ProductOptionHeader optionHeader_FromRow(const qcdb::RowSet& rs, int index = 0);

// The set as its one save call writes it, the header of in_a_gr and every option of the five grids under the record's
// key: the documents the record-form base compares to tell unsaved edits, and the write (saveProductOptionSet).
RecordWriter optionSet_Writer();

// The search grid in_t_gr: "검색시작일" START_DT "검색마감일" END_DT, the dates picked on the calendar only.
const GridLayout& optionSearch_Layout();

// The set list in_b_gr: a row indicator column, UYN "설정", OPTION_NO, IN_DT, REMARK, then IN_CD, CHECKER_NM and
// CHECKER_CD hidden.
const QStringList& optionList_Columns();
void optionList_Setup(QcGridModel& list);
// A list row from row `index` of a list or a set's read (every list column the row has).
void optionList_FillRow(QcGridModel& list, int row, const qcdb::RowSet& rs, int index);
ProductOptionHeader optionList_Header(const QcGridModel& list, int row);
void optionList_TakeHeader(QcGridModel& list, int row, const ProductOptionHeader& header);

} // namespace shipping
