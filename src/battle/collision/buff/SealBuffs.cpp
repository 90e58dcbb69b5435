/*
 * Makes a player's sealed skills unusable anew in each frame and shows the seal in two stages.
 * StartEffect plays the first effect and resets the wait; Move adds up the frame times, shows the
 * mark once a second has passed, and from then on leaves the frame to KeepMark.
 */
#include "battle/collision/buff/SealBuffs.h"

#include "battle/character/PlayerBase.h"
#include "battle/player/skill/SkillParam.h"
#include "ui/battle/BattleHudCharacterContext.h"

void BuffDataSeal::StartEffect(const Look& look)
{
    Rno = RNO::WAIT;
    timer = 0;
    setBuffEffect(look.Effect);
}

void BuffDataSeal::Move()
{
    constexpr float SecondsUntilMark = 1;

    // The character lifts every seal just before its buffs run, so this one lasts exactly as long as the buff.
    if (const Ref<PlayerBase> player = Unit.As<PlayerBase>())
    {
        for (const Shared<SkillParam>& skill : player->SkillParam)
        {
            if (skill && Seals(skill->UseMana))
                skill->IsSkillUnusable = true;
        }
    }

    if (Rno == RNO::LOOP)
    {
        KeepMark();
        return;
    }
    timer += Unit->DeltaTimeSec();
    if (timer >= SecondsUntilMark)
    {
        ShowMark();
        Rno = RNO::LOOP;
    }
}

void BuffDataSeal::ShowMark()
{
    Vfx = setBuffEffectFaceFront("efp_stopspell_02", false, "Head");
}

void BuffDataUnavailableMagic::KeepMark()
{
    // The mark follows the HUD icon: it is cleared while the icon is not drawn, and played again
    // when the icon is drawn and no effect is held.
    if (!Unit->BattleHudCharacterContext)
        return;
    if (!Unit->BattleHudCharacterContext->DrawBuffIcon)
        ClearBuff();
    else if (!Vfx)
        ShowMark();
}
