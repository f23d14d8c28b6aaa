#pragma once
// Makes an object and its children sort as one unit on a sorting layer at an order.
#include "platform/core/Component.h"

namespace render {

class SortingGroup : public engine::Component {
public:
    int sortingLayerID = 0;
    int sortingOrder = 0;
};

}  // namespace render
