#pragma once
// Hands log lines from other threads to the main thread and feeds the engine's errors to the
// logger. The start-up creates it first.
#include "framework/core/ComponentSingleton.h"

class LoggerHelper : public ComponentSingleton<LoggerHelper> {};
