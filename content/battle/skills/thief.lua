-- The thief's skills: blows from behind and from hiding, and dashes that steal strength.
local acts = require('battle.acts')
local flow = require('flow')
local flows = require('battle.player_flows')
local melee = require('battle.melee_skills')
local shells = require('battle.shells')
local skills = require('battle.skills')

local state, to, act = flow.state, flow.to, acts.act
local blow, motion = melee.blow, melee.motion

local BOMB, BOOBY_TRAP, CHAIN_STEAL, MINE_TRAP, DANGEROUSWITCH, DAISHARIN, SPIDER_CATCH, EXCHANGE, BACKSTAB, TRICK_ACCEL, AIR_KILLING, AMBUSH, VENOM_NAIL, ATTACK_SNATCH, DEFENCE_SNATCH, PHYSICAL_HUNT, FOX_HUNT, MIRAGE_EDGE, BALLOON_BOMB =
    7000, 7001, 7002, 7003, 7004, 7005, 7006, 7008, 7010, 7011, 7012, 7013, 7016, 7017, 7018, 7019, 7020, 7021, 7024
local FIRE, WOOD, DARK = 1, 3, 5

local function approach(next_states)
    return state('Start') {
        melee.dash('PlActBackstabMoveLege', { speed = 0.48, frames = 40, clips = { flows.sensor(acts.capsule(0.6, 0.2, 0.7)) } }),
        next_states, to('RunOut', 'IsActionEnd'),
    }
end

local stab = blow(BACKSTAB, 'pierce', 'm', 100, { AttackParamPool = { blow(BACKSTAB, 'pierce', 'l', 200), blow(BACKSTAB, 'pierce', 'l', 140) } })
skills.define {
    id = BACKSTAB, name = 'バックスタブ', description = '駆け寄って急所を突く。\n背後からなら威力が2倍。', emoji = '🗡️', mana = 2, power = 200, range = 16,
    flow = {
        approach { to('Attack', 'ToAttackOm'), to('Jump', 'ToAttack', 'Effect1'), to('Attack', 'ToAttack') },
        state('Jump') {
            act('PlActBackstabJumpLege', { motion = motion('spin'), physics = { SpeedXZ = 0 }, Timeout = 14, float0 = 1.4, float1 = 0.6, PushGroup = 'OM_ONLY' }),
            to('Attack', 'IsActionEnd'),
        },
        state('Attack') {
            act('PlActBackstab', {
                motion = motion('thrust', { acts.strike(stab, acts.capsule(0.8, 0, 1.6), 6, 14) }, {
                    vfx = { acts.vfx('efp_swing_thrust', 6) }, se = { acts.sound('se_swing_l', 6) },
                }),
                physics = { SpeedXZ = 0.05, Friction = 0.01 }, TurnTo = 'TARGET_UNIT_ONCE', ActionType = 'ATTACK',
            }),
            to('End', 'IsMotionEnd'),
        },
        melee.run_out(),
        triggers = { 'ToAttackOm' },
    },
}

-- The thief takes a stance until its next turn. The first enemy blow that comes meets nothing: the thief vanishes,
-- appears beyond the attacker and dashes back through it. The act dashes between these motion frames; the motion is
-- entered late, to keep the wait short.
local ENTRY, DASH_START, DASH_END = 76, 106, 150
skills.define {
    id = AIR_KILLING, name = 'エアキリング', description = '身構えて敵の攻撃を待ち、\n一瞬で背後へ回り込んで斬り裂く。', emoji = '🌙', element = DARK, mana = 3, power = 300, range = 6, defensive = true,
    effects = { 'efp_knf01_12', 'efp_airkilling_00' },
    flow = {
        melee.stance { controller = 'ShlSkillCtrlAirKilling', footwork = 'PlActAirKillingFootwork', motion = 'standby', to('Attack', 'IsActionEnd') },
        state('Attack') {
            act('PlActAirKilling', {
                motion = motion('air_killing', { acts.strike(blow(AIR_KILLING, 'dark', 'l', 100, { HitDir = 'BLOW_SPREAD' }), acts.sphere(1.3), DASH_START, DASH_END) }, {
                    frame = ENTRY, vfx = { acts.vfx('efp_cast_dark', ENTRY), acts.vfx('efp_rush_dark', DASH_START) }, se = { acts.sound('se_swing_l', DASH_START) },
                }),
                ActionPhysicsParam = { SpeedXZ = { Toggle = false, Value = 0.18 }, Friction = { Toggle = true, Value = 0 } },
                float0 = 2.4, PushGroup = 'OM_ONLY', ActionType = 'ATTACK', SuperArmor = true, Camera = { acts.camera('FocusUnit') },
            }),
            to('SecondEnd', 'IsMotionEnd'),
        },
    },
}

local function ambush(rate) return { AmbushRate = rate, Trun = 3 } end
skills.define {
    id = AMBUSH, name = 'アンブッシュ', description = '移動して身をひそめ、\n次の攻撃の威力を上げる。', emoji = '🥷', mana = 1, power = 0, range = 0,
    adjust = obj('AmbushAdjustParam') { lv1 = ambush(5000), lv2 = ambush(6500), lv3 = ambush(8000), lv4 = ambush(10000) },
    flow = {
        state('Start') { melee.dash('PlActAmbushMove', { speed = 0.36, frames = 36 }), to('Hide', 'IsActionEnd') },
        state('Hide') {
            act('PlActAmbushBuff', { motion = motion('dash_e', nil, { vfx = { acts.vfx('efp_cast_dark') } }), physics = { Friction = 0.03 } }),
            to('End', 'IsMotionEnd'),
        },
    },
}

-- Snatches ---------------------------------------------------------------------------------------------------------------

-- A dash through the enemies that steals strength (or guard) for the thief; a unit met again after a bounce is cut by
-- the lighter second attack.
local SNATCH_BUFFS = { [ATTACK_SNATCH] = { 'DAMAGE_UP_PER', { 2000, 2500, 3000 } }, [DEFENCE_SNATCH] = { 'DEF_PERUP', { 2000, 2500, 3000 } } }
local function snatch(id, name, description, emoji, element)
    local buff, values = table.unpack(SNATCH_BUFFS[id])
    local cut = blow(id, 'slash', 'm', 60, { HitDir = 'BLOW_SPREAD', AttackParamPool = { blow(id, 'slash', 's', 30, { HitDir = 'BLOW_SPREAD' }) } })
    local reach = { acts.strike(cut, acts.sphere(1.0)) }
    local function level(index) return { Value = values[index], Turn = 3 } end
    skills.define {
        id = id, name = name, description = description, emoji = emoji, element = element, mana = 2, power = 180, range = 14,
        adjust = obj('SnatchAdjustParam') { Passive = buff, Lv1 = level(1), Lv2 = level(2), Lv3 = level(3) },
        flow = {
            state('Start') {
                act('PlActSnatchBase', {
                    motions = {
                        motion('dash_s', reach, { se = { acts.sound('se_swing_s') } }), motion('dash_l', reach, { vfx = { acts.vfx('efp_rush_dark') } }),
                        motion('dash_e', nil, { vfx = { acts.burst(buff == 'DAMAGE_UP_PER' and 'efp_attackup_00' or 'efp_defup_00') } }),
                    },
                    physics = { Reflection = 2 }, float0 = 40, float1 = 14, VfxPool = { 'efp_hit_21' },
                    TurnTo = 'VELOCITY', DispRotationInterSpeed = 60, ActionType = 'ATTACK', Camera = { acts.camera('FocusBusy') },
                }),
                to('End', 'IsActionEnd'),
            },
        },
    }
end
snatch(ATTACK_SNATCH, 'アタックスナッチ', '敵を斬り抜けて力を奪い、\n自分の与えるダメージを上げる。', '💪')
snatch(DEFENCE_SNATCH, 'ディフェンススナッチ', '敵を斬り抜けて守りを奪い、\n自分の防御力を上げる。', '🛡️')

-- Physical Hunt ----------------------------------------------------------------------------------------------------------

-- A dash to the first character, a sweep that weakens and counts everyone it catches (a boss for three), and a
-- finishing blow as strong as the share of the five that it caught.
local HUNT_END, BLOW_FRAME = 70, 104 -- The sweep counts until its frame 70; the blow's voice waits for frame 100.
local function hunt_level(down) return { DebuffTurn = 3, EnAtkDownRate = down, EnDefDownRate = down, EnemyCountMax = 5, BossWeight = 3 } end
-- What the hunt caught stays marked on the thief for a few of its turns, for a fox hunt to make use of.
local hunt_mark = shells.setup({
    state('Idle') { acts.shell_act(nil, { Busy = false, ActionVfx = { acts.vfx('efp_rage_00') } }) }, ints = { 'SkillPhase' },
}, { ClassName = 'ShlSkillCtrlPhysicalHunt' })
skills.define {
    id = PHYSICAL_HUNT, name = 'フィジカルハント', description = '周りの敵を狩って力と守りを奪い、\n狩った数だけ強い一撃を放つ。', emoji = '🐺', element = DARK, mana = 3, power = 320, range = 14,
    adjust = obj('skill7019AdjustParam') { Lv1 = hunt_level(15), Lv2 = hunt_level(20), Lv3 = hunt_level(25), Lv4 = hunt_level(25), FoxhuntTurn = 3 },
    flow = {
        state('Start') {
            melee.dash('PlActPhysicalHuntMove', { speed = 0.45, frames = 42, clips = { flows.sensor(acts.capsule(0.6, 0.2, 0.7)) } }),
            to('Hunt', 'ToAttack'), to('RunOut', 'IsActionEnd'),
        },
        state('Hunt') {
            act('PlActPhysicalHuntHunt', {
                motion = motion('hunt_sweep', { acts.strike(blow(PHYSICAL_HUNT, 'slash', 's', 10, { HitDir = 'BLOW_SPREAD', Blow = 10, NoSmash = true }), acts.sphere(2.6), 10, HUNT_END) }, {
                    vfx = { acts.vfx('efp_knf01_12', 10), acts.burst('efp_swd01_26', 10) }, se = { acts.sound('se_swing_l', 10) },
                }),
                physics = { SpeedXZ = 0 }, ActionType = 'ATTACK', Shl = { acts.spawn(hunt_mark, { CreateType = 'NEVER' }) }, Camera = { acts.camera('FocusAll') },
            }),
            to('Attack', 'IsMotionEnd'),
        },
        state('Attack') {
            act('PlActPhysicalHuntAttack', {
                motion = motion('hunt_blow', { acts.strike(blow(PHYSICAL_HUNT, 'dark', 'l', 100, { HitDir = 'BLOW_SPREAD', Orientation = 'WIDE' }), acts.sphere(2.4), BLOW_FRAME, BLOW_FRAME + 6) }, {
                    vfx = { acts.vfx('efp_cast_dark'), acts.burst('efp_blast_dark', BLOW_FRAME) }, se = { acts.sound('se_swing_l', BLOW_FRAME) },
                }),
                physics = { SpeedXZ = 0 }, TurnTo = 'NONE', ActionType = 'ATTACK', SuperArmor = true, BgColor = { { In = 10, Keep = 80, Out = 20 } },
            }),
            to('End', 'IsMotionEnd'),
        },
        melee.run_out(),
        ints = { PH_HitEnemy = 0 },
    },
}

-- Fox Hunt -------------------------------------------------------------------------------------------------------------

-- A whip lashes ahead and catches whom it touches, hanging a heart on its tip; the thief's blow then strikes only those
-- it caught, and snares them where they stand. While Physical Hunt's mark is on the thief the blow is up to twice as
-- strong, and the mark is used up.
local LASH_FRAME, FOX_BLOW = 8, 50
local whip = shells.setup({
    state('Lash') {
        acts.shell_act(nil, { collision = { acts.strike(blow(FOX_HUNT, 'slash', 's', 20, { Blow = 0, NoSmash = true }), acts.capsule(0.5, 0, 3.6), 0, 30) } }),
        to('Die', 'IsActionEnd'),
    },
    shells.die(),
}, { ClassName = 'ShlFoxHuntMove' })
local heart = shells.setup({
    state('Beat') { acts.shell_act(nil, { Busy = false, ActionVfx = { acts.vfx('efp_fh_02') } }), to('Die', 'IsActionEnd') },
    shells.die(),
}, { ClassName = 'ShlFoxHuntHeart' })
skills.define {
    id = FOX_HUNT, name = 'フォックスハント', description = '鞭で敵を捕らえて心を奪い、\n捕らえた敵だけを斬りつける。', emoji = '🦊', element = DARK, mana = 3, power = 280, range = 5,
    effects = { 'efp_fh_00', 'efp_fh_01', 'efp_fh_02', 'efp_fh_03', 'efp_fh_04' },
    flow = {
        standby_class = 'PlActFoxHuntStandby',
        standby = { motion = motion('standby', nil, { vfx = { acts.vfx('efp_fh_00'), acts.vfx('efp_fh_01') } }) },
        state('Start') {
            act('PlActFoxHuntAttack', {
                motion = motion('fox_hunt', { acts.strike(blow(FOX_HUNT, 'dark', 'l', 100, { HitDir = 'BLOW_SPREAD', Orientation = 'WIDE' }), acts.sphere(4.6, { 0, 0, 1.8 }), FOX_BLOW, FOX_BLOW + 6) }, {
                    vfx = {
                        acts.vfx('efp_fh_03', LASH_FRAME), acts.vfx('efp_cast_dark'), acts.burst('efp_blast_dark', FOX_BLOW),
                        -- The heart and its breaking, shown only when the whip caught someone.
                        acts.vfx('efp_fh_02', 44), acts.burst('efp_fh_04', 74),
                    },
                    se = { acts.sound('se_swing_s', LASH_FRAME), acts.sound('se_swing_l', FOX_BLOW) },
                }),
                physics = { SpeedXZ = 0 }, TurnTo = 'INPUT_DIR', ActionType = 'ATTACK', Camera = { acts.camera('FocusAll') },
                Shl = { acts.spawn(whip, { Delay = LASH_FRAME, Position = { 0, 0, 0.4 } }), acts.spawn(heart, { CreateType = 'NEVER' }) },
            }),
            to('End', 'IsMotionEnd'),
        },
    },
}

-- Mirage Edge ------------------------------------------------------------------------------------------------------------

-- A dash finds the enemy; the thief then cuts through its spot three times more from three sides, untouchable and
-- through the wall, and lunges at it once more. The legendary cuts throw their victims in towards the centre.
local function held(value) return { Toggle = false, Value = value } end
local pass_cut = blow(MIRAGE_EDGE, 'slash', 'm', 22, {
    HitDir = 'BLOW_SPREAD', CustomShrink = { Speed = 0.08 },
    AttackParamPool = { blow(MIRAGE_EDGE, 'dark', 'm', 30, { HitDir = 'BLOW_SPREAD', CustomShrink = { Speed = 0.1 } }) },
})
local lunge = blow(MIRAGE_EDGE, 'dark', 'l', 40, { HitDir = 'BLOW_FORWARD' })
local LUNGE_START, LUNGE_END = 11, 30
skills.define {
    id = MIRAGE_EDGE, name = 'ミラージュエッジ', description = '敵の周りを幻のように駆け抜け、\n三方向から斬りつける。', emoji = '🌘', element = DARK, mana = 3, power = 300, range = 14,
    effects = { 'efp_mirageedge_01', 'efp_mirageedge_04' },
    flow = {
        state('Start') {
            melee.dash('PlActMirageEdgeStart', { speed = 0.45, frames = 40, clips = { flows.sensor(acts.capsule(0.6, 0.2, 0.7)) } }),
            to('Attack', 'ToAttack'), to('RunOut', 'IsActionEnd'),
        },
        state('Attack') {
            act('PlActMirageEdgeAttack', {
                motions = { motion('dash_l', nil, { vfx = { acts.vfx('efp_rush_dark') } }), motion('dash_l', { acts.strike(pass_cut, acts.sphere(1.1)) }, { se = { acts.sound('se_swing_s') } }) },
                ActionPhysicsParam = { SpeedXZ = held(0.6), Friction = held(0.04) }, float0 = 6, float1 = 1.2,
                TurnTo = 'NONE', DispRotationInterSpeed = 60, ActionType = 'ATTACK', PushGroup = 'OM_ONLY', Camera = { acts.camera('FocusAll') },
            }),
            to('Finish', 'IsActionEnd'),
        },
        state('Finish') {
            act('PlActMirageEdgeFinish', {
                motion = motion('mirage_lunge', { acts.strike(lunge, acts.sphere(1.2, 0.6), LUNGE_START, LUNGE_END) }, {
                    vfx = { acts.vfx('efp_swing_thrust', LUNGE_START) }, se = { acts.sound('se_swing_l', LUNGE_START) },
                }),
                ActionPhysicsParam = { SpeedXZ = held(0.35), Friction = held(0.01) }, TurnTo = 'NONE', ActionType = 'ATTACK',
            }),
            to('End', 'IsMotionEnd'),
        },
        melee.run_out(),
    },
}

-- Venom Nail -------------------------------------------------------------------------------------------------------------

-- A dash whose first cut on each unit poisons it, lowering its attack and defence; met again after a bounce, it is cut
-- by the lighter second attack. The thief then slows to a stop, poisoning whoever it still meets.
local nail = blow(VENOM_NAIL, 'wood', 'm', 50, {
    HitDir = 'BLOW_SPREAD', PoisonValue = 40,
    AttackParamPool = { blow(VENOM_NAIL, 'wood', 'm', 50, { HitDir = 'BLOW_SPREAD', PoisonValue = 40 }), blow(VENOM_NAIL, 'wood', 's', 25, { HitDir = 'BLOW_SPREAD' }) },
})
local nail_reach = { acts.strike(nail, acts.sphere(1.0)) }
local poison_list = shells.setup({ state('Keep') { acts.shell_act(nil, { Busy = false }) } }, { ClassName = 'ShlVenomNail' })
skills.define {
    id = VENOM_NAIL, name = 'ベノムネイル', description = '毒の爪で斬り抜け、\n敵の攻撃力と防御力を下げる。', emoji = '🦂', element = WOOD, mana = 2, power = 200, range = 14,
    adjust = obj('skill7016AjustParam') { lv1 = { AttackDownPercent = 20, DeffenceDownPercent = 20, DebuffTurn = 3 } },
    flow = {
        state('Start') {
            melee.dash('PlActVenomNailStart', {
                speed = 0.45, frames = 42, clips = { flows.sensor(acts.capsule(0.6, 0.2, 0.7)) },
                fields = { Shl = { acts.spawn(poison_list, { CreateType = 'NEVER' }) } },
            }),
            to('Move', 'ToAttack'), to('Finish', 'IsActionEnd'),
        },
        state('Move') {
            melee.dash('PlActVenomNailMove', { speed = 0.45, frames = 36, clips = nail_reach, vfx = { acts.vfx('efp_rush_wood') } }),
            to('Finish', 'IsActionEnd'),
        },
        state('Finish') {
            act('PlActVenomNailFinish', { motion = motion('dash_e', nail_reach), Timeout = 20, TurnTo = 'VELOCITY', ActionType = 'ATTACK' }),
            to('End', 'IsActionEnd'),
        },
    },
}

-- Daisharin --------------------------------------------------------------------------------------------------------------

-- Flung along the flick and held on a spring towards the centre, the thief wheels round the arena, cutting what it
-- meets, and steers home to where its turn began.
local wheel = blow(DAISHARIN, 'slash', 'm', 40, { HitDir = 'BLOW_SPREAD', MultiHit = 20 })
local wheel_reach = { acts.strike(wheel, acts.sphere(1.2)) }
skills.define {
    id = DAISHARIN, name = '大車輪', description = '闘技場を大きな輪を描いて駆け回り、\n触れた敵を斬り刻む。', emoji = '🎡', mana = 3, power = 260, range = 16,
    flow = {
        state('Start') {
            act('PlActDaisharin', {
                motions = { motion('spin_l', wheel_reach, { vfx = { acts.vfx('efp_knf01_12') }, se = { acts.sound('se_swing_l') } }), motion('spin_l') },
                ActionPhysicsParam = { SpeedXZ = { Toggle = false, Value = 0.5 } }, float0 = 0.008, Timeout = 300,
                TurnTo = 'NONE', ActionType = 'ATTACK', Camera = { acts.camera('FocusAll') },
            }),
            to('Return', 'IsActionEnd'), to('Return', 'IsTimeout'),
        },
        state('Return') { act('PlActDaisharinReturn', { motion = motion('dash_l'), TurnTo = 'VELOCITY', ActionType = 'ATTACK' }), to('Finish', 'IsActionEnd') },
        state('Finish') { act('PlActDaisharinFinish', { motion = motion('daisharin_end'), TurnTo = 'NONE', physics = { SpeedXZ = 0 } }), to('End', 'IsMotionEnd') },
    },
}

-- Trick Accel ------------------------------------------------------------------------------------------------------------

-- The thief dashes, springs off the first enemy or wall it meets and leaps from enemy to enemy, three times; each enemy
-- that a leap cuts is marked and spun three full turns. After the last leap the thief curves back to where it started,
-- and every mark strikes its victim; a victim that could not spin, or stopped early, takes the lighter blow. The leap
-- motion outlasts frame 50, where the act hands over to the next dash or the flight home.
local SPIN_FRAMES = 40
-- The sensor finds whom a dash or leap touches; the cut hurts only in a leap, and only makes its victim reel, so that
-- a blow does not knock it out of its spin.
local trick_cut = { flows.sensor(acts.capsule(0.6, 0.2, 0.7)), acts.strike(melee.jab(TRICK_ACCEL, 'slash', 40, { HitDir = 'BLOW_SPREAD' }), acts.sphere(1.1)) }
local trick_strike = blow(TRICK_ACCEL, 'dark', 'l', 100, {
    HitDir = 'BLOW_SPREAD', StunValue = 20, AttackParamPool = { blow(TRICK_ACCEL, 'dark', 'l', 70, { HitDir = 'BLOW_SPREAD' }) },
})
local spin_mark = shells.setup({
    state('Spin') { acts.shell_act('ShlActTrickAxel', { int0 = SPIN_FRAMES }), to('Strike', 'IsActionEnd', 'IsTriggered'), to('Hold', 'IsActionEnd') },
    state('Hold') { acts.shell_act(nil, {}), to('Strike', 'IsTriggered') },
    state('Strike') {
        acts.shell_act('ShlActTrickAxelAttack', { collision = { acts.strike(trick_strike, acts.sphere(1.4), 0, 4) }, SE = { acts.sound('se_swing_l') }, Timeout = 12 }),
        to('Die', 'IsTimeout'),
    },
    shells.die(),
    bools = { 'IsTriggered' },
}, { ClassName = 'ShlTrickAxel' })
skills.define {
    id = TRICK_ACCEL, name = 'トリックアクセル', description = '敵から敵へ跳び移って斬りつけ、\n回した敵をまとめて斬り裂く。', emoji = '🌀', element = DARK, mana = 3, power = 280, range = 16,
    effects = { 'efp_trickaxel_01', 'efp_trickaxel_02', 'efp_trickaxel_03' },
    flow = {
        state('Start') {
            act('PlActTrickAxel', {
                motions = {
                    motion('dash_s', trick_cut, { se = { acts.sound('se_swing_s') } }), motion('dash_l', trick_cut, { vfx = { acts.vfx('efp_rush_dark') } }),
                    motion('trick_leap', trick_cut), motion('trick_return'),
                },
                physics = { SpeedXZ = 0.5, Friction = 0.01 }, Timeout = 30, int0 = 3, int1 = 24, int2 = SPIN_FRAMES,
                float0 = 0.008, float1 = 0.35, float2 = 0.002, float3 = 0.22, Shl = { acts.spawn(spin_mark, { CreateType = 'NEVER' }) },
                TurnTo = 'VELOCITY', DispRotationInterSpeed = 60, ActionType = 'ATTACK', Camera = { acts.camera('FocusAll') },
            }),
            to('End', 'IsActionEnd'),
        },
    },
}

-- Chain Steal ----------------------------------------------------------------------------------------------------------

-- The thief dashes into an enemy, springs off it and dashes on to the nearest one, three times; every blow knocks extra
-- coins out of its victim. The legendary thief also shakes a fruit out of the first.
-- Its victims only reel, so that the chain can find the next one near them.
local chain_reach = { acts.strike(melee.jab(CHAIN_STEAL, 'slash', 60, { HitDir = 'BLOW_SPREAD' }), acts.sphere(1.0)) }
skills.define {
    id = CHAIN_STEAL, name = 'チェインスティール', description = '敵から敵へ跳び移って斬りつけ、\nそのたびにお金を奪う。', emoji = '💰', mana = 2, power = 180, range = 12,
    flow = {
        state('Start') {
            act('PlActChainSteal', {
                motions = { motion('dash_l', chain_reach, { vfx = { acts.vfx('efp_rush_plain') }, se = { acts.sound('se_swing_s') } }), motion('dash_l', chain_reach), motion('jump') },
                physics = { SpeedXZ = 0.5, Friction = 0.01 }, Timeout = 30, int0 = 3, float0 = 0.02, float1 = 0.22,
                TurnTo = 'VELOCITY', DispRotationInterSpeed = 60, ActionType = 'ATTACK', Camera = { acts.camera('FocusBusy') },
            }),
            to('End', 'IsActionEnd'),
        },
    },
}

-- Spider Catch ---------------------------------------------------------------------------------------------------------

-- The thief shoots a thread along the flick. The first unit it strikes is caught, held a moment and yanked towards the
-- thief, who strikes it as it comes; a thread that meets a stage object or nothing comes back empty. The legendary
-- thread holds its catch unkillable while it pulls, pulls harder, and the blow that follows stops a boss dead.
local THROW_FRAME = 10
local thread_pull = blow(SPIDER_CATCH, 'blunt', 'l', 40, {
    AttackName = 'skill7006_shl_pull', HitAngle = 180, CustomBlow = { Speed = 0.42, Time = 30 }, BossCustomBlow = { Speed = 0.2, Time = 24 },
    AttackParamPool = { blow(SPIDER_CATCH, 'blunt', 'l', 60, { AttackName = 'skill7006_shl_pull', HitAngle = 180, CustomBlow = { Speed = 0.5, Time = 34 }, BossCustomBlow = { Speed = 0.3, Time = 26 } }) },
})
local thread = shells.setup({
    state('Shoot') {
        acts.shell_act(nil, {
            physics = { SpeedXZ = 0.7 }, Timeout = 20,
            collision = { acts.strike(blow(SPIDER_CATCH, 'pierce', 's', 10, { AttackName = 'skill7006_shl_hit', Blow = 0, NoSmash = true, Range = 'LONG' }), acts.sphere(0.45)) },
        }),
        to('Miss', 'IsMiss'), to('Hold', 'IsHit'), to('Miss', 'IsTimeout'), to('Miss', 'IsHitScr'),
    },
    state('Hold') { acts.shell_act(nil, { physics = { SpeedXZ = 0 }, Timeout = 14 }), to('Pull', 'IsTimeout') },
    state('Pull') {
        acts.shell_act('ShlActSpiderCatchPull', { collision = { acts.strike(thread_pull, acts.sphere(1.4)) }, SE = { acts.sound('se_swing_l') }, Timeout = 8 }),
        to('Reel', 'IsTimeout'),
    },
    state('Reel') { acts.shell_act(nil, { Busy = false }) },
    state('Miss') { acts.shell_act('ShlActSpiderCatchMiss', { Busy = false }) },
    bools = { 'IsMiss' },
}, { ClassName = 'ShlSpiderCatch', BgCollisionSize = 0.3 })
local function spider_blow(name, physics)
    return state(name) {
        act('PlActSpiderCatchAttack', {
            motion = motion('thrust', { acts.strike(blow(SPIDER_CATCH, 'slash', 'l', 100, { HitDir = 'BLOW_SPREAD' }), acts.capsule(0.9, 0, 1.6), 4, 24) }, {
                vfx = { acts.vfx('efp_swing_thrust', 6) }, se = { acts.sound('se_swing_l', 6) },
            }),
            physics = physics, TurnTo = 'TARGET_UNIT_ONCE', ActionType = 'ATTACK',
        }),
        to('End', 'IsMotionEnd'),
    }
end
skills.define {
    id = SPIDER_CATCH, name = 'スパイダーキャッチ', description = '糸を放って敵を捕らえ、\n引き寄せて斬りつける。', emoji = '🕸️', mana = 2, power = 220, range = 12,
    effects = { 'efp_spider_00', 'efp_spider_01' },
    flow = {
        state('Start') {
            act('PlActSpiderCatch', {
                motions = {
                    motion('throw', nil, { se = { acts.sound('se_swing_s', THROW_FRAME) } }),
                    motion('spider_reel', { flows.sensor(acts.sphere(1.4)) }, { se = { acts.sound('se_swing_l') } }),
                },
                physics = { SpeedXZ = 0 }, TurnTo = 'INPUT_DIR', Timeout = 90, ActionType = 'ATTACK', Camera = { acts.camera('FocusAll') },
                Shl = { acts.spawn(thread, { Delay = THROW_FRAME, Position = { 0, 0, 0.6 } }) },
            }),
            to('End', 'IsActionEnd', 'IsMiss'), to('AttackLege', 'IsActionEnd', 'Effect1'), to('Attack', 'IsActionEnd'),
        },
        spider_blow('Attack', { SpeedXZ = 0.05, Friction = 0.01 }),
        -- The legendary thread holds its catch where it was, so the thief lunges some six units to reach it.
        spider_blow('AttackLege', { SpeedXZ = 0.5, Friction = 0.02 }),
        bools = { 'IsMiss' }, ints = { SmashCount = 0 },
    },
}

-- Exchange -------------------------------------------------------------------------------------------------------------

-- The thief throws a swap charm along the flick; if it strikes a character, the two change places in a twinkling.
local swap = shells.setup({
    state('Move') {
        acts.shell_act('ShlActIrekae', {
            physics = { SpeedXZ = 0.6 }, Timeout = 60, ActionVfx = { acts.vfx('efp_swap_00') },
            collision = { acts.strike(blow(EXCHANGE, 'blunt', 's', 10, { Blow = 0, NoSmash = true, Range = 'LONG' }), acts.sphere(0.5)) },
        }),
        to('Hit', 'IsHit'), to('Die', 'IsTimeout'), to('Die', 'IsHitScr'),
    },
    state('Hit') { acts.shell_act('ShlActIrekae', { physics = { SpeedXZ = 0 } }), to('Die', 'IsActionEnd') },
    shells.die(),
}, { ClassName = 'ShlIrekae', BgCollisionSize = 0.4 })
skills.define {
    id = EXCHANGE, name = 'イレカエ', description = 'お札を投げ、当たった相手と\n一瞬で位置を入れ替える。', emoji = '🔄', element = DARK, mana = 2, power = 60, range = 14,
    effects = { 'efp_swap_00', 'efp_swap_01', 'efp_swap_02' },
    flow = {
        state('Start') {
            act('PlActIrekae', {
                motion = motion('swap_throw', nil, { se = { acts.sound('se_swing_s', 20) } }), physics = { SpeedXZ = 0 }, TurnTo = 'INPUT_DIR', ActionType = 'ATTACK',
                Shl = { acts.spawn(swap, { Position = { 0, 0, 0.6 } }) }, Camera = { acts.camera('FocusAll') },
            }),
            to('End', 'IsMotionEnd'),
        },
    },
}

-- Bomb -------------------------------------------------------------------------------------------------------------------

-- The thief dashes into the enemies and sticks a bomb on the first one ahead, then leaps off; the legendary thief
-- carries three and dashes until all are placed. A bomb waits out its thrower's turn and goes off at the next
-- damaging hit on its carrier, or at the carrier's death.
local function blast(skill, rate, radius, effect)
    return {
        acts.shell_act('ShlActBomberExplosion', {
            collision = { acts.strike(blow(skill, 'fire', 'l', rate, { HitDir = 'BLOW_SPREAD' }), acts.sphere(radius)) },
            ActionVfx = { acts.burst(effect) }, SE = { acts.sound('se_explosion') }, Quake = { acts.quake(0.3, 10) }, Timeout = 24,
        }),
        to('Die', 'IsTimeout'),
    }
end
-- A bomb's shell: it follows its thrower until it is stuck on a carrier, then waits there in the fuse of its level
-- (`marks` are the bomb on the carrier and the mark above its head) and bursts as the blast of that level.
local function bomb_shell(skill, class, fuse_act, marks, blasts)
    local function fuse(explosion)
        return {
            acts.shell_act(fuse_act, {
                Busy = false, ActionVfx = { acts.vfx(marks[1], nil, { PositionOffset = { 0, 0.9, 0 } }), acts.vfx(marks[2], nil, { PositionOffset = { 0, 1.1, 0 } }) },
            }),
            to(explosion, 'IsActionEnd'),
        }
    end
    return shells.setup({
        state('Start') { acts.shell_act('ShlActBomberInit', { Busy = false }), to('Wait_oLv3', 'IsActionEnd', 'Level > 2'), to('Wait', 'IsActionEnd') },
        state('Wait') { fuse('Explosion') },
        state('Wait_oLv3') { fuse('Explosion_oLv3') },
        state('Explosion') { blast(skill, table.unpack(blasts[1])) },
        state('Explosion_oLv3') { blast(skill, table.unpack(blasts[2])) },
        shells.die(),
    }, { ClassName = class, AttachParam = { IsAttached = false, AttachType = 'BOMB' } })
end
-- The dash that sticks the bomb: `name` is its state, `bomb` the shell it places; with bombs left after the leap it
-- dashes again.
local function bomber_states(skill, name, bomb)
    local dash = { acts.strike(blow(skill, 'blunt', 's', 20, { Blow = 0, NoSmash = true }), acts.sphere(0.9)) }
    return {
        state(name) {
            melee.dash('PlActMoveBomber', { speed = 0.45, frames = 42, clips = dash, fields = { Shl = { acts.spawn(bomb, { CreateType = 'NEVER' }) } } }),
            to(name .. 'Leap', 'ToAttack'), to('RunOut', 'IsActionEnd'),
        },
        state(name .. 'Leap') {
            act('PlActBomber', { motion = motion('back_leap'), physics = { SpeedXZ = -0.12, Friction = 0.004 }, float0 = 30, TurnTo = 'NONE', ActionType = 'ATTACK' }),
            to(name, 'IsActionEnd'), to('End', 'IsMotionEnd'),
        },
    }
end
local bomb = bomb_shell(BOMB, 'ShlBomb', 'ShlActBomber', { 'efp_knf01_00', 'efp_knf01_06' }, { { 100, 2.2, 'efp_knf01_07' }, { 120, 2.8, 'efp_knf01_08' } })
skills.define {
    id = BOMB, name = 'ボム', description = '敵に体当たりして爆弾を仕掛ける。\n次の攻撃を受けると爆発する。', emoji = '💣', element = FIRE, mana = 2, power = 240, range = 14,
    effects = { 'efp_knf01_00', 'efp_knf01_06', 'efp_knf01_07', 'efp_knf01_08' },
    flow = {
        bomber_states(BOMB, 'Start', bomb),
        melee.run_out(),
        ints = { AttackCount = 0 },
        end_class = 'PlActBomburEnd',
    },
}

-- Dangerous Switch -----------------------------------------------------------------------------------------------------

-- The thief lobs three bombs round the enemies in front, best aligned first, then throws the switch: every bomb and
-- bomb barrel on the arena goes off at once, whoever laid it, and the thief is blown along its facing, swelling as it
-- rises. The legendary thief dashes instead, leaving a time bomb on each unit it strikes; a time bomb goes off at the
-- thief's second turn after, or sooner when a bomb's blast reaches it.
local switch_bomb = bomb_shell(DANGEROUSWITCH, 'ShlBomb', 'ShlActBomber', { 'efp_knf01_00', 'efp_knf01_06' }, { { 90, 2.2, 'efp_knf01_07' }, { 110, 2.8, 'efp_knf01_08' } })
local THROW_FLIGHT = 24
local function thrown(slot)
    return acts.spawn(shells.setup({
        state('Fly') {
            acts.shell_act('ShlActThrowingBombMove', { float0 = THROW_FLIGHT, ActionVfx = { acts.vfx('efp_knf01_00') }, Shl = { acts.spawn(switch_bomb, { CreateType = 'NEVER' }) } }),
            to('Land', 'IsActionEnd'),
        },
        state('Land') { acts.shell_act('ShlActThrowingBombHit', { Busy = false, ActionVfx = { acts.burst('efp_knf01_21') }, Timeout = 6 }), to('Die', 'IsTimeout') },
        shells.die(),
    }, { ClassName = 'ShlThrowingBomb' }), { Delay = 10 + 4 * slot, Position = { 0, 1.2, 0.4 }, IntParam = { slot } })
end
local time_bomb = shells.setup({
    state('Wait') {
        acts.shell_act('ShlActJigenBakudan', { Busy = false, ActionVfx = { acts.vfx('efp_knf01_30'), acts.vfx('efp_knf01_06', nil, { PositionOffset = { 0, 1.1, 0 } }) } }),
        to('Explosion', 'IsActionEnd'), to('Die', 'IsActionAbort'),
    },
    state('Explosion') { blast(DANGEROUSWITCH, 110, 2, 'efp_knf01_07') },
    shells.die(),
}, { AttachParam = { IsAttached = true, AttachType = 'DEFAULT' } })
local switch_dash = { acts.strike(blow(DANGEROUSWITCH, 'blunt', 's', 30, { Blow = 0, NoSmash = true }), acts.sphere(0.9)) }
skills.define {
    id = DANGEROUSWITCH, name = 'デンジャラススイッチ', description = '前の敵に爆弾を投げつけ、\n闘技場じゅうの爆弾を一斉に爆発させる。', emoji = '🔴', element = FIRE, mana = 3, power = 200, range = 12,
    effects = { 'efp_knf01_00', 'efp_knf01_06', 'efp_knf01_07', 'efp_knf01_08', 'efp_knf01_21', 'efp_knf01_30' },
    flow = {
        state('Start') { to('TimeBomb', 'Effect1'), to('Throw') },
        state('Throw') {
            act('PlActDangerouSwitchThrow', {
                motion = motion('throw', nil, { se = { acts.sound('se_swing_s', 10) } }), physics = { SpeedXZ = 0 }, TurnTo = 'INPUT_DIR', ActionType = 'ATTACK',
                Timeout = 64, Shl = { thrown(0), thrown(1), thrown(2) }, Camera = { acts.camera('FocusAll') },
            }),
            to('Switch', 'IsTimeout'),
        },
        state('Switch') {
            act('PlActDangerouSwitchExplosion', {
                motion = motion('jump', nil, { vfx = { acts.burst('efp_knf01_07') }, se = { acts.sound('se_explosion') }, quake = { acts.quake(0.3, 12) } }),
                ActionPhysicsParam = { SpeedXZ = { Toggle = false, Value = 0.4 }, Friction = { Toggle = false, Value = 0.01 } },
                float0 = 0.03, float1 = 0.6, TurnTo = 'NONE', ActionType = 'ATTACK',
            }),
            to('End', 'IsMotionEnd'),
        },
        state('TimeBomb') {
            act('PlActJigenBakudan', {
                motions = { melee.motion('dash_s', switch_dash), melee.motion('dash_l', switch_dash) },
                physics = { SpeedXZ = 0.45, Friction = 0.001, Reflection = 2 }, Timeout = 42, TurnTo = 'VELOCITY', DispRotationInterSpeed = 60, ActionType = 'ATTACK',
                Shl = { acts.spawn(time_bomb, { CreateType = 'ON_HIT' }) }, Camera = { acts.camera('FocusBusy') },
            }),
            to('Kick', 'IsActionEnd', 'ToAttack'), to('RunOut', 'IsActionEnd'),
        },
        state('Kick') {
            act('PlActJigenBakudanAttack', { motion = motion('back_leap'), physics = { SpeedXZ = -0.12, Friction = 0.004 }, TurnTo = 'NONE', ActionType = 'ATTACK' }),
            to('End', 'IsActionEnd'),
        },
        melee.run_out(),
    },
}

-- Balloon Bomb -----------------------------------------------------------------------------------------------------------

-- The thief sticks a balloon bomb on the first enemy ahead. Once the thief's turn is over the balloon swells with every
-- blow its carrier takes, and bursts at a burning blow, at the hundredth or when its carrier falls; the legendary
-- balloon bursts wider and harder.
local balloon_marks = { 'efp_balloonbomb_00', 'efp_balloonbomb_01' }
local balloon = bomb_shell(BALLOON_BOMB, 'ShlBalloonBomb', 'ShlActBalloonBombWait', balloon_marks, { { 160, 2.6, 'efp_balloonbomb_02' }, { 190, 3.2, 'efp_balloonbomb_02' } })
local balloon_lege = bomb_shell(BALLOON_BOMB, 'ShlBalloonBomb', 'ShlActBalloonBombWait', balloon_marks, { { 200, 3.4, 'efp_balloonbomb_03' }, { 240, 4, 'efp_balloonbomb_03' } })
skills.define {
    id = BALLOON_BOMB, name = 'バルーンボム', description = '敵に風船爆弾を仕掛ける。\n攻撃を受けるたびにふくらみ、\n炎の一撃で破裂する。', emoji = '🎈', element = FIRE, mana = 3, power = 240, range = 14,
    adjust = obj('BalloonBombAdjustParam') { ExplosionHitCount = 60, MaxBombSize = 2.5, NumSizeUpStep = 3 },
    effects = { 'efp_balloonbomb_00', 'efp_balloonbomb_01', 'efp_balloonbomb_02', 'efp_balloonbomb_03' },
    flow = {
        state('Start') { to('Balloon_lege', 'Effect1'), to('Balloon') },
        bomber_states(BALLOON_BOMB, 'Balloon', balloon),
        bomber_states(BALLOON_BOMB, 'Balloon_lege', balloon_lege),
        melee.run_out(),
        ints = { AttackCount = 0 },
        end_class = 'PlActBomburEnd',
    },
}

-- Booby Trap -------------------------------------------------------------------------------------------------------------

-- The thief slides a snare along the floor. Once its turn is over, the first enemy that runs onto it is caught and takes
-- more damage while it is held; a side has one snare at a time. The legendary thief also draws every enemy's anger.
local snare_touch = acts.clip(acts.shape('debuff', acts.sphere(0.8)), obj('AttackParam') { SkillId = BOOBY_TRAP, AttackRate = 0, MultiHit = -1 })
local snare = shells.setup({
    state('Move') {
        acts.shell_act('ShlActBoovyTrapMove', { physics = { SpeedXZ = 0.16 }, collision = { snare_touch }, ActionVfx = { acts.vfx('efp_knf01_20') } }),
        to('Wait', 'IsActionEnd'),
    },
    state('Wait') {
        acts.shell_act('ShlActBoovyTrapWait', { Busy = false, collision = { snare_touch }, ActionVfx = { acts.vfx('efp_knf01_20') } }),
        to('Explosion', 'IsActionEnd'),
    },
    state('Explosion') {
        acts.shell_act('ShlActBoovyTrapExplosion', { Busy = false, ActionVfx = { acts.burst('efp_knf01_21') }, SE = { acts.sound('se_land') }, Timeout = 24 }),
        to('Catch', 'IsTimeout'),
    },
    state('Catch') {
        acts.shell_act('ShlActBoovyTrapCatch', { Busy = false, float0 = 1.3, float1 = 1.4, float2 = 1.5, ActionVfx = { acts.vfx('efp_knf01_22') } }),
        to('Die', 'IsActionEnd'),
    },
    shells.die(),
}, { ClassName = 'ShlTrap' })
skills.define {
    id = BOOBY_TRAP, name = 'ブービートラップ', description = '罠を仕掛け、踏んだ敵を捕らえる。\n捕まった敵は受けるダメージが増える。', emoji = '🪤', mana = 2, power = 0, range = 10,
    flow = {
        state('Start') {
            act('PlActBoovyTrap', { motion = motion('throw'), physics = { SpeedXZ = 0 }, TurnTo = 'INPUT_DIR', float0 = 0, float2 = 1.6, Shl = { acts.spawn(snare, { CreateType = 'NEVER' }) } }),
            to('Taunt', 'IsMotionEnd', 'Effect1'), to('End', 'IsMotionEnd'),
        },
        state('Taunt') {
            act('PlActBoovyTrapHate', { motion = motion('roar', nil, { vfx = { acts.vfx('efp_knf01_23') } }), physics = { SpeedXZ = 0 }, float0 = 12 }),
            to('End', 'IsMotionEnd'),
        },
    },
}

-- Mine Trap --------------------------------------------------------------------------------------------------------------

-- The thief rolls three mines out ahead. A mine that an enemy runs onto goes off once the thief's turn is over, with a
-- moment's stillness, and its blast sets off the mines around it; an untouched mine is gone at the thief's third turn.
local MINE_FRAME = 12
local function mine_wait(name, rate)
    return state(name) {
        acts.shell_act('ShlActMineTrapWait', {
            Busy = false, collision = { flows.sensor(acts.sphere(0.7)), acts.clip(acts.shape('damage', acts.sphere(0.5))) }, ActionVfx = { acts.vfx('efp_knf01_30') },
        }),
        to('Hit' .. rate, 'IsActionEnd'), to('Die', 'IsActionAbort'),
    }
end
local function mine_blast(rate)
    return {
        state('Hit' .. rate) { acts.shell_act('ShlActMineTrapHit', { float0 = 6 }), to('Explosion' .. rate, 'IsActionEnd') },
        state('Explosion' .. rate) {
            acts.shell_act('ShlActMineTrapExprosion', {
                collision = {
                    acts.strike(blow(MINE_TRAP, 'fire', 'l', rate, { HitDir = 'BLOW_SPREAD' }), acts.sphere(1.8)),
                    acts.strike(obj('AttackParam') { SkillId = MINE_TRAP, AttackName = 'mine_trap_frd', AttackRate = 1, FriendHit = true, Blow = 0, NoSmash = true }, acts.sphere(2.4)),
                },
                ActionVfx = { acts.burst('efp_knf01_31') }, SE = { acts.sound('se_explosion') }, Quake = { acts.quake(0.25, 10) }, Timeout = 20,
            }),
            to('Die', 'IsTimeout'),
        },
    }
end
local mine = shells.setup({
    state('Move') {
        acts.shell_act('ShlActMineTrapMove', { physics = { SpeedXZ = 0.12 }, ActionVfx = { acts.vfx('efp_knf01_30') } }),
        to('Wait1', 'IsActionEnd', 'Level < 2'), to('Wait2', 'IsActionEnd', 'Level == 2'), to('Wait3', 'IsActionEnd'),
    },
    mine_wait('Wait1', 100), mine_wait('Wait2', 120), mine_wait('Wait3', 145),
    mine_blast(100), mine_blast(120), mine_blast(145),
    shells.die(),
}, { ClassName = 'ShlMineTrap' })
skills.define {
    id = MINE_TRAP, name = 'マイントラップ', description = '地雷を三つ転がして仕掛ける。\n踏んだ敵の足元で爆発する。', emoji = '🧨', element = FIRE, mana = 3, power = 220, range = 10,
    flow = {
        state('Start') {
            act('PlActMineTrap', {
                motion = motion('throw'), physics = { SpeedXZ = 0 }, TurnTo = 'INPUT_DIR', float0 = 30, float1 = MINE_FRAME,
                Shl = { acts.spawn(mine, { CreateType = 'NEVER' }), acts.spawn(mine, { CreateType = 'NEVER' }), acts.spawn(mine, { CreateType = 'NEVER' }) },
            }),
            to('End', 'IsMotionEnd'),
        },
    },
}

-- Miracle Shoot -----------------------------------------------------------------------------------------------------------

-- The thief takes its eye in the left hand and throws it along its facing. The eye rolls over the arena like a billiard
-- ball, rebounds from walls, characters, shells and other eyes, and strikes the enemies it rolls through; blows that
-- carry fire, ice or poison make it burning, frozen or poisonous. It stays on the arena through the turns, and any blow
-- or push sets it rolling again, until its twentieth hit. The legendary eye shoots a ray while it strikes.
local MIRACLE_SHOOT = 7007
local EYE_RADIUS, EYE_THROW = 0.45, 22
local eye_blow = blow(MIRACLE_SHOOT, 'blunt', 'm', 50, { HitDir = 'BLOW_SPREAD', Range = 'LONG' })
local gamma_ray = shells.setup({
    state('Shine') {
        acts.shell_act(nil, {
            collision = { acts.strike(blow(MIRACLE_SHOOT, 'light', 'm', 40, { HitDir = 'BLOW_SPREAD', Range = 'LONG' }), acts.capsule(0.25, { 0, 0, 0.4 }, { 0, 0, 12 }), 0, 24) },
            SE = { acts.sound('se_thunder') }, Timeout = 30, TurnTo = 'NONE',
        }),
        to('Die', 'IsTimeout'),
    },
    shells.die(),
}, { ClassName = 'ShlBeholdanLegeGammaRay' })
-- The rolling act fires the ray of its fifth spawn entry itself; the entries before it are rays that are never spawned.
local ray_entries = {}
for _ = 1, 5 do table.insert(ray_entries, acts.spawn(gamma_ray, { CreateType = 'NEVER' })) end
local function eye_body(attributes) return acts.clip(acts.shape(attributes, acts.sphere(EYE_RADIUS, { 0, 0.45, 0 }, { Main = true }))) end
local eye = shells.setup({
    state('Hold') {
        acts.shell_act('ShlActBeholdanInit', { Busy = false, physics = { SpeedXZ = 0 }, Timeout = EYE_THROW, TurnTo = 'NONE' }),
        to('Move', 'IsTimeout'), to('Die', 'IsDead'),
    },
    state('Move') {
        acts.shell_act('ShlActBeholdanMove', {
            collision = { eye_body('damage push'), acts.strike(eye_blow, acts.sphere(EYE_RADIUS + 0.1, { 0, 0.45, 0 })) },
            Shl = ray_entries, Timeout = 0, TurnTo = 'NONE',
        }),
        to('Idle', 'IsActionEnd'), to('Die', 'IsDead'),
    },
    state('Idle') { acts.shell_act('ShlActBeholdanIdle', { Busy = false, collision = { eye_body('damage push') }, Timeout = 0, TurnTo = 'NONE' }), to('Die', 'IsDead') },
    state('Die') { acts.shell_act('ShlActBeholdanDie', { Busy = false }) },
    bools = { 'Effect1' }, ints = { EffectId1 = MIRACLE_SHOOT * 10 + 1 },
}, { ClassName = 'ShlBeholdan', BgCollisionSize = EYE_RADIUS, AttachParam = { IsAttached = false, AttachType = 'BEHOLDAN' } })
local function eye_tuning(poison) return { StatusAilmentRate = poison } end
skills.define {
    id = MIRACLE_SHOOT, name = 'ミラクルシュート', description = '目玉を投げて闘技場を転がし、\n当たった敵にぶつけ続ける。', emoji = '👁️', mana = 3, power = 220, range = 16,
    adjust = obj('BeholdanAdjustParam') { lv1 = eye_tuning(30), lv2 = eye_tuning(40), lv3 = eye_tuning(50), lv4 = eye_tuning(60) },
    effects = { 'efp_beholdan_00', 'efp_shadowfix_00', 'efp_firelite_00', 'efp_ice_02', 'efp_poison_00', 'efp_wnd01_39', 'efp_wnd01_40' },
    flow = {
        standby_class = 'PlActBeholdanStandby',
        state('Start') {
            act(nil, {
                motion = motion('eye_throw', nil, { se = { acts.sound('se_swing_s', EYE_THROW) } }), physics = { SpeedXZ = 0 }, TurnTo = 'INPUT_DIR', ActionType = 'ATTACK',
                Shl = { acts.spawn(eye, { Joint = 'L_Weapon' }) }, Camera = { acts.camera('KameCamera') },
            }),
            to('End', 'IsMotionEnd'),
        },
    },
}

-- Cat Fever --------------------------------------------------------------------------------------------------------------

-- The thief throws out a ball that flies ahead along the flick, as far as the flick is strong, and parts into three cat
-- bumpers round where it lands. A bumper bounces whoever runs into it, quickening the slow and slowing the fast; a
-- bumped enemy drops extra coins, and an ally that bumps it in a plain flick gains attack for the rest of its turn. A
-- bumper stands until its tenth bump; a thief with twelve out loses its three oldest.
local CAT_FEVER = 7009
local BUMPER_RADIUS = 0.8
local bumper_body = acts.clip(acts.shape('push rebound', acts.sphere(BUMPER_RADIUS, { 0, 0.3, 0 }, { Main = true, ReboundType = 1 })))
local attack_up = shells.setup({ state('Keep') { acts.shell_act(nil, { Busy = false, Timeout = 0, TurnTo = 'NONE' }) } },
    { ClassName = 'ShlCatBumperAtkUp', AttachParam = { IsAttached = false, AttachType = 'CAT_BUMPER_POWUP' } })
local bumper = shells.setup({
    state('Slide') { acts.shell_act('ShlActCatBumperMove', { collision = { bumper_body }, BodyVfx = { acts.burst('efp_bumper_09') }, Timeout = 0, TurnTo = 'NONE' }), to('Stay', 'IsActionEnd') },
    state('Stay') {
        acts.shell_act('ShlActCatBumperStay', { Busy = false, collision = { bumper_body }, Shl = { acts.spawn(attack_up, { CreateType = 'NEVER' }) }, Timeout = 0, TurnTo = 'NONE' }),
        to('Die', 'IsActionEnd'),
    },
    shells.die { ActionVfx = { acts.burst('efp_bumper_09') } },
}, { ClassName = 'ShlCatBumper', BgCollisionSize = BUMPER_RADIUS })
local function corner(index) return acts.spawn(bumper, { IntParam = { index }, TurnTo = 'NONE' }) end
local bumpers = shells.setup({
    state('Fly') {
        acts.shell_act('ShlActCatBumperParentMove', { int0 = 7, float0 = 0.5, ActionVfx = { acts.vfx('efp_bumper_00') }, SE = { acts.sound('se_jump') }, Timeout = 0, TurnTo = 'NONE' }),
        to('Part', 'IsActionEnd'),
    },
    state('Part') { acts.shell_act('ShlActCatBumperParentStay', { Shl = { corner(0), corner(1), corner(2) }, SE = { acts.sound('se_bounce') }, Timeout = 2 }), to('Die', 'IsTimeout') },
    shells.die(),
})
local function cat_tuning(add, max) return { AddRate = add, Max = max } end
skills.define {
    id = CAT_FEVER, name = 'キャットフィーバー', description = '猫のバンパーを三つ置く。\nはね返った敵はお金を落とし、\n味方は攻撃力が上がる。', emoji = '🐱', mana = 2, power = 0, range = 12,
    adjust = obj('CatBumperAdjustParam') { lv1 = cat_tuning(0.1, 1.5), lv2 = cat_tuning(0.12, 1.6), lv3 = cat_tuning(0.15, 1.8), lv4 = cat_tuning(0.2, 2) },
    effects = { 'efp_bumper_00', 'efp_bumper_07', 'efp_bumper_09', 'efp_catfeverup_00', 'efp_catfeverup_01', 'efp_catfeverup_02' },
    flow = {
        state('Start') {
            act('PlActCatBumper', {
                motion = motion('throw', nil, { se = { acts.sound('se_swing_s', 10) } }), physics = { SpeedXZ = 0 }, TurnTo = 'INPUT_DIR', ActionType = 'ATTACK',
                Shl = { acts.spawn(bumpers, { Delay = 10, Position = { 0, 1.2, 0.4 } }) }, Camera = { acts.camera('FocusAll') },
            }),
            to('End', 'IsMotionEnd'),
        },
    },
}

-- Dances -----------------------------------------------------------------------------------------------------------------

-- A dance opens with a short dash along the flick and hands the dance's gift to the party. The thief then dances
-- through the others' turns, busy for a moment at each and steady under its friends' blows, until its side's next
-- turn begins; a foe's blow that throws it about breaks the dance off.
local SENJIN_NO_MAI, HOUJYOU_NO_MAI, MOONLIGHT_STEP, SUNRISE_STEP = 7014, 7015, 7022, 7023
local DEF_PERUP, POWER_PERUP = 38, 4
local DANCE_BUSY = 50
-- The dancer watches for an enemy flying past, to smash it as a waiting character does.
local watching = concat(melee.body, { flows.sensor(acts.sphere(4.5), 'WIDE') })
local function dance(d)
    local controller = shells.setup({ state('Idle') { acts.shell_act(nil, { Busy = false }) }, ints = { 'SkillPhase' } }, { ClassName = d.controller })
    local held = melee.motion('mai_dance', nil, { keep = true })
    return {
        state('Start') {
            act(d.dash, {
                motions = { melee.motion('dash_s'), melee.motion('dash_l', nil, { vfx = { acts.vfx(d.trail) } }) },
                physics = { Friction = 0.004 }, TurnTo = 'VELOCITY', DispRotationInterSpeed = 60, Shl = { acts.spawn(controller) },
            }),
            to('Gift', 'IsActionEnd'),
        },
        state('Gift') {
            act(d.buff, {
                motion = motion('raise', nil, { vfx = { acts.vfx(d.cast) }, se = { acts.sound('se_buff') } }), physics = { SpeedXZ = 0 },
                Shl = { acts.spawn(d.carrier, { CreateType = 'NEVER' }) }, Camera = { acts.camera('FocusAll') },
            }),
            to('Arm', 'IsMotionEnd'),
        },
        state('Arm') { act(d.continue, { motion = held, int0 = 1 }) },
        state('Footwork') {
            act(d.footwork, {
                motion = held, Busy = false, SyncChangeTurn = 'SYNC_CHANGE_TURN', Timeout = DANCE_BUSY, physics = { Friction = 0.03 },
                CollisionSequencePool = { acts.collision(watching), acts.collision(melee.body) },
            }),
            d.smash and to('Smash', 'ToAttack') or false, to('SecondEnd', 'IsActionEnd'),
        },
        d.smash or false,
        state('SecondEnd') { act('PlActSubFsmSecondEnd', { motion = melee.motion('fw', nil, { keep = true }), physics = { Friction = 0.05 } }) },
    }
end
local function dash_tuning(fields) return merge({ canMoveTime = 12, moveSpeed = 0.45 }, fields) end

skills.define {
    id = SENJIN_NO_MAI, name = '戦陣の舞', description = '舞って仲間全員の与えるダメージを上げ、\n次のターンまで舞い続ける。', emoji = '💃', element = FIRE, mana = 2, power = 0, range = 30,
    ai = { Purpose = 'BUFF', Command = 'DEFENCE', AIAction = 'AIActBossPowerUp' },
    adjust = obj('skill7014AjustParam')(dash_tuning { attackBufValue = 20, bufKeepTurn = 3 }),
    effects = { 'efp_mce01_09', 'efp_mce01_12', 'efp_down_03' },
    flow = dance {
        controller = 'ShlSkillCtrlSenjinNoMai', dash = 'PlActSenjinNoMaiStartDash', buff = 'PlActSenjinNoMaiBuf', continue = 'PlActSenjinNoMaiContinue',
        footwork = 'PlActSenjinNoMaiFootwork', trail = 'efp_rush_fire', cast = 'efp_cast_fire',
        carrier = shells.buff_ball { attack = obj('AttackParam') { SkillId = SENJIN_NO_MAI, HitSelf = true, Orientation = 'WIDE' }, act = 'ShlActBuffFlicMoveAttackBall', arrival = 'ShlActSenjinAttackBallEnd' },
    },
}

skills.define {
    id = HOUJYOU_NO_MAI, name = '豊穣の舞', description = '舞って仲間全員のHPを回復し、\nターンのはじめにも回復させる。', emoji = '🌾', element = WOOD, mana = 3, power = 0, range = 30,
    adjust = obj('skill7015AjustParam')(dash_tuning { regeneRecoveryRate = 8, regeneTurn = 3, recoveryValue = 150 }),
    effects = { 'efp_mce01_00', 'efp_down_03' },
    ai = { Purpose = 'BUFF', Command = 'DEFENCE', AIAction = 'AIActRegene' },
    flow = dance {
        controller = 'ShlSkillCtrlHoujouNoMai', dash = 'PlActHoujouNoMaiStartDash', buff = 'PlActHoujouNoMaiBuf', continue = 'PlActHoujouNoMaiContinue',
        footwork = 'PlActHoujouNoMaiFootwork', trail = 'efp_rush_wood', cast = 'efp_cast_wood',
        carrier = shells.buff_ball { attack = obj('AttackParam') { SkillId = HOUJYOU_NO_MAI, HitSelf = true, Orientation = 'WIDE' }, act = 'ShlActBuffFlicMoveRegene', arrival = 'ShlActHoujouRegeneBallHit' },
    },
}

skills.define {
    id = MOONLIGHT_STEP, name = 'ムーンライトステップ', description = '月の光の中で舞い、\n仲間全員の防御力を上げる。', emoji = '🌕', element = DARK, mana = 2, power = 0, range = 30,
    ai = { Purpose = 'BUFF', Command = 'DEFENCE', AIAction = 'AIActShield' },
    row = function(factor) return { effect_id = DEF_PERUP, effect_value = math.floor(2000 * factor), effect_turn = 3 } end,
    effects = { 'efp_criticalupball_00', 'efp_godbless_02', 'efp_down_03' },
    flow = dance {
        controller = 'ShlSkillCtrlMoonLightStep', dash = 'PlActMoonLightStepMove', buff = 'PlActMoonLightStepBuf', continue = 'PlActMoonLightStepContinue',
        footwork = 'PlActMoonLightStepFootwork', trail = 'efp_rush_dark', cast = 'efp_cast_dark',
        carrier = shells.buff_ball { attack = obj('AttackParam') { SkillId = MOONLIGHT_STEP, HitSelf = true, Orientation = 'WIDE' }, act = 'ShlActBuffFlicMoveMoonLightStepBall', class = 'ShlMoonLightStepBuffBall' },
    },
}

-- Sunrise Step gifts only the dancer; the first friend in each turn that comes flying into the dancing thief sends it
-- off in a smash of its own while the world slows.
-- The dance itself has no power of its own, so its smash strikes as the thief's own smash does.
local sunrise_blow = blow('JOB007_SMASH_01', 'slash', 'l', 120, { HitDir = 'BLOW_SPREAD', Orientation = 'WIDE' })
skills.define {
    id = SUNRISE_STEP, name = 'サンライズステップ', description = '朝日の中で舞って力を高め、\n飛んできた仲間に合わせて斬り込む。', emoji = '🌅', element = FIRE, mana = 3, power = 0, range = 30,
    ai = { Purpose = 'BUFF', Command = 'DEFENCE', AIAction = 'AIActBossPowerUp' },
    row = function(factor) return { effect_id = POWER_PERUP, effect_value = math.floor(2000 * factor), effect_turn = 3 } end,
    adjust = obj('Skill7023AdjustParam') { smashParam = { SlowFrame = 60, MotionSpeed = 2, SlowRateStart = 0.3, SlowRateEnd = 0.12, SlowTimeout = 110 } },
    effects = { 'efp_mce01_12', 'efp_smashlight_00', 'efp_down_03' },
    flow = dance {
        controller = 'ShlSkillCtrlSunRiseStep', dash = 'PlActSunRiseStepMove', buff = 'PlActSunRiseStepBuf', continue = 'PlActSunRiseContinue',
        footwork = 'PlActSunRiseFootwork', trail = 'efp_rush_fire', cast = 'efp_cast_fire',
        carrier = shells.buff_ball { attack = obj('AttackParam') { SkillId = SUNRISE_STEP, HitSelf = true, Orientation = 'WIDE' }, vfx = 'efp_mce01_12', class = 'ShlSunRiseStepBall' },
        smash = state('Smash') {
            act('PlActSunRiseStepSmash', {
                motion = melee.motion('sunrise_smash', { acts.strike(sunrise_blow, acts.sphere(1.2)) }, { vfx = { acts.vfx('efp_rush_fire') }, se = { acts.sound('se_swing_l') } }),
                physics = { Friction = 0.004, Reflection = 2 }, float0 = 0.6, TurnTo = 'NONE', ActionType = 'ATTACK', SuperArmor = true,
            }),
            to('Footwork', 'IsActionEnd'),
        },
    },
}
