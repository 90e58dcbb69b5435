/*
 * Dresses one sphere of a board from its master data row, applies its grey, earned and locked
 * looks, and passes taps on. SetSphere and SetLimitBreakSphere do the same work for two kinds of
 * row and share _SetFaceOf. The lock setters store flags that the click handlers later hand to the
 * callback, so a locked sphere still answers taps.
 */
#include "ui/character/sphere/SphereStatus.h"

#include "core/Defines.h"
#include "core/audio/AudioSystem.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/GrowthTables.h"
#include "masterdata/tables/SkillTables.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/IndexedIconHolders.h"

REFLECT(SphereStatus, engine::Component, FIELDS(Face, ParticleOpenSphereEffect),
        OPTIONAL_FIELDS(Name, OverlayEarned, HilightAnimation, ParticleReleasableEffect, SpherePosition,
                        ReleaseCondition),
        METHODS(OnClickSphere, OnClickLimitBreakSphere));

namespace sphere_status
{
constexpr float Grey = 0.0f;
constexpr float FullColour = 1.0f;
constexpr float LockedShade = 0.3f;
} // namespace sphere_status

void SphereStatus::SetSphere(const MasterDataCharacterSphereRow& sphere)
{
    SpherePosition = sphere.position;
    ReleaseCondition = sphere.pre_position;
    // The opening effect stays on after it has played, so a newly set sphere starts with it off.
    ParticleOpenSphereEffect->SetActive(false);
    _SetFaceOf(sphere.icon_id, sphere.detail, MasterDataSystem::Instance()->FindAllSphereEffectsBySphereId(sphere.id));
}

void SphereStatus::SetLimitBreakSphere(const MasterDataCharacterLimitBreakSphereRow& sphere)
{
    SpherePosition = sphere.position;
    ReleaseCondition = sphere.pre_position;
    ParticleOpenSphereEffect->SetActive(false);
    _SetFaceOf(sphere.icon_id, sphere.detail,
               MasterDataSystem::Instance()->FindAllLimitBreakSphereEffectsBySphereId(sphere.id));
}

// A cell that teaches a skill wears that skill's face; the first such effect decides.
template <class Effects>
void SphereStatus::_SetFaceOf(int iconId, const std::string& detail, const Effects& effects)
{
    const MasterDataSystem& master = *MasterDataSystem::Instance();
    for (const auto& effect : effects)
    {
        if (effect->EffectType() != SPHERE_EFFECT_TYPE::SKILL)
            continue;
        // A skill effect whose master row is missing is passed over and the search goes on; if no
        // skill is found, the sphere's own icon and detail text are used.
        if (const auto skill = master.ActiveSkillData().GetData(effect->master_skill_id))
            return _SetFace(IconHolderSystem::Instance()->Skill->GetIcon(skill->icon_id), skill->name);
    }
    _SetFace(IconHolderSystem::Instance()->Sphere->GetIcon(iconId), detail);
}

void SphereStatus::_SetFace(Shared<engine::Sprite> face, const std::string& name)
{
    Face->Sprite = std::move(face);
    if (Name)
        Name->SetText(name);
}

void SphereStatus::SetGrayout(bool isGray)
{
    Face->Saturation = isGray ? sphere_status::Grey : sphere_status::FullColour;
}

void SphereStatus::SetPremium()
{
    if (ParticleReleasableEffect)
        ParticleReleasableEffect->SetActive(true);
}

void SphereStatus::SetEarned(bool isEarned)
{
    if (isEarned && OverlayEarned)
    {
        // Cleared as well as destroyed, so a second call finds nothing to destroy.
        // SetEarned(false) just hides the highlight.
        OverlayEarned->Destroy();
        OverlayEarned = nullptr;
    }
    if (HilightAnimation)
        HilightAnimation->SetActive(isEarned);
}

void SphereStatus::_Darken()
{
    const float shade = sphere_status::LockedShade;
    // The shade replaces the colour instead of multiplying it, so locking twice still gives 0.3;
    // the alpha is kept.
    Face->Color = engine::Color(shade, shade, shade, Face->Color.a);
}

// Darkens the face whatever the flags are, even with both false, so the caller has to decide first
// that the sphere is locked.
void SphereStatus::SetSphereLock(bool isEvolutionLock, int evolutionLockRarity, bool isHeroPointLock)
{
    _Darken();
    IsEvolutionLock = isEvolutionLock;
    EvolutionLockRarity = evolutionLockRarity;
    IsHeroPointLock = isHeroPointLock;
}

void SphereStatus::SetLimitBreakSphereLock(bool isBraveLock)
{
    _Darken();
    IsBraveLock = isBraveLock;
}

void SphereStatus::OnClickSphere()
{
    if (_OnClickSphere)
        _OnClickSphere(SpherePosition, IsEvolutionLock, EvolutionLockRarity, IsHeroPointLock);
}

void SphereStatus::OnClickLimitBreakSphere()
{
    if (_OnClickLimitBreakSphere)
        _OnClickLimitBreakSphere(SpherePosition, IsBraveLock);
}

// While the sphere is interactable, each frame puts the saturation back to 0, so a
// SetGrayout(false) does not last.
void SphereStatus::OnFrame()
{
    if (_Interactable)
        Face->Saturation = sphere_status::Grey;
}

engine::Task SphereStatus::OpenSphereAnimationAsync()
{
    AudioSystem::Instance()->Play("system_board_open");
    // Off for one frame, then on, so that an effect still shown from an earlier opening is really
    // switched on again.
    ParticleOpenSphereEffect->SetActive(false);
    co_await engine::NextFrame();
    ParticleOpenSphereEffect->SetActive(true);
    co_await engine::Seconds(1.0f);
}
