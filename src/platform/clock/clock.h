#pragma once
// The system date as the platform reports it. Tests and scripted runs may fix
// "today": through SetTodayOverride, or with TALLIVEX_TODAY=YYYY-MM-DD in the
// environment (read when no override is set).

#include <optional>

#include "platform/clock/calendar.h"

namespace platform {

CivilDate Today();
void SetTodayOverride(std::optional<CivilDate> date);

}  // namespace platform
