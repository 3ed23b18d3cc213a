#pragma once

#include "support/game/text_ids.h"
#include "support/runtime_fixture.h"

/// The real game with its own content.
class GameTest : public RuntimeTest {
public:
    GameTest();
};
