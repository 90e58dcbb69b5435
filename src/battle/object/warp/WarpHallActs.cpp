/*
 * Runs the halls' opening, transfer and closing. A valid contact places the hero on the entrance,
 * freezes the battle and raises WaitStop; Move then counts the pause, places the hero on the
 * chosen exit with a second freeze, and closes the hall. The linked halls are closed through
 * ToWait in the same contact, so one passage uses up the whole network until the turn is left.
 */
#include "battle/character/DeltaTimeCtrl.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/framework/GameMain.h"
#include "battle/object/framework/OmActBase.h"
#include "battle/object/warp/OmWarpHall.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "core/audio/AudioSystem.h"
#include "core/fsm/Fsm.h"
#include "engine/math/Random.h"

/// Lights the hall when it appears.
class OmActWarpHallInit : public OmActBase
{
public:
    void Init() override
    {
        OmActBase::Init();
        m_Om = Unit.As<OmWarpHall>();
    }

    void Move() override
    {
        OmActBase::Move();
        if (m_Om)
            m_Om->StartVfxWarpHall(ActParam->ActionVfx.at(0)->VfxName);
        EndAction();
    }

private:
    Ref<OmWarpHall> m_Om;
};
REFLECT(OmActWarpHallInit, OmActBase);

/// The open hall: takes a hero in, holds the battle still and lets the hero out elsewhere.
class OmActWarpHallActive : public OmActBase
{
public:
    void Init() override
    {
        OmActBase::Init();
        m_RNo = R_NO::INIT;
        m_Om = Unit.As<OmWarpHall>();
        m_fFrameCount = 0;
    }

    void Move() override
    {
        OmActBase::Move();
        switch (m_RNo)
        {
        case R_NO::INIT: Open(); break;
        case R_NO::LOOP:
            // WaitStop is tested first, so a hall with a passenger finishes the transfer even if
            // ToWait has been raised as well.
            if (Fsm->GetBoolParameter("WaitStop"))
                m_RNo = R_NO::WAIT_STOP;
            else if (Fsm->GetBoolParameter("ToWait"))
                m_RNo = R_NO::TO_WAIT;
            break;
        case R_NO::WAIT_STOP:
            // The hall's own clock is paused with everybody else's.
            m_fFrameCount += GameMain::DeltaTime60();
            // At one frame per Move, 30 isn't yet enough and the hero is let out on the 31st.
            if (m_fFrameCount > MAX_STOP_FRAME)
                LetOut();
            break;
        case R_NO::TO_WAIT: Close(); break;
        case R_NO::END: break;
        }
    }

    // Every refusal comes before the first change, so a hall that is used up, not being entered or
    // without a partner leaves hero and battle untouched.
    bool OnAttackCheck(HitInfo& /*mine*/, HitInfo& other) override
    {
        if (!m_Om->GetIsUseable() || !IsEntering(other.Unit.As<PlayerBase>()))
            return false;
        const auto exits = LinkedHalls();
        if (exits.empty())
            return false;

        // Has to be set before HoldAt, which moves this unit.
        m_WarpUnit = other.Unit;
        m_ToWarp = exits[Unit->RandomExt.Range(0, static_cast<int>(exits.size()) - 1)];
        HoldAt(m_Om);
        m_Om->SetIsUseableFalse();
        // Closes all the linked halls, not just the chosen exit. This hall is only marked as used,
        // since it still has to go through WAIT_STOP.
        for (const auto& hall : exits)
            hall->SetStateToWait();
        Fsm->SetParameter("WaitStop", true);
        return true;
    }

private:
    enum class R_NO
    {
        INIT,
        LOOP,
        WAIT_STOP,
        TO_WAIT,
        END,
    };

    using Line = UnitManager::MOVE_LINE;
    // The lines that HoldAt freezes; units on a line not listed here would go on moving during a
    // warp.
    static constexpr std::array m_Movelines{
        Line::ENEMY,  Line::ENEMY_SHELL,  Line::ENEMY_SHELL_SUB,  Line::ENEMY_SHELL_SUB2,
        Line::PLAYER, Line::PLAYER_SHELL, Line::PLAYER_SHELL_SUB, Line::PLAYER_SHELL_SUB2,
        Line::NPC,    Line::NPC_SHELL,    Line::NPC_SHELL_SUB,    Line::NPC_SHELL_SUB2,
        Line::OM,     Line::OM_SHELL,     Line::OM_SHELL_SUB,     Line::OM_SHELL_SUB2,
    };
    static constexpr size_t VFX_ID_COVER = 0;
    static constexpr size_t VFX_ID_WARPHALL = 1;
    static constexpr float MAX_STOP_FRAME = 30;

    void Open()
    {
        // The effect may already be burning, lit by OmActWarpHallInit. After Close has stopped it,
        // the next opening lights it again with cover and sound.
        if (!m_Om->IsEnableVfxWarpHall())
        {
            m_Om->StartVfxWarpHall(ActParam->ActionVfx.at(VFX_ID_WARPHALL)->VfxName);
            PlayCover();
            AudioSystem::Instance()->Play("cast_gimmick_02");
        }
        // Both are reset before LOOP reads them, or a value left from the last passage would close
        // the hall at once.
        Fsm->SetParameter("ToWait", false);
        Fsm->SetParameter("WaitStop", false);
        m_RNo = R_NO::LOOP;
    }

    void LetOut()
    {
        // Either unit may have gone during the pause; the hall then closes without a second
        // freeze.
        if (m_WarpUnit && m_ToWarp)
            HoldAt(m_ToWarp);
        m_RNo = R_NO::TO_WAIT;
    }

    void Close()
    {
        m_Om->StopVfxWarpHall();
        PlayCover();
        EndAction();
        m_RNo = R_NO::END;
    }

    void PlayCover() const
    {
        VfxSystem::Instance()->Play(ActParam->ActionVfx.at(VFX_ID_COVER)->VfxName, Unit->GetNode()->Position());
    }

    // The hero must be in an action and have come closer since the last position; equal distances
    // don't count, so standing still on a hall is no entry.
    bool IsEntering(Ref<PlayerBase> hero) const
    {
        return hero && hero->ActionType() != ActionParam::ACTION_TYPE::NONE &&
               engine::Distance(hero->OldPosition, Unit->Position) > engine::Distance(hero->Position, Unit->Position);
    }

    std::vector<Ref<OmWarpHall>> LinkedHalls() const
    {
        std::vector<Ref<OmWarpHall>> halls;
        for (const auto& object : GameMain::Instance()->Oms())
        {
            const auto hall = object.As<OmWarpHall>();
            if (hall && hall != m_Om && hall->GetWarpHallID() == m_Om->GetWarpHallID())
                halls.push_back(hall);
        }
        return halls;
    }

    /// Puts the passenger on a hall and pauses the battle.
    void HoldAt(Ref<UnitBase> hall) const
    {
        // The displayed pose follows by the unit's own clock, which is about to stop.
        m_WarpUnit->Position = m_WarpUnit->DispPosition = hall->Position;
        for (const Line line : m_Movelines)
        {
            for (const auto& unit : UnitManager::Instance()->UnitsOf(line))
            {
                // The freeze lasts as long as WAIT_STOP counts, and it hits the hall's own clock
                // too, as OM is among the lines.
                if (unit && unit->DeltaTimeCtrl)
                    unit->DeltaTimeCtrl->SetSpeed(0, MAX_STOP_FRAME, /*ignoreMasterDeltaTime=*/true);
            }
        }
        VfxSystem::Instance()->Play("efp_wnd01_36", hall->GetNode()->Position());
        AudioSystem::Instance()->Play("cast_shoot_11");
    }

    R_NO m_RNo = R_NO::INIT;
    Ref<OmWarpHall> m_Om;
    Ref<UnitBase> m_WarpUnit;
    Ref<UnitBase> m_ToWarp;
    float m_fFrameCount = 0;
};
REFLECT(OmActWarpHallActive, OmActBase);
