-- The stage flow's steps by what the player sees of them. The flow checks its states against these lists as it is
-- built, and the journeys that watch the way into a stage read them, so that a step renamed or added on the way in
-- cannot leave the watchers behind.
return {
    -- The next stage is made ready behind the quest's curtain or the panel, and a story before the stage plays over it.
    readying = {
        'Curtain', 'QuestStart', 'QuestTitleDemo', 'Resume', 'StageInit', 'CorrectPosition', 'StageSync', 'StageInit2',
        'WipeOut', 'MessageDemo_QuestStart_1', 'MessageDemo_StageStart_1', 'MessageDemo_BossDemo_1',
    },
    -- A stage is brought into sight: by its wipe, or by its boss's introduction.
    uncovering = { 'WipeIn_QuestStart', 'WipeIn_StageStart', 'WipeIn_QuestClear', 'BossDemo' },
}
