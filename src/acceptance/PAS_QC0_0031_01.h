#pragma once

#include "acceptance/CementAcceptanceForm.h"

// The acceptance inspection of a received Portland fly-ash cement lot.
class TFQC0_0031_01 : public CementAcceptanceForm
{
    Q_OBJECT
public:
    explicit TFQC0_0031_01(QWidget* parent = nullptr);
};
