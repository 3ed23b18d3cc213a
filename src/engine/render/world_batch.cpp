/*
 * Gathers what the renderers add while Collect runs. Collect first fixes the view, the light and
 * the shadow area, which the culling tests and LightOn read, and then lets each renderer in the
 * camera's layers draw. AddSolid and AddSheet append to one shared vertex list and put triangles
 * into temporary index lists, with a piece noting each stretch. SortIntoRuns finally orders the
 * pieces, copies their indices behind those of the shadow casters and merges neighbours into runs.
 * The depth and order of a piece come from the renderer that is drawing, so adding triangles
 * belongs inside Collect.
 */
#include "engine/render/world_batch.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/matrix.hpp>
#include <limits>

#include "engine/base/time.h"
#include "engine/camera/camera.h"
#include "engine/render/geometry.h"

namespace engine {

namespace {

constexpr Vec3 AfternoonSunAngles{52, -35, 0};
/// How far toward the sun things may stand and still shade the picture, in metres.
constexpr float ShadowReach = 40;
/// The shadowed area grows in steps of this many metres, so that its texels keep their size.
constexpr float ShadowAreaStep = 4;
/// Shadows follow a moving sun in this many small jumps a radian, or their edges would crawl all the time.
constexpr float SunSteps = 128;

Vec3 Rgb(Color color) {
    return {color.r, color.g, color.b};
}

Color Greyed(Color color) {
    // The weights add up to 1, so a grey keeps its value, while pure green becomes 0.587.
    const float brightness = Dot(Rgb(color), {0.299f, 0.587f, 0.114f});
    return {brightness, brightness, brightness, color.a};
}

/// An additive colour is one that hides nothing of what lies behind it.
Color32 Premultiplied(Vec3 rgb, float opacity, bool additive) {
    const auto byte = [](float value) {
        // The order of the arguments matters: std::max(0.f, value) yields 0 for a NaN, which could
        // not be converted to a byte. Adding 0.5 rounds to the nearest step.
        return static_cast<std::uint8_t>(std::min(std::max(0.f, value), 1.f) * 255 + 0.5f);
    };
    rgb *= opacity;
    return {byte(rgb.r), byte(rgb.g), byte(rgb.b), byte(additive ? 0 : opacity)};
}

/// How far the wind pushes a point sideways for each metre of its height.
Vec3 WindAt(Vec3 place, float viewDistance) {
    const ShaderValues& values = GlobalShaderValues();
    const auto wave = [&](const std::string& power, const std::string& speed, float phase) {
        return values.GetFloat(power) * std::sin(Time::Game() * values.GetFloat(speed) + phase);
    };
    // The distance along the wind's direction (0.8, 0.6), which has length 1. Points on a line
    // across the wind therefore move together.
    const float along = place.x * 0.8f + place.z * 0.6f;
    const float breeze = wave("WindPower", "WindSpeed", along * 0.4f);
    const float gust = wave("WindBurstsPower", "WindBurstsSpeed",
                            along * Pi / std::max(values.GetFloat("WindBurstsScale"), 1.f));
    // The flutter is left out beyond this distance, while the breeze and the gusts go on.
    const float flutter = viewDistance < values.GetFloat("GrassRenderDist")
                              ? wave("MicroPower", "MicroSpeed", along * values.GetFloat("MicroFrequency"))
                              : 0;
    return Vec3(0.8f, 0, 0.6f) * ((breeze + gust) * 0.05f) + Axis::Forward * (flutter * 0.5f);
}

/// Leans a pose over, leaving whatever is at the given height in place.
void Lean(Mat4& pose, Vec3 lean, float height) {
    // Each column is sheared by its own height, so a point moves by the lean times its height
    // above the fixed level. With a lean of 0.1, a point at height 5 moves 0.3 when the fixed
    // level is 2.
    for (int column = 0; column < 3; ++column) pose[column] += Vec4(lean * pose[column].y, 0);
    pose[3] += Vec4(lean * (pose[3].y - height), 0);
}

bool IsBehind(const Bounds& bounds, Vec4 plane) {
    // The second term is how far the box reaches along the plane's normal. The sum is negative
    // only if even the corner farthest inside lies outside the plane.
    return Dot(Vec3(plane), bounds.Center()) + Dot(glm::abs(Vec3(plane)), bounds.Size() / 2.f) + plane.w < 0;
}

WorldImage TextureOf(const Material& material) {
    return material.texture ? WorldImage{WorldImage::Kind::TiledSprite, material.texture} : WorldImage();
}

} // namespace

Bounds PosedBounds(const Bounds& local, const Mat4& pose) {
    const Vec3 center = pose * Vec4(local.Center(), 1);
    const Vec3 half = local.Size() / 2.f;
    // Absolute columns add up the farthest reach along each world axis. A box with halves of 1 and
    // 2, turned a quarter round Z, reaches 2 along X and 1 along Y.
    const Vec3 reach = glm::abs(pose[0]) * half.x + glm::abs(pose[1]) * half.y + glm::abs(pose[2]) * half.z;
    return {center - reach, center + reach};
}

void WorldBatch::Collect(const Camera& camera, int shadowMapSize) {
    // Surfaces are forgotten as well, so that a material's changed values take effect at the next
    // collection.
    surfaces.clear();
    pieces.clear();
    pieceIndices.clear();
    shadowIndices.clear();
    vertices.clear();

    // The order matters: FitShadows needs the sun's direction from SetLight, and the renderers'
    // culling needs all three.
    SetView(camera);
    SetLight();
    // Without this an earlier shadow area would remain, and IsShadedBy would go on accepting
    // casters.
    worldToShadowClip.reset();
    if (shadowMapSize > 0 && sunStrength > 0.01f) FitShadows(camera, shadowMapSize);

    for (const Ref<Renderer>& renderer : Renderer::Showing()) {
        if (!camera.cullingMask.Has(renderer->Node().Layer())) continue;
        // Solids sway by the wind at this point, and it gives the depth of all that is not opaque.
        origin = renderer->Position();
        order = renderer->order;
        Guard(renderer, [&] { renderer->Draw(*this); });
    }
    SortIntoRuns();
}

void WorldBatch::SetView(const Camera& camera) {
    worldToClip = camera.ProjectionMatrix() * camera.ViewMatrix();
    // GLM stores columns, so the transpose makes the rows reachable by index. A point is in view
    // when each of x, y and z lies between -w and w, and each bound gives one plane with its
    // positive side inside. The planes are not normalised, which is enough for tests that look
    // only at the sign.
    const Mat4 rows = glm::transpose(worldToClip);
    viewPlanes = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                  rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
    eye = camera.Position();
    forward = camera.Forward();
    viewAxes = {camera.Node().Right(), camera.Node().Up()};
    hasPerspective = !camera.lens.IsOrthographic();
}

void WorldBatch::SetLight() {
    const Ref<Light> sun = Light::Current();
    // A light shines along its forward axis, so the way to the sun is the reverse. Without a
    // light, the fixed afternoon angles stand in.
    towardSun = sun ? -sun->Forward() : Euler(AfternoonSunAngles) * Axis::Back;
    sunLight = Rgb(sun ? sun->color : Light::Daylight);
    sunStrength = sun ? sun->intensity : 1;

    const Air& air = Atmosphere::Current();
    // At a strength of 1 the ambient light is untinted; at 0 it takes the full night tint.
    const Color dusk = Lerp(air.nightTint, Colors::White, sunStrength);
    skyLight = Rgb(air.skyLight * dusk);
    groundLight = Rgb(air.groundLight * dusk);
}

void WorldBatch::FitShadows(const Camera& camera, int mapSize) {
    // Any up will do that is never along the sun's rays.
    const Quat toSunSpace = Inverse(LookRotation(-glm::round(towardSun * SunSteps),
                                                 std::abs(towardSun.z) < 0.95f ? Axis::Forward : Axis::Up));
    const float distance = std::min(Atmosphere::Current().shadowDistance, camera.lens.farClip);

    Vec3 low(std::numeric_limits<float>::max());
    Vec3 high = -low;
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of the number choose the corner: 5 is binary 101, which means right, bottom and
        // far.
        const Vec3 inView{corner & 1, (corner >> 1) & 1, corner & 4 ? distance : camera.lens.nearClip};
        const Vec3 point = toSunSpace * camera.ViewportToWorldPoint(inView);
        low = glm::min(low, point);
        high = glm::max(high, point);
    }

    // Moving the area by whole texels keeps the edges of shadows still while the camera moves.
    const Vec2 size = (glm::floor(Vec2(high - low) / ShadowAreaStep) + 1.f) * ShadowAreaStep;
    // A span of 37 m grows to 40 m, and a map of 2048 texels then makes each about 2 cm wide.
    const Vec2 texel = size / static_cast<float>(mapSize);
    const Vec2 start = glm::floor((Vec2(low + high) - size) / 2.f / texel) * texel;
    // The near side is moved toward the sun by the reach, so that things outside the view can
    // still throw shadows into it.
    worldToShadowClip =
        glm::orthoLH_NO(start.x, start.x + size.x, start.y, start.y + size.y, low.z - ShadowReach, high.z) *
        Compose({}, toSunSpace, Vec3(1));
}

bool WorldBatch::Sees(const Bounds& bounds) const {
    // A box is refused only when it lies wholly outside a single plane. One near a corner of the
    // view can pass without being visible, which costs time but loses nothing.
    return std::ranges::none_of(viewPlanes, [&](Vec4 plane) { return IsBehind(bounds, plane); });
}

bool WorldBatch::IsShadedBy(const Bounds& bounds) const {
    const auto shadesOnlyOutside = [&](Vec4 plane) {
        // Shadows travel away from the sun. If the sun's direction does not point out through the
        // plane, a box beyond that plane can only cast its shadow farther out or alongside. Beyond
        // the other planes its shadow may still fall into view, so those do not rule it out.
        return Dot(Vec3(plane), towardSun) >= 0 && IsBehind(bounds, plane);
    };
    return worldToShadowClip && std::ranges::none_of(viewPlanes, shadesOnlyOutside) &&
           PosedBounds(bounds, *worldToShadowClip).Overlaps({Vec3(-1), Vec3(1)});
}

Vec3 WorldBatch::TowardViewer(Vec3 point) const {
    // An orthographic camera looks along parallel lines, so the answer is the same for each point.
    return hasPerspective ? Normalize(eye - point) : -forward;
}

WorldBatch::Axes WorldBatch::AxesOf(const SceneObject& object, Facing facing) const {
    const Mat4& pose = object.LocalToWorld();
    // The pose's columns carry the object's scale. The camera's axes do not, so the last case
    // multiplies it in.
    if (facing == Facing::Object) return {pose[0], pose[1]};
    if (facing == Facing::Up) return {pose[0], pose[2]};
    return {viewAxes.right * object.WorldScale().x, viewAxes.up * object.WorldScale().y};
}

const WorldBatch::Surface& WorldBatch::SurfaceOf(const Ref<Material>& material) {
    // Named values are looked up once for each material and collection. References into an
    // unordered_map survive later insertions, so callers may hold a surface while other materials
    // are added.
    const auto [entry, isNew] = surfaces.try_emplace(material);
    Surface& surface = entry->second;
    if (!isNew) return surface;

    surface.tint = material->color * material->GetColor("_Color0", Colors::White);
    if (material->IsKeywordEnabled("_HIDESIDES_ON")) {
        // Values of 0.5 and 0.6 leave 70% of the opacity.
        surface.tint.a *= 1 - material->GetFloat("_HideSides") * material->GetFloat("_HidePower");
    }
    surface.emission = material->GetColor("_EmissionColor", Colors::White);
    surface.uvScale = material->GetVector("_tile", Vec4(1));
    // Repeat keeps the shift below one whole tile, so it does not lose precision as time grows.
    surface.uvOffset = {-Repeat(material->GetFloat("_time") * material->scroll, 1), 0};
    return surface;
}

WorldBatch::Lighting WorldBatch::LightOn(Vec3 normal) const {
    // A normal that points up takes the sky's light, one that points down the ground's, and a
    // level one half of each.
    const Vec3 inShade = LerpUnclamped(groundLight, skyLight, normal.y * 0.5f + 0.5f);
    // The curve is a little fuller than the cosine, which keeps slopes from looking dull.
    const float facing = std::max(Dot(normal, towardSun), 0.f);
    // A cosine of 0.5 gives 0.625, while 0 and 1 stay as they are.
    const float sun = facing * (1.5f - 0.5f * facing) * sunStrength;
    // The sun adds only what it has beyond the shade in each channel, so sunlight never darkens a
    // face.
    return {inShade, inShade + glm::max(sunLight - inShade, 0.f) * sun};
}

// Culls the solid as a whole, then adds its vertices once and sorts its triangles into those seen
// and those that cast shadows. The pose is a copy because swaying changes it.
void WorldBatch::AddSolid(const Geometry& geometry, Mat4 pose, Ref<Material> material, Paint paint) {
    const Surface& surface = SurfaceOf(material);
    Color color = paint.color * surface.tint;
    if (material->grey) color = Greyed(color);
    if (color.a <= 0) return;

    const bool isOpaque = color.a >= 1 && !material->additive && !material->onTop;
    const Bounds bounds = PosedBounds({-geometry.reach, geometry.reach}, pose);
    const bool isSeen = Sees(bounds);
    // Tested apart from being seen, since a solid out of view may still shade the picture.
    const bool casts = paint.castsShadow && isOpaque && !material->unlit && IsShadedBy(bounds);
    if (!isSeen && !casts) return;

    if (material->sway != 0) {
        const Vec3 wind = WindAt(origin, DepthOf(origin));
        // One wind serves the whole solid, and the level of the object's origin stays in place.
        Lean(pose, wind * material->sway, origin.y);
        if (GlobalShaderValues().IsKeywordEnabled("_WINDDEBUGVIEW_ON")) {
            color = Lerp(Colors::Blue, Colors::Red, Magnitude(wind) * 5).WithAlpha(color.a);
        }
    }

    // Taken before the vertices are added, because the geometry's own indices count from 0.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    PaintVertices(geometry, pose, *material, color, paint.color * surface.emission * paint.glow);

    // A mirrored pose reverses the winding of the triangles. The sign turns the computed normals
    // back outward, or the wrong sides would be dropped.
    const float handedness = Sign(Dot(Cross(pose[0], pose[1]), Vec3(pose[2])));
    const std::size_t firstIndex = pieceIndices.size();
    // Steps three indices at a time, so the geometry must hold whole triangles.
    for (auto corner = geometry.indices.begin(); corner != geometry.indices.end(); corner += 3) {
        const std::array triangle{base + corner[0], base + corner[1], base + corner[2]};
        const Vec3 a = vertices[triangle[0]].position;
        const Vec3 normal =
            FaceNormal(a, vertices[triangle[1]].position, vertices[triangle[2]].position) * handedness;
        // Any point of the triangle's plane will do for the perspective test, as the sign is the
        // same for them all.
        if (isSeen && (geometry.twoSided || Dot(normal, hasPerspective ? eye - a : -forward) > 0)) {
            for (const std::uint32_t index : triangle) pieceIndices.push_back(index);
        }
        if (casts && (geometry.twoSided || Dot(normal, towardSun) > 0)) {
            for (const std::uint32_t index : triangle) shadowIndices.push_back(index);
        }
    }

    // Opaque things go from near to far by their far ends: the ground comes last, and is mostly hidden by
    // then.
    const float depth = isOpaque ? DepthOf(bounds.Center()) + Magnitude(bounds.Size()) / 2 : DepthOf(origin);
    // A material that is on top is never opaque here, even at full opacity, so it lands in the
    // last pass.
    const Pass pass = isOpaque ? Pass::Opaque : material->onTop ? Pass::OnTop : Pass::SeeThrough;
    // A solid that only casts a shadow has no picture triangles, and AddPiece then adds nothing.
    // Its shadow indices still count.
    AddPiece(pass, TextureOf(*material), !material->unlit, firstIndex, depth);
}

void WorldBatch::PaintVertices(const Geometry& geometry, const Mat4& pose, const Material& material,
                               Color color, Color emitted) {
    const Surface& surface = SurfaceOf(&material);
    const Vec3 x = pose[0], y = pose[1], z = pose[2], offset = pose[3];
    // Unlike the inverse transpose, the cofactors also serve a pose that is squashed flat.
    const glm::mat3 normalPose = glm::mat3(Cross(y, z), Cross(z, x), Cross(x, y)) * Sign(Dot(Cross(x, y), z));

    for (const Geometry::Vertex& vertex : geometry.vertices) {
        const Vec3 position = x * vertex.position.x + y * vertex.position.y + z * vertex.position.z + offset;
        Lighting light;
        // Unlit materials keep the default light of 1, which makes the shaded and the sunlit
        // colour equal.
        if (!material.unlit) {
            Vec3 normal = normalPose * vertex.normal;
            // The lower limit avoids a division by zero, so a normal of length zero stays zero.
            normal *= 1 / std::max(Magnitude(normal), std::numeric_limits<float>::min());
            // A two-sided face is lit on the side that the viewer sees.
            if (geometry.twoSided && Dot(normal, eye - position) < 0) normal = -normal;
            light = LightOn(normal);
        }
        // Taken from the world position, the pattern runs on across neighbouring objects. A tile
        // size of 2 repeats it every 2 m.
        const Vec2 uv = material.tileSize > 0 ? Vec2(position.x, position.z) / material.tileSize : vertex.uv;
        // Emission is added after the light, so it is as strong in shade as in the sun.
        vertices.push_back(
            {position, uv * surface.uvScale + surface.uvOffset,
             Premultiplied(Rgb(color) * light.inShade + Rgb(emitted), color.a, material.additive),
             Premultiplied(Rgb(color) * light.inSun + Rgb(emitted), color.a, material.additive)});
    }
}

void WorldBatch::AddSheet(std::span<const SheetVertex> corners, std::span<const std::uint32_t> triangles,
                          Brush brush) {
    if (corners.empty()) return;
    Bounds bounds{corners[0].position, corners[0].position};
    for (const SheetVertex& corner : corners) {
        bounds = {glm::min(bounds.min, corner.position), glm::max(bounds.max, corner.position)};
    }
    if (!Sees(bounds)) return;

    const Material& material = *brush.material;
    const Surface& surface = SurfaceOf(brush.material);
    const bool additive = brush.additive || material.additive;
    const bool lit = brush.litAsGround && !material.unlit;
    // The whole sheet takes the light of an upward normal, whatever its own tilt; an unlit one
    // keeps the default of 1.
    const Lighting light = lit ? LightOn(Axis::Up) : Lighting();
    const bool usesTexture = brush.image.kind == WorldImage::Kind::Plain;
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const SheetVertex& corner : corners) {
        const Color color = material.grey ? Greyed(corner.color * surface.tint) : corner.color * surface.tint;
        // Tiling and scrolling belong to the material's texture. A brush's own image keeps the
        // coordinates it was given.
        const Vec2 uv = usesTexture ? corner.uv * surface.uvScale + surface.uvOffset : corner.uv;
        vertices.push_back({corner.position, uv, Premultiplied(Rgb(color) * light.inShade, color.a, additive),
                            Premultiplied(Rgb(color) * light.inSun, color.a, additive)});
    }

    const std::size_t firstIndex = pieceIndices.size();
    // Triangles are added whichever way they face, which is what shows both sides.
    for (const std::uint32_t index : triangles) pieceIndices.push_back(base + index);
    AddPiece(material.onTop ? Pass::OnTop : Pass::SeeThrough, usesTexture ? TextureOf(material) : brush.image,
             lit, firstIndex, DepthOf(origin));
}

void WorldBatch::AddQuad(Vec3 center, Axes axes, Color color, const Brush& brush, Rect uv) {
    if (color.a <= 0) return;
    // The corners go lower left, upper left, upper right and lower right, and the two triangles
    // share the diagonal from the first to the third.
    const std::array<SheetVertex, 4> corners{{
        {center - axes.right - axes.up, uv.min, color},
        {center - axes.right + axes.up, {uv.min.x, uv.max.y}, color},
        {center + axes.right + axes.up, uv.max, color},
        {center + axes.right - axes.up, {uv.max.x, uv.min.y}, color},
    }};
    AddSheet(corners, std::array<std::uint32_t, 6>{0, 1, 2, 0, 2, 3}, brush);
}

void WorldBatch::AddPiece(Pass pass, const WorldImage& image, bool lit, std::size_t firstIndex, float depth) {
    // A NaN depth would break the ordering that the sort relies on. Indices already added simply
    // stay unused.
    if (pieceIndices.size() == firstIndex || std::isnan(depth)) return;
    // Up to the sort, a run's first index counts within pieceIndices and not within the final
    // list.
    pieces.push_back({{pass, image, lit, firstIndex, pieceIndices.size() - firstIndex}, order, depth});
}

void WorldBatch::SortIntoRuns() {
    // Equal ones stay in the order in which they were added.
    std::ranges::sort(pieces, {}, [](const Piece& piece) {
        const Run& run = piece.run;
        // Blending needs the far things first, hence the negative depth, but the renderer's order
        // counts before it.
        if (run.pass != Pass::Opaque) return std::tuple(run.pass, piece.order, -piece.depth, run.firstIndex);
        const int texture = run.image.sprite ? run.image.sprite->InstanceId() : 0;
        // Opaque pieces are grouped by texture and lighting to save draw calls, and go from near
        // to far within a group. Texture 7 gives 14 when unlit and 15 when lit.
        return std::tuple(run.pass, texture * 2 + run.lit, piece.depth, run.firstIndex);
    });

    // Shadow triangles go to the front of the list, so the first index of the casters stays 0.
    indices = shadowIndices;
    shadowCasters.indexCount = indices.size();
    runs.clear();
    for (const Piece& piece : pieces) {
        const Run& run = piece.run;
        // Only neighbours are merged, so the sorted order is kept. All pieces share one vertex
        // list, which makes joining them a matter of copying indices.
        if (runs.empty() || runs.back().pass != run.pass || runs.back().image != run.image ||
            runs.back().lit != run.lit) {
            // The new run starts at the current end of the list with a count of 0, which grows
            // below with each piece.
            runs.push_back({run.pass, run.image, run.lit, indices.size()});
        }
        const auto own = std::span(pieceIndices).subspan(run.firstIndex, run.indexCount);
        indices.insert(indices.end(), own.begin(), own.end());
        runs.back().indexCount += run.indexCount;
    }
}

} // namespace engine
