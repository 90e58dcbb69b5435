// Burn Strike: the warrior dashes wrapped in flame and then lays a burn where it strikes; no blow can touch it while
// it does, except in the arena.

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/player/act/move/PlActMoveBase.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlClip.h"
#include "battle/stage/BattleContext.h"
#include "engine/object/Log.h"
#include "engine/scene/Node.h"

namespace burn_strike_acts
{
constexpr float LargeScale = 1.5f;

/// Outside the arena the warrior is untouchable: the hit is refused, and nothing of it lands this frame.
bool RefuseHitOutsideArena(CharacterBase& character)
{
    if (BattleContext::IsCategory(QUEST_CATEGORY::PVP))
        return true;
    character.InstantFlag |= CharacterBase::NO_DAMAGE;
    return false;
}
} // namespace burn_strike_acts

/// The flaming dash.
class PlActBurnStrikeStart : public PlActMove
{
public:
    enum class RNO
    {
        INIT,
        WAIT,
    };

    void Init() override
    {
        PlActMove::Init();
        rno = RNO::INIT;
        vfx = nullptr;
    }

    void Move() override
    {
        PlActMove::Move();
        if (rno == RNO::INIT)
        {
            vfx = VfxSystem::Instance()->Play(efp_name, UnitUtil::ToDispPosition(Unit->Position),
                                              UnitUtil::ToDispRotation(Unit->Rotation, 1));
            rno = RNO::WAIT;
        }
        if (!vfx)
            return;
        vfx->GetNode()->SetPosition(UnitUtil::ToDispPosition(Unit->Position));
        vfx->GetNode()->SetRotation(UnitUtil::ToDispRotation(Unit->Rotation, 1));
        const auto model = Character()->CharacterModelSetup();
        if (model && model->ModelSize == CharacterModelSetup::MODEL_SIZE::LARGE)
            vfx->ScaleOffset = Vec3::One * burn_strike_acts::LargeScale;
    }

    bool OnPreHitDamage(HitInfo& mine, HitInfo& other) override
    {
        return burn_strike_acts::RefuseHitOutsideArena(*Character()) && PlActMove::OnPreHitDamage(mine, other);
    }

    // The flame is left to burn out by itself.
    std::string efp_name = "efp_burnstrike_02";
    VfxHandle vfx;
    RNO rno = RNO::INIT;
};

/// The strike that lays the burn: cut short before half its time, it takes the burn away again.
class PlActBurnStrikeLoop : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        SafeTime = ActParam->Timeout * 0.5f;
        SafeTimer = 0;
        Safeflag = false;
        shl = nullptr;
    }

    void Move() override
    {
        CharacterActBase::Move();
        SafeTimer += DeltaTime60;
        if (SafeTimer >= SafeTime)
            Safeflag = true;
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        CharacterActBase::OnCreateShl(clips);
        if (shl)
            return;
        for (const auto& clip : clips)
        {
            if (clip && clip->ShlBase)
            {
                shl = clip->ShlBase;
                engine::Log::Info("onCreate {}", shl->GetNode()->Name);
                return;
            }
        }
    }

    bool OnPreHitDamage(HitInfo& mine, HitInfo& other) override
    {
        return burn_strike_acts::RefuseHitOutsideArena(*Character()) && CharacterActBase::OnPreHitDamage(mine, other);
    }

    void Final() override
    {
        CharacterActBase::Final();
        if (!Safeflag && shl)
            shl->KillRequest();
    }

    Ref<ShlBase> shl;
    float SafeTime = 0;
    float SafeTimer = 0;
    bool Safeflag = false;
};

REFLECT(PlActBurnStrikeStart, PlActMove, FIELDS(efp_name));
REFLECT(PlActBurnStrikeLoop, CharacterActBase, FIELDS(SafeTime, SafeTimer, Safeflag));
