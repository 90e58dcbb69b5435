#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionCollider.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/BattleAssetPath.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/MasterDeltaTime.h"
#include "battle/framework/UnitManager.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/framework/records/SkillInfo.h"
#include "battle/framework/records/SkillRange.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/shell/support/ShlSkillCtrl.h"
#include "battle/shell/thief/ShlCatBumper.h"
#include "battle/shell/thief/ShlMineTrap.h"
#include "battle/shell/thief/ShlTrap.h"
#include "battle/stage/BattleContext.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/assets/PackedContent.h"
#include "engine/scene/Scenes.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/SkillTables.h"
#include "support/BattleFixture.h"
#include "support/SkillKind.h"
#include "ui/battle/BattleHudManager.h"
#include "ui/battle/hud/widgets/BattleHudCharacterStatus.h"
#include "ui/battle/hud/widgets/BattleHudTopMenu.h"
#include "userdata/UserDataCharacter.h"

#include <map>
#include <set>

namespace skill_sweep_test
{
using support::BattlePlan;
using support::HelpsAnAlly;
using support::Kind;
using support::KindOf;
using support::SkillRecords;

/// How a cast can end besides the plain way.
enum class Ending
{
    PLAIN,
    TARGET_DIES,
    INTERRUPTED, ///< The caster is thrown off its feet while the skill runs.
};

/// Skills that lay traps for a foe to run onto: in the sweep, where the foes stand still, their effect is a trap that
/// lies armed once the caster's turn is over. Their target cannot die of the cast. Cat Fever's bumpers count as
/// traps: they stand for whoever runs into them.
const std::set<int> LaysATrap{SkillInfo::BOOBY_TRAP, SkillInfo::MINE_TRAP, SkillInfo::CAT_FEVER};

/// Skills that turn their foes into a feast outside the arena, where they hurt nobody; only in the arena they strike.
const std::set<int> TurnsFoesIntoAFeast{SkillInfo::BIG_CHEF};

/// Whether the cast itself can kill the foe it is aimed at: only what hurts a foe or answers its blow has such a
/// target, and neither a trap, which waits for a foe to come, nor a feast, which hurts nobody, kills by the cast.
bool CanKillItsTarget(int skill, Kind kind)
{
    return (kind == Kind::DAMAGE || kind == Kind::STANCE) && !LaysATrap.contains(skill) &&
           !TurnsFoesIntoAFeast.contains(skill);
}

struct Case
{
    int Skill = 0;
    Kind SkillKind = Kind::DAMAGE;
    bool IsLegendary = false;
    bool ByRival = false; ///< Cast by the arena opponent, at the player's side.
    Ending End = Ending::PLAIN;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.Skill;
}

std::string NameOf(const testing::TestParamInfo<Case>& info)
{
    constexpr const char* Endings[] = {"", "_TargetDies", "_Interrupted"};
    const Case& c = info.param;
    return engine::Format("Skill{}{}{}{}", c.Skill, c.IsLegendary ? "_Legendary" : "", c.ByRival ? "_ByRival" : "",
                          Endings[static_cast<int>(c.End)]);
}

constexpr std::string_view Suite = "Authored/SkillSweepTest";

/// Every skill of the master data, read from the packed content when the tests are listed, so that a skill joins
/// the sweep as soon as it is authored. Its records tell its kind, and so which endings can apply to it.
std::vector<Case> AuthoredCases()
{
    engine::MountPackedContent(engine::PackedContentFolder(), {.Public = true});
    const auto table = engine::Assets::Load<engine::TextAsset>("master_data/data/client/json/skill/active_skill.json");
    std::map<int, SkillRecords> skills;
    if (const std::optional<engine::Json> rows = table ? engine::Json::Parse(table->Text) : std::nullopt)
    {
        for (const engine::Json& row : rows->Items())
        {
            const engine::Json& fields = row["fields"];
            const auto number = [&](const char* key) {
                const engine::Json* value = fields.Find(key);
                return value ? value->AsInteger() : 0;
            };
            SkillRecords& skill = skills[static_cast<int>(number("model_id"))];
            skill.Skill = static_cast<int>(number("model_id"));
            if (number("level") != 1)
                continue;
            skill.EffectId = number("effect_id");
            skill.HasPower = number("power_rate") != 0 || number("magic_rate") != 0;
        }
    }
    if (skills.empty())
    {
        engine::Assets::UnmountAll();
        throw std::runtime_error("The packed content lists no skill");
    }
    // A skill's bundle is costly to read, and each case runs in a process of its own: only the skills that the filter
    // may pick are read and listed.
    std::erase_if(skills, [](const auto& skill) {
        return !support::MaySelectParameter(Suite, NameOf({{.Skill = skill.first}, 0}));
    });
    if (const auto ranges = engine::Assets::Load<SkillRange>("battle/common/skill_range.asset"))
    {
        for (const auto& range : ranges->GetList())
        {
            if (const auto skill = skills.find(range->SkillID); skill != skills.end())
            {
                skill->second.AIAction = range->AIAction;
                skill->second.Purpose = range->Purpose;
            }
        }
    }
    for (auto& [id, skill] : skills)
    {
        const auto bundle = engine::Assets::Load<SkillBundle>(BattleAssetPath::Skill(id));
        skill.IsDefence = bundle && bundle->SkillInfo && bundle->SkillInfo->IsDefenceSkill;
    }
    engine::Assets::UnmountAll();

    std::vector<Case> cases;
    for (const auto& [id, skill] : skills)
    {
        const Kind kind = KindOf(skill);
        for (const bool byRival : {false, true})
        {
            for (const bool isLegendary : {false, true})
                cases.push_back({id, kind, isLegendary, byRival});
        }
        if (CanKillItsTarget(id, kind))
            cases.push_back({id, kind, false, false, Ending::TARGET_DIES});
        cases.push_back({id, kind, false, false, Ending::INTERRUPTED});
    }
    return cases;
}

/// Skills whose arrows are lobbed in an arc and land where the flick's strength sends them.
const std::set<int> LandsByFlickStrength{SkillInfo::STUN_SHOT, SkillInfo::FIRE_ARROW};

/// Skills that spend their caster's HP down to a sliver, which the first blow of a foe would take: once their blow
/// has landed, the sweep heals the caster, so that it lives to see its next turn.
const std::set<int> SpendsCastersHp{SkillInfo::SHARED_PAIN, SkillInfo::BIG_CHEF};

/// Skills whose legendary form ends by spending its caster's HP down to 1, after their first blows have landed: the
/// sweep waits for that, and then heals the caster.
const std::set<int> SpendsCastersHpAtTheEnd{SkillInfo::FINAL_ATTACK};

/// Damage skills that leave a mark on their caster, held by a controller for a few turns, for another skill to use.
const std::set<int> LeavesAMark{SkillInfo::PHYSICAL_HUNT};

/// Skills that arm their caster and strike on its next turn, when it moves: the sweep flicks the caster at the foe
/// on that turn.
const std::set<int> ArmsItsCaster{SkillInfo::JUNE_BLADE};
/// Skills whose strength stays with the caster for the rest of the battle, held by a controller that rides on it.
const std::set<int> LastsTheBattle{SkillInfo::OVER_DRIVE};
/// Skills whose blows are struck by the caster's allies, which rush to its side along its flick and strike toward
/// it: their foe is one that stands just behind the caster, within the strikes' reach.
const std::set<int> RalliesItsAllies{SkillInfo::DAIGOUREI};

/// Skills whose sweep fails for a reason not yet settled, with what it saw; each is skipped until that is done.
const std::map<int, const char*> KnownFaults{};

/// The product of a character's rate slots, leaving out the arena's, which grows with the rounds.
template <class Slot>
float RestingRate(const PlayerBase& character, float (CharacterBase::*rate)(Slot) const, Slot arenaSlot)
{
    float product = 1;
    for (int slot = 0; slot < static_cast<int>(Slot::NUM); ++slot)
    {
        if (static_cast<Slot>(slot) != arenaSlot)
            product *= (character.*rate)(static_cast<Slot>(slot));
    }
    return product;
}

/// What must be as it was once a skill is over.
struct Rest
{
    int Flag = 0;
    int PlayerFlag = 0;
    float AtkDamageRate = 0;
    float AtkMagicDamageRate = 0;
    float DefDamageRate = 0;
    float PowerRate = 0;
    float MagicRate = 0;
    size_t Exclusive = 0;
    int PushIteration = 0;
    float TimeRate = 0;
    int GameFlags = 0;

    static Rest Of(const PlayerBase& caster)
    {
        constexpr int TurnFlags = GameMain::PLAYER_STANDBY;
        using Character = CharacterBase;
        return {caster.Flag,
                caster.PlayerFlag & ~PlayerBase::AUTO,
                RestingRate(caster, &Character::GetAtkDamageRate, Character::ATK_DAMAGE_RATE::PVP),
                caster.GetAtkMagicDamageRate(),
                RestingRate(caster, &Character::GetDefDamageRate, Character::DEF_DAMAGE_RATE::PVP),
                caster.GetPowerRate(),
                caster.GetMagicRate(),
                caster.CollisionManager->ExclusiveList.size(),
                CollisionCollider::Instance()->PushIteration,
                MasterDeltaTime::Instance()->GetDeltaTimeRate(),
                GameMain::Instance()->GameMainFlag & ~TurnFlags};
    }

    bool operator==(const Rest&) const = default;

    [[nodiscard]] bool HasSameRates(const Rest& other) const
    {
        return AtkDamageRate == other.AtkDamageRate && AtkMagicDamageRate == other.AtkMagicDamageRate &&
               DefDamageRate == other.DefDamageRate && PowerRate == other.PowerRate && MagicRate == other.MagicRate;
    }
};

void PrintTo(const Rest& rest, std::ostream* out)
{
    *out << engine::Format("flags {} {}, rates {} {} {} {} {}, exclusive {}, push {}, time {}, game {}", rest.Flag,
                           rest.PlayerFlag, rest.AtkDamageRate, rest.AtkMagicDamageRate, rest.DefDamageRate,
                           rest.PowerRate, rest.MagicRate, rest.Exclusive, rest.PushIteration, rest.TimeRate,
                           rest.GameFlags);
}

class SkillSweepTest : public support::BattleFixture, public testing::WithParamInterface<Case>
{
protected:
    /// A cast that logs any warning or error fails, with the lines: each is a fault of the skill's content or code.
    void TearDown() override { EXPECT_TRUE(Logged.IsQuiet()) << "casting " << NameOf({GetParam(), 0}); }

    support::UnexpectedLog Logged;

    static constexpr Vec2 CasterAt{0, -3};
    static constexpr Vec2 AllyAt{3, -3};
    static constexpr float FoeDistance = 3; ///< How far ahead the foe stands, unless the skill reaches less far.
    static constexpr float LobbedFoeDistance = 5;
    static constexpr float RallyReach = 1.2f; ///< How far behind a rallying caster its foe stands.
    static constexpr Vec3 StanceAt{0, 0, 0};  ///< Where an opponent's stance waits to be struck.
    static constexpr int StrongHp = 90000;
    static constexpr int MostHeldTurns = 5;

    /// A character of the skill's job.
    static std::string ModelFor(int skill)
    {
        const auto row = FirstRow(MasterDataSystem::Instance()->Character(),
                                  [&](const auto& candidate) { return candidate.job_type_id() == skill / 1000; });
        return row ? row->model_id : "";
    }

    /// The caster, an ally beside it and a foe ahead; in an arena the opponents are the same two.
    [[nodiscard]] Outcome Begin()
    {
        const Case& c = GetParam();
        StartSystems();
        const std::string model = ModelFor(c.Skill);
        if (model.empty())
            return testing::AssertionFailure() << "no character has the job of skill " << c.Skill;

        std::vector<int> held{c.Skill * 10 + 1};
        if (c.Skill == SkillInfo::YAMABIKO_NO_UTA)
            held.push_back(SkillInfo::FIRE_BALL * 10 + 1);
        BattlePlan plan{.Party = {{.Model = model, .At = CasterAt, .Hp = StrongHp, .Skills = held},
                                  {.At = AllyAt, .Hp = StrongHp}}};
        if (c.ByRival)
        {
            plan.Stages = {{.Enemies = {}, .Type = BATTLE_TYPE::PVP}};
            const Ref<BattleContext> context = Prepare(plan);
            context->QuestCategory = QUEST_CATEGORY::PVP;
            context->NpcPartyMember = context->PartyMember;
            // The player's side keeps its plain attack, so that only the opponent casts.
            context->PartyMember.front().Character = New<UserDataCharacter>(*context->PartyMember.front().Character);
            context->PartyMember.front().Character->active_skills.clear();
            if (Outcome entered = Enter(); !entered)
                return entered;
            // The arena lasts long enough for a skill held over its owner's turns to let go.
            GameMain::Instance()->PvPEndTurn += MostHeldTurns;
        }
        else
        {
            const bool dies = c.End == Ending::TARGET_DIES;
            // A second foe keeps the battle going once the first has fallen.
            plan.Stages = {
                {.Enemies = {{.Hp = dies ? 1 : 100000, .FirstWait = 1, .Wait = 9}, {.At = {-4, 5}, .FirstWait = 9}}}};
            if (Outcome started = Start(plan); !started)
                return started;
            if (const float distance = FoeDistanceFor(*Skill()); distance != FoeDistance)
                Enemy()->Position = Caster()->Position + Vec3{0, 0, distance};
        }

        Caster()->Mana = FullMana;
        // A lobbed arrow comes down as far away as the flick is strong, unless the player lets the aim assist pick
        // the foe; the sweep flicks at full strength, so it plays these with that assist on.
        if (LandsByFlickStrength.contains(c.Skill))
            Caster()->AngleAssist = true;
        // The echo song repeats the skill used before it.
        if (c.Skill == SkillInfo::YAMABIKO_NO_UTA)
        {
            Caster()->PreSelectedSkillId = SkillInfo::FIRE_BALL;
            Caster()->PreSelectedSkillLevel = 1;
        }
        // Counts the skill's casts, not the plain flicks of later turns.
        Caster()->OnExecuteSkill.Add(Caster().Get(), [this, skill = c.Skill](SkillInfo::SKILL_ID cast) {
            if (cast != skill)
                return;
            ++Casts;
            GiveTheAllyANeed();
            ManaAfterCast = Caster()->Mana;
            // A price may follow the caster's mana, as Mana Break's does.
            PaidPrice = Skill()->UseMana;
        });
        return testing::AssertionSuccess();
    }

    /// How far ahead of the caster its foe stands: within the skill's range, as the battle AI casts it, and for a
    /// lobbed arrow, which never picks a foe nearer than its shortest throw, that far.
    static float FoeDistanceFor(const SkillParam& skill)
    {
        if (LandsByFlickStrength.contains(skill.SkillId))
            return LobbedFoeDistance;
        const float range = skill.SkillRangeData ? skill.SkillRangeData->Lv1 : 0;
        return range > 0 && range < FoeDistance / 0.9f ? 0.9f * range : FoeDistance;
    }

    static Ref<PlayerBase> Caster()
    {
        const GameMain& game = *GameMain::Instance();
        return GetParam().ByRival ? game.Npcs.front() : game.Players.front();
    }

    static std::vector<Ref<PlayerBase>> Side(bool isRivals)
    {
        const GameMain& game = *GameMain::Instance();
        return isRivals ? game.Npcs : game.Players;
    }

    static Ref<PlayerBase> Ally() { return Side(GetParam().ByRival).at(1); }

    static Shared<SkillParam> Skill() { return Caster()->SkillParam.at(PlayerBase::SKILL1); }

    /// Where the cast goes: onto the ally for what helps, else straight at the foe.
    static Vec3 Aim(Kind kind)
    {
        const Ref<UnitBase> target = HelpsAnAlly(kind) ? Ref<UnitBase>(Ally()) : Foes().front();
        return (target->Position - Caster()->Position).Normalized();
    }

    static std::vector<Ref<UnitBase>> Foes()
    {
        std::vector<Ref<UnitBase>> foes;
        if (GetParam().ByRival)
            foes.assign(GameMain::Instance()->Players.begin(), GameMain::Instance()->Players.end());
        else
            foes.push_back(Enemy());
        return foes;
    }

    /// Hurts, drains or burns the ally as the skill goes off, for a skill that mends it: the turns before an
    /// opponent's cast would mend it otherwise.
    void GiveTheAllyANeed()
    {
        const Ref<PlayerBase> ally = Ally();
        switch (GetParam().SkillKind)
        {
        case Kind::HEAL:
            ally->DamageCtrl->SetHP(ally->DamageCtrl->HPMax() / 2);
            HpAtStart[ally.Get()] = ally->DamageCtrl->HP();
            break;
        case Kind::MANA: ally->Mana = 0; break;
        case Kind::CURE:
            ally->OnBurning();
            EXPECT_TRUE(ally->IsBurning());
            break;
        default: break;
        }
    }

    /// Remembers the HP of the units whose change shows the effect.
    void NoteHp()
    {
        HpAtStart.clear();
        Targets = Foes();
        for (const Ref<UnitBase>& unit : Targets)
            HpAtStart[unit.Get()] = unit->DamageCtrl->HP();
        HpAtStart[Ally().Get()] = Ally()->DamageCtrl->HP();
    }

    [[nodiscard]] bool IsAnyHurt(const std::vector<Ref<UnitBase>>& units) const
    {
        return std::ranges::any_of(units, [&](const Ref<UnitBase>& unit) {
            return unit->IsDead || unit->DamageCtrl->HP() < HpAtStart.at(unit.Get());
        });
    }

    /// Runs until the condition holds, playing the turns of the other characters with plain flicks. In an arena
    /// they strike at the opponent when it waits for a blow; the opponent's choice is steered onto the skill.
    [[nodiscard]] Outcome Play(Kind kind, const std::function<bool()>& condition, int maxFrames)
    {
        const Ref<PlayerBase> caster = Caster();
        return Await(
            [&] {
                if (condition())
                    return true;
                const Ref<PlayerBase> active = GameMain::Instance()->ActivePlayer();
                if (IsAwaitingFlick() && active && active != caster && !GetParam().ByRival)
                    Flick({0, -1});
                // In an arena every character plays by its battle AI; a player's choice is steered onto a strike at
                // the opponent's stance, from a spot in reach with the opponent's partner out of the way, and no
                // faster than an answer that comes from behind can catch.
                if (GetParam().ByRival && kind == Kind::STANCE && Casts > 0 && active && !active->IsNpc &&
                    active->AutoMoveRno == PlayerBase::AUTO_MOVE_RNO::SELECT)
                {
                    active->Position = ClearStrikingSpot();
                    active->AISelectedSkillIndex = PlayerBase::JOB;
                    active->AISelectedFlickDir = (caster->Position - active->Position).Normalized();
                    active->AISelectedFlickLevel = 0.4f;
                }
                if (IsAwaitingFlick() && active == caster && Casts > 0 && !IsCalming &&
                    ArmsItsCaster.contains(GetParam().Skill))
                {
                    const Vec3 toFoe = Aim(Kind::DAMAGE);
                    Flick({toFoe.x, toFoe.z});
                }
                // The opponent's partner flicks away from the player's side, so that whatever hurts that side
                // comes of the skill.
                if (active && active->IsNpc && active != caster &&
                    active->AutoMoveRno == PlayerBase::AUTO_MOVE_RNO::SELECT)
                {
                    active->AISelectedSkillIndex = PlayerBase::JOB;
                    active->AISelectedFlickDir = (active->Position - Foes().front()->Position).Normalized();
                    active->AISelectedFlickLevel = 0;
                }
                if (caster->IsNpc && Casts > 0 && !IsCalming && ArmsItsCaster.contains(GetParam().Skill) &&
                    caster->AutoMoveRno == PlayerBase::AUTO_MOVE_RNO::SELECT)
                {
                    caster->AISelectedSkillIndex = PlayerBase::JOB;
                    caster->AISelectedFlickDir = Aim(Kind::DAMAGE);
                    caster->AISelectedFlickLevel = 1;
                }
                if (caster->IsNpc && IsCalming && caster->AutoMoveRno == PlayerBase::AUTO_MOVE_RNO::SELECT)
                {
                    caster->AISelectedSkillIndex = PlayerBase::JOB;
                    caster->AISelectedFlickDir = -Aim(Kind::DAMAGE);
                    caster->AISelectedFlickLevel = 0;
                }
                if (caster->IsNpc && Casts == 0 && caster->AutoMoveRno == PlayerBase::AUTO_MOVE_RNO::SELECT)
                {
                    // The opponent casts at a player standing where the foe of a single-device cast stands. A stance
                    // waits in the middle of the arena, with room all round as a single-device caster has, so that
                    // the flick that strikes it carries on past it clear of the walls and its answer meets the
                    // striker there.
                    if (kind == Kind::STANCE)
                        caster->Position = StanceAt;
                    const Ref<UnitBase> foe = Foes().front();
                    const Vec3 apart = foe->Position - caster->Position;
                    const bool rallies = RalliesItsAllies.contains(GetParam().Skill);
                    foe->Position = caster->Position + Vec3{apart.x, 0, apart.z}.Normalized() *
                                                           (rallies ? RallyReach : FoeDistanceFor(*Skill()));
                    caster->Mana = FullMana;
                    caster->AISelectedSkillIndex = PlayerBase::SKILL1;
                    caster->AISelectedFlickDir = rallies ? -Aim(kind) : Aim(kind);
                    caster->AISelectedFlickLevel = 1;
                    caster->SetTargetUnit(kind == Kind::DAMAGE ? Foes().front() : Ref<UnitBase>(Ally()));
                }
                return false;
            },
            maxFrames);
    }

    /// Where a player strikes at the opponent's stance from: in reach of it, with the opponent's partner out of the
    /// way, and as near the middle of the arena as that allows.
    static Vec3 ClearStrikingSpot()
    {
        const Vec3 caster = Caster()->Position;
        const Vec3 partner = Ally()->Position;
        std::optional<Vec3> best;
        for (int step = 0; step < 16; ++step)
        {
            const float angle = static_cast<float>(step) * engine::Pi / 8;
            const Vec3 spot = caster + Vec3{std::cos(angle), 0, std::sin(angle)} * FoeDistance;
            const bool isBlocked = engine::Distance(partner, engine::Lerp(spot, caster, 0.5f)) < FoeDistance / 2 + 1;
            if (!isBlocked && (!best || spot.Length() < best->Length()))
                best = spot;
        }
        return best.value_or(caster + Vec3{0, 0, -FoeDistance});
    }

    [[nodiscard]] Outcome Cast(Kind kind)
    {
        if (GetParam().ByRival)
            return Play(kind, [&] { return Casts > 0; }, 6000);
        if (Outcome chosen = ChooseFirstSkill(); !chosen)
            return chosen;
        const Vec3 aim = Aim(kind);
        Flick({aim.x, aim.z});
        return Await([&] { return Casts > 0; }, 120);
    }

    /// Whether the skill has done what its records say.
    [[nodiscard]] Outcome AwaitEffect(Kind kind)
    {
        const auto effect = static_cast<SkillEffectID::SKILL_EFFECT>(Skill()->MasterDataActiveSkill->effect_id);
        const auto allies = Side(GetParam().ByRival);
        if (LaysATrap.contains(GetParam().Skill))
            return Play(kind, [] { return IsTrapLaid(); }, 900);
        switch (kind)
        {
        case Kind::DAMAGE:
            if (TurnsFoesIntoAFeast.contains(GetParam().Skill) && !GetParam().ByRival)
                return Play(
                    kind, [&] { return std::ranges::any_of(Targets, [](auto& foe) { return foe->IsBigchef(); }); },
                    3000);
            return Play(kind, [&] { return IsAnyHurt(Targets); }, 3000);
        case Kind::STANCE:
            // What hurts a foe must be the stance's answer, not some other blow of the turns that it waits through.
            CountAnswers();
            return Play(kind, [&] { return Answers > 0 && IsAnyHurt(Targets); }, 3000);
        case Kind::HEAL: return Play(kind, [&] { return Ally()->DamageCtrl->HP() > HpAtStart.at(Ally().Get()); }, 900);
        case Kind::HAUL: {
            const float apart = engine::Distance(Ally()->Position, Caster()->Position);
            return Play(kind, [&] { return engine::Distance(Ally()->Position, Caster()->Position) < apart / 2; }, 900);
        }
        case Kind::CURE: return AwaitBeforeTheNextTurn(kind, [] { return !Ally()->IsBurning(); });
        case Kind::MANA: return AwaitBeforeTheNextTurn(kind, [] { return Ally()->Mana > 0; });
        case Kind::BUFF:
            // The row's effect may go to allies or, as hate does, to foes.
            return Play(
                kind,
                [&] {
                    const auto carries = [&](const auto& unit) { return unit->BuffParam->IsBuff(effect); };
                    return std::ranges::any_of(allies, carries) || std::ranges::any_of(Targets, carries);
                },
                900);
        case Kind::SELF_BUFF:
            return Play(
                kind,
                [&] {
                    return Caster()->BuffParam->Count() > BuffsBefore || !Before.HasSameRates(Rest::Of(*Caster())) ||
                           IsBlowOnCasterCut() || IsAllyGuarded();
                },
                900);
        }
        return testing::AssertionFailure();
    }

    /// Runs until the condition holds, which must come before another character takes the turn: later, the mana
    /// of the side's next round or a burn that wears off would look the same.
    [[nodiscard]] Outcome AwaitBeforeTheNextTurn(Kind kind, const std::function<bool()>& condition)
    {
        const auto hasPassed = [] {
            const Ref<PlayerBase> active = GameMain::Instance()->ActivePlayer();
            return active && active != Caster();
        };
        if (Outcome played = Play(kind, [&] { return condition() || hasPassed(); }, 900); !played)
            return played;
        if (condition())
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "not before the next turn: " << Describe();
    }

    /// Counts the blows of the skill's own attacks that hurt a foe.
    void CountAnswers()
    {
        for (const Ref<UnitBase>& foe : Foes())
        {
            foe->CollisionManager->OnDamage.Add(foe.Get(), [this](HitInfo&, HitInfo& other) {
                Answers += other.AttackParam() && other.AttackParam()->SkillId == GetParam().Skill ? 1 : 0;
                return true;
            });
        }
    }

    /// Whether a trap of the caster's lies in its wait.
    static bool IsTrapLaid()
    {
        for (const auto line : {UnitManager::MOVE_LINE::PLAYER_SHELL, UnitManager::MOVE_LINE::NPC_SHELL,
                                UnitManager::MOVE_LINE::PLAYER_SHELL_SUB, UnitManager::MOVE_LINE::NPC_SHELL_SUB})
        {
            for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(line))
            {
                const Ref<ShlBase> shell = unit.As<ShlBase>();
                const bool isTrap = shell.As<ShlTrap>() || shell.As<ShlMineTrap>();
                const bool isBumper = shell.As<ShlCatBumper>() != nullptr;
                const std::string_view armed = isBumper ? "Stay" : "Wait";
                if ((isTrap || isBumper) && !shell->IsDead && shell->ParentUnit == Caster() && shell->Fsm &&
                    shell->Fsm->CurrentState().Name.starts_with(armed))
                    return true;
            }
        }
        return false;
    }

    /// Whether the caster's side would take less than a blow of 100 of some element, as its pre-damage handlers
    /// leave it. The caster's damage record is put back as it was.
    static bool IsBlowOnCasterCut()
    {
        constexpr float Blow = 100;
        const std::vector<Ref<UnitBase>> foes = Foes();
        if (Side(GetParam().ByRival).empty() || foes.empty())
            return false;
        const Ref<PlayerBase> caster = Caster();
        DamageCtrl& damage = *caster->DamageCtrl;
        const ElementID::ELEMENT keptElement = damage.attackerElement;
        const float keptDamage = damage.EveryDamage;
        const int flags = caster->InstantFlag;
        bool isCut = false;
        for (int element = 0; element < static_cast<int>(ElementID::ELEMENT::MAX); ++element)
        {
            damage.attackerElement = static_cast<ElementID::ELEMENT>(element);
            damage.EveryDamage = Blow;
            HitInfo mine;
            mine.Unit = caster;
            HitInfo other;
            other.Unit = foes.front();
            HitHandlerList handlers = caster->CollisionManager->OnPreDamage.Snapshot();
            caster->OnPreDamageSort(handlers);
            for (const auto& handler : handlers)
                handler(mine, other);
            isCut |= damage.EveryDamage < Blow;
        }
        damage.attackerElement = keptElement;
        damage.EveryDamage = keptDamage;
        caster->InstantFlag = flags;
        return isCut;
    }

    /// Whether a controller of the caster's skill stands guard over the blows that land on an ally, as a sacrifice
    /// does, which takes them upon the caster instead of cutting them.
    static bool IsAllyGuarded()
    {
        const Ref<ShlSkillCtrl> controller = Caster()->ShlSkillCtrlList[PlayerBase::SKILL1];
        if (!controller || controller->IsDead || Side(GetParam().ByRival).size() < 2)
            return false;
        const HitHandlerList handlers = Ally()->CollisionManager->OnPreDamage.Snapshot();
        return std::ranges::any_of(handlers, [&](const auto& handler) { return handler.Owner() == controller; });
    }

    /// Whether a controller still holds the skill over the caster's turns.
    static bool IsHeld()
    {
        const Ref<ShlSkillCtrl> controller = Caster()->ShlSkillCtrlList[PlayerBase::SKILL1];
        return controller && !controller->IsDead;
    }

    /// Runs until the caster has its next turn.
    [[nodiscard]] Outcome AwaitSideTurn(Kind kind)
    {
        return Play(
            kind,
            [] {
                if (Side(GetParam().ByRival).empty())
                {
                    ADD_FAILURE() << "the caster's side is gone: " << Describe();
                    return true;
                }
                return GameMain::Instance()->ActivePlayer() == Caster() && (Caster()->IsNpc || IsAwaitingFlick());
            },
            3600);
    }

    Rest Before;                        ///< The caster as it was before the cast.
    std::vector<Ref<UnitBase>> Targets; ///< The foes as the battle began.
    std::map<const UnitBase*, int64_t> HpAtStart;
    int Casts = 0;
    int BuffsBefore = 0;    ///< The buffs that the caster carried before the cast.
    bool IsCalming = false; ///< The opponent's turns after the cast are flicks too weak to reach anyone.
    int ManaAfterCast = -1;
    int Answers = 0; ///< The blows of the skill's own attacks that hurt a foe.
    int PaidPrice = 0;
};

TEST_P(SkillSweepTest, HasItsEffectPaysOnceEndsTheTurnAndLeavesNothingBehind)
{
    const Case& c = GetParam();
    if (const auto fault = KnownFaults.find(c.Skill); fault != KnownFaults.end())
        GTEST_SKIP() << fault->second;
    ASSERT_TRUE(Begin());
    const Kind kind = c.SkillKind;
    if (c.IsLegendary)
        Caster()->PassiveId.back() = c.Skill * 10 + 1;
    NoteHp();
    Before = Rest::Of(*Caster());
    BuffsBefore = Caster()->BuffParam->Count();

    ASSERT_TRUE(Cast(kind));
    // Mana Break's price is what its caster held as its turn began, which may be more than the full mana given here.
    EXPECT_EQ(ManaAfterCast, std::max(FullMana - PaidPrice, 0));
    EXPECT_GT(PaidPrice, 0);
    if (c.End == Ending::INTERRUPTED)
    {
        support::RunFrames(10);
        Caster()->DamageCtrl->SetDamageReaction(AttackParam::DAMAGE_REACTION::SHRINK, true);
        const bool spendsAtTheEnd = c.IsLegendary && SpendsCastersHpAtTheEnd.contains(c.Skill);
        if (spendsAtTheEnd)
            ASSERT_TRUE(Play(kind, [] { return Caster()->DamageCtrl->HP() == 1; }, 600));
        if (SpendsCastersHp.contains(c.Skill) || spendsAtTheEnd)
            Caster()->DamageCtrl->FillHP();
    }
    else
    {
        ASSERT_TRUE(AwaitEffect(kind));
        const bool spendsAtTheEnd = c.IsLegendary && SpendsCastersHpAtTheEnd.contains(c.Skill);
        if (spendsAtTheEnd)
            ASSERT_TRUE(Play(kind, [] { return Caster()->DamageCtrl->HP() == 1; }, 600));
        if (SpendsCastersHp.contains(c.Skill) || spendsAtTheEnd)
            Caster()->DamageCtrl->FillHP();
        if (c.End == Ending::TARGET_DIES)
            EXPECT_TRUE(Await([] { return GameMain::Instance()->Enemies().size() == 1; }, 900));
    }
    support::RunFrames(6);
    Photo(NameOf({c, 0}));

    // The caster's side has its next turn once the skill is over, and then all is back at rest.
    ASSERT_TRUE(AwaitTurnChange());
    ASSERT_TRUE(AwaitSideTurn(kind));
    // What the caster gives itself may last over its turns while a controller holds it, and lets go after a turn
    // that lands nothing; so does a stance that no blow has met, whose life runs over its owner's turns. Then it is
    // at rest. Nobody strikes the caster meanwhile.
    IsCalming = true;
    const bool mayBeHeld = (kind == Kind::SELF_BUFF && !LastsTheBattle.contains(c.Skill)) || kind == Kind::STANCE ||
                           LeavesAMark.contains(c.Skill);
    const Kind calm = Kind::SELF_BUFF;
    for (int turn = 0; mayBeHeld && IsHeld() && turn < MostHeldTurns; ++turn)
    {
        Caster()->Mana = 0;
        if (!c.ByRival)
            Flick({0, -1});
        ASSERT_TRUE(Play(calm, [] { return !StageCtrl::Instance()->IsBattle; }, 3600));
        ASSERT_TRUE(AwaitSideTurn(calm));
    }
    EXPECT_EQ(Casts, 1);
    if (LastsTheBattle.contains(c.Skill))
    {
        // Its controller keeps the caster's magic raised; all else is at rest.
        EXPECT_TRUE(IsHeld());
        Rest after = Rest::Of(*Caster());
        EXPECT_GT(after.AtkMagicDamageRate, Before.AtkMagicDamageRate);
        after.AtkMagicDamageRate = Before.AtkMagicDamageRate;
        EXPECT_EQ(after, Before);
        return;
    }
    EXPECT_FALSE(IsHeld());
    EXPECT_EQ(Rest::Of(*Caster()), Before);
}

INSTANTIATE_TEST_SUITE_P(Authored, SkillSweepTest,
                         testing::ValuesIn(support::MaySelectSuite(Suite) ? AuthoredCases() : std::vector<Case>()),
                         NameOf);

class CastTest : public support::BattleFixture
{
protected:
    /// The effects of that name still playing.
    static int Playing(const std::string& effect)
    {
        return static_cast<int>(
            std::ranges::count_if(engine::Scenes::FindComponents<VfxObject>(), [&](const auto& vfx) {
                return vfx->IsAlive() && vfx->GetNode()->Name.starts_with(effect);
            }));
    }

    /// Starts a battle in which the first hero uses the skill, at level 1, towards the north.
    [[nodiscard]] Outcome Cast(SkillInfo::SKILL_ID skill, BattlePlan plan)
    {
        plan.Party.front().Skills = {skill * 10 + 1};
        if (Outcome started = Start(plan); !started)
            return started;
        if (Outcome chosen = ChooseFirstSkill(); !chosen)
            return chosen;
        Flick();
        return testing::AssertionSuccess();
    }
};

TEST_F(CastTest, AmbushHidesTheThief)
{
    ASSERT_TRUE(Cast(SkillInfo::AMBUSH, {.Party = {{.Model = "pl0013", .At = {3, -4}}}}));
    ASSERT_TRUE(AwaitTurnChange());
    EXPECT_EQ(Hero()->BuffParam->GetValue(SkillEffectID::AMBUSH), 5000);
    support::RunFrames(60);
    EXPECT_EQ(Playing("efp_cast_dark"), 0) << "the circle that the thief cast on is still under it";
}

TEST_F(CastTest, ChoosingASkillLightsItsManaAndItsFlickPlaysTheCutIn)
{
    // A skill of three mana or more is announced by the caster's cut-in.
    constexpr auto Skill = SkillInfo::FLASH_RUSH;
    ASSERT_TRUE(Start({.Party = {{.At = {0, -3}, .Skills = {Skill * 10 + 1}}}}));
    Hero()->Mana = FullMana;
    support::RunFrames(30);
    const BattleHudCharacterStatus& status = *BattleHudManager::Instance()->TopMenu->Icons.at(0);
    const auto litPips = [&] {
        return std::ranges::count_if(status.ActiveManas, [](const Ref<engine::Animator>& pip) {
            return pip->CurrentState().IsName("on") || pip->NextState().IsName("on");
        });
    };
    // The pips that were just gained blink for a while.
    EXPECT_TRUE(Await([&] { return litPips() == 0; }, 300));

    ASSERT_TRUE(Press("Skill0"));
    support::RunFrames(20);
    const int price = Hero()->SkillParam.at(PlayerBase::SKILL1)->UseMana;
    ASSERT_GE(price, 3);
    EXPECT_EQ(litPips(), price);
    // The pips of the mana that stays are the first ones, and stay dark.
    for (int pip = 0; pip < FullMana - price; ++pip)
        EXPECT_FALSE(status.ActiveManas.at(pip)->CurrentState().IsName("on")) << pip;

    Flick();
    EXPECT_TRUE(Await([] { return BattleHudManager::Instance()->IsDemoCutinBusy(); }, 120));
    EXPECT_TRUE(Await([] { return Enemy()->DamageCtrl->HP() < Enemy()->DamageCtrl->HPMax(); }, 900));
}

// The princess's job has no skills of its own: she borrows others', whose flows run on her body, and the costly ones
// are announced by her own cut-in as the job's own are for their bearers.
TEST_F(CastTest, ThePrincessStrikesWithABorrowedBlade)
{
    ASSERT_TRUE(Cast(SkillInfo::MAGIC_BLADE,
                     {.Party = {{.Model = "pl0015", .At = {0, -5}}}, .Stages = {{.Enemies = {{.At = {0, 4}}}}}}));
    EXPECT_TRUE(Await([] { return Enemy()->DamageCtrl->HP() < Enemy()->DamageCtrl->HPMax(); }, 900));
    EXPECT_TRUE(AwaitTurnChange());
    support::RunFrames(60);
    EXPECT_EQ(Playing("efp_cast_light"), 0) << "the circle that the blade was charged on is still under her";
}

TEST_F(CastTest, ThePrincessesBorrowedCommandPlaysHerCutIn)
{
    ASSERT_TRUE(
        Cast(SkillInfo::DAIGOUREI,
             {.Party = {{.Model = "pl0015", .At = {0, -4}}, {.At = {-3, -5}}, {.Model = "pl0003", .At = {3, -5}}}}));
    EXPECT_TRUE(Await([] { return BattleHudManager::Instance()->IsDemoCutinBusy(); }, 120));
}

class AutoHealTest : public CastTest, public testing::WithParamInterface<SkillInfo::SKILL_ID>
{
};

TEST_P(AutoHealTest, AutoBattleHealsTheHurt)
{
    const SkillInfo::SKILL_ID skill = GetParam();
    ASSERT_TRUE(Start({.Party = {{.Model = "pl0009", .At = {0, -4}, .Skills = {skill * 10 + 1}}, {.At = {3, -4}}},
                       .Stages = {{.Enemies = {{.At = {0, 4}, .FirstWait = 9}}}}}));
    const Ref<PlayerBase> ally = Hero(1);
    ally->DamageCtrl->SetHP(ally->DamageCtrl->HPMax() / 4);
    const int64_t hurt = ally->DamageCtrl->HP();
    bool hasHealed = false;
    Hero()->OnExecuteSkill.Add(Hero().Get(), [&](SkillInfo::SKILL_ID cast) { hasHealed |= cast == skill; });

    ASSERT_TRUE(Press("AutoBattle"));
    EXPECT_TRUE(Await(
        [&] {
            Hero()->Mana = FullMana;
            return hasHealed && ally->DamageCtrl->HP() > hurt;
        },
        3600));
}

INSTANTIATE_TEST_SUITE_P(, AutoHealTest, testing::Values(SkillInfo::HEAL, SkillInfo::INNOCENT_HEART));

TEST_F(CastTest, AutoBattleCuresTheBurningAlly)
{
    constexpr auto Skill = SkillInfo::CURE;
    ASSERT_TRUE(Start({.Party = {{.Model = "pl0009", .At = {0, -4}, .Skills = {Skill * 10 + 1}}, {.At = {3, -4}}},
                       .Stages = {{.Enemies = {{.At = {0, 4}, .FirstWait = 9}}}}}));
    const Ref<PlayerBase> ally = Hero(1);
    bool hasCured = false;
    Hero()->OnExecuteSkill.Add(Hero().Get(), [&](SkillInfo::SKILL_ID cast) { hasCured |= cast == Skill; });
    // A healthy party gives the cure nothing to do.
    ASSERT_TRUE(Press("AutoBattle"));
    ASSERT_TRUE(Await(
        [&] {
            Hero()->Mana = FullMana;
            return GameMain::Instance()->ActivePlayer() == ally;
        },
        3600));
    EXPECT_FALSE(hasCured);

    ally->OnBurning();
    EXPECT_TRUE(Await(
        [&] {
            Hero()->Mana = FullMana;
            return hasCured && !ally->IsBurning();
        },
        3600));
}

TEST_F(CastTest, EchoSongRepeatsTheLastSkillAtItsLevelButNeverASong)
{
    constexpr int FireStormLevel = 2;
    ASSERT_TRUE(Start(
        {.Party = {{.Model = "pl0007",
                    .At = {0, -3},
                    .Skills = {SkillInfo::FIRE_STORM * 10 + FireStormLevel, SkillInfo::YAMABIKO_NO_UTA * 10 + 1}}},
         .Stages = {{.Enemies = {{.At = {0, 0}, .FirstWait = 9, .Wait = 9}}}}}));
    std::vector<std::pair<int, int>> casts; ///< Each launch, with the level at which it went.
    Hero()->OnExecuteSkill.Add(
        Hero().Get(), [&](SkillInfo::SKILL_ID skill) { casts.emplace_back(skill, Hero()->SelectedSkillLevel); });
    const auto castByTouch = [&](const char* button) -> Outcome {
        if (Outcome turn = AwaitPlayerTurn(); !turn)
            return turn;
        Hero()->Mana = FullMana;
        support::RunFrames(30);
        if (!Press(button))
            return testing::AssertionFailure() << "no " << button;
        support::RunFrames(20);
        Flick();
        return AwaitTurnChange();
    };

    ASSERT_TRUE(castByTouch("Skill0"));
    ASSERT_TRUE(castByTouch("Skill1"));
    const std::vector<std::pair<int, int>> repeated{{SkillInfo::FIRE_STORM, FireStormLevel},
                                                    {SkillInfo::YAMABIKO_NO_UTA, 1},
                                                    {SkillInfo::FIRE_STORM, FireStormLevel}};
    EXPECT_EQ(casts, repeated);
    Photo("EchoSong");

    // The song now follows a song, and so plays nothing again; the turn still ends.
    ASSERT_TRUE(castByTouch("Skill1"));
    auto once = repeated;
    once.emplace_back(SkillInfo::YAMABIKO_NO_UTA, 1);
    EXPECT_EQ(casts, once);
    EXPECT_EQ(Hero()->PreSelectedSkillId, SkillInfo::YAMABIKO_NO_UTA);
}

TEST_F(CastTest, AutoBattleSingsTheEchoSongOnlyAfterAnotherSkill)
{
    ASSERT_TRUE(Start({.Party = {{.Model = "pl0007",
                                  .At = {0, -3},
                                  .Skills = {SkillInfo::YAMABIKO_NO_UTA * 10 + 1, SkillInfo::FIRE_BALL * 10 + 1}}},
                       .Stages = {{.Enemies = {{.At = {0, 3}, .FirstWait = 9, .Wait = 9}}}}}));
    std::vector<SkillInfo::SKILL_ID> casts;
    Hero()->OnExecuteSkill.Add(Hero().Get(), [&](SkillInfo::SKILL_ID skill) { casts.push_back(skill); });
    ASSERT_TRUE(Press("AutoBattle"));
    ASSERT_TRUE(Await(
        [&] {
            Hero()->Mana = FullMana;
            return casts.size() >= 6;
        },
        12000));
    EXPECT_NE(casts.front(), SkillInfo::YAMABIKO_NO_UTA);
    EXPECT_TRUE(std::ranges::adjacent_find(casts, [](auto a, auto b) {
                    return a == SkillInfo::YAMABIKO_NO_UTA && b == SkillInfo::YAMABIKO_NO_UTA;
                }) == casts.end());
}

const BattlePlan MonkAndAllies{.Party = {{.Model = "pl0009", .At = {3, -4}}, {.At = {3, 0}}, {.At = {-3, -4}}}};

TEST_F(CastTest, PowerUpReachesTheCasterAndTheAlliesAlongTheFlick)
{
    ASSERT_TRUE(Cast(SkillInfo::POWER_UP, MonkAndAllies));
    ASSERT_TRUE(AwaitTurnChange());
    EXPECT_GT(Hero(0)->BuffParam->GetValue(SkillEffectID::POWER_PERUP), 0);
    EXPECT_GT(Hero(1)->BuffParam->GetValue(SkillEffectID::POWER_PERUP), 0);
    EXPECT_EQ(Hero(2)->BuffParam->GetValue(SkillEffectID::POWER_PERUP), 0);
}

TEST_F(CastTest, KagoReachesOnlyTheAllyAlongTheFlick)
{
    ASSERT_TRUE(Cast(SkillInfo::KAGO, MonkAndAllies));
    ASSERT_TRUE(AwaitTurnChange());
    EXPECT_EQ(Hero(0)->BuffParam->GetValue(SkillEffectID::DEF_PERUP), 0);
    EXPECT_GT(Hero(1)->BuffParam->GetValue(SkillEffectID::DEF_PERUP), 0);
}
} // namespace skill_sweep_test
