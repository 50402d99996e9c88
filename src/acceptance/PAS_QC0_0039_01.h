#pragma once

#include "acceptance/AcceptanceForm.h"

// The acceptance inspection of 플라이애시.
class TFQC0_0039_01 : public AcceptanceForm
{
    Q_OBJECT
public:
    explicit TFQC0_0039_01(QWidget* parent = nullptr);
};
