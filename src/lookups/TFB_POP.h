#pragma once

#include "framework/TFmProgram.h"
#include "lookups/core/PopMaintenance.h"
#include "lookups/core/PopQuery.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class QcGrid;
class QPushButton;
class QWidget;
struct PopKind;
namespace qcdb {
struct RowSet;
}

// The lookup popup: a small modal list of one kind (staff, customers and sites, mixes, options, vehicles, fixed
// choices). The caller creates it, copies its department, site and product codes into it, places it under the
// calling cell, loads a kind, optionally locates or searches, shows it with exec() and, on Accepted, reads the
// current row of pop_gr by column name; then it frees it. For the master kinds a panel under the list adds and
// deletes entries on the spot.
class TFB_POP : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFB_POP(QWidget* parent = nullptr);
    ~TFB_POP() override;

    // The popup open at the moment (one at a time), for the calling forms' handlers.
    static TFB_POP* current();

    // Sets up and fills the list of the kind; a name that is no kind changes nothing. Database errors propagate as
    // qcdb::DbError to the caller's handler.
    void Pop_DataLoad(const QString& kind, const PopFilter& filter = {});
    // The first data row whose cell in the column equals the value becomes current; no match keeps the current row.
    void Pop_Locate(const QString& column, const QString& value);
    // Narrows the list to the rows whose cell in the column begins with the text; the whole list stays when the text
    // is empty or nothing matches. Returns the number of data rows shown (never 0).
    int Pop_Serch(const QString& column, const QString& text);
    // Writes the text of the record's field of the column's name into that column of the target row.
    void Pop_SetCellFromField(const QString& column, const qcdb::RowSet& rs, int record, int targetRow);

    // The usual preparation from a calling cell that keeps "name/code": locates the code after the "/" in the code
    // column, else searches the typed text in the name column. Returns the search result, or 0 after a locate.
    int Pop_Prepare(const QString& cellText, const QString& codeColumn, const QString& nameColumn);
    // Places the popup just under a cell of the calling grid.
    void placeUnderCell(const QcGrid* grid, int col, int row);
    // Under an edit box outside a grid (nothing moves without one).
    void placeUnder(const QWidget* widget);

    // The chosen row's cell of the column (read after Accepted).
    QString chosen(const QString& column) const;
    // The text a calling cell keeps for a chosen entry.
    static QString cellValue(const QString& name, const QString& code) { return name + "/" + code; }
    // The staff list ("관리자") of the form's site under a calling cell that keeps "name/code", prepared from the
    // cell's text. True when a member was chosen; name and code are then set.
    static bool PickStaff(TFmProgram* form, const QcGrid* grid, int col, int row, QString& name, QString& code);
    // The same from an edit box outside a grid holding `current`.
    static bool PickStaff(TFmProgram* form, const QWidget* under, const QString& current, QString& name, QString& code);

    QcGrid* pop_gr = nullptr;
    QWidget* add_Panel = nullptr;
    QcGrid* add_gr = nullptr;
    QPushButton* Btn_Add = nullptr;
    QPushButton* Btn_Copy = nullptr;
    QPushButton* Btn_Del = nullptr;
    QWidget* Panel1 = nullptr;
    QPushButton* Btn_Ok = nullptr;
    QPushButton* Btn_Cancel = nullptr;

    void Btn_AddClick();
    void Btn_CopyClick();
    void Btn_DelClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Pop_AddCust();
    void Pop_AddMer();
    void Pop_AddCar();
    void Pop_DelCust();
    void Pop_DelMer();
    void Pop_DelCar();
    void afterAdd(const PopEditResult& result);
    void showMessages(const QStringList& messages);
    void showRows(const QList<int>& indexes);
    void sizeColumns(const PopKind& kind);
    void removeCurrentRow();
    QString entryCell(const QString& column) const;
    PopContext context() const;

    const PopKind* m_kind = nullptr;
    QList<QStringList> m_rows; // the data rows of the load, in grid order
    QList<int> m_shown;        // which of them the grid shows
};
