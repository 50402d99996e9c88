#pragma once

#include "framework/TFmProgram.h"
#include "shipping/core/MixSlots.h"
#include "shipping/register/core/RegisterTransfer.h"

#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QcGrid;
namespace erpgrid {
class ErpGrid;
class ErpRows;
} // namespace erpgrid

// The transfer of up to three QC specified-mix designs into the ERP's register under one ERP design number
// ("기호설정 및 등록코드 선택"): the symbol map of 배합1..배합20, the design numbers, and the work rows (one per QC mix
// row and ERP product) to mark and send. The caller sets the scope (the register form's department, site and product
// kind) and the design numbers before showing it.
class TKJ_QC_DATALOAD_SQL : public TFmProgram
{
    Q_OBJECT
public:
    explicit TKJ_QC_DATALOAD_SQL(QWidget* parent = nullptr);
    ~TKJ_QC_DATALOAD_SQL() override;

    // Whether each number is already in the register is read when the dialog opens.
    void setDesigns(const shipping::TransferScope& scope, const QStringList& designNos);
    // The ERP design number the last transfer registered under (QCNEWSNO of the register form); empty when none.
    QString QCNEWSNO;

    // The symbol map: row 0 the ERP symbols (fixed), row 1 the entries (typed, or chosen from ListBox1 with Space),
    // row 2 (never shown) the n of 배합n each column feeds; column 0 the row captions.
    QcGrid* StringGrid1 = nullptr;
    QListWidget* ListBox1 = nullptr; // the symbols offered for the current map cell
    // " 등록할 설계번호": the design numbers (선택, SERKE_NO "설계번호", 영업관리등록유무 "등록유무"), shown only.
    erpgrid::ErpRows* Query1 = nullptr;
    erpgrid::ErpGrid* DBGrid2 = nullptr;
    // The work rows of the current design number in the search order (the fields of the work table); nothing is
    // typed into them, Space on 선택 marks.
    erpgrid::ErpRows* Table1 = nullptr;
    erpgrid::ErpGrid* DBGrid1 = nullptr;
    QCheckBox* All_Check = nullptr;
    QPushButton* BitBtn4 = nullptr; // "시방배합표전송"
    QPushButton* BitBtn6 = nullptr; // "돌아가기"
    QRadioButton* Jepum_cd_Radio = nullptr;
    QRadioButton* Scd_Radio = nullptr;
    QRadioButton* Marknm_Radio = nullptr;
    QLabel* Label2 = nullptr;

    void BitBtn4Click();
    void All_CheckClick();
    void Query1AfterScroll();
    // Space on the work rows' 선택: toggles the mark of the current row (a row without product keeps none).
    void toggleCurrentRow();
    QStringList symbolMap() const;
    const QList<shipping::TransferWorkRow>& workRows() const { return m_rows; }

protected:
    void firstShown() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DBGrid1KeyPress(QChar& key);
    void StringGrid1KeyDown(int& key);
    qcdb::QcDatabase& erp() const;
    QString currentDesign() const;
    void fillWorkGrid();
    void showSymbolList();
    void chooseSymbol();
    void Jepum_cd_RadioClick();
    void applySearchOrder(const QString& order);

    shipping::TransferScope m_scope;
    QList<shipping::QcDesignNumber> m_designs;
    shipping::MixSlotList m_symbols;
    QList<shipping::TransferWorkRow> m_rows; // every loaded design
    QList<int> m_shown;                      // indexes into m_rows of the current design, in the search order
    QString m_order = QStringLiteral("제품코드");
    bool m_remark = false;  // the register's detail rows have REMARK
    int m_shownDesign = -1; // the row of Query1 the work grid shows
};
