-- The road through a story quest: from the map to the battle, and through the results back to the map.
local player = require('player')
local story = {}

-- The camera keeps the leader, who stands on the current area, just under the middle of the screen.
local CURRENT_AREA = { 540, 1080 }
local PASSING_BUTTONS = { 'SkipConversation', 'Message', 'ResultOk', 'ResultTap', 'TakeReward', 'いいえ', 'OK', 'とじる', 'あとで' }

-- The number of the stage being fought, as the battle shows it.
function story.stage_number()
    local shown = texts()
    for index, text in ipairs(shown) do
        if text == 'STAGE' then return tonumber(shown[index + 1]) end
    end
end

-- The points that a raid's or a ranking quest's battle shows it has earned so far, if it shows them.
function story.battle_points()
    local shown = texts()
    for index, text in ipairs(shown) do
        if text == 'ポイント' then return tonumber(((shown[index + 1] or ''):gsub(',', '')), 10) end
    end
end

-- Presses one button that only leads on, and says whether there was one.
-- What the follow offer after a battle answers, on a dialog whose only button is はい; elsewhere はい may start or
-- spend something, and is left alone.
local FOLLOW_OUTCOMES = { 'フォローしました。', 'フォローできませんでした。', '相手のフォロワー数がいっぱいです' }

function story.pass_on()
    for _, name in ipairs(PASSING_BUTTONS) do
        local button = player.find_button(name)
        if button then
            tap(button.x, button.y)
            return true
        end
    end
    for _, outcome in ipairs(FOLLOW_OUTCOMES) do
        local button = player.sees(outcome) and player.find_button('はい')
        if button then
            tap(button.x, button.y)
            return true
        end
    end
end

-- Leads on until the button has been in reach, undisturbed, for that long.
function story.settle_on(label, seconds)
    local calm_since
    player.wait_until('an undisturbed ' .. label, function()
        calm_since = not story.pass_on() and player.find_button(label) and (calm_since or now()) or nil
        frames(5)
        return calm_since and now() - calm_since > seconds
    end, 120)
end

-- From the home screen. With a shift, the map is first dragged that far down the screen, and the current area is
-- looked for where it has gone.
function story.open_map(shift)
    player.press('クエスト')
    player.press('Quest')
    player.wait_button('Worlds')
    player.wait(2)
    local x, y = table.unpack(CURRENT_AREA)
    if shift then
        drag(x, y - shift, x, y, 20)
        player.wait(1)
        tap(x, y)
        player.wait(1)
        assert(not player.find_button('Quest'), 'the map did not follow the finger')
        y = y + shift
    end
    tap(x, y)
end

-- With an area's list open: starts its newest quest, and returns the quest's caption.
function story.start_newest()
    local row = player.wait_button('Quest')
    tap(row.x, row.y)
    player.press('出撃')
    player.wait_scene('battle')
    return row.text
end

-- Leaves the flicks to the auto battle.
-- A tap whose release falls on something that has come over the button meanwhile switches nothing, and in a shared
-- battle without a turn time a device that nobody plays holds every device for ever: so the battle is asked whether
-- it plays itself, and the button is pressed again while it does not.
function story.switch_to_auto()
    story.settle_on('AutoBattle', 8)
    player.press('AutoBattle')
    player.wait_until('the battle to play itself', function()
        local state = battle()
        if not state or state:find(', auto on', 1, true) then return true end
        frames(15)
        if (battle() or ''):find(', auto off', 1, true) then player.press('AutoBattle') end
    end)
end

-- Reads on through the battle's windows and its results until the battle is left, and waits for the home screen, for
-- `seconds` at the most (1200 unless given). `look`, if given, runs at every look first; while it answers true, nothing
-- is passed on, so that what it watches stays on show.
function story.home_from_battle(look, seconds)
    player.wait_until('the way home', function()
        if look and look() then return false end
        story.pass_on()
        frames(10)
        return scene() ~= 'battle'
    end, seconds or 1200)
    player.wait_scene('home')
end

-- Plays the battle out, and reads through the results. `on_results`, if given, runs once they have begun.
function story.fight(on_results)
    story.switch_to_auto()
    if on_results then
        player.wait_button('ResultTap', 1200)
        on_results()
    end
    story.home_from_battle()
end

-- The event banners in view, from the top, each with where its top edge stands even when the list's edge hides part
-- of it. A banner cut by the top edge keeps its true bottom, so its top is found from a whole banner's height.
local function banners_in_view()
    local shown = boxes('Banner')
    table.sort(shown, function(a, b) return a.top < b.top end)
    local height = 0
    for _, box in ipairs(shown) do height = math.max(height, box.bottom - box.top) end
    local tops = {}
    for index, box in ipairs(shown) do
        local cut = index == 1 and #shown > 1 and box.bottom - box.top < height - 1
        tops[index] = cut and box.bottom - height or box.top
    end
    return tops, height
end

-- Drags the list by that much and holds the finger still before letting go, so that it does not glide on.
local function nudge_list(x, y, rise)
    touch_down(x, y)
    for step = 1, 10 do touch_move(x, y - rise * step / 10) end
    frames(20)
    touch_up(x, y - rise)
    player.wait(0.5)
end

-- With the event list open: presses the banner of the event world of that number. The running raids and ranking
-- events come first, as many as the server holds, so the banner may lie below the part of the list in view: the list
-- is brought to its top, then moved up a little at a time, each banner's place in the list followed as it goes.
function story.press_event_banner(number)
    local limited = 0
    for _, path in ipairs({ '/api/raid/world_list', '/api/vsraid/world_list', '/api/defence_raid/world_list' }) do
        limited = limited + select(2, post(path, '{}'):gsub('"quest_closed_at"', ''))
    end
    local wanted = limited + number
    local x = player.wait_button('Banner').x
    local tops, height = banners_in_view()
    assert(#tops > 1, 'the event list shows a single banner')
    local pitch = tops[2] - tops[1]
    local middle = (tops[1] + tops[#tops] + height) / 2

    local first
    repeat
        first = tops[1]
        nudge_list(x, middle, -3 * pitch)
        tops = banners_in_view()
    until math.abs(tops[1] - first) < 1

    -- The place in the list of the highest banner in view; each move is kept under half a banner's pitch, so a banner
    -- can only have risen a little from where it was.
    local place = 1
    -- Enough short moves for the end of a list of some two dozen banners.
    for _ = 1, 100 do
        -- A banner with another below it is wholly in view.
        if wanted < place + #tops - 1 then break end
        local before = tops
        nudge_list(x, middle, pitch / 3)
        tops = banners_in_view()
        if math.abs(tops[1] - before[1]) < 1 then break end
        for index, top in ipairs(before) do
            if top >= tops[1] - 1 then
                place = place + index - 1
                break
            end
        end
        if before[#before] < tops[1] - 1 then error('the event list moved further than it was dragged') end
    end
    local index = wanted - place + 1
    assert(tops[index], ('the event list holds no banner %d after %d limited events'):format(number, limited))
    tap(x, tops[index] + height / 2)
end

-- With the event list open: opens the event world whose quest list begins with a quest of that name, trying each banner
-- in turn, and answers whether one does.
function story.open_event_beginning_with(name)
    for number = 1, 24 do
        story.press_event_banner(number)
        local first = player.wait_button('Quest')
        player.wait(1)
        if first.text:find(name, 1, true) then return true end
        back()
        player.wait(1)
    end
    return false
end

-- From the home screen: opens the event whose quest list begins with the first of `quests`, and waits until the first
-- `shown` of them are on show (all unless given). `title` names the event in the failure.
function story.open_event_of(title, quests, shown)
    require('home').reach()
    player.press('クエスト')
    player.press('Event')
    assert(story.open_event_beginning_with(quests[1]), 'no event lists the quests of ' .. title)
    for index = 1, shown or #quests do player.wait_text(quests[index]) end
end

-- The row of the list of quests on show whose text holds that name.
function story.quest_named(name)
    for _, button in ipairs(buttons()) do
        if button.name == 'Quest' and button.text:find(name, 1, true) then return button end
    end
end

-- Waits out the fanfares on the map until a list of quests stays open.
function story.await_list()
    story.settle_on('Quest', 4)
end

-- The server's count of the quests that the player has cleared.
local function clears_stored() return tonumber(stored():match('"quest_clears":(%d+)')) end

-- Plays the battle that has begun on auto until the way home, and gives up when the continue is offered. Ten seconds
-- in, the photo `photo .. '_battle'` is taken, and on giving up `photo .. '_lost'`. `look`, if given, runs at every
-- look at the battle. Answers 'lost' when it gave up, 'won' when the results were shown, and nil for neither.
function story.play_out(photo, look)
    look = look or function() end
    story.switch_to_auto()
    local deadline = now() + 10
    while now() < deadline do
        look()
        frames(1)
    end
    player.photo(photo .. '_battle')
    local outcome
    story.home_from_battle(function()
        look()
        if player.find_button('あきらめる') then
            outcome = 'lost'
            player.photo(photo .. '_lost')
            player.press('あきらめる')
            player.press('はい')
        elseif player.find_button('ResultTap') then
            outcome = outcome or 'won'
        end
    end, 1500)
    return outcome
end

-- Plays the battle that has begun as `story.play_out` does. Answers 'won' or 'lost', once the server agrees: one more
-- quest cleared when won, and none when lost. Each model that took a turn or was busy (such as "em018_05") is noted
-- in `seen`; `look`, if given, is called on every frame as well.
function story.fight_to_the_end(photo, seen, look)
    local clears = clears_stored()
    local outcome = story.play_out(photo, function()
        local state = battle()
        for model in (state or ''):gmatch('(%w+_%w+)%(Clone%)') do seen[model] = true end
        if look then look(state) end
    end)
    assert(outcome, 'the battle ended in neither results nor a loss')
    local clears_after = clears_stored()
    local cleared = outcome == 'won' and 1 or 0
    assert(clears_after == clears + cleared,
        ('the battle was %s, but the server counts %d clears, then %d'):format(outcome, clears, clears_after))
    return outcome
end

-- Whether a model of the family (such as "em018") is among those seen.
function story.has_seen(seen, family)
    for model in pairs(seen) do
        if model:find(family .. '_', 1, true) == 1 then return true end
    end
    return false
end

-- From the home screen: opens the event whose quest list begins with the first of `quests`, waits for its first four
-- and fights the first on auto, with the party trained as a player brings it to the events, so that on any seed it
-- reaches the event's boss, of the family `foe` (such as "em022"), and beats it; the server must count the clear. The
-- photos take the name `photo`; `title` names the event in the failure. With `boss_stage_later`, the boss waits on a
-- later stage, and the change to the next stage is followed frame by frame for the loading sign.
function story.fight_event_boss(photo, title, quests, foe, boss_stage_later)
    local home = require('home')
    home.reach()
    require('training').train_party()
    restart()
    -- The list shows its first rows; the rest are further down.
    story.open_event_of(title, quests, 4)
    player.photo(photo)
    local row = story.quest_named(quests[1])
    tap(row.x, row.y)
    player.press('出撃')
    player.wait_scene('battle')
    if boss_stage_later then
        story.switch_to_auto()
        require('loading').stage_change(title .. "'s change of stage")
    end
    local seen, gauge_shown = {}, false
    local outcome = story.fight_to_the_end(photo, seen, function(state)
        -- The boss's own gauge stands at the top while the boss is on the field.
        if not gauge_shown and (state or ''):find(foe .. '_', 1, true) and #boxes('StrB') > 0 then
            gauge_shown = true
        end
    end)
    assert(story.has_seen(seen, foe), ('%s sent no %s: %s'):format(title, foe, table.concat(story.names(seen), ', ')))
    assert(gauge_shown, ('%s showed no BOSS gauge over its %s'):format(title, foe))
    assert(outcome == 'won', 'a trained party lost at ' .. title)
    player.expect_no_warnings()
end

-- The names of a set, in order.
function story.names(set)
    local names = {}
    for name in pairs(set) do names[#names + 1] = name end
    table.sort(names)
    return names
end

-- What leads on from a window over the map: the offer of a cut-off quest is taken, anything else closed.
local MAP_DISMISSING_BUTTONS = { 'TakeReward', 'SkipConversation', 'OK', 'とじる', 'Close' }

local function leading_on()
    if player.sees('中断されたクエスト') then return player.find_button('はい') end
    for _, name in ipairs(MAP_DISMISSING_BUTTONS) do
        local button = player.find_button(name)
        if button then return button end
    end
end

-- The map's list of quests, opened again if a lost connection closed it or kept the tap from it. The quest menu may
-- come back with the list already open. The camera keeps the leader just under the middle of the screen, but not past
-- the map's edges: at the first and last areas of a world the leader stands higher or lower, so the taps look for the
-- area a little above and below in turn.
local CURRENT_AREA_YS = { CURRENT_AREA[2], 940, 1220 }
local REOPEN_SECONDS = 4
local reopen_tries = 0

-- A row of the list of quests on show: each gives its difficulty.
function story.quest_row() return story.quest_named('難易度') end

local function reopen_list()
    local closed_since
    player.wait_until('a list of quests', function()
        if story.quest_row() then return true end
        local dismissing = leading_on()
        if dismissing then
            tap(dismissing.x, dismissing.y)
            return false
        end
        local story_tab = not player.find_button('Worlds') and player.find_button('Quest')
        if story_tab then tap(story_tab.x, story_tab.y) end
        closed_since = player.find_button('Worlds') and (closed_since or now()) or nil
        if closed_since and now() - closed_since > REOPEN_SECONDS then
            tap(CURRENT_AREA[1], CURRENT_AREA_YS[reopen_tries % #CURRENT_AREA_YS + 1])
            reopen_tries = reopen_tries + 1
            closed_since = nil
        end
        frames(5)
    end, 120)
    story.await_list()
end

-- Whether the open list has a quest not yet cleared.
function story.lists_a_new_quest()
    for _, text in ipairs(texts()) do
        if text == 'NEW' then return true end
    end
    return false
end

local function newest_world_icon()
    local newest, highest
    for _, button in ipairs(buttons()) do
        local number = tonumber(button.name:match('^World(%d+)$') or '')
        if number and (not highest or number > highest) then newest, highest = button, number end
    end
    return newest
end

local function go_to_newest_world()
    player.press('Close')
    player.press('Worlds')
    local icon = player.wait_until('the world window', newest_world_icon)
    tap(icon.x, icon.y)
    reopen_list()
end

-- From the quest menu: the list of the current area. A game stopped between a world's last win and the move to the
-- next world leaves the map on the world just finished, whose newest area lists only cleared quests; then the newest
-- world of the course is chosen from the world window, once, rather than a cleared quest played again.
function story.await_newest_list()
    reopen_list()
    if not story.lists_a_new_quest() then go_to_newest_world() end
end

return story
