#pragma once

#include "acceptance/AcceptanceForm.h"

// The acceptance inspection of 상수돗물 배합수.
class TFQC0_0056_01 : public AcceptanceForm
{
    Q_OBJECT
public:
    explicit TFQC0_0056_01(QWidget* parent = nullptr);
};
