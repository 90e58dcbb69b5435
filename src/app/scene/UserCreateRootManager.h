#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

/// Lets a new player enter a name, and signs them up.
class UserCreateRootManager : public engine::Component
{
public:
    Ref<engine::InputField> PlayerName;
    Ref<engine::Button> OkButton;
    /// Shown in place of OkButton while the name is empty.
    Ref<engine::Button> grayoutButton;

    void OnInputChange(const std::string& text);
    void OnInputEnd(const std::string& text);
    void OnSelect();
    void OnOK();

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    engine::Task _DelayCallBgm();
    void WatchSignUp();

    bool _IsEnd = false;
    bool _IsRequested = false;
};
