// Soul Break: the fencer throws a soul that marks the first character it touches, strikes the marked one, waits
// while the others act, and when its side's turns end has the mark burst once for every blow it took.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/GameMain.h"
#include "battle/player/act/footwork/PlActFootworkBase.h"
#include "battle/player/act/standby/PlActSkillStandby.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/fencer/ShlSoulBreak.h"
#include "battle/shell/framework/ShlSequence.h"
#include "battle/shell/support/BreakControllers.h"
#include "core/audio/AudioSystem.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"

namespace soul_break_acts
{
/// The soul rides a little above the left hand until it is thrown.
constexpr Vec3 BallLift{0, 0.3f, 0};
constexpr const char* BallVfx = "efp_soulbreak_07";
constexpr const char* ThrownVfx = "efp_soulbreak_01";

/// Keeps the ball over the hand; false once either is gone.
bool PlaceBall(const VfxHandle& ball, const Ref<engine::Node>& hand)
{
    if (!ball || !hand)
        return false;
    ball->SetTransform(hand->Position() + BallLift, Quat::Identity, Vec3::One);
    return true;
}

void StopBall(VfxHandle& ball)
{
    if (ball)
        ball->StopForce();
    ball = nullptr;
}

/// The soul-break controller of the player's chosen slot, if that is what the slot holds.
Ref<ShlSkillCtrlSoulBreak> SelectedController(const PlayerBase& player)
{
    const int slot = player.ConvertSkillIdToIndex(player.SelectedSkillId, player.SelectedSkillLevel);
    if (slot < 0 || slot >= std::ssize(player.ShlSkillCtrlList))
        return nullptr;
    return player.ShlSkillCtrlList.at(slot).As<ShlSkillCtrlSoulBreak>();
}

Quat Facing(Vec3 direction)
{
    return direction == Vec3::Zero ? Quat::Identity
                                   : SorvaneLibrary::MathExt::LookAtYZ(Quat::Identity, Vec3::Up, direction);
}
} // namespace soul_break_acts

/// The stand-by, with the soul already glowing over the fencer's left hand.
class PlActSkillStandbySkill1017 : public PlActSkillStandby
{
public:
    void Init() override
    {
        PlActSkillStandby::Init();
        VfxBall = VfxSystem::Instance()->Play(soul_break_acts::BallVfx, Unit->GetNode(), Unit->DeltaTimeCtrl);
        L_Weapon = VfxBall ? Character()->FindTransform("L_Weapon") : nullptr;
    }

    void Move() override
    {
        PlActSkillStandby::Move();
        Unit->Fsm->SetParameter("ToExecuteSkill", false);
        soul_break_acts::PlaceBall(VfxBall, L_Weapon);
    }

    void Final() override
    {
        PlActSkillStandby::Final();
        soul_break_acts::StopBall(VfxBall);
        Unit->Fsm->SetParameter("ToExecuteSkill", false);
    }

    VfxHandle VfxBall;
    Ref<engine::Node> L_Weapon;
};

/// The throw: makes the mark, the thrown check and the controller; the check's first touch chooses the marked one.
/// Without a touch for 120 frames the throw gives up, and takes the mark and the controller with it.
class PlActSoulBreakShl : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
        ABORT,
    };

    static constexpr float ReleaseFrame = 20;
    static constexpr float HitHoldFrames = 75;
    static constexpr float MissFrames = 120;
    static constexpr float CheckSpeed = 0.01f;
    static constexpr Vec3 CheckLift{0, 1, 0};
    static constexpr float CheckAhead = 0.5f;

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
        IsHit = false;
        Timer = 0;
        const Ref<PlayerBase> player = Player();
        player->FlickLevel = 1;
        if (ActParam->Shl.size() < 3)
            return;
        const Vec3 flick = player->FlickDir;
        const Quat facing = soul_break_acts::Facing(flick);

        Shl = ShlBase::CreateShl(ActParam->Shl.at(0)->ShlSetup, Vec3::Zero, Quat::Identity,
                                 ActParam->Shl.at(0)->IntParam, Unit)
                  .As<ShlSoulBreak>();
        Unit->TargetShl = Shl;
        Check = ShlBase::CreateShl(ActParam->Shl.at(1)->ShlSetup, Unit->Position, facing, {}, Unit);
        if (Check)
        {
            Check->CollisionManager->OnAttackResult.Add(this, &PlActSoulBreakShl::OnShlAttackResult);
            Check->Velocity = MathExt::GetAxisZ(facing) * CheckSpeed;
            Check->Rotation = facing;
            Check->Position = Unit->Position + CheckLift + flick * CheckAhead;
        }
        ShlSkillCtrl = ShlBase::CreateShl(ActParam->Shl.at(2)->ShlSetup, Unit->Position, facing, {}, Unit)
                           .As<ShlSkillCtrlSoulBreak>();
        if (!ShlSkillCtrl || !Shl)
            return;
        ShlSkillCtrl->ShlSoulBreak = Shl;
        player->SetShlSkillCtrl(ShlSkillCtrl, Fsm);
        Shl->ShlSoulBreakCheck = Check;
        Shl->ShlSkillCtrlSoulBreak = ShlSkillCtrl;
        VfxBall = VfxSystem::Instance()->Play(soul_break_acts::BallVfx, Unit->GetNode(), Unit->DeltaTimeCtrl);
        L_Weapon = VfxBall ? Character()->FindTransform("L_Weapon") : nullptr;
    }

    void Move() override
    {
        CharacterActBase::Move();
        ReleaseBall();
        switch (Rno)
        {
        case RNO::INIT:
            Rno = RNO::MOVE;
            Timer = 0;
            break;
        case RNO::MOVE:
            Timer += DeltaTime60;
            if (IsHit && Timer >= HitHoldFrames)
                Rno = RNO::END;
            else if (!IsHit && Timer >= MissFrames)
                Rno = RNO::ABORT;
            break;
        case RNO::END: EndAction(); break;
        case RNO::ABORT: AbortAction(); break;
        }
    }

    void Final() override
    {
        CharacterActBase::Final();
        if (Check && Check->CollisionManager)
            Check->CollisionManager->OnAttackResult.RemoveAll(this);
        if (!IsHit)
        {
            if (Shl)
                Shl->KillRequest();
            if (ShlSkillCtrl)
                ShlSkillCtrl->KillRequest();
        }
        soul_break_acts::StopBall(VfxBall);
    }

    /// The check's first touch on a character marks it; later touches change nothing.
    bool OnShlAttackResult(HitInfo& mine, HitInfo& other)
    {
        const Ref<CharacterBase> touched = other.Unit.As<CharacterBase>();
        if (IsHit || !touched || !Shl)
            return true;
        IsHit = true;
        Shl->StickCharacter = touched;
        Shl->StickPos = other.Position;
        Shl->StickRot = soul_break_acts::Facing(Player()->FlickDir);
        Shl->Shoot = true;
        return true;
    }

    RNO Rno = RNO::INIT;
    bool IsHit = false;
    Ref<ShlSoulBreak> Shl;
    Ref<ShlSkillCtrlSoulBreak> ShlSkillCtrl;
    float Timer = 0;
    VfxHandle VfxBall;
    Ref<engine::Node> L_Weapon;

private:
    Ref<ShlBase> Check;

    /// The ball leaves the hand at the release and flies on as the check's own light.
    void ReleaseBall()
    {
        if (!soul_break_acts::PlaceBall(VfxBall, L_Weapon))
            return;
        if (Character()->MotionFrame() < ReleaseFrame)
            return;
        if (Shl)
        {
            if (const VfxHandle thrown = VfxSystem::Instance()->Play(soul_break_acts::ThrownVfx, Shl->GetNode()))
                thrown->SetTransform(VfxBall->GetNode()->Position(), Quat::Identity, Vec3::One);
        }
        soul_break_acts::StopBall(VfxBall);
    }
};

/// The wait while the others act: the fencer may still be struck into a smash.
class PlActSoulBreakFootwork : public PlActFootworkBase
{
public:
    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        const bool result = PlActFootworkBase::OnAttackCheck(mine, other);
        if (CheckSmash(mine, other))
            ToSmash = true;
        return result;
    }
};

/// The burst: the fencer faces the marked one, and as its motion ends the controller has the mark strike.
class PlActSoulBreakExecute : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    static constexpr float HoldFrames = 120;
    static constexpr const char* CutInVoice = "pl0122_vo_btl_cutin_02";

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
        Timer = 0;
        const Ref<ShlSkillCtrlSoulBreak> controller = soul_break_acts::SelectedController(*Player());
        const Ref<CharacterBase> marked =
            controller && controller->ShlSoulBreak ? controller->ShlSoulBreak->StickCharacter : nullptr;
        Unit->SetTargetUnit(marked);
        if (marked)
            TurnToTarget(Ref<UnitBase>(marked), 1);
    }

    void Move() override
    {
        CharacterActBase::Move();
        switch (Rno)
        {
        case RNO::INIT:
            Rno = RNO::MOVE;
            Timer = 0;
            AudioSystem::Instance()->Play(CutInVoice);
            break;
        case RNO::MOVE:
            if (!Character()->IsMotionEnd())
                break;
            Rno = RNO::END;
            if (const Ref<ShlSkillCtrlSoulBreak> controller = soul_break_acts::SelectedController(*Player()))
                controller->Attack();
            Timer = 0;
            break;
        case RNO::END:
            Timer += DeltaTime60;
            if (Timer >= HoldFrames)
                EndAction();
            break;
        }
    }

    RNO Rno = RNO::INIT;
    float Timer = 0;
};

/// The fencer's own strike on the marked one, which it alone can take; missed or guarded, the mark is lost.
class PlActSoulBreakAttack : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        if (const Ref<ShlSoulBreak> mark = Unit->TargetShl.As<ShlSoulBreak>(); mark && mark->StickCharacter)
        {
            auto& exclusive = Unit->CollisionManager->ExclusiveList;
            if (std::ranges::find(exclusive, Ref<UnitBase>(mark->StickCharacter)) == exclusive.end())
                exclusive.push_back(mark->StickCharacter);
        }
        IsHit = IsGuarded = false;
    }

    bool OnAttackResult(HitInfo& mine, HitInfo& other) override
    {
        IsHit = true;
        return CharacterActBase::OnAttackResult(mine, other);
    }

    bool OnGuarded(HitInfo& mine, HitInfo& other) override
    {
        IsGuarded = true;
        return CharacterActBase::OnGuarded(mine, other);
    }

    void Move() override
    {
        CharacterActBase::Move();
        if (!Character()->IsMotionEnd())
            return;
        if (IsHit && !IsGuarded)
            EndAction();
        else
            AbortAction();
    }

    void Final() override
    {
        CharacterActBase::Final();
        Unit->CollisionManager->ExclusiveList.clear();
        if (IsHit && !IsGuarded)
            return;
        const Ref<PlayerBase> player = Player();
        const int slot = player->ConvertSkillIdToIndex(SkillInfo::SOUL_BREAK, player->SelectedSkillLevel);
        if (slot < 0 || slot >= std::ssize(player->ShlSkillCtrlList))
            return;
        const Ref<ShlSkillCtrlSoulBreak> controller = player->ShlSkillCtrlList.at(slot).As<ShlSkillCtrlSoulBreak>();
        if (controller && controller->ShlSoulBreak)
        {
            controller->ShlSoulBreak->StickCharacter = nullptr;
            controller->ShlSoulBreak->KillRequest();
        }
    }

    bool IsHit = false;
    bool IsGuarded = false;
};

REFLECT(PlActSkillStandbySkill1017, PlActSkillStandby);
REFLECT(PlActSoulBreakShl, CharacterActBase);
REFLECT(PlActSoulBreakFootwork, PlActFootworkBase);
REFLECT(PlActSoulBreakExecute, CharacterActBase);
REFLECT(PlActSoulBreakAttack, CharacterActBase);
