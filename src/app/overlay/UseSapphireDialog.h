#pragma once

#include "ui/framework/menu/HudManagerBase.h"

#include <functional>

/// Asks whether to spend sapphires. The callback of the answer runs once, after the dialog has closed.
class UseSapphireDialog : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        BG,
    };

    using Callback = std::function<void()>;

    Ref<engine::Text> MessageText;
    Ref<engine::Button> OkButton;
    Ref<engine::Text> OkButtonText;
    Ref<engine::Button> CancelButton;
    Ref<engine::Text> CancelButtonText;
    Ref<engine::Text> TitleText;

    UseSapphireDialog() : HudManagerBase(CanvasType::BG) {}

    void RequestStart(int useNum, Callback onOk, Callback onCancel);
    void RequestStart(const std::string& message, const std::string& ok, const std::string& cancel, Callback onOk,
                      Callback onCancel, float time);
    /// Closes without an answer.
    void RequestEnd();

    void OnOk();
    void OnCancel();

    bool IsResultValid() const { return _IsResultValid; }
    bool GetResult() const { return _Result; }

protected:
    void OnFrame() override;

private:
    void Answer(bool result);

    bool _IsResultValid = false;
    bool _Result = false;
    bool _IsSound = true;
    Callback _OnOk;
    Callback _OnCancel;
};
