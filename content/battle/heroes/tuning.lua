-- What all party members share: the feel of their turn, the winged boots, and the rules of the arena.
local acts = require('battle.acts')
local flow = require('flow')
local shells = require('battle.shells')

asset('battle/common/player_adjust_param.asset', obj('PlayerAdjustParam') {
    InputLevel2 = 0.45, InputLevel3 = 0.8,
    InputLevel3AttackLevelLv3Border = 0.5, InputLevel3AttackLevelLv2Border = 0.2, InputLevel2AttackLevelLv2Border = 0.4,
    BootsSpeed = 0.7, BootsFriction = 0.004, BootsTime = 70, MarkerOffsetSmall = 2.5, MarkerOffsetLarge = 3,
})

-- The boots ride on their wearer and kick whatever it runs into until it slows down; they go when it is done, so
-- their busy run never holds up the turn.
local boots_kick = acts.attack { kind = 'blunt', weight = 's', SkillId = 'BOOTS', AttackRate = 50, VfxName = 'efp_wingbootshit_00' }
asset('battle/common/boots_shl.setup.asset', shells.setup({
    flow.state('Run') {
        acts.shell_act('ShlActBoots', { TurnTo = 'NONE', collision = { acts.strike(boots_kick, acts.sphere(0.8)) } }),
        flow.to('Finish', 'IsActionEnd'),
    },
    flow.state('Finish') { acts.shell_act('ShlActBootsEnd', { Busy = false, TurnTo = 'NONE' }) },
}, { ClassName = 'ShlBoots', AttachParam = { IsAttached = true } }))

-- A limb that a deadly blow has knocked off.
asset('battle/common/joint_crush_shl.setup.asset', shells.setup({
    flow.state('Fly') { acts.shell_act(nil, { Busy = false, physics = { Friction = 0.006 } }) },
}, { ClassName = 'ShlJointCrush' }))

-- The lists go by round. The side that moves second is made up for it.
asset('battle/common/pvp_common_param.asset', obj('PvPCommonParam') {
    Turn = 3, StatusAddRate = 0.5, StartMana = 1, PvPMasterDamageRate = 100,
    FirstManaRecover = { 0, 1, 2, 2 }, SecondManaRecover = { 1, 1, 2, 2 },
    FirstDamageRate = { 80, 100, 120, 120 }, SecondDamageRate = { 100, 110, 120, 120 },
})
