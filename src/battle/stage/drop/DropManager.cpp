/*
 * Creates the coins, chests, notes, orbs and effects of a battle and remembers the ones still
 * under way. Stage objects come from asset bundles through PlaceObject, while coin bursts, chain
 * mana and knock-down spheres are effects instantiated from templates by Launch. Each effect is
 * put in a list that feeds the busy checks, and it counts as busy until the matching Remove method
 * is called for it. Treasure needs no such call, because its references turn null once the objects
 * are destroyed. Init must run before fruit messages are used, since it creates them.
 */
#include "battle/stage/drop/DropManager.h"

#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/BattleAssetPath.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/BattleCommonBundle.h"
#include "battle/object/drop/Collectibles.h"
#include "battle/object/framework/OmSetup.h"
#include "battle/stage/BattleRootManager.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/drop/ChainMana.h"
#include "battle/stage/drop/DropCoin.h"
#include "battle/stage/drop/KnockDownSphere.h"
#include "core/bundles/AssetBundleSystem.h"
#include "net/api/records/ApiEnums.h"
#include "net/multi/MultiManager.h"
#include "net/multi/sync/BattleMessages.h"
#include "ui/battle/BattleHudGameContext.h"
#include "ui/battle/BattleHudManager.h"
#include "ui/battle/StampKind.h"

#include <algorithm>
#include <map>

REFLECT(DropManager, engine::Component);

namespace drop_manager
{
// The stage objects that drops are made of.
constexpr int CoinObject = 101;
constexpr int OrbObject = 300;
constexpr int DamageWallObject = 700;
const std::map<TREASURE_TYPE, int> ChestObjects{{TREASURE_TYPE::BRONZE, 201},
                                                {TREASURE_TYPE::SILVER, 202},
                                                {TREASURE_TYPE::GOLD, 203},
                                                {TREASURE_TYPE::RAINBOW, 204}};
// There is no entry for RAINBOW, so a note of that type drops nothing.
const std::map<TREASURE_TYPE, int> NoteObjects{
    {TREASURE_TYPE::BRONZE, 211}, {TREASURE_TYPE::SILVER, 212}, {TREASURE_TYPE::GOLD, 213}};

constexpr int CoinThinning = 4;
constexpr int FullTurn = 360;
constexpr float ScatterSpeedSpread = 2.5f;

// Gives a null Ref when the template is missing, which is why callers test the result before they
// set anything on it.
template <class Effect>
Ref<Effect> Launch(const Shared<engine::Template>& effect)
{
    return effect ? engine::Instantiate(effect, BattleRootManager::Instance()->GetNode())->GetComponent<Effect>()
                  : nullptr;
}
} // namespace drop_manager

void DropManager::Init()
{
    // Messages left from an earlier Init give up their network id before new ones take their
    // place.
    if (MsgFruitAssimilateSync)
        MsgFruitAssimilateSync->clearNetworkId();
    if (MsgFruitDropSync)
        MsgFruitDropSync->clearNetworkId();
    // The leading `::` is needed because the member of the same name hides the class inside
    // DropManager.
    MsgFruitAssimilateSync = New<::MsgFruitAssimilateSync>();
    MsgFruitDropSync = New<::MsgFruitDropSync>();
    CoinList.clear();
    ChainManaList.clear();
    KnockDownSphereList.clear();
}

void DropManager::Final()
{
    if (MsgFruitAssimilateSync)
        MsgFruitAssimilateSync->releaseNetworkId();
    if (MsgFruitDropSync)
        MsgFruitDropSync->releaseNetworkId();
    MsgFruitAssimilateSync = nullptr;
    MsgFruitDropSync = nullptr;
}

Ref<OmBase> DropManager::PlaceObject(int objectNumber, const Vec3& position)
{
    const auto bundle = AssetBundleSystem::Instance()->GetAsset<OmBundle>(BattleAssetPath::Om(objectNumber));
    // A missing bundle ends in a null result, so callers have to expect one.
    const Ref<OmBase> object = bundle ? OmBase::CreateOm(bundle->OmSetup, bundle->OmModelSetup) : nullptr;
    if (object)
    {
        // Both positions are set, so that they agree from the start.
        object->Position = position;
        object->DispPosition = position;
    }
    return object;
}

Ref<OmBase> DropManager::PlaceTreasure(int objectNumber, const Vec3& position)
{
    // Entries whose object is gone are swept out only here, as a new one arrives. A failed
    // placement may therefore leave a null in the list, which IsTreasureBusy does not count and
    // the next call removes.
    std::erase_if(TreasureList, [](Ref<OmBase> treasure) { return !treasure; });
    return TreasureList.emplace_back(PlaceObject(objectNumber, position));
}

bool DropManager::IsTreasureBusy() const
{
    return std::ranges::any_of(TreasureList, [](Ref<OmBase> treasure) { return static_cast<bool>(treasure); });
}

void DropManager::DropTreasureChest(const Vec3& position, int treasureType)
{
    using drop_manager::ChestObjects;
    const auto type = static_cast<TREASURE_TYPE>(treasureType);
    // The type is a cast integer that may match no chest. The test also protects the lookup below,
    // as at() throws on a missing key.
    if (!ChestObjects.contains(type))
        return;
    if (const Ref<OmTreasureBox> chest = PlaceTreasure(ChestObjects.at(type), position).As<OmTreasureBox>())
        chest->TreasureType = type;
    // The stamp depends on the type alone, not on whether the chest could be placed.
    if (type == TREASURE_TYPE::RAINBOW && MultiManager::Instance() && MultiManager::Instance()->IsStampDisp())
        BattleHudManager::Instance()->CallEasyReactionStamp(StampKind::GET_RAINBOW_BOX);
}

void DropManager::DropSecretNote(const Vec3& position, int secretNoteType)
{
    using drop_manager::NoteObjects;
    const auto type = static_cast<TREASURE_TYPE>(secretNoteType);
    if (!NoteObjects.contains(type))
        return;
    if (const Ref<OmSecretNote> note = PlaceTreasure(NoteObjects.at(type), position).As<OmSecretNote>())
        note->SecretNoteType = type;
}

void DropManager::DropOrb(const Vec3& position, const std::vector<int>& itemIds)
{
    // One orb is placed for each id, all at the same spot; an empty list drops none.
    for (const int itemId : itemIds)
    {
        if (const Ref<Om0300> orb = PlaceTreasure(drop_manager::OrbObject, position).As<Om0300>())
            orb->ItemId = itemId;
    }
}

void DropManager::DropCoin(const Vec3& position, int gold, int baseNum, bool isBoss, const Vec3& velocity)
{
    const Ref<::DropCoin> burst = drop_manager::Launch<::DropCoin>(GameMain::Instance()->CommonParam->Coin);
    if (!burst)
        return;
    burst->GetNode()->SetPosition(UnitUtil::ToDispPosition(position));
    // These fields are filled in straight after creation, ahead of the burst's first frame, which
    // runs its prepare().
    burst->Gold = gold;
    burst->Velocity = velocity;
    burst->IsBoss = isBoss;
    // Below HIGH the base number is divided by four: 100 becomes 25 and 40 becomes 10. A base of 1
    // would become 0 in integer division, so it is held at 1.
    burst->BaseNum = GameMain::GetGraphicsLevel() == GRAPHICS_LEVEL::HIGH
                         ? baseNum
                         : std::max(1, baseNum / drop_manager::CoinThinning);
    CoinList.push_back(burst);
}

void DropManager::DropCoinOne(int count, const Vec3& position, int gold, float scale, float speedRatio)
{
    using namespace drop_manager;
    // Where a coin rolls decides who picks it up.
    RandomExt& rules = StageCtrl::Instance()->RuleRandom;
    for (int i = 0; i < count; ++i)
    {
        const Ref<Om0101> coin = PlaceObject(CoinObject, position).As<Om0101>();
        if (!coin)
            continue;
        // Each coin gets its own slice of the circle, so the coins spread out however the rolls
        // fall. With 8 coins a slice is 45 degrees, and coin 2 rolls between 90 and 134.
        const int sector = FullTurn / count;
        coin->moveVec =
            Quat::Euler(0, static_cast<float>(rules.Range(i * sector, (i + 1) * sector - 1)), 0) * Vec3::Forward;
        coin->moveSpeed = rules.Range(speedRatio, ScatterSpeedSpread * speedRatio);
        coin->dropNo = i;
        coin->gold = gold;
        coin->GetNode()->SetLocalScale(Vec3::One * scale);
    }
    GameMain::Instance()->BattleHudGameContext->EarnGold += gold;
}

void DropManager::ChainMana(Ref<UnitBase> startUnit, Ref<PlayerBase> target, int smashCount)
{
    // A null start unit launches nothing, so no entry is left behind to keep IsChainManaBusy true.
    const Ref<::ChainMana> orb =
        startUnit ? drop_manager::Launch<::ChainMana>(GameMain::Instance()->CommonParam->ChainMana) : nullptr;
    if (!orb)
        return;
    orb->Init(startUnit, target, smashCount);
    ChainManaList.push_back(orb);
}

void DropManager::KnockDownEffect(Ref<EnemyBase> enemy, int value)
{
    const Ref<KnockDownSphere> sphere =
        enemy ? drop_manager::Launch<KnockDownSphere>(GameMain::Instance()->CommonParam->KnockDownSphere) : nullptr;
    if (!sphere)
        return;
    // The value is set before Init, so it is already in place when Init runs.
    sphere->KnockDownValue = value;
    sphere->Init(enemy);
    KnockDownSphereList.push_back(sphere);
}

Ref<OmBase> DropManager::CreateDamageWall()
{
    return PlaceObject(drop_manager::DamageWallObject, Vec3::Zero);
}

void DropManager::RemoveCoinList(Ref<::DropCoin> coin)
{
    std::erase(CoinList, coin);
}

bool DropManager::RemoveChainManaList(Ref<::ChainMana> orb)
{
    // The result tells whether the orb was still listed; removing it a second time gives false.
    return std::erase(ChainManaList, orb) > 0;
}

bool DropManager::RemoveKnockDownSphereList(Ref<KnockDownSphere> sphere)
{
    return std::erase(KnockDownSphereList, sphere) > 0;
}
