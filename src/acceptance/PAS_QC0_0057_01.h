#pragma once

#include "acceptance/AcceptanceForm.h"

// The acceptance inspection of 회수수 배합수.
class TFQC0_0057_01 : public AcceptanceForm
{
    Q_OBJECT
public:
    explicit TFQC0_0057_01(QWidget* parent = nullptr);
};
