/*
 * Declares the board's screen as a set of canvases, with handlers for its buttons and private
 * tasks for the stages of an opening. The tasks share the record pair, the tapped position and the
 * close flag, so their order matters: the redraw refreshes the pair before the growth display
 * reads it.
 */
#pragma once

#include "ui/framework/menu/HudManagerBase.h"

#include <functional>

namespace engine
{
class Animator;
}
class CharacterStatusOpenSphere;
class HomeRootResources;
class PartyMenuSphere;
class SphereGrowStatus;
class SphereSkillUpListWindow;
class UserDataCharacter;

/// One character's growth board: a tap on a cell offers to open it with every closed cell on the way, for gold and
/// orbs; an opening plays on the board and counts the character's statistics up.
class GrowBoardMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        TOP,
        SPHERE_GROW_BG,
        SPHERE_GROW,
        SPHERE_SKILL_UP,
    };

    /// The caption pictures by kind of growth.
    struct GrowUpTextImage
    {
        Shared<engine::Sprite> Hp, Atk, Magic, Def, SkillNew, SkillPowerUp, AbilityNew, AbilityPowerUp, Item, Total;
    };

    /// The caption's particles by kind of growth.
    struct GrowUpParticleEffect
    {
        Ref<engine::Node> Hp, Atk, Magic, Def, SkillNew, SkillPowerUp, AbilityNew, AbilityPowerUp, Item, Total;

        // Entries may be null, so callers check each one. A new kind of growth must be added here
        // and to the array size as well, or _ViewGrowUpString wouldn't switch its particles off.
        std::array<Ref<engine::Node>, 10> All() const
        {
            return {Hp, Atk, Magic, Def, SkillNew, SkillPowerUp, AbilityNew, AbilityPowerUp, Item, Total};
        }
    };

    Ref<PartyMenuSphere> Sphere;
    Ref<CharacterStatusOpenSphere> SphereStatusCharacterStatus;
    Ref<engine::Text> SphereBoardOpen, SphereBoardOpenMax;
    Ref<engine::UiRect> SphereScrollRectFrame;
    Ref<engine::Animator> GrowBoardAnimator;
    Ref<engine::Image> GrowUpTargetTextImage, GrowUpTargetTextHilightImage;
    GrowUpTextImage GrowUpTextImageGroup;
    GrowUpParticleEffect GrowUpParticleEffectGroup;
    Ref<SphereGrowStatus> GrowSphereStatus;
    // The leading :: is needed because the member has the same name as its type.
    Ref<::SphereSkillUpListWindow> SphereSkillUpListWindow;

    static constexpr int TutorialSphere = 10;

    GrowBoardMenu() : HudManagerBase(CanvasType::SPHERE_SKILL_UP) {}

    void RequestStart(const std::string& characterId, Ref<HomeRootResources> resources, std::function<void()> onClose);
    void RequestEnd();

    void OnSphereBack();
    void OnSphereGrowBack();
    void OnSphereGrowGrow();
    void OnSkillListWindowClick();

    // The cell last tapped, or 0 before the first tap.
    int CurrentSpherePosition() const { return _CurrentSpherePosition; }

private:
    REFLECTED;

    void OnCreated() override;
    engine::Task _UpdateSphere();
    void _CallbackOnSphereGrow(int position, bool isEvolutionLock, int evolutionLockRarity, bool isHeroPointLock);
    void _CallbackOnSphereStatusDetail(const std::string& characterId);
    engine::Task _OnSphereOpenSequence(std::vector<int> sphereIds);
    engine::Task _OpenSphereAnimationAsync(std::vector<int> sphereIds);
    engine::Task _ViewGrowUpString(std::vector<int> sphereIds);
    engine::Task _PresentLearntAsync(std::vector<int> sphereIds);
    engine::Task _CloseSkillListWindowAsync();
    void _SetGrowUpTextImage(const Shared<engine::Sprite>& sprite);

    Ref<HomeRootResources> _Resources;
    std::string _CurrentCharacterId;
    std::function<void()> _OnClose;
    // Copies, not the live record: the latest one drawn and the one before it. Both are null until
    // the first _UpdateSphere, and the second until the next.
    Shared<UserDataCharacter> _NowUserDataCharacter, _PrevUserDataCharacter;
    int _CurrentSpherePosition = 0;
    // True only while the learnt window stands fully open.
    bool _IsSkillWindowCloseEnable = false;
    engine::Color _GrowUpTextHilightColor = engine::Color::White;
};
