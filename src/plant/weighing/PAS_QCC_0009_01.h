#pragma once

#include "plant/weighing/WeighingCheckForm.h"

// The material-weighing inspection: the weighing-inspection form with its definition.
class TFQCC_0009_01 : public WeighingInspectionForm
{
    Q_OBJECT
public:
    explicit TFQCC_0009_01(QWidget* parent = nullptr);
};
