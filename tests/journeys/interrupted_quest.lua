-- A quest with a borrowed support is cut off in its second stage, resumed and won. A day later nothing is offered.
local first_start = require('first_start')
local home = require('home')
local player = require('player')
local story = require('story')

local RESUME_OFFER = '中断されたクエスト'

local function stage_number()
    local shown = texts()
    for index, text in ipairs(shown) do
        if text == 'STAGE' then return tonumber(shown[index + 1]) end
    end
end

home.reach()
story.open_map()
player.press('Quest')
player.wait_button('出撃')
tap(540, 960)
player.press('交代する')
player.wait_button('助っ人を外す')
player.wait(1)
assert(not player.find_button('ソフィ Lv 1'), 'the support has not taken the last place')
player.photo('support_chosen')
player.press('出撃')
player.wait_scene('battle')
story.switch_to_auto()
player.wait_until('the second stage', function() return stage_number() == 2 end, 300)
player.wait(8)
player.photo('support_fights')

restart()
first_start.reach_download()
home.dismiss_until('はい')
assert(player.sees(RESUME_OFFER))
player.photo('resume_offer')
player.press('はい')
player.wait_scene('battle')
player.wait_until('the second stage again', function() return stage_number() == 2 end)
player.wait(6)
player.photo('resumed')
story.fight()
story.await_list()
assert(player.sees('CLEAR'))

story.start_newest()
story.switch_to_auto()
player.wait(10)
pass_time(24 * 3600)
restart()
home.reach()
assert(not player.sees(RESUME_OFFER))
player.expect_no_warnings()
