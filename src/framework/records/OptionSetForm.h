#pragma once

#include "framework/records/RecordForm.h"

#include <QList>
#include <QString>
#include <functional>

class QHBoxLayout;
class QLayout;
class QToolButton;
class QVBoxLayout;
class QcGrid;
class QcGridModel;

// The form of numbered option sets kept per department, site and product (product inspection's, the mix report's
// materials): the tool bar 신규등록, 저장, 삭제 and 닫기; the sets listed on the right under "검색현황" (a list of the
// form's own, in_b_gr, with IN_CD in every row and one empty row while there is no set); the open set shown in the
// header in_a_gr and the form's further grids, saved whole in one call. The record-form base decides whether the open
// set holds unsaved edits, marks its list row and asks the one question before it is left.
//
// A member lays out its grids, registers them with setSetGrids() and answers what differs: how a list row is filled
// from a set's row, how a saved header goes back into its list row, and the store's write, create and delete.
class OptionSetForm : public RecordForm
{
    Q_OBJECT
public:
    OptionSetForm(const RecordFormDef& def, QWidget* parent = nullptr);
    ~OptionSetForm() override;

    // Components the members share (object names as declared).
    QToolButton* AddBtn = nullptr;        // "신규등록"
    QToolButton* SpeedButton22 = nullptr; // "삭제"
    QcGrid* in_a_gr = nullptr;            // the header of the open set
    QcGrid* in_b_gr = nullptr;            // the list of sets

    // The list row whose set is shown: the current row, or row 1 while none is current.
    int currentListRow() const;
    // Saves the shown set (it is always the current row's): "성공", or "에러" with the failure shown once.
    QString Data_Save(int row);
    // "신규등록": after the question about the open set's edits, a new set numbered "0" goes into the list at the
    // current row (row 1 while the list holds none) and is shown. A failed create is shown once and adds no row.
    void AddBtnClick();
    // "삭제": after "자료삭제" (No the default), the current set goes from the store and the list, and the set now
    // in its row is shown. A failed delete says "삭제가 안되었습니다" and changes nothing.
    void SpeedButton22Click();

protected:
    // What a new set came to: the create's result, and the code of the set made.
    struct NewSet
    {
        SaveResult result;
        QString inCd;
    };

    // The member's layout, once: first the tool bar (the save and close buttons carry the member's names), then,
    // once the set's views are built, the row below it: `view` on the left and the list panel "검색현황" (400 wide,
    // named `panelName`) on the right, the list grid in_b_gr under the search-period grid in_t_gr when `searchPeriod`.
    void buildToolBar(const QString& saveName, const QString& closeName);
    QToolButton* saveButton() const { return m_save; }
    QToolButton* closeButton() const { return m_close; }
    void buildSetRow(QWidget* view, const QString& panelName, bool searchPeriod);
    void buildSetRow(QLayout* view, const QString& panelName, bool searchPeriod);
    // The grids of the set, in the order they are saved; they are committed, cleared and compared together as one
    // page, written by writeSet(). `alsoEnabled`: views beside them that go usable and unusable with them.
    void setSetGrids(const QList<QcGrid*>& grids, const QList<QWidget*>& alsoEnabled = {});
    const QList<QcGrid*>& setGrids() const { return m_grids; }
    // The grids' font (굴림체 9).
    static void useGridFont(const QList<QcGrid*>& grids);

    // The sets of a list: the rows filled from `rows` (an empty list keeps one empty row), every unsaved mark cleared,
    // and `row` made current (the last row beyond the end). 0: the first set in use (UYN "Y"), else row 1.
    void showSetList(const qcdb::RowSet& rows, int row);
    // Shows the set of a list row, then enables the set's views exactly when the list holds a set.
    void loadSetRow(int row);
    void enableSetViews();
    // The list row of a set; -1 when the list does not hold it.
    int listRowOf(const QString& inCd) const;
    // Makes a list row current without the leave question or a load (the caller loads).
    void setListRowQuiet(int row);
    // Runs `change` on the list without its row-change handling (the form moves or rewrites rows itself).
    void changeListQuietly(const std::function<void(QcGridModel& list)>& change);
    // The sets are listed and shown for the first time: list moves from now on are the user's.
    void markListed() { m_listed = true; }
    bool isListed() const { return m_listed; }

    // Answers shared by the members: pending cell edits committed into every set grid, or dropped.
    void commitEdits() override;
    void cancelEdits();

    // What the members answer.
    // A list row filled from row `index` of a set's rows (the list procedure's or recordFetch()'s).
    virtual void fillListRow(QcGridModel& list, int row, const qcdb::RowSet& rows, int index) = 0;
    // The shown header, as now stored, written into its list row.
    virtual void takeStoredHeader(QcGridModel& list, int row) = 0;
    // The store's write of the shown set (the open set's code is openCode()), its create and its delete.
    virtual SaveResult saveSet() = 0;
    virtual NewSet createSet(const QString& progCd) = 0;
    virtual SaveResult deleteSet(const QString& inCd) = 0;
    // Before a new set is made (the open set already left): true when the member refused it and said why.
    virtual bool newSetRefused() { return false; }

private:
    void buildSetRow(const std::function<void(QHBoxLayout*)>& placeView, const QString& panelName, bool searchPeriod);
    bool in_b_grRowChanging(int oldRow, int newRow);
    SaveResult writeSet();
    void setStored();

    QToolButton* m_save = nullptr;
    QToolButton* m_close = nullptr;
    QList<QcGrid*> m_grids;
    QList<QWidget*> m_alsoEnabled;
    bool m_listed = false; // the grids are laid out and the sets listed
    int m_quiet = 0;       // >0 while the form moves the list itself
};
