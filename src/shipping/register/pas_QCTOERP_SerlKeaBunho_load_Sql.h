#pragma once

#include "framework/TFmProgram.h"
#include "shipping/register/RegisterDialogs.h"
#include "shipping/register/core/RegisterTransfer.h"

class QPushButton;
namespace erpgrid {
class ErpGrid;
class ErpRows;
} // namespace erpgrid

// "품질관리의 설계번호 등록현황": every QC specified-mix design number, whether the register already holds it, and up
// to three marked for the transfer.
class TQCTOERP_SerlKeaBunho_load_Sql : public TFmProgram
{
    Q_OBJECT
public:
    explicit TQCTOERP_SerlKeaBunho_load_Sql(QWidget* parent = nullptr);
    ~TQCTOERP_SerlKeaBunho_load_Sql() override;

    RegisterKey key; // Hint = key.designNo
    QString QCNEWSNO;

    QPushButton* BitBtn1 = nullptr; // "시방배합표확인"
    QPushButton* BitBtn2 = nullptr; // "돌아가기"
    // The design numbers (선택, SERKE_NO "설계번호", 비고, 영업관리등록유무 "등록유무"), rebuilt at every opening.
    erpgrid::ErpRows* Table1 = nullptr;
    erpgrid::ErpGrid* DBGrid1 = nullptr; // shows only; Space on the number or a double click marks

    void BitBtn1Click();
    // Toggles the mark ("*" in 선택) of the current row.
    void toggleMark();
    const QList<shipping::QcDesignNumber>& designs() const { return m_designs; }

protected:
    void firstShown() override;

private:
    void DBGrid1KeyPress(QChar& key);

    QList<shipping::QcDesignNumber> m_designs;
};
