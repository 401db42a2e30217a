// The button between two neighbouring team slots that exchanges everything they hold: 0.2 s
// after the click the contents change sides at the same heights; the button is usable again
// 0.4 s after the click.
#pragma once

#include <vector>

#include "game/flow/QVBehaviour.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"

namespace Brisela {

class SwapPlaces : public QVBehaviour {
    MT_TYPE(SwapPlaces, QVBehaviour)

public:
    Platform::Ref<Platform::Transform> placeL;
    Platform::Ref<Platform::Transform> placeR;
    Platform::Ref<Platform::Button> bSwap;
    std::vector<Platform::Ref<Platform::GameObject>> leftChilds;
    std::vector<Platform::Ref<Platform::GameObject>> rightChilds;
    glm::vec3 leftSize{0, 0, 0};
    glm::vec3 rightSize{0, 0, 0};
    bool canChoseSwap = false;

    void OnClick();
    void Swap();

    void Start() override;
    void Reflect(Platform::FieldList& fields) override;

private:
    Platform::Routine Wait(bool interactible);
};

}  // namespace Brisela
