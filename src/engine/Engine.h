#pragma once

// The basics that nearly every class needs. Drawing, interface, audio, input and network have headers of their own.

#include "engine/assets/Assets.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Mat4.h"
#include "engine/math/Random.h"
#include "engine/math/Rect.h"
#include "engine/object/Event.h"
#include "engine/object/Log.h"
#include "engine/object/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"
