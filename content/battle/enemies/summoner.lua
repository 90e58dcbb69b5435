-- The summoner, a human type: between its turns its idle shows what it will do next — a dash, a hell wave, an acid
-- down at a player, or a call for skeletons.
local acts = require('battle.acts')
local enemies = require('battle.enemies')
local flow = require('flow')
local shells = require('battle.shells')

local state, to, act, sphere, strike, attack = flow.state, flow.to, acts.act, acts.sphere, acts.strike, enemies.attack

local ENDED, DONE, TIMEOUT = 'IsActionEnd', 'IsMotionEnd', 'IsTimeout'
local SKELETON, SKELETON_ARCHER = 1005, 4105 -- Plain dark ones.
local RAID_BOSS = 4902

local wave = shells.shot {
    attack = attack(2, 'dark', 'm', { Blow = 30 }), vfx = 'efp_em049_wave', speed = 0.2, radius = 0.9, frames = 90, pierce = true,
    act = 'ShlActEm049WaveMove',
}

local function idle(name, think)
    return state(name) { act('EmHumanActFootworkBase', enemies.waiting), to(think, 'ToAttack') }
end

local function dash(enemy, class)
    local shapes = { enemy.body, strike(attack(1, 'blunt', 's', { HitCheck = true }), sphere(0.7, enemy.radius + 0.4)) }
    return act(class, {
        motions = { { 'dash_s', se = { acts.sound('se_dash') }, collision = shapes }, { 'dash_l', collision = shapes } },
        physics = { SpeedXZ = 0.28, Friction = 0.004 }, Timeout = 70, ActionType = 'MOVE', TurnTo = 'TARGET_UNIT_ONCE',
    })
end

local function blow(enemy, name, skill, kind)
    return state(name) {
        act('EmActNormalAttack', {
            motion = { 'atk', se = { acts.sound('se_swing_m', 12) }, vfx = { acts.vfx('efp_swing_slash', 14) }, collision = { enemy.body, strike(attack(skill, kind, 'm'), sphere(1.1, enemy.radius + 0.5), 14, 20) } },
            physics = { SpeedXZ = 0, Friction = 0.08 },
        }),
        to('End', DONE),
    }
end

enemies.family {
    number = 49, name = 'ネクロマンサー', description = '骸骨の兵を呼び出す死霊使い。\n次の手は立ち姿に表れる。', race = 'HUMAN', species = 'SORCERER', class = 'Em049', human = true,
    -- Frail as it is, a blow lays it out for a while, and it struggles to its feet by itself.
    reactions = { down = { class = 'ActDown', seconds = 1 }, stand_up = 'ActStandUp' },
    stats = { hp = 900, atk = 260, magic = 300, defence = 50 }, kinds = { enemies.PLAIN, enemies.ELITE },
    skills = { { power = 100 }, { magic = 110 }, { power = 130 } },
    parameters = { bools = { 'ToSummon' } }, effects = { 'efp_sammonsk_00' },
    -- The skeletons that it calls come loaded with it, and so do their effects.
    bundle = { SEList = asset_ref('audio/voices/male.selist'), OptionalBundleNames = { 'em010_05', 'em041_05' } },
    motions = { atk = enemies.blow('swing'), Hw_fw = { like = 'charge_l' }, Ad_fw = { like = 'aim_l' }, call = { like = 'raise', frames = 90 }, wave = { like = 'shoot', frames = 50 }, acid = { like = 'smash', frames = 50 } },
    setup = {
        AdjustParam = obj('Em049AdjustParam') {
            Difficulty = {
                { AppearType = 4901, WaveLevel = 'LV2', AimGatheringAcidDown = true },
                { AppearType = RAID_BOSS, WaveLevel = 'LV2', IsRaidBoss = true, RaidActionCycle = { 'NORMAL_ATTACK', 'HELL_WAVE', 'ACID_DOWN', 'SUMMON', 'HELL_WAVE' } },
            },
            SummonParams = map({ 4900, 4901, 4902, 4903, 4904, 4905, 4920, 4921, 4922, 4923, 4924, 4925 }, function(id)
                return { ParentId = id, SkeletonSoldierId = SKELETON, SkeletonArcherId = SKELETON_ARCHER, SkeletonSoldierNum = 2, SkeletonArcherNum = 1 }
            end),
            SummonPositions = { { -2, 2.5 }, { 2, 2.5 }, { -3, 0.5 }, { 3, 0.5 }, { 0, 4 }, { -1.5, -1 }, { 1.5, -1 } },
        },
    },
    turn = function(enemy)
        return {
            idle('normal_fw', 'normal_think'),
            state('normal_think') { act('Em049ActThink'), to('normal_dash', ENDED) },
            state('normal_dash') { dash(enemy, 'Em049ActNormalDash'), to('normal_attack', 'ToAttack'), to('Stop', ENDED), to('Stop', TIMEOUT) },
            blow(enemy, 'normal_attack', 1, 'blunt'),

            idle('wave_fw', 'wave_think'),
            state('wave_think') { act('Em049ActThink'), to('summon', ENDED, 'ToSummon'), to('wave_attack', ENDED) },
            state('wave_attack') {
                act('Em049ActWaveAttack', {
                    motion = { 'wave', se = { acts.sound('se_debuff', 14) }, vfx = { acts.burst('efp_blast_dark', 14) } }, physics = { SpeedXZ = 0 }, TurnTo = 'TARGET_UNIT_ONCE',
                    Shl = { acts.spawn(wave, { Delay = 16, Position = { 0, 0, 1 } }) },
                }),
                to('End', DONE),
            },

            idle('acid_fw', 'acid_think'),
            state('acid_think') { act('Em049ActThink'), to('acid_dash', ENDED) },
            state('acid_dash') { dash(enemy, 'Em049ActAcidDash'), to('acid_attack', 'ToAttack'), to('Stop', ENDED), to('Stop', TIMEOUT) },
            state('acid_attack') {
                act('Em049ActAcidAttackLoop', {
                    motion = { 'acid', se = { acts.sound('se_swing_l', 18) }, vfx = { acts.vfx('efp_swing_heavy', 20) } }, physics = { SpeedXZ = 0, Friction = 0.08 },
                    float0 = 18, CollisionSequencePool = { acts.collision { enemy.body, strike(attack(3, 'dark', 'l'), sphere(1.3, enemy.radius + 0.5), 0, 6) } },
                }),
                to('End', DONE),
            },

            idle('summon_fw', 'summon'),
            state('summon') {
                act('Em049ActSummon', {
                    motion = { 'call', se = { acts.sound('se_roar', 10) }, vfx = { acts.burst('efp_blast_dark', 20) }, quake = { acts.quake(0.12, 14) } },
                    physics = { SpeedXZ = 0 }, float0 = 24, float1 = 14, Timeout = 120,
                }),
                to('summon_plan', DONE), to('summon_plan', TIMEOUT),
            },
            -- After a call it plans again: the acid down comes next.
            state('summon_plan') { act('Em049ActThink'), to('End', ENDED) },
            enemies.brake(),
        }
    end,
}

-- A summoner that the list above does not name, such as a quest's own levelled copy, calls two soldiers and two
-- archers of these rows, the same plain dark ones.
for id, like in pairs { [870201] = SKELETON, [1981401] = SKELETON_ARCHER } do
    for _, row in ipairs(master_table('quest/enemy')) do
        if row.id == like then master_rows('quest/enemy', { merge(row, { id = id, pk = id }) }) end
    end
end
