/*
 * Makes one blurred, reduced copy of a camera picture per request. EnableBlurRender loads the
 * settings, stores the callback and switches the component on; OnRenderImage does the work on the
 * next picture and switches it off again. The blur alternates a horizontal and a vertical pass,
 * both registered with Graphics under one shader name and steered by the material's _BlurSize.
 * Without blur_mat or is_support, pictures are only passed through.
 */
#include "presentation/screen/ScreenBlurEffect.h"

#include <algorithm>
#include <cmath>

#include "framework/log/Logger.h"
#include "platform/core/Device.h"
#include "platform/render/Graphics.h"

using render::Graphics;
using render::RenderTexture;
using render::RgbaImage;

namespace {

// A five-tap Gaussian along one axis whose taps lie "_BlurSize" pixels apart.
void BlurPass(const RgbaImage& src, RgbaImage& dst, const render::Material& m, bool horizontal) {
    // The weights add up to 1, so a flat area keeps its value and the picture gets neither darker
    // nor brighter.
    static const float kWeights[5] = {0.0545f, 0.2442f, 0.4026f, 0.2442f, 0.0545f};
    const float step = m.GetFloat("_BlurSize");
    const int w = src.width(), h = src.height();
    if (dst.width() != w || dst.height() != h) dst = RgbaImage(w, h);
    const auto& in = src.bytes();
    auto& out = dst.bytes();
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (int t = 0; t < 5; ++t) {
                // Offsets are rounded to whole pixels: a step of 1.5 gives -3, -2, 0, 2, 3,
                // because lround takes halves away from zero.
                const int d = static_cast<int>(std::lround((t - 2) * step));
                // Taps past the border reuse the edge pixel, so all five weights still count
                // there.
                const int sx = horizontal ? std::clamp(x + d, 0, w - 1) : x;
                const int sr = horizontal ? row : std::clamp(row + d, 0, h - 1);
                const uint8_t* p = &in[(size_t(sr) * w + sx) * 4];
                for (int c = 0; c < 4; ++c) acc[c] += kWeights[t] * p[c];
            }
            uint8_t* q = &out[(size_t(row) * w + x) * 4];
            for (int c = 0; c < 4; ++c) q[c] = static_cast<uint8_t>(std::clamp(std::lround(acc[c]), 0L, 255L));
        }
}

}  // namespace

void ScreenBlurEffect::RegisterBlurPasses() {
    // Both passes are registered together, so finding the horizontal one stands for both.
    if (Graphics::HasPass(kBlurShader, BLUR_HOR_PASS)) return;
    Graphics::RegisterPass(kBlurShader, BLUR_HOR_PASS, [](const RgbaImage& s, RgbaImage& d, const render::Material& m) {
        BlurPass(s, d, m, true);
    });
    Graphics::RegisterPass(kBlurShader, BLUR_VER_PASS, [](const RgbaImage& s, RgbaImage& d, const render::Material& m) {
        BlurPass(s, d, m, false);
    });
}

std::shared_ptr<render::Material> ScreenBlurEffect::CreateBlurMaterial() {
    RegisterBlurPasses();
    return std::make_shared<render::Material>(std::make_shared<render::Shader>(kBlurShader, std::vector<std::string>{"_BlurSize"}));
}

void ScreenBlurEffect::Awake() {
    is_support = engine::Device::Facts().supportsImageEffects;
    data = std::make_shared<BlurData>(BlurData{1.0f, 2, 2, 1.0f});
    SetEnabled(false);
}

void ScreenBlurEffect::EnableBlurRender(BlurCallback callback) {
    if (data) {
        // Each request reloads the settings from data, which replaces values written to these
        // fields before; values written after this call and before the draw do count.
        blur_size = data->blur_size;
        blur_iteration = data->blur_iteration;
        blur_down_sample = data->blur_down_sample;
        blur_spread = data->blur_spread;
    } else {
        blur_size = 1.0f;
        blur_iteration = 4;
        blur_down_sample = 4;
        blur_spread = 1.0f;
    }
    render_blur_screenShot = true;
    // A second request before the picture is drawn replaces the first one's callback.
    blur_callback = std::move(callback);
    SetEnabled(true);
}

void ScreenBlurEffect::DisabledBlurRender() {
    render_blur_screenShot = false;
    SetEnabled(false);
}

void ScreenBlurEffect::OnRenderImage(RenderTexture& source, RenderTexture& destination) {
    if (!is_support || !blur_mat || !render_blur_screenShot) {
        Graphics::Blit(source, destination);
        return;
    }
    Logger::Log("ScreenBlurEffect: OnRenderImage");
    const int down = std::max(1, blur_down_sample);
    // A 1920x1080 source with a down-sample of 2 gives 960x540; the lower bound of 1 keeps tiny
    // sources from ending up with no pixels.
    const int w = std::max(1, source.width() / down), h = std::max(1, source.height() / down);
    auto final_blur_rt = RenderTexture::GetTemporary(w, h, 0);
    Graphics::Blit(source, *final_blur_rt);
    for (cur_iterate_num = 1; cur_iterate_num <= blur_iteration; ++cur_iterate_num) {
        // The taps spread further each round: with size 1 and spread 1 the step is 2, then 3.
        blur_mat->SetFloat("_BlurSize", blur_size * (blur_spread * static_cast<float>(cur_iterate_num) + 1.0f));
        auto temp_rt = RenderTexture::GetTemporary(w, h, 0);
        Graphics::Blit(*final_blur_rt, *temp_rt, *blur_mat, BLUR_HOR_PASS);
        // Writing back leaves the result in final_blur_rt after each round; with no rounds at all
        // it holds the merely reduced picture.
        Graphics::Blit(*temp_rt, *final_blur_rt, *blur_mat, BLUR_VER_PASS);
        RenderTexture::ReleaseTemporary(temp_rt);
    }
    if (blur_callback) {
        // The receiver owns the copy; it is not one of the pool's temporaries.
        auto copy = std::make_shared<RenderTexture>(w, h, 0);
        Graphics::Blit(*final_blur_rt, *copy);
        // Moved out of the member before the call, so one request's callback runs at most once.
        auto cb = std::move(blur_callback);
        blur_callback = nullptr;
        cb(copy);
    }
    Graphics::Blit(source, destination);
    RenderTexture::ReleaseTemporary(final_blur_rt);
    render_blur_screenShot = false;
    SetEnabled(false);
}
