#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffManager.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/damage/DamageCtrlParam.h"
#include "battle/collision/shape/CollisionShape.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/BattleCommonBundle.h"
#include "battle/framework/records/UnitParam.h"
#include "support/BattleFixture.h"

namespace ability_damage_test
{
using RACE = RaceID::EM;

/// The abilities that the growth boards teach, by their rows.
constexpr int Hunter = 1, Flame = 2, Backstab = 3;
constexpr int FireBallFirstLevel = 40001, BackstabFirstLevel = 70101;
constexpr auto FireBall = static_cast<SkillInfo::SKILL_ID>(4000);
constexpr auto BackstabSkill = static_cast<SkillInfo::SKILL_ID>(7010);

/// Four like heroes who differ only in the abilities that they bring, each holding the fire ball and the backstab,
/// before an enemy of defence 400, with round tuning and no spread.
class AbilityDamageTest : public support::BattleFixture
{
protected:
    void SetUp() override
    {
        const std::vector<int> skills{FireBallFirstLevel, BackstabFirstLevel};
        ASSERT_TRUE(Start({.Party = {{.Skills = skills},
                                     {.At = {-2, -4}, .Skills = skills, .Abilities = {Hunter, Flame, Backstab}},
                                     {.At = {2, -4}, .Skills = skills, .Abilities = {Hunter, Hunter}},
                                     {.At = {4, -4}, .Skills = skills, .Abilities = {Flame, Flame}}}}));
        DamageCtrlParam& tuning = *GameMain::Instance()->CommonParam->DamageCtrlParam;
        tuning.DamageRandomRate = 0;
    }

    /// How a hero's blow lands: its skill slot (0 its job's own attack), its skill, its strength and magic, the enemy's
    /// race.
    struct Blow
    {
        int Slot = 0;
        SkillInfo::SKILL_ID Skill = SkillInfo::JOB001_MOVE_ATTACK;
        int Power = 1000;
        int Magic = 0;
        RACE Race = RACE::NONE;
    };

    static float Hit(int hero, const Blow& blow)
    {
        const Ref<PlayerBase> attacker = Hero(hero);
        for (const Ref<CharacterBase>& unit : {Ref<CharacterBase>(attacker), Ref<CharacterBase>(Enemy())})
        {
            unit->BuffManager->DeleteBuffAll();
            unit->UnitParam->WepElementPower = 0;
            unit->UnitParam->WepElement = ElementID::ELEMENT::NONE;
            unit->UnitParam->Element = ElementID::ELEMENT::NONE;
        }
        attacker->UnitParam->Power = blow.Power;
        attacker->UnitParam->MagicPower = blow.Magic;
        attacker->SelectSkillSlot(blow.Slot);
        Enemy()->UnitParam->MeleeDefence = 400;
        Enemy()->UnitParam->MagicDefence = 400;
        Enemy()->UnitParam->EmRace = blow.Race;

        const auto attack = New<AttackParam>();
        attack->SkillId = blow.Skill;
        attack->NoCritical = true;
        HitInfo mine;
        mine.Unit = Enemy();
        mine.CollisionPrimitive = New<CollisionPrimitive>();
        HitInfo theirs;
        theirs.Unit = attacker;
        theirs.HitNormal = Vec3::Forward;
        theirs.SetAttackParam(attack);
        Enemy()->DamageCtrl->CalcDamage(mine, theirs);
        return Enemy()->DamageCtrl->PowerDamage + Enemy()->DamageCtrl->MagicDamage;
    }
};

// Each ability acts on the hits that it speaks of, and on no others; two of the same merge as their parameter row
// says: the hunter's shares add up, the flame's power keeps the larger, and the raised backstab fights a level up.
TEST_F(AbilityDamageTest, ABoardsAbilitiesChangeTheHitsThatTheyAreAbout)
{
    const Blow onABeast{.Race = RACE::BEAST};
    const Blow onAGoblin{.Race = RACE::DEMI_HUMAN};
    const Blow fireBall{.Slot = 1, .Skill = FireBall, .Power = 0, .Magic = 1000};
    const Blow strongerFireBall{.Slot = 1, .Skill = FireBall, .Power = 0, .Magic = 1040};
    const Blow backstab{.Slot = 2, .Skill = BackstabSkill};
    // The second level's power rate is a fifth above the first's.
    const Blow strongerBackstab{.Slot = 2, .Skill = BackstabSkill, .Power = 1200};
    const std::vector<std::tuple<const char*, int, Blow, int, Blow, float>> cases{
        {"the hunter on a beast", 1, onABeast, 0, onABeast, 1.15f},
        {"the hunter on a goblin", 1, onAGoblin, 0, onAGoblin, 1},
        {"two hunters on a beast", 2, onABeast, 0, onABeast, 1.3f},
        {"the flame in a fire ball", 1, fireBall, 0, strongerFireBall, 1},
        {"two flames in a fire ball", 3, fireBall, 1, fireBall, 1},
        {"the flame in a blow without fire", 3, onAGoblin, 0, onAGoblin, 1},
        {"the raised backstab", 1, backstab, 0, strongerBackstab, 1},
    };
    for (const auto& [name, hero, blow, other, otherBlow, factor] : cases)
    {
        const float plain = Hit(other, otherBlow);
        ASSERT_GT(plain, 0) << name;
        EXPECT_NEAR(Hit(hero, blow), plain * factor, 0.5f) << name;
    }
}

} // namespace ability_damage_test
