/*
 * Wraps OpenGL ES 3 textures, framebuffers, buffers and programs in owners that delete them, and
 * holds the source of the one shader. To draw, a caller binds a Framebuffer, puts a program in use
 * with Shader::Use, fills a TriangleStream with Upload and then calls Draw for runs of its
 * indices. These steps hand over to each other through OpenGL's global bindings, so their order
 * matters, and making or updating an object changes what is bound. Use does not bind textures; the
 * caller puts them on ImageUnit and ShadowUnit. Colours are premultiplied by their opacity
 * throughout.
 */
#include "engine/render/gpu.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>

namespace engine::gpu {

namespace {

// Positions get no model matrix, so they must already be posed in the space that toClip and
// toShadowClip start from. The step * 0.5 + 0.5 turns clip coordinates from -1..1 into the 0..1 of
// the shadow map. Fog is left unclamped here, so that it blends evenly across a triangle; the
// fragment shader clamps it.
constexpr const char* VertexSource = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 inShade;
layout(location = 3) in vec4 inSun;
uniform mat4 toClip;
uniform mat4 toShadowClip;
uniform vec2 fogRange;
out vec2 imageAt;
out vec3 shadowAt;
out vec3 shadeColor;
out vec4 sunColor;
out float fog;

void main() {
    gl_Position = toClip * vec4(position, 1.0);
    imageAt = uv;
    shadowAt = (toShadowClip * vec4(position, 1.0)).xyz * 0.5 + 0.5;
    shadeColor = inShade.rgb;
    sunColor = inSun;
    fog = (gl_Position.w - fogRange.x) / (fogRange.y - fogRange.x);
}
)";

// The shadow test averages three filtered lookups round the point, which softens the edge. A depth
// past the map's far end is held at 1.0, so that it still passes against a map cleared to 1 and
// counts as sunlit. Grey comes before fog, so fog keeps its colour, and fogColor is scaled by the
// opacity because the colour is premultiplied.
constexpr const char* FragmentSource = R"(
precision highp float;
uniform sampler2D image;
uniform highp sampler2DShadow shadowMap;
uniform float shadowTexel;
uniform vec3 fogColor;
in vec2 imageAt;
in vec3 shadowAt;
in vec3 shadeColor;
in vec4 sunColor;
in float fog;
out vec4 color;

float SunAt(float x, float y) {
    return texture(shadowMap, vec3(shadowAt.xy + vec2(x, y) * shadowTexel, min(shadowAt.z, 1.0)));
}

void main() {
    color = sunColor;
#if SHADOWED
    float sun = (SunAt(-0.8, 0.2) + SunAt(0.6, 0.6) + SunAt(0.2, -0.8)) / 3.0;
    color.rgb = mix(shadeColor, color.rgb, sun);
#endif
#if TEXTURED
    color *= texture(image, imageAt);
#endif
#if GREY
    color.rgb = vec3(dot(color.rgb, vec3(0.299, 0.587, 0.114)));
#endif
#if FOGGED
    color.rgb = mix(color.rgb, fogColor * color.a, clamp(fog, 0.0, 1.0));
#endif
}
)";

// Goes in front of both sources, as #version has to come first. Each feature is defined as 1 or 0,
// since #if needs a value: features 5 gives TEXTURED 1, SHADOWED 0, FOGGED 1, GREY 0.
std::string Preamble(unsigned features) {
    const auto define = [&](const std::string& name, Shader::Feature feature) {
        return "#define " + name + (features & feature ? " 1\n" : " 0\n");
    };
    return "#version 300 es\n" + define("TEXTURED", Shader::Textured) + define("SHADOWED", Shader::Shadowed) +
           define("FOGGED", Shader::Fogged) + define("GREY", Shader::Grey);
}

// Does not ask whether compiling worked: a stage that failed makes the link fail, which the Shader
// constructor checks.
void Attach(unsigned program, GLenum stage, const std::string& source) {
    const unsigned shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    // Only marks the shader for deletion; it lives on while it is attached and goes with the
    // program.
    glDeleteShader(shader);
}

// Leaves the texture bound, and callers rely on that to fill it. The minifying filter has to be
// set, because OpenGL's default expects mipmaps and a texture without them would be incomplete.
Handle NewTexture(GLenum wrap = GL_CLAMP_TO_EDGE, GLenum minFilter = GL_LINEAR) {
    Handle texture(glGenTextures, glDeleteTextures);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter));
    return texture;
}

// Attaches to whichever framebuffer is bound at the time. With 0 samples the storage is an
// ordinary, single-sampled one.
Handle AttachBuffer(GLenum attachment, GLenum format, int width, int height, int samples) {
    Handle buffer(glGenRenderbuffers, glDeleteRenderbuffers);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    return buffer;
}

// Checks the bound framebuffer. When it throws inside a factory function, the half-made
// Framebuffer there is destroyed and its handles delete what was generated.
void RequireComplete(int width, int height) {
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return;
    throw std::runtime_error("cannot draw an image of " + std::to_string(width) + "x" +
                             std::to_string(height));
}

/// OpenGL takes offsets into a buffer in the form of pointers.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes); // NOLINT(performance-no-int-to-ptr)
}

} // namespace

Handle::Handle(void (*generate)(int, unsigned*), Deleter deleteNames) : deleter(deleteNames) {
    generate(1, &name);
}

// Takes its argument by value, so after the swap `other` carries the old name and deletes it on
// return.
Handle& Handle::operator=(Handle other) noexcept {
    std::swap(name, other.name);
    std::swap(deleter, other.deleter);
    return *this;
}

Handle::~Handle() {
    // Name 0 means that nothing is owned, as after a move or default construction, where the
    // deleter may be null.
    if (name) deleter(1, &name);
}

Handle MakeTexture(int width, int height, const Color32* pixels, Sampling sampling) {
    const bool mipmapped = sampling != Sampling::Clamped;
    Handle texture = NewTexture(sampling == Sampling::Tiled ? GL_REPEAT : GL_CLAMP_TO_EDGE,
                                mipmapped ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    // Null pixels reserve the storage without filling it, which Framebuffer::WithColor uses.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    if (mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
    return texture;
}

Handle MakeCoverageTexture(int size, const std::uint8_t* pixels) {
    Handle texture = NewTexture();
    // Green, blue and alpha all read the red byte, so a coverage of 51 samples as 0.2 in all four
    // channels: premultiplied white at that opacity.
    for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A}) {
        glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    return texture;
}

// `pixels` is the start of the whole image, not of the first changed row: with size 512 and
// firstRow 10, reading starts 5120 bytes in.
void UpdateCoverageRows(unsigned texture, int size, int firstRow, int rowCount, const std::uint8_t* pixels) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, size, rowCount, GL_RED, GL_UNSIGNED_BYTE,
                    pixels + static_cast<std::ptrdiff_t>(firstRow) * size);
}

Framebuffer::Framebuffer(int pixelsWide, int pixelsHigh)
    : width(pixelsWide), height(pixelsHigh), frame(glGenFramebuffers, glDeleteFramebuffers) {
    // Stays bound, so that the factory functions can attach to it.
    glBindFramebuffer(GL_FRAMEBUFFER, frame);
}

Framebuffer Framebuffer::WithColor(int width, int height, int samples) {
    Framebuffer made(width, height);
    // A multisampled renderbuffer cannot be sampled in a shader, so Texture() is 0 then and the
    // image has to go through CopyTo first. Depth gets the same sample count as colour, without
    // which the framebuffer would be incomplete.
    if (samples > 0) {
        made.colorBuffer = AttachBuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, width, height, samples);
    } else {
        made.texture = MakeTexture(width, height, nullptr, Sampling::Clamped);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, made.texture, 0);
    }
    made.depthBuffer = AttachBuffer(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, width, height, samples);
    RequireComplete(width, height);
    return made;
}

Framebuffer Framebuffer::ForShadows(int size) {
    Framebuffer made(size, size);
    made.texture = NewTexture();
    // Lets sampler2DShadow return the result of a depth comparison instead of the depth, and makes
    // linear filtering valid for this depth format.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT32F, size, size);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, made.texture, 0);
    RequireComplete(size, size);
    return made;
}

void Framebuffer::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, frame);
    // The viewport is global and does not change with the framebuffer, so it is set at every bind.
    glViewport(0, 0, width, height);
}

void Framebuffer::Clear(Color color) const {
    Bind();
    // The depth mask also applies to glClear; if a pass had left it off, the old depths would
    // survive.
    glDepthMask(GL_TRUE);
    // Premultiplies: red 1 at opacity 0.5 clears to (0.5, 0, 0, 0.5).
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Framebuffer::CopyTo(unsigned otherFrame) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, otherFrame);
    // Both rectangles are equal because a multisampled source cannot be scaled while it is
    // resolved. Reading and drawing stay bound to different frames afterwards, until the next
    // Bind.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// Needs a framebuffer without multisampling, as glReadPixels refuses others.
Picture Framebuffer::Read() const {
    Picture picture{width, height, std::vector<Color32>(static_cast<std::size_t>(width) * height)};
    Bind();
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
    const auto row = [&](std::ptrdiff_t y) { return picture.pixels.begin() + y * width; };
    // OpenGL delivers the bottom row first, and this turns the top row to the front. Of 5 rows, 0
    // swaps with 4 and 1 with 3, while row 2 stays.
    for (int y = 0; y < height / 2; ++y) std::swap_ranges(row(y), row(y + 1), row(height - 1 - y));
    return picture;
}

TriangleStream::TriangleStream()
    : layout(glGenVertexArrays, glDeleteVertexArrays),
      vertexBuffer(glGenBuffers, glDeleteBuffers),
      indexBuffer(glGenBuffers, glDeleteBuffers) {
    // The layout must be bound first: it records the index buffer, and each attribute call stores
    // the vertex buffer bound at that moment.
    glBindVertexArray(layout);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    const auto attribute = [](unsigned location, int count, GLenum type, std::size_t offset) {
        glEnableVertexAttribArray(location);
        // Types other than float are normalised, so a colour byte of 255 reaches the shader as
        // 1.0. The locations must match those in VertexSource.
        glVertexAttribPointer(location, count, type, type != GL_FLOAT, sizeof(PaintedVertex), Offset(offset));
    };
    attribute(0, 3, GL_FLOAT, offsetof(PaintedVertex, position));
    attribute(1, 2, GL_FLOAT, offsetof(PaintedVertex, uv));
    attribute(2, 4, GL_UNSIGNED_BYTE, offsetof(PaintedVertex, inShade));
    attribute(3, 4, GL_UNSIGNED_BYTE, offsetof(PaintedVertex, inSun));
}

void TriangleStream::Upload(std::span<const PaintedVertex> vertices,
                            std::span<const std::uint32_t> indices) const {
    // Also brings back the index buffer that the layout recorded. Draw depends on this binding
    // staying in place.
    glBindVertexArray(layout);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                 GL_STREAM_DRAW);
}

// Counts in indices, not triangles: firstIndex 300 starts at byte 1200.
void TriangleStream::Draw(std::size_t firstIndex, std::size_t indexCount) const {
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                   Offset(firstIndex * sizeof(std::uint32_t)));
}

Shader::Shader(unsigned features)
    : program(glCreateProgram(), [](int, const unsigned* name) { glDeleteProgram(*name); }) {
    Attach(program, GL_VERTEX_SHADER, Preamble(features) + VertexSource);
    Attach(program, GL_FRAGMENT_SHADER, Preamble(features) + FragmentSource);
    glLinkProgram(program);

    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        std::array<char, 1024> log{};
        glGetProgramInfoLog(program, log.size(), nullptr, log.data());
        throw std::runtime_error(std::string("cannot build the shader: ") + log.data());
    }
    // glUniform1i writes to the program in use. The program keeps the values, so Use need not send
    // the units again.
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "image"), ImageUnit);
    glUniform1i(glGetUniformLocation(program, "shadowMap"), ShadowUnit);
}

void Shader::Use(const View& view) const {
    // A uniform that the chosen features leave unused has location -1, and OpenGL ignores values
    // sent there.
    const auto at = [this](const char* name) { return glGetUniformLocation(program, name); };
    glUseProgram(program);
    glUniformMatrix4fv(at("toClip"), 1, GL_FALSE, &view.toClip[0].x);
    glUniformMatrix4fv(at("toShadowClip"), 1, GL_FALSE, &view.toShadowClip[0].x);
    glUniform1f(at("shadowTexel"), view.shadowTexel);
    glUniform3f(at("fogColor"), view.fogColor.r, view.fogColor.g, view.fogColor.b);
    glUniform2f(at("fogRange"), view.fogStart, view.fogEnd);
}

} // namespace engine::gpu
