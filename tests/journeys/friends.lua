-- The friend menu from the home's sub menu: a search that is not a player id is refused, another player of the
-- server is found by id, followed, shown among the followed, and unfollowed. The menu is left by its back button
-- and by the back key.
local home = require('home')
local player = require('player')

local NOBODY_FOLLOWED = 'フォローしているプレイヤーはいません'

-- The sub menu stays open under the friend menu.
local function open_menu()
    if not player.find_button('プレイヤー') then player.press('OnSubMenu') end
    player.press('フレンド')
    player.wait_text('フォロー数')
    player.wait_button('FollowTab')
end

local function leave_menu(by_key)
    if by_key then back() else player.press('Back') end
    player.wait_until('the friend menu to close', function() return not player.sees('フォロー数') end)
    player.wait_button('フレンド')
end

local function type_search(text)
    player.press('SearchInput')
    erase(30)
    player.press('SearchInput')
    enter(text)
    player.press('Search')
end

local function answer(words, button)
    player.wait_text(words)
    player.press(button)
    player.wait_until('the dialog to close', function() return not player.sees(words) end)
end

home.reach()
local other = post('/api/friend/recommend', '{}')
local other_id = other:match('"player_short_id":(%d+)')
local other_name = other:match('"player_name":"([^"]+)"')
assert(other_id and other_name, 'the server recommends nobody')

open_menu()
player.wait_text(NOBODY_FOLLOWED)
player.wait(1)
player.photo('friends_follow_empty')
player.expect_chosen_tab('FollowTab')

-- Only a decimal player id is sent.
player.press('SearchId')
player.wait_text('あなたのプレイヤーID')
player.wait(0.5)
player.photo('friends_search')
for _, text in ipairs({ '12a', '-5', '99999999999999999999' }) do
    type_search(text)
    answer('探したいプレイヤーIDを入力してください', 'はい')
    assert(player.sees('あなたのプレイヤーID'), 'the search window closed on ' .. text)
end

-- Nobody has this id: the recommendations are shown instead.
type_search('5')
answer('見つかりませんでした。', 'OK')
player.wait_text(other_name)
player.wait_button('RecommendTab')
player.expect_chosen_tab('RecommendTab')

player.press('SearchId')
type_search(other_id)
player.wait_text(other_name)
player.wait(1)
player.photo('friends_found')
-- What a search found is not a recommendation: the search's own tab is the one marked.
player.expect_chosen_tab('SearchId')
local card = player.wait_until('the found card', function()
    for _, button in ipairs(buttons()) do
        if button.name == 'Button' then return button end
    end
end)
tap(card.x, card.y)
player.press('Follow')
answer('フォローしました。', 'はい')
player.wait_button('RecommendTab')
player.expect_chosen_tab('RecommendTab')

player.press('FollowTab')
player.wait_text(other_name)
player.wait_until('the follow count', function() return player.sees('フォロー数') and player.find_button('Unfollow') end)
player.wait(1)
player.photo('friends_followed')
assert(post('/api/friend/list', '{"friend_type":1}'):find(other_name, 1, true), 'the server keeps no follow')
leave_menu(false)

-- Back again, the followed player is unfollowed, and the list shows nobody at once.
open_menu()
player.wait_text(other_name)
card = player.wait_until('the followed card', function()
    for _, button in ipairs(buttons()) do
        if button.name == 'Button' then return button end
    end
end)
tap(card.x, card.y)
player.press('Unfollow')
player.wait_text('フォローから外してよろしいですか？')
player.wait(0.5)
player.photo('friends_unfollow')
player.press('はい')
answer('フォローから外しました。', 'OK')
player.wait_text(NOBODY_FOLLOWED)
assert(not post('/api/friend/list', '{"friend_type":1}'):find(other_name, 1, true), 'the server kept the follow')
leave_menu(true)

-- The home's top screen has a button of its own for the list, which only the top screen shows.
if player.find_button('Close') then player.press('Close') end
player.press('FriendMenu')
player.wait_text('フォロー数')
player.wait_button('FollowTab')
player.wait(0.5)
player.photo('friends_from_home')
player.press('Back')
player.wait_until('the friend menu to close', function() return not player.sees('フォロー数') end)
player.press('クエスト')
player.wait_until('the top screen to be left', function() return not player.find_button('FriendMenu') end)
player.expect_no_warnings()
