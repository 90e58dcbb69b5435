#pragma once

#include "core/Core.h"

/// Loads the master data unless it is ready, and ends once it is. If a table cannot be read, the player is told and
/// sent back to the title, which ends the waiting scene and this task with it.
engine::Task AwaitMasterData();
