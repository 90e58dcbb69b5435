-- The tutorial battle's lessons, as a new player meets them.
local first_start = require('first_start')
local loading = require('loading')
local player = require('player')
local tutorial = {}

-- Flicks up the screen (positive dy) or across it, from the middle of the field or from `y`. A gentle flick is only
-- just fast enough to launch.
function tutorial.flick(dx, dy, gentle, y)
    local length = gentle and 160 or 400
    y = y or 900
    drag(540, y, 540 + length * dx, y - length * dy, 5)
end

-- The field's lowest row, just above its wall: the band of the skill buttons below wants a faster finger.
tutorial.FIELD_BOTTOM = 1490

-- Reads a lesson, given a piece of each of its pages.
function tutorial.listen(name, ...)
    for _, piece in ipairs { ... } do
        player.wait_text(piece, 30)
        player.photo('tutorial_' .. name)
        player.wait_until('the page to turn', function()
            tap(540, 960)
            frames(10)
            return not player.sees(piece)
        end)
    end
    player.wait(1)
    player.photo('tutorial_' .. name .. '_after')
end

-- From a fresh start to the first lesson's arrow.
function tutorial.start()
    first_start.pass_title()
    player.press('SkipButton')
    player.press('StartTutorial')
    -- From the tap until the first page, the loading sign shows over every wait, until the arena is in sight.
    local watch = loading.stage_watch()
    loading.follow('the way into the tutorial', function(shown)
        return loading.shows_any(shown, { 'チュートリアルを遊ぶ' }) or watch.shown(shown)
    end, function() return player.sees('囲まれ') end, watch.step)
    player.wait_scene('tutorial')
    -- A flick over the lines is no tap: the page, once typed out, stays.
    player.wait_text('囲まれ', 30)
    player.wait(2)
    tutorial.flick(0, 1)
    frames(10)
    assert(player.sees('囲まれ'), 'a flick over the first page turned it')
    tutorial.listen('1_opening', '囲まれ', '動かして')
    -- The lesson lets the flick begin anywhere on the field, and no farther: the first flick begins at its bottom.
    tutorial.listen('2_flick', 'フィールドのどこからでも', '打ち返す')
end

-- The mage's lesson: the fire ball is chosen and flicked at the enemy.
function tutorial.cast_fire_ball()
    tutorial.listen('3_magic', 'マナがたまる', 'ファイアボールを選んで')
    player.press('Skill0')
    player.wait(1)
    player.photo('tutorial_3_magic_selected')
    -- The arrow to the enemy near the top, and the finger's stroke along it, stay below the party at the top.
    local party = boxes('Panel1')[1]
    assert(party and boxes('FlickArrow')[1], 'the flick arrow or the party is not shown')
    for _ = 1, 90 do
        for _, name in ipairs { 'FlickArrow', 'Hand' } do
            local shown = boxes(name)[1]
            assert(not shown or shown.top >= party.bottom, name .. ' runs over the party')
        end
        frames(1)
    end
    tutorial.flick(0, 1)
end

-- From the item lessons to name entry.
function tutorial.finish()
    tutorial.listen('4_item', 'アイテムを落とす')
    tutorial.flick(0, 1)
    tutorial.listen('5_apple', 'リンゴが落ちました')
    tutorial.flick(0, 1)
    tutorial.listen('6_clear', 'お肉は', '大きな気配')

    tutorial.listen('7_drake', 'ドレイクだ')
    -- The page about the number over the enemies' heads shows while that number is there to be read: over the drake,
    -- clear of the boss's bar and of the page.
    player.wait_text('頭上の数字', 5)
    player.wait(0.5)
    local counter = boxes('TurnCount')[1]
    assert(counter, "the lesson speaks of the drake's counter, which is not shown")
    assert(counter.left >= 0 and counter.right <= 1080 and counter.top >= 0 and counter.bottom <= 1920, 'the counter is off screen')
    for _, name in ipairs { 'HpGauge', 'HpDamageGauge', 'Window' } do
        assert(#boxes(name) == 0 or not player.overlaps('TurnCount', name), 'the counter lies under ' .. name)
    end
    tutorial.listen('7_counter', '頭上の数字')
    local lessonSeen = false
    player.wait_until('the drake to fall', function()
        -- The drake cannot fall before the lesson on its turn; its gauge shows it alive all that time.
        if not lessonSeen and player.sees('ヒールを使って') then
            lessonSeen = true
            local gauge = boxes('HpGauge')[1]
            assert(gauge and gauge.right - gauge.left >= 20, 'the living drake shows an empty gauge at the lesson on its turn')
            player.photo('tutorial_7_enemy_turn')
        end
        tap(540, 960)
        tutorial.flick(math.sin(now()) / 2, math.cos(now() / 7) > -0.5 and 1 or -1)
        player.wait(0.5)
        return player.sees('わたしたちの勝ち') or player.sees('百人力') or scene() == 'usercreate'
    end, 600)
    assert(lessonSeen, 'the lesson on the drake\'s turn was never shown')
    -- A flick's touch may already have turned the victory's first page.
    if player.sees('わたしたちの勝ち') then tutorial.listen('8_won', 'わたしたちの勝ち', '百人力') end
    if player.sees('百人力') then tutorial.listen('8_won', '百人力') end

    player.wait_until('the tutorial to end', function()
        tap(540, 960)
        frames(10)
        return scene() == 'usercreate'
    end)
end

-- The longest chain of smashes that the screen shows now: 1 for "SMASH!", 2 for "SMASH!!", and so on; 0 for none.
local function smash_chain()
    local longest = 0
    for _, text in ipairs(texts()) do
        local marks = text:match('^SMASH(!+)$')
        if marks then longest = math.max(longest, #marks) end
    end
    return longest
end

-- The whole tutorial, from a fresh start to the name entry, and answers the longest chain of smashes that the first
-- flick made. Options:
--   gentle    the first flick is a gentle one
--   at_arrow  runs at the first lesson's arrow, before the flick that it asks for
--   at_smash  runs once the first flick has smashed
function tutorial.play(name, options)
    options = options or {}
    tutorial.start()
    if options.at_arrow then options.at_arrow() end
    tutorial.flick(0, 1, options.gentle, tutorial.FIELD_BOTTOM)
    local chain = player.wait_until('a smash', function()
        local shown = smash_chain()
        return shown > 0 and shown
    end)
    if options.at_smash then options.at_smash() end
    -- The flick's move is over once the next lesson speaks.
    player.wait_until('the lesson after the flick', function()
        chain = math.max(chain, smash_chain())
        return player.sees('マナがたまる')
    end)
    tutorial.cast_fire_ball()
    tutorial.finish()
    first_start.enter_name(name)
    return chain
end

return tutorial
