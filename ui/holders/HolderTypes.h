#pragma once
// Registers the window holders and the input shield as template component types.
void RegisterHolderTypes();
