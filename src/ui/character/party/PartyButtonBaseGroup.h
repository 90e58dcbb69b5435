#pragma once

#include "core/Core.h"

/// A row of copies of one template, made as its own children before its first frame; copies that the layout already
/// holds count towards the number.
class PartyButtonBaseGroup : public engine::Component
{
public:
    /// Also before the first frame, for a maker that fills the copies at once.
    const std::vector<Ref<engine::Node>>& PartyButtonBaseGroupList();

protected:
    void OnFirstFrame() override { PartyButtonBaseGroupList(); }

private:
    REFLECTED;

    Ref<engine::Node> _InstantiateObj;
    int _InstantiateCount = 4;
    std::vector<Ref<engine::Node>> _PartyButtonBaseGroupList;
};
