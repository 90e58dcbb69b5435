#pragma once

#include "core/Core.h"
#include "masterdata/enums/CharacterTypes.h"
#include "masterdata/enums/JobType.h"

class HomeCard;

namespace engine
{
class Camera;
}

/// What the host hands to the show of a gacha draw, and asks of it.
// TODO(GachaDemoCutSceneCtrl): the show itself derives from this.
class GachaCutScene : public engine::Component
{
public:
    struct GachaCharacter
    {
        /// Inactive, below the cut-scene.
        Ref<engine::Node> Model;
        JOB_TYPE m_job{};
        /// One less than its stars.
        int m_Rarity = 0;
        bool m_IsFirstGet = false;
        bool m_IsBigChara = false;
        DOMINANT_HAND m_DominantHand{};
    };

    int GachaDirectionId = 0;
    int GachaCnt = 0;
    Ref<engine::Component> gachaMenu;
    /// In the order drawn.
    std::vector<GachaCharacter> GachaObjs;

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
// TODO(EvolutionDemoCtrl): the show itself derives from this.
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

/// What the host hands to the show of an awakening.
// TODO(AwakeningDemoCtrl): the show itself derives from this.
class AwakeningCutScene : public GrowthCutScene
{
public:
    Ref<HomeCard> cardPrefab;
    Ref<engine::Camera> cardRenderingCamera;
    std::array<Ref<HomeCard>, 2> AwakeningChars;
};
