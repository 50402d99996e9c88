#pragma once

#include "acceptance/AcceptanceForm.h"

// The acceptance inspection of 화학 혼화제.
class TFQC0_0048_01 : public AcceptanceForm
{
    Q_OBJECT
public:
    explicit TFQC0_0048_01(QWidget* parent = nullptr);
};
