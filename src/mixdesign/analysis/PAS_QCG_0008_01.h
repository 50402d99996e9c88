#pragma once

#include "framework/records/FieldBehaviour.h"
#include "framework/records/RecordForm.h"

#include <memory>

class QPushButton;
class QTabWidget;
class ReportDataSet;

// The material cost per cubic metre of every mix of a specified-mix design: the unit price of each material the
// design uses (taken from its material standards, changed here) times its quantity, and the total per mix. One
// record per department, site and product keeps the design and the prices; the form opens it (creating it the first
// time) and saves it through the unsaved-changes questions, it has no save button. Its list stays hidden.
class TFQCG_0008_01 : public RecordForm
{
    Q_OBJECT
public:
    explicit TFQCG_0008_01(QWidget* parent = nullptr);
    ~TFQCG_0008_01() override;

    static RecordFormDef& formDef();

    // Components (object names as declared).
    QPushButton* SpeedButton24 = nullptr; // "닫기"
    QPushButton* SpeedButton38 = nullptr; // "설계자료 가져오기"
    QPushButton* SpeedButton42 = nullptr; // "출력"
    QPushButton* AddBtn = nullptr;        // "신규등록", hidden
    QcGrid* Serke_Data_gr = nullptr;
    QTabWidget* AdvPageControl1 = nullptr;
    QcGrid* in_a_gr = nullptr;
    QcGrid* BunSuk_gr = nullptr;
    QcGrid* item_kijun_gr = nullptr;
    QcGrid* in_b_gr = nullptr;
    std::shared_ptr<ReportDataSet> frxUserDataSet1;

    // Operations.
    void Data_Search();
    void Data_Load(int row);
    // The design's header and its prices; keepPrices leaves a price the record holds as it is.
    void Serke_Load(bool keepPrices = true);
    void ItemKijun_Load(bool keepPrices = true);
    void Beahap_Load();
    void Wonga_Kesan(const QString& slot = QString());
    void AddBtnClick();
    void SpeedButton38Click();
    void SpeedButton42Click();
    void printBlankForms();

    void MyFormCurrenDataLoad() override;

protected:
    void formSetup() override;
    void recordClear() override;
    void recordShow(const qcdb::RowSet& record) override;
    void commitEdits() override;
    QString recordValue(const QString& field) const override;
    QStringList savedGridNames() const override;
    qcdb::RowSet recordFetch(const QString& inCd) override;
    // The cost record's row, as its save writes it.
    recordStamp::Stored recordStored(const QString& inCd);

private:
    void buildUi();
    LookupAnswer serkeNoLookup(const LookupRequest& request);
    QString design(const QString& name) const;
    void setDesign(const QString& name, const QString& text);
    // The list row of a record from its stored row: the columns by name, "설계번호" composed.
    void fillListRow(int row, const qcdb::RowSet& record);
    // The print of the cost table (rows > 0) or the blank form (rows 0): template, material columns, page.
    bool printPrepare(bool blank);
};
