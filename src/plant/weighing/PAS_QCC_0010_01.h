#pragma once

#include "plant/weighing/WeighingCheckForm.h"

// The dynamic-load weighing inspection: the weighing-inspection form with its definition.
class TFQCC_0010_01 : public WeighingInspectionForm
{
    Q_OBJECT
public:
    explicit TFQCC_0010_01(QWidget* parent = nullptr);
};
