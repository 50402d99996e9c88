#pragma once

#include "framework/TFmProgram.h"
#include "shipping/register/core/DesignCopy.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The copy dialog of the register of specified mixes; its Tag is the mode: 0 copies the detail rows of a source design
// number into a target, 1 its blend-material ranges, 2 sends the target design number to the emergency copy. A copy is
// one transaction at the register's site, followed by the emergency copy of the target; a failure is said once and
// leaves the dialog open with what was chosen.
class TKJ_SIBANDBAE_COPY : public TFmProgram
{
    Q_OBJECT
public:
    TKJ_SIBANDBAE_COPY(QWidget* parent, const shipping::CopyPlace& at, const QString& currentDesignNo, int mode);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* DE_COMBO = nullptr;     // target
    QComboBox* SOURCE_COMBO = nullptr; // source
    QRadioButton* Update_check = nullptr;
    QRadioButton* Not_update_check = nullptr;
    QCheckBox* EmergencyCon_Check = nullptr;
    QPushButton* BitBtn1 = nullptr; // 복사
    QPushButton* BitBtn2 = nullptr; // 돌아가기
    QLabel* Emergency_StatusBar = nullptr;
    QLabel* JEAPUMGUBUN_CODE = nullptr;
    QLabel* JEAPUMGUBUN_NAME = nullptr;
    QLabel* Cur_Serkecode = nullptr;
    QLabel* SubSite_cd_Lbl = nullptr;

    int mode() const { return m_mode; }
    // Whether a copy wrote rows to the ERP.
    bool wroteRows() const { return m_wrote; }
    // The target design number a copy wrote to, empty when none did.
    QString copiedTo() const { return m_copiedTo; }

    void FormShow();
    void BitBtn1Click();

protected:
    void firstShown() override;

private:
    qcdb::QcDatabase& erp();
    // The emergency copy of the design number; false when it failed (said once).
    bool sendToEmergency(const QString& designNo, bool design, bool admixtures);

    shipping::CopyPlace m_at;
    int m_mode = 0;
    bool m_wrote = false;
    QString m_copiedTo;
    bool m_emergencyOff = false; // the last send found the option blank
};
