#pragma once

#include "core/Core.h"
#include "userdata/persist/SaveFile.h"

#include <deque>

/// Tells the player, one message at a time, of each save file that could not be read or written.
class SaveProblemNotice : public engine::Component
{
protected:
    void OnFrame() override;

private:
    /// Whether the message that this opened is still on screen; it may take a few frames to come up.
    bool IsShowing(const Ref<class Dialog>& dialog);

    std::deque<SaveFileProblem> _Waiting;
    bool _IsOpen = false;
    int _FramesToOpen = 0;
};
