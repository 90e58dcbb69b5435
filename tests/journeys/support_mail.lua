-- The support mail from the help menu, with the player's id, left by its close button and by the back key; then a
-- banned account meets the support notice at the title: it cannot be closed, its button leads to the three kinds of
-- inquiry, and each opens a mailto link whose subject and body are escaped inside their parameters.
local first_start = require('first_start')
local home = require('home')
local player = require('player')

local ADDRESS = 'mailto:support@vantorin.example?subject='

-- The help menu stays open under the support page.
local function open_support()
    if not player.find_button('お問い合わせ') then
        if not player.find_button('サポート') then player.press('OnSubMenu') end
        player.press('サポート')
    end
    player.press('お問い合わせ')
    player.wait_button('Opinion')
    player.wait(0.5)
end

local function leave_support(by_key)
    if by_key then back() else player.press('Close') end
    player.wait_until('the support page to close', function() return not player.find_button('Opinion') end)
    player.wait_button('お問い合わせ')
    player.wait(0.5)
end

faulty_link()
home.reach()
local short_id = post('/api/player/real_time_info', '{}'):match('"short_id":(%d+)')
open_support()
player.photo('support_from_help')
assert(player.sees('ユーザーID【' .. short_id .. '】'), 'the page does not show the player\'s id')
player.press('GameTrouble')
assert(opened_url():find(short_id, 1, true), 'the mail does not carry the player\'s id')
leave_support(false)
open_support()
leave_support(true)

fault('/api/player/signin', 'banned')
restart()
first_start.reach_title()
player.press('Start')
player.wait_text('このアカウントは利用を停止されています。')
player.wait(0.5)
player.photo('support_ban')
back()
player.wait(0.5)
assert(player.sees('このアカウントは利用を停止されています。'), 'the back key closed the ban notice')

player.press('ToSupport')
player.wait_button('Opinion')
player.wait(0.5)
player.photo('support_page')
assert(not player.find_button('Close'), 'a banned player may not leave the support page')
assert(player.sees('ユーザーID【123456789】'), 'the page does not show the banned id')

for _, kind in ipairs({ 'Opinion', 'GameTrouble', 'PaymentTrouble' }) do
    player.press(kind)
    local link = opened_url()
    assert(link:sub(1, #ADDRESS) == ADDRESS, kind .. ' opened ' .. link)
    local subject, body = link:match('%?subject=([^&]*)&body=([^&]*)$')
    assert(subject and body, kind .. ': the link has other parameters than its subject and body')
    assert(not body:find('[^%w%%%-%._~]'), kind .. ': the body holds an unescaped character')
    assert(body:find('123456789', 1, true), kind .. ': the mail does not carry the id')
end
back()
player.wait(0.5)
assert(player.find_button('Opinion'), 'the back key closed the support page of a banned player')
player.expect_no_warnings('Packet /api/player/signin is failed')
