#pragma once

#include "battle/character/PlayerBase.h"
#include "battle/enemy/boss/BossAct.h"
#include "battle/enemy/boss/em036/Em036.h"

using Em036Act = BossAct<Em036>;
