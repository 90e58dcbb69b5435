/*
 * Adds nine hours to UTC: 20:00 UTC reads 05:00 the next day.
 */
#include "app/GameDateTimeSystem.h"

REFLECT(GameDateTimeSystem, engine::Component);

engine::DateTime GameDateTimeSystem::Now()
{
    return engine::WallClock::UtcNow() + engine::TimeSpan(TargetTimezoneHour, TargetTimezoneMinute, 0);
}
