#pragma once

#include "acceptance/CementAcceptanceForm.h"

// The acceptance inspection of a received Portland cement lot.
class TFQC0_0029_01 : public CementAcceptanceForm
{
    Q_OBJECT
public:
    explicit TFQC0_0029_01(QWidget* parent = nullptr);
};
