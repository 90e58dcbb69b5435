-- A scene that plays a battle. Its root creates everything else as the battle loads.
return function(name, fields)
    scene(name, node(name) {
        node('BattleRoot') { obj('BattleRootManager', merge({ StageCtrlFsm = require('battle.stage_flow') }, fields)) },
    })
end
