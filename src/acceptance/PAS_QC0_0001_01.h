#pragma once

#include "acceptance/AggregateAcceptanceForm.h"

// The acceptance inspection of a delivered fine-aggregate lot.
class TFQC0_0001_01 : public AggregateAcceptanceForm
{
    Q_OBJECT
public:
    explicit TFQC0_0001_01(QWidget* parent = nullptr);
};
