#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"
#include "masterdata/MasterRows.h"

#include <string>
#include <vector>

class BattleHudGameContext;
class Blinker;
class OnDemandIconHolder;
struct MasterDataBossMessageInfoRow;
struct MasterDataTutorialMessageInfoRow;

namespace engine
{
class Animator;
}

/// A window in which speakers say lines, typed out one character a frame. A tap completes a line or turns to the next.
class BattleHudMessageWindow : public engine::Component
{
public:
    Ref<engine::Node> Root;
    /// The speaker's portrait.
    Ref<engine::Image> BossImage;
    Ref<engine::Animator> Animator;
    Ref<engine::Text> Message;
    Ref<engine::Image> NextMessageIcon;
    /// Shown from the start of a scene to the end of its closing.
    Ref<engine::Image> bg;
    Ref<Blinker> NextMessageIconBlinker;

    bool IsBusy() const;
    void NextMessage();
    bool IsDoneMessage() const { return std::ssize(_Message) < _index; }
    /// Shows all but the last character; the next frame completes the line.
    void DoneMessage();
    void Cancel();

protected:
    struct Line
    {
        /// Empty for a speaker without a portrait.
        std::string ModelId;
        std::string Message;
        std::string Name;
    };

    /// Does nothing without lines.
    void _Open(std::vector<Line> lines);
    void OnFrame() override;

    virtual Ref<OnDemandIconHolder> _Portraits() const = 0;
    virtual void _OnLineStarted(const Line& line) = 0;
    /// In each frame of the typing, and once after it.
    virtual void _ShowMarker(bool isLineComplete) = 0;

    std::vector<Line> datas;
    bool _ReleasesPortraits = false;

private:
    void _ShowCharacters(int count);
    engine::Task _SetMessage();
    engine::Task _Close();

    std::u32string _Message;
    size_t _MessageIndex = 0;
    /// The characters that are due.
    int _index = 0;
    /// A portrait is loading or the window is closing; taps are ignored meanwhile.
    engine::TaskHandle _Change;
};

/// What a boss says before, during and after its fight.
class BattleHudBossMessage : public BattleHudMessageWindow
{
public:
    BattleHudBossMessage() { _ReleasesPortraits = true; }

    /// The rows that say which scene plays when in this quest and stage.
    static MasterRows<MasterDataBossMessageInfoRow> SetBossMessage(const BattleHudGameContext& game);
    void Call(int sceneId);

protected:
    Ref<OnDemandIconHolder> _Portraits() const override;
    void _OnLineStarted(const Line& line) override;
    void _ShowMarker(bool isLineComplete) override;
};

/// What the party says to teach the controls.
class BattleHudTutorialMessage : public BattleHudMessageWindow
{
public:
    Ref<engine::Text> ChName;

    /// Not called yet: a tutorial that reads a scene's messages without the HUD would call this.
    static MasterRows<MasterDataTutorialMessageInfoRow> SetTutorialMessage(int sceneId);
    void Call(int sceneId);

protected:
    Ref<OnDemandIconHolder> _Portraits() const override;
    void _OnLineStarted(const Line& line) override;
    void _ShowMarker(bool isLineComplete) override;
};
