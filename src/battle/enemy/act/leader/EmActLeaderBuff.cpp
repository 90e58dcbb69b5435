/*
 * Two acts that play at a speed drawn from EmActFootworkBase and put it back to 1 when they end.
 * The leader's act also gives its buff once, after a delay, and sends a shell to each follower on
 * its list. It measures the head's place in Init, for OnCreateVfx to place the buff effect by.
 */
#include "battle/character/CharacterActBase.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/enemy/act/turn/EmActFootworkBase.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/enemy/framework/EnemySetup.h"
#include "battle/framework/UnitBase.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlSequence.h"

/// A leader rallies its followers: after `float0` frames it gives its buff and throws each the state's first shell.
class EmActLeaderBuff : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        const auto head = Unit->FindTransform("Head");
        const auto root = Unit->FindTransform("Root");
        // The head's offset from the root as the act starts; zero if the model lacks either joint,
        // which leaves just the model's own HeadAttachOffset.
        HeadPos = head && root ? head->Position() - root->Position() : Vec3::Zero;
        Unit->MotionCtrl->MotionSpeed = EmActFootworkBase::DrawMotionSpeed(*Unit);
        Timer = 0;
        _HasBuffed = false;
    }

    void Move() override
    {
        CharacterActBase::Move();
        Timer += DeltaTime60;
        // The time has to be tested first: the exchange sets the flag whenever it runs, so the
        // other order would use up the buff in the first Move. With float0 at 0 the buff comes in
        // that first Move.
        if (Timer >= ActParam->float0 && !std::exchange(_HasBuffed, true))
            BuffFollowers();
    }

    void Final() override
    {
        // The speed belongs to the unit and not to the act, so it would stay changed for the next
        // one.
        Unit->MotionCtrl->MotionSpeed = 1;
        CharacterActBase::Final();
    }

    void OnCreateVfx(const VfxClipList& clips) override
    {
        CharacterActBase::OnCreateVfx(clips);
        for (const auto& clip : clips)
        {
            // Only the effect with this name is moved to the head; the other clips keep their
            // places.
            if (clip->VfxObject->GetNode()->Name == "efp_leaderbuff_00")
                clip->VfxObject->PositionOffset = Enemy()->CharacterModelSetup()->HeadAttachOffset + HeadPos;
        }
    }

private:
    void BuffFollowers() const
    {
        const auto leader = Enemy();
        leader->LeaderBuffManager->AddBuffFollower(leader->EnemySetup()->LeaderBuff);
        // The buff is already given by now, so a state without a shell loses only the throw.
        if (ActParam->Shl.empty())
            return;
        for (const auto& follower : leader->LeaderBuffManager->FollowerList)
        {
            // All the shells start at the leader's own position and facing, and differ only in
            // their target. If no shell is made, that follower is passed over and the rest still
            // get theirs.
            if (const auto ball =
                    ShlBase::CreateShl(ActParam->Shl.front()->ShlSetup, leader->Position, leader->Rotation, {}, leader))
                ball->SetTargetUnit(follower);
        }
    }

    Vec3 HeadPos;
    float Timer = 0;
    bool _HasBuffed = false;
};

/// A follower's cheer when its leader's ball arrives.
class EmActLeaderBuffed : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        Unit->MotionCtrl->MotionSpeed = EmActFootworkBase::DrawMotionSpeed(*Unit);
    }

    void Final() override
    {
        Unit->MotionCtrl->MotionSpeed = 1;
        CharacterActBase::Final();
    }
};

REFLECT(EmActLeaderBuff, CharacterActBase);
REFLECT(EmActLeaderBuffed, CharacterActBase);
