#pragma once
// The project's sorting layers, in drawing order: things on a later layer draw over an earlier one.
#include <string>
#include <vector>

namespace render {

class SortingLayer {
public:
    // The order value of a layer; a name the project does not have counts as "Default".
    static int GetLayerValueFromName(const std::string& name);
    static const std::vector<std::string>& layers();
    // Replaces the project's layers (the first one is the default layer).
    static void SetLayers(std::vector<std::string> names);
};

}  // namespace render
