/*
 * Registers both product records with the Lua module: Goods through getter and setter methods,
 * IapProduct through properties bound straight to its members.
 */
#include <string>

#include "platform/lua/LuaModule.h"
#include "services/sdk/Goods.h"
#include "services/sdk/IapProduct.h"

// The shop's two records: scripts make them and read them back through their accessors.
void BindGoods(lua::Module& m) {
    using Sdk::CorvoQv::Goods;
    using Sdk::CorvoQv::IapProduct;
    // The arguments are name, number, id, store id and price. Number and id are both integers side
    // by side, so swapping them raises no type error. The two goodsType fields have no accessor
    // and are not bound.
    m.Class<Goods>("Sdk.CorvoQv.Goods")
        .Constructor<std::string, int, int, std::string, float>()
        .Method("getGoodsId", &Goods::getGoodsId)
        .Method("getGoodsRegisterId", &Goods::getGoodsRegisterId)
        .Method("getGoodsName", &Goods::getGoodsName)
        .Method("getGoodsNumber", &Goods::getGoodsNumber)
        .Method("getGoodsPrice", &Goods::getGoodsPrice)
        .Method("getGoodsDescribe", &Goods::getGoodsDescribe)
        .Method("setGoodsDescribe", &Goods::setGoodsDescribe)
        .Method("getPushInfo", &Goods::getPushInfo)
        .Method("setPushInfo", &Goods::setPushInfo)
        .Method("getGameGoodsId", &Goods::getGameGoodsId)
        .Method("setGameGoodsId", &Goods::setGameGoodsId);
    // All six arguments are texts, so only their order tells them apart.
    m.Class<IapProduct>("Sdk.CorvoQv.IapProduct")
        .Constructor<std::string, std::string, std::string, std::string, std::string, std::string>()
        .Property("GameProductId", &IapProduct::GameProductId)
        .Property("DisplayName", &IapProduct::DisplayName)
        .Property("DisplayDetails", &IapProduct::DisplayDetails)
        .Property("DisplayType", &IapProduct::DisplayType)
        .Property("DisplayPrice", &IapProduct::DisplayPrice)
        .Property("CurrencyCode", &IapProduct::CurrencyCode);
}
