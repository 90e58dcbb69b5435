#pragma once

#include "battle/enemy/boss/BossAct.h"
#include "battle/enemy/boss/em028/Em028.h"

using Em028Act = BossAct<Em028>;
