require('battle.battle_scene')('battle', {
    NextScene = 'homeinitialize', NextSceneSuddenMultiHost = 'suddenmultientry', NextSceneSuddenMultiGuest = 'suddenmultientry',
})

-- The boundary of a background that names none.
asset('battle/common/safe_bg_collision.asset', obj('BgCollisionAsset') { SquareSize = { 14, 16 } })
