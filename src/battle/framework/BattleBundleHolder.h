#pragma once

#include "core/Core.h"
#include "core/Singleton.h"

/// Keeps one battle's bundles loaded for the next battle, and unloads those that it does not ask for again.
class BattleBundleHolder : public Singleton<BattleBundleHolder>
{
public:
    std::vector<std::string> VfxBundleList;
    std::vector<std::string> LastCharacterBundleList;
    std::vector<std::string> CurrentCharacterBundleList;

    /// The holder, made on a node that outlives scenes when there is none yet.
    static Ref<BattleBundleHolder> Ensure();

    void BattleLoadBegin();
    void LoadASync(const std::string& assetPath);
    void BattleLoadEnd();

    void LockVfx(const std::string& assetPath);
    void UnlockAllVfx();
    void UnloadAllVfx();
    /// Not called yet: a battle that keeps a character's bundle through a reload would call this.
    void LockCharacter(const std::string& assetPath);
    void UnlockAllCharacter();
    void UnloadAllCharacter();
};
