#pragma once

#include "acceptance/CementAcceptanceForm.h"

// The acceptance inspection of 화학 혼화제.
class TFQC0_0048_01 : public CementAcceptanceForm
{
    Q_OBJECT
public:
    explicit TFQC0_0048_01(QWidget* parent = nullptr);
};
