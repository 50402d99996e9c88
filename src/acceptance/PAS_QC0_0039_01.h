#pragma once

#include "acceptance/CementAcceptanceForm.h"

// The acceptance inspection of 플라이애시.
class TFQC0_0039_01 : public CementAcceptanceForm
{
    Q_OBJECT
public:
    explicit TFQC0_0039_01(QWidget* parent = nullptr);
};
