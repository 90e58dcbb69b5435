-- Sample data assets beside the debug tools: one of each way of declaring a designer's record, a table or a
-- container, filled so that the content check reads every field.
asset('debug/samples/player_info.asset', obj('PlayerInfo') {
    PlayerName = 'Sample', Job = 'MAGE', Sex = 'FEMALE', Weapon = 'MACE', Level = 3, Exp = 120,
})
asset('debug/samples/data_asset_sample.asset', obj('DataAssetSample') { Param0 = 7 })

local sample = obj('SampleData') {
    TestBool = true, TestInt = 12, TestFloat = 0.5,
    TestVector2 = { 1, 2 }, TestVector3 = { 1, 2, 3 }, TestVector4 = { 1, 2, 3, 4 },
}
asset('debug/samples/sample_data.asset', sample)
asset('debug/samples/sample_data_container.asset', obj('SampleDataContainer') {
    Parameters = { sample, obj('SampleData') { TestInt = 24 } },
    TestContainerBool = true, TestContainerInt = 2, TestContainerFloat = 1.5,
    TestContainerVector2 = { 0, 1 }, TestContainerVector3 = { 0, 1, 0 }, TestContainerVector4 = { 0, 0, 0, 1 },
})
asset('debug/samples/table2_sample.tbl2', obj('Table2Sample') {
    Value0 = 1,
    List = { obj('Table2SampleData') { comment = 'first', Param0 = 10 }, obj('Table2SampleData') { comment = 'second', Param0 = 20 } },
})
for index = 1, 3 do
    local class = 'SkillSample' .. index .. 'Wizard'
    asset('debug/samples/sample.skill_sample' .. index .. '_wizard', obj(class) {
        SkillID = 1000 + index, List = { obj(class .. 'Data') {} },
    })
end
template('debug/samples/atodekesite.prefab', node('Sample') { obj('atodekesite') {} })

-- The arena boundaries, listed for looking them over side by side.
asset('debug/debug_bg_collision_list.debug_bg_collision_list.asset', obj('DebugBgCollisionList') {
    BgCollision = { asset_ref('battle/common/safe_bg_collision.asset') },
})
