#pragma once

// Every kind of timed row with its controller, for the units and acts that drive them all.

#include "battle/presentation/sequence/BgColorSequence.h"
#include "battle/presentation/sequence/CameraSequenceCtrl.h"
#include "battle/presentation/sequence/FlashSequence.h"
#include "battle/presentation/sequence/QuakeSequence.h"
#include "battle/presentation/sequence/SeSequence.h"
#include "battle/presentation/sequence/SlowSequence.h"
#include "battle/presentation/sequence/VfxSequence.h"
