-- The families that only walk up to somebody and strike.
local enemies = require('battle.enemies')

local function blow(kind, weight, fields) return enemies.attack(1, kind, weight, fields) end

enemies.family {
    number = 1, name = 'ゴブリン', description = '群れで旅人を襲う小鬼。\nリーダーがいると勢いづく。', race = 'DEMI_HUMAN', species = 'KOBOLT',
    stats = { hp = 420, atk = 200, defence = 40 }, kinds = { enemies.PLAIN, enemies.ELITE, enemies.LEADER },
    motions = { atk = enemies.blow('slash') },
    turn = function(enemy)
        local class = enemy.kind == enemies.LEADER and 'Em001ActMoveAttackLeader' or 'Em001ActMoveAttack'
        return enemies.melee { enemy = enemy, act = class, motion = 'atk', attack = blow('slash', 's'), route_act = 'EmActMoveToNearestPlayer' }
    end,
}

enemies.family {
    number = 10, name = 'スケルトン', description = '眠りを忘れた骸骨の兵士。\n弱った者から狙う。', race = 'UNDEAD', species = 'SKELETON',
    stats = { hp = 400, atk = 300, defence = 50, poison_resist = 100 }, kinds = { enemies.PLAIN, enemies.ELITE },
    motions = { atk = enemies.blow('thrust') },
    turn = function(enemy)
        return enemies.melee {
            enemy = enemy, act = 'Em010ActMoveAttack', motion = 'atk', attack = blow('pierce', 'm'), vfx = 'efp_swing_thrust',
            think = 'EmActThinkLowestLifeIntercept', route_act = 'EmActMoveToLowestLifeIntercept', reach = 1.1,
        }
    end,
}

enemies.family {
    number = 14, name = 'マッシュ', description = '森をのそのそ歩くキノコ。\n足は遅いが胞子には毒がある。', race = 'SPIRIT', species = 'ENT',
    stats = { hp = 620, atk = 210, defence = 30 }, kinds = { enemies.PLAIN, enemies.ELITE },
    motions = { atk = enemies.blow('tackle') },
    turn = function(enemy)
        return enemies.melee {
            enemy = enemy, act = 'Em014ActMoveAttack', motion = 'atk', attack = blow('blunt', 'm', { PoisonValue = 30 }), vfx = 'efp_swing_heavy',
            think = 'EmActThinkNearestRootPlayer', route_act = 'EmActMoveToNearestRootPlayer', gait = 'walk', speed = 4, distance = 6,
        }
    end,
}

enemies.family {
    number = 35, name = 'ボア', description = '遠くの相手にも一直線に\n突っ込んでくるイノシシ。', race = 'BEAST',
    -- A fallen boar always leaves a small meat (fruit kind 1) where there is room for one.
    stats = { hp = 520, atk = 250, defence = 50, fruit_type = 1 }, kinds = { enemies.PLAIN, enemies.ELITE },
    motions = { atk = enemies.blow('tackle') },
    turn = function(enemy)
        return enemies.melee {
            enemy = enemy, act = 'EmActStepInStrike', motion = 'atk', attack = blow('blunt', 'l'), vfx = 'efp_swing_heavy',
            think = 'EmActThinkFarthestPlayer', speed = 9, distance = 14,
        }
    end,
}
