#pragma once

#include "acceptance/AcceptanceForm.h"

// The acceptance inspection of 실리카퓸.
class TFQC0_0040_01 : public AcceptanceForm
{
    Q_OBJECT
public:
    explicit TFQC0_0040_01(QWidget* parent = nullptr);
};
