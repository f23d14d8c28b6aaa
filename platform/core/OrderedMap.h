/*
 * Pairs live in a linked list that fixes the iteration order, and a hash index maps each key to
 * its list node, so lookup and removal need no walk. Insertion and removal must keep the two
 * containers in step. List nodes stay put while others come and go, so the stored iterators, and
 * the references handed out by Set and Find, hold until that entry is erased.
 */
#pragma once
// A map that iterates in insertion order; removal keeps the order of the rest.
#include <list>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace engine {

template <typename K, typename V, typename Hash = std::hash<K>>
class OrderedMap {
public:
    using value_type = std::pair<const K, V>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    OrderedMap() = default;
    // A member-wise copy would leave the index pointing into the source's list, so the pairs are
    // inserted afresh.
    OrderedMap(const OrderedMap& o) { for (auto& kv : o) Set(kv.first, kv.second); }
    OrderedMap& operator=(const OrderedMap& o) {
        if (this != &o) { Clear(); for (auto& kv : o) Set(kv.first, kv.second); }
        return *this;
    }
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(OrderedMap&&) noexcept = default;

    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    bool Contains(const K& k) const { return index_.count(k) != 0; }

    // Inserts at the end, or overwrites in place (keeping the original position).
    V& Set(const K& k, V v) {
        auto it = index_.find(k);
        if (it != index_.end()) { it->second->second = std::move(v); return it->second->second; }
        items_.emplace_back(k, std::move(v));
        auto last = std::prev(items_.end());
        index_.emplace(k, last);
        return last->second;
    }
    // The same for a key the caller gives up: one lookup, and the key moved into the order list.
    V& Set(K&& k, V v) {
        // The key is copied into the index while k is still whole; the end iterator only holds the
        // place until the node exists. If adding the node throws, the slot is taken out again so
        // that no key maps to end.
        auto [slot, fresh] = index_.try_emplace(k, items_.end());
        if (!fresh) { slot->second->second = std::move(v); return slot->second->second; }
        try {
            items_.emplace_back(std::move(k), std::move(v));
        } catch (...) {
            index_.erase(slot);
            throw;
        }
        slot->second = std::prev(items_.end());
        return slot->second->second;
    }
    V& operator[](const K& k) {
        auto it = index_.find(k);
        if (it != index_.end()) return it->second->second;
        return Set(k, V{});
    }
    V* Find(const K& k) {
        auto it = index_.find(k);
        return it == index_.end() ? nullptr : &it->second->second;
    }
    const V* Find(const K& k) const {
        auto it = index_.find(k);
        return it == index_.end() ? nullptr : &it->second->second;
    }
    const V& At(const K& k) const {
        auto p = Find(k);
        if (!p) throw std::out_of_range("OrderedMap: key not found");
        return *p;
    }
    bool Remove(const K& k) {
        auto it = index_.find(k);
        if (it == index_.end()) return false;
        // The node goes first, through the iterator; k may refer to the key inside it and is not
        // read again.
        items_.erase(it->second);
        index_.erase(it);
        return true;
    }
    void Clear() { items_.clear(); index_.clear(); }
    void Reserve(size_t n) { index_.reserve(n); }

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

private:
    std::list<value_type> items_;
    std::unordered_map<K, iterator, Hash> index_;
};

}  // namespace engine
