/*
 * Makes the analytics hook callable from Lua as GameEx.BiEvent.SendBIEvent.
 */
#include "framework/utility/BiEvent.h"
#include "platform/lua/LuaModule.h"

void BindBiEvent(lua::Module& m) { m.Class<GameEx::BiEvent>("GameEx.BiEvent").Static("SendBIEvent", &GameEx::BiEvent::SendBIEvent); }
