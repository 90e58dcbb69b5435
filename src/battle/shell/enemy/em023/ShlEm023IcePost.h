#pragma once

#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/enemy/ShlRetentionBase.h"
#include "battle/shell/enemy/em023/IceHealth.h"

class Em023;

/// A pillar of ice that the water boss raises. It turns ice balls back until it shatters.
class ShlEm023IcePost : public ShlRetentionBase
{
public:
    IceHealth Health;

    void Init() override;
    void Move() override;
    void Final() override;
    bool OnDamage(HitInfo& mine, HitInfo& other) override;
    bool OnPush(HitInfo& mine, HitInfo& other) override;
    void ShiftBreak();

private:
    void OnIdle() override;
    void OnResurrect() override;
    VfxHandle Play(const std::string& effect) const;
    void Show();
    void Hide();
    void LeaveBoss();
    void SendUnitTurnSyncIcePost();
    void RecvUnitTurnSyncIcePost();

    Ref<Em023> Em;
    float RandomAngle = 0;
    std::vector<VfxHandle> Layers;
    Shared<MsgEm023IcePostSync> msgEm023IcePostSync;
};
