#pragma once

#include "engine/Engine.h"

// The few engine names that are so common in game code that they go without their namespace.
using engine::New;
using engine::Quat;
using engine::Ref;
using engine::Shared;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
namespace Log = engine::Log;
