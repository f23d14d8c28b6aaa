#include "platform/assets/ComponentRegistry.h"

#include <unordered_map>

namespace engine {

namespace {
struct Entry {
    ComponentRegistry::Factory factory;
    ComponentRegistry::Reader reader;
};
// Types register once per process; engine resets leave the table alone.
std::unordered_map<std::string, Entry>& Table() {
    static std::unordered_map<std::string, Entry> table;
    return table;
}
}  // namespace

void ComponentRegistry::RegisterErased(const std::string& typeName, Factory factory, Reader reader) {
    Table()[typeName] = Entry{std::move(factory), std::move(reader)};
}

void ComponentRegistry::Unregister(const std::string& typeName) { Table().erase(typeName); }

bool ComponentRegistry::IsRegistered(const std::string& typeName) { return Table().count(typeName) != 0; }

Component* ComponentRegistry::Create(const std::string& typeName, SceneObject* owner) {
    auto it = Table().find(typeName);
    if (it == Table().end() || !owner) return nullptr;
    return it->second.factory(owner);
}

void ComponentRegistry::ReadFields(const std::string& typeName, Component& component, const TemplateFields& fields) {
    auto it = Table().find(typeName);
    if (it != Table().end() && it->second.reader) it->second.reader(component, fields);
}

}  // namespace engine
