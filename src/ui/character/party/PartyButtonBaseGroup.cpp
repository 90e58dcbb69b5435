/*
 * Fills a list up to a set number by copying one template, on the first frame or sooner if a
 * caller asks for the list.
 */
#include "ui/character/party/PartyButtonBaseGroup.h"

#include "engine/scene/Template.h"

REFLECT(PartyButtonBaseGroup, engine::Component, FIELDS(_InstantiateObj, _InstantiateCount),
        OPTIONAL_FIELDS(_PartyButtonBaseGroupList));

const std::vector<Ref<engine::Node>>& PartyButtonBaseGroup::PartyButtonBaseGroupList()
{
    // Once the list is full, further calls add nothing.
    while (std::ssize(_PartyButtonBaseGroupList) < _InstantiateCount)
    {
        const Ref<engine::Node> copy = engine::Instantiate(_InstantiateObj, GetNode());
        copy->SetActive(true);
        _PartyButtonBaseGroupList.push_back(copy);
    }
    return _PartyButtonBaseGroupList;
}
