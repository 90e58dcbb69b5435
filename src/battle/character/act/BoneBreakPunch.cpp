/*
 * Adds effects to a punch around the usual act calls. Init starts them, Move keeps the first one
 * on its node, and OnAttack shows one on the struck unit before the base class decides about the
 * hit, so it appears even if the base refuses.
 */
#include "battle/character/act/BoneBreakPunch.h"

#include "battle/character/HitInfo.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/VfxSequence.h"

void ActBoneBreakPunch::Init()
{
    CharacterActBase::Init();
    // Drops the handle of an earlier run, so that Move does not steer an old effect when no new
    // one starts here.
    Vfx = nullptr;
    VfxTarget = Unit->FindTransform("Trans");
    const auto& looks = ActParam->Motion0.Vfx;
    const Vec3 scale = Unit->GetNode()->LocalScale();
    if (VfxTarget && !looks.empty() && looks[0])
        Vfx = VfxSystem::Instance()->Play(looks[0]->VfxName, VfxTarget->Position(), Quat::Identity, scale);
    if (const Ref<engine::Node> root = Unit->FindTransform("Root"); root && looks.size() > 1 && looks[1])
        VfxSystem::Instance()->Play(looks[1]->VfxName, root->Position(), Quat::Identity, scale);
}

void ActBoneBreakPunch::Move()
{
    CharacterActBase::Move();
    if (VfxTarget && Vfx && Vfx->IsAlive())
        Vfx->SetTransform(VfxTarget->Position(), Quat::Identity, Unit->GetNode()->LocalScale());
}

bool ActBoneBreakPunch::OnAttack(HitInfo& mine, HitInfo& other)
{
    const Ref<UnitBase> struck = other.Unit;
    if (struck && Unit)
    {
        if (const Ref<engine::Node> body = struck->FindTransform("Trans"))
        {
            const Vec3 toPuncher = Unit->Position - struck->Position;
            // Two units in the same place give no direction to look along, so the effect is left
            // unturned.
            const Quat facing =
                toPuncher.Length() > 1e-5f ? Quat::LookRotation(toPuncher.Normalized()) : Quat::Identity;
            VfxSystem::Instance()->Play("efp_bonebreak_04", body->Position(), facing, Unit->GetNode()->LocalScale());
        }
    }
    return CharacterActBase::OnAttack(mine, other);
}

REFLECT(ActBoneBreakPunch, CharacterActBase);
