/*
 * Runs the swap shell with one act class for two states, told apart by the name of the state
 * machine's current state. In flight the launch velocity is put aside until the thief's motion
 * reaches a set frame; on a hit a small step counter turns pushing off, exchanges the two
 * positions once and waits for the closing frame. The thief's effect passes from one state to the
 * other through the shell.
 */
#include "battle/shell/thief/ShlIrekae.h"

#include "battle/character/CharacterBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/thief/ShlBeholdan.h"
#include "core/fsm/Fsm.h"

REFLECT(ShlIrekae, ShlBase);

namespace shl_irekae
{
/// The scale of a swap effect on a character's model.
Vec3 ScaleOn(const UnitBase& unit)
{
    // A unit that is no character, or a character with no model setup, gets an effect of scale 1.
    const auto* character = dynamic_cast<const CharacterBase*>(&unit);
    const Shared<CharacterModelSetup> model = character ? character->CharacterModelSetup() : nullptr;
    return Vec3::One * (model ? model->IrekaeScale : 1);
}
} // namespace shl_irekae

/// The swap shell's flight and exchange, by the name of its state: held until the thief's throw lets go, then flown;
/// on a hit, the thief and the unit change places at a set frame of the thief's motion, with pushing off meanwhile.
class ShlActIrekae : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    static constexpr const char* STATE_MOVE = "Move";
    static constexpr const char* STATE_HIT = "Hit";
    static constexpr float LaunchFrame = 20;
    static constexpr float SwapFrame = 84;
    static constexpr float EndFrame = 94;

    RNO Rno = RNO::INIT;
    VfxHandle efcPl;
    VfxHandle efcEm;
    Ref<UnitBase> hitUnit;
    Vec3 v0;

    void Init() override
    {
        ShlActBase::Init();
        const Ref<ShlIrekae> shell = Shl().As<ShlIrekae>();
        const Ref<CharacterBase> thief = shell ? shell->ParentUnit.As<CharacterBase>() : nullptr;
        if (!shell || !thief)
            return;
        if (IsIn(STATE_MOVE))
        {
            efcPl = VfxSystem::Instance()->Play("efp_swap_01", thief->GetNode(), thief->DeltaTimeCtrl);
            if (efcPl)
            {
                efcPl->GetNode()->SetPosition(UnitUtil::ToDispPosition(thief->Position));
                efcPl->ScaleOffset = shl_irekae::ScaleOn(*thief);
            }
            // The velocity is saved before it is cleared; the other way round, MoveMove would have
            // nothing but zero to give back.
            v0 = shell->Velocity;
            shell->Velocity = Vec3::Zero;
            shell->VfxPl = efcPl;
            Rno = RNO::INIT;
        }
        else if (IsIn(STATE_HIT))
        {
            // Takes up the effect that the flight stored, so that Swap can move it to the thief's
            // new place.
            efcPl = shell->VfxPl;
        }
    }

    void Move() override
    {
        ShlActBase::Move();
        const Ref<ShlIrekae> shell = Shl().As<ShlIrekae>();
        const Ref<CharacterBase> thief = shell ? shell->ParentUnit.As<CharacterBase>() : nullptr;
        if (!shell || !thief)
            return;
        if (IsIn(STATE_MOVE))
            MoveMove(*shell, *thief);
        else if (IsIn(STATE_HIT))
        {
            // The thief's companion eye changes places like a character.
            if (shell->HitUnit.As<CharacterBase>() || shell->HitUnit.As<ShlBeholdan>())
                HitMove(*shell, *thief);
            else
                EndAction();
        }
    }

    void Final() override
    {
        ShlActBase::Final();
        // The flag is cleared whichever state ends, and not right after the swap, so pushing stays
        // off until the exchange act is over.
        GameMain::Instance()->GameMainFlag &= ~GameMain::NO_PUSH;
    }

private:
    bool IsIn(const char* state) const { return Fsm && Fsm->CurrentState().Name == state; }

    void MoveMove(ShlIrekae& shell, const CharacterBase& thief) const
    {
        // From frame 20 on this happens at every move, so v0 replaces whatever changed the shell's
        // velocity in between.
        if (thief.MotionFrame() >= LaunchFrame)
            shell.Velocity = v0;
    }

    void HitMove(ShlIrekae& shell, CharacterBase& thief)
    {
        // Each call takes one step at most, so pushing is off before the units change places. If
        // the motion already stands at frame 96, the first call sets the flag, the second swaps
        // and the third ends the act.
        switch (Rno)
        {
        case RNO::INIT:
            Rno = RNO::MOVE;
            GameMain::Instance()->GameMainFlag |= GameMain::NO_PUSH;
            break;
        case RNO::MOVE:
            if (thief.MotionFrame() < SwapFrame)
                break;
            hitUnit = shell.HitUnit;
            // If the unit is gone by the swap frame, nobody moves, but the act still goes on to
            // its end.
            if (hitUnit)
                Swap(shell, thief);
            Rno = RNO::END;
            break;
        case RNO::END:
            if (thief.MotionFrame() >= EndFrame)
                EndAction();
            break;
        }
    }

    void Swap(ShlIrekae& shell, CharacterBase& thief)
    {
        const Vec3 theirs = hitUnit->Position;
        hitUnit->Position = thief.Position;
        hitUnit->DispPosition = thief.DispPosition;
        thief.Position = theirs;
        // Worked out afresh from the saved position, because the unit's own display position was
        // overwritten just above.
        thief.DispPosition = UnitUtil::ToDispPosition(theirs);
        shell.Position = hitUnit->Position;
        shell.DispPosition = hitUnit->DispPosition;
        efcEm = VfxSystem::Instance()->Play("efp_swap_02", hitUnit->GetNode(), thief.DeltaTimeCtrl);
        if (efcEm)
        {
            efcEm->ScaleOffset = shl_irekae::ScaleOn(*hitUnit);
            efcEm->GetNode()->SetPosition(UnitUtil::ToDispPosition(hitUnit->Position));
        }
        // Init placed this effect where the thief stood then, so it has to be moved after him.
        if (efcPl)
            efcPl->GetNode()->SetPosition(UnitUtil::ToDispPosition(thief.Position));
    }
};

REFLECT(ShlActIrekae, ShlActBase);
