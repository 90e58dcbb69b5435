#pragma once

#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/framework/records/CharacterSetup.h"

/// Everything that one character or enemy needs in a battle.
class CharacterBundle : public UnitBundle
{
public:
    Shared<CharacterModelSetup> ModelSetup;
    Shared<CharacterSetup> UnitSetup;
    Shared<::SEList> SEList;
    std::vector<Shared<engine::Asset>> OptionalAssets;
    std::vector<std::string> OptionalBundleNames;
};
