#pragma once

// Ready-made progress. Each changes a new save, before the first frame of a run.

/// Has won nothing yet, but can pay for anything and beat anyone.
void PrepareRichSave();
/// Has finished the tutorial, rebuilt the village and opened the second map and the tower.
void PrepareLateSave();
/// A late save whose counts, capacities, levels and population stand at the top of their range, as no play
/// would leave them. The map level stays, since no play changes it and the enemies' rows are looked up by it.
void PrepareTopSave();
