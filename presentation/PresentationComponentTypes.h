#pragma once
// Registers the sprite presentation's component types with the object templates (light sprites,
// the light-material switch, particle emitters) and with the copies of live objects.
void RegisterPresentationComponentTypes();
