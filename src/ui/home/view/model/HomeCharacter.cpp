#include "ui/home/view/model/HomeCharacter.h"

#include "engine/animation/Animator.h"
#include "engine/render/Renderer.h"

REFLECT(HomeCharacter, HomeAnimatedModel, FIELDS(WeaponHolder, MotionTerm, IsAnimationAutoChange));

namespace home_character
{
/// Something to do, by the triggers and states of the shared controller. Only a lasting gesture has the later fields.
struct Gesture
{
    const char* Trigger = nullptr;
    const char* ContinueState = nullptr;
    const char* EndTrigger = nullptr;
    int FewestLoops = 1;
    int MostLoops = 4;
};

constexpr Gesture Breathe;
constexpr Gesture RoveM{"pl01_1011", "Rove.pl01_1012", "pl01_1013"};
constexpr Gesture GymnasticsM{"pl01_1029"};
constexpr Gesture CrossArmsAppealM{"pl01_1018", "CrossArms.pl01_1019", "pl01_1020"};
constexpr Gesture RaiseHandAppealM{"pl01_1025"};
constexpr Gesture HandsomePoseAppealM{"pl01_1027"};
constexpr Gesture CrossArmsD{"pl02_1015", "CrossArms.pl02_1016", "pl02_1017"};
constexpr Gesture RotateShoulderD{"pl02_1033", "RotateShoulder.pl02_1034", "pl02_1035"};
constexpr Gesture HitChestAppealD{"pl02_1024"};
constexpr Gesture CheckF{"pl01_1014"};
constexpr Gesture RestChinF{"pl01_1030", "RestChin.pl01_1031", "pl01_1032"};
constexpr Gesture YawnF{"pl01_1036"};
constexpr Gesture WaveHandAppealF{"pl01_1021", "WaveHand.pl01_1022", "pl01_1023"};
constexpr Gesture OverswingHandAppealF{"pl01_1037", "OverswingHand.pl01_1038", "pl01_1039", 3, 5};
constexpr Gesture JumpAppealF{"pl01_1026"};
constexpr Gesture SexyPoseAppealF{"pl01_1028"};

struct Group
{
    std::string BaseState() const { return Prefix + BreatheTrigger + Suffix; }

    std::string Prefix;
    std::string BreatheTrigger;
    std::string Suffix;
    std::vector<Gesture> Lasting;
};

/// The gestures of each list are equally likely.
struct Repertoire
{
    const Group* Kind;
    std::vector<Gesture> Top;
    std::vector<Gesture> Idle;
};

const Repertoire* RepertoireOf(int partyPersonality)
{
    using enum HomeCharacter::PartyPersonality;
    static const Group Man{"Man.", "pl01_1008", "_xxx_xxxx_x", {RoveM, CrossArmsAppealM}};
    static const Group Big{"Big.", "pl02_1010", "_xxx_xxxx_m", {RotateShoulderD, CrossArmsD}};
    static const Group Woman{"Woman.", "pl01_1009", "_xxx_xxxx_f", {RestChinF, WaveHandAppealF, OverswingHandAppealF}};
    static const std::map<HomeCharacter::PartyPersonality, Repertoire> Repertoires{
        {NORMAL_M, {&Man, {CrossArmsAppealM}, {Breathe, RoveM}}},
        {HOT_M, {&Man, {RaiseHandAppealM}, {Breathe, GymnasticsM}}},
        {COOL_M, {&Man, {CrossArmsAppealM}, {Breathe, CrossArmsAppealM}}},
        {HANDSOME_M, {&Man, {HandsomePoseAppealM}, {Breathe, HandsomePoseAppealM}}},
        {YOUNG_M, {&Man, {HandsomePoseAppealM}, {Breathe, RoveM}}},
        {RESTLESS_M, {&Man, {CrossArmsAppealM, RaiseHandAppealM}, {Breathe, RoveM, GymnasticsM}}},
        {CALM_D, {&Big, {HitChestAppealD}, {Breathe, CrossArmsD}}},
        {POWER_D, {&Big, {HitChestAppealD}, {Breathe, RotateShoulderD}}},
        {ALL_D, {&Big, {HitChestAppealD}, {Breathe, CrossArmsD, RotateShoulderD}}},
        {NORMAL_F, {&Woman, {WaveHandAppealF}, {Breathe, CheckF}}},
        {ENNUI_F, {&Woman, {WaveHandAppealF}, {Breathe, RestChinF, YawnF}}},
        {SEXY_F, {&Woman, {SexyPoseAppealF}, {Breathe, RestChinF}}},
        {LIVELY_F, {&Woman, {OverswingHandAppealF, JumpAppealF}, {Breathe, JumpAppealF}}},
        {CHILD_F, {&Woman, {JumpAppealF}, {Breathe, OverswingHandAppealF}}},
    };
    const auto found = Repertoires.find(static_cast<HomeCharacter::PartyPersonality>(partyPersonality));
    return found != Repertoires.end() ? &found->second : nullptr;
}
} // namespace home_character

void HomeCharacter::CallAction(int action)
{
    _Animator->SetInteger("Action", action);
    _Animator->SetTrigger("IsAction");
}

void HomeCharacter::SetSilhouette()
{
    constexpr float Dazzling = 10.0f;
    for (const Ref<engine::Renderer>& renderer : GetComponentsInChildren<engine::Renderer>())
        renderer->GetMaterial()->SetColor("_Color", engine::Color::White * Dazzling);
}

void HomeCharacter::SetChangeMotion(Shared<engine::AnimatorController> controller)
{
    if (_Animator->Controller != controller)
        _Animator->SetController(std::move(controller));
    _IsAnimationChange = true;
}

void HomeCharacter::SetCenterPosition()
{
    _Animator->SetInteger("index", 1);
}

void HomeCharacter::PlayTopAction()
{
    const bool wasPending = std::exchange(_IsTopMotion, true);
    _PartyAction(true);
    _IsTopMotion = wasPending;
}

void HomeCharacter::OnFrame()
{
    if (!_Animator)
        return;
    if (!_IsAnimationChange)
    {
        _Animator->SetInteger("Special", _SpecialId);
        _Animator->SetBool("IsWalk", IsWalk);
        _Animator->SetInteger("Personality", _Personality);
    }
    else if (IsAnimationAutoChange)
    {
        _PartyAction(false);
    }
}

void HomeCharacter::_PartyAction(bool isForceAction)
{
    using namespace home_character;
    const Repertoire* repertoire = RepertoireOf(_PartyPersonality);
    if (!repertoire)
        return;

    const Group& group = *repertoire->Kind;
    const engine::AnimatorStateInfo state = _Animator->CurrentState();
    for (const Gesture& lasting : group.Lasting)
    {
        // During the fade out the trigger would stay set, and cut the next such gesture short.
        if (state.IsName(lasting.ContinueState + group.Suffix) &&
            state.NormalizedTime > static_cast<float>(_MotionTime) && !_Animator->IsInTransition())
            _Animator->SetTrigger(lasting.EndTrigger);
    }
    _Animator->SetTrigger(group.BreatheTrigger);

    const bool isDue = _IsTopMotion || isForceAction || engine::Time::FrameCount() % std::max(1, MotionTerm) == 0;
    if (!isDue || _Animator->IsInTransition())
        return;
    const std::vector<Gesture>& choices = std::exchange(_IsTopMotion, false) ? repertoire->Top : repertoire->Idle;
    const Gesture& gesture = choices[engine::Random::Range(0, static_cast<int>(choices.size()))];
    if (!gesture.Trigger || !state.IsName(group.BaseState()))
        return;
    _Animator->SetTrigger(gesture.Trigger);
    if (gesture.ContinueState)
        _MotionTime = engine::Random::Range(gesture.FewestLoops, gesture.MostLoops + 1);
}
