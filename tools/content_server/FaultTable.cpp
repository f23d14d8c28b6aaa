/*
 * Keeps one PathFault per request path behind a mutex, so faults can be edited while requests look
 * them up.
 */
#include "tools/content_server/FaultTable.h"

namespace contentserver {

std::string FaultTable::Key(const std::string& path) {
    if (path == kAnyPath || (!path.empty() && path[0] == '/')) return path;
    return "/" + path;
}

void FaultTable::Edit(const std::string& path, const std::function<void(PathFault&)>& change) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Creates a default entry if needed. The change runs under the lock, so it must not call the
    // table.
    change(faults_[Key(path)]);
}

PathFault FaultTable::For(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // An own entry replaces the "*" one entirely.
    if (auto it = faults_.find(Key(path)); it != faults_.end()) return it->second;
    if (auto it = faults_.find(kAnyPath); it != faults_.end()) return it->second;
    return {};
}

void FaultTable::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    faults_.clear();
}

}  // namespace contentserver
