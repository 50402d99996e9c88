#pragma once

#include "acceptance/AggregateAcceptanceForm.h"

// The acceptance inspection of a delivered coarse-aggregate lot.
class TFQC0_0014_01 : public AggregateAcceptanceForm
{
    Q_OBJECT
public:
    explicit TFQC0_0014_01(QWidget* parent = nullptr);
};
