#pragma once
// On request, one blurred and down-sampled copy of the camera's next picture, handed to a
// callback (blurred backgrounds behind windows). The screen itself is never shown blurred; the
// component is enabled only from the request to the next drawn picture.
#include <functional>
#include <memory>

#include "platform/render/ImageEffect.h"
#include "platform/render/Material.h"

struct BlurData {
    float blur_size = 1.0f;
    int blur_iteration = 4;
    int blur_down_sample = 4;
    float blur_spread = 1.0f;
};

class ScreenBlurEffect : public render::ImageEffect {
public:
    using BlurCallback = std::function<void(std::shared_ptr<render::RenderTexture>)>;
    static constexpr int BLUR_HOR_PASS = 0;
    static constexpr int BLUR_VER_PASS = 1;
    // The shader whose two passes the built-in blur material runs.
    static constexpr const char* kBlurShader = "Hidden/QVScreenBlur";

    bool is_support = false;
    std::shared_ptr<render::Material> blur_mat;
    float blur_size = 1.0f;
    int blur_iteration = 4;
    float blur_spread = 1.0f;
    int cur_iterate_num = 1;
    int blur_down_sample = 4;
    bool render_blur_screenShot = false;
    std::shared_ptr<BlurData> data;

    void EnableBlurRender(BlurCallback callback);
    void DisabledBlurRender();

    void Awake() override;
    void OnRenderImage(render::RenderTexture& source, render::RenderTexture& destination) override;

    // A material of the built-in blur shader (its passes are registered on first use).
    static std::shared_ptr<render::Material> CreateBlurMaterial();
    static void RegisterBlurPasses();

private:
    BlurCallback blur_callback;
};
