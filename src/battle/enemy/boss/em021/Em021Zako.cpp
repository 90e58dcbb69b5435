// The summoner's skeletons: calling them between turns, choosing one, and holding, dropping, throwing, eating or
// blowing up the one in its hand, with the strength that eating gives.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffManager.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/boss/em021/Em021.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/CharacterBundle.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/SharedShells.h"
#include "battle/shell/framework/ShlList.h"
#include "battle/stage/TurnManager.h"
#include "battle/stage/wave/WaveManager.h"
#include "core/audio/AudioSystem.h"
#include "core/bundles/AssetBundleSystem.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"

namespace em021_zako
{
constexpr float ClearOfPlayers = 1.0f;
constexpr float ClearOfBoss = 1.5f;
constexpr float ClearOfEnemies = 1.0f;
constexpr int SummonAgility = 3;
constexpr float DropSpeed = 0.2f;
constexpr float DropTimeout = 20;
constexpr float ThrowSpeed = 0.38f;
constexpr float ThrowTimeout = 1000;
constexpr int EliteTypeId = 2;

/// Folds a coordinate into (-5, 5].
float Centred(float value)
{
    // A remainder of 7 becomes -3, while 5 stays 5. The input must already lie between 0 and 10,
    // as the remainders in getSummonPosition do.
    return value > 5 ? value - 10 : value;
}

bool HasPositiveBuff(const UnitBase& unit, int id)
{
    // A buff whose value is 0 does not count, so a Difficulty row that leaves DamageUpPer at its
    // default of 0 gives no powered-up state.
    const Shared<BuffData> buff = unit.BuffParam ? unit.BuffParam->GetBuff(id) : nullptr;
    return buff && buff->value > 0;
}
} // namespace em021_zako

// Summoning ----------------------------------------------------------------------------------------------------------

void Em021::OnPlayerTurnBeforeEvent()
{
    // With an interval of 2, the turn after a summon counts down to 1 and stops here, and the next
    // one reaches 0 and may summon. The timer goes on below zero while a summon is held back.
    if (--summonTimer > 0)
        return;
    // The timer is not set again on this path or the next, so a summoner that is busy or has
    // company enough tries again on the following player turn.
    if (!CanMove() || State() != EmStateIndex::fw)
        return;
    ResetZakoList();
    // The list holds the other enemies on the field, whatever their kind. One of them still allows
    // a summon; two do not.
    if (ZakoList.size() > 1)
        return;
    GameMain::Instance()->CalcRandomRate();
    Shift(EmStateIndex::summon);
    summonTimer = Difficulty.SummonInterval;
}

// Derives both coordinates from RandomRate alone, so the same rate and index give the same point
// again. Each step of the index shifts the digits by half a decimal place, in opposite directions
// for x and z. With a rate of 0.7 and index 2, x is 0.7 * 10 = 7, which Centred folds to -3.
Vec3 Em021::getSummonPosition(int index) const
{
    const float i = static_cast<float>(index);
    const float x = std::fmod(RandomRate * std::pow(10.0f, i * 0.5f), 10.0f);
    const float z = std::fmod(RandomRate * std::pow(10.0f, 15 - i * 0.5f), 10.0f);
    return {em021_zako::Centred(x), 0, em021_zako::Centred(z)};
}

Em021::ZAKO_TYPE Em021::GetZakoType(int index) const
{
    const float i = static_cast<float>(index);
    // Takes a fraction from 0 up to 1 out of the digits of RandomRate, a different one for each
    // index. A rate of 0.25 gives 0.25 at index 0; at index 2 it gives 250, whose remainder of 50
    // becomes 0.5. With an EliteRate of 0.3, the first is an elite and the second is not.
    const float v = std::fmod(RandomRate * 100 * std::pow(10.0f, i * 0.5f), 100.0f) / 100;
    if (v < Difficulty.EliteRate)
        return ZAKO_TYPE::ELETE;
    if (v < 1 - (Difficulty.EliteRate + Difficulty.LightRate))
        return ZAKO_TYPE::LIGHT;
    return ZAKO_TYPE::DARK;
}

void Em021::SummonSkelton(int index, ZAKO_TYPE type)
{
    AudioSystem::Instance()->Play("cast_em_021_summon_01");
    int enemyId = 0;
    std::string name;
    const Shared<::CharacterBundle> own = CharacterBundle();
    // A slot that the summoner's bundle does not have yields an empty name. No asset is then
    // loaded, and CreateEnemy receives a null bundle.
    const auto bundleName = [&](size_t slot) {
        return own && slot < own->OptionalBundleNames.size() ? own->OptionalBundleNames[slot] : std::string();
    };
    switch (type)
    {
    // The optional bundles must be listed in the order dark, light, elite, because the slot
    // numbers are fixed here.
    case ZAKO_TYPE::DARK: enemyId = DarkId, name = bundleName(0); break;
    case ZAKO_TYPE::LIGHT: enemyId = LightId, name = bundleName(1); break;
    case ZAKO_TYPE::ELETE: enemyId = EliteId, name = bundleName(2); break;
    }
    const Shared<::CharacterBundle> bundle = name.empty() ? nullptr
                                                          : AssetBundleSystem::Instance()->GetAsset<::CharacterBundle>(
                                                                "battle/em/" + name + "_character_bundle.asset");

    // A point is free when it is at least 1 from each player, 1.5 from the summoner and 1 from
    // each other enemy. The summoner is skipped among the enemies because it has its own, wider
    // distance.
    const auto isFree = [this](Vec3 point) {
        for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
        {
            if (player && engine::Distance(player->Position, point) < em021_zako::ClearOfPlayers)
                return false;
        }
        if (engine::Distance(Position, point) < em021_zako::ClearOfBoss)
            return false;
        for (const Ref<UnitBase>& enemy : GameMain::Instance()->Enemies())
        {
            if (enemy && enemy != Ref<UnitBase>(this) &&
                engine::Distance(enemy->Position, point) < em021_zako::ClearOfEnemies)
                return false;
        }
        return true;
    };
    // Tries each point at most once. If all of them are taken, no skeleton appears, although the
    // sound has already played.
    for (int tries = 0; tries < SummonPositionNum; ++tries)
    {
        // Walks backwards through the points; adding SummonPositionNum first keeps the index from
        // going negative, so 0 wraps to the last one. The index is kept between calls, so the next
        // skeleton starts from the following point.
        summonPosIdx = (summonPosIdx + SummonPositionNum - 1) % SummonPositionNum;
        const Vec3 point = getSummonPosition(summonPosIdx);
        if (!isFree(point))
            continue;
        const Ref<EnemyBase> zako = CreateEnemy(enemyId, em021_zako::SummonAgility, 0, bundle);
        if (!zako)
            return;
        WaveManager::Instance()->AddUnit(zako);
        // Indices 0, 1, 2, 3 enter with 1, 2, 3, 1, which spreads the skeletons of one summon over
        // three values.
        TurnManager::Instance()->Entry(zako, index % 3 + 1);
        // Logical and displayed position are set together, and the rotations likewise, so the
        // skeleton starts at its point facing as the summoner does. The effect below reads
        // DispPosition and so must come after this.
        zako->Position = zako->DispPosition = point;
        zako->Rotation = zako->DispRotation = Rotation;
        VfxSystem::Instance()->Play("efp_sammonsk_00", zako->DispPosition);
        return;
    }
}

// The skeletons on the field -----------------------------------------------------------------------------------------

void Em021::ResetZakoList()
{
    ZakoList.clear();
    for (const Ref<UnitBase>& unit : GameMain::Instance()->Enemies())
    {
        if (const Ref<EnemyBase> enemy = unit.As<EnemyBase>(); enemy && enemy != Ref<EnemyBase>(this))
            ZakoList.push_back(enemy);
    }
}

bool Em021::IsLight(const EnemyBase& zako)
{
    return zako.UnitParam && zako.UnitParam->Element == ElementID::ELEMENT::LIGHT;
}

bool Em021::IsElite(const EnemyBase& zako)
{
    return zako.UnitParam && zako.UnitParam->TypeId == em021_zako::EliteTypeId;
}

int Em021::GetLightSkeltonNum() const
{
    return static_cast<int>(
        std::ranges::count_if(ZakoList, [](const Ref<EnemyBase>& zako) { return zako && IsLight(*zako); }));
}

// Prefers any elite to any other skeleton, and the nearest within the same rank. Null is returned
// when the list is empty or skipLight rules out everything in it.
Ref<EnemyBase> Em021::FindTargetZako(bool skipLight) const
{
    Ref<EnemyBase> chosen;
    float nearest = std::numeric_limits<float>::max();
    bool foundElite = false;
    for (const Ref<EnemyBase>& zako : ZakoList)
    {
        if (!zako || (skipLight && IsLight(*zako)))
            continue;
        const float distance = engine::Distance(zako->Position, Position);
        if (IsElite(*zako))
        {
            // The first elite replaces an ordinary skeleton even if that one is closer; from then
            // on only elites compete. With an ordinary one at 1 and elites at 4 and 3, the elite
            // at 3 is chosen.
            if (!foundElite || distance < nearest)
            {
                chosen = zako;
                nearest = distance;
            }
            foundElite = true;
        }
        else if (!foundElite && distance < nearest)
        {
            chosen = zako;
            nearest = distance;
        }
    }
    return chosen;
}

// Gathers the players and listed skeletons within NEAR_RANGE of the unit, with the boundary
// included. A skeleton passed as the unit is not counted as its own neighbour.
std::vector<Ref<UnitBase>> Em021::GetSurroundedUnits(Ref<UnitBase> unit) const
{
    std::vector<Ref<UnitBase>> found;
    if (!unit)
        return found;
    for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
    {
        if (player && engine::Distance(player->Position, unit->Position) <= NEAR_RANGE)
            found.push_back(player);
    }
    for (const Ref<EnemyBase>& zako : ZakoList)
    {
        if (zako && Ref<UnitBase>(zako) != unit && engine::Distance(zako->Position, unit->Position) <= NEAR_RANGE)
            found.push_back(zako);
    }
    return found;
}

void Em021::ResetNoAttackedList()
{
    NoAttackedList = TargetableEnemyUnits();
    ComboCount = 1;
}

// The skeleton in its hand -------------------------------------------------------------------------------------------

void Em021::GrabZako()
{
    // One that fell while the summoner walked up to it is not there to be taken.
    if (TargetZako && TargetZako->IsDead)
        TargetZako = nullptr;
    // Without a target the hand counts as empty, so Move and MoveAfter do nothing and the caller
    // can read IsGrabing to see whether the grab worked.
    IsGrabing = static_cast<bool>(TargetZako);
    if (!TargetZako)
        return;
    TargetZako->ChangeMoveLine(UnitManager::MOVE_LINE::ENEMY_IDLE);
    TargetZako->OffFreeze();
    // A held skeleton takes no turns. DropZako enters it again, and ReleaseZako restores the move
    // line and the shadow that are taken away here.
    TurnManager::Instance()->Remove(TargetZako);
    TargetZako->KillShadow();
}

// Hands a held skeleton back to the ordinary enemy line and sends it flying. DropZako and
// ThrowZako differ in the reaction, speed, timeout and direction that they pass.
void Em021::ReleaseZako(EnemyBase& zako, AttackParam::DAMAGE_REACTION reaction, float speed, float timeout,
                        Vec3 direction)
{
    zako.ChangeMoveLine(UnitManager::MOVE_LINE::ENEMY);
    zako.CreateShadow();
    zako.DamageCtrl->SetDamageReaction(reaction, true);
    // Starts the flight from the hand, converted to the game plane. Without the joint the skeleton
    // starts from its current position.
    if (GrabTrans)
        zako.Position = UnitUtil::FromDispPosition(GrabTrans->Position());
    // These values must be in place before SetDamageReaction is called below, as that call starts
    // the reaction.
    zako.DamageCtrl->Speed = speed;
    zako.DamageCtrl->Timeout = timeout;
    zako.DamageCtrl->DamageDir = direction;
    zako.SetDamageReaction();
}

void Em021::DropZako()
{
    IsGrabing = false;
    if (!TargetZako)
        return;
    // Back into the turn order with its own agility, or with 1 when it has no UnitParam.
    TurnManager::Instance()->Entry(TargetZako, TargetZako->UnitParam ? TargetZako->UnitParam->Agility : 1);
    ReleaseZako(*TargetZako, AttackParam::DAMAGE_REACTION::MIDDLE_BLOWN, em021_zako::DropSpeed, em021_zako::DropTimeout,
                DamageCtrl->DamageDir);
}

void Em021::ThrowZako()
{
    IsGrabing = false;
    // The target is cleared before anything else happens, so the summoner no longer refers to a
    // skeleton that it has let go.
    const Ref<EnemyBase> zako = std::exchange(TargetZako, nullptr);
    if (!zako)
        return;
    const Ref<UnitBase> target = TargetUnit();
    // Measured from where the skeleton stands before ReleaseZako moves it to the hand. With no
    // target to aim at, it flies the way the summoner faces.
    const Vec3 toTarget = target ? (target->Position - zako->Position).Normalized() : Forward();
    ReleaseZako(*zako, AttackParam::DAMAGE_REACTION::WALL_BLOWN, em021_zako::ThrowSpeed, em021_zako::ThrowTimeout,
                toTarget);
}

void Em021::EatZako()
{
    IsGrabing = false;
    const Ref<EnemyBase> zako = std::exchange(TargetZako, nullptr);
    if (!zako)
        return;
    Swallow(*zako);
}

// Removes a skeleton without a death scene: hidden, marked for erasure, emptied of HP and moved to
// the line of the dead. EatZako and ExplodeZako both end here.
void Em021::Swallow(EnemyBase& zako)
{
    zako.SetAllDisp(false);
    zako.EraseReq = true;
    zako.DamageCtrl->SetHP(0);
    // OnDie runs only for one that is not yet dead, so its death is not handled twice. No blow
    // caused it, so both HitInfo records are blank.
    if (!zako.IsDead)
    {
        HitInfo mine;
        HitInfo other;
        zako.OnDie(mine, other);
    }
    zako.Fsm->ShiftState("Die", 0);
    zako.ChangeMoveLine(UnitManager::MOVE_LINE::ENEMY_DEAD);
}

bool Em021::ExplodeZako()
{
    // The list is indexed by shell kind, so it must be longer than BOMB before that entry may be
    // read.
    if (!TargetZako || TargetZako->AttachedShlList.size() <= ShlList::BOMB)
        return false;
    bool found = false;
    // Every bomb on the skeleton is set off, not just the first. With none found the method
    // returns false and the skeleton stays in the hand.
    for (const Ref<ShlBase>& shell : TargetZako->AttachedShlList[ShlList::BOMB].list)
    {
        if (const auto bomb = shell.As<ShlBomberBase>())
        {
            bomb->ForceIgnition();
            found = true;
        }
    }
    if (!found)
        return false;
    // Hidden and erased as an eaten one is, so that nothing waits on a body that is no longer there.
    Swallow(*std::exchange(TargetZako, nullptr));
    IsGrabing = false;
    return true;
}

// Strength from eating -----------------------------------------------------------------------------------------------

VfxHandle Em021::PlayFixed(const std::string& name, const std::string& joint) const
{
    // An empty joint name means the summoner's own node. A name that is not found gives no effect
    // and a null handle, which PlaySwordVfx takes as leave to try again next time.
    const Ref<engine::Node> node = joint.empty() ? GetNode() : FindTransform(joint);
    if (!node)
        return nullptr;
    const VfxHandle effect = VfxSystem::Instance()->Play(name, node->Position(), node->Rotation(), VFX_SCALE_OFFSET);
    if (effect)
        effect->SetConstraintTarget(node);
    return effect;
}

void Em021::PowerUpEatZako()
{
    PlayFixed("efp_em021eatup_00", "");
    // IsPowerUpCondition later looks this buff up by the same id, and does the same with
    // POWER_PERUP for an elite.
    BuffManager->AddBuff(this, SkillEffectID::DAMAGE_UP_PER, Difficulty.DamageUpPer, Difficulty.DamageUpTurn, 0,
                         BuffData::DEC_TYPE::NONE, false);
}

void Em021::PowerUpEatElite()
{
    PlayFixed("efp_em021eatup_01", "");
    PlaySwordVfx();
    BuffManager->AddBuff(this, SkillEffectID::POWER_PERUP, Difficulty.PowerUpPerElite, Difficulty.PowerUpTurnElite, 0,
                         BuffData::DEC_TYPE::NONE, false);
    AudioSystem::Instance()->Play("cast_em_021_eatelite_01");
}

void Em021::PlaySwordVfx()
{
    // The handle guards against a second sword effect, as IsPowerUpCondition may ask for it
    // repeatedly while the buff lasts.
    if (!powerSwordVfx)
        powerSwordVfx = PlayFixed("efp_em021sword_00", "R_Weapon");
}

void Em021::StopSwordVfx()
{
    if (powerSwordVfx)
        std::exchange(powerSwordVfx, nullptr)->Stop();
}

// More than a query: it also brings the sword effect into line with the elite buff, starting it
// while the buff is there and stopping it afterwards. The ordinary buff alone still returns true,
// but without the sword.
bool Em021::IsPowerUpCondition()
{
    if (em021_zako::HasPositiveBuff(*this, SkillEffectID::POWER_PERUP))
    {
        PlaySwordVfx();
        return true;
    }
    StopSwordVfx();
    return em021_zako::HasPositiveBuff(*this, SkillEffectID::DAMAGE_UP_PER);
}
