# The packer takes only the few sources that it needs, so that a change to the game never repacks the content. It is
# optimised in every preset, since it runs after each change to a content file.
file(GLOB pack_sources CONFIGURE_DEPENDS src/tools/pack/*.cpp)
add_executable(vantorin-pack ${pack_sources}
    src/core/bundles/AssetBundlePath.cpp
    src/engine/assets/Bundle.cpp
    src/engine/platform/Digest.cpp
    src/engine/platform/Files.cpp
    src/engine/platform/Strings.cpp)
target_link_libraries(vantorin-pack PRIVATE PkgConfig::lua PkgConfig::archives)
target_compile_options(vantorin-pack PRIVATE -O2)

file(GLOB_RECURSE content_sources CONFIGURE_DEPENDS content/*.lua tests/content/*.lua)
# The list changes when a file is removed, which no remaining file's date would show.
file(CONFIGURE OUTPUT content.list CONTENT "${content_sources}")
add_custom_command(
    OUTPUT content.stamp
    COMMAND vantorin-pack --content content --tests tests/content --output ${CMAKE_BINARY_DIR}/content
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/content.stamp
    DEPENDS vantorin-pack ${content_sources} ${CMAKE_BINARY_DIR}/content.list
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Packing content")
add_custom_target(content ALL DEPENDS content.stamp)
