#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

#include <deque>
#include <optional>
#include <type_traits>
#include <vector>

class CanvasGroupManager;

/// The base of every menu: it opens and closes its canvases through a queue, one batch at a time, each once no
/// canvas is moving any more. A menu names its canvases in a nested enumeration `CanvasType`.
class HudManagerBase : public engine::Component
{
public:
    /// A value of the menu's own `CanvasType`.
    struct CanvasId
    {
        template <class CanvasType>
            requires std::is_enum_v<CanvasType>
        CanvasId(CanvasType type) : Index(static_cast<size_t>(type))
        {
        }

        size_t Index;
    };

    /// One canvas or a list of them.
    struct CanvasList
    {
        CanvasList() = default;
        CanvasList(std::initializer_list<CanvasId> ids) : Ids(ids) {}
        template <class CanvasType>
            requires std::is_enum_v<CanvasType>
        CanvasList(CanvasType type) : Ids{type}
        {
        }
        template <class CanvasType>
        CanvasList(const std::vector<CanvasType>& types) : Ids(types.begin(), types.end())
        {
        }

        std::vector<CanvasId> Ids;
    };

    /// Entry i is the canvas of the `CanvasType` value i.
    std::vector<Ref<CanvasGroupManager>> Canvases;

    Ref<CanvasGroupManager> CanvasOf(CanvasId canvas) const { return Canvases.at(canvas.Index); }

    // These look at the canvases, not at the queue: they do not change in the frame of a request.
    virtual bool IsBusy() const;
    virtual bool IsRunning() const;
    virtual bool IsTransition() const;

protected:
    /// Takes the last value of the menu's `CanvasType`.
    explicit HudManagerBase(CanvasId lastCanvas) : _CanvasCount(lastCanvas.Index + 1) {}

    void _RequestStart(const CanvasList& canvases) { _RequestStartAndEnd(canvases, {}); }
    void _RequestStart(const CanvasList& canvases, float transitionTime, float delayTime);
    void _RequestEnd(const CanvasList& canvases) { _RequestStartAndEnd({}, canvases); }
    void _RequestEnd(const CanvasList& canvases, float transitionTime, float delayTime);
    void _RequestStartAllCanvases() { _RequestStart(_AllCanvases()); }
    void _RequestStartAllCanvases(float transitionTime, float delayTime);
    void _RequestEndAllCanvases() { _RequestEnd(_AllCanvases()); }
    void _RequestEndAllCanvases(float transitionTime, float delayTime);
    void _RequestStartAndEnd(const CanvasList& startCanvases, const CanvasList& endCanvases);
    void _RequestStartAndEnd(const CanvasList& startCanvases, const CanvasList& endCanvases, float transitionTime,
                             float delayTime);
    /// Drops the waiting batches; canvases that are already moving go on.
    void _ClearRequests();
    /// Whether the canvas is opening or open and no waiting batch closes it: a list on which a press may still act.
    /// A list asked to close takes no press in the frames before it begins to fade.
    bool _IsOpenAndStaying(CanvasId canvas) const;

    bool _IsCanvasCountValid() const { return Canvases.size() == _CanvasCount; }
    /// The first canvas's own times, which stand for the menu's.
    float _DefaultStartTime() const;
    float _DefaultEndTime() const;

private:
    struct RequestInfo
    {
        size_t Canvas = 0;
        bool Start = false;
        bool End = false;
        bool WithTime = false;
        float TransitionTime = 0.0f;
        float DelayTime = 0.0f;
    };

    /// The batches that wait, oldest first.
    class TransitionStack
    {
    public:
        struct ParallelRequestInfo
        {
            std::vector<RequestInfo> Requests;
        };

        void AddRequest(ParallelRequestInfo set) { _Stack.push_back(std::move(set)); }
        /// Takes the oldest batch off the queue and applies it.
        void ProcessTop(const std::vector<Ref<CanvasGroupManager>>& canvases);
        void RemoveAll() { _Stack.clear(); }
        /// Whether the last waiting request for the canvas opens it (true) or closes it (false); none when none waits.
        std::optional<bool> LastRequestOf(size_t canvas) const;
        bool IsBlank() const { return _Stack.empty(); }

    private:
        std::deque<ParallelRequestInfo> _Stack;
    };

    void _Initialize();
    CanvasList _AllCanvases() const;
    void _AddCommand(const CanvasList& startCanvases, const CanvasList& endCanvases, RequestInfo timing);
    engine::Task _ProcessCommand();
    /// A canvas whose close waits in the queue takes no press from the moment it is asked to close: the batches
    /// before it may take a while, as a window that closes after a delay does, and the screen that comes next is
    /// already opening beneath it.
    void _HoldClosingCanvases();
    /// Asked of the task itself, so that it cannot stay true after a deactivation has ended the task.
    bool _IsProcessCommandRunning() const { return _CommandTask.IsRunning(); }

    size_t _CanvasCount;
    bool _IsInitialized = false;
    TransitionStack _TransitionStack;
    engine::TaskHandle _CommandTask;
};
