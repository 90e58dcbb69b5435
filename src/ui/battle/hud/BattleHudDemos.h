#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

#include <functional>
#include <string>
#include <vector>

class AnimationHandler;

namespace engine
{
class Animator;
}

/// A short announcement, such as whose turn it is, that hides itself when its animation has ended.
class BattleHudCommonDemo : public engine::Component
{
public:
    Ref<engine::Node> Root;
    Ref<AnimationHandler> Handler;
    Ref<engine::Text> Text;
    std::vector<Ref<engine::Text>> TextList;
    Ref<engine::Text> EffectNameOne;
    Ref<engine::Text> EffectNameTwo;

    bool IsBusy() const { return Root->IsActiveSelf(); }
    void Call(std::function<void()> onEnd = {});
    /// A pending end callback still runs.
    void Cancel() { Root->SetActive(false); }
    void SetText(const std::string& text);
    void SetEffectText(const std::string& textOne, const std::string& textTwo);

protected:
    void OnFrame() override;

private:
    std::function<void()> _OnEnd;
};

/// The portrait, words and voices that announce a skill.
class BattleHudCutinDemo : public engine::Component
{
    REFLECTED;

public:
    Ref<engine::Animator> CutInBgAnimator;
    Ref<engine::Animator> CutInFrontAnimator;
    Ref<AnimationHandler> CutInBgAnimatonHandler;
    Ref<AnimationHandler> CutInFrontAnimatonHandler;

    /// False when the skill has no cut-in to show.
    bool Call(int characterId, bool isBrave, int skillId, int skillLv, float flickAngle);
    bool IsBusy() const;
    void Cancel();

protected:
    void OnFrame() override;

private:
    /// Gives the way in that the character's picture takes.
    int _ShowPortrait(int characterId, bool isBrave);

    Ref<engine::UiRect> _CharacterAnchor;
    Ref<engine::UiRect> _BgRotateAnchor;
    std::vector<Ref<engine::Image>> _CharacterImageList;
    Ref<engine::Text> _SkillText;
    bool _StopVoiceOnExec = false;
    /// Played when the cut-in ends.
    std::string _ExecVoice;
};
