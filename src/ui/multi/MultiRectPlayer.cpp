#include "ui/multi/MultiRectPlayer.h"

#include "engine/render/Texture.h"
#include "engine/scene/Time.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "ui/character/cards/CharacterStatus.h"
#include "ui/character/cards/PlayerStatus.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "ui/home/view/HomeMultiViewManager.h"

REFLECT(MultiRectPlayer, engine::Component,
        FIELDS(ImageBg, RoomCharacterStatus, RoomPlayerReady, RoomPlayerStatus, CharaReadySet, textName,
               DetailActiveImage, LeaderFrame, DetailButton),
        METHODS(OnDetail));

// The openers are overloaded, so the table names the forms that canvas events call: those with the canvas's own
// transition times.
REFLECT(MultiQuestRoomStatus, HudManagerBase, FIELDS(DotTextUpdateTime, DotText),
        table.Method<MultiQuestRoomStatus, static_cast<void (MultiQuestRoomStatus::*)()>(
                                               &MultiQuestRoomStatus::RequestStart)>("RequestStart"),
        table.Method<MultiQuestRoomStatus,
                     static_cast<void (MultiQuestRoomStatus::*)()>(&MultiQuestRoomStatus::RequestEnd)>("RequestEnd"));
REFLECT(MultiRawImageConnector, engine::Component, FIELDS(Index));

void MultiRawImageConnector::OnFrame()
{
    // The figures' textures change when the home scene is loaded again, and the room's panels may look before the
    // new view has given its own; a panel held to the old ones would show the figures of a room long gone.
    const HomeMultiViewManager::TextureList& textures = HomeMultiViewManager::MultiRenderTextures();
    if (Index < 0 || Index >= std::ssize(textures) || !textures[Index])
        return;
    const Ref<engine::RawImage> image = GetNode()->GetComponent<engine::RawImage>();
    if (!image)
        return;
    image->Texture = textures[Index];
    _IsConnected = true;
}

void MultiRectPlayer::SetPlayer(const Shared<UserDataPlayer>& player)
{
    RoomPlayerStatus->SetPlayer(player);
    parts::Show(RoomPlayerStatus, true);
}

void MultiRectPlayer::ShowCard(const Equipments& equipments)
{
    parts::Show(LeaderFrame, MasterDataSystem::Instance()->IsMultiRoomLeaderFrame(equipments));
    parts::Show(RoomCharacterStatus, true);
    parts::Hide(DetailActiveImage, CharaReadySet);
}

void MultiRectPlayer::SetCharacter(const Shared<UserDataCharacter>& character, const Equipments& equipments)
{
    ShowCard(equipments);
    RoomCharacterStatus->SetCharacter(character);
}

void MultiRectPlayer::SetSharedCharacter(const Shared<UserDataCharacter>& character, const Equipments& equipments)
{
    ShowCard(equipments);
    RoomCharacterStatus->SetSharedCharacter(character, equipments);
}

void MultiRectPlayer::UnSetCharacter()
{
    parts::Hide(LeaderFrame, RoomCharacterStatus);
    parts::Show(CharaReadySet, true);
    parts::Show(DetailActiveImage, true);
}

void MultiRectPlayer::SetRecruiting()
{
    // An open slot names nobody: neither a player who left it nor an empty rank stays on its plate.
    parts::Hide(LeaderFrame, RoomCharacterStatus, RoomPlayerStatus);
    parts::Show(CharaReadySet, true);
    parts::SetText(textName, "");
    parts::Show(DetailActiveImage, true);
}

void MultiRectPlayer::SetRemoving()
{
    parts::SetText(textName, "退出処理中");
}

void MultiRectPlayer::OnReady()
{
    if (!RoomPlayerReady->IsActiveSelf())
        RoomPlayerReady->SetActive(true);
}

void MultiRectPlayer::OnUnReady()
{
    RoomPlayerReady->SetActive(false);
}

void MultiRectPlayer::OnDetail()
{
    if (_OnDetail)
        _OnDetail();
}

void MultiQuestRoomStatus::RequestStart()
{
    RequestStart(CanvasOf(CanvasType::ROOT)->TransitionTimeStart);
}

void MultiQuestRoomStatus::RequestStart(float time)
{
    if (!IsBusy())
        DotText->SetText("");
    _ClearRequests();
    _RequestStartAllCanvases(time, 0);
}

void MultiQuestRoomStatus::RequestEnd()
{
    RequestEnd(CanvasOf(CanvasType::ROOT)->TransitionTimeEnd);
}

void MultiQuestRoomStatus::RequestEnd(float time)
{
    _ClearRequests();
    _RequestEndAllCanvases(time, 0);
}

void MultiQuestRoomStatus::OnFrame()
{
    if (!IsBusy())
        return;
    _DotTextUpdateTimer += engine::Time::Delta();
    if (_DotTextUpdateTimer < DotTextUpdateTime)
        return;
    std::string dots = DotText->GetText() + ".";
    DotText->SetText(dots.size() > 3 ? "" : dots);
    _DotTextUpdateTimer = 0;
}
