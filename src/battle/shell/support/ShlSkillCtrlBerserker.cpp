// The controller that holds Berserker's rage over the turns in which its character keeps landing blows.

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/player/skill/warrior/WarriorBuffActs.h"
#include "battle/shell/support/ShlSkillCtrl.h"

/// Each own turn that lands a blow moves the rage one step on; a turn without one, or the last step, ends it.
class ShlSkillCtrlBerserker : public ShlSkillCtrl
{
public:
    void Init() override
    {
        ShlSkillCtrl::Init();
        Step = 0;
        HasLanded = false;
        IsCastTurn = true;
        const Ref<PlayerBase> player = Player();
        Param = player ? player->GetSkillAdjustParam<BerserkerAdjustParam>(SkillId, SkillLevel) : nullptr;
        if (const Ref<CharacterBase> owner = Character())
            owner->CollisionManager->OnAttackResult.Add(this, &ShlSkillCtrlBerserker::OnOwnerAttack);
    }

    void Move() override
    {
        ShlSkillCtrl::Move();
        if (IsDead || !Param)
            return;
        const auto& steps = Param->LevelOf(SkillLevel);
        if (steps.empty())
            return;
        const auto& rates = steps.at(std::min<size_t>(Step, steps.size() - 1));
        Character()->SetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::BERSERKER, rates.AtkDamageUpRate);
        Character()->SetDefDamageRate(CharacterBase::DEF_DAMAGE_RATE::BERSERKER, rates.DefDamageUpRate);
    }

    void Final() override
    {
        if (const Ref<CharacterBase> owner = Character())
        {
            owner->CollisionManager->OnAttackResult.RemoveAll(this);
            Calm(*owner);
        }
        ShlSkillCtrl::Final();
    }

    void OnIdle(bool syncDie) override
    {
        if (const Ref<CharacterBase> owner = Character())
            Calm(*owner);
        ShlSkillCtrl::OnIdle(syncDie);
    }

    void OnTurnEnterCharacterBase() override { HasLanded = false; }

    void OnTurnLeaveCharacterBase() override
    {
        // The turn of the roar itself lands nothing, and counts for nothing.
        if (std::exchange(IsCastTurn, false) || IsDead)
            return;
        if (!HasLanded || !Param || ++Step >= Param->TurnNum)
            OnIdle(false);
    }

    Shared<BerserkerAdjustParam> Param;
    int Step = 0;
    bool HasLanded = false;
    bool IsCastTurn = true;

private:
    bool OnOwnerAttack(HitInfo& mine, HitInfo& other)
    {
        if (mine.AttackSuccessful && other.Unit.As<CharacterBase>())
            HasLanded = true;
        return true;
    }

    static void Calm(CharacterBase& owner)
    {
        owner.SetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::BERSERKER, 1);
        owner.SetDefDamageRate(CharacterBase::DEF_DAMAGE_RATE::BERSERKER, 1);
    }
};

REFLECT(ShlSkillCtrlBerserker, ShlSkillCtrl, FIELDS(Step));
