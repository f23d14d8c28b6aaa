#pragma once
// A product of the platform SDK's shop as the scripts describe it to the SDK.
#include <string>

namespace Sdk::CorvoQv {

class Goods {
public:
    Goods(std::string goodsName, int goodsNumber, int goodsId, std::string channelGoodsId, float goodsPrice);

    int getGoodsId() const { return goodsId; }
    // The id the channel's store registers the product under.
    const std::string& getGoodsRegisterId() const { return channelGoodsId; }
    const std::string& getGoodsName() const { return goodsName; }
    int getGoodsNumber() const { return goodsNumber; }
    float getGoodsPrice() const { return goodsPrice; }
    // The name stands in for a description nobody set.
    const std::string& getGoodsDescribe() const { return goodsDescribe.empty() ? goodsName : goodsDescribe; }
    void setGoodsDescribe(std::string describe) { goodsDescribe = std::move(describe); }
    const std::string& getPushInfo() const { return pushInfo; }
    void setPushInfo(std::string info) { pushInfo = std::move(info); }
    const std::string& getGameGoodsId() const { return gameGoodsId; }
    void setGameGoodsId(std::string id) { gameGoodsId = std::move(id); }

    int goodsId = 0;
    std::string channelGoodsId;
    std::string gameGoodsId;
    std::string goodsName;
    int goodsNumber = 0;
    float goodsPrice = 0.0f;
    std::string goodsDescribe;
    std::string pushInfo;
    std::string goodsType;
    std::string goodsTypeDescribe;
};

}  // namespace Sdk::CorvoQv
