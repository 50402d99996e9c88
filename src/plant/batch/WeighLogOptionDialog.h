#pragma once

#include "framework/TFmProgram.h"
#include "plant/batch/core/WeighLog.h"

class QPushButton;
class QcGrid;

// The log options of the daily weighing log ("환경설정"): for every slot whether it is in use, its print width and its
// digit rule, and the print widths of the B/P and the shipped volume. One row of the database serves every site.
class TFQCC_0021_01_OPTION : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFQCC_0021_01_OPTION(QWidget* parent = nullptr);
    ~TFQCC_0021_01_OPTION() override;

    QcGrid* c_gr = nullptr;
    QPushButton* Btn_Save = nullptr;     // "저장"
    QPushButton* SpeedButton7 = nullptr; // "닫기"

    void Grid_Init();
    void Option_Load();
    // Writes the grid to the table; a failure is shown once. True when stored.
    bool Btn_SaveClick();
    // The options as the grid holds them (ticked boxes "Y", others "N").
    weighlog::LogOptions shownOptions() const;

protected:
    void firstShown() override;
};
