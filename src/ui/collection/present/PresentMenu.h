#pragma once

#include "ui/framework/menu/HudManagerBase.h"

#include <functional>

class MultiStatus;
class UserDataPresent;

/// The present box: what the server holds for the player, a page at a time, received one by one or a page at once.
class PresentMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        BG,
        LIST
    };

    using Presents = std::vector<Shared<UserDataPresent>>;

    int PresentPerPage = 10;
    /// The pattern of a row.
    Ref<MultiStatus> PresentBase;
    Ref<engine::Node> ListRoot;
    Ref<engine::Text> Page;
    Ref<engine::Text> PageMax;
    Ref<engine::Node> ReceiveAllButton;
    Ref<engine::Node> DammyGrayButton;
    Ref<engine::ScrollView> Scrollrect;
    Ref<engine::Node> NotPresent;
    /// The page arrows, shown only while there is another page to turn to.
    std::vector<Ref<engine::Node>> PageArrows;
    /// What the last receipt said.
    std::string Message;

    PresentMenu() : HudManagerBase(CanvasType::LIST) {}

    /// `callbackOnClose` runs only after a visit that received something, once the player's data is fresh again.
    void RequestStart(std::function<void()> callbackOnClose);
    void RequestEnd() { _RequestEndAllCanvases(); }

    void OnListBack();
    void OnListPageChange(int change);
    void OnListReceivePage();

    int CurrentPage() const { return _CurrentPage; }
    int _MaxPresent() const;
    /// The index of the last page; 0 for an empty box.
    int _MaxPage() const;
    const std::vector<Ref<MultiStatus>>& Rows() const { return _PresentStatuses; }

    /// The receipt of a page: like rewards added up on one line, characters each on their own.
    static std::string ToAllMessage(const Presents& received);
    /// Names the key item when the server refused a present of it, for it has a holding limit.
    static std::string _CreateKeyUnreceivedMessage(const Presents& notReceived);

private:
    engine::Task _WaitDataAndSetUp();
    void _SetUpPage();
    void _OnCallbackListReceive(const std::string& id);
    engine::Task _ReceiveOne(std::string id);
    engine::Task _ReceivePage();
    void _CallbackReceiveCheck(const Presents& received, const Presents& notReceived);
    void _CallbackPageReceiveCheckCount(const Presents& received, const Presents& notReceived);
    void ToSingleMessage(const std::string& id);
    void _UpdateNotPresent();
    engine::Task _Close();
    static engine::Task AwaitIdle();

    std::function<void()> _CallbackOnClose;
    std::vector<Ref<MultiStatus>> _PresentStatuses;
    int _CurrentPage = 0;
    bool _IsReceived = false;
};
