#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

class MultiIcon;

/// One reward of a login bonus, with its day and its marks. Every part is optional.
class LoginBonusRewardStatus : public engine::Component
{
public:
    Ref<MultiIcon> MultiIconFace;
    Ref<engine::Text> Name;
    Ref<engine::Text> DayText;
    Ref<engine::Node> PremiumImage;
    /// The marks of today's reward, of one received before, and of the next one.
    Ref<engine::Node> GetImage;
    Ref<engine::Node> GotImage;
    Ref<engine::Node> NextImage;

    void Clear();
    void SetData(int materialType, int materialId, int count, int day, bool isPremium, bool isGot);
    void SetData(int materialType, int materialId, int count, bool isPremium);
    engine::Task StartFaceAnimation() { return Stamp(GetImage, "system_loginbonus_earn"); }
    engine::Task StartNextAnimation() { return Stamp(NextImage, "system_loginbonus_next"); }

private:
    static engine::Task Stamp(Ref<engine::Node> mark, std::string sound);
};

/// The parts of a line that names one present.
class LoginPresentLine : public engine::Component
{
public:
    Ref<engine::Text> TextItemName;
    Ref<engine::Text> TextItemCount;
    Ref<::MultiIcon> MultiIcon;
};
