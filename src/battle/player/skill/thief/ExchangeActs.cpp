// Exchange: the thief throws a swap shell, which lives exactly as long as the throw.
#include "battle/character/CharacterActBase.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlClip.h"

/// Holds the first shell that its throw makes, and takes it back when the throw is over.
class PlActIrekae : public CharacterActBase
{
public:
    Ref<ShlBase> Shl;

    void Init() override
    {
        Shl = nullptr;
        CharacterActBase::Init();
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        CharacterActBase::OnCreateShl(clips);
        // Only the first shell of the throw is held, even when the timeline makes more.
        if (!Shl && !clips.empty() && clips.front())
            Shl = clips.front()->ShlBase;
    }

    void Final() override
    {
        CharacterActBase::Final();
        if (Shl)
            std::exchange(Shl, nullptr)->Kill();
    }
};

REFLECT(PlActIrekae, CharacterActBase);
