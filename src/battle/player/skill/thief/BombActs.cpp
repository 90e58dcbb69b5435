// Bomb: the thief dashes into enemies and sticks a bomb on the first one ahead, jumps off and, with bombs left, dashes
// again. What a bomb does once it sits on its carrier is the bomb shell's business.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/object/framework/OmBase.h"
#include "battle/player/act/move/PlActMoveBase.h"
#include "battle/player/act/skill/SkillFlowActs.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/shell/framework/ShlSequence.h"
#include "battle/shell/thief/ShlBomb.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"

namespace bomb_acts
{
constexpr int BOMB_LEGE1 = 70001; ///< The legendary passive: three bombs instead of one.
constexpr const char* AttackCountParameter = "AttackCount";

ShlList* Reserve(UnitBase& thief)
{
    if (static_cast<int>(thief.AttachedShlList.size()) <= ShlList::BOMB_RESERVE)
        return nullptr;
    return &thief.AttachedShlList[ShlList::BOMB_RESERVE];
}
} // namespace bomb_acts

/// One dash of the skill: the first character met ahead gets a bomb, after which the dash hurts nobody.
class PlActMoveBomber : public PlActMove
{
public:
    float InputLevel = 0;
    int attackCount = 0; ///< Bombs to place, this dash's included.

    void Init() override
    {
        PlActMove::Init();
        Player()->SmokeOn = false;
        InputLevel = 0;
        attackCount = Fsm->GetIntParameter(bomb_acts::AttackCountParameter);
        InitBombShl();
    }

    /// Fills the reserve at the first dash of a use; later dashes find it filled.
    void InitBombShl()
    {
        ShlList* reserve = bomb_acts::Reserve(*Unit);
        if (!reserve || reserve->Count() > 0)
            return;
        if (Fsm->IsIntParameterExist(bomb_acts::AttackCountParameter))
            Fsm->SetParameter(bomb_acts::AttackCountParameter, 0);
        attackCount = Player()->HasPassiveId(bomb_acts::BOMB_LEGE1) ? 3 : 1;
        if (ActParam->Shl.empty() || !ActParam->Shl.front())
            return;
        const ShlSequence& entry = *ActParam->Shl.front();
        const Shared<::SkillParam> skill = Player()->GetSkillParam();
        for (int bomb = 0; bomb < attackCount; ++bomb)
        {
            const Ref<ShlBase> shell =
                ShlBase::CreateShl(entry.ShlSetup, Vec3::Zero, Quat::Identity, entry.IntParam, Unit);
            if (!shell)
                continue;
            shell->Level = skill ? skill->SkillLevel : 1;
            reserve->Add(shell);
        }
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        PlActMove::OnAttack(mine, other);
        if (Rno == RNO::EXIT)
            return false;
        const Ref<UnitBase> target = other.Unit;
        const Vec3 forward = MathExt::GetAxisZ(Unit->Rotation);
        if (target && engine::Dot(forward, target->Position - Unit->Position) < 0)
        {
            RearmHits();
            return false;
        }
        if (!target)
            return true;
        if (target.As<CharacterBase>())
        {
            Rno = RNO::EXIT;
            ShlList* reserve = bomb_acts::Reserve(*Unit);
            const int index = attackCount - 1;
            if (reserve && index >= 0 && index < reserve->Count())
            {
                if (const Ref<ShlBomb> bomb = reserve->list[index].As<ShlBomb>())
                    bomb->ActAttach(target);
            }
            Fsm->SetParameter("ToAttack", true);
            Fsm->SetParameter(bomb_acts::AttackCountParameter, attackCount - 1);
            return true;
        }
        if (target.As<OmBase>())
            RearmHits();
        return true;
    }

    // The sensor of the plain move would raise "ToAttack" at any contact; here only a placed bomb does.
    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override { return PlActMoveBase::OnAttackCheck(mine, other); }

protected:
    void Launch() override
    {
        MoveInit();
        if (ActParam->int0 >= 1)
            Unit->Velocity = MathExt::GetAxisZ(Unit->Rotation) * Unit->Velocity.Length();
    }

private:
    /// Lets later contacts count again, after a contact that did not.
    void RearmHits()
    {
        CollisionManager& collision = *Unit->CollisionManager;
        const Shared<CollisionSequence> sequence =
            ActParam->Motion0.CollisionSequence ? ActParam->Motion0.CollisionSequence : collision.CollisionSequence;
        collision.SetCollisionSequence(sequence, 0, CollisionManager::UID_OVERRIDE::DEFAULT, /*clearShapes=*/true);
    }
};

/// The jump off the carrier; with bombs left it ends at its frame, for the flow to dash again.
class PlActBomber : public CharacterActBase
{
public:
    int attackCount = 0;
    float limitFrame = 0;

    void Init() override
    {
        CharacterActBase::Init();
        attackCount = Fsm->GetIntParameter(bomb_acts::AttackCountParameter);
        limitFrame = ActParam->float0;
    }

    void Move() override
    {
        CharacterActBase::Move();
        if (attackCount >= 1 && Character()->MotionFrame() > limitFrame)
            EndAction();
    }
};

/// The end of the skill: the bombs that were never placed are taken back.
class PlActBomburEnd : public PlActSubFsmEnd
{
public:
    void Final() override
    {
        PlActSubFsmEnd::Final();
        ShlList* reserve = bomb_acts::Reserve(*Unit);
        if (!reserve)
            return;
        for (const Ref<ShlBase>& shell : std::vector<Ref<ShlBase>>(reserve->list))
        {
            const Ref<ShlBomb> bomb = shell.As<ShlBomb>();
            if (!bomb || bomb->AttachUnit)
                continue;
            bomb->ActKill();
            bomb->KillRequest();
        }
    }
};

REFLECT(PlActMoveBomber, PlActMove);
REFLECT(PlActBomber, CharacterActBase);
REFLECT(PlActBomburEnd, PlActSubFsmEnd);
