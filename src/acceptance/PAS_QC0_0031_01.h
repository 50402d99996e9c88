#pragma once

#include "acceptance/AcceptanceForm.h"

// The acceptance inspection of a received Portland fly-ash cement lot.
class TFQC0_0031_01 : public AcceptanceForm
{
    Q_OBJECT
public:
    explicit TFQC0_0031_01(QWidget* parent = nullptr);
};
