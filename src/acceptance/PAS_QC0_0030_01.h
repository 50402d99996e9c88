#pragma once

#include "acceptance/CementAcceptanceForm.h"

// The acceptance inspection of a received Portland blast-furnace slag cement lot.
class TFQC0_0030_01 : public CementAcceptanceForm
{
    Q_OBJECT
public:
    explicit TFQC0_0030_01(QWidget* parent = nullptr);
};
