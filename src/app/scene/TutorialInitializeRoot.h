#pragma once

#include "core/Core.h"

class BattleContext;

/// Fetches the tutorial's party and quest, sets the battle up from them, and loads the tutorial battle.
class TutorialInitializeRoot : public engine::Component
{
protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    engine::Task _Initialize();
    static engine::Task LoadBattleAssets();
    static Ref<BattleContext> CreateBattleContext();
    static engine::Task StartQuest(Ref<BattleContext> battle);

    bool _IsInitialized = false;
};
