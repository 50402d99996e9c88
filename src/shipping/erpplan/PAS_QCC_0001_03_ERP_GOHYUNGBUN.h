#pragma once

#include "framework/records/RecordForm.h"

class QAction;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
namespace erpgrid {
class ErpGrid;
class ErpRows;
} // namespace erpgrid

// The day's readings of the recovered water per batching plant ("일일고형분및회수수등록"), edited in place in the ERP
// table 배차관리_일일고형분회수수등록. The open "record" is the day and plant chosen in the condition bar: its one page
// is the grid of readings, whose unwritten rows (changed, new, deleted) the base alone counts as unsaved edits, so that
// another day or plant, and closing, ask the one question first. Rows are added only by "신규등록" (a row the grid
// or anything else starts is taken back); they start with the day's key and the correction basis typed at that moment.
// The save writes every unwritten row with the table's own statements in one transaction of the ERP.
class TFQCC_0001_03_ERP_GOHYUNGBUN : public RecordForm
{
    Q_OBJECT
public:
    explicit TFQCC_0001_03_ERP_GOHYUNGBUN(QWidget* parent = nullptr);
    ~TFQCC_0001_03_ERP_GOHYUNGBUN() override;

    QDateEdit* DTP_ChulHaDate = nullptr;
    QComboBox* BpCbo = nullptr;
    QLineEdit* Edit_GohyungBunKijun = nullptr;
    // The tool row's 신규등록, 저장, 삭제 and 닫기 are the base's Btn_Add, Btn_Save, Btn_Delete and SpeedButton1.
    QAction* N1 = nullptr; // 항목선택 (F3)
    erpgrid::ErpRows* Query_Master = nullptr;
    erpgrid::ErpGrid* DBGrid1 = nullptr;

    // The day and plant shown ("yyyy-mm-dd", one letter).
    QString shownDay() const;
    QString shownPlant() const;

    void Query_MasterActive();
    void addClick();
    void deleteClick();
    void N1Click();

protected:
    void formSetup() override;
    void commitEdits() override;
    void recordClear() override;
    void recordShow(const qcdb::RowSet& record) override;
    qcdb::RowSet recordFetch(const QString& code) override;
    QStringList recordState(int page) const override;
    bool closeQuery() override;

private:
    qcdb::QcDatabase& erp();
    QString chosenCode() const;
    void conditionChanged();
    void DBGrid1KeyPress(QChar& key);
    void applyFieldSettings(bool save);
    SaveResult pageSave();
    void pageSaved();

    QcGrid* m_dayList = nullptr; // the form's own record list: one row, the day and plant shown (IN_CD)
    bool m_newAllowed = false;   // a row is being added by "신규등록"
    QStringList m_missing;       // rows the last save found gone from the ERP
};
