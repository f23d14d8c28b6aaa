#pragma once
// A map walked in slot order: entries sit in an array of slots in insertion order; removing one
// frees its slot, and the next insertion takes the most recently freed slot. So the walk is
// insertion order as long as nothing was removed, and a later entry can take an earlier place
// after removals. Services whose behaviour depends on that order (the first of equals wins)
// keep their entries here.
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

template <typename K, typename V, typename Hash = std::hash<K>>
class SlotOrderedMap {
public:
    size_t size() const { return index_.size(); }
    bool empty() const { return index_.empty(); }
    bool Contains(const K& k) const { return index_.count(k) != 0; }

    // Inserts (into the last freed slot, else at the end) or overwrites in place.
    V& Set(const K& k, V v) {
        if (auto it = index_.find(k); it != index_.end()) return slots_[it->second]->second = std::move(v);
        size_t slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
            slots_[slot].emplace(k, std::move(v));
        } else {
            slot = slots_.size();
            slots_.emplace_back(std::in_place, k, std::move(v));
        }
        index_.emplace(k, slot);
        return slots_[slot]->second;
    }
    V& operator[](const K& k) {
        if (V* v = Find(k)) return *v;
        return Set(k, V{});
    }
    V* Find(const K& k) {
        auto it = index_.find(k);
        return it == index_.end() ? nullptr : &slots_[it->second]->second;
    }
    const V* Find(const K& k) const {
        auto it = index_.find(k);
        return it == index_.end() ? nullptr : &slots_[it->second]->second;
    }
    bool Remove(const K& k) {
        auto it = index_.find(k);
        if (it == index_.end()) return false;
        slots_[it->second].reset();
        free_.push_back(it->second);
        index_.erase(it);
        if (index_.empty()) Clear();
        return true;
    }
    void Clear() {
        slots_.clear();
        free_.clear();
        index_.clear();
    }

    // Visits the entries in slot order. The callback may not insert or remove.
    template <typename F>
    void ForEach(F&& f) {
        for (auto& s : slots_)
            if (s) f(s->first, s->second);
    }
    template <typename F>
    void ForEach(F&& f) const {
        for (auto& s : slots_)
            if (s) f(s->first, s->second);
    }
    // The keys in slot order (a copy, for walks that change the map).
    std::vector<K> Keys() const {
        std::vector<K> out;
        out.reserve(index_.size());
        for (auto& s : slots_)
            if (s) out.push_back(s->first);
        return out;
    }

private:
    std::vector<std::optional<std::pair<K, V>>> slots_;
    std::vector<size_t> free_;
    std::unordered_map<K, size_t, Hash> index_;
};

}  // namespace engine
