/*
 * Registers CoroutineTool with Lua, with the shared component singleton bindings.
 */
#include "framework/core/ComponentSingletonLua.h"
#include "framework/utility/CoroutineTool.h"

void BindCoroutineTool(lua::Module& m) { ComponentSingletonFace(m.Class<CoroutineTool>("CoroutineTool")); }
