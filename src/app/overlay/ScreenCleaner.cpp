#include "app/overlay/ScreenCleaner.h"

REFLECT(ScreenCleaner, HudManagerBase);
