// Daigourei: the knight calls its allies to its side, and each of them rushes there and strikes.

#include "battle/character/CharacterActBase.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/player/skill/AllyRush.h"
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
class PlActDaigoureiDash : public PlActAllyRush
{
public:
    void Move() override
    {
        PlActAllyRush::Move();
        switch (Rno)
        {
        case RNO::INIT: Launch(daigourei_acts::RushFrames); break;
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
        FollowWithTrail();
    }

private:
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
};

REFLECT(PlActDaigourei, CharacterActBase);
REFLECT(PlActDaigoureiDash, CharacterActBase, FIELDS(Timer));
