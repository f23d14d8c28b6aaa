#pragma once
// A failure on the Java side of a bridge call (an exception thrown in Java, a missing class or
// method, no Java side at all). Callers catch it, log it and answer the result type's default.
#include <stdexcept>
#include <string>

namespace engine::java {

class JavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine::java
