/*
 * Computes the arcs of thrown objects and points on Bezier curves, without keeping any state. A
 * throw is split at its highest point: rise and fall are each timed as a drop from there, and the
 * total time gives the horizontal speed. GetParabolaPositions then follows that launch velocity
 * step by step. Both kinds of Bezier list go through Sample.
 */
#include "game/core/trajectories.h"

#include <algorithm>

namespace Varn::Util::PhysicsUtil {

namespace {

// From height 0 to a target at 3 with an offset of 2, the peak is 5. From height 9 it is 9, so the
// throw starts level.
float Apex(Vec3 from, Vec3 to, float heightOff) {
    return std::max(to.y + heightOff, from.y);
}

float TimeToFall(float height, float gravity) {
    // A drop of 5 at gravity -10 takes 1 second. The clamp keeps the square root valid when a
    // negative heightOff puts the peak below the target.
    return std::sqrt(std::max(0.f, -2 * height / gravity));
}

} // namespace

// The range offset goes unused, since only the vertical motion decides the time.
float GetFlightTime(Vec3 from, Vec3 to, float gravity, float heightOff, float) {
    const float apex = Apex(from, to, heightOff);
    return TimeToFall(apex - from.y, gravity) + TimeToFall(apex - to.y, gravity);
}

Vec3 GetParabolaInitVelocity(Vec3 from, Vec3 to, float gravity, float heightOff, float rangeOff) {
    const Vec3 offset = Flat(to - from);
    const Vec3 direction = Normalize(offset);
    const float time = GetFlightTime(from, to, gravity, heightOff, rangeOff);
    // A throw without flight time gets no horizontal speed, which avoids dividing by zero. A
    // distance of 8 plus 2 beyond, in 2 seconds, gives 5.
    const float speed = time == 0 ? 0 : (Magnitude(offset) + rangeOff) / time;
    const float rise = std::sqrt(std::max(0.f, -2 * gravity * (Apex(from, to, heightOff) - from.y)));
    return {direction.x * speed, rise, direction.z * speed};
}

Vec3 GetParabolaNextVelocity(Vec3 velocity, float gravity, float time) {
    return {velocity.x, velocity.y + gravity * time, velocity.z};
}

Vec3 GetParabolaNextPosition(Vec3 position, Vec3 velocity, float gravity, float time) {
    // The velocity at the end of the step is applied to the whole step, so the points depend
    // slightly on the step length.
    return position + GetParabolaNextVelocity(velocity, gravity, time) * time;
}

List<Vec3> GetParabolaPositions(Vec3 from, Vec3 to, float gravity, float heightOff, float rangeOff,
                                int count) {
    const float time = GetFlightTime(from, to, gravity, heightOff, rangeOff);
    Vec3 velocity = GetParabolaInitVelocity(from, to, gravity, heightOff, rangeOff);
    List<Vec3> points{from};
    // A count of 0 skips the loop and its division, leaving just the start.
    for (int i = 0; i < count; ++i) {
        const float step = time / static_cast<float>(count);
        points.push_back(GetParabolaNextPosition(points.back(), velocity, gravity, step));
        velocity = GetParabolaNextVelocity(velocity, gravity, step);
    }
    return points;
}

} // namespace Varn::Util::PhysicsUtil

namespace Varn::Util::BezierUtils {

namespace {

template <class PointAt>
List<Vec3> Sample(int segments, PointAt pointAt) {
    List<Vec3> points;
    // Four segments give t = 0.25, 0.5, 0.75 and 1.
    for (int i = 1; i <= segments; ++i) {
        points.push_back(pointAt(static_cast<float>(i) / static_cast<float>(segments)));
    }
    return points;
}

} // namespace

Vec3 CalculateCubicBezierPoint(float t, Vec3 start, Vec3 control, Vec3 end) {
    const float u = 1 - t;
    return u * u * start + 2 * u * t * control + t * t * end;
}

Vec3 CalculateCubicBezierPoint(float t, Vec3 start, Vec3 control, Vec3 end, Vec3 control2) {
    const float u = 1 - t;
    // Halfway along, the weights are 1/8, 3/8, 3/8 and 1/8, with control2 next to the end.
    return u * u * u * start + 3 * u * u * t * control + 3 * u * t * t * control2 + t * t * t * end;
}

List<Vec3> GetBeizerList(Vec3 start, Vec3 control, Vec3 end, int segmentNum) {
    return Sample(segmentNum, [&](float t) { return CalculateCubicBezierPoint(t, start, control, end); });
}

List<Vec3> GetBeizerList(Vec3 start, Vec3 control, Vec3 end, Vec3 control2, int segmentNum) {
    return Sample(segmentNum,
                  [&](float t) { return CalculateCubicBezierPoint(t, start, control, end, control2); });
}

} // namespace Varn::Util::BezierUtils
