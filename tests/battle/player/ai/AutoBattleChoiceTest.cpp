#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitManager.h"
#include "battle/framework/records/BattleCommonBundle.h"
#include "battle/framework/records/SkillInfo.h"
#include "battle/player/ai/AIActBase.h"
#include "battle/player/ai/AIActCommand.h"
#include "battle/player/ai/AIManager.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/support/ShlSkillCtrl.h"
#include "core/fsm/Fsm.h"
#include "engine/assets/Assets.h"
#include "engine/assets/PackedContent.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "support/BattleFixture.h"

#include <array>
#include <set>

// How the auto battle spends the skills of its heroes: on whom, when, and when not at all.
namespace auto_battle_choice_test
{
using support::BattlePlan;

/// What the caster did in each of its turns: the skill it cast, if any, and what it saw as the turn began.
struct Turn
{
    SkillInfo::SKILL_ID Cast = SkillInfo::NONE;
    bool WasHeld = false;      ///< Its skill's controller still rode on it.
    bool WasAnnounced = false; ///< A foe showed the sign of a blow to come.
};

bool ShowsSign(const Ref<EnemyBase>& foe)
{
    return foe && !foe->IsDead && foe->Fsm && foe->Fsm->CurrentState().Name.find("sign") != std::string::npos;
}

class AutoBattleChoice : public support::BattleFixture
{
protected:
    static constexpr int HeroHp = 900000;

    /// Plays on auto with the first hero's mana kept full, until it has had `turns` turns, it has fallen or the battle
    /// has moved on. Stops early once `until` holds as one of its turns begins, before that turn is recorded.
    [[nodiscard]] Outcome Watch(size_t turns, std::vector<Turn>& seen, const std::function<bool()>& until = {},
                                int mana = FullMana)
    {
        const Ref<PlayerBase> caster = Hero();
        if (!Recording)
        {
            caster->OnExecuteSkill.Add(caster.Get(), [this](SkillInfo::SKILL_ID skill) {
                if (!Recording->empty() && Recording->back().Cast == SkillInfo::NONE)
                    Recording->back().Cast = skill;
            });
            if (!Press("AutoBattle"))
                return testing::AssertionFailure() << "no auto battle button";
        }
        Recording = &seen;
        bool wasActive = false;
        return Await(
            [&] {
                caster->Mana = mana;
                if (EachFrame)
                    EachFrame();
                const bool isActive = GameMain::Instance()->ActivePlayer() == caster;
                if (isActive && !wasActive)
                {
                    if (seen.size() == turns || (until && until()))
                        return true;
                    seen.push_back({.WasHeld = IsHeld(*caster), .WasAnnounced = ShowsSign(Enemy())});
                }
                wasActive = isActive;
                return !Enemy() || caster->IsDead;
            },
            40000);
    }

    std::vector<Turn>* Recording = nullptr; ///< Where the casts of the watched turns go.
    std::function<void()> EachFrame;        ///< What the watch keeps up besides the caster's mana.

    static bool IsHeld(const PlayerBase& caster)
    {
        const SkillInfo::SKILL_ID skill = caster.SkillParam.at(PlayerBase::SKILL1)->SkillId;
        return std::ranges::any_of(caster.ShlSkillCtrlList, [skill](const Ref<ShlSkillCtrl>& running) {
            return running && !running->IsDead && running->SkillId == skill;
        });
    }

    static size_t CastsOf(const std::vector<Turn>& seen, SkillInfo::SKILL_ID skill)
    {
        return std::ranges::count(seen, skill, &Turn::Cast);
    }

    /// The first living shell of the class on the party's shell lines.
    static Ref<ShlBase> ShellOf(std::string_view className)
    {
        using enum UnitManager::MOVE_LINE;
        for (const auto line : {PLAYER_SHELL, PLAYER_SHELL_SUB, PLAYER_SHELL_SUB2})
        {
            for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(line))
            {
                if (unit && !unit->IsDead && engine::ClassOf(*unit).Name == className)
                    return unit.As<ShlBase>();
            }
        }
        return nullptr;
    }
};

/// A healer that keeps to the hurt: each skill is tried on a party that is whole, and on one with a hurt ally.
struct HealCase
{
    std::string Name;
    SkillInfo::SKILL_ID Skill;
    std::string Model;
    bool IsHurt;
};

class AutoBattleHeal : public AutoBattleChoice, public testing::WithParamInterface<HealCase>
{
};

TEST_P(AutoBattleHeal, HealsOnlyTheHurt)
{
    const HealCase& c = GetParam();
    ASSERT_TRUE(Start({.Party = {{.Model = c.Model, .At = {0, -4}, .Hp = HeroHp, .Skills = {c.Skill * 10 + 1}},
                                 {.At = {3, -4}, .Hp = HeroHp}},
                       .Stages = {{.Enemies = {{.At = {0, 4}, .FirstWait = 9, .Wait = 9}}}}}));
    if (c.IsHurt)
        Hero(1)->DamageCtrl->SetHP(Hero(1)->DamageCtrl->HPMax() / 4);
    std::vector<Turn> seen;
    ASSERT_TRUE(Watch(3, seen));
    ASSERT_EQ(seen.size(), 3u);
    if (c.IsHurt)
        EXPECT_GE(CastsOf(seen, c.Skill), 1u);
    else
        EXPECT_EQ(CastsOf(seen, c.Skill), 0u);
}

INSTANTIATE_TEST_SUITE_P(, AutoBattleHeal,
                         testing::Values(HealCase{"RegenerateHurt", SkillInfo::REGENERATE, "pl0009", true},
                                         HealCase{"RegenerateWhole", SkillInfo::REGENERATE, "pl0009", false},
                                         HealCase{"HoujyouNoMaiHurt", SkillInfo::HOUJYOU_NO_MAI, "pl0013", true},
                                         HealCase{"HoujyouNoMaiWhole", SkillInfo::HOUJYOU_NO_MAI, "pl0013", false},
                                         HealCase{"HealFieldWhole", SkillInfo::HEAL_FIELD, "pl0009", false}),
                         [](const auto& info) { return info.param.Name; });

// Eden's fruit are for an ally with room for mana; a party that is full of it gets none.
class AutoBattleMana : public AutoBattleChoice, public testing::WithParamInterface<bool>
{
};

TEST_P(AutoBattleMana, EdenFeedsOnlyAnAllyShortOfMana)
{
    const bool isShort = GetParam();
    ASSERT_TRUE(Start({.Party = {{.Model = "pl0007", .At = {0, -4}, .Hp = HeroHp, .Skills = {SkillInfo::EDEN * 10 + 1}},
                                 {.At = {2, -4}, .Hp = HeroHp}},
                       .Stages = {{.Enemies = {{.At = {0, 4}, .FirstWait = 9, .Wait = 9}}}}}));
    const Ref<PlayerBase> ally = Hero(1);
    EachFrame = [ally, isShort] { ally->Mana = isShort ? 0 : ally->ManaMax; };
    std::vector<Turn> seen;
    ASSERT_TRUE(Watch(3, seen));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(CastsOf(seen, SkillInfo::EDEN) > 0, isShort);
}

INSTANTIATE_TEST_SUITE_P(, AutoBattleMana, testing::Bool(),
                         [](const auto& info) { return info.param ? "AllyShort" : "AllFull"; });

// Two allies hurt side by side are worth more to the field than one alone who is hurt a little worse.
TEST_F(AutoBattleChoice, HealFieldIsLaidWhereTheHurtPartyStands)
{
    ASSERT_TRUE(
        Start({.Party = {{.Model = "pl0009", .At = {0, -4}, .Hp = HeroHp, .Skills = {SkillInfo::HEAL_FIELD * 10 + 1}},
                         {.At = {3, -4}, .Hp = HeroHp},
                         {.At = {4, -5}, .Hp = HeroHp},
                         {.At = {-3, -4}, .Hp = HeroHp}},
               .Stages = {{.Enemies = {{.At = {0, 4}, .FirstWait = 9, .Wait = 9}}}}}));
    for (const auto& [slot, share] : {std::pair{1, 0.4f}, std::pair{2, 0.4f}, std::pair{3, 0.2f}})
        Hero(slot)->DamageCtrl->SetHP(
            static_cast<int64_t>(static_cast<float>(Hero(slot)->DamageCtrl->HPMax()) * share));
    Hero()->Mana = FullMana;
    ASSERT_TRUE(Press("AutoBattle"));
    ASSERT_TRUE(Await([] { return static_cast<bool>(ShellOf("ShlHealing")); }, 600));
    support::RunFrames(20);
    Photo("auto_heal_field");
    const Vec3 field = ShellOf("ShlHealing")->Position;
    constexpr float FieldRadius = 2.5f;
    EXPECT_LT(Distance(field, Hero(1)->Position), FieldRadius);
    EXPECT_LT(Distance(field, Hero(2)->Position), FieldRadius);
    EXPECT_GT(Distance(field, Hero(3)->Position), FieldRadius);
}

// Death Reverse holds through its caster's next turn: taking it then would only spend the mana. The foe is a small
// spider: against a goblin, whose wall circle now holds its body lying down, the flick outscores the stance on every
// free turn, and the stance would never be seen taken again.
TEST_F(AutoBattleChoice, StanceIsNotTakenAgainWhileItHolds)
{
    ASSERT_TRUE(Start({.Party = {{.At = {0, -1}, .Hp = HeroHp, .Skills = {SkillInfo::DEATH_REVERSE * 10 + 1}}},
                       .Stages = {{.Enemies = {{.Model = "em034_01", .At = {0, 1}, .FirstWait = 99, .Wait = 99}}}}}));
    std::vector<Turn> seen;
    ASSERT_TRUE(Watch(8, seen));
    ASSERT_EQ(seen.size(), 8u);
    EXPECT_GE(CastsOf(seen, SkillInfo::DEATH_REVERSE), 2u);
    for (size_t turn = 0; turn < seen.size(); ++turn)
        EXPECT_FALSE(seen[turn].WasHeld && seen[turn].Cast == SkillInfo::DEATH_REVERSE) << "turn " << turn;
}

// The crab runs off and shows the arrow of its roll, holding it over the party's turn: the monk shields the party then,
// before a hammer blow that is worth more on any other turn.
TEST_F(AutoBattleChoice, ShieldIsSpentWhenABossAnnouncesItsBlow)
{
    ASSERT_TRUE(Start(
        {.Party = {{.Model = "pl0009",
                    .At = {-2, -4},
                    .Hp = HeroHp,
                    .Skills = {SkillInfo::FIRE_SHIELD * 10 + 1, SkillInfo::GOD_HAMMER * 10 + 1}},
                   {.At = {2, -4}, .Hp = HeroHp}},
         .Stages = {
             {.Enemies = {
                  {.Model = "em008_01", .At = {0, 3}, .Hp = 200000, .FirstWait = 1, .Wait = 1, .IsBoss = true}}}}}));
    const Ref<PlayerBase> monk = Hero();
    std::vector<Turn> seen;
    // Without mana until then, the monk has put no shield up before.
    ASSERT_TRUE(Watch(16, seen, [] { return ShowsSign(Enemy()); }, 0));
    monk->Mana = FullMana;
    ASSERT_TRUE(ShowsSign(Enemy()));

    // Both are weighed as if their draw had let them be considered, as it always does for a guard against the sign.
    const auto bestOf = [&](int slot) {
        AIManager& ai = *monk->AIManager;
        ai.PvPAIParam = GameMain::Instance()->CommonParam->PvPAIParam;
        monk->SkillParam.at(slot)->DemandResult = 1;
        ai.AddSkillAI(slot, nullptr);
        float best = 0;
        for (const Shared<AIActBase>& act : std::exchange(ai.AIActList, {}))
            best = std::max(best, act->Score);
        return best;
    };
    EXPECT_GT(bestOf(PlayerBase::SKILL1), bestOf(PlayerBase::SKILL2));

    seen.clear();
    ASSERT_TRUE(Watch(1, seen));
    EXPECT_EQ(seen.front().Cast, SkillInfo::FIRE_SHIELD);
}

// An arena tactic that prefers an enemy by its HP or its distance scores that enemy by a draw above 1 and every other
// one in reach 1, so the preferred one is taken whenever it can be reached.
TEST_F(AutoBattleChoice, AnArenaTacticScoresItsPreferredEnemyAboveTheOthers)
{
    ASSERT_TRUE(Start({.Party = {{.At = {0, -4}, .Hp = HeroHp}},
                       .Stages = {{.Enemies = {{.At = {0, 2}, .FirstWait = 99, .Wait = 99},
                                               {.At = {3, 6}, .FirstWait = 99, .Wait = 99},
                                               {.At = {-3, 9}, .FirstWait = 99, .Wait = 99}}}}}));
    const std::array hp{900, 100, 500};
    for (int index = 0; index < 3; ++index)
        Enemy(index)->DamageCtrl->SetHP(hp[index]);
    AIManager& ai = *Hero()->AIManager;
    ai.PvPAIParam = GameMain::Instance()->CommonParam->PvPAIParam;
    using enum PVP_AI_COMMAND;
    for (const auto& [command, preferred] : {std::pair{LOW_HP, 1}, {HIGH_HP, 0}, {NEAR, 0}, {FAR, 2}})
    {
        ai.PvPAICommand = command;
        ai.AddSkillAI(PlayerBase::JOB, &engine::ClassOf<AIActCommand>());
        const std::vector<Shared<AIActBase>> candidates = std::exchange(ai.AIActList, {});
        ASSERT_EQ(candidates.size(), 3u) << PvpAiCommandHelper::ToString(command);
        for (const Shared<AIActBase>& candidate : candidates)
        {
            if (candidate->TargetUnit == Enemy(preferred))
                EXPECT_GT(candidate->Score, 1) << PvpAiCommandHelper::ToString(command);
            else
                EXPECT_EQ(candidate->Score, 1) << PvpAiCommandHelper::ToString(command);
        }
    }
}

/// A power-up against the foes that a wave holds: welcome against a boss, wasted on foes about to fall.
struct BuffCase
{
    std::string Name;
    bool IsBoss;
    float HpShare;
    bool IsCast;
};

class AutoBattleBuff : public AutoBattleChoice, public testing::WithParamInterface<BuffCase>
{
};

TEST_P(AutoBattleBuff, PowerUpIsKeptForFoesWorthIt)
{
    const BuffCase& c = GetParam();
    ASSERT_TRUE(
        Start({.Party = {{.Model = "pl0009", .At = {-2, -4}, .Hp = HeroHp, .Skills = {SkillInfo::POWER_UP * 10 + 1}},
                         {.At = {2, -4}, .Hp = HeroHp}},
               .Stages = {{.Enemies = {{.At = {-2, 3}, .FirstWait = 99, .Wait = 99, .IsBoss = c.IsBoss},
                                       {.At = {2, 3}, .FirstWait = 99, .Wait = 99}}}}}));
    for (const int index : {0, 1})
    {
        DamageCtrl& life = *Enemy(index)->DamageCtrl;
        life.SetHP(static_cast<int64_t>(static_cast<float>(life.HPMax()) * c.HpShare));
    }
    std::vector<Turn> seen;
    ASSERT_TRUE(Watch(5, seen));
    EXPECT_EQ(CastsOf(seen, SkillInfo::POWER_UP) > 0, c.IsCast);
}

INSTANTIATE_TEST_SUITE_P(, AutoBattleBuff,
                         testing::Values(BuffCase{"BeforeABoss", true, 1, true},
                                         BuffCase{"BeforeAFallingBoss", true, 0.3f, true},
                                         BuffCase{"NotOnFallingFoes", false, 0.3f, false}),
                         [](const auto& info) { return info.param.Name; });

/// Every skill of the master data, read from the packed content when the tests are listed.
std::vector<int> AuthoredSkills()
{
    engine::MountPackedContent(engine::PackedContentFolder(), {.Public = true});
    const auto table = engine::Assets::Load<engine::TextAsset>("master_data/data/client/json/skill/active_skill.json");
    std::set<int> skills;
    if (const std::optional<engine::Json> rows = table ? engine::Json::Parse(table->Text) : std::nullopt)
    {
        for (const engine::Json& row : rows->Items())
            skills.insert(static_cast<int>(row["fields"]["model_id"].AsInteger()));
    }
    engine::Assets::UnmountAll();
    if (skills.empty())
        throw std::runtime_error("The packed content lists no skill");
    return {skills.begin(), skills.end()};
}

class AutoBattleSkillSweep : public AutoBattleChoice, public testing::WithParamInterface<int>
{
protected:
    void TearDown() override { EXPECT_TRUE(Logged.IsQuiet()) << "in the battle with skill " << GetParam(); }

    support::UnexpectedLog Logged;
};

// A hero of the skill's job holds it with mana to spare, beside a hurt ally and before a foe that strikes back: the
// auto battle plays its turns on, whatever it makes of the skill.
TEST_P(AutoBattleSkillSweep, PlaysOnWithTheSkill)
{
    const int skill = GetParam();
    StartSystems();
    const auto character = FirstRow(MasterDataSystem::Instance()->Character(),
                                    [&](const auto& row) { return row.job_type_id() == skill / 1000; });
    ASSERT_TRUE(character) << "no character has the job of skill " << skill;
    ASSERT_TRUE(
        Start({.Party = {{.Model = character->model_id, .At = {0, -3}, .Hp = HeroHp, .Skills = {skill * 10 + 1}},
                         {.At = {3, -3}, .Hp = HeroHp}},
               .Stages = {{.Enemies = {{.At = {0, 2}, .FirstWait = 1, .Wait = 2}, {.At = {-4, 5}}}}}}));
    Hero(1)->DamageCtrl->SetHP(Hero(1)->DamageCtrl->HPMax() / 2);
    std::vector<Turn> seen;
    ASSERT_TRUE(Watch(4, seen));
    EXPECT_TRUE(seen.size() == 4 || !Enemy()) << seen.size() << " turns";
}

INSTANTIATE_TEST_SUITE_P(Authored, AutoBattleSkillSweep,
                         testing::ValuesIn(support::MaySelectSuite("Authored/AutoBattleSkillSweep")
                                               ? AuthoredSkills()
                                               : std::vector<int>()),
                         [](const auto& info) { return engine::Format("Skill{}", info.param); });
} // namespace auto_battle_choice_test
