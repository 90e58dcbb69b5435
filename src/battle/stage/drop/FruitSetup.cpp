/*
 * Registers the fruit tuning with the reflection system and picks the record that belongs to a
 * kind of fruit.
 */
#include "battle/stage/drop/FruitSetup.h"

REFLECT(FruitSetup::FruitInfo, void,
        FIELDS(DropRatio, RecoveryHpRatio, RecoveryManaValue, TargetAll, MoveUp, Speed, SuckDistance, SuckDistanceStand,
               DecTurn));
REFLECT(FruitSetup, engine::Asset,
        FIELDS(NikuS, NikuM, NikuL, AppleS, AppleM, AppleL, MoveUp, MaxNum, BossDropRatioInit, BossDropRatioAdd));

FruitSetup::FruitInfo FruitSetup::InfoOf(FruitType::FRUIT kind) const
{
    switch (kind)
    {
    case FruitType::FRUIT::HP_SML: return NikuS;
    case FruitType::FRUIT::HP_MID: return NikuM;
    case FruitType::FRUIT::HP_BIG: return NikuL;
    case FruitType::FRUIT::MANA_SML: return AppleS;
    case FruitType::FRUIT::MANA_MID: return AppleM;
    case FruitType::FRUIT::MANA_BIG: return AppleL;
    case FruitType::FRUIT::MOVE_UP: return MoveUp;
    // A kind outside the seven gets a value-initialised record, so a DropRatio of 0 and no
    // recovery, instead of an error.
    default: return {};
    }
}
