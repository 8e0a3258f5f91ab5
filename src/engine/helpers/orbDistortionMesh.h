#pragma once
// A grid of columns x rows nodes over a texture rectangle; each node can be displaced, coloured and
// given its own depth, and every cell is drawn as a textured quad. The texture is not owned.

#include <vector>

#include "engine/Orb.h"

// Reference points of SetDisplacement / GetDisplacement.
constexpr int ORBDISP_NODE = 0;     // the node's own grid position
constexpr int ORBDISP_TOPLEFT = 1;  // the mesh's top-left corner
constexpr int ORBDISP_CENTER = 2;   // the mesh's centre

class orbDistortionMesh {
public:
    // At least 2 x 2 nodes make a cell; a smaller (or absurdly large) grid gives an empty mesh.
    orbDistortionMesh(int columns, int rows);
    orbDistortionMesh(const orbDistortionMesh& other);
    orbDistortionMesh& operator=(const orbDistortionMesh& other);
    ~orbDistortionMesh();

    void Render(float x, float y);
    void Clear(std::uint32_t col = 0xFFFFFFFF, float z = 0.5f);

    void SetTexture(HTEXTURE tex) { quad_.tex = tex; }
    void SetTextureRect(float x, float y, float w, float h);
    void SetBlendMode(int blend) { quad_.blend = blend; }
    void SetZ(int col, int row, float z);
    void SetColor(int col, int row, std::uint32_t color);
    void SetDisplacement(int col, int row, float dx, float dy, int ref);

    HTEXTURE GetTexture() const { return quad_.tex; }
    void GetTextureRect(float* x, float* y, float* w, float* h) const;
    int GetBlendMode() const { return quad_.blend; }
    float GetZ(int col, int row) const;
    std::uint32_t GetColor(int col, int row) const;
    void GetDisplacement(int col, int row, float* dx, float* dy, int ref) const;
    int GetRows() const { return rows_; }
    int GetCols() const { return columns_; }

private:
    orbVertex* Node(int col, int row);
    const orbVertex* Node(int col, int row) const;

    ORB* orb_ = nullptr;            // own engine reference
    std::vector<orbVertex> nodes_;  // row by row
    int rows_ = 0, columns_ = 0;
    float cellWidth_ = 0, cellHeight_ = 0;
    float tx_ = 0, ty_ = 0, width_ = 0, height_ = 0;
    orbQuad quad_;
};
