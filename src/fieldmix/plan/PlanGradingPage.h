#pragma once

#include "fieldmix/plan/core/PlanGrading.h"
#include "framework/records/core/SaveResult.h"

#include <QHash>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class FieldBehaviour;
class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class QcGrid;
class QcGridModel;
class TFmProgram;
namespace qcdb {
class QcDatabase;
}

// The grading and surface-moisture page of the field mix per shipment plan: the aggregate grid e_gr_0005 on the left,
// the tool strip and the grading list e_gr_0005_List on the right. The list holds the current delivery's grading rows
// (QM_QCC_0006_2); the grid always shows the list's current row.
//
// The form embeds the page under its issue list and gives it, through setHost, what the page does not own: the
// current delivery, the day header, the option set's print symbols, the save and the delete of the form. The form
// names "e_gr_0005_List" among its saved grids (its data cells carry tag 100): whether the delivery is modified is the
// base's cell comparison. The form recomputes the field mix of the delivery with a grading row whenever the page
// emits gradingChanged(row) (the rows' values are read with rowValues).
class PlanGradingPage : public QWidget
{
    Q_OBJECT
public:
    // The current delivery of the issue list.
    struct Delivery
    {
        QString isuSq; // blank: not issued yet (no grading row can be added)
        QString ordNo;
    };
    // The day header's cells the page reads.
    struct Day
    {
        QString inDt, prDt, optionCd;
    };
    struct Host
    {
        TFmProgram* form = nullptr;
        qcdb::QcDatabase* db = nullptr;
        std::function<Delivery()> delivery; // none: isuSq blank
        std::function<Day()> day;
        // LBL_CEMENT1 … LBL_AD10 of the option set's first row (tf_gr row 1).
        std::function<QHash<QString, QString>()> printLabels;
        // Whether the current delivery holds unsaved edits, and its save ("성공" or "에러"; an error has been shown).
        std::function<bool()> deliveryModified;
        std::function<QString()> saveDelivery;
        // The page wrote grading rows of the day itself (a delete): they are no other user's change.
        std::function<void()> storedByPage;
        // A write of the day's grading rows the page makes itself (a delete), compared first with the day as it was
        // read, as the form's save is: none when another user's change of the day stopped it (said and answered).
        // Unset: written at once.
        std::function<std::optional<SaveResult>(const std::function<SaveResult()>&)> checkedDelete;
        // Commits the pending edits of the form's own grids (day header, issue list, field-mix views) before a paste
        // or a save reads them.
        std::function<void()> commitEdits;
    };

    explicit PlanGradingPage(QWidget* parent = nullptr);
    ~PlanGradingPage() override;

    // Lays both views out (GradingGrid_Layout, GradingList_Layout with one empty, disabled row) and fills the
    // material trees; called once when the form is shown.
    void setHost(const Host& host);

    // The option set's column visibility ("입도보정4", "입도보정7", "W사용비율") and the 규격명 column (site option
    // "0000000256"), again after the settings dialog.
    void applyOptionSet(const QString& bj1, const QString& wgrateYn);
    void applySizeNameOption();

    // The delivery's grading rows read again (day, ISU_SQ): the list filled, row `currentRow` (or, when given, the
    // row whose SNO is sno) loaded into the grid; both views disabled when the delivery has none.
    void loadDelivery(const QString& inDt, const QString& isuSq, int sno = 1);
    // The list emptied to one empty, disabled row (a day or delivery without rows).
    void clear();

    // The list's data rows (0 when its only row is empty), its current row, and one row's cells by column name —
    // what the field mix is computed from and the certificate prints.
    int rowCount() const;
    int currentRow() const;
    QHash<QString, QString> rowValues(int listRow) const;
    // The rows the save sends: new rows (no SUB_IN_CD yet), rows whose compared cells differ from what was loaded
    // and rows whose SNO is not their position, in list order.
    QList<int> changedRows() const;
    // The rows ticked in 출력 (certificate) and 삭제 (delete, internal save), 1-based.
    QList<int> printTicked() const;
    QList<int> deleteTicked() const;
    // The field mix computed for a row, written into its result columns (CB2_…, S_W…, WC1, …) while the list is
    // enabled; columns the list has not are ignored.
    void setRowResults(int listRow, const QHash<QString, QString>& results);

    // Stored rows the next save must delete first, in its transaction (through the grading family): the delivery a
    // bulk paste replaced. The form calls storedRowsReplaced() after a save that did so.
    QStringList storedRowsToReplace() const { return m_replace; }
    void storedRowsReplaced() { m_replace.clear(); }

    // Operations of the page.
    void Grids_CommitEdits();
    void e_gr_0005_List_AddClick();
    void e_gr_0005_List_DeleteClick();
    void SpeedButton5Click();  // "내부용연동"
    void PM_Copy_0005Click();  // the issue list's "입도및표면수복사"
    void PM_Past_0005Click();  // the issue list's "입도및표면수붙여놓기"
    void PM_Copy2_0005Click(); // "입도및표면수 복사"
    void PM_Past2_0005Click(bool insert); // "입도및표면수 붙여놓기" (false), "복사한 입도및표면수 삽입" (true)
    void All_PrintClick();
    void All_DeleteClick();
    // A material chosen in TV3 or TV4 for the grid's current row.
    void materialChosen(QTreeWidget* tree, QTreeWidgetItem* node);

    // Widgets, named as the form names them.
    QcGrid* e_gr_0005 = nullptr;
    QcGrid* e_gr_0005_List = nullptr;
    QCheckBox* All_Delete = nullptr;              // "전체선택"
    QCheckBox* All_Print = nullptr;               // "전체출력"
    QPushButton* e_gr_0005_List_Add = nullptr;    // "  추가"
    QPushButton* e_gr_0005_List_Delete = nullptr; // "  삭제"
    QPushButton* SpeedButton5 = nullptr;          // "내부용연동"
    QPushButton* BtnBpPanel = nullptr;            // "BP판넬에 입도표면수 입력", shown disabled
    QMenu* listMenu = nullptr;
    QAction* N8 = nullptr;            // "입도표면수추가"
    QAction* N9 = nullptr;            // "입도표면수삭제"
    QAction* PM_Copy2_0005 = nullptr; // "입도및표면수 복사"
    QAction* PM_Past2_0005 = nullptr; // "입도및표면수 붙여놓기"
    QAction* PM_Past3_0005 = nullptr; // "복사한 입도및표면수 삽입"
    // The issue list's two items; the form puts them into its issue list's menu.
    QAction* PM_Copy_0005 = nullptr; // "입도및표면수복사"
    QAction* PM_Past_0005 = nullptr; // "입도및표면수붙여놓기"
    QTreeWidget* TV3 = nullptr;      // fine aggregates
    QTreeWidget* TV4 = nullptr;      // coarse aggregates
    QSplitter* splitter = nullptr;

signals:
    // A grading row's values changed (typed in either view, added, pasted, reloaded, made current): the form
    // recomputes the field mix of the current delivery with that row.
    void gradingChanged(int listRow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QcGridModel& grid() const;
    QcGridModel& list() const;
    GradingScope scope() const;
    // A context key of the rows part (부문코드, SUBSITE_CD, PRODUCT_CD) from the host form.
    QString rowsKey(const QString& key) const;
    // A delivery's stored rows as the list's rows part reads them, or the one of them with that SUB_IN_CD.
    qcdb::RowSet storedRows(const QString& isuSq, const QString& subInCd = QString()) const;
    GradingTarget target() const;
    bool listEnabled() const;
    void setViewsEnabled(bool on);
    void loadRow(int listRow);
    // The delivery saved when modified (the question after a failed save); false when the user gave up. *sno
    // takes the current list row's position when a save ran.
    bool saveFirst(int* sno);
    bool sizeNameOption() const;
    void fitGridWidth(int width);
    QList<int> ticked(const QString& column) const;
    void endDeliveryPaste();
    void openTree(int col, int row);
    void wire();
    QString itemRule(const QString& cfgCd, const QString& itemCd) const;

    Host m_host;
    QString m_bj1, m_wgrateYn;
    QString m_copiedDelivery;          // the delivery buffer
    QString m_copiedInCd, m_copiedSub; // the row buffer
    QStringList m_replace;
    FieldBehaviour* m_gridBehaviour = nullptr;
    // The list's layout with its rows part: the delivery's rows read, shown, ticked and deleted through it.
    std::shared_ptr<GridLayout> m_listLayout;
    QString rowState(int listRow) const;
    QHash<QString, QString> m_loaded; // the compared cells of each row as loaded, by SUB_IN_CD
    bool m_loading = false;
    int m_shownRow = -1; // the list row the grid shows
};
