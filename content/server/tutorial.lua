-- The tutorial's stages. Its lessons (battle/tutorial.lua) count on who stands where.
local waves = require('story.waves')

local TUTORIAL_QUEST = 999999

-- The party is the swordsman, the mage, the knight and the healer.
local stages = {
    -- The first enemy flies to the mage, whose smash sends it on to the second.
    { players = { { -400, -640 }, { -130, 170 }, { 150, -560 }, { 370, -470 } }, enemies = { { -280, -280 }, { -20, 540 } } },
    -- The healer's way to the middle, where the fruit lands, leads on to the first enemy.
    { players = { { -450, -520 }, { 450, -520 }, { -260, -330 }, { 120, -420 } }, enemies = { { -70, 245 }, { -330, 20 } } },
}

local function move(position, place) position.PosX, position.PosZ = place[1], place[2] end

local function arrange(stage, number)
    -- Conversations are found by stage id, which must therefore differ from those of the story.
    stage.stage.id = waves.stage_id(TUTORIAL_QUEST, number)
    local plan = stages[number] or { players = {}, enemies = {} }
    for slot, place in ipairs(plan.players) do move(stage.players[slot], place) end
    for index, enemy in ipairs(stage.enemies) do
        if plan.enemies[index] then move(enemy.position, plan.enemies[index]) end
        -- Nobody strikes before the whole party has had its turn.
        enemy.position.initial_wait_time = stages[number] and 9 or 4
    end
end

-- The drake cannot fall before the lesson on the enemy's turn, after the whole party's first flicks at it; its hit
-- points outlast those four flicks, so that its gauge still shows it alive when the lesson lets it fall.
waves.quest {
    kind = 'Tutorial', id = 1, level = 1, place = 1, families = { 1 }, fruit = false,
    stages = { 'aa', 'aa', '!' }, hp = 10, boss_hp = 4000, arrange = arrange,
}
