-- The help and hint pages of the home's sub menu. A first visit's help shows once and is then listed among the
-- guides to read again; a hint banner asks before it leaves the game, then shows its page. Each page is left by its
-- back button and by the back key.
local home = require('home')
local player = require('player')

local PARTY_HELP = 'パーティ'
local ALWAYS_LISTED = 'バトルのきほん'
local LEAVING_GAME = 'ここから先は外部に接続します'

local function open_sub_menu()
    if not player.find_button('サポート') then player.press('OnSubMenu') end
    player.wait_button('サポート')
end

local function open_help()
    open_sub_menu()
    player.press('サポート')
    player.wait_text('ヘルプ')
    player.wait_button('チュートリアル')
end

-- Back to the sub menu, the page gone.
local function leave(title, by_key)
    if by_key then back() else player.press('Back') end
    player.wait_until(title .. ' to close', function() return not player.find_button('Back') end)
    player.wait_button('サポート')
end

local function open_guides()
    player.press('チュートリアル')
    player.wait_until('the guide list', function() return player.find_button(ALWAYS_LISTED) end)
    player.wait(0.5)
end

home.reach()

-- Before the party screen was visited, only the guide that is always open is listed.
open_help()
player.wait(0.5)
player.photo('help_menu')
open_guides()
assert(not player.find_button(PARTY_HELP), 'the party guide is listed before it was shown')
back()
player.wait_until('the guide list to close', function() return not player.find_button(ALWAYS_LISTED) end)
player.wait(0.5)
assert(player.find_button('チュートリアル'), 'the help menu closed with the guide list')
leave('ヘルプ', true)
player.press('Close')

-- The first visit to the party screen shows its help, and the second does not.
player.press('OnParty')
player.wait_text(PARTY_HELP)
player.wait_button('とじる')
player.press('とじる')
player.wait_button('PartyEdit')
player.press('OnHome')
home.dismiss_until('クエスト')
player.press('OnParty')
player.wait_button('PartyEdit')
player.wait(2)
assert(not player.find_button('とじる'), 'the party help came back on the second visit')
player.press('OnHome')
home.dismiss_until('クエスト')

-- Now it is listed, in order after the first, and opens its own page over the list.
open_help()
open_guides()
local first, party = player.find_button(ALWAYS_LISTED), player.find_button(PARTY_HELP)
assert(party, 'the party guide is not listed after it was shown')
assert(first.y < party.y, 'the guides are not in order')
player.photo('tutorial_list')
tap(party.x, party.y)
player.wait_button('とじる')
player.wait(0.5)
player.photo('tutorial_list_page')
player.press('とじる')
player.wait_until('the page to close', function() return not player.find_button('とじる') end)
player.wait(0.5)
assert(player.find_button(PARTY_HELP), 'the guide list closed with its page')
player.press('Back')
player.wait_until('the guide list to close', function() return not player.find_button(PARTY_HELP) end)

-- A page of the game's own opens inside it.
player.press('ゲームの遊び方')
player.wait_text('画面をはじくと')
back()
player.wait_until('the page to close', function() return not player.sees('画面をはじくと') end)
-- The stamina page tells this game's rules: the story spends none.
player.press('スタミナと回復')
player.wait_text('ストーリーのクエストはスタミナを使いません')
player.photo('help_stamina')
back()
player.wait_until('the page to close', function() return not player.sees('スタミナを使いません') end)
-- The questions ask before leaving the game, and then show as the game's own pages do.
player.press('よくある質問')
player.wait_text(LEAVING_GAME)
player.press('はい')
player.wait_text('引き継ぎコード')
back()
player.wait_until('the page to close', function() return not player.sees('引き継ぎコード') end)
leave('ヘルプ', false)

-- The hints: a banner asks before leaving the game, and declining leaves the hints as they were.
player.press('ヒント')
player.wait_text('ヒント')
local banner = player.wait_until('a hint banner', function()
    for _, button in ipairs(buttons()) do
        if button.name == 'Button' then return button end
    end
end)
player.wait(0.5)
player.photo('hint_menu')
tap(banner.x, banner.y)
player.wait_text(LEAVING_GAME)
player.photo('hint_leaving')
player.press('いいえ')
player.wait_until('the question to close', function() return not player.sees(LEAVING_GAME) end)
player.wait(0.5)
assert(player.find_button('Back'), 'the hints closed with the question')
-- Agreeing shows the hint's page, and closing it leaves the hints as they were.
tap(banner.x, banner.y)
player.wait_text(LEAVING_GAME)
player.press('はい')
player.wait_text('水は火に強く')
player.wait(0.5)
player.photo('hint_page')
back()
player.wait_until('the page to close', function() return not player.sees('水は火に強く') end)
player.wait(0.5)
assert(player.find_button('Back'), 'the hints closed with their page')
leave('ヒント', true)

-- Opened again, they are the same banners, left by the back button.
player.press('ヒント')
player.wait_button('Back')
leave('ヒント', false)
player.press('Close')
player.wait_button('クエスト')
