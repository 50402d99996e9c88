#pragma once

// The lookups a record layout names by kind, registered with the field behaviour once (later calls do nothing):
// - "staff": a member of the staff under the calling cell; answers "name", "code" and "shown" ("name/code");
// - "pop": the popup list named by the field's lookup source, on the row whose locate column holds the cell's text;
//   answers the chosen row's cells of the columns the field writes.
void registerFieldLookups();
