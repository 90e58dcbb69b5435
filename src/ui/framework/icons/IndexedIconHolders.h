#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

#include <string_view>
#include <vector>

using SpriteList = std::vector<Shared<engine::Sprite>>;

/// A holder whose pictures are numbered. A number outside a list is reported, and gives the list's first entry.
class IndexedIconHolder : public engine::Component
{
protected:
    template <class Entry>
    Entry _Find(const std::vector<Entry>& list, int id, std::string_view listName = "Icon") const
    {
        if (id >= 0 && id < std::ssize(list))
            return list[id];
        Log::Warning("{0} {1} {2} is not found.", GetNode()->Name, listName, id);
        return list.empty() ? Entry() : list.front();
    }
};

/// The usual numbered holder, with one list.
class IconListHolder : public IndexedIconHolder
{
public:
    SpriteList Icons;

    Shared<engine::Sprite> GetIcon(int id) const { return _Find(Icons, id); }
};

/// Ability icons; 0 is the empty slot.
class IconHolderAbility : public IconListHolder
{
};

/// Skill icons; 0 is the empty slot.
class IconHolderSkill : public IconListHolder
{
};

/// The jobs' weapon emblems, by job; 0 is none.
class IconHolderWeaponType : public IconListHolder
{
};

/// The icons of the growth board's spheres.
class IconHolderSphere : public IconListHolder
{
};

/// The hint menu's banners; 0 is the empty one.
class IconHolderBannerConquest : public IconListHolder
{
};

/// The events' list banners; 0 is the empty one.
class IconHolderEventBannerS : public IconListHolder
{
};

/// The banners of the home screen's carousel.
class IconHolderPromoteBanner : public IconListHolder
{
};

/// The dungeons' list banners, open and closed, by world.
class IconHolderDungeonBannerS : public IconListHolder
{
public:
    SpriteList Closed_Icons;

    Shared<engine::Sprite> GetClosedIcon(int id) const { return _Find(Closed_Icons, id, "Closed_Icon"); }
};

/// The quest icons and the background of a raid or a ranking event.
class IconHolderRaidQuest : public IconListHolder
{
public:
    Shared<engine::Sprite> Bg;

    Shared<engine::Sprite> GetBg() const { return Bg; }
};

/// Item icons; secret notes and their materials are numbered apart.
class IconHolderItem : public IndexedIconHolder
{
public:
    SpriteList Icons;
    SpriteList SecretNoteIcons;
    SpriteList MagicChipIcons;

    Shared<engine::Sprite> GetIcon(int itemType, int id) const;
};

/// The look of one floor on a dungeon's map.
class DungeonMapIconSetting : public engine::Component
{
public:
    Ref<engine::Image> BgImage;
    Ref<engine::Node> Effect;
};

/// The floor icons of the dungeon maps, for the caller to copy.
class IconHolderDungeonIcon : public IndexedIconHolder
{
public:
    std::vector<Ref<DungeonMapIconSetting>> Icons;
    std::vector<Ref<DungeonMapIconSetting>> Icons_001;

    Ref<DungeonMapIconSetting> GetIcon(int id) const { return _Find(Icons, id); }
    Ref<DungeonMapIconSetting> Get001Icon(int id) const { return _Find(Icons_001, id); }
};

/// The pictures of the four slots of the quest top screen.
class IconHolderQuestTop : public IndexedIconHolder
{
    REFLECTED;

public:
    /// Not called yet: an event banner without an icon of its own would read this.
    Shared<engine::Sprite> GetDefalutEventIcon() const { return GetEventIcon(0); }
    Shared<engine::Sprite> GetEventIcon(int id) const { return _Find(_EventIcon, id); }
    /// Not called yet: a world banner without an icon of its own would read this.
    Shared<engine::Sprite> GetDefalutWorldIcon() const { return GetWorldIcon(0); }
    Shared<engine::Sprite> GetWorldIcon(int id) const { return _Find(_WorldIcon, id); }
    /// Not called yet: a dungeon banner without an icon of its own would read this.
    Shared<engine::Sprite> GetDefalutDungeonIcon() const { return GetDungeonIcon(0); }
    Shared<engine::Sprite> GetDungeonIcon(int id) const { return _Find(_DungeonIcon, id); }
    /// Not called yet: an arena banner without an icon of its own would read this.
    Shared<engine::Sprite> GetDefalutArenaIcon() const { return GetArenaIcon(0); }
    Shared<engine::Sprite> GetArenaIcon(int id) const { return _Find(_ArenaIcon, id); }

private:
    SpriteList _EventIcon;
    SpriteList _WorldIcon;
    SpriteList _DungeonIcon;
    SpriteList _ArenaIcon;
};

/// The banners and backgrounds of the normal and the special arena.
class IconHolderArenaBannerS : public engine::Component
{
    REFLECTED;

public:
    Shared<engine::Sprite> GetIconNormal() const { return _IconNormal; }
    /// Not called yet: a finished arena banner would read this.
    Shared<engine::Sprite> GetFinishedIconNormal() const { return _FinishedIconNormal; }
    Shared<engine::Sprite> GetBgNormal() const { return _BgNormal; }
    Shared<engine::Sprite> GetIconSpecial() const { return _IconSpecial; }
    Shared<engine::Sprite> GetFinishedIconSpecial() const { return _FinishedIconSpecial; }
    Shared<engine::Sprite> GetBgSpecial() const { return _BgSpecial; }

private:
    Shared<engine::Sprite> _IconNormal;
    Shared<engine::Sprite> _FinishedIconNormal;
    Shared<engine::Sprite> _BgNormal;
    Shared<engine::Sprite> _IconSpecial;
    Shared<engine::Sprite> _FinishedIconSpecial;
    Shared<engine::Sprite> _BgSpecial;
};

/// An event's banner while it runs and after it has finished.
class EventBannerPairHolder : public engine::Component
{
    REFLECTED;

public:
    Shared<engine::Sprite> GetIcon() const { return _Icon; }
    Shared<engine::Sprite> GetFinishedIcon() const { return _FinishedIcon; }

private:
    Shared<engine::Sprite> _Icon;
    Shared<engine::Sprite> _FinishedIcon;
};

/// The banner of the defence raid.
class IconHolderDefenceRaidBannerS : public EventBannerPairHolder
{
};

/// The banner of a raid or a ranking event.
class IconHolderRaidEventBannerS : public EventBannerPairHolder
{
};
