#pragma once

#include "core/audio/AudioManager.h"
#include "core/audio/AudioSystem.h"
#include "engine/platform/Digest.h"
#include "support/engine/EngineTest.h"
#include "userdata/persist/PersistSort.h"

#include <filesystem>

namespace support
{
/// A sort window under test: the choices it saves go to a profile folder of its own and start from nothing, and the
/// sounds its buttons play have somewhere to go.
class SortWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        _Profile = std::filesystem::temp_directory_path() / ("vantorin-sort-" + engine::NewGuid());
        engine::SetProfileFolder(_Profile);
        PersistSort::sortdatas.Data().ResetAllInfo();
        const auto services = engine::Node::Create("Services");
        services->AddComponent<SorvaneLibrary::AudioManager>();
        services->AddComponent<AudioSystem>()->Init();
    }

    void TearDown() override { std::filesystem::remove_all(_Profile); }

private:
    std::filesystem::path _Profile;
};
} // namespace support
