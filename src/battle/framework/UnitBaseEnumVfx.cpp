/*
 * Gathers the names of the effects that a player, enemy, stage object, shell or weapon can play
 * into one name set. The EnumVfx overloads break each kind of owner into flows, motions, weapons
 * and lists, which end in the small Add helpers. Flows are walked by FlowWalk, which follows
 * spawned shells into their own flows. Attack data is reached from motions as well as from flow
 * states, through EnumAttackParamVfx. Effect rows switched off at the current graphics level are
 * left out, so the result holds for the level at the time of the call.
 */
#include "battle/character/PlayerBase.h"
#include "battle/character/motion/MotionList.h"
#include "battle/collision/shape/CollisionAssets.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/act/FsmComponentActionState.h"
#include "battle/framework/records/CharacterBundle.h"
#include "battle/object/framework/OmActBase.h"
#include "battle/object/framework/OmSetup.h"
#include "battle/player/tuning/DamageWallAdjustParam.h"
#include "battle/player/weapon/WeaponModelSetup.h"
#include "battle/presentation/effect/VfxBundleListTable.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "battle/shell/framework/FsmComponentShlState.h"
#include "battle/shell/framework/ShlSequence.h"
#include "battle/shell/framework/ShlSetup.h"
#include "core/audio/AliasTables.h"
#include "core/fsm/Fsm.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/EnemyTables.h"

namespace unit_base_enum_vfx
{
using Names = UnitBase::VfxNameSet;

// Unset names are dropped here, so callers can pass optional fields without testing them.
void Add(Names& dst, const std::string& name)
{
    if (!name.empty())
    {
        dst.insert(name);
    }
}

void Add(Names& dst, const std::vector<std::string>& names)
{
    for (const std::string& name : names)
    {
        Add(dst, name);
    }
}

// The only overload that filters by graphics level; plain names are added at each level. Null rows
// are skipped.
void Add(Names& dst, const std::vector<Shared<VfxSequence>>& rows)
{
    for (const Shared<VfxSequence>& row : rows)
    {
        if (row && UnitBase::CheckVfxSequecneGraphicsLevel(*row))
        {
            Add(dst, row->VfxName);
        }
    }
}

/// Collects the effects of a flow and of the shells that it spawns; a shell may spawn its own kind.
class FlowWalk
{
public:
    explicit FlowWalk(Names& dst) : _Dst(dst) {}

    void EnumVfxSub(const Shared<SorvaneLibrary::FsmFlow>& flow)
    {
        // The flow is marked before its states are visited. A shell whose flow spawns the same
        // shell therefore finds itself already marked and returns, where it would otherwise
        // recurse without end.
        if (!flow || !_Walked.insert(flow.Get()).second)
        {
            return;
        }
        for (const auto& state : flow->States)
        {
            for (const auto& data : state.Datas)
            {
                EnumStateData(data);
            }
        }
    }

private:
    // A piece of state data is handled as the first type that fits and has its parameters set;
    // data of other types adds nothing.
    void EnumStateData(const Shared<engine::Asset>& data)
    {
        if (const auto act = data.As<FsmComponentActionState>(); act && act->ActParam)
        {
            EnumActionStateVfx(*act->ActParam);
        }
        else if (const auto shell = data.As<FsmComponentShlState>(); shell && shell->ShlParam)
        {
            EnumObjectStateVfx(*shell->ShlParam);
        }
        else if (const auto object = data.As<FsmComponentOm>(); object && object->OmActParam)
        {
            EnumObjectStateVfx(*object->OmActParam);
        }
    }

    void EnumActionStateVfx(const ActionParam& param)
    {
        // An action has four motion slots, and each can bring its own effects and attack
        // collisions.
        for (const ActionParam::MotionParam* motion : {&param.Motion0, &param.Motion1, &param.Motion2, &param.Motion3})
        {
            Add(_Dst, motion->Vfx);
            UnitBase::EnumAttackParamVfx(_Dst, motion->CollisionSequence);
        }
        Add(_Dst, param.VfxGenName);
        Add(_Dst, param.VfxPool);
        EnumSpawnsAndSpareShapes(param);
    }

    /// The state of a shell or of a stage object.
    template <class Param>
    void EnumObjectStateVfx(const Param& param)
    {
        Add(_Dst, param.ActionVfx);
        Add(_Dst, param.BodyVfx);
        UnitBase::EnumAttackParamVfx(_Dst, param.CollisionSequence);
        EnumSpawnsAndSpareShapes(param);
    }

    // Works for any parameter type with Shl and CollisionSequencePool, so actions, shells and
    // stage objects share it. The recursion stays on this same walker and so keeps the record of
    // visited flows.
    template <class Param>
    void EnumSpawnsAndSpareShapes(const Param& param)
    {
        for (const Shared<ShlSequence>& spawn : param.Shl)
        {
            if (spawn && spawn->ShlSetup)
            {
                EnumVfxSub(spawn->ShlSetup->FsmFlow);
            }
        }
        for (const Shared<CollisionSequence>& sequence : param.CollisionSequencePool)
        {
            UnitBase::EnumAttackParamVfx(_Dst, sequence);
        }
    }

    // Held by reference: the set must outlive the walker.
    Names& _Dst;
    // Flows are told apart by address, not by content. The pointers don't own anything, so the
    // flows must stay alive during the walk.
    std::set<const SorvaneLibrary::FsmFlow*> _Walked;
};

/// A model's own list of effects, when it has one, stands in for the walk of its flow.
void AddListOrFlow(Names& dst, const Shared<VfxBundleListTable>& list, const Shared<SorvaneLibrary::FsmFlow>& flow)
{
    if (list)
    {
        UnitBase::EnumVfxBundleList(dst, list);
    }
    else
    {
        UnitBase::EnumVfx(dst, flow);
    }
}

// Adds the weapons that an enemy may switch to. An enemyId of 0 means no enemy, and a weapon id of
// 0 means no weapon in that hand; an id without a row adds nothing.
void AddChangedWeapons(Names& dst, int enemyId)
{
    const auto row = enemyId != 0 ? MasterDataSystem::Instance()->EnemyData().GetData(enemyId) : nullptr;
    if (!row)
    {
        return;
    }
    for (const int weaponId : {row->change_weapon_id_r, row->change_weapon_id_l})
    {
        if (weaponId != 0)
        {
            UnitBase::EnumWeaponVfx(dst, WeaponModelSetup::GetWeaponModelSetup(weaponId));
        }
    }
}
} // namespace unit_base_enum_vfx

// Reads a live player: the flows of its state machines, its motion bank and the weapons now in its
// hands. The player must not be null.
void UnitBase::EnumVfx(VfxNameSet& dst, Ref<PlayerBase> player)
{
    for (const Ref<SorvaneLibrary::Fsm>& fsm : player->AllFsm)
    {
        EnumVfx(dst, fsm->Flow);
    }
    for (const Shared<MotionList>& motions : player->CharacterSetup()->MotionBank)
    {
        EnumVfx(dst, motions);
    }
    EnumWeaponVfx(dst, player->WeaponModelSetupR);
    EnumWeaponVfx(dst, player->WeaponModelSetupL);
}

void UnitBase::EnumVfx(VfxNameSet& dst, const Shared<CharacterBundle>& bundle, int enemyId)
{
    using namespace unit_base_enum_vfx;
    if (!bundle || !bundle->UnitSetup)
    {
        return;
    }
    // A default-built model stands in for a missing one, so the steps below can read its fields
    // without null checks.
    const Shared<CharacterModelSetup> model = bundle->ModelSetup ? bundle->ModelSetup : New<CharacterModelSetup>();
    AddListOrFlow(dst, model->VfxBundleListMain, bundle->UnitSetup->FsmFlow);
    AddListOrFlow(dst, model->VfxBundleListSub, bundle->UnitSetup->FsmFlowSub);
    // This list adds to what the two calls above found, whereas the main and sub lists replace the
    // walk of their flows.
    EnumVfxBundleList(dst, model->VfxBundleListAdd);
    for (const Shared<MotionList>& motions : bundle->UnitSetup->MotionBank)
    {
        EnumVfx(dst, motions);
    }
    EnumWeaponVfx(dst, model->WeaponRight);
    EnumWeaponVfx(dst, model->WeaponLeft);
    AddChangedWeapons(dst, enemyId);
}

void UnitBase::EnumVfx(VfxNameSet& dst, const Shared<OmBundle>& bundle)
{
    if (!bundle || !bundle->OmSetup)
    {
        return;
    }
    EnumVfx(dst, bundle->OmSetup->FsmFlow);
    EnumVfx(dst, bundle->OmSetup->MotionList);
    // Of the adjustment parameters, only those of a damage wall contribute names.
    if (const auto wall = bundle->OmSetup->AdjustParam.As<DamageWallAdjustParam>())
    {
        unit_base_enum_vfx::Add(dst, wall->VfxList());
    }
}

void UnitBase::EnumVfx(VfxNameSet& dst, const Shared<ShlSetup>& setup)
{
    if (setup)
    {
        EnumVfx(dst, setup->FsmFlow);
    }
}

void UnitBase::EnumVfx(VfxNameSet& dst, const Shared<SorvaneLibrary::FsmFlow>& flow)
{
    // Each call starts with an empty record of visited flows. A flow reached by two separate calls
    // is walked twice, which costs time but adds no new names.
    unit_base_enum_vfx::FlowWalk(dst).EnumVfxSub(flow);
}

void UnitBase::EnumVfx(VfxNameSet& dst, const Shared<MotionList>& motions)
{
    if (!motions)
    {
        return;
    }
    for (const auto& motion : motions->GetList())
    {
        unit_base_enum_vfx::Add(dst, motion->Vfx);
        EnumAttackParamVfx(dst, motion->CollisionSequence);
    }
}

void UnitBase::EnumWeaponVfx(VfxNameSet& dst, const Shared<WeaponModelSetup>& setup)
{
    if (!setup)
    {
        return;
    }
    // Both aura names are collected whatever the graphics level. The braces build a vector of
    // strings, which selects the overload that drops empty names.
    unit_base_enum_vfx::Add(dst, std::vector{setup->AuraVfxName, setup->AuraVfxNameLow, setup->AttackTracksVfxName});
    for (const WeaponActionVfxData& action : setup->ActionVfxList)
    {
        unit_base_enum_vfx::Add(dst, action.VfxName);
    }
}

void UnitBase::EnumVfxBundleList(VfxNameSet& dst, const Shared<VfxBundleListTable>& table)
{
    if (!table)
    {
        return;
    }
    for (const auto& row : table->GetList())
    {
        unit_base_enum_vfx::Add(dst, row->vfx_name);
    }
}

// For each clip, takes the main attack and its alternatives. The search goes one level deep: an
// alternative's own AttackParamPool is not followed.
void UnitBase::EnumAttackParamVfx(VfxNameSet& dst, const Shared<CollisionSequence>& sequence)
{
    if (!sequence)
    {
        return;
    }
    for (const auto& clip : sequence->GetList())
    {
        if (!clip->AttackParam)
        {
            continue;
        }
        EnumAttackParamVfxPrimary(dst, *clip->AttackParam);
        for (const Shared<AttackParam>& alternative : clip->AttackParam->AttackParamPool)
        {
            if (alternative)
            {
                EnumAttackParamVfxPrimary(dst, *alternative);
            }
        }
    }
}

void UnitBase::EnumAttackParamVfxPrimary(VfxNameSet& dst, const AttackParam& attack)
{
    unit_base_enum_vfx::Add(dst, attack.VfxName);
    unit_base_enum_vfx::Add(dst, attack.VfxGenName);
}

// Only the low and middle levels can switch a row off; at any other level each row passes.
bool UnitBase::CheckVfxSequecneGraphicsLevel(const VfxSequence& vfx)
{
    switch (GameMain::GetGraphicsLevel())
    {
    case GRAPHICS_LEVEL::LOW: return vfx.LowGraphicsLevel != VfxSequence::GRAPHICS_LEVEL::OFF;
    case GRAPHICS_LEVEL::MIDDLE: return vfx.MiddleGraphicsLevel != VfxSequence::GRAPHICS_LEVEL::OFF;
    default: return true;
    }
}

// Without a call list the alias is itself the name to play.
std::string UnitBase::GetVfxCallName(const std::string& aliasName) const
{
    return VfxCalledList ? VfxCalledList->GetCallName(aliasName) : aliasName;
}
