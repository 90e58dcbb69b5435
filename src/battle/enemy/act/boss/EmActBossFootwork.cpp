/*
 * Starts one smoke effect per listed joint in the first Move if the boss is down, keeps the
 * handles, and stops them all when the act ends. Final also tells the state machine that the boss
 * has acted, if the wait ended in its own turn.
 */
#include "battle/enemy/act/boss/EmActBossFootwork.h"

#include "battle/character/CharacterBase.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/presentation/effect/VfxSystem.h"

void EmActBossFootwork::Init()
{
    CharacterActBase::Init();
    TransNameList = Character()->CharacterModelSetup()->DownSmokeAttachTrans;
    _IsFirstFrame = true;
}

void EmActBossFootwork::Move()
{
    CharacterActBase::Move();
    // Tested once per act, so a boss that goes down later in the same act gets no smoke from here.
    if (std::exchange(_IsFirstFrame, false) && SmokeOn && Character()->IsInDown)
        CreateSmokeEffect();
}

void EmActBossFootwork::Final()
{
    CharacterActBase::Final();
    StopSmokeEffect();
    // A wait that ends in the boss's own turn starts what it does in that turn; the flag falls as its next turn comes.
    if (const Ref<EnemyBase> enemy = Enemy(); enemy && enemy->IsMyTurn && isEndAction(false))
        enemy->SetFsmParameter("HasActed", true);
}

void EmActBossFootwork::CreateSmokeEffect()
{
    for (const std::string& name : TransNameList)
    {
        const auto joint = Unit->FindTransform(name);
        // A name that the model lacks is skipped, and the other joints still smoke.
        if (!joint)
            continue;
        const VfxHandle smoke = VfxSystem::Instance()->Play(SmokeEffectName, joint);
        smoke->SetConstraintTarget(joint);
        smoke->ScaleOffset = Vec3::One * Character()->CharacterModelSetup()->DownsmokeScale;
        // The size then depends on DownsmokeScale and not on the scale of the joint.
        smoke->IgnoreParentScale = true;
        SmokeEffectList.push_back(smoke);
    }
}

void EmActBossFootwork::StopSmokeEffect()
{
    // The list is emptied as it is read, so a second call finds nothing to stop.
    for (const VfxHandle& smoke : std::exchange(SmokeEffectList, {}))
        smoke->Stop();
}

REFLECT(EmActBossFootwork, CharacterActBase);
