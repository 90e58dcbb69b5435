// The blast that ends the legendary Final Attack: it spends the fencer's own strength on one last explosion.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/shell/framework/ShlActBase.h"

/// Strikes harder the more HP its caster has left, reaches the foes and the caster but no other ally, and leaves the
/// caster standing with 1 HP.
class ShlActFinalAttackExplode : public ShlActBase
{
public:
    void Init() override
    {
        if (const Ref<UnitBase> caster = Shl()->ParentUnit; caster && caster->DamageCtrl)
            Shl()->SetAtkDamageRate(ShlBase::ATK_DAMAGE_RATE::SHL, caster->DamageCtrl->HPRatio() + 1);
        ShlActBase::Init();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const Ref<UnitBase> caster = Shl()->ParentUnit;
        if (caster && other.Unit != caster)
        {
            const UnitList friends = caster->FriendUnits();
            if (std::ranges::find(friends, other.Unit) != friends.end())
                return false;
        }
        return ActionBase::OnAttack(mine, other);
    }

    bool OnAttackResult(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlActBase::OnAttackResult(mine, other);
        const Ref<UnitBase> caster = Shl()->ParentUnit;
        if (result && mine.AttackSuccessful && caster && other.Unit == caster)
            caster->DamageCtrl->SetHP(1);
        return result;
    }
};

REFLECT(ShlActFinalAttackExplode, ShlActBase);
