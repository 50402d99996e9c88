#pragma once

#include <QString>

// What the shell asks of a program id before it opens the program's form. The ids and their form classes are the
// list of src/shell/ProgramForms.cpp.

// Ids of the ERP side that need the shipment link "출하데이타연동" = "SQL".
bool Program_NeedsErpLink(const QString& progId);
