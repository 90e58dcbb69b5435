/*
 * Loads icon holder prefabs from asset bundles, instantiates them under this node and destroys
 * them again, one set at a time. Each set is a list of slots that tie a member reference to its
 * prefab path, and the same list drives requesting, creating, testing and unloading. The member
 * reference itself is the only loaded flag: an empty one is still to be created, a filled one is
 * skipped. Loading spans several frames, so callers must wait for the matching Is...Loaded method
 * before they use a holder.
 */
#include "ui/framework/icons/IconHolderSystem.h"

#include "core/bundles/AssetBundleSystem.h"

#include <algorithm>

REFLECT(IconHolderSystem, engine::Component);

// Points the slot at the member itself, so filling or clearing the slot changes the member. The
// lambda captures nothing, which lets it be stored as a plain function pointer, and it carries the
// holder's class that RefBase no longer shows.
template <class Holder>
IconHolderSystem::Slot IconHolderSystem::_SlotOf(Ref<Holder>& holder, const char* path)
{
    return {&holder, path,
            [](const engine::Node& instance) -> Ref<engine::Component> { return instance.GetComponent<Holder>(); }};
}

IconHolderSystem::IconSet IconHolderSystem::_CommonSet()
{
    return {
        _SlotOf(CharacterPlM, "hud/iconholder/character_pl_m.prefab"),
        _SlotOf(CharacterPlXL, "hud/iconholder/character_pl_xl.prefab"),
        _SlotOf(CharacterEmXL, "hud/iconholder/character_em_xl.prefab"),
        _SlotOf(WeaponType, "hud/iconholder/weapontype.prefab"),
        _SlotOf(Equipment, "hud/iconholder/equipment.prefab"),
        _SlotOf(Skill, "hud/iconholder/skill.prefab"),
        _SlotOf(Ability, "hud/iconholder/ability.prefab"),
        _SlotOf(Item, "hud/iconholder/item.prefab"),
        _SlotOf(GachaBanner, "hud/iconholder/gacha_banner.prefab"),
        _SlotOf(ShopArticle, "hud/iconholder/shop_article.prefab"),
        _SlotOf(GachaStep, "hud/iconholder/gacha_step.prefab"),
        _SlotOf(GachaImage, "hud/iconholder/gacha_image.prefab"),
        _SlotOf(LoginBonusBanner, "hud/iconholder/login_bonus_banner.prefab"),
        _SlotOf(ConversationBG, "hud/iconholder/conversation_bg.prefab"),
        _SlotOf(ConversationChara, "hud/iconholder/conversation_character.prefab"),
    };
}

// Two slots may share a class, since the path tells them apart: RaidQuest and RankingQuest are
// both IconHolderRaidQuest but come from different prefabs.
IconHolderSystem::IconSet IconHolderSystem::_HomeSet()
{
    return {
        _SlotOf(CharacterEmM, "hud/iconholder/character_em_m.prefab"),
        _SlotOf(TutorialWindow, "hud/iconholder/tutorial_windows.prefab"),
        _SlotOf(EventBannerS, "hud/iconholder/eventbanner_s.prefab"),
        _SlotOf(EventBannerXL, "hud/iconholder/eventbanner_xl.prefab"),
        _SlotOf(DungeonBannerS, "hud/iconholder/dungeonbanner_s.prefab"),
        _SlotOf(PromoteBanner, "hud/iconholder/promotebanner.prefab"),
        _SlotOf(Sphere, "hud/iconholder/sphere.prefab"),
        _SlotOf(Dungeon, "hud/iconholder/dungeon_icon.prefab"),
        _SlotOf(BannerConquest, "hud/iconholder/banner_conquest.prefab"),
        _SlotOf(GachaCatch, "hud/iconholder/gacha_catch.prefab"),
        _SlotOf(RaidQuest, "hud/iconholder/raid_quest.prefab"),
        _SlotOf(RaidEventBannerS, "hud/iconholder/raid_eventbanner_s.prefab"),
        _SlotOf(RankingQuest, "hud/iconholder/ranking_quest.prefab"),
        _SlotOf(RankingEventBannerS, "hud/iconholder/ranking_eventbanner_s.prefab"),
        _SlotOf(DefenceRaidBannerS, "hud/iconholder/defenceraid_banner_s.prefab"),
        _SlotOf(ArenaBannerS, "hud/iconholder/arena_banner_s.prefab"),
        _SlotOf(PanelMissionBanner, "hud/iconholder/panel_mission_banner.prefab"),
        _SlotOf(QuestTopBanner, "hud/iconholder/quest_top_banner.prefab"),
    };
}

IconHolderSystem::IconSet IconHolderSystem::_BattleSet()
{
    return {
        _SlotOf(CharacterPlL, "hud/iconholder/character_pl_l.prefab"),
    };
}

// Both calls also start a task for the common set; whichever task reaches a slot second finds it
// filled and passes on.
void IconHolderSystem::LoadAllIcon()
{
    LoadHomeIcon();
    LoadBattleIcon();
}

// Only here is the common set released. Unloading the home or battle set alone leaves it in place,
// as the other set may still rely on it.
void IconHolderSystem::UnloadAllIcon()
{
    _Unload(_CommonSet());
    UnloadHomeIcon();
    UnloadBattleIcon();
}

bool IconHolderSystem::_IsLoaded(const IconSet& set)
{
    return std::ranges::all_of(set, [](const Slot& slot) { return static_cast<bool>(*slot.Holder); });
}

void IconHolderSystem::_RequestTemplates(const IconSet& set)
{
    for (const Slot& slot : set)
    {
        if (!*slot.Holder)
            AssetBundleSystem::Instance()->LoadASync(slot.Path);
    }
}

void IconHolderSystem::_Unload(const IconSet& set)
{
    for (const Slot& slot : set)
    {
        // An empty slot holds no lock from _Instantiate, so there is nothing to release.
        if (!*slot.Holder)
            continue;
        AssetBundleSystem::Instance()->UnLock(slot.Path);
        // The reference is the only way to the instance, so the node is destroyed before the slot
        // is cleared.
        static_cast<engine::Component*>(slot.Holder->GetObject())->GetNode()->Destroy();
        *slot.Holder = {};
    }
}

void IconHolderSystem::_LoadWithCommonIcon(IconSet set, const char* taskName)
{
    // Requests for both sets go out before either task starts, because the tasks only wait for
    // loading to end and then read the assets.
    _RequestTemplates(_CommonSet());
    _RequestTemplates(set);
    StartTask(_Instantiate(_CommonSet()), "_InstantiateCommonIcon");
    StartTask(_Instantiate(std::move(set)), taskName);
}

// The set is taken by value so that it lives in the coroutine across its waits; callers pass
// temporaries.
engine::Task IconHolderSystem::_Instantiate(IconSet set)
{
    const Ref<AssetBundleSystem> bundles = AssetBundleSystem::Instance();
    // IsLoading takes no path, so the wait is not limited to the templates of this set.
    while (bundles->IsLoading())
        co_await engine::NextFrame();

    for (const Slot& slot : set)
    {
        if (*slot.Holder)
            continue;
        const Shared<engine::Template> prefab = bundles->GetAsset<engine::Template>(slot.Path);
        // A missing template ends the task: later slots stay empty and the set does not count as
        // loaded.
        if (!prefab)
            co_return;
        // This lock stays until _Unload releases it, and is already held when Unload is called
        // below.
        bundles->Lock(slot.Path);
        const Ref<engine::Component> holder = slot.FindHolder(*engine::Instantiate(prefab, GetNode()));
        *slot.Holder = holder;
        // Named holders find nothing until their index is built. No wait lies between filling the
        // slot and this call, so no other task meets a holder without its index.
        if (const Ref<NamedIconHolder> named = holder.As<NamedIconHolder>())
            named->SetFileNameAndIndex();
        co_await engine::NextFrame();
        bundles->Unload(slot.Path);
    }
}
