#pragma once

#include "framework/TFmProgram.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QcGrid;

// The print layouts of the site (QM_PR): title, approval boxes, form number and size, date-line type and the
// external stamp switch of every "레미콘" report. Opens the print settings and the stamp settings.
class TFB_PRINT_IN : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFB_PRINT_IN(QWidget* parent = nullptr);

    QComboBox* ComboBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* SpeedButton4 = nullptr; // 일괄변경
    QPushButton* SpeedButton3 = nullptr; // 저장
    QPushButton* SpeedButton2 = nullptr; // 여백설정
    QPushButton* SpeedButton5 = nullptr; // 닫기
    QPushButton* stampBtn = nullptr;     // 외부도장설정
    QcGrid* a_gr = nullptr;

    void FormShow();
    void SpeedButton4Click();
    // Sends the changed rows to QM_PR_UDT_01. Returns whether the database took them; a refusal shows the
    // procedure's message and keeps the grid as it is.
    bool SpeedButton3Click();
    void SpeedButton2Click();
    void stampBtnClick();
    void ComboBox1Change();

    bool hasStamp() const { return m_hasStamp; }

    // The margins dialog; the master-data layer installs it (it lives above this one).
    static void setPrintSettingsDialog(std::function<void(TFmProgram* caller)> open);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_hasStamp = false;
    bool m_shown = false;
};
