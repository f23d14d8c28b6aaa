/*
 * Checks two ways to outline text. OutlineEx copies the glyph vertices into a ring of tinted
 * layers behind the originals, while OutlineShader enlarges each quad and leaves the drawing to a
 * material. The first is tested on plain vertex lists and through its mesh hook. The second needs
 * its shader registered before Start makes the material, which is why its fixture registers it and
 * the tests step a frame before looking at the material.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/VertexHelper.h"
#include "tests/support/EngineTest.h"
#include "ui/texteffects/OutlineEx.h"

namespace {

class OutlineExTest : public lktest::EngineTest {
protected:
    Corvo::OutlineEx* Outline(int fontSize) {
        auto* obj = ui::RectTransform::Create("Label")->sceneObject();
        obj->AddComponent<ui::Text>()->SetFontSize(fontSize);
        auto* o = obj->AddComponent<Corvo::OutlineEx>();
        o->m_EffectColor = {0, 0, 0, 1};
        return o;
    }
    // Each vertex gets its own position, so a layer with mixed-up vertices would show. The alpha
    // of 128 differs from the effect colour's full alpha, which reveals which of the two is used.
    static std::vector<ui::UIVertex> Glyphs(int n) {
        std::vector<ui::UIVertex> v(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            v[size_t(i)].position = {float(i), float(2 * i), 0.0f};
            v[size_t(i)].color = {255, 255, 255, 128};
        }
        return v;
    }
};

TEST_F(OutlineExTest, TenRingLayersThenTheGlyphs) {
    struct Case {
        int fontSize;
        float radius;
    };
    // The radius doubles from 1.3 to 2.6 as the font goes from 38 to 76, but at 20 it is still
    // 1.3, which acts as the lower limit.
    for (Case c : {Case{76, 2.6f}, Case{20, 1.3f}, Case{38, 1.3f}}) {
        Corvo::OutlineEx* o = Outline(c.fontSize);
        const int n = 12;
        auto v = Glyphs(n);
        o->ModifyVertices(v);
        // Ten copies and the originals: 11 * 12 = 132 vertices.
        ASSERT_EQ(v.size(), size_t(11 * n));
        EXPECT_NEAR(o->Radius(), c.radius, 1e-5f);
        for (int k = 0; k < 10; ++k) {
            // The layers lie 36 degrees apart, starting at 18. For radius 2.6, layer 0 is shifted
            // by about (2.47, -0.80); y is subtracted, so the ring runs clockwise.
            float a = 3.14159265f / 10.0f + k * 2.0f * 3.14159265f / 10.0f;
            for (int i = 0; i < n; ++i) {
                const ui::UIVertex& got = v[size_t(k * n + i)];
                EXPECT_NEAR(got.position.x, float(i) + c.radius * std::cos(a), 1e-4f) << "layer " << k;
                EXPECT_NEAR(got.position.y, float(2 * i) - c.radius * std::sin(a), 1e-4f) << "layer " << k;
                EXPECT_EQ(got.color, ui::Color32(0, 0, 0, 128));  // effect colour, the glyph's alpha
            }
        }
        // The untouched glyphs come last in the list, so they are drawn over the ring.
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(v[size_t(10 * n + i)].position, glm::vec3(float(i), float(2 * i), 0.0f));
            EXPECT_EQ(v[size_t(10 * n + i)].color, ui::Color32(255, 255, 255, 128));
        }
    }
}

TEST_F(OutlineExTest, MeshHookRewritesTheTriangleStream) {
    Corvo::OutlineEx* o = Outline(38);
    ui::VertexHelper vh;
    ui::UIVertex quad[4];
    vh.AddUIVertexQuad(quad);
    o->ModifyMesh(vh);
    // The quad becomes two triangles of 6 vertices, and 11 layers of 6 make 66.
    EXPECT_EQ(vh.currentVertCount(), 66);
    o->SetEnabled(false);
    o->ModifyMesh(vh);
    // A disabled effect leaves the mesh alone; another pass over the 66 vertices would have
    // multiplied them by 11 again.
    EXPECT_EQ(vh.currentVertCount(), 66);
    o->SetFirstSample(3);
    // The requested 3 is not taken as given; it reads back as 10.
    EXPECT_EQ(o->firstSample(), 10);
    EXPECT_EQ(o->meshRebuilds, 1);
}

}  // namespace

#include "ui/texteffects/OutlineShader.h"

namespace {

class OutlineShaderTest : public lktest::EngineTest {
protected:
    void SetUp() override {
        // The base set-up runs first. Registering for each test means that none depends on what
        // another left in the shader registry.
        lktest::EngineTest::SetUp();
        OutlineShader::RegisterShader();
    }
};

TEST_F(OutlineShaderTest, WidthFollowsTheFontSizeWithinOneToTen) {
    struct Case {
        int fontSize;
        float sent;
    };
    // At size 24 the width of 2 is sent unchanged, at 200 it stops at the upper limit of 10, and
    // at 6 at the lower limit of 1.
    for (Case c : {Case{24, 2.0f}, Case{200, 10.0f}, Case{6, 1.0f}}) {
        auto* obj = ui::RectTransform::Create("Label")->sceneObject();
        obj->AddComponent<ui::Text>()->SetFontSize(c.fontSize);
        auto* o = obj->AddComponent<OutlineShader>();
        o->OutlineWidth = 2.0f;
        engine::Engine::Step(0.02f);  // Start makes the material
        ASSERT_NE(o->material(), nullptr);
        EXPECT_EQ(o->material()->shader(), render::Shader::Find("Unlit/outline"));
        EXPECT_TRUE(o->material()->HasProperty("_OutlineWidth"));
        EXPECT_FLOAT_EQ(o->material()->GetFloat("_OutlineWidth"), c.sent) << c.fontSize;
        // Softness and colour are not set by the test, so these are the component's own defaults.
        EXPECT_FLOAT_EQ(o->material()->GetFloat("_OutlineSoftness"), 5.0f);
        EXPECT_EQ(o->material()->GetColor("_OutlineColor"), glm::vec4(0, 0, 0, 1));
    }
}

TEST_F(OutlineShaderTest, TheMaterialGoesWithTheComponent) {
    auto* obj = ui::RectTransform::Create("Label")->sceneObject();
    obj->AddComponent<ui::Text>();
    auto* o = obj->AddComponent<OutlineShader>();
    engine::Engine::Step(0.02f);
    // A weak pointer does not keep the material alive. Holding the shared one here would stop it
    // from ever expiring.
    std::weak_ptr<render::Material> material = o->material();
    ASSERT_FALSE(material.expired());
    engine::SceneObject::Destroy(o);
    // The component is gone only after the frame has run.
    engine::Engine::Step(0.02f);
    EXPECT_TRUE(material.expired());
}

TEST_F(OutlineShaderTest, WithoutTheShaderThereIsNoMaterial) {
    render::Shader::Unregister("Unlit/outline");
    auto* obj = ui::RectTransform::Create("Label")->sceneObject();
    obj->AddComponent<ui::Text>()->SetFontSize(24);
    auto* o = obj->AddComponent<OutlineShader>();
    engine::Engine::Step(0.02f);
    EXPECT_EQ(o->material(), nullptr);
    o->UpdateMaterail();  // nothing to send to
    // Puts the registry back as the fixture's set-up left it.
    OutlineShader::RegisterShader();
}

TEST_F(OutlineShaderTest, QuadsGrowByATenthAndCarryTheirTextureBounds) {
    auto* obj = ui::RectTransform::Create("Label")->sceneObject();
    obj->AddComponent<ui::Text>();
    auto* o = obj->AddComponent<OutlineShader>();
    ui::VertexHelper vh;
    ui::UIVertex quad[4];
    // Corners go top left, top right, bottom right, bottom left. The quad is 10 x 20 and its
    // texture area 0.2 x 0.1, so the tenth differs for each axis and a swap of width and height
    // would show.
    const glm::vec2 pos[4] = {{0, 20}, {10, 20}, {10, 0}, {0, 0}};
    const glm::vec2 uv[4] = {{0.2f, 0.6f}, {0.4f, 0.6f}, {0.4f, 0.5f}, {0.2f, 0.5f}};
    for (int k = 0; k < 4; ++k) {
        quad[k].position = {pos[k], 0.0f};
        quad[k].uv0 = {uv[k], 0.0f, 0.0f};
    }
    vh.AddUIVertexQuad(quad);
    o->ModifyMesh(vh);
    const auto& v = vh.vertices();
    ASSERT_EQ(v.size(), 6u);
    EXPECT_NEAR(v[0].position.x, -1.0f, 1e-5f);  // top-left moved left and up by a tenth
    EXPECT_NEAR(v[0].position.y, 22.0f, 1e-5f);
    EXPECT_NEAR(v[2].position.x, 11.0f, 1e-5f);  // bottom-right
    EXPECT_NEAR(v[2].position.y, -2.0f, 1e-5f);
    // The texture coordinates grow in step with the corners: 0.02 across and 0.01 up or down,
    // which keeps the glyph at its original size inside the larger quad.
    EXPECT_NEAR(v[0].uv0.x, 0.18f, 1e-5f);
    EXPECT_NEAR(v[0].uv0.y, 0.61f, 1e-5f);
    EXPECT_NEAR(v[2].uv0.x, 0.42f, 1e-5f);
    EXPECT_NEAR(v[2].uv0.y, 0.49f, 1e-5f);
    // Every vertex carries the lower and upper bounds of the texture area before it grew. As they
    // are equal on all corners, they stay constant across the quad.
    for (const auto& x : v) {
        EXPECT_NEAR(x.uv1.x, 0.2f, 1e-6f);
        EXPECT_NEAR(x.uv1.y, 0.5f, 1e-6f);
        EXPECT_NEAR(x.uv2.x, 0.4f, 1e-6f);
        EXPECT_NEAR(x.uv2.y, 0.6f, 1e-6f);
    }
}

}  // namespace
