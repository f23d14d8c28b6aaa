#pragma once
// An ordered list of callbacks without arguments (the camera brain's events, a renderer's
// visibility events); ids remove them.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace render {

class Callbacks {
public:
    explicit Callbacks(std::string where = "render callback") : where_(std::move(where)) {}
    int Add(std::function<void()> fn);
    void Remove(int id);
    size_t count() const { return listeners_.size(); }
    // Listeners added before the call, in order; one that throws is logged and the rest run.
    void Invoke();

private:
    std::string where_;
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextId_ = 1;
};

}  // namespace render
