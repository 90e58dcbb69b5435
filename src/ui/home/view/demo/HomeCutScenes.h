#pragma once

#include "core/Core.h"
#include "masterdata/enums/CharacterTypes.h"
#include "masterdata/enums/JobType.h"

class CharacterBundle;
class HomeCard;

namespace engine
{
class Camera;
}

/// What the show of a gacha draw asks of the menu that runs it: its prompts, buttons and the wipe into the show.
class GachaDemoHud
{
public:
    virtual ~GachaDemoHud() = default;
    virtual void EndDemoWipe() = 0;
    virtual bool IsDemoWipeRunning() const = 0;
    virtual void CallPleaseFlick() = 0;
    virtual void CancelPleaseFlick() = 0;
    virtual void CallDoorTap() = 0;
    virtual void CancelDoorTap() = 0;
    virtual void CallDoorTapButton() = 0;
    virtual void CancelDoorTapButton() = 0;
    virtual void CancelAllInDemoHud() = 0;
    /// The burn-out of a character of the highest rarity.
    virtual void AddBurnOut() = 0;
};

/// What the host hands to the show of a gacha draw, and asks of it. `GachaDemoCutSceneCtrl` is the show.
class GachaCutScene : public engine::Component
{
public:
    enum class Rarity
    {
        All,
        Rare2,
        Rare3,
        Rare4,
        Rare5,
        Count,
    };

    /// One figure of the show: a drawn character, a party member, an enemy, a mascot, a dish or the door.
    struct GachaCharacter
    {
        Ref<engine::Node> m_ModelObj;
        /// One less than its stars; for the door, its colour.
        Rarity m_Rarity = Rarity::Rare2;
        JOB_TYPE m_job = JOB_TYPE::NONE;
        bool m_IsBigChara = false;
        /// The player had not owned it before this draw.
        bool m_IsFirstGet = false;
        Shared<CharacterBundle> m_CharacterBundle;
        DOMINANT_HAND m_DominantHand = DOMINANT_HAND::RIGHT;
        float scale = 1;
        Ref<engine::Node> Root;
        Ref<engine::Node> Trans;

        void SetModel(Ref<engine::Node> model);
        /// Lifts the figure above its root by its scale.
        void UpdatePos();
    };

    int GachaCnt = 0;
    /// In the order drawn; the host fills it through `setGachaObjs`.
    std::vector<GachaCharacter> GachaObjs;

    virtual void SetGachaDirectionId(int directionId) = 0;
    virtual void SetGachaMenu(Ref<engine::Component> menu) = 0;
    /// Taken only before the show has begun to set itself up.
    virtual void setGachaObjs(std::vector<GachaCharacter> entries) = 0;
    virtual void SkipNextCharaDemo() = 0;
    virtual void CancelDemo() = 0;
    virtual void TapDoorIntaraction() = 0;
    virtual bool IsDemoStart() const = 0;
    virtual bool isDemoBusy() const = 0;
};

/// A show of a character before and after it has grown.
class GrowthCutScene : public engine::Component
{
public:
    /// The show sets it to 0 when it has ended or is tapped.
    int PlayCnt = 0;
};

/// What the host hands to the show of an evolution.
class EvolutionCutScene : public GrowthCutScene
{
public:
    struct PartyMember
    {
        Ref<engine::Node> m_ModelObj;
        bool m_IsBigChara = false;
    };

    std::array<PartyMember, 2> EvoChars;
};

/// What the host hands to the show of an awakening, `AwakeningDemoCtrl`.
class AwakeningCutScene : public GrowthCutScene
{
public:
    Ref<HomeCard> cardPrefab;
    Ref<engine::Camera> cardRenderingCamera;
    std::array<Ref<HomeCard>, 2> AwakeningChars;
};
