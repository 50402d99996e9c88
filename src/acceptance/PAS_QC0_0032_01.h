#pragma once

#include "acceptance/AcceptanceForm.h"

// The acceptance inspection of 포틀랜드 포조란 시멘트.
class TFQC0_0032_01 : public AcceptanceForm
{
    Q_OBJECT
public:
    explicit TFQC0_0032_01(QWidget* parent = nullptr);
};
