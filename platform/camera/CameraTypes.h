#pragma once
// Makes cameras, virtual cameras and their framing bodies copyable with the objects they are
// on (idempotent).
namespace engine {
void RegisterCameraTypes();
}
