#pragma once

#include "framework/records/OptionSetForm.h"
#include "shipping/productoptions/core/ProductOptionSets.h"

#include <QList>
#include <QString>

class QSpinBox;
class QToolButton;
class QcGrid;

// "제품검사 옵션등록": the numbered option sets of product inspection, kept per department, site and product. The
// sets of the search period (every set while the product has ten or fewer) are listed on the right; the open set
// shows its header and its five option grids. Program ids QCD_0005_01 and QCE_0005_01 both open it; only the menu's
// context (title, product) tells them apart.
class TFQCD_0005_01 : public OptionSetForm
{
    Q_OBJECT
public:
    explicit TFQCD_0005_01(QWidget* parent = nullptr);
    ~TFQCD_0005_01() override;

    static RecordFormDef& formDef();

    // Components (object names as declared; AddBtn "신규등록", SpeedButton22 "삭제", in_a_gr and in_b_gr are the
    // option-set form's).
    QToolButton* SpeedButton21 = nullptr; // "저장"
    QToolButton* SpeedButton24 = nullptr; // "닫기"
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
    void Data_Load(int row) { loadSetRow(row); }
    void Grids_Enable() { enableSetViews(); }
    void SpeedButton21Click() { Data_Save(currentListRow()); }
    void SpeedButton24Click() { close(); }

    shipping::ProductOptionSite site() const;

protected:
    void formSetup() override;
    qcdb::RowSet recordFetch(const QString& inCd) override;
    // The set and its values, as its save and delete write them.
    recordStamp::Stored recordStored(const QString& inCd);
    QString recordValue(const QString& field) const override;
    void setRecordValue(const QString& field, const QString& value) override;

    void fillListRow(QcGridModel& list, int row, const qcdb::RowSet& rows, int index) override;
    void takeStoredHeader(QcGridModel& list, int row) override;
    SaveResult saveSet() override;
    NewSet createSet(const QString& progCd) override;
    SaveResult deleteSet(const QString& inCd) override;
    bool newSetRefused() override;

private:
    void buildUi();
    void wireEditing();
    QList<QcGrid*> optionGrids() const;
    shipping::ProductOptionHeader shownHeader() const;
};
