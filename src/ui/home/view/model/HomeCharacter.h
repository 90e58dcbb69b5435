#pragma once

#include "ui/home/view/model/HomeModels.h"

namespace engine
{
class AnimatorController;
}

/// A player character outside battle. On its own controller it stands or walks; once it has been given the shared
/// one, it fidgets and poses as its party personality says.
class HomeCharacter : public HomeAnimatedModel
{
public:
    enum class PartyPersonality
    {
        NORMAL_M = 11,
        HOT_M,
        COOL_M,
        HANDSOME_M,
        YOUNG_M,
        RESTLESS_M,
        CALM_D = 21,
        POWER_D,
        ALL_D,
        NORMAL_F = 31,
        ENNUI_F,
        SEXY_F,
        LIVELY_F,
        CHILD_F,
    };

    bool IsWalk = false;
    /// By dominant hand: right, left, and either.
    std::vector<Ref<engine::Node>> WeaponHolder;
    /// Frames between two choices of what to do.
    int MotionTerm = 100;
    bool IsAnimationAutoChange = true;

    void CallAction(int action);
    void SetPersonality(int personality) { _Personality = personality; }
    void SetSpecial(int special) { _SpecialId = special; }
    void SetPartyPersonality(int partyPersonality) { _PartyPersonality = partyPersonality; }
    void SetSilhouette();
    void SetChangeMotion(Shared<engine::AnimatorController> controller);
    void SetCenterPosition();
    /// Has it strike its appeal pose at the next chance.
    void SetPartyTopMotion() { _IsTopMotion = true; }
    /// Tries the appeal pose now.
    void PlayTopAction();

protected:
    void OnFrame() override;

private:
    void _PartyAction(bool isForceAction);

    int _Personality = 0;
    int _SpecialId = 0;
    int _PartyPersonality = 0;
    bool _IsAnimationChange = false;
    bool _IsTopMotion = false;
    /// How many times the present lasting gesture repeats.
    int _MotionTime = 0;
};
