#pragma once

#include "framework/TFmProgram.h"
#include "shipping/register/RegisterDialogs.h"
#include "shipping/register/core/RegisterTransfer.h"

class QPushButton;
class QTableWidget;

// "품질관리의 설계번호 등록현황": every QC specified-mix design number, whether the register already holds it, and up
// to three marked for the transfer.
class TQCTOERP_SerlKeaBunho_load_Sql : public TFmProgram
{
    Q_OBJECT
public:
    explicit TQCTOERP_SerlKeaBunho_load_Sql(QWidget* parent = nullptr);

    RegisterKey key; // Hint = key.designNo
    QString QCNEWSNO;

    QPushButton* BitBtn1 = nullptr; // "시방배합표확인"
    QPushButton* BitBtn2 = nullptr; // "돌아가기"
    QTableWidget* DBGrid1 = nullptr;

    void BitBtn1Click();
    // Space on the first column, or a double click: toggles the mark of the current row.
    void toggleMark();
    const QList<shipping::QcDesignNumber>& designs() const { return m_designs; }

protected:
    void firstShown() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<shipping::QcDesignNumber> m_designs;
    QList<bool> m_marks;
};
