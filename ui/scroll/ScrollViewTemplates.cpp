/*
 * Registers two component types by name, each with a function that copies template fields into the
 * component.
 */
#include "ui/scroll/ScrollViewTemplates.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/TemplateFields.h"
#include "platform/ui/ScrollRect.h"
#include "ui/scroll/PageView.h"

void RegisterScrollViewTemplateTypes() {
    engine::ComponentRegistry::Register<ui::ScrollRect>("ScrollRect", [](ui::ScrollRect& s, const engine::TemplateFields& f) {
        // When no RectTransform is found for the path, content keeps the value it had instead of
        // being set to null.
        if (auto* content = f.ComponentOf<ui::RectTransform>("content")) s.content = content;
        f.Read("horizontal", s.horizontal);
    });
    engine::ComponentRegistry::Register<PageView>("PageView", [](PageView& p, const engine::TemplateFields& f) {
        if (auto* content = f.ComponentOf<ui::RectTransform>("content")) p.content = content;
        f.Read("smooting", p.smooting);
        f.Read("sensitivity", p.sensitivity);
    });
}
