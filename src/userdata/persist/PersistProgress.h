/*
 * Holds a set of independent flags in one saved record, all of them false for a new player.
 * Nothing here ties one flag to another or keeps them in an order, so code that depends on two of
 * them has to check both.
 */
#pragma once

#include "userdata/persist/SaveFile.h"

/// The one-time guides and notices that have been shown.
class PersistProgress
{
public:
    struct Progress
    {
        // Assigning a fresh record puts each flag back to its initial value, so a flag added below
        // is covered without a change here.
        void ResetAllInfo() { *this = Progress(); }

        bool DoneTutorialWorld1 = false;
        bool DoneTutorialWorld5 = false;
        bool DoneTutorialDungeon = false;
        bool DoneTutorialDungeonBoss = false;
        bool DoneTutorialDungeonBossBeat = false;
        bool DoneTutorialParty = false;
        bool DoneTutorialSmith = false;
        bool DoneTutorialPartyEdit = false;
        bool DoneTutorialEquipment = false;
        bool DoneTutorialSphere = false;
        bool DoneTutorialEvolve = false;
        bool DoneTutorialMulti = false;
        bool DoneTutorialGacha = false;
        bool DoneTutorialWorld1Boss = false;
        bool DoneTutorialDropEquipment = false;
        bool DoneDungeonClear31 = false;
        bool DoneDungeonClear60 = false;
        bool DoneTutorialWorld2Area4 = false;
        bool DoneTutorialWorld1Area2 = false;
        bool DoneTutorialWorld1Area3 = false;
        bool DoneTutorialCharge = false;
        bool DoneDungeonClear77 = false;
        bool IsWorld2Clear = false;
        bool IsDungeon32Open = false;
        bool IsDungeon61Open = false;
        bool DoneTutorialHard = false;
        bool DoneRaidEventQuest = false;
        bool DoneSecretNote = false;
        bool DoneNewDungeon = false;
        bool DoneDefenceRaid = false;
        bool DoneArena = false;
        bool DoneLimitBreakSphere = false;
        bool DoneBraveAwakening = false;
    };

    static UnstablePersist<Progress> progress;
};
