/*
 * Redraws a text with a character-by-character reveal. Update marks the mesh dirty and adds to
 * _startTime, LateUpdate rebuilds it, and OnPopulateMesh draws the state for that time and moves
 * _charChangeIndex on when the current character is done.
 */
#include "ui/texteffects/QVText.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/Time.h"
#include "platform/ui/FieldReader.h"

namespace {
const glm::vec2 kCornerOffsets[4] = {{-10.0f, 10.0f}, {10.0f, 10.0f}, {10.0f, -10.0f}, {-10.0f, -10.0f}};
}

void QVText::PlayAnim() {
    if (!typewriterEffect) return;
    _startTime = 0.0f;
    playAnim_ = true;
    _charChangeIndex = 0;
}

void QVText::StopAnim() {
    if (!typewriterEffect) return;
    _startTime = 0.0f;
    playAnim_ = false;
    _charChangeIndex = 0;
    RebuildMesh(mesh_);
}

void QVText::SerContext(const std::string& text) {
    SetText(text);
    SetVerticesDirty();
}

void QVText::Update() {
    if (!playAnim_) return;
    SetVerticesDirty();
    _startTime += engine::Time::deltaTime;
}

void QVText::LateUpdate() {
    if (verticesDirty()) RebuildMesh(mesh_);
}

void QVText::Finish() {
    // Cleared before the listeners run, so one that calls PlayAnim starts a new run that is not
    // switched off again.
    playAnim_ = false;
    NexaEvent.Invoke();
}

void QVText::OnPopulateMesh(ui::VertexHelper& vh) {
    GenerateGlyphVertices(glyphs_);
    const float u = 1.0f;  // one unit per pixel on the canvas
    vh.Clear();
    if (glyphs_.empty()) {
        // Nothing to reveal: the effect is over at once.
        if (playAnim_) Finish();
        return;
    }
    const glm::vec3 first = glyphs_[0].position * u;
    // The shift that puts the first vertex on whole units: from x = 10.3, every vertex moves by
    // -0.3.
    glm::vec2 rounding = glm::vec2(std::round(first.x), std::round(first.y)) - glm::vec2(first);
    // Runs from 1 down to 0 over the character's time; a charChangeTime of 0 gives 0 at once, so
    // one character is completed per rebuild.
    const float t = charChangeTime > 0.0f ? 1.0f - std::clamp(_startTime / charChangeTime, 0.0f, 1.0f) : 0.0f;
    const int count = int(glyphs_.size());
    for (int i = 0; i < count; ++i) {
        const int k = i % 4, c = i / 4;
        m_TempVerts[k] = glyphs_[size_t(i)];
        const bool current = playAnim_ && c == _charChangeIndex;
        offsetPosition = current ? kCornerOffsets[k] : glm::vec2(0.0f);
        // For a glyph alpha of 200 and charInitAlphaValue 0.5, the current character gets 100 at t
        // = 0.75 and 150 at t = 0.25.
        const uint8_t a = glyphs_[size_t(i)].color.a;
        if (!playAnim_ || c < _charChangeIndex)
            offsetAlpha = a;
        else if (current)
            offsetAlpha = uint8_t(std::lround(std::clamp(1.0f - t, charInitAlphaValue, 1.0f) * float(a)));
        else
            offsetAlpha = 0;
        glm::vec3 p = m_TempVerts[k].position * u;
        if (rounding != glm::vec2(0.0f)) p += glm::vec3(rounding, 0.0f);
        p += glm::vec3(t * offsetPosition, 0.0f);
        m_TempVerts[k].position = p;
        m_TempVerts[k].color.a = offsetAlpha;
        // The quad is complete at its fourth vertex; characters not yet reached are left out of
        // the mesh.
        if (k == 3 && !(playAnim_ && c > _charChangeIndex)) vh.AddUIVertexQuad(m_TempVerts);
    }
    if (playAnim_ && t == 0.0f) {
        // Time left over is dropped, so no rebuild completes more than one character.
        _startTime = 0.0f;
        ++_charChangeIndex;
        // At or past the end: a text shortened while playing still finishes.
        if (_charChangeIndex >= count / 4) Finish();
    }
}

void QVText::ReadFields(QVText& t, const nlohmann::json& fields) {
    ui::Text::ReadFields(t, fields);
    ui::FieldReader f(fields);
    f.Read("typewriterEffect", t.typewriterEffect);
    f.Read("charChangeTime", t.charChangeTime);
    f.Read("charInitAlphaValue", t.charInitAlphaValue);
}

