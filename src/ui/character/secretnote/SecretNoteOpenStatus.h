#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

#include <functional>

class AbilityStatus;
class RequiredMaterialItemStatus;
class SkillStatus;
namespace engine
{
class Animator;
class ScrollView;
} // namespace engine

/// The window that learns or raises one page of a secret note: what it gives, what it costs against the player's
/// stock, and the request with its short show once the server has taken it.
class SecretNoteOpenStatus : public engine::Component
{
public:
    /// The caption pictures of the show.
    struct OpenTextImage
    {
        Shared<engine::Sprite> SkillNew, SkillPowerUp, AbilityNew, AbilityPowerUp;
    };

    /// The show's effects, one for a magic and one for an ability.
    struct OpenParticleEffect
    {
        Ref<engine::Node> Skill, Ability;
    };

    Ref<RequiredMaterialItemStatus> SecretNoteMaterialBase;
    Ref<engine::ScrollView> MaterialScrollrect;
    Ref<engine::Node> MaterialRoot;
    Ref<::SkillStatus> SkillStatus;
    Ref<::AbilityStatus> AbilityStatus;
    Ref<engine::Node> OpenButton, GrayOpenButton;
    Ref<engine::Text> HeaderText, OpenSkillAbilityText, OpenButtonText, GrayOpenButtonText;
    Ref<engine::Animator> OpenSecretNoteAnimator;
    OpenTextImage OpenTextImageGroup;
    OpenParticleEffect OpenParticleEffectGroup;
    Ref<engine::Image> OpenTargetTextImage, OpenTargetTextHilightImage;
    Ref<engine::Node> SkillFaceOpenParticleEffect, AbilityFaceOpenParticleEffect;

    void SetSecretNoteOpenStatus(int character_id, int lot_id, bool is_unopen, std::function<void(int)> on_open,
                                 std::function<void()> on_close);

    void OnOpen();
    void OnClose();

    /// Whether the last learn or raise ended without the server's list of pages, so that nothing tells what it did.
    bool IsListUnread() const { return _IsListUnread; }

    /// Whether the player holds every material of the page; a kind that cannot be held counts as none.
    static bool CanOpen(int lot_id);

private:
    REFLECTED;

    engine::Task _OnOpenSequence();
    void _UpdateMaterialList();
    void _UpdateOpenButton(bool can_open);
    engine::Task _OpenSecretNoteFaceAnimationSequence(bool has_magic, bool has_ability);
    engine::Task _OpenSecretNoteOpenAnimationSequence(bool has_magic, bool has_ability, bool is_unopen);
    void _SetTextImage(const Shared<engine::Sprite>& text_image);

    int _CharacterId = 0;
    int _LotId = 0;
    bool _IsUnopen = false;
    bool _IsListUnread = false;
    std::function<void(int)> _OnOpen;
    std::function<void()> _OnClose;
};
