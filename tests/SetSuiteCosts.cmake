# Read by ctest after the suites have listed their tests.
include(${CMAKE_CURRENT_LIST_DIR}/TestCosts.cmake)
set_test_costs(${engine-tests_TESTS} ${server-tests_TESTS} ${game-tests_TESTS})
