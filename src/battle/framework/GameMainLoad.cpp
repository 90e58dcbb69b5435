/*
 * Requests the asset bundles of a battle in two stages, because the path of a job depends on the
 * ModelSetup inside a loaded character bundle. The first stage asks for characters, weapons,
 * skills and smashes, and LoadAssetBundle2 asks for the jobs once the characters are there. The
 * collectors of both stages only add paths to a set, so whatever party members have in common is
 * requested once. They take the party as an argument and can therefore serve the opposing party as
 * well.
 */
#include "battle/framework/BattleAssetPath.h"
#include "battle/framework/BattleBundleHolder.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/CharacterBundle.h"
#include "core/bundles/AssetBundleSystem.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/SkillTables.h"
#include "userdata/UserDataCharacter.h"

namespace game_main_load
{
using Member = BattleContext::PartyMemberInfo;
using PartyWalk = void (*)(std::set<std::string>&, const std::vector<Member>&);

/// The stage objects that any stage may drop.
constexpr std::array CommonOmIds{101, 201, 202, 203, 204, 211, 212, 213, 300, 401, 402, 403, 404, 405, 406, 407, 700};
// Each job owns a block of ten ids: job 3 uses SMASH_BASE + 30 for the plain smash and SMASH_BASE
// + 31 for the boosted one.
constexpr int SmashIdsPerJob = 10;

// Null for a party slot without a character; both collectors skip a member that has no row.
Shared<MasterDataCharacterRow> RowOf(const Member& member)
{
    return member.Character ? MasterDataSystem::Instance()->CharacterData().GetData(member.Character->character_id)
                            : nullptr;
}

int WeaponIdOf(const Member& member)
{
    // The list may hold null entries, so each is tested before its position is read. Without a
    // weapon the id is 0, and GetWeaponModelId falls back on the job's default if the table has no
    // such row.
    const auto weapon = std::ranges::find_if(member.Equipments, [](const Shared<UserDataEquipment>& equipment) {
        return equipment && equipment->position == EQUIPMENT_POSITION::WEAPON;
    });
    return weapon != member.Equipments.end() ? (*weapon)->equipment_id : 0;
}

// Runs one collector over the player's party and then requests what it found. Without a battle
// context the set stays empty and nothing is loaded.
void LoadForPlayerParty(PartyWalk collect)
{
    std::set<std::string> paths;
    if (const Ref<BattleContext> context = BattleContext::Instance())
    {
        collect(paths, context->PartyMember);
    }
    for (const std::string& path : paths)
    {
        BattleBundleHolder::Ensure()->LoadASync(path);
    }
}
} // namespace game_main_load

bool GameMain::IsBundleCacheOn() const
{
    const bool isLowGraphics = PersistSetting::setting.Data().GraphicsMode == FlickSetting::GRAPHICS_MODE::LOW;
    // LoadCacheLowDevice matters only at low graphics: with LoadCache on and LoadCacheLowDevice
    // off, the result is false there and true at other settings.
    return LoadCache && (!isLowGraphics || LoadCacheLowDevice);
}

void GameMain::ReleaseUncachedBundles()
{
    if (IsBundleCacheOn())
    {
        return;
    }
    const Ref<BattleBundleHolder> holder = BattleBundleHolder::Ensure();
    holder->UnlockAllVfx();
    holder->UnloadAllVfx();
    holder->UnlockAllCharacter();
    holder->UnloadAllCharacter();
}

void GameMain::LoadAssetBundle()
{
    const Ref<BattleBundleHolder> holder = BattleBundleHolder::Ensure();
    holder->LoadASync(BattleAssetPath::Common);
    AssetBundleSystem::Instance()->LoadASync(BattleAssetPath::HudRoot);
    AssetBundleSystem::Instance()->LoadASync(BattleAssetPath::ResultMenuRoot);
    for (const int id : game_main_load::CommonOmIds)
    {
        holder->LoadASync(BattleAssetPath::Om(id));
    }
}

void GameMain::GetAssetBundle()
{
    // Call this once the Common bundle requested by LoadAssetBundle has arrived. CreateCamera,
    // InitFlick and the level tables read CommonParam without testing it.
    CommonParam = AssetBundleSystem::Instance()->GetAsset<BattleCommonBundle>(BattleAssetPath::Common);
}

void GameMain::LoadPlayerAssetBundle()
{
    game_main_load::LoadForPlayerParty(&LoadNpcAssetBundle);
}

void GameMain::LoadAssetBundle2()
{
    game_main_load::LoadForPlayerParty(&LoadNpcAssetBundle2);
}

void GameMain::LoadNpcAssetBundle(std::set<std::string>& dst, const std::vector<BattleContext::PartyMemberInfo>& party)
{
    using namespace game_main_load;
    for (const Member& member : party)
    {
        const Shared<MasterDataCharacterRow> row = RowOf(member);
        if (!row)
        {
            continue;
        }
        const int job = row->job_type_id();
        dst.insert(BattleAssetPath::Character(row->model_id));
        // CreatePlayer finds the model through the same GetWeaponModelId, so for the same
        // equipment id the bundle loaded here is the one that Arm asks for, default weapons
        // included.
        dst.insert(BattleAssetPath::Weapon(GetWeaponModelId(WeaponIdOf(member), static_cast<JOB_TYPE>(job))));
        // The job has a skill bundle of its own, besides the ones that the active skills below
        // bring in.
        dst.insert(BattleAssetPath::Skill(job));
        for (const UserDataActiveSkill& skill : member.Character->SortedActiveSkills())
        {
            if (const auto skillRow = MasterDataSystem::Instance()->ActiveSkillData().GetData(skill.skill_id))
            {
                dst.insert(BattleAssetPath::Skill(skillRow->model_id));
            }
        }
        // The plain smash and the boosted one.
        for (const int kind : {0, 1})
            dst.insert(BattleAssetPath::Smash(SkillInfo::SMASH_BASE + SmashIdsPerJob * job + kind));
    }
}

void GameMain::LoadNpcAssetBundle2(std::set<std::string>& dst, const std::vector<BattleContext::PartyMemberInfo>& party)
{
    for (const BattleContext::PartyMemberInfo& member : party)
    {
        const Shared<MasterDataCharacterRow> row = game_main_load::RowOf(member);
        if (!row)
        {
            continue;
        }
        const auto bundle =
            AssetBundleSystem::Instance()->GetAsset<CharacterBundle>(BattleAssetPath::Character(row->model_id));
        // A member whose character bundle is not available adds no job path, and without the job
        // bundle CreatePlayerUnit cannot make the unit.
        if (bundle && bundle->ModelSetup)
        {
            dst.insert(BattleAssetPath::Job(static_cast<JOB_TYPE>(row->job_type_id()), *bundle->ModelSetup));
        }
    }
}
