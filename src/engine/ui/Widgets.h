#pragma once

// Every widget at once, for the source file of a menu. Headers make do with WidgetsFwd.h.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnimation.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Tween.h"
