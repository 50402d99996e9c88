/*
 * Compares a trimmed program id, case-sensitively, with three fixed ids.
 */
#include "shell/core/ProgramTable.h"

bool Program_NeedsErpLink(const QString& progId)
{
    const QString id = progId.trimmed();
    return id == "SP0_0015_01" || id == "MM0_0020_01" || id == "MM0_0075_01";
}
