#include "shipping/register/core/EmergencyCopy.h"
