/*
 * Carries a thrown bomb along a curve and hands it over at the end. The move act fixes the whole
 * path in Init and creates the real bomb there, parking it in the thrower's BOMB_RESERVE list.
 * Move then only advances a timer along the path, and Land fetches a bomb from that list and
 * attaches it to the target. The flying shell and the bomb are thus separate units, linked only
 * through the thrower's reserve.
 */
#include "battle/shell/thief/ShlThrowingBomb.h"

#include "battle/character/CharacterBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/framework/ShlList.h"
#include "battle/shell/thief/ShlBomb.h"
#include "core/math/MathExt.h"

REFLECT(ShlThrowingBomb, ShlBase);

namespace shl_throwing_bomb
{
ShlList* Reserve(UnitBase* thrower)
{
    // BOMB_RESERVE is an index, so the thrower needs at least one list more than its value.
    if (!thrower || static_cast<int>(thrower->AttachedShlList.size()) <= ShlList::BOMB_RESERVE)
        return nullptr;
    return &thrower->AttachedShlList[ShlList::BOMB_RESERVE];
}

/// The point at `t` of the quadratic curve from `p1` to `p3` whose control point is `p2`.
Vec3 culcBezie(Vec3 p1, Vec3 p2, Vec3 p3, float t)
{
    return p1 + (p2 - p1) * (2 * t) + (p3 - p2 * 2 + p1) * (t * t);
}
} // namespace shl_throwing_bomb

/// Flies the arc, `float0` frames long, and sticks its bomb on the target at the end.
class ShlActThrowingBombMove : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    RNO Rno = RNO::INIT;
    int num = 0;
    float PeakHeight = 5;
    Vec3 startPos;
    Vec3 peakPos;
    Vec3 endPos;
    float Timer = 0;

    void Init() override
    {
        ShlActBase::Init();
        const Ref<ShlBase> shell = Shl();
        const Ref<PlayerBase> active = GameMain::Instance()->ActivePlayer();
        // The throw starts at the active player, and at the shell's own place only when there is
        // none.
        startPos = active ? active->Position : shell->Position;
        const Ref<UnitBase> target = shell->TargetUnit();
        const Ref<engine::Node> head = target ? target->FindTransform("Head") : nullptr;
        // The head's node gives a display position, which is converted to the game's coordinates;
        // a target without a head is hit at its own position. With no target the bomb flies 5
        // units ahead.
        if (head)
            endPos = UnitUtil::FromDispPosition(head->Position());
        else if (target)
            endPos = target->Position;
        else
            endPos =
                startPos + MathExt::GetAxisZ(shell->ParentUnit ? shell->ParentUnit->Rotation : shell->Rotation) * 5;
        // This is the curve's control point, which the bomb never reaches. From height 0 to an end
        // at height 2 it lies at 7, and halfway the bomb is at 4.
        peakPos = {(startPos.x + endPos.x) / 2, PeakHeight + endPos.y, (startPos.z + endPos.z) / 2};
        Rno = RNO::INIT;
        SpawnBomb(*shell);
    }

    void Move() override
    {
        ShlActBase::Move();
        const Ref<ShlBase> shell = Shl();
        switch (Rno)
        {
        case RNO::INIT:
            Rno = RNO::MOVE;
            Timer = 0;
            break;
        case RNO::MOVE: {
            const float flight = ActParam->float0;
            if (Timer <= flight)
                shell->Position =
                    shl_throwing_bomb::culcBezie(startPos, peakPos, endPos, flight > 0 ? Timer / flight : 1);
            Timer += Unit->DeltaTime60();
            if (Timer > flight)
            {
                Rno = RNO::END;
                // The last time step can jump past the end of the curve, so the shell is set
                // exactly on the end point. Landing follows on the next Move.
                shell->Position = endPos;
            }
            break;
        }
        case RNO::END:
            Land(*shell);
            EndAction();
            break;
        }
    }

private:
    /// The bomb waits in the thrower's reserve until the throw lands.
    void SpawnBomb(ShlBase& shell) const
    {
        if (ActParam->Shl.empty() || !ActParam->Shl.front())
            return;
        const ShlSequence& entry = *ActParam->Shl.front();
        // A parent that is not a character is not passed on, and the bomb then finds no reserve to
        // wait in.
        const Ref<UnitBase> thrower = shell.ParentUnit.As<CharacterBase>() ? shell.ParentUnit : nullptr;
        const Ref<ShlBase> bomb =
            ShlBase::CreateShl(entry.ShlSetup, Vec3::Zero, Quat::Identity, entry.IntParam, thrower);
        if (!bomb.As<ShlBomb>())
            return;
        bomb->Level = shell.Level;
        if (ShlList* reserve = shl_throwing_bomb::Reserve(thrower.Get()))
            reserve->Add(bomb);
    }

    void Land(ShlBase& shell) const
    {
        const Ref<UnitBase> target = shell.TargetUnit();
        ShlList* reserve = shl_throwing_bomb::Reserve(shell.ParentUnit.Get());
        if (!target || !reserve || shell.IntParam.empty())
            return;
        // The bomb is looked up by its place in the reserve, taken from the shell's first int
        // parameter, and not by a reference kept from SpawnBomb. The parameter must therefore
        // agree with the order of that list.
        const int index = shell.IntParam.front();
        if (index < 0 || index >= reserve->Count())
            return;
        if (const Ref<ShlBomb> bomb = reserve->list[index].As<ShlBomb>())
            bomb->ActAttach(target);
    }
};

/// The landing, for the flow's own effects.
class ShlActThrowingBombHit : public ShlActBase
{
};

REFLECT(ShlActThrowingBombMove, ShlActBase);
REFLECT(ShlActThrowingBombHit, ShlActBase);
