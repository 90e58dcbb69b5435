#pragma once

#include "battle/character/CharacterActBase.h"
#include "battle/framework/act/ActionManagerBase.h"
#include "battle/framework/act/ActionParam.h"

/// Runs the acts of a character's main machine, or of its sub machines.
class ActionManager : public ActionManagerBase<CharacterActBase, ActionParam>
{
};
