// Skill figures that would break a battle if they were left at zero or missing.

#include "battle/collision/shape/CollisionAssets.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/framework/act/FsmComponentActionState.h"
#include "battle/player/skill/knight/SuperArmerAdjustParam.h"
#include "battle/player/skill/magician/DiamondDustAdjustParam.h"
#include "battle/player/skill/magician/ManaBreakAdjustParam.h"
#include "battle/player/skill/thief/BalloonBombAdjustParam.h"
#include "battle/player/skill/thief/skill7019AdjustParam.h"
#include "battle/shell/framework/FsmComponentShlState.h"
#include "battle/shell/framework/ShlSequence.h"
#include "engine/assets/Assets.h"
#include "masterdata/AllTables.h"
#include "masterdata/MasterDataTables.h"
#include "tools/check/ContentCheck.h"

#include <regex>

namespace skill_rules
{
constexpr int EchoSong = 4034;

/// The echo song hands over to the repeated skill and back through its level-1 record.
void CheckEchoSongHasItsFirstLevel(check::ContentCheck& content)
{
    MasterDataTables master;
    std::string error;
    const auto text = [&](const std::string& path) { return content.TextOf(path); };
    // A table that does not load is reported by the master data's own rule.
    if (!master.LoadTables(text, error))
        return;
    bool isAuthored = false;
    bool hasFirstLevel = false;
    for (const auto& row : master.ActiveSkillData().LDatas)
    {
        if (row->model_id != EchoSong)
            continue;
        isAuthored = true;
        hasFirstLevel |= row->level == 1;
    }
    if (isAuthored && !hasFirstLevel)
        content.Report(master.ActiveSkillData().Path(), "the echo song has no row at level 1");
}

const check::ContentRule echoSongHasItsFirstLevel(CheckEchoSongHasItsFirstLevel);

/// Mana Break multiplies its blast by the rate for the mana spent: a missing or zero rate would make it harmless.
void CheckManaBreakRates(check::ContentCheck& content)
{
    content.ForEach<ManaBreakAdjustParam>([&](const std::string& path, const ManaBreakAdjustParam& tuning) {
        int level = 0;
        for (const ManaBreakAdjustParam::Param* param : {&tuning.lv1, &tuning.lv2, &tuning.lv3, &tuning.lv4})
        {
            ++level;
            const auto& rates = param->DamageRate;
            if (rates.size() < ManaBreakAdjustParam::MostMana)
                content.Report(path,
                               engine::Format("Mana Break at level {} has {} rates, not one for each mana up to {}",
                                              level, rates.size(), ManaBreakAdjustParam::MostMana));
            for (size_t spent = 0; spent < rates.size(); ++spent)
            {
                if (rates[spent] <= 0)
                    content.Report(path,
                                   engine::Format("Mana Break at level {} has no rate for {} mana", level, spent + 1));
            }
        }
    });
}

const check::ContentRule manaBreakHasEveryRate(CheckManaBreakRates);

/// Burst Rain fires its rows step by step, `int0` steps to a row: a row without steps would never be done.
void CheckBurstRainRows(check::ContentCheck& content)
{
    content.ForEach<FsmComponentActionState>([&](const std::string& path, const FsmComponentActionState& state) {
        if (state.ActionName == "PlActSkillBurstRain" && (!state.ActParam || state.ActParam->int0 <= 0))
            content.Report(path, "Burst Rain's rows need at least one step (int0)");
    });
}

const check::ContentRule burstRainRowsHaveSteps(CheckBurstRainRows);

/// Physical Hunt's blow is the share of its cap that the hunt caught: a cap of zero would leave no share.
void CheckPhysicalHuntCaps(check::ContentCheck& content)
{
    content.ForEach<skill7019AdjustParam>([&](const std::string& path, const skill7019AdjustParam& tuning) {
        int level = 0;
        for (const auto* param : {&tuning.Lv1, &tuning.Lv2, &tuning.Lv3, &tuning.Lv4})
        {
            ++level;
            if (param->EnemyCountMax <= 0)
                content.Report(path,
                               engine::Format("Physical Hunt at level {} catches no prey (EnemyCountMax)", level));
        }
    });
}

const check::ContentRule physicalHuntHasACap(CheckPhysicalHuntCaps);

/// The balloon grows one step every `ExplosionHitCount` / `NumSizeUpStep` hits: without a step, or with fewer hits
/// than steps, it could not grow at all.
void CheckBalloonSteps(check::ContentCheck& content)
{
    content.ForEach<BalloonBombAdjustParam>([&](const std::string& path, const BalloonBombAdjustParam& tuning) {
        if (tuning.NumSizeUpStep <= 0)
            content.Report(path, "the balloon bomb grows in no step (NumSizeUpStep)");
        else if (tuning.HitsPerStep() <= 0)
            content.Report(path,
                           engine::Format("the balloon bomb's {} hits make none of its {} steps (ExplosionHitCount)",
                                          tuning.ExplosionHitCount, tuning.NumSizeUpStep));
    });
}

const check::ContentRule balloonGrowsInSteps(CheckBalloonSteps);
} // namespace skill_rules

namespace skill_rules
{
/// Raging Heat starts and recoils at its charge speed divided by `float1` and `int0`: a divisor of zero would leave
/// the warrior standing; and Execution's release takes one attack set for each of the three turns it may charge.
void CheckWarriorDivisorsAndSets(check::ContentCheck& content)
{
    constexpr size_t ExecutionCharges = 3;
    content.ForEach<FsmComponentActionState>([&](const std::string& path, const FsmComponentActionState& state) {
        if (state.ActionName == "PlActRagingHeat" &&
            (!state.ActParam || state.ActParam->float1 <= 0 || state.ActParam->int0 <= 0))
            content.Report(path, "Raging Heat needs a start (float1) and a recoil (int0) divisor above zero");
        if (state.ActionName == "PlActChargeAxeAttack" &&
            (!state.ActParam || state.ActParam->CollisionSequencePool.size() < ExecutionCharges))
            content.Report(path, "Execution's release needs an attack set for each of three charged turns");
    });
}

const check::ContentRule warriorDivisorsAndSets(CheckWarriorDivisorsAndSets);
} // namespace skill_rules

namespace skill_rules
{
/// June Blade's ring reads seven numbers from its shell's IntParam; it folds in over element 1 frames, opens to
/// element 2 tenths of a metre and cuts element 6 times an opening, so none of those may be zero.
void CheckJuneBladeRing(check::ContentCheck& content)
{
    constexpr size_t TuningCount = 7;
    constexpr std::array MustBePositive{1, 2, 6};
    content.ForEach<FsmComponentActionState>([&](const std::string& path, const FsmComponentActionState& state) {
        if (state.ActionName != "PlActJuneBladeAttach" || !state.ActParam)
            return;
        if (state.ActParam->Shl.empty() || !state.ActParam->Shl.front())
        {
            content.Report(path, "June Blade's call names no blades to make");
            return;
        }
        const std::vector<int>& ring = state.ActParam->Shl.front()->IntParam;
        if (ring.size() != TuningCount)
        {
            content.Report(path,
                           engine::Format("June Blade's blades need {} IntParam, not {}", TuningCount, ring.size()));
            return;
        }
        for (const int index : MustBePositive)
        {
            if (ring[static_cast<size_t>(index)] <= 0)
                content.Report(path, engine::Format("June Blade's IntParam {} must be above zero", index));
        }
    });
}

const check::ContentRule juneBladeRingIsTuned(CheckJuneBladeRing);
/// Diamond Dust spreads its bonus between its two freeze thresholds: equal thresholds leave no span to spread it over.
void CheckDiamondDustThresholds(check::ContentCheck& content)
{
    content.ForEach<DiamondDustAdjustParam>([&](const std::string& path, const DiamondDustAdjustParam& tuning) {
        if (tuning.DamageUpFreezeThresholdMax == tuning.DamageUpFreezeThresholdMin)
            content.Report(path, engine::Format("Diamond Dust's freeze thresholds are both {}",
                                                tuning.DamageUpFreezeThresholdMin));
    });
}

const check::ContentRule diamondDustHasASpan(CheckDiamondDustThresholds);
/// The legendary eye of Miracle Shoot fires the ray of its rolling state's fifth spawn entry: without it, it never
/// fires.
void CheckBeholdanRay(check::ContentCheck& content)
{
    constexpr size_t RayEntry = 4;
    content.ForEach<FsmComponentShlState>([&](const std::string& path, const FsmComponentShlState& state) {
        if (state.ActionName != "ShlActBeholdanMove")
            return;
        const auto& entries = state.ShlParam ? state.ShlParam->Shl : std::vector<Shared<ShlSequence>>{};
        if (entries.size() <= RayEntry || !entries[RayEntry] || !entries[RayEntry]->ShlSetup)
            content.Report(path, "the rolling eye has no ray to fire in its fifth spawn entry");
    });
}

const check::ContentRule beholdanHasARay(CheckBeholdanRay);
} // namespace skill_rules

namespace skill_rules
{
/// From level 3 Lethal Strike's blow takes entry 4 of its attack's pool; a shorter pool would leave it plain.
void CheckLethalStrikePool(check::ContentCheck& content)
{
    constexpr size_t StrongEntry = 4;
    content.ForEach<FsmComponentActionState>([&](const std::string& path, const FsmComponentActionState& state) {
        if (state.ActionName != "PlActLethalStrikeAttack" || !state.ActParam)
            return;
        const ActionParam& param = *state.ActParam;
        for (const ActionParam::MotionParam* slot : {&param.Motion0, &param.Motion1, &param.Motion2, &param.Motion3})
        {
            if (!slot->CollisionSequence)
                continue;
            for (const Shared<CollisionClip>& clip : slot->CollisionSequence->List)
            {
                if (clip && clip->AttackParam && clip->CollisionShape && clip->CollisionShape->Attack() &&
                    clip->AttackParam->AttackParamPool.size() <= StrongEntry)
                    content.Report(path, "Lethal Strike's blow needs a strong form at entry 4 of its attack's pool");
            }
        }
    });
}

const check::ContentRule lethalStrikeHasItsStrongForm(CheckLethalStrikePool);
} // namespace skill_rules

namespace skill_rules
{
/// An enemy's attack takes its strength from its family's row of the enemy skill table for its ENEMY_SKILLnn; an attack
/// that names a skill that its family does not declare hits at the table's defaults, weaker and without a word.
void CheckEnemyAttacksHaveTheirSkills(check::ContentCheck& content)
{
    constexpr int FirstEnemySkill = SkillInfo::ENEMY_SKILL01;
    constexpr int LastEnemySkill = FirstEnemySkill + 98;
    constexpr int EnemyRowBase = 4000000;
    constexpr int RowsPerFamily = 1000;
    // The set-ups of a whole family; a part of a many-part enemy takes its rows from a number of its own.
    static const std::regex familyAsset("^battle/em/em([0-9]{3})_[0-9]+_");
    MasterDataTables master;
    std::string error;
    const auto text = [&](const std::string& path) { return content.TextOf(path); };
    if (!master.LoadTables(text, error))
        return;
    content.ForEach<AttackParam>([&](const std::string& path, const AttackParam& attack) {
        std::smatch found;
        const int skill = static_cast<int>(attack.SkillId);
        if (skill < FirstEnemySkill || skill > LastEnemySkill || !std::regex_search(path, found, familyAsset))
            return;
        const int family = std::stoi(found[1].str());
        if (!master.EnemySkillData().Contains(EnemyRowBase + RowsPerFamily * family + skill))
            content.ReportFamily(path,
                                 engine::Format("an attack names ENEMY_SKILL{:02} (SkillId), which the family {} does "
                                                "not declare in its skills",
                                                skill - FirstEnemySkill + 1, family));
    });
}

const check::ContentRule enemyAttacksHaveTheirSkills(CheckEnemyAttacksHaveTheirSkills);
} // namespace skill_rules

namespace skill_rules
{
/// Super armour comes off at the start of its owner's turn once it has lasted its turns, and takes its cut in per cent
/// off every hit: no turns would still put it on until the next turn, and a cut outside 0 to 100 would heal or double.
void CheckSuperArmourTurns(check::ContentCheck& content)
{
    constexpr float WholeHit = 100;
    const auto check = [&](const std::string& path, const std::string& owner, int turns, float cut,
                           const char* fields) {
        if (turns < 1 || cut < 0 || cut > WholeHit)
            content.ReportFamily(
                path,
                engine::Format("{}'s super armour needs a turn or more and a cut from 0 to 100 ({})", owner, fields));
    };
    content.ForEach<SuperArmerAdjustParam>([&](const std::string& path, const SuperArmerAdjustParam& tuning) {
        check(path, "the skill", tuning.Turn, tuning.DamageCutRate, "Turn, DamageCutRate");
    });
    content.ForEach<FsmComponentActionState>([&](const std::string& path, const FsmComponentActionState& state) {
        if (state.ActionName == "Em053ActSuperArmor")
            check(path, "the enemy", state.ActParam ? state.ActParam->int0 : 0,
                  state.ActParam ? static_cast<float>(state.ActParam->int1) : 0, "int0, int1");
    });
}

const check::ContentRule superArmourLasts(CheckSuperArmourTurns);
} // namespace skill_rules
