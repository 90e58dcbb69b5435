-- The tour of every menu, opened by taps from where the game opens it, and left twice: once by its own way back (a
-- back button, a close button, or for a tab of the dock the dock's home button) and once by the back key. Each time
-- the screen it was opened from must be back in reach, and the menu gone. The home screen and each menu must keep the
-- buttons in reach inside their windows and clear of each other.
local home = require('home')
local player = require('player')
local tour = {}

-- The first visit to some menus opens a page of help over them, closed by this button.
local FIRST_HELP = 'とじる'
local HOME_TOP = 'OnSubMenu'
local SUB_MENU = '引き継ぎ'
local PARTY_TOP = 'PartyEdit'
local QUEST_TOP = 'Arena'
local MULTI_TOP = 'SuddenMulti'
local GACHA_TOP = 'GachaNotice'

-- The home banner of the VIP course, which the layout leaves unnamed.
local function vip_banner()
    player.wait_button('Button')
    tap(760, 510)
end

-- open: the taps from the home screen (a function taps what has no name); shown: a button or text that only the open
-- menu shows; leave: its own way back; from: what the screen that opened it shows again; framed: the menu stands in a
-- framed window, which its buttons must report, or the check that holds them inside it would hold nothing.
local MENUS = {
    { 'sub menu', open = { HOME_TOP }, shown = SUB_MENU, leave = 'Close', from = HOME_TOP, framed = true },
    { 'party', open = { 'OnParty' }, shown = PARTY_TOP, leave = 'OnHome', from = HOME_TOP },
    { 'party editor', open = { 'OnParty', PARTY_TOP }, shown = 'EditOk', leave = 'EditBack', from = PARTY_TOP },
    { 'characters', open = { 'OnParty', 'CharacterList' }, shown = 'ListSort', leave = 'ListBack', from = PARTY_TOP },
    { 'character detail', open = { 'OnParty', 'CharacterDetail' }, shown = 'OnDetailLuckUp', leave = 'DetailBack', from = PARTY_TOP },
    { 'growth: luck', open = { 'OnParty', 'CharacterDetail', 'OnDetailLuckUp' }, shown = 'LuckMenuBack', leave = 'LuckMenuBack', from = 'OnDetailLuckUp' },
    { 'growth: board', open = { 'OnParty', 'CharacterDetail', 'OnDetailSphereBord' }, shown = 'SphereBack', leave = 'SphereBack', from = 'OnDetailSphereBord' },
    { 'equipment', open = { 'OnParty', 'PartyEquip' }, shown = 'お守り1', leave = 'Back', from = PARTY_TOP },
    { 'smith', open = { 'OnParty', 'PartySmith' }, shown = 'OnSmithSell', leave = 'SmithBack', from = PARTY_TOP },
    { 'smith sale', open = { 'OnParty', 'PartySmith', 'OnSmithSell' }, shown = 'SmithSellBack', leave = 'SmithSellBack', from = 'OnSmithSell' },
    { 'items', open = { 'OnItem' }, shown = 'UnLockButton', leave = 'Back', from = HOME_TOP },
    { 'exchange', open = { 'OnChangeShop' }, shown = 'ChangeItemFilter', leave = 'ChangeItemClose', from = HOME_TOP },
    { 'gacha', open = { 'OnGacha' }, shown = GACHA_TOP, leave = 'OnHome', from = HOME_TOP },
    { 'gacha shop', open = { 'OnGacha', 'Tab1' }, shown = 'Tab0', leave = 'OnHome', from = HOME_TOP },
    { 'store', open = { 'BuySapphire' }, shown = 'Buy', leave = 'とじる', from = HOME_TOP, framed = true },
    { 'store from the gacha', open = { 'OnGacha', 'GachaBuySapphire' }, shown = 'Buy', leave = 'とじる', from = GACHA_TOP, framed = true },
    { 'VIP course', open = { vip_banner }, shown = 'Quorvel 30日コースとは？', leave = 'とじる', from = HOME_TOP, framed = true },
    { 'presents', open = { 'OnPresent' }, shown = 'ReceiveAll', leave = 'Back', from = HOME_TOP, framed = true },
    { 'missions', open = { 'OnMission' }, shown = 'DailyTab', leave = 'Back', from = HOME_TOP, framed = true },
    { 'friends', open = { 'FriendMenu' }, shown = 'SearchId', leave = 'Back', from = HOME_TOP, framed = true },
    { 'friends from the sub menu', open = { HOME_TOP, 'フレンド' }, shown = 'SearchId', leave = 'Back', from = SUB_MENU, framed = true },
    { 'news', open = { HOME_TOP, 'お知らせ' }, shown = '冒険者のみなさんへのお知らせです。', leave = 'Close', from = SUB_MENU, framed = true },
    { 'player', open = { HOME_TOP, 'プレイヤー' }, shown = 'Rename', leave = 'Back', from = SUB_MENU, framed = true },
    { 'book', open = { HOME_TOP, '図鑑' }, shown = 'BookMonsters', leave = 'Back', from = SUB_MENU, framed = true },
    { 'settings', open = { HOME_TOP, '設定' }, shown = 'SoundReset', leave = 'Back', from = SUB_MENU, framed = true },
    { 'migration', open = { HOME_TOP, SUB_MENU }, shown = 'PublishRegist', leave = 'Close', from = SUB_MENU, framed = true },
    { 'help', open = { HOME_TOP, 'サポート' }, shown = 'お問い合わせ', leave = 'Back', from = SUB_MENU, framed = true },
    { 'support', open = { HOME_TOP, 'サポート', 'お問い合わせ' }, shown = 'GameTrouble', leave = 'Close', from = 'お問い合わせ', framed = true },
    { 'hints', open = { HOME_TOP, 'ヒント' }, shown = 'Back', leave = 'Back', from = SUB_MENU, framed = true },
    { 'quests', open = { 'OnQuest' }, shown = QUEST_TOP, leave = 'OnHome', from = HOME_TOP },
    { 'events', open = { 'OnQuest', 'Event' }, shown = 'Banner', leave = 'Back', from = QUEST_TOP },
    { 'arena banner', open = { 'OnQuest', QUEST_TOP }, shown = 'Banner', leave = 'Back', from = QUEST_TOP },
    { 'arena', open = { 'OnQuest', QUEST_TOP, 'Banner' }, shown = 'ChallengeButton', leave = 'Back', from = 'Banner' },
    { 'multiplayer lobby', open = { 'OnMultiQuest' }, shown = MULTI_TOP, leave = 'OnHome', from = HOME_TOP },
    { 'room joining', open = { 'OnMultiQuest', '部屋に参加する' }, shown = '部屋番号で参加', leave = 'Back', from = MULTI_TOP },
    { 'room quests', open = { 'OnMultiQuest', '部屋を作る' }, shown = 'Banner', leave = 'Back', from = MULTI_TOP },
    { 'room', open = { 'OnMultiQuest', '部屋を作る', 'Banner', 'Quest', '番号で募集' }, shown = '退出', leave = '退出', from = MULTI_TOP },
}

local function first_help()
    for _, button in ipairs(buttons()) do
        if (button.name == 'TutorialClose' or button.name == 'Button') and button.text == FIRST_HELP then return button end
    end
end

local function shows(piece) return player.find_button(piece) or player.sees(piece) end

-- Back to the bare home screen, from wherever a menu left the player.
local function go_home()
    player.wait_until('the home screen', function()
        if player.find_button(HOME_TOP) then return true end
        for _, way in ipairs({ 'Close', 'OnHome' }) do
            local button = player.find_button(way)
            if button then
                tap(button.x, button.y)
                player.wait(1)
                return false
            end
        end
        back()
        player.wait(1)
    end)
    home.dismiss_until('クエスト')
end

local function open(menu, hooks)
    for index, step in ipairs(menu.open) do
        if index == #menu.open and hooks.opening then hooks.opening(menu) end
        if type(step) == 'function' then step() else player.press(step) end
        player.wait(0.5)
    end
    local how = player.wait_until(menu[1] .. ' open', function()
        local help = menu.leave ~= FIRST_HELP and first_help()
        if help then
            tap(help.x, help.y)
            player.wait(1)
            return false
        end
        if shows(menu.shown) then return 'open' end
        return hooks.open_otherwise and hooks.open_otherwise(menu)
    end)
    player.wait(1)
    return how
end

local function expect_left(menu, how, hooks)
    local function is_left() return player.find_button(menu.from) and not shows(menu.shown) end
    local check = is_left
    if not pcall(player.wait_until, menu[1] .. ' left by ' .. how, is_left, 10) and hooks.left_otherwise then
        check = function() return not shows(menu.shown) and hooks.left_otherwise(menu) end
    end
    player.wait(1)
    assert(check(), ('%s came back after being left by %s\n%s'):format(menu[1], how, player.describe_screen()))
end

-- From the home screen, every menu in turn, opened and left each way; `hooks.opening(menu)` runs before the last tap
-- that opens it, and `hooks.opened(menu)` once the menu shows; `hooks.open_otherwise(menu)` tells a menu open without
-- what it shows ('open') or one that the game declined to open, with the player back where they were ('declined'),
-- and `hooks.left_otherwise(menu)` a menu left for a screen other than the one it was opened from.
function tour.run(hooks)
    hooks = hooks or {}
    local function enter(menu)
        local how = open(menu, hooks)
        if hooks.opened then hooks.opened(menu) end
        return how == 'open'
    end
    player.expect_tidy_layout('the home screen')
    for _, menu in ipairs(MENUS) do
        if enter(menu) then
            player.expect_tidy_layout(menu[1], menu.framed)
            player.photo('menu_' .. menu[1]:gsub('%W', '_'))
            player.press(menu.leave)
            expect_left(menu, menu.leave, hooks)
        end
        go_home()

        if enter(menu) then
            back()
            expect_left(menu, 'the back key', hooks)
        end
        go_home()
    end
end

tour.MENUS = MENUS
return tour
