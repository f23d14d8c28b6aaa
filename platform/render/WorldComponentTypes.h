#pragma once
// Registers the world's own component types (sprite renderers, cell grids) with the object
// templates, so map and cloud templates can carry them.
namespace engine {
void RegisterWorldComponentTypes();
}
