-- The home scene with its flow, and the scene that leads into it.
local flow = require('flow')
local ui = require('ui.kit')
local state, to = flow.state, flow.to

-- The state for each choice of the dock (HomeDockManager::StateType).
local TABS = { [0] = 'Home', 'QuestMenuInit', 'MultiQuestMenu', 'PartyMenu', 'GachaMenu' }
local SUB_PAGES = { [6] = 'HomeSubBookMenu', [7] = 'HomeSubHintMenu', [8] = 'HomeSubHelpMenu' }

-- One transition for each choice, once `signal` is raised.
local function to_chosen(signal)
    local transitions = {}
    for choice, target in pairs(merge(TABS, SUB_PAGES)) do table.insert(transitions, to(target, signal, 'HomeMenu == ' .. choice)) end
    return transitions
end

local function until_another_than(choice) return to('HomeTransition', 'HomeMenu != ' .. choice) end

local home_flow = asset('flows/home', flow.build {
    ints = { 'HomeMenu' },
    bools = { 'StartQuest', 'StartMultiQuest', 'IsOpenSmith', 'IsQuestResult' },
    triggers = {
        'IsHomeInitialized', 'IsQuestResultEnd', 'IsHomeInEnd', 'CallQuit', 'IsTransitionRunning', 'IsQuestMenuStartInitialize',
        'IsQuestMenuInitialized', 'IsQuestValid', 'IsQuestInvalid', 'IsQuestPrepareEnd',
        'IsFaded', 'IsFadeCleared', 'IsDialogOk', 'IsDialogCancel',
    },

    state('HomeInit') { to('HomeInitWait') },
    state('HomeInitWait') { to('BattleResult', 'IsHomeInitialized', 'IsQuestResult'), to('HomeIn', 'IsHomeInitialized') },
    state('BattleResult') { to('HomeIn', 'IsQuestResultEnd') },
    state('HomeIn') { to_chosen('IsHomeInEnd') },

    state('Home') { to('CheckQuit', 'CallQuit'), until_another_than(0) },
    state('HomeTransition') { to_chosen('IsTransitionRunning') },
    state('QuestMenuInit') { to('QuestMenuInitWait', 'IsQuestMenuStartInitialize') },
    state('QuestMenuInitWait') { to('QuestMenu', 'IsQuestMenuInitialized') },
    state('QuestMenu') { to('CheckQuest', 'StartQuest'), until_another_than(1) },
    state('MultiQuestMenu') { to('CheckQuest', 'StartMultiQuest'), until_another_than(2) },
    state('PartyMenu') { until_another_than(3) },
    state('GachaMenu') { until_another_than(4) },
    map({ 6, 7, 8 }, function(choice) return state(SUB_PAGES[choice]) { until_another_than(choice) } end),

    state('CheckQuest') { to('MultiQuestMenu', 'IsQuestInvalid', 'StartMultiQuest'), to('QuestMenu', 'IsQuestInvalid') },
    -- From any state, since a resumed quest is valid without a check. The screen fades out first, and the battle's
    -- icons load behind the cover, under the loading sign.
    flow.any { to('FadeToBattle', 'IsQuestValid') },
    state('FadeToBattle') { obj('FsmComponentFaderOut') { Time = 0.3 }, to('WaitQuestPrepare', 'IsFaded') },
    state('WaitQuestPrepare') { to('StartQuestMulti', 'IsQuestPrepareEnd', 'StartMultiQuest'), to('StartQuest', 'IsQuestPrepareEnd') },
    state('StartQuest') {},
    state('StartQuestMulti') {},

    state('CheckQuit') {
        obj('FsmComponentDialog') { Title = '確認', Message = 'タイトルに戻りますか？', Cancelable = true },
        to('FadeToTitle', 'IsDialogOk'), to('Home', 'IsDialogCancel'),
    },
    state('FadeToTitle') { obj('FsmComponentFaderOut') { Time = 0.3 }, to('Quit', 'IsFaded') },
    state('Quit') {},
})

local function listener(method) return { { Target = node_ref('root'), Method = method } } end

-- The friend list's own button on the home's top screen, under the panel banners, and the back key of that
-- screen: a speck on the open scenery, first so that any menu or dialog over it takes the key instead.
local friend_button = ui.screen {
    name = 'FriendScreen', order = 'hud',
    ui.tap_area { name = 'BackKey', bind = 'BackKeyArea', click = 'OnBackKey', back = true, still = true, anchor = 'top_left', at = { 0, -760 }, size = 4 },
    ui.round_button { 'フレンド', name = 'FriendMenu', bind = 'FriendButton', icon = '🤝', size = 112, click = 'OnFriendMenu', anchor = 'top_left', at = { 40, -560 }, active = false },
}

scene('home', node('Home') {
    ui.owned('HomeRootManager', node('HomeRoot') {
        Id = 'root',
        obj('Fsm') {
            Flow = home_flow,
            OnEnterState = listener('OnEnterState'), OnUpdateState = listener('OnUpdateState'), OnLeaveState = listener('OnLeaveState'),
        },
        obj('HomeRootResources') { HudRoot = node_ref('hud'), DemoRoot = node_ref('demo') },
        obj('CommonFsmManager') {},
        friend_button,
    }, { ViewManager = node_ref('HomeViews') }),
    require('home.views'),
    node('HudRoot') { Id = 'hud' },
    node('DemoRoot') { Id = 'demo' },
})

scene('homeinitialize', node('HomeInitialize') { node('HomeInitializeRoot') { obj('HomeInitializeRootManager') {} } })
