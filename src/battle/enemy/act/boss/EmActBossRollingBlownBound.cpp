/*
 * Drops one fruit in the first Move, then waits for the bounce motion to end before it ends the
 * action. Its state makes sure that the drop and the ending happen once each per run of the act.
 */
#include "battle/character/CharacterActBase.h"
#include "battle/character/CharacterBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/stage/drop/DropManager.h"

/// The bounce of a boss that has been bowled over, which shakes a big fruit loose.
class EmActBossRollingBlownBound : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
    }

    void Move() override
    {
        CharacterActBase::Move();
        if (Rno == RNO::INIT)
        {
            // The remaining HP picks the fruit: 300 leaves no remainder and gives MANA_BIG, 301
            // gives HP_BIG. Zero HP also gives MANA_BIG.
            const auto fruit = Unit->DamageCtrl->HP() % 3 == 0 ? FruitType::FRUIT::MANA_BIG : FruitType::FRUIT::HP_BIG;
            DropManager::Instance()->DropFruitRollingKnockDown(fruit, Unit->Position);
            Rno = RNO::MOVE;
        }
        else if (Rno == RNO::MOVE && Character()->IsMotionEnd())
        {
            ContinuousMotionPlaySet();
            EndAction();
            Rno = RNO::END;
        }
    }

private:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    RNO Rno = RNO::INIT;
};

REFLECT(EmActBossRollingBlownBound, CharacterActBase);
