#pragma once
// OpenGL 3.3 core graphics device (through libepoxy). Needs the platform's GL context current on the
// calling thread for its whole life.
//
// How it draws:
// - The logical back buffer is the window itself when the drawable has exactly the logical size (the
//   window case, no extra pass). The drawable size is the one the platform reports the window really
//   has (SetDrawableSize), never the size asked for. Any other size (desktop full screen, high-DPI) draws into an
//   off-screen framebuffer that Present scales into the drawable with black bars (aspect kept). On
//   llvmpipe that copy is a full-screen drawing pass (about 1.5 ms a frame), hence the direct path.
//   Read-backs return the logical frame from whichever was drawn last; the window's back buffer is
//   read as the swap left it (copy-swap and software drivers keep it).
// - One shader pair built in variants: stage 0 (texture x or + vertex colour, alpha multiplied),
//   stage 1 (mask texture multiplying colour and alpha through its coordinate transform), and the
//   alpha test at 1/255. Variants leave out what a batch does not need: the mask stage without a
//   mask, and the alpha test where the blend already leaves the target untouched by a fragment whose
//   8-bit alpha is 0 (source factor source alpha, destination one or one minus source alpha, no
//   depth writes).
// - With bilinear filtering on, quad batches drawn texel-for-pixel at whole pixels sample with the
//   nearest filter: the same pixels for a good deal less work per fragment on a software rasteriser.
// - Batches without a mask and without depth go up as compact 20-byte vertices, the rest as the
//   engine's 32-byte ones, streamed into one large buffer written without synchronisation and
//   orphaned when full; quads share a static index buffer.

#include <array>
#include <cstdint>
#include <unordered_map>

#include <epoxy/gl.h>

#include "engine/backend/GraphicsDevice.h"

namespace orb::backend {

class GlDevice final : public IGraphicsDevice {
public:
    GlDevice() = default;
    ~GlDevice() override;

    bool Init(const DeviceConfig& config, std::string& error) override;
    void Shutdown() override;
    std::vector<std::string> Describe() const override;
    AdapterInfo Adapter() const override;
    bool Restore(std::string& error) override;
    void SetFilter(bool linear) override;
    void SetClamp(bool clamp) override;
    TextureId CreateTexture(int width, int height, const std::uint32_t* argb, bool mipmap) override;
    bool SupportsCompressed() const override { return s3tc_; }
    TextureId CreateCompressedTexture(int width, int height, CompressedFormat format, const void* blocks,
                                      std::size_t size) override;
    bool UpdateTexture(TextureId tex, int x, int y, int w, int h, const std::uint32_t* argb, int pitch) override;
    bool ReadTexture(TextureId tex, std::uint32_t* argb) override;
    void DestroyTexture(TextureId tex) override;
    CreatedTarget CreateTarget(int width, int height, bool depth) override;
    void DestroyTarget(TargetId target) override;
    bool BeginTarget(TargetId target) override;
    void Clear(std::uint32_t argb, const ClipRect& clip) override;
    void Draw(const DrawCall& call) override;
    void Present() override;
    void SetDrawableSize(int width, int height) override;
    bool ReadFrame(std::vector<std::uint32_t>& pixels, int& width, int& height) override;

private:
    // Vertices of batches without a mask or depth: position, colour and main texture coordinates.
    struct CompactVertex {
        float x, y;
        std::uint32_t col;
        float u, v;
    };
    static_assert(sizeof(CompactVertex) == 20);

    enum ProgramBits { kMask = 1, kColorAdd = 2, kAlphaTest = 4, kProgramCount = 8 };

    struct Program {
        GLuint id = 0;
        GLint rowX = -1, rowY = -1, mask = -1;
        // Last uniform values, so unchanged ones are not sent again.
        std::array<float, 6> lastXf{};
        MaskTransform lastMask{};
        bool xfValid = false, maskValid = false;
    };

    struct Texture {
        GLuint id = 0;
        int width = 0, height = 0;
        bool compressed = false;
        bool mipmapped = false;
    };

    struct Target {
        GLuint fbo = 0;
        GLuint depth = 0;  // renderbuffer, 0 without
        TextureId texture = 0;
        int width = 0, height = 0;
        bool bottomUp = false;   // the window: GL's row order; our targets keep their top row first
        bool depthBits = false;  // the window's own depth buffer (fbo 0)
    };

    bool BuildPrograms(std::string& error);
    void InvalidateCache();
    void UseProgram(int bits);
    void BindTexture(int unit, GLuint tex, GLuint sampler);
    void ApplyBlend(const BlendState& blend);
    void ApplyScissor(const ClipRect& clip);
    void ApplyDepthMask(bool on);
    // Copies the batch's vertices into the stream buffer; returns the first vertex index there.
    GLint Upload(const DrawCall& call, bool compact);
    void UpdateSamplers();

    DeviceConfig config_;
    bool ready_ = false;
    bool s3tc_ = false;
    bool filter_ = true;
    bool clamp_ = false;

    // The logical back buffer: the window itself when its drawable has the logical size, else the
    // off-screen buffer. lastScreen_ is the one the last screen scene went to (read-backs).
    Target window_;
    Target back_;
    const Target* lastScreen_ = nullptr;
    int drawableW_ = 0, drawableH_ = 0;  // the window's real pixels, as the platform reports them

    std::array<Program, kProgramCount> programs_{};
    GLuint vaoFull_ = 0, vaoCompact_ = 0;
    GLuint vbo_ = 0, ibo_ = 0;
    GLsizeiptr vboSize_ = 0;
    GLsizeiptr vboUsed_ = 0;
    GLuint samplerMain_ = 0, samplerMainMip_ = 0, samplerMask_ = 0;
    GLuint samplerExact_ = 0;             // nearest, for batches that sample only texel centres (SamplesTexelCentres)
    GLuint white_ = 0, blackOpaque_ = 0;  // stand-ins for "no texture" (multiply / add)

    std::unordered_map<TextureId, Texture> textures_;
    std::unordered_map<TargetId, Target> targets_;
    TextureId nextTexture_ = 1;
    TargetId nextTarget_ = 1;

    // Current target.
    const Target* current_ = nullptr;
    int curW_ = 0, curH_ = 0;
    bool curDepth_ = false;

    // Cached GL state; a value that cannot occur forces the first set.
    int program_ = -1;
    GLuint vao_ = 0;
    std::array<GLuint, 2> boundTex_{};
    std::array<GLuint, 2> boundSampler_{};
    bool blendValid_ = false;
    BlendState blend_;
    bool depthMaskValid_ = false;
    bool depthMask_ = false;
    bool scissorOn_ = false;
    ClipRect scissor_{-1, -1, -1, -1};
};

}  // namespace orb::backend
