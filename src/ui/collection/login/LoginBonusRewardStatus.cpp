/*
 * Fills one reward display: icon, name, day and marks. Both SetData overloads start from a cleared
 * state, so an object can be reused, as the reward dialog does. Stamp later switches on a single
 * mark with its sound.
 */
#include "ui/collection/login/LoginBonusRewardStatus.h"

#include "core/audio/AudioSystem.h"
#include "engine/ui/Widgets.h"
#include "ui/collection/reward/MultiIcon.h"
#include "ui/framework/widgets/OptionalParts.h"

// The parts are optional because grid cells, VIP rows and the dialog use the same component with
// different layouts.
REFLECT(LoginBonusRewardStatus, engine::Component,
        OPTIONAL_FIELDS(MultiIconFace, Name, DayText, PremiumImage, GetImage, GotImage, NextImage));
REFLECT(LoginPresentLine, engine::Component, FIELDS(TextItemName, TextItemCount, MultiIcon));

void LoginBonusRewardStatus::Clear()
{
    if (MultiIconFace)
        MultiIconFace->ResetData();
    parts::SetAll("", Name, DayText);
    parts::Hide(PremiumImage, GetImage, GotImage, NextImage);
}

void LoginBonusRewardStatus::SetData(int materialType, int materialId, int count, int day, bool isPremium, bool isGot)
{
    // Must come first: the shorter overload calls Clear, which would wipe the day and the received
    // mark.
    SetData(materialType, materialId, count, isPremium);
    parts::SetText(DayText, engine::Format("{0}日目", day));
    parts::Show(GotImage, isGot);
}

void LoginBonusRewardStatus::SetData(int materialType, int materialId, int count, bool isPremium)
{
    Clear();
    if (MultiIconFace)
    {
        MultiIconFace->SetData(materialType, materialId, count);
        parts::SetText(Name, MultiIconFace->GetName());
    }
    parts::Show(PremiumImage, isPremium);
}

engine::Task LoginBonusRewardStatus::Stamp(Ref<engine::Node> mark, std::string sound)
{
    // Without the mark there is no sound and no pause.
    if (!mark)
        co_return;
    AudioSystem::Instance()->Play(sound);
    mark->SetActive(true);
    co_await engine::Seconds(1.0f);
}
