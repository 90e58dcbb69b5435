#pragma once

#include "ui/framework/menu/HudManagerBase.h"

class CharacterStatus;
class PlayerStatus;
class UserDataCharacter;
class UserDataEquipment;
class UserDataPlayer;

/// One battle slot of a multiplayer room: its player, the character put into it and the player's ready mark.
class MultiRectPlayer : public engine::Component
{
public:
    using Equipments = std::vector<Shared<UserDataEquipment>>;

    Ref<engine::Image> ImageBg;
    Ref<CharacterStatus> RoomCharacterStatus;
    Ref<engine::Node> RoomPlayerReady;
    Ref<PlayerStatus> RoomPlayerStatus;
    Ref<engine::Image> CharaReadySet;
    Ref<engine::Text> textName;
    Ref<engine::Image> DetailActiveImage;
    Ref<engine::Image> LeaderFrame;
    Ref<engine::Button> DetailButton;

    void SetPlayer(const Shared<UserDataPlayer>& player);
    void SetCharacter(const Shared<UserDataCharacter>& character, const Equipments& equipments);
    void SetSharedCharacter(const Shared<UserDataCharacter>& character, const Equipments& equipments);
    void UnSetCharacter();
    void SetRecruiting();
    void SetRemoving();
    void OnReady();
    void OnUnReady();
    void OnDetail();
    void SetOnDetail(std::function<void()> onDetail) { _OnDetail = std::move(onDetail); }

private:
    void ShowCard(const Equipments& equipments);
    std::function<void()> _OnDetail;
};

/// Shows a room slot's 3D character, which the home's room view draws into a texture of its own: hooks the raw image
/// on its object up to the slot's texture once the view has made it.
class MultiRawImageConnector : public engine::Component
{
public:
    int Index = 0; ///< The slot, given by the room screen when it makes the panel.

    bool IsConnected() const { return _IsConnected; }

protected:
    void OnFrame() override;

private:
    bool _IsConnected = false;
};

/// A waiting mark whose text runs through one to three dots while it is shown.
class MultiQuestRoomStatus : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
    };

    float DotTextUpdateTime = 0.4f;
    Ref<engine::Text> DotText;

    MultiQuestRoomStatus() : HudManagerBase(CanvasType::ROOT) {}

    void RequestStart();
    void RequestStart(float time);
    void RequestEnd();
    void RequestEnd(float time);

protected:
    void OnFrame() override;

private:
    float _DotTextUpdateTimer = 0;
};
