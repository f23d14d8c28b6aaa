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
    for (Case c : {Case{76, 2.6f}, Case{20, 1.3f}, Case{38, 1.3f}}) {
        Corvo::OutlineEx* o = Outline(c.fontSize);
        const int n = 12;
        auto v = Glyphs(n);
        o->ModifyVertices(v);
        ASSERT_EQ(v.size(), size_t(11 * n));
        EXPECT_NEAR(o->Radius(), c.radius, 1e-5f);
        for (int k = 0; k < 10; ++k) {
            float a = 3.14159265f / 10.0f + k * 2.0f * 3.14159265f / 10.0f;
            for (int i = 0; i < n; ++i) {
                const ui::UIVertex& got = v[size_t(k * n + i)];
                EXPECT_NEAR(got.position.x, float(i) + c.radius * std::cos(a), 1e-4f) << "layer " << k;
                EXPECT_NEAR(got.position.y, float(2 * i) - c.radius * std::sin(a), 1e-4f) << "layer " << k;
                EXPECT_EQ(got.color, ui::Color32(0, 0, 0, 128));  // effect colour, the glyph's alpha
            }
        }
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
    EXPECT_EQ(vh.currentVertCount(), 66);
    o->SetEnabled(false);
    o->ModifyMesh(vh);
    EXPECT_EQ(vh.currentVertCount(), 66);
    o->SetFirstSample(3);
    EXPECT_EQ(o->firstSample(), 10);
    EXPECT_EQ(o->meshRebuilds, 1);
}

}  // namespace
