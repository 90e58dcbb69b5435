-- The magician's beams, balls and whirls, and the echo song that plays the last skill again.
local acts = require('battle.acts')
local casting = require('battle.casting')
local flow = require('flow')
local melee = require('battle.melee_skills')
local shells = require('battle.shells')
local skills = require('battle.skills')

local state, to = flow.state, flow.to
local blow = melee.blow
local magic_row, spell, released = casting.magic_row, casting.spell, casting.released

local FIRE, WATER, WOOD, DARK = 1, 2, 3, 5
local BAKUEN_LASER, POISON_BALL, BLIZZARD, MAGIC_BALL, BUBBLE_BALL, YAMABIKO = 4001, 4007, 4018, 4022, 4027, 4034
local GRAVI_BALL, THUNDER_BALL, TESLA, GAMMA_RAY = 4006, 4009, 4010, 4014
local MARYOKU_KAKUSEI, MANA_BREAK = 4036, 4037
local LIGHT = 4

-- Bakuen Laser ---------------------------------------------------------------------------------------------------------

-- The beam is drawn at once from the caster to the wall; its head then runs along it and burns what it passes.
local laser_head = blow(BAKUEN_LASER, 'fire', 'm', 50, { MultiHit = 1, BurningValue = 30, HitDir = 'BLOW_SPREAD', Range = 'LONG' })
local laser = shells.setup({
    state('Start') {
        acts.shell_act('ShlActBakuenLaserStart', {
            physics = { SpeedXZ = 0.3 }, ActionVfx = { acts.burst('efp_bakuenlaser_00') }, SE = { acts.sound('se_beam') }, Timeout = 2,
        }),
        to('Move', 'IsTimeout'),
    },
    state('Move') {
        acts.shell_act('ShlActBakuenLaserMove', { collision = { acts.strike(laser_head, acts.sphere(1.3)) }, Timeout = 240 }),
        to('Die', 'IsActionEnd'), to('Die', 'IsTimeout'),
    },
    shells.die { physics = { SpeedXZ = 0 }, ActionVfx = { acts.burst('efp_blast_fire') } },
    -- With the legendary effect the head throws what it burns out to the side.
    bools = { 'Effect1' }, ints = { EffectId1 = BAKUEN_LASER * 10 + 1 },
}, { BgCollisionSize = 0.5 })

skills.define {
    id = BAKUEN_LASER, name = '爆炎レーザー', description = 'フリックした方向へ壁まで届く\n炎の光線を放つ。', emoji = '☄️', element = FIRE, mana = 3, power = 240, range = 20,
    effects = { 'efp_wnd01_06' }, row = magic_row,
    flow = { spell('Start', nil, { circle = 'efp_cast_fire', frames = 14, shells = { released(laser, 14) } }) },
}

-- Balls that seek ----------------------------------------------------------------------------------------------------

local magic_ball = shells.shot {
    act = 'ShlActMagicBall', speed = 0.45, radius = 0.5, frames = 300, pierce = true, wall_exit = 'IsActionEnd',
    attack = blow(MAGIC_BALL, 'dark', 's', 34, { HitDir = 'BLOW_SPREAD', Range = 'LONG' }), vfx = 'efp_ball_dark', sound = 'se_cast', end_vfx = 'efp_blast_dark',
}

skills.define {
    id = MAGIC_BALL, name = 'マジックボール', description = '壁で二度はね返る魔法の玉を\n三つ放つ。', emoji = '🔮', element = DARK, mana = 2, power = 200, range = 18, row = magic_row,
    flow = {
        spell('Start', 'PlActMagicBall', {
            circle = 'efp_cast_dark', frames = 10,
            shells = map({ -20, 0, 20 }, function(angle) return released(magic_ball, 10, { Rotation = { 0, angle, 0 } }) end),
        }),
    },
}

local poison_ball = shells.shot {
    act = 'ShlActPoisonBall', speed = 0.35, radius = 0.5, frames = 200,
    attack = blow(POISON_BALL, 'wood', 'm', 60, { PoisonValue = 100, HitDir = 'BLOW_SPREAD', Range = 'LONG' }),
    vfx = 'efp_poisonball_00', sound = 'se_cast', end_vfx = 'efp_poisonball_01', fields = { float0 = 0.08 },
}

skills.define {
    id = POISON_BALL, name = 'ポイズンボール', description = '敵を追いかける毒の玉を放ち、\n当たった敵を毒にする。', emoji = '☠️', element = WOOD, mana = 2, power = 180, range = 18, row = magic_row,
    flow = {
        spell('Start', 'PlActPoisonBall', {
            circle = 'efp_cast_wood', frames = 10, shells = { released(poison_ball, 10, { Rotation = { 0, -15, 0 } }), released(poison_ball, 10, { Rotation = { 0, 15, 0 } }) },
        }),
    },
}

-- Gravi Ball ------------------------------------------------------------------------------------------------------------

-- A slow ball of darkness that draws the enemies around it in as it goes, then pulls them together once more and bursts.
local gravi_burst = blow(GRAVI_BALL, 'dark', 'l', 70, { HitDir = 'BLOW_SPREAD', Orientation = 'WIDE' })
local gravi_ball = shells.setup({
    state('Fly') {
        acts.shell_act('ShlActGraviBall', {
            physics = { SpeedXZ = 0.12 }, Timeout = 80,
            collision = { acts.strike(blow(GRAVI_BALL, 'dark', 's', 3, { MultiHit = 10, Blow = 0, NoSmash = true, Orientation = 'WIDE' }), acts.sphere(1.2)) },
            ActionVfx = { acts.vfx('efp_graviball_00') }, SE = { acts.sound('se_cast') },
        }),
        to('Finish', 'IsTimeout'), to('Finish', 'IsHitScr'),
    },
    state('Finish') {
        acts.shell_act('ShlActGraviBallFinish', { physics = { SpeedXZ = 0 }, float0 = 0.2, float1 = 4, Timeout = 16, ActionVfx = { acts.vfx('efp_graviball_00') } }),
        to('Burst', 'IsTimeout'),
    },
    state('Burst') {
        acts.shell_act(nil, {
            collision = { acts.strike(gravi_burst, acts.sphere(2.2), 0, 4) }, Timeout = 6, BodyVfx = { acts.burst('efp_graviball_01') },
            SE = { acts.sound('se_explosion') }, Quake = { acts.quake(0.2, 14) },
        }),
        to('Die', 'IsTimeout'),
    },
    shells.die(),
}, { ClassName = 'ShlGraviBall', BgCollisionSize = 0.6 })

skills.define {
    id = GRAVI_BALL, name = 'グラビボール', description = '周りの敵を吸い寄せる重力の玉を放ち、\n最後に集めて弾けさせる。', emoji = '🌑', element = DARK, mana = 3, power = 230, range = 12, row = magic_row,
    flow = {
        spell('Start', 'PlActGraviBall', { circle = 'efp_cast_dark', frames = 12, shells = { released(gravi_ball, 12) }, fields = { float0 = 0.05, float1 = 4.5 } }),
    },
}

-- Thunder Ball and Tesla ----------------------------------------------------------------------------------------------

-- The ball bursts on the first enemy it strikes, and its lightning jumps on to whoever stands near that enemy.
local jump = shells.blast {
    class = 'ShlThunderBallSub', radius = 3.5, vfx = 'efp_thunderball_01', sound = 'se_thunder',
    attack = blow(THUNDER_BALL, 'light', 'm', 60, { HitDir = 'BLOW_SPREAD', Orientation = 'WIDE', StunValue = 30 }),
}
local thunder_ball = shells.shot {
    class = 'ShlThunderBall', speed = 0.5, radius = 0.5, frames = 120, vfx = 'efp_thunderball_00', sound = 'se_thunder', end_vfx = 'efp_thunderball_01',
    attack = blow(THUNDER_BALL, 'light', 'm', 100, { HitDir = 'BLOW_SPREAD', Range = 'LONG', StunValue = 30 }),
    fields = { Shl = { acts.spawn(jump, { CreateType = 'ON_HIT', TurnTo = 'NONE' }) } },
}

skills.define {
    id = THUNDER_BALL, name = 'サンダーボール', description = '雷の玉を放ち、当たった敵から\n近くの敵へ電撃を走らせる。', emoji = '⚡', element = LIGHT, mana = 2, power = 200, range = 16, row = magic_row,
    flow = { spell('Start', nil, { circle = 'efp_cast_light', frames = 10, shells = { released(thunder_ball, 10) } }) },
}

-- Two sparks swing to and fro through a point ahead of the caster, one along the flick and one across it.
local TESLA_FRAMES = 100
local spark = shells.setup({
    state('Swing') {
        acts.shell_act('ShlActTeslaChildMove', {
            float0 = 2.4, float1 = 0.12, Timeout = TESLA_FRAMES, ActionVfx = { acts.vfx('efp_tesla_00') },
            collision = { acts.strike(blow(TESLA, 'light', 's', 8, { MultiHit = 8, Blow = 10, NoSmash = true, HitDir = 'BLOW_SPREAD', Orientation = 'WIDE' }), acts.sphere(0.9)) },
        }),
        to('Die', 'IsTimeout'),
    },
    shells.die(),
})
local coil = shells.setup({
    state('Stand') {
        acts.shell_act(nil, { Timeout = TESLA_FRAMES + 4, Shl = { acts.spawn(spark, { TurnTo = 'NONE' }) }, ActionVfx = { acts.vfx('efp_tesla_01') }, SE = { acts.sound('se_thunder') } }),
        to('Die', 'IsTimeout'),
    },
    shells.die(),
})

skills.define {
    id = TESLA, name = 'テスラ', description = '目の前で二つの稲妻を交差させ、\n間にいる敵を何度も打つ。', emoji = '🌩️', element = LIGHT, mana = 3, power = 240, range = 6, row = magic_row,
    flow = {
        spell('Start', nil, {
            circle = 'efp_cast_light', frames = 10,
            shells = { released(coil, 10, { Position = { 0, 0, 3 }, IntParam = { 0 } }), released(coil, 10, { Position = { 0, 0, 3 }, IntParam = { 90 } }) },
        }),
    },
}

-- Gamma Ray ------------------------------------------------------------------------------------------------------------

-- It charges for a second where it was cast, and then its ray burns straight ahead.
local GAMMA_REACH = 13
local gamma = shells.setup({
    state('Charge') {
        acts.shell_act(nil, {
            Timeout = 84, SE = { acts.sound('se_cast'), acts.sound('se_beam', 60) }, BodyVfx = { acts.burst('efp_gammaray_00', 60) },
            collision = { acts.strike(blow(GAMMA_RAY, 'dark', 'l', 100, { HitDir = 'BLOW_SPREAD', Range = 'LONG', Orientation = 'WIDE' }), acts.capsule(0.8, 1, GAMMA_REACH), 60, 80) },
        }),
        to('Die', 'IsTimeout'),
    },
    shells.die(),
}, { ClassName = 'ShlGammaRay' })

skills.define {
    id = GAMMA_RAY, name = 'ガンマレイ', description = '力をためてから、\n一直線に貫く光線を放つ。', emoji = '🔦', element = DARK, mana = 3, power = 300, range = 13,
    effects = { 'efp_wnd01_39', 'efp_wnd01_40' }, row = magic_row,
    flow = { spell('Start', nil, { circle = 'efp_cast_dark', frames = 70, shells = { acts.spawn(gamma, { Delay = casting.WIND_UP, Position = { 0, 0, 0.8 } }) } }) },
}

-- Bubble Ball ----------------------------------------------------------------------------------------------------------

-- The bubble bounces off two walls and one enemy; a third wall or a second enemy bursts it.
local bubble_burst = blow(BUBBLE_BALL, 'water', 'l', 100, { HitDir = 'BLOW_SPREAD', Orientation = 'WIDE' })
local bubble = shells.setup({
    state('Fly') {
        acts.shell_act('ShlActBubbleBall', {
            physics = { SpeedXZ = 0.42 }, int0 = 2, float0 = 6, Timeout = 300,
            collision = { acts.strike(blow(BUBBLE_BALL, 'water', 's', 30, { HitDir = 'BLOW_SPREAD', Range = 'LONG' }), acts.sphere(0.8)) },
            ActionVfx = { acts.vfx('efp_babbleball_00') }, SE = { acts.sound('se_cast') },
        }),
        to('Burst', 'ToAttack'), to('Burst', 'IsTimeout'),
    },
    state('Burst') {
        acts.shell_act(nil, {
            physics = { SpeedXZ = 0 }, collision = { acts.strike(bubble_burst, acts.sphere(2.4), 0, 6) }, Timeout = 8,
            BodyVfx = { acts.burst('efp_babbleball_04') }, SE = { acts.sound('hit_water_03') },
        }),
        to('Die', 'IsTimeout'),
    },
    shells.die(),
    triggers = { 'ToAttack' },
}, { BgCollisionSize = 0.8 })

skills.define {
    id = BUBBLE_BALL, name = 'バブルボール', description = '壁や敵ではねる大きな泡を放ち、\n最後に弾けて周りを押し流す。', emoji = '🫧', element = WATER, mana = 2, power = 210, range = 16,
    effects = { 'efp_babbleball_04' }, row = magic_row,
    flow = { spell('Start', nil, { circle = 'efp_cast_water', frames = 10, shells = { released(bubble, 10) } }) },
}

-- Blizzard -------------------------------------------------------------------------------------------------------------

-- Three whirls circle a centre that drifts along the flick, each from its own row of the course, at its own pace.
local BLIZZARD_FRAMES = 150
local whirl_cut = blow(BLIZZARD, 'water', 's', 6, { MultiHit = 12, Blow = 10, NoSmash = true, HitDir = 'BLOW_SPREAD', Orientation = 'WIDE', FreezeValue = 8 })
local whirl = shells.setup({
    state('Whirl') {
        acts.shell_act('ShlActBlizzardMove', {
            collision = { acts.strike(whirl_cut, acts.sphere(1.2)) }, ActionVfx = { acts.vfx('efp_blizzard_00') }, Timeout = BLIZZARD_FRAMES,
        }),
        to('Die', 'IsTimeout'),
    },
    shells.die { ActionVfx = { acts.burst('efp_blizzard_01') } },
}, { ClassName = 'ShlBlizzard', BgCollisionSize = 0.2 })

skills.define {
    id = BLIZZARD, name = 'ブリザード', description = '吹雪の渦を三つ呼び、\n前へ進みながら敵を何度も凍てつかせる。', emoji = '❄️', element = WATER, mana = 3, power = 260, range = 10,
    effects = { 'efp_wnd01_21' }, row = magic_row,
    flow = {
        spell('Start', 'PlActBlizzardMove', {
            circle = 'efp_cast_water', frames = 90, release_se = 'se_blizzard',
            shells = map({ { 0, 100, 60 }, { 6, 130, 80 }, { 12, 160, 100 } }, function(course)
                return acts.spawn(whirl, { Delay = casting.WIND_UP, Position = { 0, 0, 1 }, IntParam = course })
            end),
            fields = { Timeout = casting.cast_frames(90) },
            exits = { to('End', 'IsTimeout') },
        }),
    },
}

-- Maryoku Kakusei and Mana Break ------------------------------------------------------------------------------------

local function awakening(class) return spell('Cast' .. class, class, { circle = 'efp_kakusei_00', frames = 20 }) end
skills.define {
    id = MARYOKU_KAKUSEI, name = '魔力覚醒', description = '眠る魔力を呼び覚まし、\n数ターンの間 魔力を大きく上げる。', emoji = '✨', mana = 2, power = 0, range = 30,
    effects = { 'efp_kakusei_00' },
    row = function() return { power_rate = 0, magic_rate = 0, magic_zero = 0 } end,
    adjust = obj('MaryokuKakuseiAdjustParam') {
        lv1 = { MagicUpRate = 30, RecoveryManaPlus = 1, Turn = 3 }, lv2 = { MagicUpRate = 40, RecoveryManaPlus = 1, Turn = 3 },
        lv3 = { MagicUpRate = 50, RecoveryManaPlus = 1, Turn = 4 },
    },
    -- On auto the magician keeps its turns for its spells: a turn spent on its own magic lost the later bosses.
    ai = { Purpose = 'NOUSE' },
    flow = {
        state('Start') { to('CastPlActMaryokuKakuseiLege', 'Effect1'), to('CastPlActMaryokuKakusei') },
        awakening('PlActMaryokuKakusei'), awakening('PlActMaryokuKakuseiLege'),
    },
}

-- The blast is as strong as the mana that went into it: all that the caster held as its turn began.
local MANA_RATES = { 0.6, 1, 1.5, 2.1, 2.8, 3.6 }
local mana_blast = shells.blast {
    radius = 3.2, vfx = 'efp_manabreak_00', sound = 'se_explosion', quake = acts.quake(0.22, 16),
    attack = blow(MANA_BREAK, 'light', 'l', 100, { HitDir = 'BLOW_SPREAD', Orientation = 'WIDE' }),
}
skills.define {
    id = MANA_BREAK, name = 'マナブレイク', description = '持っているマナをすべて使い、\n使ったぶんだけ強い魔力の爆発を起こす。', emoji = '💥', mana = 1, power = 120, range = 3,
    record = 'SkillParamSkill4037', row = magic_row,
    adjust = obj('ManaBreakAdjustParam') {
        lv1 = { DamageRate = MANA_RATES }, lv2 = { DamageRate = MANA_RATES }, lv3 = { DamageRate = MANA_RATES }, lv4 = { DamageRate = MANA_RATES },
    },
    flow = {
        spell('Start', 'PlActManaBreakStart', { circle = 'efp_cast_plain', frames = 20, shells = { acts.spawn(mana_blast, { Delay = casting.WIND_UP + 20 + casting.RELEASE, TurnTo = 'NONE' }) } }),
        ints = { 'UseMana' },
    },
}

-- The echo song --------------------------------------------------------------------------------------------------------

local echo = shells.setup({ state('Wait') { acts.shell_act(nil, { Busy = false }) } }, { ClassName = 'ShlYamabiko' })

skills.define {
    id = YAMABIKO, name = 'やまびこの歌', description = '歌声を響かせ、\n直前に使ったスキルをもう一度使う。', emoji = '🎵', element = WOOD, mana = 2, power = 0, range = 30,
    effects = { 'efp_yamabiko_00' },
    row = function() return { power_rate = 0, magic_rate = 0, magic_zero = 0 } end,
    adjust = obj('Skill4034AdjustParam') { SkillActivationTime = 30, whenCallVfxName = 'efp_yamabiko_00' },
    ai = { AIAction = 'AIActYamabiko' },
    flow = {
        state('Start') {
            acts.act('PlActCallYamabiko', {
                motion = melee.motion('cast', nil, { vfx = { acts.vfx('efp_cast_plain') }, se = { acts.sound('se_song') } }),
                TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 }, Shl = { acts.spawn(echo, { CreateType = 'NEVER' }) },
            }),
            to('End', 'IsActionEnd'),
        },
        standby_class = 'PlActPrepareStandbyYamabiko', end_class = 'PlActSubFsmEndYamabiko', abort_class = 'PlActSubFsmAbortYamabiko',
    },
}
