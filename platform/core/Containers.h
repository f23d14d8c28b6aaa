#pragma once
// Emptying a hash table that is reused: clear() also zeroes its whole bucket array, which stays
// as large as the table ever grew, so after one big run every later small run would pay for it.
// Erasing the elements costs only what the table holds now.
namespace engine {

template <typename HashTable>
void EraseAll(HashTable& table) {
    if (!table.empty()) table.erase(table.begin(), table.end());
}

}  // namespace engine
