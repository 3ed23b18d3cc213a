#pragma once

// The engine's vocabulary, which all game code speaks without a prefix. Every game header starts from this
// one.

#include <string>
#include <string_view>

#include "engine/async/wait.h"
#include "engine/base/color.h"
#include "engine/base/curve.h"
#include "engine/base/dictionary.h"
#include "engine/base/per_run.h"
#include "engine/base/random.h"
#include "engine/base/shared.h"
#include "engine/base/text.h"
#include "engine/base/time.h"
#include "engine/content/wired_event.h"
#include "engine/scene/data_asset.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"

using namespace engine;
