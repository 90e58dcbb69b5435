/*
 * Queues requests to open and close a menu's canvases and plays them batch by batch. The request
 * methods lead to _AddCommand, which stores a batch and starts _ProcessCommand if it is not
 * running. That task hands over the next batch only while no canvas is in transition, and the
 * canvases then animate themselves. Whenever the queue changes, _HoldClosingCanvases tells each
 * canvas whether a close is waiting for it, so that it takes no press in the meantime.
 */
#include "ui/framework/menu/HudManagerBase.h"

#include "ui/framework/menu/CanvasGroupManager.h"

#include <algorithm>

REFLECT(HudManagerBase, engine::Component, FIELDS(Canvases));

bool HudManagerBase::IsBusy() const
{
    return std::ranges::any_of(Canvases, [](const auto& canvas) { return canvas->IsBusy(); });
}

bool HudManagerBase::IsRunning() const
{
    return std::ranges::any_of(Canvases, [](const auto& canvas) { return canvas->IsRunning(); });
}

bool HudManagerBase::IsTransition() const
{
    return std::ranges::any_of(Canvases, [](const auto& canvas) { return canvas->IsTransition(); });
}

float HudManagerBase::_DefaultStartTime() const
{
    // The first canvas speaks for the whole menu. The list must not be empty, since at(0) would
    // throw.
    return Canvases.at(0)->TransitionTimeStart;
}

float HudManagerBase::_DefaultEndTime() const
{
    return Canvases.at(0)->TransitionTimeEnd;
}

void HudManagerBase::_RequestStart(const CanvasList& canvases, float transitionTime, float delayTime)
{
    _RequestStartAndEnd(canvases, {}, transitionTime, delayTime);
}

void HudManagerBase::_RequestEnd(const CanvasList& canvases, float transitionTime, float delayTime)
{
    _RequestStartAndEnd({}, canvases, transitionTime, delayTime);
}

void HudManagerBase::_RequestStartAllCanvases(float transitionTime, float delayTime)
{
    _RequestStart(_AllCanvases(), transitionTime, delayTime);
}

void HudManagerBase::_RequestEndAllCanvases(float transitionTime, float delayTime)
{
    _RequestEnd(_AllCanvases(), transitionTime, delayTime);
}

void HudManagerBase::_RequestStartAndEnd(const CanvasList& startCanvases, const CanvasList& endCanvases)
{
    _AddCommand(startCanvases, endCanvases, {});
}

void HudManagerBase::_RequestStartAndEnd(const CanvasList& startCanvases, const CanvasList& endCanvases,
                                         float transitionTime, float delayTime)
{
    _AddCommand(startCanvases, endCanvases,
                {.WithTime = true, .TransitionTime = transitionTime, .DelayTime = delayTime});
}

void HudManagerBase::_ClearRequests()
{
    _Initialize();
    _TransitionStack.RemoveAll();
    _CommandTask.Stop();
    // With the queue empty no close is waiting, so the held canvases may take presses again. A
    // transition already handed to a canvas is not undone.
    _HoldClosingCanvases();
}

bool HudManagerBase::_IsOpenAndStaying(CanvasId canvas) const
{
    // A waiting request outranks the present state: a canvas that is open now but has a close in
    // the queue counts as not staying.
    if (const std::optional<bool> waiting = _TransitionStack.LastRequestOf(canvas.Index))
        return *waiting;
    return CanvasOf(canvas)->IsStartingOrRunning();
}

void HudManagerBase::_Initialize()
{
    if (!_IsInitialized && !_IsCanvasCountValid())
        Log::Warning("GUI {0} Canvas Count is not valid.", GetNode()->Name);
    _IsInitialized = true;
}

HudManagerBase::CanvasList HudManagerBase::_AllCanvases() const
{
    enum class AnyCanvas : size_t;
    CanvasList all;
    for (size_t i = 0; i < _CanvasCount; ++i)
        all.Ids.emplace_back(static_cast<AnyCanvas>(i));
    return all;
}

void HudManagerBase::_AddCommand(const CanvasList& startCanvases, const CanvasList& endCanvases, RequestInfo timing)
{
    _Initialize();
    TransitionStack::ParallelRequestInfo batch;
    // Starts go into the batch before ends, so a canvas named in both lists is started and then
    // ended, and its last request is the close.
    for (const bool start : {true, false})
    {
        for (const CanvasId canvas : (start ? startCanvases : endCanvases).Ids)
            batch.Requests.push_back(
                {canvas.Index, start, !start, timing.WithTime, timing.TransitionTime, timing.DelayTime});
    }
    if (batch.Requests.empty())
        return;

    _TransitionStack.AddRequest(std::move(batch));
    // The canvases are marked in the same call, because the batch may have to wait many frames for
    // its turn.
    _HoldClosingCanvases();
    // One task serves the whole queue; a second would apply batches alongside it. On an inactive
    // node the batch is only stored here.
    if (!_IsProcessCommandRunning() && GetNode()->IsActive())
        _CommandTask = StartTask(_ProcessCommand(), "_ProcessCommand");
}

engine::Task HudManagerBase::_ProcessCommand()
{
    // Requests made later in the same frame can still join the queue before the first batch is
    // applied.
    co_await engine::EndOfFrame();
    while (!_TransitionStack.IsBlank())
    {
        // A batch waits for the movement of the one before it. If a canvas is queued to open and
        // then to close, it plays its opening before it is told to close.
        if (!IsTransition())
        {
            _TransitionStack.ProcessTop(Canvases);
            // The batch has left the queue, so a canvas whose close was just handed over is no
            // longer waiting for it.
            _HoldClosingCanvases();
        }
        co_await engine::NextFrame();
    }
}

// LastRequestOf gives an empty optional when nothing is queued for a canvas, and that does not
// equal false. So only a waiting close holds a canvas, and a waiting open or an empty queue
// releases it.
void HudManagerBase::_HoldClosingCanvases()
{
    for (size_t index = 0; index < Canvases.size(); ++index)
        if (const Ref<CanvasGroupManager>& canvas = Canvases[index])
            canvas->SetCloseAwaited(_TransitionStack.LastRequestOf(index) == false);
}

std::optional<bool> HudManagerBase::TransitionStack::LastRequestOf(size_t canvas) const
{
    // Later requests overwrite earlier ones: open, close, open gives true.
    std::optional<bool> last;
    for (const ParallelRequestInfo& batch : _Stack)
        for (const RequestInfo& request : batch.Requests)
            if (request.Canvas == canvas && (request.Start || request.End))
                last = request.Start;
    return last;
}

void HudManagerBase::TransitionStack::ProcessTop(const std::vector<Ref<CanvasGroupManager>>& canvases)
{
    // A canvas's listeners may queue or clear requests while the batch is applied.
    const ParallelRequestInfo batch = std::move(_Stack.front());
    _Stack.pop_front();
    for (const RequestInfo& request : batch.Requests)
    {
        // An index beyond the list is skipped, and the rest of the batch still goes through.
        if (request.Canvas >= canvases.size())
            continue;
        const Ref<CanvasGroupManager>& canvas = canvases[request.Canvas];
        // A request without times of its own falls back on the times and delays set on the canvas.
        if (request.Start)
            request.WithTime ? canvas->RequestStart(request.TransitionTime, request.DelayTime) : canvas->RequestStart();
        else if (request.End)
            request.WithTime ? canvas->RequestEnd(request.TransitionTime, request.DelayTime) : canvas->RequestEnd();
    }
}
