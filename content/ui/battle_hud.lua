-- The battle's HUD as a template, for scenes and tests that create it at run time.
template('hud/battle/battle_hud.prefab', require('ui.battle_hud')())
