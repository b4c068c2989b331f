#pragma once

#include <tuple>

#include "Engine/Core/RecordJson.h"
#include "Engine/Scene/Component.h"

namespace Engine {

// Sizes a node asks of the layout group above it. A negative value (the default -1) leaves that size to
// the node's graphic or layout group; `ignoreLayout` takes the node out of its parent's layout altogether.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;

    ~LayoutElement() override;

    static constexpr auto Fields() {
        return std::tuple{Field("ignoreLayout", &LayoutElement::ignoreLayout),
                          Field("minWidth", &LayoutElement::minWidth),
                          Field("minHeight", &LayoutElement::minHeight),
                          Field("preferredWidth", &LayoutElement::preferredWidth),
                          Field("preferredHeight", &LayoutElement::preferredHeight),
                          Field("flexibleWidth", &LayoutElement::flexibleWidth),
                          Field("flexibleHeight", &LayoutElement::flexibleHeight)};
    }

protected:
    void Awake() override;
};

}  // namespace Engine
