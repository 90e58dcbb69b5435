#pragma once

#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/framework/ShlBase.h"

class Em019;
class MsgSpiderWebSync;

/// The spider's great web, spanned off the middle of the arena at an angle that every peer draws alike. Only a
/// burning attack touches it, and sets it alight.
class ShlEm019SpiderWeb : public ShlBase
{
public:
    void Init() override;
    void Final() override;
    bool OnPreHitDamage(HitInfo& mine, HitInfo& other) override;
    bool OnPreHitCheck(HitInfo& mine, HitInfo& other) override;
    bool OnPreDamage(HitInfo& mine, HitInfo& other) override;
    bool OnDamage(HitInfo& mine, HitInfo& other) override;

    void SendUnitTurnSyncWeb();
    void RecvUnitTurnSyncWeb();

    Ref<::Em019> Em;
    VfxHandle VfxWeb;
    Shared<::MsgSpiderWebSync> MsgSpiderWebSync;
    bool AppearReq = false; ///< Set by the bomb's blast: the web comes out.
    float Angle = 0;        ///< Degrees.
    Vec3 PosOfs{3.336002f, 0, 5.060002f};
};
