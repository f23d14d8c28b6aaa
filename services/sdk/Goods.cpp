/*
 * Fills five of a product's fields; the remaining texts start empty, so getGoodsDescribe answers
 * the name until a description is set.
 */
#include "services/sdk/Goods.h"

namespace Sdk::CorvoQv {

Goods::Goods(std::string goodsName_, int goodsNumber_, int goodsId_, std::string channelGoodsId_, float goodsPrice_)
    : goodsId(goodsId_),
      channelGoodsId(std::move(channelGoodsId_)),
      goodsName(std::move(goodsName_)),
      goodsNumber(goodsNumber_),
      goodsPrice(goodsPrice_) {}

}  // namespace Sdk::CorvoQv
