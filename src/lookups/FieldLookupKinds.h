#pragma once

#include "framework/records/core/RecordLayout.h"
#include "lookups/core/CommonLookups.h"

// The lookups a record layout names by kind, registered with the field behaviour once (later calls do nothing):
// - "staff": a member of the staff under the calling cell; answers "name", "code" and "shown" ("name/code");
// - "pop": the popup list named by the field's lookup source (a name no list has is refused with a message), narrowed
//   by the field's filters and its entry text, the cell's text located, searched or prepared as the field's find
//   says; answers every cell of the chosen row by its column's name.
void registerFieldLookups();
