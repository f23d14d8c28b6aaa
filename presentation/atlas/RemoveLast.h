#pragma once
// Taking from the end keeps every list operation of the planner O(1); order is the caller's affair.
#include <stdexcept>
#include <utility>
#include <vector>

namespace DynamicAtlas {

template <typename T>
T RemoveLast(std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("RemoveLast: the list is empty");
    T last = std::move(list.back());
    list.pop_back();
    return last;
}

}  // namespace DynamicAtlas
