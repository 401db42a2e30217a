/*
 * Exchanges the children of two places after a click. OnClick disables the button, lists the
 * children of both sides and starts Wait(true). After its delay that calls Swap, which moves the
 * listed objects and starts Wait(false) to enable the button again.
 */
#include "game/team/SwapPlaces.h"

namespace Brisela {

void SwapPlaces::Start() {
    // The listener holds a Ref and tests it, so a click after this component is gone does nothing.
    if (bSwap) bSwap->onClick.AddListener([self = Platform::Ref<SwapPlaces>(this)] {
        if (self) self->OnClick();
    });
}

void SwapPlaces::OnClick() {
    canChoseSwap = true;
    bSwap->interactable = false;
    for (int i = 0; i < placeL->childCount(); ++i) leftChilds.emplace_back(placeL->GetChild(i)->gameObject());
    for (int i = 0; i < placeR->childCount(); ++i) rightChilds.emplace_back(placeR->GetChild(i)->gameObject());
    StartRoutine(Wait(true));
}

Platform::Routine SwapPlaces::Wait(bool interactible) {
    co_await Platform::WaitForSeconds{0.2f};
    if (interactible) Swap();
    else if (bSwap) bSwap->interactable = true;
}

void SwapPlaces::Swap() {
    auto move = [](std::vector<Platform::Ref<Platform::GameObject>>& objects, Platform::Transform* to) {
        for (auto& object : objects) {
            if (!object || !to) continue;
            Platform::Transform* t = object->transform();
            glm::vec3 p = t->position();
            p.x = to->position().x;
            // Only x comes from the target: an object at (-2, 3, 0) sent to a place at x = 2 lands
            // at (2, 3, 0).
            t->SetPosition(p);
            t->SetParent(to, true);
        }
    };
    move(leftChilds, placeR);
    // Works from the list OnClick filled before the first move, so objects just moved to the right
    // are not sent back.
    move(rightChilds, placeL);
    StartRoutine(Wait(false));
    // OnClick appends, so leftovers would be moved again by the next swap.
    leftChilds.clear();
    rightChilds.clear();
}

void SwapPlaces::Reflect(Platform::FieldList& f) {
    QVBehaviour::Reflect(f);
    f.Field("placeL", placeL);
    f.Field("placeR", placeR);
    f.Field("bSwap", bSwap);
    f.State("leftChilds", leftChilds);
    f.State("rightChilds", rightChilds);
    f.State("canChoseSwap", canChoseSwap);
}

}  // namespace Brisela
