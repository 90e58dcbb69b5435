-- The weights of the battle AI. A normal attack scores about 1, and a skill its mana plus 1.
asset('battle/common/pvp_ai_param.asset', obj('PvPAIParam') {
    AttackDemand = 0.45, AttackRandom = { 1.05, 1.4 }, AttackKillerRate = { 1.2, 1.6 }, AttackHateRate = 0.1, AttackKillDemand = 2,
    DefendRate = 1, DefendElementRate = 1.5,
    -- An ally at half HP is healed before most attack skills; a scratch is not worth a turn.
    HealRate = 9, HealRandom = { 0.9, 1.1 },
    BuffJobRateFencer = 1.2, BuffJobRateWarrior = 1.3, BuffJobRateKnight = 1, BuffJobRateMagician = 0.8,
    BuffJobRateMonk = 0.6, BuffJobRateArcher = 1.1, BuffJobRateThief = 1.1, BuffRandomRate = { 0.7, 1.1 },
    TrapBossRate = 0.3, HateRandomRate = { 0.2, 1 }, RandomRandomRate = { 0, 2 }, CommandSkillRate = 2,
})

-- The normal attacks, whose skill ids are their jobs'. A full flick crosses the arena.
local skill_ranges = require('battle.skill_ranges')
for job = 1, 8 do skill_ranges.add(job, { Lv1 = 22 }) end

at_end(function() asset('battle/common/skill_range.asset', skill_ranges.table()) end)
