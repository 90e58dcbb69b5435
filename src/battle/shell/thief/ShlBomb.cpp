#include "battle/shell/thief/ShlBomb.h"

#include "battle/enemy/boss/em022/Em022Limb.h"

#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/collision/status/StatusManager.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/player/skill/thief/BalloonBombAdjustParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"
#include "engine/math/Random.h"
#include "net/multi/sync/SkillMessages.h"

#include <algorithm>

REFLECT(ShlBomb, ShlBomberBase);
REFLECT(ShlBalloonBomb, ShlBomb);
REFLECT(BalloonBombAdjustParam, SkillAdjustParam, FIELDS(ExplosionHitCount, MaxBombSize, NumSizeUpStep));

namespace shl_bomb
{
bool IsHostOfMulti()
{
    return GameMain::Instance()->IsMulti && GameMain::Instance()->IsMaster;
}

bool IsGuest()
{
    return GameMain::Instance()->IsMulti && !GameMain::Instance()->IsMaster;
}

void Send(ShlBomb& bomb, MsgBombSync::ACTION_TYPE action, uint16_t uid)
{
    if (!bomb.msgBombSync || !IsHostOfMulti())
        return;
    bomb.msgBombSync->action = action;
    bomb.msgBombSync->UID = uid;
    bomb.msgBombSync->send();
}

/// Where bomb `index` of `count` on one carrier sits, sideways, and how many frames it waits after the others.
struct Slot
{
    float Offset = 0;
    float Delay = 0;
    float Spread = 0; ///< How far the explosion moves aside.
};

Slot SlotOf(int index, int count)
{
    if (count == 3 && index >= 0 && index < 3)
    {
        constexpr Slot Three[] = {{0.5f, 0, 0}, {0, 5, 1.6f}, {-0.5f, 10, -1.6f}};
        return Three[index];
    }
    if (count == 2 && index >= 0 && index < 2)
    {
        constexpr Slot Two[] = {{0.25f, 0, 0.8f}, {-0.25f, 5, -0.8f}};
        return Two[index];
    }
    return {};
}

/// The seed of a blast's scatter: the battle's seed, alike on every device, and the bomb's own number.
uint64_t ScatterSeed(const ShlBase& bomb)
{
    const Ref<StageCtrl> stage = StageCtrl::Instance();
    const auto battle = static_cast<uint32_t>(stage ? stage->RandomSeed : 0);
    return uint64_t{battle} << 32 | bomb.UID;
}

/// The place of a bomb among the bombs of its carrier, and their count.
std::pair<int, int> PlaceOn(const ShlBase& bomb)
{
    const UnitBase* carrier = bomb.AttachUnit.Get();
    if (!carrier || static_cast<int>(carrier->AttachedShlList.size()) <= ShlList::BOMB)
        return {0, 0};
    const auto& list = carrier->AttachedShlList[ShlList::BOMB].list;
    const auto found = std::ranges::find(list, Ref<ShlBase>(const_cast<ShlBase*>(&bomb)));
    return {static_cast<int>(found - list.begin()), static_cast<int>(list.size())};
}
} // namespace shl_bomb

ShlBomb::ShlBomb() : msgBombSync(New<MsgBombSync>()) {}

void ShlBomb::Init()
{
    ShlBomberBase::Init();
    RecvUnitTurnSync.Add(this, &ShlBomb::RecvUnitTurnSyncBomb);
    TurnLeave = DamageHit = ForceOnTurnLeave = false;
    const Ref<PlayerBase> thrower = ParentUnit.As<PlayerBase>();
    SkillLevel = thrower && thrower->SelectedSkillLevel > 2 ? SKILL_LEVEL::OVER_L3 : SKILL_LEVEL::UNDER_L2;
}

void ShlBomb::Final()
{
    ShlBomberBase::Final();
    DeleteRecvUnitTurnSyncBomb();
    if (msgBombSync)
        msgBombSync->releaseNetworkId();
}

void ShlBomb::DeleteRecvUnitTurnSyncBomb()
{
    RecvUnitTurnSync.Remove(this, &ShlBomb::RecvUnitTurnSyncBomb);
}

void ShlBomb::StopEffects()
{
    std::exchange(VfxKnf01_00, nullptr)->Stop();
    std::exchange(VfxKnf01_06, nullptr)->Stop();
}

void ShlBomb::OverrideMyAttach()
{
    StopEffects();
    ActKill();
}

Ref<UnitBase> ShlBomb::ActAttach(Ref<UnitBase> unit)
{
    const Ref<UnitBase> carrier = ShlBomberBase::ActAttach(unit);
    if (!carrier)
        return carrier;
    Attach(carrier);
    shl_bomb::Send(*this, MsgBombSync::ATTACH, static_cast<uint16_t>(carrier->UID));
    return carrier;
}

void ShlBomb::ActExplosion()
{
    shl_bomb::Send(*this, MsgBombSync::EXPLOSION, 0);
}

void ShlBomb::ActKill()
{
    shl_bomb::Send(*this, MsgBombSync::KILL, 0);
}

void ShlBomb::MoveToWait(Ref<UnitBase> carrier)
{
    if (carrier && carrier != AttachUnit)
    {
        RemoveOnPreDamageHook();
        Attach(carrier);
    }
    if (Fsm)
        Fsm->ShiftState(WaitState());
    ForceOnTurnLeave = true;
}

void ShlBomb::Reattach(Ref<UnitBase> unit)
{
    RemoveOnPreDamageHook();
    if (unit)
        Attach(unit);
    MoveToWait(nullptr);
}

void ShlBomb::SetOnTurnLeave()
{
    if (ParentUnit)
        ParentUnit->OnMyTurnLeave.Add(this, &ShlBomb::OnTurnLeave);
}

void ShlBomb::RemoveOnTurnLeave()
{
    if (ParentUnit)
        ParentUnit->OnMyTurnLeave.Remove(this, &ShlBomb::OnTurnLeave);
}

void ShlBomb::SetOnPreDamageHook()
{
    if (!AttachUnit)
        return;
    if (AttachUnit->CollisionManager)
        AttachUnit->CollisionManager->OnPreDamage.Add(this, &ShlBomb::OnPreDamageHook);
    // The explosion has to reach the carrier, which attaching put on the ignore list.
    auto& ignored = CollisionManager->IgnoreList;
    std::erase(ignored, AttachUnit);
    auto& guardIgnored = CollisionManager->GuardIgnoreList;
    if (std::ranges::count(guardIgnored, AttachUnit) == 0)
        guardIgnored.push_back(AttachUnit);
}

void ShlBomb::RemoveOnPreDamageHook()
{
    if (AttachUnit && AttachUnit->CollisionManager)
        AttachUnit->CollisionManager->OnPreDamage.Remove(this, &ShlBomb::OnPreDamageHook);
}

bool ShlBomb::IsWaiting() const
{
    return Fsm && Fsm->CurrentState().Name.find("Wait") != std::string::npos;
}

void ShlBomb::LiftSuperArmorForHydra(const HitInfo& other, UnitBase* carrier)
{
    const Shared<AttackParam> attack = other.AttackParam();
    if (!attack || attack->AttackName != "fire_hydra")
        return;
    if (auto* character = dynamic_cast<CharacterBase*>(carrier))
        character->TemporarySuperArmorTimer = 0;
}

bool ShlBomb::IsDamagingBlow(const HitInfo& other)
{
    const Shared<AttackParam> attack = other.AttackParam();
    if (!attack || !other.isBreakAttack())
        return false;
    // The last-gasp pulls of a few bosses and the pain they hand on never set a bomb off.
    constexpr std::string_view Harmless[] = {"JudgementMain", "black_hole_vacuum_attack", "guilty_pain_shot"};
    return std::ranges::find(Harmless, attack->AttackName) == std::end(Harmless);
}

bool ShlBomb::IsIgniting(const HitInfo& other)
{
    const Shared<AttackParam> attack = other.AttackParam();
    return (attack && attack->AttackName == "final_attack_explode_parent") || IsDamagingBlow(other);
}

bool ShlBomb::OnPreDamageHook(HitInfo& mine, HitInfo& other)
{
    LiftSuperArmorForHydra(other, AttachUnit.Get());
    if (TurnLeave && IsIgniting(other))
        DamageHit = true;
    return true;
}

void ShlBalloonBomb::Init()
{
    ShlBomb::Init();
    const Ref<PlayerBase> thrower = ParentUnit.As<PlayerBase>();
    m_nAdjustParam = thrower ? thrower->GetSkillAdjustParam<BalloonBombAdjustParam>() : nullptr;
    m_nHitCount = 0;
}

float ShlBalloonBomb::BalloonScale() const
{
    if (!m_nAdjustParam || m_nAdjustParam->HitsPerStep() <= 0)
        return ScaleWithoutTuning;
    const BalloonBombAdjustParam& tuning = *m_nAdjustParam;
    const int steps = m_nHitCount / tuning.HitsPerStep();
    // Past the tuning's hit count the balloon goes on growing, step by step, until it bursts.
    return (tuning.MaxBombSize - 1) / static_cast<float>(tuning.NumSizeUpStep) * static_cast<float>(steps) + 1;
}

bool ShlBalloonBomb::OnPreDamageHook(HitInfo& mine, HitInfo& other)
{
    LiftSuperArmorForHydra(other, AttachUnit.Get());
    if (!TurnLeave)
        return true;
    ++m_nHitCount;
    const Shared<AttackParam> attack = other.AttackParam();
    const bool burns = attack && attack->BurningValue >= 1;
    if (IsDamagingBlow(other) && (m_nHitCount >= BurstHitCount || burns))
    {
        DamageHit = true;
        return true;
    }
    if (VfxKnf01_06)
    {
        const float scale = BalloonScale();
        VfxKnf01_06->ScaleOffset = Vec3{scale, scale, scale};
    }
    return true;
}

void ShlBomb::RecvUnitTurnSyncBomb()
{
    if (!msgBombSync || !shl_bomb::IsGuest())
        return;
    const bool waiting = IsWaiting();
    const int arrived = msgBombSync->getReceiveDataNum();
    for (int index = 0; index < arrived; ++index)
    {
        if (!msgBombSync->receiveDataToClass(index, false))
            continue;
        switch (msgBombSync->action)
        {
        case MsgBombSync::ATTACH: {
            if (!AttachUnit || AttachUnit->UID != msgBombSync->UID || !waiting)
            {
                UnitList candidates = EnemyUnits();
                const UnitList& idle = UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::ENEMY_IDLE);
                candidates.insert(candidates.end(), idle.begin(), idle.end());
                const auto match = std::ranges::find_if(
                    candidates, [&](const Ref<UnitBase>& unit) { return unit && unit->UID == msgBombSync->UID; });
                if (match != candidates.end())
                    MoveToWait(*match);
            }
            ShlResurrect();
            break;
        }
        case MsgBombSync::EXPLOSION:
            if (waiting)
                KillRequest();
            break;
        case MsgBombSync::KILL: KillRequest(); break;
        default: break;
        }
    }
    if (arrived > 0)
    {
        msgBombSync->deleteReceiveDataAll();
        return;
    }
    // Nothing from the host: a bomb that went off here on its own is put back on its carrier.
    if (!waiting)
    {
        if (!AttachUnit && TargetUnit())
            Attach(TargetUnit());
        MoveToWait(nullptr);
    }
    ShlResurrect();
}

/// Holds the bomb at its thrower until it is attached.
class ShlActBomberInit : public ShlActBase
{
public:
    void Move() override
    {
        ShlActBase::Move();
        const Ref<ShlBase> shell = Shl();
        if (shell->ParentUnit)
            shell->Position = shell->ParentUnit->Position;
        if (shell->AttachUnit)
            EndAction();
    }
};

/// The fuse: rides on the carrier, and once its thrower's turn is over goes off at the carrier's damaging hit or
/// death, the bombs of one carrier a few frames apart.
class ShlActBomber : public ShlActBase
{
public:
    Ref<ShlBomb> shlBomb;
    Ref<engine::Node> TargetHead;
    Ref<engine::Node> TargetHip;
    float Timer = 0;
    float Interval = 0;

    void Init() override
    {
        ShlActBase::Init();
        shlBomb = Shl().As<ShlBomb>();
        if (!shlBomb)
            return;
        // The two effect rows ride on the carrier, played below, not on the shell.
        Unit->VfxSequenceCtrlActionMain->Final();
        shlBomb->SetOnPreDamageHook();
        shlBomb->SetOnTurnLeave();
        shlBomb->TurnLeave = shlBomb->ForceOnTurnLeave;
        shlBomb->DamageHit = false;
        if (const Ref<UnitBase> carrier = shlBomb->AttachUnit)
        {
            TargetHead = carrier->FindTransform("Head");
            TargetHip = carrier->FindTransform("Hip");
            PlayEffects(*carrier);
        }
        Timer = 0;
    }

    void Move() override
    {
        ShlActBase::Move();
        if (!shlBomb)
            return;
        const Ref<UnitBase> carrier = shlBomb->AttachUnit;
        // A dead golem limb keeps its bombs waiting: they go off when the golem blows the limb off its body.
        const bool carrierFell = carrier && carrier->IsDead && !carrier.As<Em022Limb>();
        if (shlBomb->TurnLeave && (shlBomb->DamageHit || carrierFell))
        {
            // The delay is counted from the frame that first sees the trigger, so that bombs sharing a carrier go
            // off exactly their delays apart and a lone bomb at once.
            if (Timer < Interval)
            {
                Timer += Unit->DeltaTime60();
                return;
            }
            shlBomb->ActExplosion();
            EndAction();
            return;
        }
        PlaceMark();
        if (!carrier)
        {
            shlBomb->KillRequest();
            return;
        }
        shlBomb->Position = carrier->Position;
        if (const Ref<CharacterBase> character = carrier.As<CharacterBase>())
        {
            if (GivesSuperArmor)
                character->TemporarySuperArmorTimer = -1;
            Interval = 0;
            const auto [index, count] = shl_bomb::PlaceOn(*shlBomb);
            const shl_bomb::Slot slot = shl_bomb::SlotOf(index, count);
            Interval = slot.Delay;
            for (const VfxHandle* effect : {&shlBomb->VfxKnf01_00, &shlBomb->VfxKnf01_06})
            {
                if (*effect)
                    (*effect)->PositionOffset.x = slot.Offset;
            }
        }
    }

    void Final() override
    {
        ShlActBase::Final();
        if (!shlBomb)
            return;
        shlBomb->RemoveOnPreDamageHook();
        shlBomb->RemoveOnTurnLeave();
        shlBomb->StopEffects();
        // The carrier keeps its super armour only while a bomb waits on it.
        if (GivesSuperArmor && !OtherBombWaits())
        {
            if (const Ref<CharacterBase> character = shlBomb->AttachUnit.As<CharacterBase>())
                character->TemporarySuperArmorTimer = 0;
        }
    }

protected:
    bool GivesSuperArmor = true;

private:
    void PlayEffects(UnitBase& carrier)
    {
        const auto& effects = ActParam->ActionVfx;
        if (!effects.empty() && effects[0])
            shlBomb->VfxKnf01_00 =
                VfxSystem::Instance()->Play(effects[0]->VfxName, carrier.GetNode(), carrier.DeltaTimeCtrl);
        if (effects.size() < 2 || !effects[1])
            return;
        const VfxSequence& mark = *effects[1];
        shlBomb->VfxKnf01_06 = VfxSystem::Instance()->Play(mark.VfxName, carrier.GetNode(), carrier.DeltaTimeCtrl);
        if (!shlBomb->VfxKnf01_06)
            return;
        VfxObject& object = *shlBomb->VfxKnf01_06.Get();
        object.RotationOffset = Quat::Euler(mark.RotationOffset.x, mark.RotationOffset.y, mark.RotationOffset.z);
        object.ScaleOffset = mark.ScaleOffset;
        object.IgnoreParentScale = mark.IgnoreParentScale;
        object.IgnoreParentRotation = mark.IgnoreParentRotation;
        object.SetFixedRotationType(VfxObject::FIXED_ROTATION_TYPE::FIX_UPSIDE_DOWN);
    }

    void PlaceMark()
    {
        if (!shlBomb->VfxKnf01_06 || ActParam->ActionVfx.size() < 2)
            return;
        const Ref<CharacterBase> character = shlBomb->AttachUnit.As<CharacterBase>();
        if (!character)
            return;
        VfxObject& mark = *shlBomb->VfxKnf01_06.Get();
        const Shared<CharacterModelSetup> model = character->CharacterModelSetup();
        const Vec3 head = model ? model->HeadAttachOffset : Vec3{};
        if (character->StatusManager && character->StatusManager->IsBigchef())
        {
            if (!TargetHip)
                return;
            mark.PositionOffset = Vec3{0, (model ? model->BigChefScale : 1) / 2, 0} + head;
            mark.SetConstraintTarget(TargetHip);
        }
        else
        {
            if (!TargetHead)
                return;
            mark.PositionOffset = ActParam->ActionVfx[1]->PositionOffset + head;
            mark.SetConstraintTarget(TargetHead);
        }
    }

    bool OtherBombWaits() const
    {
        const UnitBase* carrier = shlBomb->AttachUnit.Get();
        if (!carrier || static_cast<int>(carrier->AttachedShlList.size()) <= ShlList::BOMB)
            return false;
        return std::ranges::any_of(carrier->AttachedShlList[ShlList::BOMB].list, [&](const Ref<ShlBase>& other) {
            const Ref<ShlBomb> bomb = other.As<ShlBomb>();
            return bomb && bomb != shlBomb && !bomb->IsDead && bomb->IsWaiting();
        });
    }
};

/// Sets the bomb off: bombs that shared a carrier burst a little apart.
class ShlActBomberExplosion : public ShlActBase
{
public:
    /// How far the blast of a bomb moved aside may also move along z, either way.
    static constexpr float ScatterZ = 0.8f;

    void Init() override
    {
        ShlActBase::Init();
        const Ref<ShlBase> shell = Shl();
        if (!shell->AttachUnit)
            return;
        const auto [index, count] = shl_bomb::PlaceOn(*shell);
        const float aside = shl_bomb::SlotOf(index, count).Spread;
        if (aside == 0)
            return;
        // The blast strikes where the shell stands, so its scatter decides whom it reaches. It is drawn from the
        // platform's source, leaving the battle's stream as it was, but under a seed of this battle's and this bomb's
        // own: what other effects drew before it must not move it, nor may a device's entropy.
        const engine::Random::Seeded seeded(shl_bomb::ScatterSeed(*shell));
        shell->Position.x += aside;
        shell->Position.z += engine::Random::Range(-ScatterZ, ScatterZ);
    }

    void OnCreateVfx(const VfxClipList& clips) override
    {
        ShlActBase::OnCreateVfx(clips);
        const Ref<ShlBase> shell = Shl();
        const Ref<engine::Node> head = shell->AttachUnit ? shell->AttachUnit->FindTransform("Head") : nullptr;
        for (const auto& clip : clips)
        {
            if (!clip || !clip->VfxObject)
                continue;
            VfxObject& effect = *clip->VfxObject.Get();
            effect.GetNode()->SetPosition(head ? head->Position() : UnitUtil::ToDispPosition(shell->Position));
            effect.SetFixedRotationType(VfxObject::FIXED_ROTATION_TYPE::BILLBOARD);
            effect.BillboardType = VfxObject::BILLBOARD_TYPE::OFFSET;
            effect.BillboardOffset = 5;
        }
    }
};

/// The balloon's fuse: the same as the bomb's, but its carrier keeps no super armour while it waits.
class ShlActBalloonBombWait : public ShlActBomber
{
public:
    Ref<ShlBalloonBomb> m_nShlBalloonBomb;

    ShlActBalloonBombWait() { GivesSuperArmor = false; }

    void Init() override
    {
        m_nShlBalloonBomb = Shl().As<ShlBalloonBomb>();
        if (!m_nShlBalloonBomb)
        {
            shlBomb = nullptr;
            ShlActBase::Init();
            return;
        }
        ShlActBomber::Init();
    }
};

REFLECT(ShlActBomberInit, ShlActBase);
REFLECT(ShlActBomber, ShlActBase);
REFLECT(ShlActBalloonBombWait, ShlActBomber);
REFLECT(ShlActBomberExplosion, ShlActBase);
