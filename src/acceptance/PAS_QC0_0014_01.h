#pragma once

#include "acceptance/AcceptanceForm.h"

// The acceptance inspection of a delivered coarse-aggregate lot.
class TFQC0_0014_01 : public AcceptanceForm
{
    Q_OBJECT
public:
    explicit TFQC0_0014_01(QWidget* parent = nullptr);
};
