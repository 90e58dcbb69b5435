-- The battle scene. Its root creates everything else as the battle loads.
scene('battle', node('BattleRoot') {
    obj('BattleRootManager') {
        NextScene = 'homeinitialize',
        NextSceneSuddenMultiHost = 'homeinitialize',
        NextSceneSuddenMultiGuest = 'homeinitialize',
        StageCtrlFsm = require('battle.stage_flow'),
    },
    require('ui.battle_hud')(),
})

-- The boundary of a background that names none.
asset('battle/common/safe_bg_collision.asset', obj('BgCollisionAsset') { SquareSize = { 14, 16 } })
