#include "support/game/game_fixture.h"

GameTest::GameTest() {
    UseGameContent();
}
