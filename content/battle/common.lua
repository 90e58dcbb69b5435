-- The record that hands every battle its tuning. Each part is declared by its own area, at the path named here.
local parts = {
    CameraSetup = 'camera_setup.asset',
    PlayerAdjustParam = 'player_adjust_param.asset',
    DamageCommonParam = 'damage_common_param.asset',
    BurnShl = 'burn_shl.setup.asset',
    JointCrushShl = 'joint_crush_shl.setup.asset',
    BootsShl = 'boots_shl.setup.asset',
    SpiderWebShl = 'spider_web_shl.setup.asset',
    Spark = 'spark.prefab',
    StateSetup = 'state_setup.asset',
    DamageCtrlParam = 'damage_ctrl_param.asset',
    FruitSetup = 'fruit_setup.asset',
    FlickCustomValue = 'flick_custom_value.asset',
    Intensiveline = 'intensive_line.prefab',
    ChainMana = 'chain_mana.prefab',
    KnockDownSphere = 'knock_down_sphere.prefab',
    Coin = 'coin.prefab',
    SafeBgCollision = 'safe_bg_collision.asset',
    WeaponSpecialTypeOffset = 'weapon_special_type_offset.asset',
    RaidItemParam = 'raid_item_param.asset',
    PvPCommonParam = 'pvp_common_param.asset',
    PvPAIParam = 'pvp_ai_param.asset',
    SkillRange = 'skill_range.asset',
}

local fields = {}
for field, file in pairs(parts) do fields[field] = asset_ref('battle/common/' .. file) end
asset('battle/common/battle_common_bundle.asset', obj('BattleCommonBundle', fields))
