/*
 * Runs the announcements that appear over the battle: plain ones that show a prepared node until
 * its animation ends, and the skill cut-in with portrait, text and voices. Call makes a demo
 * visible, which is also what marks it busy, and OnFrame watches the animation handlers to hide it
 * again. Follow-up work waits for that moment: the plain demo runs its end callback, the cut-in
 * plays the skill's second voice.
 */
#include "ui/battle/hud/BattleHudDemos.h"

#include "core/audio/AudioSystem.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "ui/battle/hud/HudSupport.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/widgets/AnimationHandler.h"

// The optional fields may be unset in a given demo, which is why the text setters test them for
// null.
REFLECT(BattleHudCommonDemo, engine::Component, FIELDS(Root, Handler, TextList),
        OPTIONAL_FIELDS(Text, EffectNameOne, EffectNameTwo));
REFLECT(BattleHudCutinDemo, engine::Component,
        FIELDS(CutInBgAnimator, CutInFrontAnimator, CutInBgAnimatonHandler, CutInFrontAnimatonHandler, _CharacterAnchor,
               _BgRotateAnchor, _CharacterImageList, _SkillText, _StopVoiceOnExec));

namespace battle_hud_demos
{
// Scales are stored as whole thousandths: 1500 stands for 1.5.
constexpr float Thousandths = 1000.0f;

struct Portrait
{
    std::string ImageId;
    int X;
    int Y;
    int InPosition;
    int Scale;
};

// The brave form has its own picture, position, way in and scale; without it the picture is found
// by the character's model id.
Portrait PortraitOf(const MasterDataCharacterRow& row, bool isBrave)
{
    if (isBrave)
        return {row.brave_image_id(), row.brave_cutin_fpos_x(), row.brave_cutin_fpos_y(), row.brave_cutin_in_position(),
                row.brave_cutin_scale()};
    return {row.model_id, row.cutin_fpos_x(), row.cutin_fpos_y(), row.cutin_in_position(), row.cutin_scale()};
}

void Interrupt(const std::string& voice)
{
    // An empty name leaves the voice now playing alone; otherwise the player voices are stopped
    // first so that two do not overlap.
    if (voice.empty())
        return;
    AudioSystem::Instance()->StopCategory(AudioCategoryType::PlVoice);
    hud::Play(voice);
}
} // namespace battle_hud_demos

void BattleHudCommonDemo::Call(std::function<void()> onEnd)
{
    // Replaces a callback still pending from an earlier call, which then never runs.
    _OnEnd = std::move(onEnd);
    Root->SetActive(true);
}

void BattleHudCommonDemo::SetText(const std::string& text)
{
    if (Text)
        Text->SetText(text);
    for (const Ref<engine::Text>& copy : TextList)
        copy->SetText(text);
}

void BattleHudCommonDemo::SetEffectText(const std::string& textOne, const std::string& textTwo)
{
    if (EffectNameOne)
        EffectNameOne->SetText(textOne);
    if (EffectNameTwo)
        EffectNameTwo->SetText(textTwo);
}

void BattleHudCommonDemo::OnFrame()
{
    if (!Handler->IsEnd())
        return;
    // The node is hidden and the callback taken out before it runs. The callback may therefore
    // call Call again: the new showing and its own callback survive. Later frames find no callback
    // and do not run it twice.
    Root->SetActive(false);
    if (const std::function<void()> onEnd = std::exchange(_OnEnd, nullptr))
        onEnd();
}

bool BattleHudCutinDemo::Call(int characterId, bool isBrave, int skillId, int skillLv, float flickAngle)
{
    using battle_hud_demos::Interrupt;
    const auto cutin = MasterDataSystem::Instance()->GetCharacterCutinDemo(characterId, skillId, skillLv);
    if (!cutin)
        return false;
    // Without either the portrait or the words there is no cut-in to wait for, so the skill's
    // voice is played right away.
    if (cutin->cutin_character_demo == 0 || cutin->cutin_text_demo == 0)
    {
        Interrupt(cutin->exec_voice);
        return false;
    }

    const int inPosition = _ShowPortrait(characterId, isBrave);
    _BgRotateAnchor->GetNode()->SetLocalEulerAngles({0.0f, 0.0f, flickAngle});
    _SkillText->SetText(cutin->text1);
    hud::Show(CutInBgAnimator, true);
    hud::Show(CutInFrontAnimator, true);
    // The character's row decides by which of the animator's variants the picture comes in.
    CutInFrontAnimator->SetInteger("CutInNo", inPosition);
    Interrupt(cutin->demo_voice);
    // Kept until OnFrame sees the cut-in end, so that it follows the demo voice instead of cutting
    // it off at the start.
    _ExecVoice = cutin->exec_voice;
    return true;
}

bool BattleHudCutinDemo::IsBusy() const
{
    return CutInBgAnimator->GetNode()->IsActive() || CutInFrontAnimator->GetNode()->IsActive();
}

// The waiting voice is not played after a cancel, because OnFrame returns early once both layers
// are hidden.
void BattleHudCutinDemo::Cancel()
{
    hud::Show(CutInBgAnimator, false);
    hud::Show(CutInFrontAnimator, false);
}

void BattleHudCutinDemo::OnFrame()
{
    if (!IsBusy())
        return;
    if (CutInBgAnimatonHandler->IsEnd())
        hud::Show(CutInBgAnimator, false);
    if (CutInFrontAnimatonHandler->IsEnd())
        hud::Show(CutInFrontAnimator, false);
    // Background and front may end on different frames; the voice waits for the later one.
    if (IsBusy() || _ExecVoice.empty())
        return;
    if (std::exchange(_StopVoiceOnExec, false))
        AudioSystem::Instance()->StopCategory(AudioCategoryType::PlVoice);
    // Emptied as it is played, so it is heard once per cut-in.
    hud::Play(std::exchange(_ExecVoice, {}));
}

// An unknown character yields no picture and a portrait of zeros, so the scale is 0 and the way in
// is 0.
int BattleHudCutinDemo::_ShowPortrait(int characterId, bool isBrave)
{
    using namespace battle_hud_demos;
    const auto character = MasterDataSystem::Instance()->CharacterData().GetData(characterId);
    const Portrait portrait = character ? PortraitOf(*character, isBrave) : Portrait{};
    const auto picture = character ? IconHolderSystem::Instance()->CharacterPlXL->GetIcon(portrait.ImageId) : nullptr;
    for (const Ref<engine::Image>& image : _CharacterImageList)
    {
        image->Sprite = picture;
        // Resized after the sprite is set, so that the size follows the new picture.
        image->SetNativeSize();
    }
    _CharacterAnchor->AnchoredPosition = {static_cast<float>(portrait.X), static_cast<float>(portrait.Y)};
    _CharacterAnchor->GetNode()->SetLocalScale(Vec3::One * (static_cast<float>(portrait.Scale) / Thousandths));
    return portrait.InPosition;
}
