#pragma once
// The component types that the client's object templates may name: the UI toolkit's widgets and
// the client's own template components.
void RegisterClientComponentTypes();
