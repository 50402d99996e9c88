#pragma once

#include "acceptance/CementAcceptanceForm.h"

// The acceptance inspection of 포틀랜드 포조란 시멘트.
class TFQC0_0032_01 : public CementAcceptanceForm
{
    Q_OBJECT
public:
    explicit TFQC0_0032_01(QWidget* parent = nullptr);
};
