// Daigourei: the knight calls its allies to its side, and each of them rushes there and strikes.

#include "battle/character/CharacterActBase.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlClip.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"

namespace daigourei_acts
{
/// The rush to the rally point takes exactly this long, and so does the stance that follows.
constexpr float RushFrames = 30;
} // namespace daigourei_acts

/// The command: the party cannot be smashed while it gathers, and each ally gets one of the state's shells.
class PlActDaigourei : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        PlList.clear();
        const Ref<PlayerBase> knight = Player();
        for (const Ref<UnitBase>& unit : Unit->FriendUnits())
        {
            const auto member = unit.As<PlayerBase>();
            if (!member)
                continue;
            member->PlayerFlag |= PlayerBase::NO_SMASH;
            if (member != knight)
                PlList.push_back(member);
        }
        Commander = knight;
        if (knight)
            knight->OnMyTurnLeave.Add(this, &PlActDaigourei::OnKnightTurnLeave);
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        CharacterActBase::OnCreateShl(clips);
        for (const auto& clip : clips)
        {
            const Ref<ShlBase> shell = clip->ShlBase;
            if (!shell || shell->IntParam.empty())
                continue;
            const int index = shell->IntParam.front();
            if (index < 0 || static_cast<size_t>(index) >= PlList.size())
                continue;
            const Ref<PlayerBase>& ally = PlList[static_cast<size_t>(index)];
            if (!ally)
                continue;
            shell->Position = ally->Position;
            shell->CollisionManager->ExclusiveList.push_back(ally);
            shell->SetTargetUnit(ally);
            shell->TargetPos = ally->Position;
        }
    }

    // The knight's own mark stays while its allies rush, until its turn is over.
    void Final() override
    {
        CharacterActBase::Final();
        for (const Ref<PlayerBase>& ally : PlList)
        {
            if (ally)
                ally->PlayerFlag &= ~PlayerBase::NO_SMASH;
        }
    }

    std::vector<Ref<PlayerBase>> PlList;

private:
    void OnKnightTurnLeave()
    {
        if (const Ref<PlayerBase> knight = std::exchange(Commander, nullptr))
        {
            knight->PlayerFlag &= ~PlayerBase::NO_SMASH;
            knight->OnMyTurnLeave.RemoveAll(this);
        }
    }

    Ref<PlayerBase> Commander;
};

/// The ally's rush to its rally point; it then turns to the knight and attacks.
class PlActDaigoureiDash : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        START,
        MOVE,
        END,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
        Timer = 0;
        efc =
            VfxSystem::Instance()->Play("efp_goreirush_00", Vec3::Zero, Quat::Identity, Vec3::One, Unit->DeltaTimeCtrl);
        v0 = Vec3::Zero;
    }

    void Move() override
    {
        CharacterActBase::Move();
        switch (Rno)
        {
        case RNO::INIT: Launch(); break;
        case RNO::START:
            if (Character()->IsMotionEnd())
            {
                Character()->SetMotion(ActParam->Motion1.Motion.MotionName, 0, -1, ActParam->Motion1.CollisionSequence);
                Timer = daigourei_acts::RushFrames;
                Rno = RNO::MOVE;
            }
            break;
        case RNO::MOVE:
            Timer -= DeltaTime60;
            if (Timer <= 0)
                Strike();
            break;
        case RNO::END:
            if (Character()->IsMotionEnd())
                EndAction();
            break;
        }
        FollowWithEffect();
    }

    void Final() override
    {
        CharacterActBase::Final();
        std::exchange(efc, nullptr)->Stop();
    }

    RNO Rno = RNO::INIT;
    float Timer = 0;
    VfxHandle efc;
    Vec3 v0;

private:
    /// A speed that friction brings to rest exactly at the rally point when the rush is over.
    void Launch()
    {
        Rno = RNO::START;
        const Vec3 toTarget = Unit->TargetPos - Unit->Position;
        const float distance = toTarget.Length();
        Unit->Velocity = toTarget.Normalized() * (2 * distance / daigourei_acts::RushFrames);
        Unit->Friction = 2 * distance / (daigourei_acts::RushFrames * daigourei_acts::RushFrames);
    }

    void Strike()
    {
        Rno = RNO::END;
        if (const Ref<UnitBase> knight = Unit->TargetUnit())
        {
            Vec3 facing = knight->Position - Unit->Position;
            facing.y = 0;
            if (facing.Length() > 0)
                Unit->Rotation = SorvaneLibrary::MathExt::LookAtYZ(Quat::Identity, Vec3::Up, facing.Normalized());
        }
        Character()->SetMotion(ActParam->Motion2.Motion.MotionName, 0, -1, ActParam->Motion1.CollisionSequence);
        if (Fsm && Fsm->IsBoolParameterExist("ToAttack"))
            Fsm->SetParameter("ToAttack", true);
    }

    // The effect keeps pointing the way the rush set off, whichever way the ally faces afterwards.
    void FollowWithEffect()
    {
        if (v0 == Vec3::Zero)
            v0 = Unit->Velocity;
        if (!efc)
            return;
        efc->GetNode()->SetPosition(UnitUtil::ToDispPosition(Unit->Position));
        efc->GetNode()->SetRotation(
            UnitUtil::ToDispRotation(SorvaneLibrary::MathExt::LookAtYZ(Quat::Identity, Vec3::Up, v0.Normalized()), 1));
    }
};

REFLECT(PlActDaigourei, CharacterActBase);
REFLECT(PlActDaigoureiDash, CharacterActBase, FIELDS(Timer));
