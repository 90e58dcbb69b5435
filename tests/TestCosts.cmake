# Rough seconds that the longest tests take. A run that has the timings of an earlier one starts its tests longest
# first; a first run, as in a fresh clone, would start them in the order listed, and so the journeys and the shared
# battles last, and end on them. Tests that no pattern matches keep ctest's own cost. The first pattern that a name
# matches gives its cost.
set(test_costs
    "^MultiCrowdOfSeats\\." 150
    "^MultiPacing\\." 75
    "^bench\\.quick$" 70
    "^journey\\.faulty_first_start$" 70
    "^journey\\.multi_room$" 55
    "^soak\\.kills$" 50
    "^journey\\.faulty_dungeon$" 48
    "^journey\\.multi_sudden$" 45
    "^journey\\.faulty_story$" 44
    "^MultiSweep\\.EveryDeviceAgreesWithTheHostAfterEveryTurn/crab_wood_2$" 45
    "^MultiKill\\." 36
    "^HttpAnswers\\.AnAnswerIsCutAtItsDeadlineHoweverFastItsClientReads$" 34
    "^MultiSkillSweep\\." 30
    "^MultiLacking\\." 30
    "^MultiSweepSession\\.StampsCrossAndASecondIdleCountdownEndsTheSession$" 30
    "^MultiBadLink\\." 28
    "^journey\\.faulty_members(_2)?$" 26
    "^MultiSweep\\." 23
    "^ServerLoad\\.AThousandSlowConnectionsDelayNobodyAndAreClosedInTime$" 23
    "^journey\\.faulty_continue$" 21
    "^journey\\.first_world$" 19
    "^journey\\.random_input_faulty$" 18
    "^Session\\.CutGarbledDroppedAndLateAnswersEndInARecordOrAnError$" 18
    "^journey\\.faulty_presents$" 16
    "^journey\\.warband_trials$" 14
    "^journey\\.faulty_battle_members$" 13
    "^journey\\.menus$" 13
    "^journey\\.data_migration$" 12
    "^MultiSession\\.ADeadServerTimesOutInTenSeconds$" 11
    "^journey\\.(arena|raid_event|map_left_early)$" 9
    "^(Pace/|journey\\.grow_board_unanswered$)" 8
    "^journey\\.(gacha|dungeons|support_mail|random_input|defence_raid)$" 7
    "^(content-check|journey\\.crab_beach|pack\\..*)$" 6
    "^(QuestTest\\.AContinue|ServerLoadSoak\\.|AutoBattleSweep\\.|MultiConnection/BrokenStream\\.)" 5
    "^(journey\\.|Soak/BattleSoak\\.|Sunday/BattleSoak\\.|HardCoursePace\\.)" 3)

# Tests that time what a bystander is given beside a crowd that the test itself makes: beside every other test, on a
# machine with more runnable threads than cores, they would time the machine's load rather than the server (a median of
# 0.7 s against the 0.3 s bound was seen so), and so each of them runs alone.
set(tests_run_alone "^ServerLoad\\.(AThousandSlowConnections|SlowBodies|AReconnectionStorm|AStrangersCrowd)")

function(set_test_costs)
    foreach(test IN LISTS ARGN)
        if(test MATCHES "${tests_run_alone}")
            set_tests_properties("${test}" PROPERTIES RUN_SERIAL TRUE)
        endif()
        set(pattern "")
        foreach(item IN LISTS test_costs)
            if(pattern STREQUAL "")
                set(pattern "${item}")
            elseif(test MATCHES "${pattern}")
                set_tests_properties("${test}" PROPERTIES COST ${item})
                break()
            else()
                set(pattern "")
            endif()
        endforeach()
    endforeach()
endfunction()
