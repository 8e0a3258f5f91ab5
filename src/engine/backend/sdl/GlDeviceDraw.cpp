// Drawing half of the OpenGL device: state application, vertex streaming, draws, present, read-back.
#include <algorithm>
#include <cstring>

#include "engine/GfxMath.h"
#include "engine/backend/sdl/GlDevice.h"

namespace orb::backend {

namespace {

// A value outside the listed factors falls through to GL_ONE.
GLenum GlFactor(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero:
            return GL_ZERO;
        case BlendFactor::One:
            return GL_ONE;
        case BlendFactor::SrcColor:
            return GL_SRC_COLOR;
        case BlendFactor::InvSrcColor:
            return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::SrcAlpha:
            return GL_SRC_ALPHA;
        case BlendFactor::InvSrcAlpha:
            return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DestAlpha:
            return GL_DST_ALPHA;
        case BlendFactor::InvDestAlpha:
            return GL_ONE_MINUS_DST_ALPHA;
        case BlendFactor::DestColor:
            return GL_DST_COLOR;
        case BlendFactor::InvDestColor:
            return GL_ONE_MINUS_DST_COLOR;
    }
    return GL_ONE;
}

}  // namespace

// ---- Drawing -------------------------------------------------------------------------------------

void GlDevice::ApplyScissor(const ClipRect& clip) {
    // A clip covering the whole target turns the test off instead of setting a rectangle; on
    // 640x480, both {0,0,640,480} and {-5,0,700,480} count as full.
    const bool full = clip.x <= 0 && clip.y <= 0 && clip.x + clip.w >= curW_ && clip.y + clip.h >= curH_;
    if (full) {
        if (scissorOn_) {
            glDisable(GL_SCISSOR_TEST);
            scissorOn_ = false;
        }
        return;
    }
    if (!scissorOn_) {
        glEnable(GL_SCISSOR_TEST);
        scissorOn_ = true;
    }
    // scissor_ holds the clip in top-first pixels, and GL's y is flipped for bottom-up targets:
    // curH 480, y 10, h 100 gives 370.
    if (!(clip == scissor_)) {
        glScissor(clip.x, current_->bottomUp ? curH_ - clip.y - clip.h : clip.y, clip.w, clip.h);
        scissor_ = clip;
    }
}

void GlDevice::ApplyDepthMask(bool on) {
    if (depthMaskValid_ && depthMask_ == on)
        return;
    glDepthMask(on ? GL_TRUE : GL_FALSE);
    depthMask_ = on;
    depthMaskValid_ = true;
}

// The cached blend_ is overwritten every call, and the depth mask follows blend.depthWrite each
// time.
void GlDevice::ApplyBlend(const BlendState& blend) {
    if (!blendValid_ || blend.src != blend_.src || blend.dst != blend_.dst) {
        glBlendFunc(GlFactor(blend.src), GlFactor(blend.dst));
    }
    blend_ = blend;
    blendValid_ = true;
    ApplyDepthMask(blend.depthWrite);
}

void GlDevice::Clear(std::uint32_t argb, const ClipRect& clip) {
    if (!current_)
        return;
    ApplyScissor(clip);
    // Splits 0xAARRGGBB into channels in 0..1; 0x80FF0000 gives red 1, green 0, blue 0, alpha
    // 128/255.
    glClearColor(static_cast<float>((argb >> 16) & 0xFF) / 255.0f, static_cast<float>((argb >> 8) & 0xFF) / 255.0f,
                 static_cast<float>(argb & 0xFF) / 255.0f, static_cast<float>(argb >> 24) / 255.0f);
    GLbitfield what = GL_COLOR_BUFFER_BIT;
    if (curDepth_) {
        // glClear skips depth while depth writes are masked off, so the mask is forced on first.
        ApplyDepthMask(true);
        glClearDepth(1.0);
        what |= GL_DEPTH_BUFFER_BIT;
    }
    glClear(what);
}

void GlDevice::UseProgram(int bits) {
    if (program_ == bits)
        return;
    glUseProgram(programs_[bits].id);
    program_ = bits;
}

// Unit 0 is the main texture and unit 1 the mask; the texture and the sampler are each rebound
// only when they differ from the cache.
void GlDevice::BindTexture(int unit, GLuint tex, GLuint sampler) {
    if (boundTex_[unit] == tex && boundSampler_[unit] == sampler)
        return;
    glActiveTexture(GL_TEXTURE0 + unit);
    if (boundTex_[unit] != tex)
        glBindTexture(GL_TEXTURE_2D, tex);
    if (boundSampler_[unit] != sampler)
        glBindSampler(unit, sampler);
    boundTex_[unit] = tex;
    boundSampler_[unit] = sampler;
}

// Vertex count is count * primitive, the primitive value serving as vertices per primitive. Each
// batch is written after the previous one, so the unsynchronised map never overlaps what a queued
// draw reads. When the buffer would overflow, it is orphaned and writing restarts at 0. Returns -1
// if mapping fails.
GLint GlDevice::Upload(const DrawCall& call, bool compact) {
    const int n = call.count * call.primitive;
    const GLsizeiptr stride = compact ? sizeof(CompactVertex) : sizeof(orbVertex);
    const GLsizeiptr bytes = stride * n;
    // Start on a whole vertex so the batch can be addressed by its first vertex index.
    GLsizeiptr offset = (vboUsed_ + stride - 1) / stride * stride;
    if (offset + bytes > vboSize_) {
        // Orphan: the driver hands out fresh storage while earlier draws keep reading the old one.
        glBufferData(GL_ARRAY_BUFFER, vboSize_, nullptr, GL_STREAM_DRAW);
        offset = 0;
    }
    void* dst = glMapBufferRange(GL_ARRAY_BUFFER, offset, bytes,
                                 GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
    if (!dst)
        return -1;
    if (compact) {
        auto* out = static_cast<CompactVertex*>(dst);
        const orbVertex* in = call.vertices;
        // Drops z and the second texture pair, which compact batches do not use.
        for (int i = 0; i < n; ++i)
            out[i] = CompactVertex{in[i].x, in[i].y, in[i].col, in[i].tx, in[i].ty};
    } else {
        std::memcpy(dst, call.vertices, static_cast<std::size_t>(bytes));
    }
    glUnmapBuffer(GL_ARRAY_BUFFER);
    vboUsed_ = offset + bytes;
    return static_cast<GLint>(offset / stride);
}

void GlDevice::Draw(const DrawCall& call) {
    if (!current_ || call.count <= 0 || !call.vertices)
        return;
    const BlendState& b = call.blend;
    // Depth writes count only when the target has depth.
    const bool depthWrites = b.depthWrite && curDepth_;
    // With source factor source alpha and destination one or one minus source alpha, an alpha-0
    // fragment changes nothing. So the alpha-test variant is needed only when this does not hold
    // or depth writes could still record the fragment.
    const bool blendHidesZeroAlpha = b.src == BlendFactor::SrcAlpha &&
                                     (b.dst == BlendFactor::InvSrcAlpha || b.dst == BlendFactor::One) && !depthWrites;
    // A mask handle that no longer exists is treated as no mask.
    const bool hasMask = call.mask != 0 && textures_.count(call.mask) != 0;
    int bits = 0;
    if (hasMask)
        bits |= kMask;
    if (b.colorAdd)
        bits |= kColorAdd;
    if (!blendHidesZeroAlpha)
        bits |= kAlphaTest;
    // Compact vertices lack z and the mask coordinates, so they serve only batches that need
    // neither.
    const bool compact = !hasMask && !curDepth_;

    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLint first = Upload(call, compact);
    if (first < 0)
        return;

    UseProgram(bits);
    Program& p = programs_[bits];
    // View, then pixels -> NDC of the current target: y = 0 is GL's bottom row in a top-first target
    // and GL's top row in the window.
    const float sx = 2.0f / static_cast<float>(curW_);
    const float sy = (current_->bottomUp ? -2.0f : 2.0f) / static_cast<float>(curH_);
    const float oy = current_->bottomUp ? 1.0f : -1.0f;
    const Affine2D& v = call.view;
    // Composes the view with the pixel-to-clip map; with an identity view on a 640-wide target, x
    // = 0 maps to -1 and x = 640 to +1. Sent only when it differs from the program's cached
    // values.
    const std::array<float, 6> xf = {sx * v.a, sx * v.c, sx * v.tx - 1.0f, sy * v.b, sy * v.d, sy * v.ty + oy};
    if (!p.xfValid || xf != p.lastXf) {
        glUniform3f(p.rowX, xf[0], xf[1], xf[2]);
        glUniform3f(p.rowY, xf[3], xf[4], xf[5]);
        p.lastXf = xf;
        p.xfValid = true;
    }
    if (hasMask && (!p.maskValid || !(call.maskTransform == p.lastMask))) {
        const MaskTransform& m = call.maskTransform;
        glUniform4f(p.mask, m.sx, m.sy, m.ox, m.oy);
        p.lastMask = m;
        p.maskValid = true;
    }

    auto tex = call.texture ? textures_.find(call.texture) : textures_.end();
    if (tex != textures_.end()) {
        const Texture& t = tex->second;
        // The exact sampler replaces the bilinear one only when filtering is on, the texture is
        // not mipmapped and SamplesTexelCentres says the quads hit texel centres.
        GLuint sampler = t.mipmapped ? samplerMainMip_ : samplerMain_;
        if (filter_ && call.primitive == ORBPRIM_QUADS && !t.mipmapped &&
            SamplesTexelCentres(call.vertices, call.count, call.view, t.width, t.height))
            sampler = samplerExact_;
        BindTexture(0, t.id, sampler);
    } else {
        // Without a texture, white under multiply or opaque black under add leaves the vertex
        // colour as it is.
        BindTexture(0, b.colorAdd ? blackOpaque_ : white_, samplerMain_);
    }
    if (hasMask)
        BindTexture(1, textures_[call.mask].id, samplerMask_);

    ApplyBlend(b);
    ApplyScissor(call.clip);

    const GLuint vao = compact ? vaoCompact_ : vaoFull_;
    if (vao_ != vao) {
        glBindVertexArray(vao);
        vao_ = vao;
    }
    switch (call.primitive) {
        case ORBPRIM_QUADS:
            // Base vertex lets the shared indices, which start at 0, address this batch's first
            // vertex in the stream buffer.
            glDrawElementsBaseVertex(GL_TRIANGLES, call.count * 6, GL_UNSIGNED_SHORT, nullptr, first);
            break;
        case ORBPRIM_TRIPLES:
            glDrawArrays(GL_TRIANGLES, first, call.count * 3);
            break;
        case ORBPRIM_LINES:
            glDrawArrays(GL_LINES, first, call.count * 2);
            break;
        // Unknown primitive values draw nothing, though their vertices were already uploaded.
        default:
            break;
    }
}

void GlDevice::SetDrawableSize(int width, int height) {
    // Non-positive sizes are ignored and the previous size is kept.
    if (width > 0 && height > 0) {
        drawableW_ = width;
        drawableH_ = height;
    }
}

// Copies back_ into the default framebuffer inside the letterbox. The bars are cleared black only
// when the box does not fill the drawable. When window_ is the current target, nothing is copied.
void GlDevice::Present() {
    if (!ready_)
        return;
    const int dw = drawableW_, dh = drawableH_;
    const Letterbox box = ComputeLetterbox(dw, dh, config_.width, config_.height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, back_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    if (scissorOn_) {
        glDisable(GL_SCISSOR_TEST);
        scissorOn_ = false;
    }
    if (box.w != dw || box.h != dh) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (current_ == &window_)
        return;  // drawn in place
    // Our rows run top first; the window's run bottom first: flip while copying.
    const bool same = box.w == config_.width && box.h == config_.height;
    // Destination y runs from dh - box.y down to dh - box.y - box.h, which flips the rows: with dh
    // 1080, box.y 0 and box.h 1080, row 0 lands at the top. Unscaled copies use nearest so pixels
    // stay exact.
    glBlitFramebuffer(0, 0, config_.width, config_.height, box.x, dh - box.y, box.x + box.w, dh - box.y - box.h,
                      GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
    // Rebinds the current target for both reading and drawing.
    glBindFramebuffer(GL_FRAMEBUFFER, current_ ? current_->fbo : back_.fbo);
}

// Returns the logical size and its pixels as 0xAARRGGBB words; when the source is the default
// framebuffer, its back buffer is read.
bool GlDevice::ReadFrame(std::vector<std::uint32_t>& pixels, int& width, int& height) {
    if (!ready_)
        return false;
    width = config_.width;
    height = config_.height;
    pixels.resize(static_cast<std::size_t>(width) * height);
    const Target& src = lastScreen_ ? *lastScreen_ : back_;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, src.fbo);
    if (src.fbo == 0)
        glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
    // Bottom-up rows are swapped in place: height 5 swaps rows 0 and 4, then 1 and 3, and leaves
    // row 2.
    if (src.bottomUp) {
        for (int y = 0; y < height / 2; ++y)
            std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y) * width,
                             pixels.begin() + static_cast<std::ptrdiff_t>(y + 1) * width,
                             pixels.begin() + static_cast<std::ptrdiff_t>(height - 1 - y) * width);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, current_ ? current_->fbo : back_.fbo);
    return glGetError() == GL_NO_ERROR;
}

}  // namespace orb::backend
