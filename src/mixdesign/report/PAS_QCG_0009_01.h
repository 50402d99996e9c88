#pragma once

#include "framework/records/FieldBehaviour.h"
#include "framework/records/OptionSetForm.h"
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
// its mixing water and its 17 material rows.
//
// Opened at a given set (the mix report form): set Tag to 100 and Hint to the set's IN_CD before the form is first
// shown, or, on the open form, call openSet(inCd) (the same as setting them and calling MyFormCurrenDataLoad()).
class TFQCG_0009_01 : public OptionSetForm
{
    Q_OBJECT
public:
    explicit TFQCG_0009_01(QWidget* parent = nullptr);
    ~TFQCG_0009_01() override;

    static RecordFormDef& formDef();

    // 100: open at the set whose IN_CD is in Hint (taken once, then 0 again).
    int Tag = 0;

    // Components (object names as declared; AddBtn "신규등록", SpeedButton22 "삭제", in_a_gr and in_b_gr are the
    // option-set form's).
    QToolButton* SpeedButton5 = nullptr;  // "저장"
    QToolButton* SpeedButton17 = nullptr; // "닫기"
    QcGrid* in_d_gr = nullptr;
    QcGrid* in_c_gr = nullptr;
    QPushButton* Button1 = nullptr; // "배합설계 사용재료 가져오기"
    QAction* CopyMenuItem = nullptr;
    QAction* PasteMenuItem = nullptr;

    // The form at a set: the set handed over becomes the current list row and is shown. Unsaved edits of the set
    // shown are asked about first (Cancel keeps them); the same set with unsaved edits is not read again.
    void openSet(const QString& inCd);
    // The tab became current, or a caller handed a set over (Tag 100, Hint).
    void MyFormCurrenDataLoad() override;

    // Operations.
    // The sets in the procedure's order, the first one current.
    void listSets();
    void Record_LoadRow(int row) { loadSetRow(row); }
    void SpeedButton5Click() { Data_Save(currentListRow()); }
    void CopyMenuItemClick();
    void PasteMenuItemClick();
    void ItemKijun_Import();
    void Design_Apply();
    // The material lookup of a material row (MITEMG_NM, the row index into the grid).
    void chooseMaterial(int row);
    // "닫기".
    void SpeedButton17Click() { close(); }

    // The set the grids show, as the save would write it.
    mixdesign::OptionSet shownSet() const;

protected:
    void formSetup() override;
    qcdb::RowSet recordFetch(const QString& inCd) override;
    // The set and its rows, as its save and delete write them.
    recordStamp::Stored recordStored(const QString& inCd);
    QString recordValue(const QString& field) const override;
    void setRecordValue(const QString& field, const QString& value) override;

    void fillListRow(QcGridModel& list, int row, const qcdb::RowSet& rows, int index) override;
    void takeStoredHeader(QcGridModel& list, int row) override;
    SaveResult saveSet() override;
    NewSet createSet(const QString& progCd) override;
    SaveResult deleteSet(const QString& inCd) override;

private:
    void buildUi();
    void wireEditing();
    // A set the design's choice or the import rewrote, shown in the grids.
    void showSet(const mixdesign::OptionSet& set);
    LookupAnswer designLookup(const LookupRequest& request);
    LookupAnswer makerLookup(const LookupRequest& request);
    mixdesign::MixKey keyOf(const QString& inCd) const;
    QcGridModel& m(QcGrid* g) const;

    QString m_copySource; // "복사하기": the set whose content "붙여넣기" takes
};
