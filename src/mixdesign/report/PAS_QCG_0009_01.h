#pragma once

#include "framework/records/FieldBehaviour.h"
#include "framework/records/RecordForm.h"
#include "mixdesign/design/core/MixLoaders.h"
#include "mixdesign/report/core/MixReport.h"

#include <QString>

class QAction;
class QPushButton;
class QToolButton;
class QcGrid;
class QcGridModel;

// "레미콘 레디믹스트 콘크리트 배합표 자재옵션": the material option sets a plant declares on the mix reports it issues.
// The sets of the department, site and product are listed on the right (no period); the open set shows its header,
// its mixing water and its 17 material rows. It stands on the record-form base with a list of its own: the base
// decides whether the open set holds unsaved edits, marks its list row and asks the one question before it is left.
//
// Opened at a given set (the mix report form): set Tag to 100 and Hint to the set's IN_CD before the form is first
// shown, or, on the open form, call openSet(inCd) (the same as setting them and calling MyFormCurrenDataLoad()).
class TFQCG_0009_01 : public RecordForm, public RecordEditor
{
    Q_OBJECT
public:
    explicit TFQCG_0009_01(QWidget* parent = nullptr);
    ~TFQCG_0009_01() override;

    static RecordFormDef& formDef();

    // 100: open at the set whose IN_CD is in Hint (taken once, then 0 again).
    int Tag = 0;

    // Components (object names as declared).
    QToolButton* AddBtn = nullptr;        // "신규등록"
    QToolButton* SpeedButton5 = nullptr;  // "저장"
    QToolButton* SpeedButton22 = nullptr; // "삭제"
    QToolButton* SpeedButton17 = nullptr; // "닫기"
    QcGrid* in_a_gr = nullptr;
    QcGrid* in_d_gr = nullptr;
    QcGrid* in_c_gr = nullptr;
    QcGrid* in_b_gr = nullptr;
    QPushButton* Button1 = nullptr; // "배합설계 사용재료 가져오기"
    QAction* CopyMenuItem = nullptr;
    QAction* PasteMenuItem = nullptr;

    // The form at a set: the set handed over becomes the current list row and is shown. Unsaved edits of the set
    // shown are asked about first (Cancel keeps them); the same set with unsaved edits is not read again.
    void openSet(const QString& inCd);
    // The tab became current, or a caller handed a set over (Tag 100, Hint).
    void MyFormCurrenDataLoad() override;

    // Operations.
    void List_Load();
    void Record_LoadRow(int row);
    // Saves the shown set under the IN_CD of the list row: "성공" or "에러" (the failure shown once).
    QString Data_Save(int row);
    void AddBtnClick();
    void SpeedButton5Click();
    void SpeedButton22Click();
    void CopyMenuItemClick();
    void PasteMenuItemClick();
    void ItemKijun_Import();
    void Design_Apply();
    // The material lookup of a material row (MITEMG_NM, the row index into the grid).
    void chooseMaterial(int row);
    // "닫기".
    void SpeedButton17Click();

    // The set the grids show, as the save would write it.
    mixdesign::OptionSet shownSet() const;
    int currentListRow() const;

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
    void showSet(const mixdesign::OptionSet& set);
    void gridsEnable();
    bool in_b_grRowChanging(int oldRow, int newRow);
    LookupAnswer designLookup(const LookupRequest& request);
    LookupAnswer makerLookup(const LookupRequest& request);
    void setListRowQuiet(int row);
    int listRowOf(const QString& inCd) const;
    mixdesign::MixKey keyOf(const QString& inCd) const;
    SaveResult writeSet();
    void setStored();
    QcGridModel& m(QcGrid* g) const;

    bool m_setUp = false; // the grids are laid out and the sets listed
    int m_quiet = 0;      // >0 while the form moves the list itself
    QString m_copySource; // "복사하기": the set whose content "붙여넣기" takes
};
