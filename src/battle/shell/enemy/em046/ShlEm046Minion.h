#pragma once

#include "battle/shell/framework/ShlBase.h"

class Em046;

/// Marks the spot where a minion of the helmet crab will appear; its act asks for the minion, and the crab's call
/// makes it there.
class ShlEm046Minion : public ShlBase
{
public:
    void Init() override;

    Ref<Em046> Em;
    int Index = 0;
    std::string AssetBundleName;
    int EnemyId = 0;
    bool IsRequested = false;
    bool IsCreated = false;
};
