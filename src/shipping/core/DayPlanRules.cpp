#include "shipping/core/DayPlanRules.h"

namespace shipping {
} // namespace shipping
