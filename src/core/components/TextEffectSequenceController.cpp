/*
 * Plays one text animation at a time and uses its completion event to start the neighbour that the
 * play style asks for. _PlayHeader is the index of the current effect and links Play to
 * OnCompleteHandler.
 */
#include "core/components/TextEffectSequenceController.h"

#include "engine/ui/TextAnimation.h"

REFLECT_ENUM(TextEffectSequenceController::PlayStyle, ONCE, ASCENDING_ORDER, DESCENDING_ORDER);
REFLECT(TextEffectSequenceController, engine::Component,
        FIELDS(_EffectList, _PlayStyle, _PlayWhenShown, _HideAfterPlaying, _DefaultPlayHeader, _PlayHeader));

void TextEffectSequenceController::OnEnabled()
{
    // An empty list would give the clamp below an upper bound of -1.
    if (_EffectList.empty())
        return;
    _PlayHeader = engine::Clamp(_PlayHeader, 0, static_cast<int>(_EffectList.size()) - 1);
    if (_PlayWhenShown)
        Play(_PlayHeader);
}

void TextEffectSequenceController::Play(int index)
{
    AllEffectsDisable();
    const Ref<engine::TextAnimation>& effect = _EffectList.at(index);
    effect->SetEnabled(true);
    effect->Play();
    // Removing first keeps a single subscription when the same effect is played again before it
    // completes.
    effect->OnComplete.RemoveAll(this);
    effect->OnComplete.Add(this, &TextEffectSequenceController::OnCompleteHandler);
    _PlayHeader = index;
}

void TextEffectSequenceController::OnCompleteHandler()
{
    // The finished effect is released before Play moves _PlayHeader on to another one.
    _EffectList.at(_PlayHeader)->OnComplete.RemoveAll(this);
    _EffectList.at(_PlayHeader)->SetEnabled(false);

    // With three effects, descending from 2 plays 2, 1, 0 and then reaches the hide test; ONCE
    // reaches it after a single effect.
    if (_PlayStyle == PlayStyle::DESCENDING_ORDER && _PlayHeader > 0)
        Play(_PlayHeader - 1);
    else if (_PlayStyle == PlayStyle::ASCENDING_ORDER && _PlayHeader + 1 < _EffectList.size())
        Play(_PlayHeader + 1);
    else if (_HideAfterPlaying)
        GetNode()->SetActive(false);
}

void TextEffectSequenceController::Stop()
{
    for (const Ref<engine::TextAnimation>& effect : _EffectList)
        effect->Stop();
}

void TextEffectSequenceController::Reset()
{
    Stop();
    AllEffectsDisable();
    for (const Ref<engine::TextAnimation>& effect : _EffectList)
    {
        effect->Progress = 0;
        effect->OnComplete.RemoveAll(this);
    }
    // Not checked against the list here; OnEnabled clamps it before use.
    _PlayHeader = _DefaultPlayHeader;
}

void TextEffectSequenceController::AllEffectsDisable()
{
    for (const Ref<engine::TextAnimation>& effect : _EffectList)
        effect->SetEnabled(false);
}
