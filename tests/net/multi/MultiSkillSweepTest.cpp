#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionCollider.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/MasterDeltaTime.h"
#include "battle/framework/UnitManager.h"
#include "battle/framework/records/BattleDataCharacter.h"
#include "battle/framework/records/SkillInfo.h"
#include "battle/framework/records/SkillRange.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/player/skill/magician/SkillParamPoisonMist.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/support/ShlSkillCtrl.h"
#include "battle/stage/BattleContext.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/TurnManager.h"
#include "engine/assets/Assets.h"
#include "engine/assets/PackedContent.h"
#include "engine/platform/Strings.h"
#include "engine/scene/Scenes.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/SkillTables.h"
#include "net/multi/MultiManager.h"
#include "net/multi/MultiPeer.h"
#include "net/multi/MultiSweepSession.h"
#include "net/multi/sync/MsgUnitSync.h"
#include "net/multi/sync/RetainUnitsCtrl.h"
#include "support/BattleFixture.h"
#include "support/SkillKind.h"

#include <cstdlib>
#include <set>

// The skill sweep on a guest: every skill of the master data, plain and legendary, is cast by the host's character in
// a battle shared with a guest, each a game process of its own. At every turn change after the cast both devices
// report the queue's hit points, positions and waiting times, every unit's ailments and buffs, and the caster's flags,
// rate slots, time rate, controllers and shells; the guest's report must be the host's, and once the skill lets go
// both must be at rest. The ctest table plays a sample; VANTORIN_MULTI_SKILL_SWEEP=all plays every skill
// (scripts/multi-skill-sweep).
namespace multi_skill_sweep_test
{
using support::BattlePlan;

constexpr Vec2 CasterAt{0, -3};
constexpr Vec2 AllyAt{3, -3};
constexpr float FoeDistance = 3; ///< How far ahead the foe stands, unless the skill reaches less far.
constexpr float LobbedFoeDistance = 5;
constexpr int StrongHp = 90000;
constexpr int MostHeldTurns = 5; ///< The caster's turns that a controller may hold the skill over.
constexpr int TurnFrames = 3600; ///< Longer than any turn at the session's real pace.

/// Skills whose arrows are lobbed in an arc and land where the flick's strength sends them, unless the aim assist
/// picks the foe.
const std::set<int> LandsByFlickStrength{SkillInfo::STUN_SHOT, SkillInfo::FIRE_ARROW};

/// A character of the skill's job.
std::string ModelFor(int skill)
{
    const auto row = FirstRow(MasterDataSystem::Instance()->Character(),
                              [&](const auto& candidate) { return candidate.job_type_id() == skill / 1000; });
    return row ? row->model_id : "";
}

/// The caster, owned by the host, with an ally beside it, owned by the guest, and a foe ahead; a second foe keeps the
/// battle going should the first fall.
BattlePlan PlanOf(int skill, const std::string& model)
{
    std::vector<int> held{skill * 10 + 1};
    if (skill == SkillInfo::YAMABIKO_NO_UTA)
        held.push_back(SkillInfo::FIRE_BALL * 10 + 1);
    return {.Party = {{.Model = model, .At = CasterAt, .Hp = StrongHp, .Skills = held}, {.At = AllyAt, .Hp = StrongHp}},
            .Stages = {{.Enemies = {{.Hp = 100000, .FirstWait = 1, .Wait = 9}, {.At = {-4, 5}, .FirstWait = 9}}}},
            .Seed = 7};
}

/// The caster's state that must come back to what it was once the skill lets go.
std::string RestOf(const PlayerBase& caster)
{
    std::string rates;
    for (int slot = 0; slot < static_cast<int>(CharacterBase::ATK_DAMAGE_RATE::NUM); ++slot)
        rates += engine::Format("{},", caster.GetAtkDamageRate(static_cast<CharacterBase::ATK_DAMAGE_RATE>(slot)));
    rates += "/";
    for (int slot = 0; slot < static_cast<int>(CharacterBase::DEF_DAMAGE_RATE::NUM); ++slot)
        rates += engine::Format("{},", caster.GetDefDamageRate(static_cast<CharacterBase::DEF_DAMAGE_RATE>(slot)));
    return engine::Format("flags {} {} rates {} {} {} {} exclusive {} push {} time {} game {}", caster.Flag,
                          caster.PlayerFlag & ~PlayerBase::AUTO, rates, caster.GetAtkMagicDamageRate(),
                          caster.GetPowerRate(), caster.GetMagicRate(), caster.CollisionManager->ExclusiveList.size(),
                          CollisionCollider::Instance()->PushIteration, MasterDeltaTime::Instance()->GetDeltaTimeRate(),
                          GameMain::Instance()->GameMainFlag & ~GameMain::PLAYER_STANDBY);
}

/// Every queued unit's ailments, flags and buffs, as the host packs them for the turn change.
std::string AilmentDigest()
{
    ::MsgUnitSync& message = *TurnManager::Instance()->MsgUnitSync;
    const ::MsgUnitSync::UnitData kept = message.Data.front();
    std::string digest;
    for (const auto& node : TurnManager::Instance()->NodeList)
    {
        node->Unit->SendUnitSync(message, 0);
        const auto& record = message.Data.front();
        digest += engine::Format("{}:f{}", record.UID, record.Flag);
        for (const auto& status : record.StatusData)
            digest += engine::Format(":{}/{}/{}", status.StateValue, status.AddResist, status.Turn);
        for (int buff = 0; buff < record.BuffNum; ++buff)
            digest += engine::Format(":b{}", record.BuffData.at(buff).EffectId());
        digest += " ";
    }
    message.Data.front() = kept;
    return digest;
}

constexpr std::string_view NothingHeld = "controllers 0 shells 0";

/// The caster's skill controllers and the shells that it has out.
std::string HoldingsOf(const Ref<PlayerBase>& caster)
{
    int controllers = 0;
    for (const Ref<ShlSkillCtrl>& controller : caster->ShlSkillCtrlList)
        controllers += controller && !controller->IsDead ? 1 : 0;
    int shells = 0;
    for (const auto line : {UnitManager::MOVE_LINE::PLAYER_SHELL, UnitManager::MOVE_LINE::NPC_SHELL,
                            UnitManager::MOVE_LINE::PLAYER_SHELL_SUB, UnitManager::MOVE_LINE::NPC_SHELL_SUB})
    {
        for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(line))
        {
            const Ref<ShlBase> shell = unit.As<ShlBase>();
            shells += shell && !shell->IsDead && shell->ParentUnit == caster ? 1 : 0;
        }
    }
    std::string held = engine::Format("controllers {} shells {}", controllers, shells);
    // The pools that the caster keeps over turns, each with the turns it has left.
    for (const Shared<SkillParam>& skill : caster->SkillParam)
    {
        const Shared<SkillParamPoisonMist> mist = skill.As<SkillParamPoisonMist>();
        if (!mist || !mist->PoisonPoolCtrl)
            continue;
        held += " pools";
        for (int index = 0; index < mist->PoisonPoolCtrl->count(); ++index)
        {
            const Shared<MsgFirepool> pool = mist->PoisonPoolCtrl->getMessage(index).As<MsgFirepool>();
            held += engine::Format(" {}", pool ? pool->RemainingTurn : -1);
        }
    }
    return held;
}

// One device of the skill sweep, in a process of its own; never run by itself.
class SkillSweepPeer : public multi_peer::SweepPeer
{
protected:
    /// What both devices do alike once the battle stands: the foe within the skill's reach, the caster's mana, the
    /// legendary form and what the echo song repeats.
    static void SetTheStage(const multi_peer::Role& role)
    {
        const Ref<PlayerBase> caster = Hero(0);
        const Shared<SkillParam> skill = caster->SkillParam.at(PlayerBase::SKILL1);
        // A skill is cast at a foe within its range, as the battle AI casts it.
        const float range = skill->SkillRangeData ? skill->SkillRangeData->Lv1 : 0;
        if (range > 0 && range < FoeDistance / 0.9f)
            Enemy()->Position = caster->Position + Vec3{0, 0, 0.9f * range};
        if (LandsByFlickStrength.contains(role.Skill))
        {
            Enemy()->Position = caster->Position + Vec3{0, 0, LobbedFoeDistance};
            caster->AngleAssist = true;
        }
        if (role.Skill == SkillInfo::YAMABIKO_NO_UTA)
        {
            caster->PreSelectedSkillId = SkillInfo::FIRE_BALL;
            caster->PreSelectedSkillLevel = 1;
        }
        if (role.IsLegendary)
            caster->PassiveId.back() = role.Skill * 10 + 1;
        caster->Mana = FullMana;
    }

    /// What the host's caster does when its turn waits.
    enum class CasterPlay
    {
        CAST,  ///< Casts the skill.
        CALM,  ///< Flicks plainly away from the foe.
        WAITS, ///< Is left waiting.
    };

    /// Flicks this device's own character when its turn waits; the guest's ally flicks plainly away from the foe.
    static void PlayOwnTurn(const Ref<MultiManager>& manager, CasterPlay play)
    {
        const Ref<PlayerBase> active = GameMain::Instance()->ActivePlayer();
        if (!IsAwaitingFlick() || !active || active->PlayUserId != manager->getUserId())
            return;
        const Ref<PlayerBase> caster = Hero(0);
        if (active != caster || play == CasterPlay::CALM)
            return Flick({0, -1});
        if (play == CasterPlay::WAITS || !ChooseFirstSkill())
            return;
        const Ref<UnitBase> target =
            support::HelpsAnAlly(support::KindOf(support::RecordsOf(*caster->SkillParam.at(PlayerBase::SKILL1))))
                ? Ref<UnitBase>(Hero(1))
                : Ref<UnitBase>(Enemy());
        const Vec3 aim = (target->Position - caster->Position).Normalized();
        Flick({aim.x, aim.z});
    }

    static bool IsCasterWaiting()
    {
        const Ref<GameMain> game = GameMain::Instance();
        return game->ActivePlayer() == Hero(0) && game->HasFlag(GameMain::PLAYER_STANDBY);
    }
};

TEST_F(SkillSweepPeer, DISABLED_Member)
{
    using multi_peer::Say;
    const multi_peer::Role role = multi_peer::ReadRole();
    StartSystems();
    const std::string model = ModelFor(role.Skill);
    ASSERT_FALSE(model.empty()) << "no character has the job of skill " << role.Skill;
    Prepare(PlanOf(role.Skill, model));
    const Ref<MultiManager> manager = multi_peer::Open(role);
    // The caster goes to the host and its ally to the guest, in the order the room deals the slots.
    ASSERT_TRUE(EnterBattle(role, *manager));
    if (manager->IsError())
        return;
    SetTheStage(role);

    const Ref<PlayerBase> caster = Hero(0);
    const std::string before = RestOf(*caster);
    int casts = 0;
    caster->OnExecuteSkill.Add(caster.Get(), [&](SkillInfo::SKILL_ID cast) { casts += cast == role.Skill ? 1 : 0; });
    ASSERT_TRUE(Await(
        [&] {
            PlayOwnTurn(manager, CasterPlay::CAST);
            return casts > 0 || manager->IsError();
        },
        TurnFrames));
    ASSERT_FALSE(manager->IsError()) << manager->GetErrorString()[0];
    const int manaAfterCast = caster->Mana;

    // Reports once the turn has passed, and then at the caster's next turns until nothing holds the skill any more,
    // or its controllers have held it for as long as any may.
    const auto report = [&](std::string_view when) {
        const std::string rest = RestOf(*caster);
        const std::string holdings = HoldingsOf(caster);
        Say(engine::Format("turn {} {} casts {} mana {} | {}| {}| {} | {} |", TurnManager::Instance()->CurrentTurn,
                           when, casts, manaAfterCast, multi_peer::Digest(), AilmentDigest(), holdings,
                           rest == before ? "at rest" : rest));
        // A skill that spends its caster's HP down to a sliver would leave it to the first blow of a foe: every
        // device gives it back alike, at the same point, so that the caster lives to see its next turn.
        if (caster->DamageCtrl->HP() < caster->DamageCtrl->HPMax() / 2)
            caster->DamageCtrl->FillHP();
        return holdings != NothingHeld;
    };
    const int castTurn = TurnManager::Instance()->CurrentTurn;
    const auto isOver = [&] { return manager->IsError() || !TurnManager::Instance(); };
    ASSERT_TRUE(Await(
        [&] {
            PlayOwnTurn(manager, CasterPlay::WAITS);
            return isOver() || TurnManager::Instance()->CurrentTurn != castTurn;
        },
        TurnFrames))
        << Describe();
    ASSERT_FALSE(isOver()) << manager->GetErrorString()[0];
    report("passed");
    for (int casterTurn = 0; casterTurn <= MostHeldTurns; ++casterTurn)
    {
        if (casterTurn > 0)
        {
            // Lets the waiting caster go on plainly.
            const int waitingTurn = TurnManager::Instance()->CurrentTurn;
            ASSERT_TRUE(Await(
                [&] {
                    PlayOwnTurn(manager, CasterPlay::CALM);
                    return isOver() || TurnManager::Instance()->CurrentTurn != waitingTurn;
                },
                TurnFrames));
        }
        ASSERT_TRUE(Await(
            [&] {
                if (isOver() || IsCasterWaiting())
                    return true;
                PlayOwnTurn(manager, CasterPlay::WAITS);
                return false;
            },
            TurnFrames))
            << Describe();
        ASSERT_FALSE(isOver()) << manager->GetErrorString()[0];
        if (!report("caster's turn"))
            break;
    }
    Say(HasFailure() ? "failed" : "done");
    StayUntilStopped(role, *manager);
}

struct Case
{
    int Skill = 0;
    bool IsLegendary = false;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.Skill << (c.IsLegendary ? "_Legendary" : "");
}

/// Every skill of the packed content, plain and legendary, read when the tests are listed so that a skill joins the
/// sweep as soon as it is authored; the ctest table keeps a sample of the kinds of sync that skills have.
std::vector<Case> Cases()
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

    const char* scope = std::getenv("VANTORIN_MULTI_SKILL_SWEEP");
    const bool isAll = scope && std::string_view(scope) == "all";
    // A rush, a thrust that launches without a cut-in, a trap shell with its own channel, a controller that rides
    // on the caster for the battle, a bomb that waits on its enemy, and pools kept over turns.
    const std::vector<Case> sample{{SkillInfo::FLASH_RUSH, false}, {SkillInfo::STINGER, false},
                                   {SkillInfo::BOOBY_TRAP, true},  {SkillInfo::OVER_DRIVE, false},
                                   {SkillInfo::BOMB, false},       {SkillInfo::POISON_MIST, false}};
    std::vector<Case> cases;
    for (const int skill : skills)
    {
        for (const bool isLegendary : {false, true})
        {
            const Case c{skill, isLegendary};
            if (isAll || std::ranges::any_of(sample, [&](const Case& s) {
                    return s.Skill == c.Skill && s.IsLegendary == c.IsLegendary;
                }))
                cases.push_back(c);
        }
    }
    return cases;
}

class MultiSkillSweep : public multi_peer::MultiSweepSession, public testing::WithParamInterface<Case>
{
};

TEST_P(MultiSkillSweep, TheGuestAgreesWithTheHostAfterTheCastAndComesToRest)
{
    const Case& c = GetParam();
    const multi_peer::Role role = {.Members = 2, .Skill = c.Skill, .IsLegendary = c.IsLegendary};
    ASSERT_NO_FATAL_FAILURE(StartPeers(role, {role}));
    std::string last;
    std::string truth = Next(0);
    int turns = 0;
    EXPECT_NE(truth.find(" casts 1 "), std::string::npos) << "the host did not cast once: " << truth;
    for (; truth.starts_with("turn "); truth = Next(0), ++turns)
    {
        ASSERT_EQ(Next(1), truth) << "the guest after " << turns << " turns\n" << OutputOf(1);
        last = truth;
    }
    ASSERT_GE(turns, 1) << "the turn never passed: " << truth << "\n" << OutputOf(0);
    // Once the skill has let go, the caster is at rest on both devices; a controller may hold it for the battle.
    EXPECT_NE(last.find(" caster's turn "), std::string::npos) << last;
    if (last.find(engine::Format("| {} |", NothingHeld)) != std::string::npos)
        EXPECT_TRUE(last.ends_with("| at rest |")) << last;
    EXPECT_EQ(truth, "done") << OutputOf(0);
    EXPECT_EQ(Next(1), "done") << OutputOf(1);
}

INSTANTIATE_TEST_SUITE_P(, MultiSkillSweep,
                         testing::ValuesIn(support::MaySelectSuite("MultiSkillSweep") ? Cases() : std::vector<Case>()),
                         [](const auto& info) {
                             return engine::Format("Skill{}{}", info.param.Skill,
                                                   info.param.IsLegendary ? "_Legendary" : "");
                         });
} // namespace multi_skill_sweep_test
