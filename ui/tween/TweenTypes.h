#pragma once
// Registers the tween components (and UIBaseAnimation) as template component types.
namespace UITweens {
void RegisterTweenTypes();
}
