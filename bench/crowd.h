#pragma once

/// Adds the scene of the Crowd benchmark: the ground, its boxes and that many walkers, none of them visible.
void AddCrowdScene(int walkerCount);
