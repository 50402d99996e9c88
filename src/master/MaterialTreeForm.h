#pragma once

#include "master/MasterForm.h"
#include "master/MaterialPages.h"
#include "master/core/GridStamps.h"

class QTreeWidgetItem;
class QcGrid;

namespace qcdb {
struct RowSet;
}

// The forms of a material tree beside a grid of the chosen node's grades: a save and a close button, the
// product pages, and a grid that is reloaded when another node is chosen (after asking about unsaved edits).
class MaterialTreeForm : public MasterForm
{
    Q_OBJECT
public:
    MaterialPages* pages = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QcGrid* a_gr = nullptr;

    // Loads the grades of the node; itemgCd -1 leaves the grid empty.
    virtual void a_gr_Load(int itemCd, int itemgCd) = 0;
    // True when the grid's changes are saved.
    virtual bool SpeedButton3Click() = 0;

protected:
    MaterialTreeForm(const QString& objectName, const QString& title, QWidget* parent);

    QcGrid* changesGrid() const override { return a_gr; }
    bool saveChanges() override { return SpeedButton3Click(); }

    // Fills the product pages and loads the grid for the node they select.
    void showTree(const MaterialPages::Mode& mode);
    // Empties the grid to its header: the standard look, the rows and fixed rows, six columns named by the headers.
    void resetGrid(int rows, int fixedRows, const QStringList& headers);
    // The pivot of the node's grades from the list procedure. For a form whose grade rows are compared
    // (gradeParts), what each grade's stored rows hold is taken first and the pivot read after it, so that a change
    // stored in between is one the save stops at.
    qcdb::RowSet nodeRows(const QString& procName, int itemCd, int itemgCd);
    // What the save of one grade row writes (none: the form's rows are not compared).
    virtual GridStamps::Parts gradeParts(const QString& itemCd) const
    {
        Q_UNUSED(itemCd);
        return {};
    }
    // Saves the document with the department and site, compared first with what was read of the grade rows given
    // (their 규격코드): false when another user's change of one of them stopped it (said and answered, nothing
    // written); "저장실패" on failure; the changed marks cleared on success.
    bool saveGradesChecked(const QStringList& grades, const SaveTable& doc, SaveCall how);
    // The key of a grade's stored rows: department, site and the grade's code.
    recordStamp::Key gradeKey(const QString& itemCd) const;
    // The 규격코드 of the grid's changed grade rows, in row order.
    QStringList changedGrades() const;
    // Sizes the grid to the pivot (its rows and extraRows more) and names its columns: the lead names, the pivot's own
    // columns after its six head fields, and the trailing names. Returns the names.
    QStringList layoutPivot(const qcdb::RowSet& rs, const QStringList& lead, const QStringList& trail, int extraRows);
    // Writes the pivot's rows into the grid from firstRow on. The head fields (ITEM_CD, ITEM_NM, ITEMG_CD, ITEMG_NM,
    // ORD, UYN) go to their columns (규격코드, 사용자명, 자재그룹코드, 규격명, 순서, 사용유무) as text and the in-use
    // flag as a tick box on the grade rows (code 0 and up), with its text as well when uynText; every other
    // cell goes to cell(). Fields the grid has no column for are passed over.
    using PivotCell = std::function<void(int c, int row, int code, const QString& field, const QString& v)>;
    void fillPivot(const qcdb::RowSet& rs, int firstRow, bool uynText, const PivotCell& cell);
    // The grid columns of a grade row's head.
    struct HeadColumns
    {
        int group, name, code, user, use;
    };
    HeadColumns headColumns() const;

private:
    void nodeChosen(QTreeWidgetItem* item);
    qcdb::RowSet listCall(const QString& procName, int itemCd, int itemgCd);
    bool m_loading = false;
    QTreeWidgetItem* m_node = nullptr;
    GridStamps m_stamps;
};
