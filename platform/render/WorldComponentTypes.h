#pragma once
// Registers the world's own component types (sprite renderers, cell grids) with the object
// templates, so map and cloud templates can carry them.
namespace engine {
void RegisterWorldComponentTypes();
// How copies of live scene objects copy sprite renderers and colliders (part of the above).
void RegisterWorldCloneTypes();
}
