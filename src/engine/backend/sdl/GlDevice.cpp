// OpenGL device: set-up, shader variants, textures and render targets (drawing in GlDeviceDraw.cpp).
#include "engine/backend/sdl/GlDevice.h"

#include <cstring>
#include <memory>

namespace orb::backend {

// Init must succeed, with a GL context current, before this device can draw.
std::unique_ptr<IGraphicsDevice> MakeGlDevice() {
    return std::make_unique<GlDevice>();
}

namespace {

// Quads per draw that the shared index buffer covers: 6 indices for each of 1000 quads, with
// vertex numbers up to 3999, which fits the 16-bit index type.
constexpr int kMaxQuads = 1000;
constexpr GLsizeiptr kStreamBytes = 4 << 20;  // room for many 4000-vertex batches before orphaning

// BuildPrograms puts a version line and the variant's defines in front of both shaders. uRowX and
// uRowY are the two rows of a 2x3 affine map from the caller's pixel coordinates straight to clip
// space. Depth in 0..1 is stretched to -1..1 by z * 2 - 1. The mask coordinate is scaled by
// uMask.xy and then shifted by uMask.zw.
const char* const kVertexShader = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aCol;
layout(location = 2) in vec2 aUv;
uniform vec3 uRowX;
uniform vec3 uRowY;
out vec4 vCol;
out vec2 vUv;
#ifdef MASK
layout(location = 3) in vec2 aUv2;
uniform vec4 uMask;
out vec2 vUv2;
#endif
void main() {
    gl_Position = vec4(dot(uRowX, vec3(aPos.xy, 1.0)), dot(uRowY, vec3(aPos.xy, 1.0)), aPos.z * 2.0 - 1.0, 1.0);
    vCol = aCol;
    vUv = aUv;
#ifdef MASK
    vUv2 = aUv2 * uMask.xy - uMask.zw;
#endif
}
)";

// Stage 0 either multiplies texel and vertex colour, or under COLOR_ADD adds the colours clamped
// to 1 while still multiplying alpha. The mask texel then multiplies all four channels. ALPHA_TEST
// discards alpha 0.001 (0.255 < 0.5) but keeps 0.002 (0.51).
const char* const kFragmentShader = R"(
in vec4 vCol;
in vec2 vUv;
uniform sampler2D uTex;
#ifdef MASK
in vec2 vUv2;
uniform sampler2D uMaskTex;
#endif
out vec4 oColor;
void main() {
    vec4 t = texture(uTex, vUv);
#ifdef COLOR_ADD
    vec4 c = vec4(min(t.rgb + vCol.rgb, vec3(1.0)), t.a * vCol.a);
#else
    vec4 c = t * vCol;
#endif
#ifdef MASK
    c *= texture(uMaskTex, vUv2);
#endif
#ifdef ALPHA_TEST
    if (c.a * 255.0 < 0.5) discard;  // an 8-bit alpha of 0 draws nothing
#endif
    oColor = c;
}
)";

// Returns the shader name, or 0 with error set from at most 511 characters of the driver's log; a
// failed shader is deleted before returning.
GLuint Compile(GLenum type, const std::string& source, std::string& error) {
    GLuint sh = glCreateShader(type);
    const char* src = source.c_str();
    glShaderSource(sh, 1, &src, nullptr);
    glCompileShader(sh);
    GLint ok = 0;
    glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(sh, sizeof log, nullptr, log);
        error = std::string("Can't compile shader: ") + log;
        glDeleteShader(sh);
        return 0;
    }
    return sh;
}

// Creates a level-0-only texture from 32-bit words laid out as 0xAARRGGBB in host order (BGRA with
// the reversed packed type), with tightly packed rows. Null pixels allocate without contents. The
// new texture is left bound on unit 0, so callers must mark boundTex_[0] stale.
GLuint MakeTexture(int w, int h, const void* pixels) {
    GLuint id = 0;
    glGenTextures(1, &id);
    // Always on unit 0: unit 1 may hold the mask of the batches being drawn.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, id);
    // With only level 0 allowed, the texture is complete even when sampled through a mipmapping
    // sampler.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // Resets unpack state that UpdateTexture changes, so rows are read at exactly w pixels.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
    return id;
}

}  // namespace

GlDevice::~GlDevice() {
    Shutdown();
}

// Steps run in this order: version check, programs, the off-screen back buffer, stream buffer and
// vertex layouts, samplers, fallback textures, then fixed state. Any failure returns false with
// error set and ready_ still false.
bool GlDevice::Init(const DeviceConfig& config, std::string& error) {
    config_ = config;
    drawableW_ = config.width;
    drawableH_ = config.height;
    if (epoxy_gl_version() < 33) {
        error = "Can't create graphics device: OpenGL 3.3 is not available";
        return false;
    }
    s3tc_ = epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");
    if (!BuildPrograms(error))
        return false;

    // Back buffer.
    window_.width = back_.width = config.width;
    window_.height = config.height;
    window_.bottomUp = true;
    window_.depthBits = config.depth;
    back_.height = config.height;
    glGenFramebuffers(1, &back_.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, back_.fbo);
    GLuint colour = MakeTexture(config.width, config.height, nullptr);
    // The back buffer's colour texture gets a normal handle, so it lives in textures_ and
    // Shutdown's texture loop deletes it.
    back_.texture = nextTexture_++;
    textures_[back_.texture] = Texture{colour, config.width, config.height, false, false};
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    if (config.depth) {
        glGenRenderbuffers(1, &back_.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, back_.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, config.width, config.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, back_.depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "Can't create graphics device: back buffer incomplete";
        return false;
    }

    // Stream buffer, static quad indices, the two vertex layouts.
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glGenVertexArrays(1, &vaoFull_);
    glGenVertexArrays(1, &vaoCompact_);
    vboSize_ = kStreamBytes;
    // vbo_ stays bound to GL_ARRAY_BUFFER because the glVertexAttribPointer calls below record
    // whichever buffer is bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, vboSize_, nullptr, GL_STREAM_DRAW);
    vboUsed_ = 0;

    // Each quad k uses vertices 4k..4k+3 as triangles (0,1,2) and (2,3,0); quad 2 gives
    // 8,9,10,10,11,8.
    std::vector<std::uint16_t> idx(kMaxQuads * 6);
    for (int k = 0; k < kMaxQuads; ++k) {
        const auto b = static_cast<std::uint16_t>(4 * k);
        const std::uint16_t q[6] = {b,
                                    static_cast<std::uint16_t>(b + 1),
                                    static_cast<std::uint16_t>(b + 2),
                                    static_cast<std::uint16_t>(b + 2),
                                    static_cast<std::uint16_t>(b + 3),
                                    b};
        std::memcpy(&idx[static_cast<std::size_t>(k) * 6], q, sizeof q);
    }
    // The element-buffer binding is part of VAO state, so ibo_ is bound once inside each VAO.
    for (GLuint vao : {vaoFull_, vaoCompact_}) {
        glBindVertexArray(vao);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
    }
    // Fills ibo_ through the element binding of the VAO still bound (vaoCompact_): 6000 indices of
    // 2 bytes each.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 2), idx.data(), GL_STATIC_DRAW);
    glBindVertexArray(vaoFull_);
    glEnableVertexAttribArray(3);
    const auto full = static_cast<GLsizei>(sizeof(orbVertex));
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, full, reinterpret_cast<void*>(offsetof(orbVertex, x)));
    // Size GL_BGRA with normalised bytes reads the colour bytes as B, G, R, A and hands the shader
    // RGBA in 0..1, which matches a 0xAARRGGBB word on a little-endian host.
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, full,
                          reinterpret_cast<void*>(offsetof(orbVertex, col)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, full, reinterpret_cast<void*>(offsetof(orbVertex, tx)));
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, full, reinterpret_cast<void*>(offsetof(orbVertex, tx2)));
    // The compact layout has only a 2-component position, so z reads as 0 and lands at clip depth
    // -1; Draw picks this layout only when the target has no depth.
    glBindVertexArray(vaoCompact_);
    const auto compact = static_cast<GLsizei>(sizeof(CompactVertex));
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, compact, reinterpret_cast<void*>(offsetof(CompactVertex, x)));
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, compact,
                          reinterpret_cast<void*>(offsetof(CompactVertex, col)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, compact, reinterpret_cast<void*>(offsetof(CompactVertex, u)));
    glBindVertexArray(0);

    // The mask sampler is fixed at nearest and clamped, and the exact sampler at nearest. Filter
    // and wrap of the two main samplers, and wrap of the exact one, follow filter_ and clamp_
    // through UpdateSamplers.
    glGenSamplers(1, &samplerMain_);
    glGenSamplers(1, &samplerMainMip_);
    glGenSamplers(1, &samplerMask_);
    glGenSamplers(1, &samplerExact_);
    glSamplerParameteri(samplerExact_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(samplerExact_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(samplerMask_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(samplerMask_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(samplerMask_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(samplerMask_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    UpdateSamplers();

    // Fallbacks for untextured draws: white leaves vertex colour unchanged under multiply, and
    // opaque black leaves it unchanged under add.
    const std::uint32_t white = 0xFFFFFFFFu, black = 0xFF000000u;
    white_ = MakeTexture(1, 1, &white);
    blackOpaque_ = MakeTexture(1, 1, &black);

    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glDepthFunc(GL_LEQUAL);
    // Puts the cache into a state that matches nothing, so the first draw sets every cached piece
    // of GL state.
    InvalidateCache();
    ready_ = true;
    return true;
}

// Builds all 8 combinations of the three ProgramBits flags, indexed by the flags (5 = MASK |
// ALPHA_TEST). Stops at the first compile or link failure; programs already built stay in
// programs_ until Shutdown.
bool GlDevice::BuildPrograms(std::string& error) {
    for (int bits = 0; bits < kProgramCount; ++bits) {
        std::string defs = "#version 330 core\n";
        if (bits & kMask)
            defs += "#define MASK\n";
        if (bits & kColorAdd)
            defs += "#define COLOR_ADD\n";
        if (bits & kAlphaTest)
            defs += "#define ALPHA_TEST\n";
        GLuint vs = Compile(GL_VERTEX_SHADER, defs + kVertexShader, error);
        // The fragment shader is compiled only if the vertex one succeeded, so error holds the
        // first failure.
        GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, defs + kFragmentShader, error) : 0;
        if (!fs) {
            if (vs)
                glDeleteShader(vs);
            return false;
        }
        Program& p = programs_[bits];
        p.id = glCreateProgram();
        glAttachShader(p.id, vs);
        glAttachShader(p.id, fs);
        glLinkProgram(p.id);
        // Once attached and linked, the shader objects can be deleted; GL keeps them alive with
        // the program.
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
        if (!ok) {
            error = "Can't link shader";
            return false;
        }
        // mask is -1 in variants without MASK, since the uniform does not exist there.
        p.rowX = glGetUniformLocation(p.id, "uRowX");
        p.rowY = glGetUniformLocation(p.id, "uRowY");
        p.mask = glGetUniformLocation(p.id, "uMask");
        // Sampler uniforms are set once here: uTex reads unit 0 and uMaskTex unit 1, matching the
        // units BindTexture uses.
        glUseProgram(p.id);
        glUniform1i(glGetUniformLocation(p.id, "uTex"), 0);
        if (bits & kMask)
            glUniform1i(glGetUniformLocation(p.id, "uMaskTex"), 1);
    }
    glUseProgram(0);
    return true;
}

// Returns at once if ready_ is false, which covers a second call and a call after a failed Init.
void GlDevice::Shutdown() {
    if (!ready_)
        return;
    // Target colour textures are in textures_ and are deleted by the texture loop below.
    for (auto& [id, t] : targets_) {
        glDeleteFramebuffers(1, &t.fbo);
        if (t.depth)
            glDeleteRenderbuffers(1, &t.depth);
    }
    targets_.clear();
    for (auto& [id, t] : textures_)
        glDeleteTextures(1, &t.id);
    textures_.clear();
    glDeleteFramebuffers(1, &back_.fbo);
    if (back_.depth)
        glDeleteRenderbuffers(1, &back_.depth);
    // Zeroes back_ so its framebuffer and renderbuffer names read 0 again.
    back_ = {};
    for (Program& p : programs_) {
        if (p.id)
            glDeleteProgram(p.id);
        p = {};
    }
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vaoFull_);
    glDeleteVertexArrays(1, &vaoCompact_);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteSamplers(1, &samplerMain_);
    glDeleteSamplers(1, &samplerMainMip_);
    glDeleteSamplers(1, &samplerMask_);
    glDeleteSamplers(1, &samplerExact_);
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &blackOpaque_);
    current_ = nullptr;
    ready_ = false;
}

// A null glGetString result shows as "?".
std::vector<std::string> GlDevice::Describe() const {
    auto str = [](GLenum what) {
        const auto* s = reinterpret_cast<const char*>(glGetString(what));
        return std::string(s ? s : "?");
    };
    return {"GL Driver: " + str(GL_VENDOR), "Description: " + str(GL_RENDERER), "Version: " + str(GL_VERSION),
            std::string("S3TC textures: ") + (s3tc_ ? "yes" : "no")};
}

AdapterInfo GlDevice::Adapter() const {
    auto str = [](GLenum what) {
        const auto* s = reinterpret_cast<const char*>(glGetString(what));
        return std::string(s ? s : "?");
    };
    GLint units = 0;
    // Reports the number of texture units the fragment stage can use.
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
    return {str(GL_RENDERER), str(GL_VENDOR), str(GL_VERSION), units};
}

// The sentinels (program -1, texture and sampler ~0u, false valid flags) never equal real state.
// So the next UseProgram, BindTexture, ApplyBlend and ApplyDepthMask calls all reach GL. The
// scissor test is switched off here to agree with scissorOn_, and each program's uniform cache is
// dropped.
void GlDevice::InvalidateCache() {
    program_ = -1;
    vao_ = 0;
    boundTex_ = {~0u, ~0u};
    boundSampler_ = {~0u, ~0u};
    blendValid_ = false;
    depthMaskValid_ = false;
    scissorOn_ = false;
    glDisable(GL_SCISSOR_TEST);
    scissor_ = {-1, -1, -1, -1};
    for (Program& p : programs_)
        p.xfValid = p.maskValid = false;
}

// Reapplies Init's fixed state and forgets the cache without recreating any object; fails only
// when Init has not succeeded.
bool GlDevice::Restore(std::string& error) {
    if (!ready_) {
        error = "Can't restore graphics device";
        return false;
    }
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glDepthFunc(GL_LEQUAL);
    InvalidateCache();
    return true;
}

// With filter_ off, both main samplers are nearest. The mip sampler always picks the nearest mip
// level and filters only within it. The exact sampler shares the wrap mode, so switching to it
// changes only filtering.
void GlDevice::UpdateSamplers() {
    const GLint mag = filter_ ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = clamp_ ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glSamplerParameteri(samplerMain_, GL_TEXTURE_MIN_FILTER, mag);
    glSamplerParameteri(samplerMain_, GL_TEXTURE_MAG_FILTER, mag);
    glSamplerParameteri(samplerMainMip_, GL_TEXTURE_MIN_FILTER,
                        filter_ ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST);
    glSamplerParameteri(samplerMainMip_, GL_TEXTURE_MAG_FILTER, mag);
    for (GLuint s : {samplerMain_, samplerMainMip_, samplerExact_}) {
        glSamplerParameteri(s, GL_TEXTURE_WRAP_S, wrap);
        glSamplerParameteri(s, GL_TEXTURE_WRAP_T, wrap);
    }
}

// Before Init the sampler names are 0, so the flag is only stored, and Init's UpdateSamplers
// applies it later.
void GlDevice::SetFilter(bool linear) {
    filter_ = linear;
    if (samplerMain_)
        UpdateSamplers();
}

void GlDevice::SetClamp(bool clamp) {
    clamp_ = clamp;
    if (samplerMain_)
        UpdateSamplers();
}

// ---- Textures ------------------------------------------------------------------------------------

TextureId GlDevice::CreateTexture(int width, int height, const std::uint32_t* argb, bool mipmap) {
    // Returns 0 on failure, otherwise a handle from nextTexture_ starting at 1. A null argb
    // uploads width*height zero words, so the texture starts transparent black; 4x2 gives 8 zeros.
    if (!ready_ || width <= 0 || height <= 0)
        return 0;
    std::vector<std::uint32_t> zeros;
    if (!argb) {
        zeros.assign(static_cast<std::size_t>(width) * height, 0);
        argb = zeros.data();
    }
    // Drains errors left by earlier calls so the check below sees only this upload.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint id = MakeTexture(width, height, argb);
    if (mipmap) {
        // Lifts MakeTexture's limit of level 0 so glGenerateMipmap builds, and sampling uses, the
        // whole chain.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 1000);
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    boundTex_[0] = ~0u;  // MakeTexture rebound unit 0
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &id);
        return 0;
    }
    const TextureId handle = nextTexture_++;
    textures_[handle] = Texture{id, width, height, false, mipmap};
    return handle;
}

TextureId GlDevice::CreateCompressedTexture(int width, int height, CompressedFormat format, const void* blocks,
                                            std::size_t size) {
    // Returns 0 without S3TC, which SupportsCompressed reports. Any format other than Dxt3 or Dxt5
    // uploads as DXT1 with alpha.
    if (!ready_ || !s3tc_ || width <= 0 || height <= 0)
        return 0;
    GLenum internal = GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
    if (format == CompressedFormat::Dxt3)
        internal = GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
    if (format == CompressedFormat::Dxt5)
        internal = GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, id);
    boundTex_[0] = ~0u;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glCompressedTexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, static_cast<GLsizei>(size), blocks);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &id);
        return 0;
    }
    const TextureId handle = nextTexture_++;
    // Marked compressed, which makes UpdateTexture and ReadTexture refuse it.
    textures_[handle] = Texture{id, width, height, true, false};
    return handle;
}

// pitch is the source row length in pixels, with 0 meaning w. The rectangle must lie inside the
// texture: in a 64-wide texture, x = 60 with w = 8 reaches 68 and is refused.
bool GlDevice::UpdateTexture(TextureId tex, int x, int y, int w, int h, const std::uint32_t* argb, int pitch) {
    auto it = textures_.find(tex);
    if (it == textures_.end() || it->second.compressed)
        return false;
    const Texture& t = it->second;
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > t.width || y + h > t.height)
        return false;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t.id);
    boundTex_[0] = ~0u;
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb);
    // Restored so later uploads read tightly packed rows again.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Mip levels are rebuilt from level 0 after each update, keeping the chain in step with the
    // new pixels.
    if (t.mipmapped)
        glGenerateMipmap(GL_TEXTURE_2D);
    return true;
}

// Reads level 0 into argb, which must hold width*height words. The result is whether GL reports no
// error afterwards.
bool GlDevice::ReadTexture(TextureId tex, std::uint32_t* argb) {
    auto it = textures_.find(tex);
    if (it == textures_.end() || it->second.compressed)
        return false;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, it->second.id);
    boundTex_[0] = ~0u;
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb);
    return glGetError() == GL_NO_ERROR;
}

void GlDevice::DestroyTexture(TextureId tex) {
    auto it = textures_.find(tex);
    if (it == textures_.end())
        return;
    // Drops cached bindings of this GL name on both units, because GL may reuse the name for a
    // later texture that must then really be bound.
    for (int unit = 0; unit < 2; ++unit) {
        if (boundTex_[unit] == it->second.id)
            boundTex_[unit] = ~0u;
    }
    glDeleteTextures(1, &it->second.id);
    textures_.erase(it);
}

// ---- Targets -------------------------------------------------------------------------------------

CreatedTarget GlDevice::CreateTarget(int width, int height, bool depth) {
    // Makes a zero-filled colour texture, a framebuffer and, if asked, a 16-bit depth
    // renderbuffer. On any failure all of these are deleted and made keeps target 0.
    CreatedTarget made;
    if (!ready_)
        return made;
    const TextureId tex = CreateTexture(width, height, nullptr, false);
    if (tex == 0)
        return made;
    Target t;
    t.texture = tex;
    t.width = width;
    t.height = height;
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures_[tex].id, 0);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok && depth) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // Set only when the colour part alone was complete and adding depth made the
            // framebuffer incomplete.
            made.depthFailed = true;
            ok = false;
        }
    }
    // Leave the framebuffer that was current bound again.
    glBindFramebuffer(GL_FRAMEBUFFER, current_ ? current_->fbo : back_.fbo);
    if (!ok) {
        glDeleteFramebuffers(1, &t.fbo);
        if (t.depth)
            glDeleteRenderbuffers(1, &t.depth);
        DestroyTexture(tex);
        return made;
    }
    // Start cleared, as a new target would be with nothing drawn yet.
    made.target = nextTarget_++;
    made.texture = tex;
    targets_[made.target] = t;
    return made;
}

void GlDevice::DestroyTarget(TargetId target) {
    auto it = targets_.find(target);
    if (it == targets_.end())
        return;
    // Falls back to the back buffer so later draws never go to a deleted framebuffer.
    if (current_ == &it->second) {
        current_ = &back_;
        glBindFramebuffer(GL_FRAMEBUFFER, back_.fbo);
    }
    glDeleteFramebuffers(1, &it->second.fbo);
    if (it->second.depth)
        glDeleteRenderbuffers(1, &it->second.depth);
    DestroyTexture(it->second.texture);
    targets_.erase(it);
}

// Target 0 is the screen; other ids must come from CreateTarget. With a 640x480 logical size, a
// 1280x960 drawable draws into back_, while a 640x480 drawable draws into window_.
bool GlDevice::BeginTarget(TargetId target) {
    if (!ready_)
        return false;
    const Target* t = &back_;
    if (target == 0) {
        // A drawable of exactly the logical size is drawn into directly; any other size goes through
        // the off-screen buffer and is scaled at Present.
        if (drawableW_ == config_.width && drawableH_ == config_.height)
            t = &window_;
    } else {
        auto it = targets_.find(target);
        if (it == targets_.end())
            return false;
        t = &it->second;
    }
    current_ = t;
    // Remembered for ReadFrame, which reads the last screen target.
    if (target == 0)
        lastScreen_ = t;
    glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
    glViewport(0, 0, t->width, t->height);
    // The pixel-to-clip transform depends on the target size, so a size change makes every program
    // resend it.
    if (curW_ != t->width || curH_ != t->height) {
        for (Program& p : programs_)
            p.xfValid = false;
    }
    curW_ = t->width;
    curH_ = t->height;
    // Depth is on if the target has its own renderbuffer or, for the window, the config's depth
    // bits.
    curDepth_ = t->depth != 0 || t->depthBits;
    if (curDepth_)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    return true;
}

}  // namespace orb::backend
