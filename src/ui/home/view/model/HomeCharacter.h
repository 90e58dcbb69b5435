#pragma once

#include "ui/home/view/model/HomeModels.h"

#include <random>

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

    /// The ends of the shared controller's state names, by group.
    std::string MotionManCode = "_xxx_xxxx_x";
    std::string MotionWomanCode = "_xxx_xxxx_f";
    std::string MotionBigCode = "_xxx_xxxx_m";
    // The triggers of the shared controller; a lasting gesture's continue state bears its middle name.
    std::string BreatheM = "pl01_1008";
    std::string BeginRoveM = "pl01_1011";
    std::string ContinueRoveM = "pl01_1012";
    std::string EndRoveM = "pl01_1013";
    std::string GymnaticsM = "pl01_1029";
    std::string BeginCrossArmsM = "pl01_1018";
    std::string ContinueCrossArmsM = "pl01_1019";
    std::string EndCrossArmsM = "pl01_1020";
    std::string RaiseHandM = "pl01_1025";
    std::string HandsomePoseM = "pl01_1027";
    std::string BreatheF = "pl01_1009";
    std::string CheckF = "pl01_1014";
    std::string BeginRestChinF = "pl01_1030";
    std::string ContinueRestChinF = "pl01_1031";
    std::string EndRestChinF = "pl01_1032";
    std::string YawnF = "pl01_1036";
    std::string BeginWaveHandF = "pl01_1021";
    std::string ContinueWaveHandF = "pl01_1022";
    std::string EndWaveHandF = "pl01_1023";
    std::string BeginOverswingHandF = "pl01_1037";
    std::string ContinueOverswingHandF = "pl01_1038";
    std::string EndOverswingHandF = "pl01_1039";
    std::string JumpF = "pl01_1026";
    std::string SexyPoseF = "pl01_1028";
    std::string BreatheD = "pl02_1010";
    std::string BeginCrossArmsD = "pl02_1015";
    std::string ContinueCrossArmsD = "pl02_1016";
    std::string EndCrossArmsD = "pl02_1017";
    std::string BeginRotateShoulderD = "pl02_1033";
    std::string ContinueRotateShoulderD = "pl02_1034";
    std::string EndRotateShoulderD = "pl02_1035";
    std::string HitChestD = "pl02_1024";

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
    /// Not called yet: a home model centred by code would call this.
    void SetCenterPosition();
    /// Has it strike its appeal pose at the next chance.
    void SetPartyTopMotion() { _IsTopMotion = true; }
    /// The appeal pose waits for its chance.
    bool IsPartyTopMotionDue() const { return _IsTopMotion; }
    /// Tries the appeal pose now.
    void PlayTopAction();

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void _PartyAction(bool isForceAction);
    /// From `min` up to but not including `max`.
    int _Draw(int min, int max);

    int _Personality = 0;
    int _SpecialId = 0;
    int _PartyPersonality = 0;
    bool _IsAnimationChange = false;
    bool _IsTopMotion = false;
    /// How many times the present lasting gesture repeats.
    int _MotionTime = 0;
    /// Its own dice, so that idling on a screen never shifts the numbers that a battle draws after it.
    std::minstd_rand _Dice;
};
