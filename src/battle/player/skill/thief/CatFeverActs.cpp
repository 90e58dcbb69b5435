// Cat Fever: the thief throws out the cat bumpers, whose shells do the rest.
#include "battle/character/CharacterActBase.h"

/// The throw that lets the bumpers' parent fly.
class PlActCatBumper : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    RNO Rno = RNO::INIT;

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
    }
};

REFLECT(PlActCatBumper, CharacterActBase);
