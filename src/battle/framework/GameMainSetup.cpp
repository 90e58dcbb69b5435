/*
 * Builds the units of a battle from bundles that are already loaded, and sets up the flick tuning
 * and the multiplayer host. For each battle record, CreateParty has CreatePlayer look up the
 * character, CreatePlayerUnit makes and arms the unit, and CreateParty then gives it its number,
 * side and move line. Both loading stages must be over before units are made, and CommonParam must
 * be set before the camera and the flick tuning. GetFlickParam later combines the device defaults
 * kept by InitFlick with the player's saved choices.
 */
#include "app/LowDevicesChecker.h"
#include "battle/character/PlayerBase.h"
#include "battle/framework/BattleAssetPath.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/BattleDataCharacter.h"
#include "battle/framework/records/CharacterBundle.h"
#include "battle/player/job/JobSetup.h"
#include "battle/player/weapon/WeaponModelSetup.h"
#include "battle/presentation/camera/CameraSetup.h"
#include "battle/stage/BattleRootManager.h"
#include "core/bundles/AssetBundleSystem.h"
#include "engine/platform/Strings.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/ItemTables.h"
#include "net/multi/MultiManager.h"
#include "userdata/persist/FlickCustomValue.h"

namespace game_main_setup
{
// The maker is compared in lower case, so its spelling on the device does not matter, and a maker
// without values of its own gets the Android ones. The result refers to the parameter object that
// `values` points to, not to a copy.
const FlickCustomValueMasterParam& DeviceDefaults(const FlickCustomValue& values)
{
    const std::string maker = engine::ToLower(LowDevicesChecker::GetManufacturer());
    if (maker == "sony")
    {
        return *values.MasterDefaultParamSony;
    }
    return maker == "samsung" ? *values.MasterDefaultParamSamsung : *values.MasterDefaultParamAndroid;
}

// Used when the equipment table has no row for a unit's weapon. FENCER and JOB008 share a model; a
// job without a case here gets an empty name.
std::string DefaultWeaponOf(JOB_TYPE job)
{
    switch (job)
    {
    case JOB_TYPE::FENCER:
    case JOB_TYPE::JOB008: return "swd9999";
    case JOB_TYPE::KNIGHT: return "lnc9999";
    case JOB_TYPE::WARIER: return "axe9999";
    case JOB_TYPE::MAGICIAN: return "wnd9999";
    case JOB_TYPE::MONK: return "mce9999";
    case JOB_TYPE::ARCHER: return "bow9999";
    case JOB_TYPE::THIEF: return "knf9999";
    default: return "";
    }
}

void Arm(PlayerBase& player, JOB_TYPE job, const std::string& weaponName)
{
    // A missing weapon bundle does not stop the unit from being made; it just stays without a
    // weapon.
    const auto weapon = AssetBundleSystem::Instance()->GetAsset<WeaponBundle>(BattleAssetPath::Weapon(weaponName));
    // An archer's weapon is created on the left and that of every other job on the right.
    if (weapon && job == JOB_TYPE::ARCHER)
    {
        player.CreateWeaponLeft(weapon->WeaponModelSetup);
    }
    else if (weapon)
    {
        player.CreateWeaponRight(weapon->WeaponModelSetup);
    }
}

// The device defaults and both saved sets are indexed by this one slot, so they must keep the same
// layout. FlickParamDefault has four entries, and at throws for a slot above 3.
size_t SlotOf(GameMain::FlickSetting::BUTTON_TYPE button, GameMain::FlickSetting::SKILL_TYPE skill)
{
    return static_cast<size_t>(GameMain::FlickSetting::FlickSlot(button, skill));
}
} // namespace game_main_setup

void GameMain::CreateCamera()
{
    if (!CommonParam->CameraSetup)
    {
        return;
    }
    if (const Ref<UnitBase> camera =
            CommonParam->CameraSetup->AddUnitComponent(BattleRootManager::CreateChild("CameraCtrl")))
    {
        camera->ChangeMoveLine(UnitManager::MOVE_LINE::CAMERA);
    }
}

void GameMain::CreatePlayer()
{
    const Ref<BattleContext> context = BattleContext::Instance();
    if (!context)
    {
        return;
    }
    // The units are made from the battle records, but an empty PartyMember still stops this, and
    // UpdateBest later looks players up there by PlayerNo.
    if (context->PartyMember.empty())
    {
        Log::Warning("BattleContext.Instance.PartyMember is null");
        return;
    }
    CreateParty(context->PlayerBattleDataCharacterList, true);
    std::ranges::stable_sort(Players, {}, [](const Ref<PlayerBase>& player) { return player->PlayerNo; });
}

void GameMain::CreateNpc()
{
    if (const Ref<BattleContext> context = BattleContext::Instance(); context && !context->PartyMember.empty())
    {
        CreateParty(context->NpcBattleDataCharacterList, false);
    }
}

void GameMain::CreateParty(const BattleContext::BattleDataList& records, bool isPlayer)
{
    // Counts the units made, not the records read: if the second of three records yields no unit,
    // the other two get 0 and 1.
    int number = 0;
    for (const Shared<BattleDataCharacter>& record : records)
    {
        const Ref<PlayerBase> unit = record ? CreatePlayer(*record) : nullptr;
        if (!unit)
        {
            continue;
        }
        // The third player gets PlayerUID + 2. DrawRates seeds a unit's generators from this
        // number, so devices in one battle have to number the units alike.
        unit->UID = (isPlayer ? UIDGenerator::PlayerUID : UIDGenerator::NpcUID) + static_cast<uint32_t>(number);
        unit->IsPlayer = isPlayer;
        unit->IsNpc = !isPlayer;
        // The number for the other side is -1, so check IsPlayer or IsNpc before using either as
        // an index.
        unit->PlayerNo = unit->PlayerOrder = isPlayer ? number : -1;
        unit->NpcNo = unit->NpcOrder = isPlayer ? -1 : number;
        if (IsMulti)
        {
            unit->MyUserId = unit->PlayUserId = record->userId;
        }
        // CreatePlayerUnit has already put the unit on the PLAYER line; this moves an NPC over to
        // its own.
        unit->ChangeMoveLine(isPlayer ? UnitManager::MOVE_LINE::PLAYER : UnitManager::MOVE_LINE::NPC);
        (isPlayer ? Players : Npcs).push_back(unit);
        ++number;
    }
}

Ref<PlayerBase> GameMain::CreatePlayer(const BattleDataCharacter& record)
{
    const auto row = MasterDataSystem::Instance()->CharacterData().GetData(record.characterId, true);
    // Without a row there is no job or model to build from. CreateParty drops the record on null
    // and gives its number to the next unit.
    if (!row)
    {
        return nullptr;
    }
    const auto job = static_cast<JOB_TYPE>(row->job_type_id());
    const Ref<PlayerBase> player = CreatePlayerUnit(job, row->model_id, GetWeaponModelId(record.equipmentId, job));
    if (player)
    {
        player->MasterDataCharacter = row;
    }
    return player;
}

std::string GameMain::GetWeaponModelId(int equipmentId, JOB_TYPE job)
{
    const auto row = MasterDataSystem::Instance()->EquipmentData().GetData(equipmentId, true);
    return row ? row->model_id : game_main_setup::DefaultWeaponOf(job);
}

Ref<PlayerBase> GameMain::CreatePlayerUnit(JOB_TYPE job, const std::string& characterName,
                                           const std::string& weaponName)
{
    const Ref<AssetBundleSystem> bundles = AssetBundleSystem::Instance();
    const auto character = bundles->GetAsset<CharacterBundle>(BattleAssetPath::Character(characterName));
    // The job's path is derived from the character's ModelSetup, so the character bundle has to be
    // fetched first. If either bundle is missing, player stays null and the error below reports
    // it.
    const auto jobBundle =
        character ? bundles->GetAsset<JobBundle>(BattleAssetPath::Job(job, *character->ModelSetup)) : nullptr;
    const Ref<PlayerBase> player =
        jobBundle
            ? CharacterBase::CreateCharacter(jobBundle->JobSetup, character->ModelSetup, character).As<PlayerBase>()
            : nullptr;
    if (!player)
    {
        Log::Error("The player character {} could not be made from its bundles.", characterName);
        return nullptr;
    }
    player->ChangeMoveLine(UnitManager::MOVE_LINE::PLAYER);
    game_main_setup::Arm(*player, job, weaponName);

    // Only the model name is known here, so the row is searched by model_id; if several rows share
    // a model, the first decides the hand.
    const auto row = FirstRow(MasterDataSystem::Instance()->Character(),
                              [&characterName](const auto& candidate) { return candidate.model_id == characterName; });
    if (row)
    {
        player->OrgDominantHand = row->DominantHand();
    }
    // The hand is settled last, when the weapon exists and OrgDominantHand has been filled in from
    // the row.
    player->ChangeHand(player->GetDominantHand(job));
    return player;
}

void GameMain::InitFlick()
{
    // Copies only the defaults for this device. The player's saved choices are read afresh on each
    // GetFlickParam call, so changing them does not need another InitFlick.
    const FlickCustomValueMasterParam& defaults = game_main_setup::DeviceDefaults(*CommonParam->FlickCustomValue);
    FlickThresholdFlickCenter = defaults.FlickThresholdFlickCenter;
    FlickThresholdFlickMax = defaults.FlickThresholdFlickMax;
    FlickThresholdFlickMin = defaults.FlickThresholdFlickMin;
    FlickThresholdHoldCenter = defaults.FlickThresholdHoldCenter;
    FlickThresholdHoldMax = defaults.FlickThresholdHoldMax;
    FlickThresholdHoldMin = defaults.FlickThresholdHoldMin;
    FlickParamDefault = defaults.FlickParamMaster;
}

GameMain::FlickSetting::FLICK_PARAM_MASTER GameMain::GetFlickParam(FlickSetting::FLICK_MODE mode,
                                                                   FlickSetting::BUTTON_TYPE button,
                                                                   FlickSetting::SKILL_TYPE skill) const
{
    // InitFlick must have run, since BEGINNER returns these defaults unchanged and MIDDLE builds
    // on them. MASTER ignores them and returns the saved set whole.
    FlickSetting::FLICK_PARAM_MASTER param = FlickParamDefault.at(game_main_setup::SlotOf(button, skill));
    switch (mode)
    {
    case FlickSetting::FLICK_MODE::BEGINNER: return param;
    case FlickSetting::FLICK_MODE::MASTER: return GetFlickParamMaster(button, skill);
    case FlickSetting::FLICK_MODE::MIDDLE: break;
    default: return {};
    }
    const FlickSetting::FLICK_PARAM_MIDDLE choice = GetFlickParamMiddle(button, skill);
    const FlickCustomValue& values = *CommonParam->FlickCustomValue;
    param.AngleAssist = choice.AngleAssist;
    param.WallAssist = choice.WallAssist;
    param.FlickLevelMax = choice.FlickLevelMax;
    // For the range and the sensitivity the player saves only a yes or no. The numbers come from
    // the common tuning, so retuning them there also reaches players with saved settings.
    param.AngleAssistRange = choice.AngleAssistWide ? values.AngleRangeWide : values.AngleRangeNarrow;
    param.FlickSensitivity = choice.FlickSensitivityHigh ? values.FlickSensitivityHigh : values.FlickSensitivityLow;
    return param;
}

GameMain::FlickSetting::FLICK_PARAM_MIDDLE GameMain::GetFlickParamMiddle(FlickSetting::BUTTON_TYPE button,
                                                                         FlickSetting::SKILL_TYPE skill)
{
    return PersistSetting::setting.Data().FlickParamMiddle.at(game_main_setup::SlotOf(button, skill));
}

GameMain::FlickSetting::FLICK_PARAM_MASTER GameMain::GetFlickParamMaster(FlickSetting::BUTTON_TYPE button,
                                                                         FlickSetting::SKILL_TYPE skill)
{
    return PersistSetting::setting.Data().FlickParamMaster.at(game_main_setup::SlotOf(button, skill));
}

GameMain::FlickSetting::FLICK_MODE GameMain::GetFlickMode()
{
    return PersistSetting::setting.Data().FlickMode;
}

void GameMain::InitMasterUserId()
{
    // A host id of 0 counts as no host. The fields then keep their values, initially masterUserId
    // 0 and IsMaster true, which is how a battle played alone runs on this device.
    if (const uint32_t host = IsMulti ? MultiManager::Instance()->GetHostUserId() : 0; host != 0)
    {
        // This call works out IsMaster, which the next line passes on, so the order matters.
        setMaster(host);
        MultiManager::Instance()->setHost(IsMaster);
    }
}

void GameMain::setMaster(uint32_t userId)
{
    masterUserId = userId;
    IsMaster = userId == MultiManager::Instance()->getUserId();
}

bool GameMain::checkDisconnectMasterUserId() const
{
    const Ref<MultiManager> multi = MultiManager::Instance();
    // Without a MultiManager the answer is false, so a battle played alone need not be told apart
    // by the caller.
    return multi && multi->checkDisconnect(masterUserId);
}
