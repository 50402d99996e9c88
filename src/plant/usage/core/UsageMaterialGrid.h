#pragma once

#include "framework/records/core/RecordLayout.h"

namespace usage {

// The material list's grid as layout data: the name typed; the kind picked from the list "자재사용량검사_자재종류", the
// kind's word written (시멘트, 골재, 물, 혼화제, 혼화재) and the list's tolerance with it only when the kind is another
// than the row's, so that a tolerance typed since is kept; the tolerance edited in the form's own panel.
const GridLayout& materialListLayout();

// The follow-up of the kind's pick (registered by materialListLayout()).
extern const QString kKindPicked;

} // namespace usage
