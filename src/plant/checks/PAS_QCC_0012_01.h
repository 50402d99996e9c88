#pragma once

#include "plant/checks/PlantCheckForm.h"

// The static-load check of the plant scales ("정하중검사"): per record the weighing instruments, each with what its
// indicator displays under a test load, the load and the error of the display. A member of the plant-check family.

class TFQCC_0012_01 : public PlantCheckForm
{
    Q_OBJECT
public:
    explicit TFQCC_0012_01(QWidget* parent = nullptr);

protected:
    void detailRowChanged(int col, int row) override;
    void detailRowLoaded(int row) override;

private:
    void showError(int row, bool bothRequired);
};
