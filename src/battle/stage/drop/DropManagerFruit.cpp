/*
 * Decides when fruit appears, of which kind and where, and keeps FruitList as the record of it.
 * Chance drops, forced drops, placed fruit and changed fruit all end in dropFruit, which creates
 * the object, appends it to the list and, if asked, sends the drop to the other devices. For
 * chance and forced drops the master alone rolls and picks the landing point, and RecieveData
 * repeats the result elsewhere under the same id. InitFruit loads the weights, which are zero
 * until then.
 */
#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/BattleCommonBundle.h"
#include "battle/object/drop/Om0400.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/drop/DropManager.h"
#include "battle/stage/drop/FruitSetup.h"
#include "battle/stage/setup/StageInfoData.h"
#include "battle/stage/wave/WaveManager.h"
#include "net/multi/sync/BattleMessages.h"

#include <algorithm>
#include <limits>

// The trailing defaults matter: a drop built without them is neither announced nor aimed at
// anyone.
struct DropManager::FruitDrop
{
    uint8_t Id = 0;
    FRUIT Kind = FRUIT::NONE;
    Om0400::DropType How = Om0400::DropType::Drop;
    Vec3 From;
    Vec3 To;
    bool IsAnnounced = false; ///< The other devices are told of it.
    Ref<UnitBase> Target = nullptr;
};

namespace drop_manager_fruit
{
/// The stage objects of the kinds of fruit follow this number.
constexpr int FruitObjectBase = 400;
constexpr int PerMille = 1000;

// A fruit lands this far from the walls and from other fruit, and if it can this far from any character.
constexpr float WallClearance = 1;
constexpr float FruitClearance = 2;
constexpr float CharacterClearance = 4;

/// What a player has of HP or of mana while fruit is being shared out.
struct Need
{
    Ref<PlayerBase> Player;
    int64_t Amount = 0;
    int64_t Maximum = 0;
};

int DrawPerMille()
{
    // Gives 0 to 999, so a weight of 250 compared with `<` is a chance of one in four.
    return GameMain::Instance()->Random(0, PerMille - 1);
}

bool IsFruit(FruitType::FRUIT kind)
{
    return kind > FruitType::FRUIT::NONE && kind < FruitType::FRUIT::MAX;
}

float DistanceToCharacters(const Vec3& point)
{
    // With nobody alive the result stays at the largest float, so every point counts as far enough
    // away.
    float nearest = std::numeric_limits<float>::max();
    for (const PlayerList* side : {&GameMain::Instance()->Players, &GameMain::Instance()->Npcs})
    {
        for (const Ref<PlayerBase>& member : *side)
        {
            if (!member->IsDead)
                nearest = std::min(nearest, engine::Distance(point, member->Position));
        }
    }
    return nearest;
}

/// Gives the fruit that has this worth, richest first, each to whoever has least and among those stands nearest.
void ShareOut(std::vector<Ref<Om0400>> fruits, int FruitSetup::FruitInfo::* worth, bool isPercent,
              std::vector<Need> needs)
{
    const FruitSetup& setup = *GameMain::Instance()->CommonParam->FruitSetup;
    const auto worthOf = [&](Ref<Om0400> fruit) { return setup.InfoOf(fruit->Fruittype).*worth; };
    // The sort is stable, so fruits of equal worth keep their order in the list.
    std::ranges::stable_sort(fruits, std::greater{}, worthOf);
    for (const Ref<Om0400>& fruit : fruits)
    {
        // Since the richest come first, a worth of 0 or less means that no later fruit has
        // anything to give either.
        if (needs.empty() || worthOf(fruit) <= 0)
            return;
        // Pairs compare by amount first, so distance only settles ties.
        const auto neediest = std::ranges::min_element(needs, {}, [&](const Need& need) {
            return std::pair(need.Amount, engine::Distance(need.Player->Position, fruit->Position));
        });
        fruit->SetTargetUnit(neediest->Player);
        // The gift is counted at once, so the next fruit sees the player as already fed. With a
        // maximum of 2000, a worth of 30 adds 600 as a percentage but 30 as a plain value.
        neediest->Amount += isPercent ? worthOf(fruit) * neediest->Maximum / 100 : worthOf(fruit);
        // Whoever would be full leaves the sharing. The erase invalidates `neediest`, so it has to
        // come last.
        if (neediest->Amount >= neediest->Maximum)
            needs.erase(neediest);
    }
}
} // namespace drop_manager_fruit

void DropManager::InitFruit()
{
    FruitList.clear();
    FruitBossRatio = 0;
    FruitDropRatio.fill(0);
    const Shared<FruitSetup> setup = GameMain::Instance()->CommonParam->FruitSetup;
    // Without a setup the weights stay at 0: a draw then yields nothing, though a fixed kind with
    // ratio 0 still drops.
    if (!setup)
        return;
    for (size_t kind = 0; kind < FruitDropRatio.size(); ++kind)
        FruitDropRatio[kind] = setup->InfoOf(static_cast<FRUIT>(kind)).DropRatio;
    FruitBossRatioInit = setup->BossDropRatioInit;
    FruitBossRatioAdd = setup->BossDropRatioAdd;
}

int DropManager::GetFruitMaxNum()
{
    const Shared<FruitSetup> setup = GameMain::Instance()->CommonParam->FruitSetup;
    return setup ? setup->MaxNum : FruitSetup::DefaultMaxNum;
}

bool DropManager::IsFruitMax() const
{
    return std::ssize(FruitList) >= GetFruitMaxNum();
}

bool DropManager::IsFruitBusy() const
{
    return std::ranges::any_of(FruitList, [](Ref<Om0400> fruit) { return fruit && fruit->TargetUnit(); });
}

Ref<Om0400> DropManager::dropFruit(const FruitDrop& drop)
{
    // The kind may be a raw number from a message or from drop data, so anything outside the
    // enum's real kinds is refused before it is sent or turned into an object number.
    if (!drop_manager_fruit::IsFruit(drop.Kind))
        return nullptr;
    if (GameMain::Instance()->IsMulti && drop.IsAnnounced)
    {
        ::MsgFruitDropSync& message = *MsgFruitDropSync;
        message.FruitId = drop.Id;
        message.FruitType = static_cast<uint8_t>(drop.Kind);
        message.DropType = static_cast<uint8_t>(drop.How);
        message.FromPosition = drop.From;
        message.ToPosition = drop.To;
        message.send();
    }

    const Ref<Om0400> fruit =
        PlaceObject(drop_manager_fruit::FruitObjectBase + static_cast<int>(drop.Kind), drop.From).As<Om0400>();
    if (!fruit)
        return nullptr;
    fruit->Fruitid = drop.Id;
    fruit->Fruittype = drop.Kind;
    fruit->ToPosition = drop.To;
    fruit->Droptype = drop.How;
    fruit->FruitTarget = drop.Target;
    // Starts off for every fruit; PutFruit and ChangeFruit set it again on the result they get
    // back.
    fruit->IsAssimilateEnabled = false;
    FruitList.push_back(fruit);
    return fruit;
}

void DropManager::DropFruitFrom(FRUIT kind, const Vec3& position)
{
    dropFruit({NewFruitId(), kind, Om0400::DropType::Drop, position, CalcDropPosition(), true});
}

bool DropManager::DropFruit(const Vec3& position, float ratio, FRUIT kind)
{
    const Ref<StageCtrl> stage = StageCtrl::Instance();
    const bool growsFruit = stage && stage->StageInfo && stage->StageInfo->FruitFlag;
    // Only the master rolls, so that the devices do not each drop a fruit of their own. The last
    // test stops chance drops once two fruits are listed, whatever the maximum is.
    if (!growsFruit || !GameMain::Instance()->IsMaster || WaveManager::Instance()->IsStageClear ||
        !HasRoomForChanceDrop())
        return false;
    const FRUIT drawn = DrawFruit(ratio, kind);
    if (drawn != FRUIT::NONE)
        DropFruitFrom(drawn, position);
    return drawn != FRUIT::NONE;
}

DropManager::FRUIT DropManager::DrawFruit(float ratio, FRUIT kind) const
{
    const auto weightOf = [&](size_t index) {
        return engine::ToInt(static_cast<float>(FruitDropRatio[index]) * ratio);
    };
    int draw = drop_manager_fruit::DrawPerMille();
    // For a fixed kind, ratio 0 means certain, not impossible. Otherwise a weight of 200 at ratio
    // 0.5 drops on draws 0 to 99.
    if (drop_manager_fruit::IsFruit(kind))
        return ratio <= 0 || draw < weightOf(static_cast<size_t>(kind)) ? kind : FRUIT::NONE;
    for (size_t index = 1; index < FruitDropRatio.size(); ++index)
    {
        // The weights are laid end to end along 0 to 999. With weights 100 and 50 at ratio 1, a
        // draw of 120 leaves 20 after the first kind and -30 after the second, which is chosen. A
        // draw of 150 or more runs past both and gives NONE.
        draw -= weightOf(index);
        if (draw < 0)
            return static_cast<FRUIT>(index);
    }
    return FRUIT::NONE;
}

void DropManager::DropFruitBoss(const Vec3& position, float ratio, FRUIT kind)
{
    // Leaves before the ratio grows, so hits made while two fruits are out do not build up the
    // chance.
    if (!HasRoomForChanceDrop())
        return;
    // A failed try keeps the raised ratio. With an added 0.05 per hit and a ratio of 1, three
    // misses from 0 bring it to 0.15, and a weight of 200 then counts as 30 in 1000.
    FruitBossRatio += FruitBossRatioAdd * ratio;
    if (DropFruit(position, FruitBossRatio, kind))
        FruitBossRatio = FruitBossRatioInit;
}

void DropManager::DropFruitTutorial(FRUIT kind, const Vec3& from, const Vec3& to, Ref<UnitBase> target)
{
    if (HasRoomForChanceDrop())
        dropFruit({NewFruitId(), kind, Om0400::DropType::Drop, from, to, false, target});
}

void DropManager::PutFruit(FRUIT kind, const Vec3& position, Ref<UnitBase> target, bool forceSuck, bool isNonRot,
                           bool send)
{
    // Without `send` every device may place its own copy, so only announced fruit is left to the
    // master.
    if (send && !GameMain::Instance()->IsMaster)
        return;
    KillSurplusFruit();
    if (const Ref<Om0400> fruit =
            dropFruit({NewFruitId(), kind, Om0400::DropType::Put, position, position, send, target}))
    {
        // This must follow dropFruit, which switches it off.
        fruit->IsAssimilateEnabled = true;
        fruit->IsNonRot = isNonRot;
    }
}

void DropManager::ForceDropFruit(FRUIT kind, const Vec3& position)
{
    if (!GameMain::Instance()->IsMaster)
        return;
    KillSurplusFruit();
    DropFruitFrom(kind, position);
}

void DropManager::DropFruitSuperRoastIllusion(bool isBoss, const Vec3& position, float dropRate)
{
    using namespace drop_manager_fruit;
    // The master test comes first, so other devices do not use up a random number.
    if (!GameMain::Instance()->IsMaster || static_cast<float>(DrawPerMille()) >= dropRate * PerMille)
        return;
    // A boss always gets its fruit, at the cost of the oldest if the arena is full; others go
    // without when it is full.
    if (isBoss)
        ForceDropFruit(FRUIT::HP_MID, position);
    else if (!IsFruitMax())
        DropFruitFrom(FRUIT::HP_SML, position);
}

void DropManager::ChangeFruit(Ref<Om0400> oldFruit, FRUIT kind, const Vec3& position)
{
    if (!oldFruit)
        return;
    // The new fruit takes over the old id, so later messages about that id still find a fruit. It
    // is not announced from here.
    if (const Ref<Om0400> fruit = dropFruit({oldFruit->Fruitid, kind, Om0400::DropType::Change, position, position}))
        fruit->IsAssimilateEnabled = oldFruit->IsAssimilateEnabled;
    // This only drops the old fruit from the list; it does not kill it.
    RemoveFruitList(oldFruit);
}

void DropManager::KillFruit(Ref<Om0400> fruit)
{
    if (!GameMain::Instance()->IsMaster)
        return;
    if (GameMain::Instance()->IsMulti)
    {
        MsgFruitAssimilateSync->FruitId = fruit->Fruitid;
        MsgFruitAssimilateSync->send();
    }
    fruit->Kill();
}

void DropManager::KillSurplusFruit()
{
    // Leaves one place free: with 6 fruits and a maximum of 5, it kills index 1 and then 0.
    // Counting down keeps the remaining index valid even if a kill shortens the list. The floor of
    // 1 keeps the first index inside the list when the maximum is 0.
    for (int index = static_cast<int>(FruitList.size()) - std::max(GetFruitMaxNum(), 1); index >= 0; --index)
        KillFruit(FruitList[index]);
}

void DropManager::ClearFruit()
{
    for (const Ref<Om0400>& fruit : FruitList)
        fruit->Kill();
    FruitList.clear();
}

void DropManager::RemoveFruitList(Ref<Om0400> fruit)
{
    std::erase(FruitList, fruit);
}

void DropManager::RecieveData()
{
    ::MsgFruitDropSync& message = *MsgFruitDropSync;
    if (!GameMain::Instance()->IsMulti || !message.receiveDataToClass(true))
        return;
    // IsAnnounced stays false, so a received drop is not sent on again.
    dropFruit({message.FruitId, static_cast<FRUIT>(message.FruitType), static_cast<Om0400::DropType>(message.DropType),
               message.FromPosition, message.ToPosition});
    // Local numbering carries on after the announced id; the cast wraps 255 round to 0.
    FruitId = static_cast<uint8_t>(message.FruitId + 1);
}

bool DropManager::nearcheck(const Vec3& point) const
{
    return std::ranges::any_of(FruitList, [&](Ref<Om0400> fruit) {
        // Measures to the landing point, so a fruit still in the air already claims its spot.
        return engine::Distance(fruit->ToPosition, point) < drop_manager_fruit::FruitClearance;
    });
}

Vec3 DropManager::CalcDropPosition() const
{
    using namespace drop_manager_fruit;
    std::vector<Vec3> freePoints = BgCollision::Instance()->GetWayPoint(WallClearance);
    std::erase_if(freePoints, [this](const Vec3& point) { return nearcheck(point); });
    // Taking the maximum of an empty range is undefined, so this has to be tested first.
    if (freePoints.empty())
        return Vec3::Zero;

    // Picked before the next filter, as the fallback for when every free point is too close to a
    // character.
    const Vec3 farthest = std::ranges::max(freePoints, {}, DistanceToCharacters);
    std::erase_if(freePoints, [](const Vec3& point) { return DistanceToCharacters(point) <= CharacterClearance; });
    if (freePoints.empty())
        return farthest;
    return freePoints.at(GameMain::Instance()->Random(0, static_cast<int>(freePoints.size()) - 1));
}

void DropManager::GetFruitNextStage()
{
    using namespace drop_manager_fruit;
    std::vector<Need> hp;
    std::vector<Need> mana;
    for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
    {
        if (player->IsDead)
            continue;
        hp.push_back({player, player->DamageCtrl->HP(), player->DamageCtrl->HPMax()});
        mana.push_back({player, player->Mana, player->ManaMax});
    }
    // HP and mana are shared out separately over the same list, so a fruit worth something to both
    // ends up with the target from the mana round.
    ShareOut(FruitList, &FruitSetup::FruitInfo::RecoveryHpRatio, true, hp);
    ShareOut(FruitList, &FruitSetup::FruitInfo::RecoveryManaValue, false, mana);
}
