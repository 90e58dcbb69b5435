-- Where a test's battle leads, so that no menu starts.
scene('after_battle', node('AfterBattle') {})
