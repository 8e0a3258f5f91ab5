/*
 * Tests orbDistortionMesh, a grid of nodes laid over a texture rectangle. Each node has a
 * displacement, a colour and a depth, and each cell is drawn as one quad in a single batch.
 * Displacements can be given and read relative to the node itself, the rectangle's top-left corner
 * or its centre.
 */
#include "engine/helpers/orbDistortionMesh.h"

#include "HelperFixture.h"

namespace {

using DistortionMeshTest = HelperFixture;

TEST_F(DistortionMeshTest, DrawsEveryCellFromItsNodes) {
    const HTEXTURE tex = orb->Texture_Create(64, 64);
    orbDistortionMesh mesh(3, 2);
    EXPECT_EQ(mesh.GetBlendMode(), BLEND_COLORMUL | BLEND_ALPHABLEND | BLEND_ZWRITE);
    mesh.SetTexture(tex);
    mesh.SetTextureRect(16, 0, 32, 16);  // cells 16 x 16
    mesh.SetColor(2, 1, 0xFF00FF00);
    mesh.SetDisplacement(1, 0, 3, -2, ORBDISP_NODE);
    // Three by two nodes make two 16 x 16 cells, drawn as four vertices each. Node (1, 0) rests at
    // x 16, so it ends up at 100 + 16 + 3 = 119 and 200 - 2 = 198. Node (2, 1) is the second
    // cell's bottom-right corner, at 100 + 32 with texture x (16 + 32) / 64.
    const auto& batches = Draw([&] { mesh.Render(100, 200); });
    ASSERT_EQ(batches.size(), 1u);
    const auto& b = batches[0];
    EXPECT_EQ(b.count, 2);
    EXPECT_EQ(b.texture, TexId(tex));
    const orbVertex* v = b.vertices.data();
    EXPECT_FLOAT_EQ(v[0].x, 100);  // cell (0, 0): top-left node
    EXPECT_FLOAT_EQ(v[1].x, 119);  // top-right node, displaced
    EXPECT_FLOAT_EQ(v[1].y, 198);
    EXPECT_FLOAT_EQ(v[2].y, 216);
    EXPECT_FLOAT_EQ(v[1].tx, 32 / 64.0f);
    EXPECT_FLOAT_EQ(v[4 + 2].x, 132);  // cell (1, 0): bottom-right node
    EXPECT_EQ(v[4 + 2].col, 0xFF00FF00u);
    EXPECT_FLOAT_EQ(v[4 + 2].tx, 48 / 64.0f);
}

TEST_F(DistortionMeshTest, DisplacementReferencePoints) {
    orbDistortionMesh mesh(3, 3);
    mesh.SetTextureRect(0, 0, 20, 20);  // cells 10 x 10, centre (10, 10)
    struct Case {
        int ref;
        float dx, dy;  // given
        float x, y;    // node position that results for node (2, 1)
    } cases[] = {{ORBDISP_NODE, 1, 2, 21, 12}, {ORBDISP_TOPLEFT, 1, 2, 1, 2}, {ORBDISP_CENTER, 1, 2, 11, 12}};
    // Node (2, 1) rests at (20, 10). Relative to the node, (1, 2) puts it at (21, 12); relative to
    // the top-left it is (1, 2) itself; relative to the centre (10, 10) it is (11, 12). Reading
    // back with the same reference returns the given offsets.
    for (const Case& c : cases) {
        mesh.SetDisplacement(2, 1, c.dx, c.dy, c.ref);
        float x, y;
        mesh.GetDisplacement(2, 1, &x, &y, ORBDISP_TOPLEFT);
        EXPECT_FLOAT_EQ(x, c.x) << c.ref;
        EXPECT_FLOAT_EQ(y, c.y) << c.ref;
        mesh.GetDisplacement(2, 1, &x, &y, c.ref);
        EXPECT_FLOAT_EQ(x, c.dx) << c.ref;
        EXPECT_FLOAT_EQ(y, c.dy) << c.ref;
    }
    // Clear resets every displacement and sets the colour and depth of all nodes.
    mesh.Clear(0x80FFFFFF, 0.1f);
    float x, y;
    mesh.GetDisplacement(2, 1, &x, &y, ORBDISP_NODE);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(mesh.GetColor(0, 0), 0x80FFFFFFu);
    EXPECT_EQ(mesh.GetZ(2, 2), 0.1f);

    // Nodes outside the grid are ignored and read as 0.
    mesh.SetDisplacement(3, 0, 5, 5, ORBDISP_TOPLEFT);
    // Columns 3 and -1 lie outside a three-column grid, so these calls change nothing. Row 3 is
    // outside the grid too, so reading it gives colour 0.
    mesh.SetColor(-1, 0, 1);
    mesh.GetDisplacement(3, 0, &x, &y, ORBDISP_TOPLEFT);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(mesh.GetColor(0, 3), 0u);
}

TEST_F(DistortionMeshTest, GridsWithoutCellsAreEmpty) {
    // Each of these sizes leaves no cells, so GetCols reads 0 and nothing is drawn.
    for (auto [cols, rows] : {std::pair{1, 5}, std::pair{0, 0}, std::pair{-3, 4}, std::pair{100000, 100000}}) {
        orbDistortionMesh mesh(cols, rows);
        mesh.SetTextureRect(0, 0, 10, 10);
        EXPECT_EQ(mesh.GetCols(), 0);
        EXPECT_TRUE(Draw([&] { mesh.Render(0, 0); }).empty());
    }
}

}  // namespace
