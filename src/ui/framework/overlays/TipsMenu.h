#pragma once

#include "masterdata/enums/TipsType.h"
#include "ui/framework/menu/HudManagerBase.h"

#include <string>
#include <vector>

struct MasterDataTipsTipsRow;

/// Shows the tips of one kind, card after card in a shuffled order, while the game loads.
class TipsMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        TIPS,
    };

    Ref<engine::UiRect> FrameImage;
    Ref<engine::Image> TipsImage;
    Ref<engine::UiRect> TipsImageSize;
    Ref<engine::Text> TipsText;
    /// Unscaled seconds that a card stays.
    float SwapTime = 0.0f;

    TipsMenu() : HudManagerBase(CanvasType::TIPS) {}

    /// Ignored while the overlay is open or closing.
    void RequestStart(TIPS_TYPE tipsType);
    void RequestEnd();

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void _SetupTips(TIPS_TYPE tipsType);
    engine::Task _LoadTips();
    engine::Task EndTips();
    bool _ShowPicture(const MasterDataTipsTipsRow& tip);
    void _ReleasePicture();

    float _Timer = 0.0f;
    std::vector<int> _random_tips;
    /// The path of the picture that is loaded and locked; empty for none.
    std::string _Pass;
    size_t _TipsCount = 0;
    /// A tip is loading. It stays set when there is none to show, which stops the rotation.
    bool _IsCoroutine = false;
    Vec2 _tips_image_pos;
    bool _IsEnding = false;
};
