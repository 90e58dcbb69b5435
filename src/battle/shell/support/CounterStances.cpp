// The controllers of the skills that wait for an enemy's blow and answer it.

#include "battle/character/DeltaTimeCtrl.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/collision/shape/CollisionShape.h"
#include "battle/framework/UnitManager.h"
#include "battle/object/framework/OmBase.h"
#include "battle/player/skill/archer/CounterArrowAdjustParam.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/support/ShlSkillCtrl.h"
#include "core/fsm/Fsm.h"

#include <array>

/// A stance that counters once and lasts for a number of its owner's turns.
class ShlSkillCtrlStance : public ShlSkillCtrl
{
public:
    void OnTurnEnterCharacterBase() override
    {
        if (--Count <= 0)
            Kill();
    }

    void OnResurrect() override
    {
        ShlSkillCtrl::OnResurrect();
        IsExecuted = false;
    }

protected:
    /// Who is behind a blow; none for a shell without a parent.
    static Ref<UnitBase> AttackerOf(const HitInfo& blow) { return AttackerOf(blow.Unit); }

    static Ref<UnitBase> AttackerOf(const Ref<UnitBase>& striker)
    {
        const auto shell = striker.As<ShlBase>();
        return shell ? shell->ParentUnit : striker;
    }

    /// The unit whose shape struck. A body thrown by a player strikes in that player's name, but it is still the body
    /// that arrives, from wherever it was thrown.
    static Ref<UnitBase> StrikerOf(const HitInfo& blow)
    {
        return blow.CollisionManager && blow.CollisionManager->Unit ? blow.CollisionManager->Unit : blow.Unit;
    }

    /// The same, but a stage object stands for the character that made it.
    static Ref<UnitBase> MastermindOf(const HitInfo& blow)
    {
        const Ref<UnitBase> attacker = AttackerOf(blow);
        const auto object = attacker.As<OmBase>();
        return object && object->ParentCharacter ? Ref<UnitBase>(object->ParentCharacter) : attacker;
    }

    static bool IsLongRange(const HitInfo& blow)
    {
        return blow.AttackParam() && blow.AttackParam()->Range == AttackParam::HIT_RANGE::LONG;
    }

    /// A friend's blow is never countered, nor one that comes while the owner attacks.
    bool MayCounter(Ref<UnitBase> attacker)
    {
        return ParentUnit->ActionType() != ActionParam::ACTION_TYPE::ATTACK &&
               std::ranges::count(FriendUnits(), attacker) == 0;
    }

    /// Ends the stance and sends the owner into the skill's second part.
    void StartCounter()
    {
        IsExecuted = true;
        if (SkillFsm)
            SkillFsm->SetParameter("IsActionEnd", true);
        ParentUnit->Fsm->SetParameter("ToSkillFootwork", false);
        ParentUnit->Fsm->SetParameter("ToExecuteSkillSecond", true);
    }

    void FaceOwnerTo(const UnitBase& unit) const { Character()->FaceTo(unit.Position - ParentUnit->Position); }

    int Count = 1;
    bool IsExecuted = false;
};

/// Full Counter: cancels the blow, stops the whole battle for the answer, and shields its owner meanwhile.
class ShlSkillCtrl1025 : public ShlSkillCtrlStance
{
public:
    void Init() override
    {
        ShlSkillCtrlStance::Init();
        OnPreDamagePriority = ON_PRE_DAMAGE_PRIORITY::ATEMI;
    }

    void Move() override
    {
        ShlSkillCtrlStance::Move();
        if (m_ArmorTimer > 0)
            m_ArmorTimer -= ParentUnit->DeltaTime60();
    }

    bool OnPreHitDamage(HitInfo& mine, HitInfo& other) override
    {
        ShlSkillCtrlStance::OnPreHitDamage(mine, other);
        const Ref<UnitBase> attacker = AttackerOf(other);
        if (IsDead || !attacker || !other.AttackParam() ||
            !other.CollisionShape->SrcCollisionShapeAsset->Has(CollisionShapeAsset::ATTACK))
            return true;

        if (!IsExecuted)
        {
            if (!MayCounter(attacker))
                return true;
            stopAllUnits();
            StartCounter();
            FaceOwnerTo(*attacker);
            m_ArmorTimer = ArmorFrames;
        }
        if (m_ArmorTimer > 0)
            Cancel(other);
        else
            OnIdle(false);
        return true;
    }

private:
    static constexpr float ArmorFrames = 60;
    static constexpr float StillFrames = 75;

    void Cancel(HitInfo& blow) const
    {
        Character()->InstantFlag |= CharacterBase::NO_DAMAGE | CharacterBase::SUPER_ARMOR | CharacterBase::NO_DEBUFF |
                                    CharacterBase::NO_SUPER_ARMOR_HIT_EFFECT;
        blow.AttackSuccessful = false;
    }

    /// The lines whose units stand still while the counter strikes: everything that fights.
    static constexpr auto moveLines = UnitManager::FightingLines;

    void stopAllUnits() const
    {
        for (const auto line : moveLines)
        {
            for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(line))
            {
                if (unit && unit != ParentUnit && unit->DeltaTimeCtrl)
                    unit->DeltaTimeCtrl->SetSpeed(0, StillFrames);
            }
        }
    }

    float m_ArmorTimer = 0;
};

/// The parry of Death Reverse: takes a tenth of a close blow and answers it. Any other blow breaks the stance.
class ShlSkillCtrlAtemi : public ShlSkillCtrlStance
{
public:
    void Init() override
    {
        ShlSkillCtrlStance::Init();
        OnPreDamagePriority = ON_PRE_DAMAGE_PRIORITY::ATEMI;
        Count = 2;
    }

    bool OnPreDamageCharacterBase(HitInfo&, HitInfo& other) override
    {
        constexpr float ParriedShare = 0.1f;
        // The parry hears of a blow only once it is about to hurt, when a thrown body has already taken its
        // thrower's name; it judges the body itself, as the stances that answer at first touch do.
        const Ref<UnitBase> striker = StrikerOf(other);
        const Ref<UnitBase> attacker = AttackerOf(striker);
        if (IsDead || IsExecuted || !MayCounter(attacker))
            return true;
        if (IsLongRange(other) || !attacker.As<CharacterBase>())
        {
            OnIdle(false);
            return true;
        }

        StartCounter();
        FaceOwnerTo(*striker);
        ParentUnit->DamageCtrl->EveryDamage *= ParriedShare;
        Character()->TemporarySuperArmorTimer = 1;
        StopVfxList(false);
        return true;
    }

    void OnEnableSkillCtrl() override
    {
        ShlSkillCtrlStance::OnEnableSkillCtrl();
        ShowStance();
    }

    void OnResurrect() override
    {
        ShlSkillCtrlStance::OnResurrect();
        ShowStance();
    }

    void OnTurnLeaveCharacterBase() override { ShowStance(); }
    void OnExecuteSkill(SkillInfo::SKILL_ID) override { StopVfxList(false); }

private:
    void ShowStance() { PlayVfxList({"efp_swd01_18"}, Vec3::One, ParentUnit->GetNode()); }
};

/// A stance that dodges: the blow that it answers is dropped, and so is every other hit of that frame.
class ShlSkillCtrlDodge : public ShlSkillCtrlStance
{
public:
    void Init() override
    {
        ShlSkillCtrlStance::Init();
        Listen();
        ShowStance();
    }

    void Move() override
    {
        ShlSkillCtrlStance::Move();
        IsExecuteFrame = false;
    }

    void OnIdle(bool syncDie) override
    {
        ShlSkillCtrlStance::OnIdle(syncDie);
        StopListening();
    }

    void OnResurrect() override
    {
        ShlSkillCtrlStance::OnResurrect();
        IsExecuteFrame = false;
        Listen();
        ShowStance();
    }

    void Final() override
    {
        ShlSkillCtrlStance::Final();
        StopListening();
    }

protected:
    virtual void ShowStance() = 0;
    /// Prepares the answer to an enemy's blow; false lets the blow through.
    virtual bool Dodges(const HitInfo& blow, Ref<UnitBase> attacker) = 0;

private:
    void Listen()
    {
        StopListening();
        if (const Ref<PlayerBase> player = Player())
        {
            player->CollisionManager->OnPreHitDamage.Add(this, &ShlSkillCtrlDodge::OnPreHitCharacterBase);
            player->CollisionManager->OnPreHitDebuff.Add(this, &ShlSkillCtrlDodge::OnPreHitCharacterBase);
        }
    }

    void StopListening()
    {
        if (const Ref<PlayerBase> player = Player(); player && player->CollisionManager)
        {
            player->CollisionManager->OnPreHitDamage.Remove(this, &ShlSkillCtrlDodge::OnPreHitCharacterBase);
            player->CollisionManager->OnPreHitDebuff.Remove(this, &ShlSkillCtrlDodge::OnPreHitCharacterBase);
        }
    }

    bool OnPreHitCharacterBase(HitInfo&, HitInfo& other)
    {
        const Ref<UnitBase> attacker = MastermindOf(other);
        if (!IsDead && !IsExecuted && MayCounter(attacker) && Dodges(other, attacker))
        {
            StartCounter();
            ParentUnit->SetTargetUnit(attacker);
            IsExecuteFrame = true;
        }
        if (IsExecuteFrame)
            other.AttackSuccessful = false;
        return !IsExecuteFrame;
    }

    bool IsExecuteFrame = false;
};

/// Air Killing: vanishes before any enemy's blow.
class ShlSkillCtrlAirKilling : public ShlSkillCtrlDodge
{
public:
    void OnTurnLeaveCharacterBase() override { ShowStance(); }
    void OnExecuteSkill(SkillInfo::SKILL_ID) override { StopVfxList(false); }

private:
    void ShowStance() override
    {
        PlayVfxList({"efp_knf01_12"}, Vec3::One, ParentUnit->GetNode(), VFX_TYPE::AIRKILLING);
    }

    bool Dodges(const HitInfo&, Ref<UnitBase>) override
    {
        VfxSystem::Instance()->Play("efp_airkilling_00", ParentUnit->DispPosition);
        return true;
    }
};

/// Counter Arrow: dodges the kinds of blow that its tuning names. Any other breaks the stance.
class ShlSkillCtrlCounterArrow : public ShlSkillCtrlDodge
{
public:
    void Init() override
    {
        ShlSkillCtrlDodge::Init();
        OnPreDamagePriority = ON_PRE_DAMAGE_PRIORITY::ATEMI;
        Param = Player() ? Player()->GetSkillAdjustParam<CounterArrowAdjustParam>() : nullptr;
        Count = Param ? Param->Turn : 1;
    }

    void OnTurnEnterCharacterBase() override
    {
        StopVfxList(false);
        ShlSkillCtrlDodge::OnTurnEnterCharacterBase();
    }

    void OnFootwork() override
    {
        ShlSkillCtrlDodge::OnFootwork();
        if (!IsExecuted)
            ShowStance();
    }

private:
    void ShowStance() override
    {
        PlayVfxList({"efp_counterarrow_00"}, Vec3::One, ParentUnit->GetNode()->FindDescendant("R_Weapon"));
    }

    bool IsCounteredKind(const HitInfo& blow) const
    {
        if (DamageCtrl::IsMagicDamage(blow))
            return Param->IsCounterMagic;
        return IsLongRange(blow) ? Param->IsCounterLongRange : Param->IsCounterCloseRange;
    }

    bool Dodges(const HitInfo& blow, Ref<UnitBase> attacker) override
    {
        if (!Param || !IsCounteredKind(blow))
        {
            OnIdle(false);
            return false;
        }
        if (!attacker)
            return false;
        FaceOwnerTo(*attacker);
        return true;
    }

    Shared<CounterArrowAdjustParam> Param;
};

REFLECT(ShlSkillCtrl1025, ShlSkillCtrl);
REFLECT(ShlSkillCtrlAtemi, ShlSkillCtrl);
REFLECT(ShlSkillCtrlAirKilling, ShlSkillCtrl);
REFLECT(ShlSkillCtrlCounterArrow, ShlSkillCtrl);
REFLECT(CounterArrowAdjustParam, SkillAdjustParam,
        FIELDS(AvoidStartFrame, AvoidVelocity, AvoidFriction, LandingFrame, LandingVelocity, LandingFriction, Turn,
               IsCounterCloseRange, IsCounterLongRange, IsCounterMagic));
