#pragma once
// How copies of live scene objects copy their colliders (shape, offset, trigger flag).
namespace physics2d {
void RegisterPhysics2DCloneTypes();
}
