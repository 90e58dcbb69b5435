/*
 * Decides which effects a battle prepares up front and keeps hold of. CommonVfxNames puts the
 * names together from the lists below for one graphics level, PoolCommonVfx pools them and records
 * them in PoolCommonVfxList, and LockCommonVfx later locks the bundles of exactly those recorded
 * names. Locking therefore has to follow pooling: with an empty PoolCommonVfxList it does nothing.
 * GetItemVfxName stands apart and only turns an item id into an effect name.
 */
#include "battle/framework/BattleBundleHolder.h"
#include "battle/framework/GameMain.h"
#include "battle/presentation/effect/VfxSystem.h"

namespace game_main_vfx
{
// Pooled at every graphics level, ahead of the other lists.
constexpr const char* vfx_must_list[] = {
    "efp_0010",
    "efp_0011",
    "efp_0012",
    "efp_BattleWinConfetti_00",
    "efp_chainsmash_00",
    "efp_chainsmash_01",
    "efp_smashray_00",
    "efp_smashray_01",
    "efp_smashray_02",
    "efp_smashlight_00",
    "efp_shadowfix_00",
    "efp_markercircle_00",
    "efp_markercircle_01",
    "efp_markercircle_02",
    "efp_markercircle_10",
    "efp_markercircleboss_00",
    "efp_markercircleboss_01",
    "efp_markercircleboss_02",
};

// Pooled at GRAPHICS_LEVEL::HIGH only, in place of vfx_low_list; an effect needed at all levels
// belongs in one of the shared lists.
constexpr const char* vfx_high_list[] = {
    "efp_hit_21",
    "efp_hit_22",
    "efp_hit_23",
    "efp_hit_24",
    "efp_hit_25",
    "efp_hit_26",
    "efp_hit_27",
    "efp_hit_30",
    "efp_hit_40",
    "efp_hit_50",
    "efp_hit_51",
    "efp_skillhit01",
    "efp_skillhit02",
    "efp_skillhit03",
    "efp_skillhit04",
    "efp_skillhit05",
    "efp_skillhit06",
    "efp_ice_05",
    "efp_dbuttobi_00",
    "efp_dashadd_00",
    "efp_battlesquarepod_00",
    "efp_battlesquarepod_01",
    "efp_battlesquarepod_10",
};

// Pooled at every level except HIGH, so MIDDLE gets these as well as LOW.
constexpr const char* vfx_low_list[] = {
    "efp_battlesquarepodlight_00",
    "efp_battlesquarepodlight_01",
    "efp_battlesquarepodlight_10",
    "efp_icelite_05",
};

// Pooled at every level, after the list for the level. It holds each effect name that
// GetItemVfxName can build, so a new id range there needs its names added here to be pooled ahead
// too.
constexpr const char* vfx_common_list[] = {
    "efp_leaderbuff_00",
    "efp_squarerange_00",
    "efp_squarerange_01",
    "efp_battlesquare_00",
    "efp_battlesquare_01",
    "efp_hit_20",
    "efp_mce01_28",
    "efp_wall_refrect",
    "efp_normalwallimpact_00",
    "efp_circlefence_01",
    "efp_arrow3d_01",
    "efp_arrowrefrect_00",
    "efp_attackdown_00",
    "efp_attackdownboss_00",
    "efp_attackrange_00",
    "efp_attackup_00",
    "efp_attackupboss_00",
    "efp_axe01_04",
    "efp_bossbackward_00",
    "efp_bossdeaddown_00",
    "efp_bossdownsphere_00",
    "efp_bossdownsphere_01",
    "efp_circlefence_00",
    "efp_dash_00",
    "efp_dash_01",
    "efp_dash_02",
    "efp_dash_03",
    "efp_dead_00",
    "efp_defdown_00",
    "efp_defdownboss_00",
    "efp_defup_00",
    "efp_defupfire_00",
    "efp_defuptree_00",
    "efp_down_00",
    "efp_down_01",
    "efp_em004downfw_00",
    "efp_flyingarrow_00",
    "efp_footstamp_03",
    "efp_footstamp_10",
    "efp_gravidown_00",
    "efp_godbless_00",
    "efp_healboss_00",
    "efp_healbig_00",
    "efp_ice_00",
    "efp_ice_01",
    "efp_ice_02",
    "efp_ice_03",
    "efp_ice_04",
    "efp_icelite_07",
    "efp_icedead_010",
    "efp_itemDrop_00",
    "efp_itemHP_00",
    "efp_itemMANA_00",
    "efp_itemwing_00",
    "efp_itemwingl_00",
    "efp_itemwingr_00",
    "efp_instobjbomb_00",
    "efp_magicup_00",
    "efp_magicdefup_00",
    "efp_mce01_00",
    "efp_mce01_02",
    "efp_mce01_07",
    "efp_mce01_10",
    "efp_mce01_11",
    "efp_mce01_12",
    "efp_mce01_22",
    "efp_mce01_26",
    "efp_mce01_30",
    "efp_om0301",
    "efp_om0302",
    "efp_om0303",
    "efp_om0304",
    "efp_om0305",
    "efp_om0306",
    "efp_om0307",
    "efp_om0308",
    "efp_om0309",
    "efp_om0310",
    "efp_om0311",
    "efp_om0312",
    "efp_om0313",
    "efp_om0314",
    "efp_om0315",
    "efp_om0316",
    "efp_om0319",
    "efp_om0320",
    "efp_om0321",
    "efp_item00196",
    "efp_item00197",
    "efp_item00198",
    "efp_item00199",
    "efp_item00200",
    "efp_item00201",
    "efp_item00202",
    "efp_dropitembanish_00",
    "efp_poison_00",
    "efp_rage_00",
    "efp_regregene_00",
    "efp_regregene_01",
    "efp_resurrection_00",
    "efp_resurrection_01",
    "efp_resurrection_02",
    "efp_resurrection_03",
    "efp_s_armorhit",
    "efp_stun_00",
    "efp_tractorsmoke_00",
    "efp_tractorsmokeboss_00",
    "efp_treasurerainbow_00",
    "efp_treasurerainbow_01",
    "efp_treasuregold_00",
    "efp_treasuregold_01",
    "efp_bosssmashthree_00",
    "efp_firelite_00",
    "efp_firedead_00",
    "efp_icedead_011",
    "efp_ice_07",
    "efp_woodenbox_00",
    "efp_wingbootshit_00",
    "efp_incubation_03",
    "efp_bfirelite_00",
    "efp_bfiredead_00",
};

// Both ends count: IsWithin(15, 1, 15) is true and IsWithin(16, 1, 15) is false.
bool IsWithin(int id, int first, int last)
{
    return id >= first && id <= last;
}
} // namespace game_main_vfx

std::vector<std::string> GameMain::CommonVfxNames(GRAPHICS_LEVEL level)
{
    using namespace game_main_vfx;
    using List = std::span<const char* const>;
    // The spans only point at the arrays above, which live as long as the program, so choosing a
    // list copies no names.
    const List forLevel = level == GRAPHICS_LEVEL::HIGH ? List(vfx_high_list) : List(vfx_low_list);
    std::vector<std::string> names;
    for (const List list : {List(vfx_must_list), forLevel, List(vfx_common_list)})
    {
        // Lists are appended as they are, without a check for duplicates, so the result keeps the
        // order must, level, common.
        names.insert(names.end(), list.begin(), list.end());
    }
    return names;
}

std::string GameMain::GetItemVfxName(int id)
{
    using game_main_vfx::IsWithin;
    if (IsWithin(id, 1, 15) || IsWithin(id, 19, 21))
    {
        // The id is padded to two digits: 7 gives "efp_om0307" and 19 gives "efp_om0319".
        return engine::Format("efp_om03{:02}", id);
    }
    // Here the padding is five digits, so 196 gives "efp_item00196". An id outside all three
    // ranges, such as 0 or 16, gives an empty name, which callers have to expect.
    return IsWithin(id, 196, 202) ? engine::Format("efp_item{:05}", id) : "";
}

void GameMain::PoolCommonVfx()
{
    BattleBundleHolder::Ensure()->UnlockAllVfx();
    // Starts from nothing, so that names recorded for an earlier graphics level are not locked
    // along with the new ones.
    PoolCommonVfxList.clear();
    for (const std::string& name : CommonVfxNames(GetGraphicsLevel()))
    {
        VfxSystem::Instance()->Pool(name, 0);
        // Recorded here rather than worked out again in LockCommonVfx, so a change of graphics
        // level between the two calls cannot make them disagree.
        PoolCommonVfxList.insert(name);
    }
}

void GameMain::LockCommonVfx()
{
    for (const std::string& name : PoolCommonVfxList)
    {
        // Locks apply to bundles, not to single effects, hence the step from effect name to bundle
        // name.
        BattleBundleHolder::Ensure()->LockVfx(VfxSystem::VfxNameToBundleName(name));
    }
}
