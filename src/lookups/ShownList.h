#pragma once

#include "lookups/core/PopQuery.h"

#include <QString>

class TFmProgram;

namespace fieldLookups {

// A list only shown, for the user to read: the popup list named source, narrowed by filter, opened width wide over
// the middle of the form's window; nothing is picked or written, however it is closed. False, with nothing opened,
// when the list holds no row (the caller says so in its own words).
bool showList(TFmProgram* form, const QString& source, const PopFilter& filter, int width);

} // namespace fieldLookups
