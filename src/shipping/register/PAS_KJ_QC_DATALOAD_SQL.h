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
class QTableWidget;

// The transfer of up to three QC specified-mix designs into the ERP's register under one ERP design number
// ("기호설정 및 등록코드 선택"): the symbol map of 배합1..배합20, the design numbers, and the work rows (one per QC mix
// row and ERP product) to mark and send. The caller sets the scope (the register form's department, site and product
// kind) and the design numbers before showing it.
class TKJ_QC_DATALOAD_SQL : public TFmProgram
{
    Q_OBJECT
public:
    explicit TKJ_QC_DATALOAD_SQL(QWidget* parent = nullptr);

    // Whether each number is already in the register is read when the dialog opens.
    void setDesigns(const shipping::TransferScope& scope, const QStringList& designNos);
    // The ERP design number the last transfer registered under (QCNEWSNO of the register form); empty when none.
    QString QCNEWSNO;

    QTableWidget* StringGrid1 = nullptr; // the symbol map: ERP symbols, entries (typed)
    QListWidget* ListBox1 = nullptr;     // the symbols offered for the current map cell
    QTableWidget* DBGrid2 = nullptr;     // " 등록할 설계번호"
    QTableWidget* DBGrid1 = nullptr;     // the work rows of the current design number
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
    // Space on the work rows: toggles the mark of the current row (a row without product keeps none).
    void toggleCurrentRow();
    QStringList symbolMap() const;
    const QList<shipping::TransferWorkRow>& workRows() const { return m_rows; }

protected:
    void firstShown() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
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
};
