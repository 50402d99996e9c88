#pragma once

#include "acceptance/CementAcceptanceForm.h"

// The acceptance inspection of 실리카퓸.
class TFQC0_0040_01 : public CementAcceptanceForm
{
    Q_OBJECT
public:
    explicit TFQC0_0040_01(QWidget* parent = nullptr);
};
