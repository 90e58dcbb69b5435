/*
 * Defines the save file for the guide flags and names the fields that are stored in it.
 */
#include "userdata/persist/PersistProgress.h"

UnstablePersist<PersistProgress::Progress> PersistProgress::progress("progress.dat", "PersistProgress.Progress");

// A flag that is declared in the header but missing from this list does not reach the file, so it
// would be false again in the next run.
REFLECT(PersistProgress::Progress, void,
        FIELDS(DoneTutorialWorld1, DoneTutorialWorld5, DoneTutorialDungeon, DoneTutorialDungeonBoss,
               DoneTutorialDungeonBossBeat, DoneTutorialParty, DoneTutorialSmith, DoneTutorialPartyEdit,
               DoneTutorialEquipment, DoneTutorialSphere, DoneTutorialEvolve, DoneTutorialMulti, DoneTutorialGacha,
               DoneTutorialWorld1Boss, DoneTutorialDropEquipment, DoneDungeonClear31, DoneDungeonClear60,
               DoneTutorialWorld2Area4, DoneTutorialWorld1Area2, DoneTutorialWorld1Area3, DoneTutorialCharge,
               DoneDungeonClear77, IsWorld2Clear, IsDungeon32Open, IsDungeon61Open, DoneTutorialHard,
               DoneRaidEventQuest, DoneSecretNote, DoneNewDungeon, DoneDefenceRaid, DoneArena, DoneLimitBreakSphere,
               DoneBraveAwakening));
