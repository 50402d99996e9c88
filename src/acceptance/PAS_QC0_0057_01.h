#pragma once

#include "acceptance/CementAcceptanceForm.h"

// The acceptance inspection of 회수수 배합수.
class TFQC0_0057_01 : public CementAcceptanceForm
{
    Q_OBJECT
public:
    explicit TFQC0_0057_01(QWidget* parent = nullptr);
};
