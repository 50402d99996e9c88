#pragma once

#include "common/TestDb.h" // readable QString values in assertion messages
#include "fieldmix/core/PAS_FCOMBIN.h"

#include <memory>

// A field-mix engine with symbols named after the slots ("S1", "G2", "a1", "d3"), one cubic metre and no
// corrections; tests set what they need on top.
inline std::unique_ptr<TFieldCOMBIN> newEngine()
{
    auto e = std::make_unique<TFieldCOMBIN>();
    for (int i = 0; i < fieldmix::kSlotCount; ++i)
        e->LblInput.Slot[i] = fieldmix::slotName(i);
    for (int k = 0; k < 4; ++k) {
        e->LblInput.A_PRINT[k] = QStringLiteral("a%1").arg(k + 1);
        e->LblInput.B_PRINT[k] = QStringLiteral("b%1").arg(k + 1);
        e->LblInput.C_PRINT[k] = QStringLiteral("c%1").arg(k + 1);
        e->LblInput.D_PRINT[k] = QStringLiteral("d%1").arg(k + 1);
    }
    e->M3_QTY = 1;
    return e;
}

inline QString u8(const char* s)
{
    return QString::fromUtf8(s);
}
