/*
 * Keeps a row-major grid of vertices and draws each cell between four neighbouring nodes as one
 * quad. SetTextureRect spreads the nodes evenly over the rectangle, giving each its texture
 * coordinate and an undisplaced position relative to the mesh's top-left. Displacement setters
 * then move these positions, and Render adds the draw point. Node access goes through Node, which
 * returns null outside the grid, so out-of-range setters do nothing and getters return zeros. Each
 * mesh acquires and releases its own engine reference.
 */
#include "engine/helpers/orbDistortionMesh.h"

namespace {
constexpr int kMaxNodes = 1 << 20;
}

orbDistortionMesh::orbDistortionMesh(int columns, int rows) : orb_(orbCreate(ORB_VERSION)) {
    // The default blend, which SetBlendMode replaces.
    quad_.blend = BLEND_COLORMUL | BLEND_ALPHABLEND | BLEND_ZWRITE;
    // Dividing instead of multiplying avoids overflow. For 2048 x 1024, 2048 > 2^20 / 1024 = 1024,
    // so it is rejected. A rejected mesh keeps 0 rows and columns and no nodes.
    if (columns < 2 || rows < 2 || columns > kMaxNodes / rows) {
        orb_->System_Log("Distortion mesh of %d x %d nodes is not supported.", columns, rows);
        return;
    }
    columns_ = columns;
    rows_ = rows;
    orbVertex node;
    node.z = 0.5f;
    node.col = 0xFFFFFFFF;
    // Nodes start white at depth 0.5; positions and texture coordinates stay zero until
    // SetTextureRect.
    nodes_.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), node);
}

// The copy acquires its own engine reference before assignment copies the rest.
orbDistortionMesh::orbDistortionMesh(const orbDistortionMesh& other) : orb_(orbCreate(ORB_VERSION)) {
    *this = other;
}

// Copies everything but the engine reference, which each mesh holds for itself.
orbDistortionMesh& orbDistortionMesh::operator=(const orbDistortionMesh& other) {
    if (this != &other) {
        nodes_ = other.nodes_;
        rows_ = other.rows_;
        columns_ = other.columns_;
        cellWidth_ = other.cellWidth_;
        cellHeight_ = other.cellHeight_;
        tx_ = other.tx_;
        ty_ = other.ty_;
        width_ = other.width_;
        height_ = other.height_;
        quad_ = other.quad_;
    }
    return *this;
}

orbDistortionMesh::~orbDistortionMesh() {
    orb_->Release();
}

orbVertex* orbDistortionMesh::Node(int col, int row) {
    if (col < 0 || row < 0 || col >= columns_ || row >= rows_) {
        return nullptr;
    }
    return &nodes_[static_cast<std::size_t>(row) * columns_ + col];
}

const orbVertex* orbDistortionMesh::Node(int col, int row) const {
    return const_cast<orbDistortionMesh*>(this)->Node(col, row);
}

void orbDistortionMesh::SetTextureRect(float x, float y, float w, float h) {
    // An empty mesh keeps its stored rectangle unchanged.
    if (nodes_.empty()) {
        return;
    }
    tx_ = x;
    ty_ = y;
    width_ = w;
    height_ = h;
    float tw = w, th = h;
    // Texture coordinates are divided by the texture's size, with 0 sizes treated as 1; without a
    // texture the rectangle's own size is the divisor.
    if (quad_.tex) {
        const int texW = orb_->Texture_GetWidth(quad_.tex);
        const int texH = orb_->Texture_GetHeight(quad_.tex);
        tw = texW > 0 ? static_cast<float>(texW) : 1.0f;
        th = texH > 0 ? static_cast<float>(texH) : 1.0f;
    }
    // columns_ and rows_ are at least 2 here. With w 100 and 5 columns, cells are 25 wide and
    // nodes sit at x 0, 25, ..., 100.
    cellWidth_ = w / static_cast<float>(columns_ - 1);
    cellHeight_ = h / static_cast<float>(rows_ - 1);
    for (int row = 0; row < rows_; ++row) {
        for (int col = 0; col < columns_; ++col) {
            orbVertex* v = Node(col, row);
            // With x 0 and a 256-wide texture, column 1 gets 25 / 256.
            v->tx = (x + col * cellWidth_) / tw;
            v->ty = (y + row * cellHeight_) / th;
            v->x = col * cellWidth_;
            v->y = row * cellHeight_;
        }
    }
}

void orbDistortionMesh::Clear(std::uint32_t col, float z) {
    // Puts every node back at its undisplaced grid position with the given colour and depth;
    // texture coordinates are kept.
    for (int row = 0; row < rows_; ++row) {
        for (int c = 0; c < columns_; ++c) {
            orbVertex* v = Node(c, row);
            v->x = c * cellWidth_;
            v->y = row * cellHeight_;
            v->col = col;
            v->z = z;
        }
    }
}

void orbDistortionMesh::Render(float x, float y) {
    // Draws (rows_ - 1) x (columns_ - 1) quads, so an empty mesh draws nothing.
    for (int row = 0; row + 1 < rows_; ++row) {
        for (int col = 0; col + 1 < columns_; ++col) {
            // Corners go clockwise from the cell's top-left.
            const orbVertex* corners[4] = {Node(col, row), Node(col + 1, row), Node(col + 1, row + 1),
                                           Node(col, row + 1)};
            for (int i = 0; i < 4; ++i) {
                // Each cell is copied into the shared quad_, so the mesh's texture and blend mode
                // apply to every cell.
                quad_.v[i] = *corners[i];
                quad_.v[i].x += x;
                quad_.v[i].y += y;
            }
            orb_->Gfx_RenderQuad(&quad_);
        }
    }
}

void orbDistortionMesh::SetZ(int col, int row, float z) {
    if (orbVertex* v = Node(col, row)) {
        v->z = z;
    }
}

void orbDistortionMesh::SetColor(int col, int row, std::uint32_t color) {
    if (orbVertex* v = Node(col, row)) {
        v->col = color;
    }
}

void orbDistortionMesh::SetDisplacement(int col, int row, float dx, float dy, int ref) {
    orbVertex* v = Node(col, row);
    if (!v) {
        return;
    }
    // ORBDISP_TOPLEFT and unknown values take dx, dy as the position from the mesh's top-left.
    // ORBDISP_NODE adds the node's grid position, and ORBDISP_CENTER adds the mesh centre (x 50
    // for 5 columns of 25).
    switch (ref) {
        case ORBDISP_NODE:
            dx += col * cellWidth_;
            dy += row * cellHeight_;
            break;
        case ORBDISP_CENTER:
            dx += cellWidth_ * (columns_ - 1) / 2;
            dy += cellHeight_ * (rows_ - 1) / 2;
            break;
        default:
            break;
    }
    v->x = dx;
    v->y = dy;
}

void orbDistortionMesh::GetTextureRect(float* x, float* y, float* w, float* h) const {
    *x = tx_;
    *y = ty_;
    *w = width_;
    *h = height_;
}

float orbDistortionMesh::GetZ(int col, int row) const {
    const orbVertex* v = Node(col, row);
    return v ? v->z : 0.0f;
}

std::uint32_t orbDistortionMesh::GetColor(int col, int row) const {
    const orbVertex* v = Node(col, row);
    return v ? v->col : 0u;
}

void orbDistortionMesh::GetDisplacement(int col, int row, float* dx, float* dy, int ref) const {
    const orbVertex* v = Node(col, row);
    if (!v) {
        *dx = *dy = 0;
        return;
    }
    *dx = v->x;
    *dy = v->y;
    // Undoes the same reference conversion that SetDisplacement applies.
    switch (ref) {
        case ORBDISP_NODE:
            *dx -= col * cellWidth_;
            *dy -= row * cellHeight_;
            break;
        case ORBDISP_CENTER:
            *dx -= cellWidth_ * (columns_ - 1) / 2;
            *dy -= cellHeight_ * (rows_ - 1) / 2;
            break;
        default:
            break;
    }
}
