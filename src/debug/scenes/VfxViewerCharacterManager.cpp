/*
 * Switches between the node's children and moves the node itself round a circle, which carries the
 * shown child along. The children are collected once on creation and all hidden, so nothing shows
 * until ChangeCharacter is called.
 */
#include "debug/scenes/VfxViewerCharacterManager.h"

#include "engine/math/Quat.h"
#include "engine/scene/Time.h"

REFLECT(VfxViewerCharacterManager, engine::Component, FIELDS(_Cursor, _IsMove, _MoveTimer),
        METHODS(ChangeCharacter, SetIsMove));

void VfxViewerCharacterManager::OnCreated()
{
    _Characters = GetNode()->Children();
    for (const Ref<engine::Node>& character : _Characters)
        character->SetActive(false);
    _Cursor = -1;
    _IsMove = true;
}

void VfxViewerCharacterManager::OnFrame()
{
    // The timer holds an angle in degrees: at 60 a second a round takes six seconds, and pausing
    // keeps the angle.
    if (_IsMove)
        _MoveTimer += DegreesPerSecond * engine::Time::Delta();
    const engine::Quat turn = engine::Quat::AngleAxis(_MoveTimer, engine::Vec3::Up);
    GetNode()->SetLocalPosition(turn * engine::Vec3::Right * Radius);
    GetNode()->SetLocalRotation(turn);
}

void VfxViewerCharacterManager::ChangeCharacter(int id_change)
{
    // With no characters there is nothing to show.
    const int count = static_cast<int>(_Characters.size());
    if (count == 0)
        return;
    // Stepping back from no selection starts at 0, so that -1 lands on the last character; a step
    // of +1 from -1 gives the first.
    if (id_change < 0 && _Cursor == -1)
        _Cursor = 0;
    int cursor = _Cursor + id_change;
    // A step of more than a round goes round as often as it needs to.
    cursor %= count;
    // The remainder keeps the sign: with 5 characters, cursor 1 and a step of -8 give -7, then -2,
    // then 3.
    if (cursor < 0)
        cursor += count;
    _Cursor = cursor;
    for (const Ref<engine::Node>& character : _Characters)
        character->SetActive(false);
    _Characters.at(_Cursor)->SetActive(true);
}
