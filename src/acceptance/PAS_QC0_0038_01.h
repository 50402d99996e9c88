#pragma once

#include "acceptance/CementAcceptanceForm.h"

// The acceptance inspection of 고로슬래그 미분말.
class TFQC0_0038_01 : public CementAcceptanceForm
{
    Q_OBJECT
public:
    explicit TFQC0_0038_01(QWidget* parent = nullptr);
};
