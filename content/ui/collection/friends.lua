-- The friend menu: the followed players, the recommended or found ones, and the search by player id.
local ui = require('ui.kit')
local cards = require('ui.cards')
local theme = ui.theme

local function player_list(p)
    local list = ui.recycled {
        bind = { p.scroll, p.controller, p.list }, count = 6,
        cell = ui.group { anchor = 'top', size = { 960, 242 }, cards.player {} },
    }
    attach(list, obj('PlayerList') { FriendMenuInfiniteScroll = ui.ref(list) }, obj(p.class) { playerList = ui.ref(list) })
    return ui.scroll { bind = 'ScrollRect[]', content = list, inset = { 10, 0 } }
end

local TABS = { anchor = 'top', at = { 0, -110 }, size = { 960, 104 }, spacing = 24 }

local function tab_mark(chosen, bind, shown)
    return ui.group { bind = bind, active = shown, size = { 960, 104 }, anchor = 'top', at = TABS.at, ui.tab_mark(merge(TABS, { at = { 0, 0 }, chosen = chosen, cells = { { 300 }, { 300 }, { 300 } } })) }
end

-- One of the two views: its list, the text for an empty one, its action with the greyed form beside it, and the
-- mark under its tab. The recommendation view also shows what a search found, and then marks the search's tab.
local function view(p)
    return ui.group {
        bind = p.bind, active = false,
        tab_mark(p.tab, p.mark),
        p.search_mark and tab_mark(3, p.search_mark, false) or false,
        ui.inset { inset = { 30, 300, 30, 200 }, p.list, ui.text { p.empty, bind = p.empty_bind, color = theme.mist, active = false, size = { 800, 80 } } },
        ui.button { p.action, bind = p.button, name = p.name, click = p.click, style = 'primary', anchor = 'bottom_right', at = { -40, 48 }, size = { 420, 116 }, active = false },
        ui.button { p.action, bind = p.grey, name = p.name, click = p.click, style = 'quiet', anchor = 'bottom_right', at = { -40, 48 }, size = { 420, 116 } },
    }
end

local follow_view = view {
    bind = 'FollowObject', tab = 1, empty = 'フォローしているプレイヤーはいません', empty_bind = 'NotFollowText',
    action = 'フォローを外す', name = 'Unfollow', click = 'OnListRemoveFollow', button = 'RemoveFollowButton', grey = 'GrayoutRemoveFollowButton',
    list = player_list { scroll = 'FriendFollowInfiniteScroll', controller = 'FriendMenuFollowLimited', list = 'FollowList', class = 'FriendMenuFollowControllerLimited' },
}

local recommend_view = view {
    bind = 'RecommendObject', tab = 2, mark = 'RecommendTabMark', search_mark = 'SearchTabMark', empty = 'おすすめのプレイヤーはいません', empty_bind = 'NotRecommendText',
    action = 'フォローする', name = 'Follow', click = 'OnListAddFollow', button = 'RecommendAddButton', grey = 'GrayoutRecommendAddButton',
    list = player_list { scroll = 'FriendRecommendInfiniteScroll', controller = 'FriendMenuRecommendLimited', list = 'RecommendList', class = 'FriendMenuRecommendControllerLimited' },
}

local lists = ui.canvas {
    style = 'popup',
    ui.window {
        title = 'フレンド', size = { 1040, 1720 },
        ui.row(merge(TABS, {
            ui.button { 'フォロー', name = 'FollowTab', click = 'OnTopFollow', size = { 300, 104 } },
            ui.button { 'おすすめ', name = 'RecommendTab', click = 'OnTopSearch', size = { 300, 104 } },
            ui.button { 'ID検索', name = 'SearchId', icon = '🔍', click = 'OnSearchId', size = { 300, 104 } },
        })),
        ui.row {
            anchor = 'top', at = { 0, -224 }, size = { 960, 64 }, spacing = 12,
            ui.text { 'フォロー数', color = theme.mist, align = 'right', size = { 220, 60 } },
            ui.number { bind = 'FollowCount', align = 'right', size = { 100, 60 } },
            ui.text { '/ 99', color = theme.mist, align = 'left', size = { 120, 60 } },
        },
        follow_view,
        recommend_view,
        ui.back_button { click = 'OnTopBack', anchor = 'bottom_left', at = { 40, 50 }, size = 112 },
    },
}

local input_window = ui.canvas {
    style = 'popup',
    ui.dim {},
    ui.window {
        title = 'ID検索', size = { 900, 0 }, padding = { 56, 120, 56, 56 }, spacing = 28, close = 'OnInputIdBack',
        ui.row {
            size = { 780, 60 }, spacing = 16,
            ui.text { 'あなたのプレイヤーID', color = theme.mist, align = 'right', size = { 400, 60 } },
            ui.number { bind = 'InputIdShortId', align = 'left', size = { 360, 60 } },
        },
        ui.input { bind = 'InputIdInput', name = 'SearchInput', placeholder = 'プレイヤーIDを入力', CharacterLimit = 19, size = { 780, 112 } },
        ui.button { '検索', name = 'Search', click = 'OnInputIdSearch', style = 'primary' },
    },
}

template('hud/prefab/friend_menu_root.prefab', ui.menu('FriendMenu') {
    order = theme.order.popup + 10,
    ui.canvas { ui.dim {} }, lists, input_window,
})
