/*
 * Carries six texts describing one store product from the constructor to its readers, with no
 * setters and no parsing in between.
 */
#pragma once
// A product as the store shows it to the player; read-only once made.
#include <string>

namespace Sdk::CorvoQv {

class IapProduct {
public:
    // The strings are taken by value and moved into the members, so temporaries are not copied.
    // All six parameters share one type, so swapped arguments still compile; keep the order in
    // mind at each call.
    IapProduct(std::string gameProductId, std::string displayName, std::string displayDetails,
               std::string displayType, std::string displayPrice, std::string currencyCode)
        : gameProductId_(std::move(gameProductId)),
          displayName_(std::move(displayName)),
          displayDetails_(std::move(displayDetails)),
          displayType_(std::move(displayType)),
          displayPrice_(std::move(displayPrice)),
          currencyCode_(std::move(currencyCode)) {}

    // The getters return references into this object, so text needed after the product is gone
    // must be copied.
    const std::string& GameProductId() const { return gameProductId_; }
    const std::string& DisplayName() const { return displayName_; }
    const std::string& DisplayDetails() const { return displayDetails_; }
    const std::string& DisplayType() const { return displayType_; }
    const std::string& DisplayPrice() const { return displayPrice_; }
    const std::string& CurrencyCode() const { return currencyCode_; }

private:
    std::string gameProductId_;
    std::string displayName_;
    std::string displayDetails_;
    std::string displayType_;
    std::string displayPrice_;
    std::string currencyCode_;
};

}  // namespace Sdk::CorvoQv
