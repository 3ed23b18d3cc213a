#include "engine/navigation/local_avoidance.h"

#include <algorithm>
#include <array>

#include "engine/base/per_run.h"
#include "engine/base/time.h"
#include "engine/content/reflect.h"
#include "engine/navigation/crowd.h"

namespace engine {
namespace {

/// How far a walker looks beyond its own body, in metres, and how many others it minds.
constexpr float LookAhead = 4;
constexpr std::size_t MaxNeighbours = 6;
/// Whatever seems to move faster has been put somewhere else.
constexpr float TeleportSpeed = 40;

/// The headings tried lie this many degrees apart on both sides, and all stay short of a right angle.
constexpr float TurnStep = 14;
constexpr int TurnsPerSide = 6;

// What a heading costs. Two walkers who meet head on both keep right, and each keeps to the side it chose.
constexpr float CostPerTurn = 0.1f;
constexpr float CostOfKeepingLeft = 0.05f;
constexpr float CostOfSwerving = 0.15f;
constexpr float CostOfContact = 2;
/// A walker has chosen a side once this much of its heading goes that way.
constexpr float SidewaysDrift = 0.1f;

Vec2 Level(Vec3 v) {
    return {v.x, v.z};
}

/// One of the crowd, as it stood when the frame began.
struct Member {
    Ref<LocalAvoidance> agent;
    Vec3 position;
    Vec2 velocity;
    float radius = 0;
    float height = 0;

    float X() const { return position.x; }
};

struct Throng {
    /// Sorted along X by each look, so a walker's neighbours are within a short stretch.
    std::vector<Member> members;
    std::vector<Ref<LocalAvoidance>> newcomers;
    float largestRadius = 0;
    float lastFrameTime = 0;
};

PerRun<Throng> throng;

/// Someone who may be in a walker's way, seen from that walker.
struct Neighbour {
    Vec2 offset;
    Vec2 velocity;
    float contactDistance = 0;
    float gap = 0;

    /// From 0 for a miss to 1 for walking straight into a body that is touching already.
    float Danger(Vec2 walkerVelocity, float horizon) const {
        const Vec2 closing = walkerVelocity - velocity;
        const float approach = Dot(closing, offset);
        if (approach <= 0) return 0;

        const float squaredSpeed = SqrMagnitude(closing);
        const float squaredDistance = SqrMagnitude(offset);
        if (gap <= 0) return approach / std::sqrt(squaredSpeed * squaredDistance);

        const float discriminant =
            approach * approach - squaredSpeed * (squaredDistance - contactDistance * contactDistance);
        if (discriminant <= 0) return 0;
        const float root = std::sqrt(discriminant);
        const float timeToContact = (approach - root) / squaredSpeed;
        const float squareness = root / (std::sqrt(squaredSpeed) * contactDistance);
        return squareness * std::max(0.f, 1 - timeToContact / horizon);
    }
};

/// What one walker sees around it.
class Surroundings {
public:
    Surroundings(const LocalAvoidance& agent, Vec2 wayToTarget)
        : walker{agent, agent.Position(), {}, agent.radius, agent.height}, toTarget(wayToTarget) {
        const std::vector<Member>& members = throng->members;
        const float widestContact = walker.radius + throng->largestRadius;
        const auto lookAt = [&](const Member& other) {
            if (std::abs(other.position.x - walker.position.x) > widestContact + widestGap) return false;
            Consider(other);
            return true;
        };

        // Outward to both sides in turn, since every near neighbour shortens the search.
        auto right = std::ranges::lower_bound(members, walker.position.x, {}, &Member::X);
        auto left = std::make_reverse_iterator(right);
        while (right != members.end() || left != members.rend()) {
            if (right != members.end() && !lookAt(*right++)) right = members.end();
            if (left != members.rend() && !lookAt(*left++)) left = members.rend();
        }
    }

    /// The cheapest unit direction. Contacts later than `horizon` seconds do not count.
    Vec2 ChooseHeading(Vec2 straight, float speed, float horizon) const {
        const float straightDanger = Danger(straight * speed, horizon);
        if (straightDanger == 0) return straight;

        const Vec2 right{straight.y, -straight.x};
        const float currentSide = Dot(Normalize(walker.velocity), right);
        const Vec2 turn{std::cos(TurnStep * DegToRad), std::sin(TurnStep * DegToRad)};
        Vec2 turned{1, 0};
        Vec2 best = straight;
        float bestCost = CostOfContact * straightDanger;
        for (int turns = 1; turns <= TurnsPerSide; ++turns) {
            const float turnCost = CostPerTurn * static_cast<float>(turns);
            if (turnCost >= bestCost) break;
            turned = {turned.x * turn.x - turned.y * turn.y, turned.x * turn.y + turned.y * turn.x};
            for (const float side : {1.f, -1.f}) {
                const Vec2 heading = straight * turned.x + right * (side * turned.y);
                const float cost = turnCost + (side < 0 ? CostOfKeepingLeft : 0) +
                                   (side * currentSide < -SidewaysDrift ? CostOfSwerving : 0) +
                                   CostOfContact * Danger(heading * speed, horizon);
                if (cost >= bestCost) continue;
                best = heading;
                bestCost = cost;
            }
        }
        return best;
    }

private:
    void Consider(const Member& other) {
        const Vec2 offset = Level(other.position - walker.position);
        const float contactDistance = walker.radius + other.radius;
        const float reach = contactDistance + widestGap;
        if (reach < 0 || SqrMagnitude(offset) > reach * reach) return;
        if (other.agent == walker.agent) {
            walker.velocity = other.velocity;
            return;
        }

        const float rise = other.position.y - walker.position.y;
        if (rise >= walker.height || -rise >= other.height) return;
        // To walk up to someone is not to be in danger of them.
        if (SqrMagnitude(offset - toTarget) < other.radius * other.radius / 4) return;
        Mind({offset, other.velocity, contactDistance, Magnitude(offset) - contactDistance});
    }

    /// Keeps the nearest few, nearest first.
    void Mind(const Neighbour& neighbour) {
        count = std::min(count + 1, MaxNeighbours);
        std::size_t place = count - 1;
        for (; place > 0 && neighbours[place - 1].gap > neighbour.gap; --place) {
            neighbours[place] = neighbours[place - 1];
        }
        neighbours[place] = neighbour;
        if (count == MaxNeighbours) widestGap = neighbours.back().gap;
    }

    float Danger(Vec2 velocity, float horizon) const {
        float sum = 0;
        for (std::size_t i = 0; i < count; ++i) sum += neighbours[i].Danger(velocity, horizon);
        return sum;
    }

    Member walker;
    Vec2 toTarget;
    std::array<Neighbour, MaxNeighbours> neighbours;
    std::size_t count = 0;
    /// Nobody further off than this can still be among the nearest.
    float widestGap = LookAhead;
};

} // namespace

void Crowd::Observe() {
    if (!throng.Exists()) return;
    std::vector<Member>& members = throng->members;
    const float elapsed = std::exchange(throng->lastFrameTime, Time::Delta());

    for (Member& member : members) {
        const Vec3 position = member.agent->Position();
        const Vec2 moved = Level(position - member.position);
        if (elapsed > 0)
            member.velocity = Magnitude(moved) < TeleportSpeed * elapsed ? moved / elapsed : Vec2();
        member.position = position;
    }
    for (const Ref<LocalAvoidance>& agent : std::exchange(throng->newcomers, {})) {
        members.push_back({agent, agent->Position()});
    }

    throng->largestRadius = 0;
    for (Member& member : members) {
        member.radius = member.agent->radius;
        member.height = member.agent->height;
        throng->largestRadius = std::max(throng->largestRadius, member.radius);
    }
    std::ranges::sort(members, {}, &Member::X);
}

void LocalAvoidance::SetTarget(Vec3 point, float desiredSpeed, float maxSpeed) {
    target = point;
    speed = std::min(desiredSpeed, maxSpeed);
}

Vec3 LocalAvoidance::ProposeMove(float deltaTime) const {
    const Vec2 toTarget = Level(target - Position());
    const float distance = Magnitude(toTarget);
    if (!(distance > 0) || speed <= 0 || deltaTime <= 0) return {};

    Vec2 heading = toTarget / distance;
    if (IsActiveAndEnabled()) {
        const float horizon = std::min(distance, LookAhead) / speed;
        heading = Surroundings(*this, toTarget).ChooseHeading(heading, speed, horizon);
    }
    return Vec3(heading.x, 0, heading.y) * std::min(distance, speed * deltaTime);
}

void LocalAvoidance::OnEnable() {
    throng->newcomers.emplace_back(this);
}

void LocalAvoidance::OnDisable() {
    std::erase(throng->newcomers, this);
    std::erase_if(throng->members, [this](const Member& member) { return member.agent == this; });
}

} // namespace engine

REFLECT(engine::LocalAvoidance, engine::Component) {
    FIELDS(radius, height);
}
