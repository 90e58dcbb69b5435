#pragma once

#include "core/Singleton.h"
#include "engine/platform/DateTime.h"

/// The game's one source of "now": the wall clock of UTC+9, in which the server gives all its times.
class GameDateTimeSystem : public Singleton<GameDateTimeSystem>
{
public:
    static constexpr int TargetTimezoneHour = 9;
    static constexpr int TargetTimezoneMinute = 0;

    /// Any thread may call it; it needs no instance.
    static engine::DateTime Now();
};
