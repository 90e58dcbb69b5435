-- The stage flow: from a quest's start through its stages and turns to the win or the defeat.
local acts = require('battle.acts')
local flow = require('flow')
local stage_steps = require('battle.stage_steps')

local state, to = flow.state, flow.to

local function act(class, param) return obj('FsmComponentStageCtrl') { ActionName = class, StageActParam = param } end
local idle = act('')

-- A state that goes on to `next` when its act ends; `exits` are tried first.
local function step(name, class, next, exits, param)
    return state(name)(concat({ act(class, param) }, exits, { to(next, 'IsActionEnd') }))
end

-- A fallen party member interrupts whatever state is waiting for the battle, which then starts over.
local function on_death(interrupted) return to('PlDieDemo_' .. interrupted, 'ToPlDieDemo') end

local function death_demo(interrupted, resume_at)
    return step('PlDieDemo_' .. interrupted, 'StageActPlDieDemo', resume_at or interrupted, nil, {
        Camera = { acts.camera('PlDieDemo', { Scale = 4, LerpSpeed = 0.6, LerpZoom = 0.6, Priority = 'HIGH', BgDispBorder = 'FULL', DispArea = 'FULL' }) },
        Quake = { acts.quake(0.25, 14, { Direction = 'HORIZONTAL' }), acts.quake(0.12, 24, { Direction = 'VERTICAL', StartFrame = 8 }) },
    })
end

local whole_stage = { Camera = { acts.camera('FocusStage', { LerpSpeed = 1, LerpZoom = 1, ResetScale = true }) } }

local loading = {
    step('Curtain', 'StageActWipeOutNoSe', 'QuestStart'),
    step('QuestStart', 'StageActQuestStart', 'QuestTitleDemo', { to('Resume', 'IsActionEnd', 'ToResume') }),
    -- The music of the menus stops for the quest's title; the first stage's set-up starts the battle's own.
    step('QuestTitleDemo', 'StageActQuestTitleDemo', 'StageInit'),
    step('Resume', 'StageActResume', 'StageInit'),
    step('StageInit', 'StageActStageInit', 'CorrectPosition'),
    step('CorrectPosition', 'StageActCorrectPosition', 'StageSync', nil, whole_stage),
    step('StageSync', 'StageActStageSync', 'StageInit2'),
    step('StageInit2', 'StageActStageInit2', 'MessageDemo_StageStart_1', {
        to('GameOver', 'IsActionAbort'),
        to('WipeIn_QuestClear', 'IsActionEnd', 'ToQuestClear'),
        to('MessageDemo_BossDemo_1', 'IsActionEnd', 'ToBossDemo'),
        to('MessageDemo_QuestStart_1', 'IsActionEnd', 'ToQuestStart'),
    }),
    step('WipeIn_QuestClear', 'StageActWipeIn', 'QuestClear'),
}

-- Each way of opening a stage ends with the border being drawn and the second of its two conversations.
local function draw_border(opening)
    local talk = 'MessageDemo_' .. opening .. '_2'
    return {
        step('GenerateBattleLine_' .. opening, 'StageActGenerateBattleLine', talk, { to(talk, 'IsTimeout') }, { Timeout = 180 }),
        step(talk, 'StageActMessageDemoOpening', 'StageStart'),
    }
end

-- A stage's story plays while the panel still hides the arena, as before a boss's introduction: the arena is
-- uncovered once, after it.
local opening = concat({
    step('MessageDemo_QuestStart_1', 'StageActMessageDemoOpening', 'WipeIn_QuestStart'),
    step('WipeIn_QuestStart', 'StageActWipeIn', 'QuestStartDemo'),
    step('QuestStartDemo', 'StageActQuestStartDemo', 'GenerateBattleLine_QuestStart'),

    step('MessageDemo_StageStart_1', 'StageActMessageDemoOpening', 'WipeIn_StageStart'),
    step('WipeIn_StageStart', 'StageActWipeIn', 'GenerateBattleLine_StageStart'),

    step('MessageDemo_BossDemo_1', 'StageActMessageDemoOpening', 'BossDemo'),
    step('BossDemo', 'StageActBossDemo', 'BossDemoEnd', nil, { Camera = { acts.camera('EvZoomTarget', { Priority = 'MAX' }) } }),
    state('BossDemoEnd') {
        act('StageActBossDemoEnd', merge(whole_stage, { Timeout = 10 })),
        to('GenerateBattleLine_BossDemo', 'IsTimeout'),
    },

    step('StageStart', 'StageActStageStart', 'StageStartEvent'),
    step('StageStartEvent', 'StageActStageStartEvent', 'BattleSync', { to('TutorialOpening', 'IsActionEnd', 'ToTutorialOpening') }),
    step('TutorialOpening', 'StageActTutorialOpening', 'BattleSync'),
}, draw_border('QuestStart'), draw_border('StageStart'), draw_border('BossDemo'))

local turn_start = {
    step('BattleSync', 'StageActBattleSync', 'ChangeMaster', { to('DispDisconnect', 'IsActionEnd', 'IsMulti') }),
    step('DispDisconnect', 'StageActDispDisconnect', 'ChangeMaster', { to('LeaveInvitation', 'IsIkinariMultiEnd') }),
    step('ChangeMaster', 'StageActChangeMaster', 'ChangeTurnDemo'),
    step('ChangeTurnDemo', 'StageActChangeTurnDemo', 'PlayerRecovery', { to('PlayerRecovery', 'IsTimeout') }, {
        Camera = { acts.camera('FocusStage', { LerpSpeed = 0.15, LerpZoom = 0.15, ResetScale = true }) },
    }),
    step('PlayerRecovery', 'StageActPlayerRecovery', 'PlayerTurnBeforeEvent'),
    step('PlayerTurnBeforeEvent', 'StageActPlayerTurnBeforeEvent', 'FocusUnit'),
    state('FocusUnit') { act('StageActFocusUnit'), to('CheckUpdateState') },
    step('CheckUpdateState', 'StageActCheckUpdateState', 'DispUpdateState', { to('TurnStandby', 'IsActionAbort') }),
    step('DispUpdateState', 'StageActDispUpdateState', 'TurnStandby'),
    step('TurnStandby', 'StageActTurnStandby', 'MyTurnEvent'),
    step('MyTurnEvent', 'StageActMyTurnEvent', 'Battle'),
}

local turn = {
    state('Battle') {
        act('StageActBattle'),
        to('GameOver', 'ToGameOver'),
        on_death('Battle'),
        to('SlowDemo', 'ToSlowDemo'),
        to('WaitBusy', 'ChangeTurn'),
        to('DispDisconnect_Battle', 'IsPlayUserDisconnect'),
        to('TutorialBattle', 'ToTutorialBattle'),
    },
    death_demo('Battle'),
    -- The stage idles while a lesson holds a party member's turn.
    step('TutorialBattle', 'StageActTutorialBattle', 'Battle'),

    -- Somebody else takes over the turn of a player who has dropped out.
    step('DispDisconnect_Battle', 'StageActDispDisconnect', 'ChangeMaster_Battle', { to('LeaveInvitation', 'IsIkinariMultiEnd') }),
    step('ChangeMaster_Battle', 'StageActChangeMaster', 'TurnStandbyDisconnected'),
    step('TurnStandbyDisconnected', 'StageActTurnStandbyDisconnected', 'Battle'),

    step('SlowDemo', 'StageActStageClearSlowDemo', 'AwaitTurnEnd', { on_death('AwaitTurnEnd') }),
    state('AwaitTurnEnd') { idle, on_death('AwaitTurnEnd'), to('WaitBusy', 'ChangeTurn') },
    death_demo('AwaitTurnEnd'),

    step('WaitBusy', 'StageActWaitBusy', 'TurnLeave', {
        on_death('WaitBusy'),
        to('TutorialPreChangeTurn', 'IsActionEnd', 'ToTutorialPreChangeTurn'),
    }),
    death_demo('WaitBusy'),
    step('TutorialPreChangeTurn', 'StageActTutorialPreChangeTurn', 'TurnLeave'),
}

local turn_end = {
    step('TurnLeave', 'StageActTurnLeave', 'InitChangeTurn', { to('TurnEndEvent', 'IsActionEnd', 'ToPlayerTurnEndEvent', '!ToSlowDemo') }),
    step('TurnEndEvent', 'StageActExecutePlayerTurnEndEvent', 'InitChangeTurn', { on_death('TurnEndEvent'), to('SlowDemo_TurnEnd', 'ToSlowDemo') }),
    death_demo('TurnEndEvent'),
    step('SlowDemo_TurnEnd', 'StageActStageClearSlowDemo', 'InitChangeTurn'),

    step('InitChangeTurn', 'StageActInitChangeTurn', 'ChangeTurn'),
    step('ChangeTurn', 'StageActChangeTurn', 'BuffResurrect', { to('DispDisconnect_ChangeTurn', 'IsPlayUserDisconnect', '!IsActionEnd') }),
    step('DispDisconnect_ChangeTurn', 'StageActDispDisconnect', 'ChangeTurn', { to('LeaveInvitation', 'IsIkinariMultiEnd') }),
    step('BuffResurrect', 'StageActBuffResurrect', 'Outcome', { on_death('BuffResurrect'), to('PvPJudge', 'IsActionEnd', 'IsPvP') }),
    death_demo('BuffResurrect'),
    step('PvPJudge', 'StageActPvPJudge', 'Outcome', { to('StageClear', 'IsActionAbort') }),

    state('Outcome') {
        idle,
        to('Continue', 'ToContinue'),
        to('MessageDemoEnding', 'ToStageClear'),
        to('LittleInKnockDown', 'ToLittleInKnockDown'),
        to('MessageDemoLife'),
    },
    step('LittleInKnockDown', 'StageActLittleInKnockDownDemo', 'MessageDemoLife'),
    step('MessageDemoLife', 'StageActMessageDemoLife', 'BattleSync'),
}

local ending = {
    step('Continue', 'StageActContinue', 'Outcome', { to('GameOver', 'ToGameOver') }),
    state('GameOver') { act('StageActGameOver') },

    step('MessageDemoEnding', 'StageActMessageDemoEnding', 'StageClear'),
    step('StageClear', 'StageActStageClear', 'WipeOut', { to('GameOver', 'IsActionAbort'), to('QuestClear', 'ToQuestClear') }),
    step('WipeOut', 'StageActWipeOut', 'StageInit'),
    step('QuestClear', 'StageActQuestClear', 'End', nil, { Camera = { acts.camera('QuestClear', { Priority = 'MAX' }) } }),

    step('LeaveInvitation', 'StageActWipeOutNoSe', 'End'),
    state('End') { act('StageActEnd') },
}

local states = concat(loading, opening, turn_start, turn, turn_end, ending)

-- Every step that the stage's steps name is one of the flow's, and every step on the way to a stage's set-up is
-- named there.
do
    local names, listed = {}, {}
    for _, state in ipairs(states) do names[state.name] = true end
    for group, steps in pairs(stage_steps) do
        for _, name in ipairs(steps) do
            assert(names[name], ('the stage steps count %s among the %s steps, and the flow has no such step'):format(name, group))
            listed[name] = true
        end
    end
    for _, state in ipairs(loading) do
        assert(listed[state.name], 'the stage steps do not name ' .. state.name .. ', a step on the way to a stage')
    end
end

return acts.flow(merge(states, {
    bools = {
        'IsMulti', 'IsPvP', 'IsPlayUserDisconnect', 'IsIkinariMultiEnd',
        'ToResume', 'ToQuestStart', 'ToStageStart', 'ToBossDemo', 'ToLeaderBuff',
        'ChangeTurn', 'ToPlayerTurnEndEvent', 'ToPlDieDemo', 'ToSlowDemo', 'ToLittleInKnockDown',
        'ToContinue', 'ToGameOver', 'ToStageClear', 'ToQuestClear',
        'ToTutorialOpening', 'ToTutorialPreChangeTurn', 'ToTutorialBattle',
    },
}))
