#pragma once
// A text with a typewriter effect: the characters appear one after another, each starting at
// charInitAlphaValue opacity and 10 units larger on every side and settling over charChangeTime;
// NexaEvent is raised once the last one has appeared. The mesh is rebuilt late in each frame
// while the effect plays, as the canvas rebuilds dirty graphics before it draws.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/Event.h"
#include "platform/ui/Text.h"

using QvTextAnimFinishEvent = ui::Event<>;

class QVText : public ui::Text {
public:
    bool typewriterEffect = false;
    float charChangeTime = 0.1f;
    float charInitAlphaValue = 0.5f;
    QvTextAnimFinishEvent NexaEvent;

    // Both start the effect from the first character, when typewriterEffect is on.
    void PlayAnim();
    void PlayEffect() { PlayAnim(); }
    // Ends the effect at once, showing every character; raises nothing.
    void StopAnim();
    void SerContext(const std::string& text);
    // Returns an id for RemoveBindOnClick, which takes that listener off NexaEvent again.
    int BindOnClick(std::function<void()> listener) { return NexaEvent.AddListener(std::move(listener)); }
    void RemoveBindOnClick(int id) { NexaEvent.RemoveListener(id); }

    void Update() override;
    void LateUpdate() override;

    bool playAnim() const { return playAnim_; }
    int charChangeIndex() const { return _charChangeIndex; }
    // The mesh of the last rebuild.
    const ui::VertexHelper& mesh() const { return mesh_; }

    // Fields: those of the text element, typewriterEffect, charChangeTime, charInitAlphaValue.
    static void ReadFields(QVText& t, const nlohmann::json& fields);

protected:
    void OnPopulateMesh(ui::VertexHelper& vh) override;

private:
    void Finish();

    ui::UIVertex m_TempVerts[4];
    int _charChangeIndex = 0;
    glm::vec2 offsetPosition{0.0f};
    uint8_t offsetAlpha = 255;
    bool playAnim_ = false;
    float _startTime = 0.0f;
    std::vector<ui::UIVertex> glyphs_;  // kept between rebuilds
    ui::VertexHelper mesh_;
};

