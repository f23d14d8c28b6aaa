#include "framework/lua/LuaBindings.h"

#include "platform/lua/LuaModule.h"

// Each class's script face is one function in the file beside it, FooLua.cpp:
//     void BindFoo(lua::Module& m) { m.Class<Foo>("Namespace.Foo").Method(...)...; }
// and one line here. The list is explicit on purpose: a self-registering static object in a
// file of a static library is left out by the linker when nothing else refers to that file,
// and a derived class must be declared after its base, which this order states plainly.
//
// Add a declaration and a call per class, base classes first:
//     void BindAssetBundleManager(lua::Module& m);
//     ...
//     BindAssetBundleManager(m);

void BindLanaguageTextData(lua::Module& m);
void BindTextFontLoadManager(lua::Module& m);
void BindBaseLocalization(lua::Module& m);
void BindLocalizationInit(lua::Module& m);

void RegisterAllBindings(lua::LuaEnv& env) {
    lua::Module m(env);
    BindLanaguageTextData(m);
    BindTextFontLoadManager(m);
    BindBaseLocalization(m);
    BindLocalizationInit(m);
}
