/*
 * Hands the event's bank name to AudioSystem and leaves the fade-in to the bank.
 */
#include "core/audio/SoundPlayerAtAnimator.h"

#include "core/audio/AudioSystem.h"

REFLECT(SoundPlayerAtAnimator, engine::Component, METHODS(PlaySound));

void SoundPlayerAtAnimator::PlaySound(const std::string& bankName)
{
    AudioSystem::Instance()->Play(bankName);
}
