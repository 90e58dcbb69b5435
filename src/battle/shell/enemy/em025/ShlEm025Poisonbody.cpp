/*
 * Keeps a poison aura on its slime and disarms it when the turn ends. It starts with its collision
 * off, finds its slime in Move and then copies that unit's place and rotation each frame.
 */
#include "battle/shell/enemy/em025/ShlEm025Poisonbody.h"

#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/family/Em025.h"
#include "battle/stage/StageCtrl.h"

REFLECT(ShlEm025Poisonbody, ShlBase);

void ShlEm025Poisonbody::Init()
{
    ShlBase::Init();
    CollisionManager->Active = false;
    if (const Ref<StageCtrl> stage = StageCtrl::Instance())
        stage->OnTurnLeave.Add(this, &ShlEm025Poisonbody::StageOnTurnLeave);
    Rno = RNO::INIT;
}

void ShlEm025Poisonbody::Move()
{
    ShlBase::Move();
    switch (Rno)
    {
    case RNO::INIT:
        // Tried again each frame until the parent is an Em025; following starts on the next Move.
        Em = ParentUnit.As<::Em025>();
        if (Em)
            Rno = RNO::MOVE;
        break;
    case RNO::MOVE:
        if (Em)
        {
            Position = Em->Position;
            Rotation = Em->Rotation;
        }
        break;
    }
}

void ShlEm025Poisonbody::Final()
{
    if (const Ref<StageCtrl> stage = StageCtrl::Instance())
        stage->OnTurnLeave.Remove(this, &ShlEm025Poisonbody::StageOnTurnLeave);
    ShlBase::Final();
}

void ShlEm025Poisonbody::StageOnTurnLeave()
{
    // The list is emptied too, so that this turn's entries do not carry over into the next.
    CollisionManager->ExclusiveList.clear();
    CollisionManager->Active = false;
}
