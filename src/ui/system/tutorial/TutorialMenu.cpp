/*
 * Shows a tutorial window with a title and a picture loaded by id. RequestCount masks the buttons
 * and starts three tasks: _Load fetches the picture, _OpenWindow waits for it and sizes the frame,
 * and _StartCanvas opens the window after a delay and lifts the mask. _isLoadEnd links the first
 * two.
 */
#include "ui/system/tutorial/TutorialMenu.h"

#include "app/overlay/AllButtonMasking.h"
#include "core/audio/AudioSystem.h"
#include "core/bundles/AssetBundleSystem.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/TextTables.h"
#include "ui/framework/overlays/CommonHudManager.h"

REFLECT(TutorialMenu, HudManagerBase, FIELDS(BaseTutorial, Tutorial, scrollrect, text, delay), METHODS(OnClose));

namespace tutorial_menu
{

constexpr const char* PictureTasks = "Picture";
constexpr float FrameWidth = 1050.0f;
constexpr float ScrollingFrameHeight = 1500.0f;
// A picture of 1260 gets a frame of 1474, while a taller one gets the fixed 1500 and is scrolled.
constexpr float TallestFittingPicture = 1260.0f;
constexpr float TitleAndBorderHeight = 214.0f;

std::string PicturePath(const std::string& id)
{
    return "hud/tutorial/spr_hud_tutorial_window" + id + ".png";
}

} // namespace tutorial_menu

void TutorialMenu::RequestCount(int tutorialId, std::function<void()> onClose)
{
    CommonHudManager::Instance()->AllButtonMasking()->RequestStart();
    _OnClose = std::move(onClose);
    // Cleared so that the previous picture does not show if the window opens before the new one
    // has loaded.
    BaseTutorial->GetComponent<engine::Image>()->Sprite = nullptr;
    scrollrect->SetVerticalNormalizedPosition(1.0f);

    // Reset before the tasks start, or _OpenWindow could take the end of an earlier load for its
    // own.
    _isLoadEnd = false;
    StopTask(tutorial_menu::PictureTasks);
    StartTask(_Load(tutorialId), tutorial_menu::PictureTasks);
    StartTask(_OpenWindow(), tutorial_menu::PictureTasks);

    const auto part = MasterDataSystem::Instance()->TutorialPartTutorialData().GetData(tutorialId);
    text->SetText(part ? part->title : "");
    StartTask(_StartCanvas());
}

engine::Task TutorialMenu::_Load(int tutorialId)
{
    const Ref<AssetBundleSystem> bundles = AssetBundleSystem::Instance();
    const std::string id = std::to_string(tutorialId);
    // The same id is loaded again if its picture never arrived. The earlier lock is then released
    // first, so locks and unlocks stay paired.
    if (id != _Oldst || !_Tex)
    {
        if (!_Oldst.empty())
        {
            bundles->UnLock(tutorial_menu::PicturePath(_Oldst));
            bundles->Unload(tutorial_menu::PicturePath(_Oldst));
        }
        // Noted before the wait, so that a request that cuts this one short releases the picture.
        _Oldst = id;
        _Tex = nullptr;
        const std::string path = tutorial_menu::PicturePath(id);
        bundles->Load(path);
        bundles->Lock(path);
        co_await engine::Until([bundles, path] { return bundles->IsLoaded(path); });
        _Tex = bundles->GetAsset<engine::Sprite>(path);
    }
    _isLoadEnd = true;
}

engine::Task TutorialMenu::_OpenWindow()
{
    using namespace tutorial_menu;
    co_await engine::Until([this] { return _isLoadEnd; });
    if (!_Tex)
        co_return;
    const Ref<engine::Image> image = BaseTutorial->GetComponent<engine::Image>();
    image->Sprite = _Tex;
    image->SetNativeSize();
    const float height = _Tex->Size.y;
    Tutorial->SizeDelta = {FrameWidth,
                           height > TallestFittingPicture ? ScrollingFrameHeight : height + TitleAndBorderHeight};
}

engine::Task TutorialMenu::_StartCanvas()
{
    co_await engine::Seconds(delay);
    _RequestStartAllCanvases();
    CommonHudManager::Instance()->AllButtonMasking()->RequestEnd();
}

void TutorialMenu::OnClose()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    // Emptied before the call, so a second close does not run the callback again, and one set from
    // inside the callback is kept.
    if (const std::function<void()> onClose = std::exchange(_OnClose, nullptr))
        onClose();
    _RequestEndAllCanvases();
}
