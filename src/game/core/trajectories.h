#pragma once

#include "game/prelude.h"

/// The flight of a thrown object. Gravity is negative. The throw peaks `heightOff` above its target, though
/// never below its start, and lands `rangeOff` beyond the target.
namespace Varn::Util::PhysicsUtil {

Vec3 GetParabolaInitVelocity(Vec3 from, Vec3 to, float gravity, float heightOff, float rangeOff);
float GetFlightTime(Vec3 from, Vec3 to, float gravity, float heightOff, float rangeOff);

Vec3 GetParabolaNextPosition(Vec3 position, Vec3 velocity, float gravity, float time);
Vec3 GetParabolaNextVelocity(Vec3 velocity, float gravity, float time);

/// The start and `count` more points, evenly spaced in time.
List<Vec3> GetParabolaPositions(Vec3 from, Vec3 to, float gravity, float heightOff, float rangeOff,
                                int count);

} // namespace Varn::Util::PhysicsUtil

/// Bezier curves. A list leaves out the start and finishes with the end.
namespace Varn::Util::BezierUtils {

// With one control point the curve is quadratic, whatever the name says.
Vec3 CalculateCubicBezierPoint(float t, Vec3 start, Vec3 control, Vec3 end);
List<Vec3> GetBeizerList(Vec3 start, Vec3 control, Vec3 end, int segmentNum);

// The second control point comes after the end.
Vec3 CalculateCubicBezierPoint(float t, Vec3 start, Vec3 control, Vec3 end, Vec3 control2);
List<Vec3> GetBeizerList(Vec3 start, Vec3 control, Vec3 end, Vec3 control2, int segmentNum);

} // namespace Varn::Util::BezierUtils

namespace BezierUtils = Varn::Util::BezierUtils;
namespace PhysicsUtil = Varn::Util::PhysicsUtil;
