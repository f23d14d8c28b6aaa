#include "framework/core/ComponentSingletonLua.h"
#include "world/db/ClientDB.h"

// The typed collection operations stay native: the scripts reach their records through the
// depth store.
void BindClientDB(lua::Module& m) {
    using GameEx::ClientDB;
    ComponentSingletonFace(m.Class<ClientDB>("GameEx.ClientDB"))
        .Method("InitDB", &ClientDB::InitDB)
        .Method("DeleteDB", &ClientDB::DeleteDB);
}
