#pragma once

#include "framework/records/RecordForm.h"
#include "shipping/productoptions/core/ProductOptionSets.h"

#include <QList>
#include <QString>

class QSpinBox;
class QToolButton;
class QcGrid;
class QcGridModel;

// "제품검사 옵션등록": the numbered option sets of product inspection, kept per department, site and product. The
// sets of the search period (every set while the product has ten or fewer) are listed on the right; the open set
// shows its header and its five option grids. It stands on the record-form base with a list of its own: the base
// decides whether the open set holds unsaved edits, marks its list row and asks the one question before it is left.
// Program ids QCD_0005_01 and QCE_0005_01 both open it; only the menu's context (title, product) tells them apart.
class TFQCD_0005_01 : public RecordForm, public RecordEditor
{
    Q_OBJECT
public:
    explicit TFQCD_0005_01(QWidget* parent = nullptr);
    ~TFQCD_0005_01() override;

    static RecordFormDef& formDef();

    // Components (object names as declared).
    QToolButton* AddBtn = nullptr;       // "신규등록"
    QToolButton* SpeedButton21 = nullptr; // "저장"
    QToolButton* SpeedButton22 = nullptr; // "삭제"
    QToolButton* SpeedButton24 = nullptr; // "닫기"
    QcGrid* in_t_gr = nullptr;
    QcGrid* in_b_gr = nullptr;
    QcGrid* in_a_gr = nullptr;
    QcGrid* in_c_gr = nullptr;
    QcGrid* in_d_gr = nullptr;
    QcGrid* in_e_gr = nullptr;
    QcGrid* in_f_gr = nullptr;
    QcGrid* in_g_gr = nullptr;
    DateCalendar* PCalendar2 = nullptr;
    QSpinBox* SpinEdit = nullptr; // the editor of "최대도수"

    // Operations.
    // Lists the sets of the period and selects `row` (0: the first set in use, else row 1).
    void Data_Search(int row = 0);
    void Data_Load(int row);
    // Saves the open set: "성공" or "에러" (the failure shown once).
    QString Data_Save(int row);
    void Grids_Enable();
    void AddBtnClick();
    void SpeedButton21Click();
    void SpeedButton22Click();
    void SpeedButton24Click();

    int currentListRow() const;
    shipping::ProductOptionSite site() const;

protected:
    void formSetup() override;
    void recordClear() override;
    void recordShow(const qcdb::RowSet& record) override;
    qcdb::RowSet recordFetch(const QString& inCd) override;
    void commitEdits() override;
    QStringList recordState(int page) const override;
    QString recordValue(const QString& field) const override;
    void setRecordValue(const QString& field, const QString& value) override;

private:
    void buildUi();
    void wireEditing();
    QList<QcGrid*> optionGrids() const;
    QList<shipping::ProductOptionValue> shownValues() const;
    shipping::ProductOptionHeader shownHeader() const;
    bool in_b_grRowChanging(int oldRow, int newRow);
    void setListRowQuiet(int row);
    int listRowOf(const QString& inCd) const;
    SaveResult writeSet();
    void setStored();

    bool m_setUp = false; // the grids are laid out and the sets listed
    int m_quiet = 0;      // >0 while the form moves the list itself
};
