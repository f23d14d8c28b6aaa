/*
 * Turns a missing child into an exception, which AdoptDialogObject catches to clear the dialog's
 * elements.
 */
#include "framework/launch/DialogElements.h"

namespace launchui {

engine::SceneObject* RequireChild(const engine::SceneObject* root, const std::string& path) {
    engine::SceneObject* child = root->FindChild(path);
    if (!child) throw std::runtime_error("\"" + root->name() + "\" has no child \"" + path + "\"");
    return child;
}

}  // namespace launchui
