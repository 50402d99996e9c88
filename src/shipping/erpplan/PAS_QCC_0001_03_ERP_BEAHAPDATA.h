#pragma once

#include "framework/records/RecordForm.h"
#include "shipping/core/MixSlots.h"

class QAction;
class QComboBox;
class QDateEdit;
class QPushButton;
class QTimer;

namespace erpgrid {
class ErpGrid;
class ErpRows;
} // namespace erpgrid

// The mix given to every dispatched load of a shipping day ("배차일일배합자료", tab "납품서배합자료"): the rows of the
// ERP table 배차관리_일일배합표, built by "자료가져오기" from the day's loads, edited in the grid and written back in
// place. The open "record" is the day: its one page is the grid, so the base alone knows whether the day holds unsaved
// edits and asks about them once (another day, another sort, closing); the minute's reload passes over a day with
// edits.
class TFQCC_0001_03_ERP_BEAHAPDATA : public RecordForm
{
    Q_OBJECT
public:
    explicit TFQCC_0001_03_ERP_BEAHAPDATA(QWidget* parent = nullptr);
    ~TFQCC_0001_03_ERP_BEAHAPDATA() override;

    QDateEdit* DTP_ChulHaDate = nullptr;
    QComboBox* SortCbo = nullptr;
    QComboBox* CodeKijunCombo = nullptr;
    QPushButton* Btn_OrdLoad = nullptr;
    // The tool row's 저장 and 닫기 are the base's Btn_Save and SpeedButton1.
    erpgrid::ErpRows* Query_Master = nullptr;
    erpgrid::ErpGrid* DBGrid1 = nullptr;
    QAction* N1 = nullptr; // 항목선택 (F3)
    QTimer* Timer = nullptr;

    // The day shown ("yyyy-MM-dd").
    QString chulHaDate() const;
    // The form's own slot list, taken when it was shown.
    const shipping::MixSlotList& mixSlots() const { return m_slots; }

    void Btn_OrdLoadClick();
    // "저장": the question "변경된 자료가 있습니다\n\r저장하시겠습니까" (OK / Cancel) before the day's edits are
    // written; without edits the day is read again.
    void saveAsked();
    void DTP_ChulHaDateChange();
    void SortCboChange();
    void TimerTimer();
    void N1Click();

protected:
    void formSetup() override;
    void commitEdits() override;
    void recordClear() override;
    void recordShow(const qcdb::RowSet& record) override;
    qcdb::RowSet recordFetch(const QString& day) override;
    QStringList recordState(int page) const override;
    // The day an opener handed over that differs from the day shown (empty: none).
    QString dayHandedOver() const;
    void loadDay(const QString& day);
    bool closeQuery() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qcdb::QcDatabase& erp();
    void layOutGrid();
    void reload();
    void showDay(const QString& day);
    SaveResult pageSave();
    void pageSaved();
    void fieldSettings(bool save);

    shipping::MixSlotList m_slots;
    QString m_shownDay;          // the day the grid shows
    QString m_shownSort;         // and its sort
    QStringList m_missing;       // keys of rows the last save found no row for
    QcGrid* m_dayList = nullptr; // the form's own record list: one row, the day shown (IN_CD)
};
