#include "battle/character/CharacterActBase.h"
#include "battle/enemy/framework/EnemyBase.h"

/// The death motion of a standing enemy.
class EmActDieStand : public CharacterActBase
{
};

/// The death motion of an enemy that lies on the ground.
class EmActDieDown : public CharacterActBase
{
};

/// A dead enemy's last act: gives up a turn that it holds, and leaves when the turn queue erases it.
class EmActDieEnd : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        _HasPassedTurn = false;
    }

    void Move() override
    {
        CharacterActBase::Move();
        if (!_HasPassedTurn)
            _HasPassedTurn = Enemy()->PassTurnWhenFree();
        else if (Unit->EraseReq)
            Unit->Kill();
    }

private:
    bool _HasPassedTurn = false;
};

REFLECT(EmActDieStand, CharacterActBase);
REFLECT(EmActDieDown, CharacterActBase);
REFLECT(EmActDieEnd, CharacterActBase);
