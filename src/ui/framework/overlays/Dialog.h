#pragma once

#include "ui/framework/menu/HudManagerBase.h"

#include <functional>
#include <string>

/// The shared message box. The caller's callback runs once, after the box has closed.
class Dialog : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        BG,
    };

    using Callback = std::function<void()>;

    Ref<engine::Text> MessageText;
    Ref<engine::Button> OkCenterButton;
    Ref<engine::Text> OkCenterButtonText;
    Ref<engine::Button> OkButton;
    Ref<engine::Text> OkButtonText;
    Ref<engine::Button> CancelButton;
    Ref<engine::Text> CancelButtonText;
    Ref<engine::Text> TitleText;

    Dialog() : HudManagerBase(CanvasType::BG) {}

    void RequestStart(const std::string& message, const std::string& ok, const std::string& cancel, bool cancelable,
                      Callback onOk, Callback onCancel, float time, const std::string& title);
    void RequestStart(const std::string& message, const std::string& ok, const std::string& cancel, bool cancelable,
                      Callback onOk, Callback onCancel, const std::string& title);
    /// With the buttons labelled yes and no.
    void RequestStart(const std::string& message, bool cancelable, Callback onOk, Callback onCancel,
                      const std::string& title);
    /// `isSound` false makes the next OK silent.
    void RequestStart(const std::string& message, bool cancelable, Callback onOk, Callback onCancel,
                      const std::string& title, bool isSound);
    /// Closes without an answer.
    void RequestEnd();
    /// Opens for a flow state that carries a dialog; other state data is ignored.
    void Request(const engine::Object* fsmData);

    void OnOk();
    void OnCancel();

    bool IsResultValid() const { return _IsResultValid; }
    /// True for OK.
    bool GetResult() const { return _Result; }

protected:
    void OnFrame() override;

private:
    void _Open(const std::string& message, const std::string& title, float time);
    void _Answer(bool result);

    bool _IsResultValid = false;
    bool _Result = false;
    bool _IsSound = true;
    Callback _OnCancel;
    Callback _OnOk;
};
