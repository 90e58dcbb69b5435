/*
 * Rotates tip cards on the TIPS canvas while the ROOT canvas holds the overlay open. RequestStart
 * shuffles the ids of one kind; OnFrame then alternates between closing the card and starting the
 * task that loads the next one. One bundle picture at most is held, under the path in _Pass, and
 * it is released when the picture changes or the overlay has closed.
 */
#include "ui/framework/overlays/TipsMenu.h"

#include "core/ListExtension.h"
#include "core/bundles/AssetBundleSystem.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/TextTables.h"
#include "ui/framework/menu/CanvasGroupManager.h"

#include <algorithm>

REFLECT_ENUM(TIPS_TYPE, FIRST_DL, UPDATE_DL, TITLE_HOME, QUEST_HOME, QUEST_BEFORE, MULTI_BEFORE, QUEST_FAILED);
REFLECT(TipsMenu, HudManagerBase, FIELDS(FrameImage, TipsImage, TipsImageSize, TipsText, SwapTime));

void TipsMenu::RequestStart(TIPS_TYPE tipsType)
{
    if (IsBusy())
        return;
    Log::Info("RequestTips : {}", engine::EnumName(tipsType));
    _IsEnding = false;
    _SetupTips(tipsType);
    _RequestStart(CanvasType::ROOT);
}

void TipsMenu::RequestEnd()
{
    _IsEnding = true;
    // A load stopped midway leaves _IsCoroutine set, which _SetupTips clears at the next start.
    StopTask("_LoadTips");
    StartTask(EndTips(), "EndTips");
    _RequestEndAllCanvases();
}

void TipsMenu::OnFirstFrame()
{
    _tips_image_pos = TipsImageSize->AnchoredPosition;
}

void TipsMenu::OnFrame()
{
    if (!IsBusy() || _IsEnding || _IsCoroutine)
        return;
    _Timer = std::max(0.0f, _Timer - engine::Time::UnscaledDelta());
    if (_Timer > 0.0f)
        return;

    const Ref<CanvasGroupManager> card = CanvasOf(CanvasType::TIPS);
    // Swapping takes two passes: the expired timer first closes the card, then stays at 0 until
    // the canvas is no longer busy and the next load starts.
    if (card->IsRunning())
    {
        _RequestEnd(CanvasType::TIPS);
    }
    else if (!card->IsBusy())
    {
        StartTask(_LoadTips(), "_LoadTips");
        // The countdown stands still while _IsCoroutine is set, so loading time does not shorten
        // the card's stay.
        _Timer = SwapTime;
    }
}

void TipsMenu::_SetupTips(TIPS_TYPE tipsType)
{
    _random_tips.clear();
    _IsCoroutine = false;
    for (const auto& tip : MasterDataSystem::Instance()->TipsTips())
    {
        if (tip->TipsType() == tipsType)
            _random_tips.push_back(tip->id);
    }
    ListExtension::Shuffle(_random_tips);
    _TipsCount = 0;
    // An expired timer brings the first card without a wait.
    _Timer = 0.0f;
}

engine::Task TipsMenu::_LoadTips()
{
    _IsCoroutine = true;
    if (_random_tips.empty())
        co_return;
    const auto tip = MasterDataSystem::Instance()->TipsTipsData().GetData(_random_tips[_TipsCount]);
    if (!tip)
        co_return;

    const std::string path = engine::Format("hud/tips/tips_{:03}.png", tip->image_id);
    if (path != _Pass)
    {
        _ReleasePicture();
        // Recorded before the wait, so that EndTips can still unlock and unload a picture whose
        // load was stopped.
        _Pass = path;
        AssetBundleSystem::Instance()->Load(path);
        AssetBundleSystem::Instance()->Lock(path);
        while (!AssetBundleSystem::Instance()->IsLoaded(path))
            co_await engine::NextFrame();
        if (!_ShowPicture(*tip))
            co_return;
    }

    FrameImage->SetHeight(static_cast<float>(tip->image_size));
    TipsText->SetText(tip->text);
    TipsText->FontSize = tip->font_size;
    _RequestStart(CanvasType::TIPS);
    // Wraps around: with 3 tips the index runs 0, 1, 2, 0.
    _TipsCount = (_TipsCount + 1) % _random_tips.size();
    _IsCoroutine = false;
}

engine::Task TipsMenu::EndTips()
{
    // The picture must outlast the closing transition, which still shows it.
    while (IsBusy())
        co_await engine::NextFrame();
    _ReleasePicture();
    TipsImage->Sprite = nullptr;
}

bool TipsMenu::_ShowPicture(const MasterDataTipsTipsRow& tip)
{
    constexpr float Thousandths = 1000.0f;
    TipsImage->Sprite = AssetBundleSystem::Instance()->GetAsset<engine::Sprite>(_Pass);
    if (!TipsImage->Sprite)
    {
        _ReleasePicture();
        return false;
    }
    TipsImageSize->SizeDelta = TipsImage->Sprite->Size;
    // Offsets start from the position saved on the first frame, so they do not add up from card to
    // card.
    TipsImageSize->AnchoredPosition =
        _tips_image_pos + Vec2{static_cast<float>(tip.x_offset), static_cast<float>(tip.y_offset)};
    // A scale_offset of 1500 gives a scale of 1.5.
    TipsImageSize->GetNode()->SetLocalScale(Vec3::One * (static_cast<float>(tip.scale_offset) / Thousandths));
    return true;
}

void TipsMenu::_ReleasePicture()
{
    if (_Pass.empty())
        return;
    AssetBundleSystem::Instance()->UnLock(_Pass);
    AssetBundleSystem::Instance()->Unload(_Pass);
    _Pass.clear();
}
