#pragma once

#include "ui/framework/menu/HudManagerBase.h"

#include <functional>
#include <string>

class CharacterStatus;
class HomeRootResources;
class HomeViewRootManager;
struct MasterDataCharacterRow;
class UserDataCharacter;

/// One owned character in full: its card, its profile text, and its large picture or its model in the home's stage.
class ProfileMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        TOP,
        View2D,
        View3D,
    };

    Ref<CharacterStatus> _ProfileCharacterStatus;
    Ref<engine::Image> _CharacterIconLL;
    Ref<engine::ScrollView> _CharacterProfileTextScrollRect;
    /// The character's own words, inside the scroll view.
    Ref<engine::Text> _CharacterProfileText;

    ProfileMenu() : HudManagerBase(CanvasType::View3D) {}

    void RequestStart(const Shared<UserDataCharacter>& character, const Ref<HomeRootResources>& resources,
                      const Ref<HomeViewRootManager>& home_view_root_manager, std::function<void()> on_close);
    void RequestEnd();

    void OnCharacterDetail2D();
    void OnCharacterDetail3D();
    void OnProfileBack();

private:
    void _SetProfile(const UserDataCharacter& character);
    void _Set2D(bool is_break, const MasterDataCharacterRow& data);
    engine::Task _Set2DIconSquence(std::string imageName);
    void _Set3D(const std::string& id);

    Ref<HomeViewRootManager> _HomeViewRootManager;
    std::function<void()> _OnClose;
};
