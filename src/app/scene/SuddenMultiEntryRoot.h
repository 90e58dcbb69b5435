#pragma once

#include "core/Core.h"

/// The scene of sudden multiplayer between the title and the battle, and after it. An invited player comes here from
/// the title: it signs them up if need be, loads what the battle needs and opens the sudden multiplayer menu on its
/// keypad. After a sudden battle host and guests come back here to report it and see their bonus.
class SuddenMultiEntryRoot : public engine::Component
{
protected:
    void OnCreated() override;
    void OnFirstFrame() override;

private:
    engine::Task _WaitMultiGuestStartInitialize();
    engine::Task _WaitMultiHostEndInitialize();
    engine::Task _WaitMultiGuestEndInitialize();
};
