#pragma once
// A component for static code to run routines on: CoroutineTool::Instance()->StartRoutine(...).
// It lives under "Boot", so its routines survive scene loads.
#include "framework/core/ComponentSingleton.h"

class CoroutineTool : public ComponentSingleton<CoroutineTool> {};
