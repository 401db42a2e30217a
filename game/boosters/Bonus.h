// A booster with its own stock. The team hands the picked tiles to the booster whose picks it
// awaits; the stock, the banner and the effects build on this base.
#pragma once

#include "game/flow/QVBehaviour.h"

namespace Brisela {

class Bonus : public QVBehaviour {
    MT_TYPE(Bonus, QVBehaviour)

public:
    // Runs the booster's effect once the awaited tiles are picked.
    virtual void EffectAfterSelection() {}
    // Adds uses to the booster's stock (a reward).
    void AddBonuses(int value) { _stock += value; }
    int stock() const { return _stock; }

private:
    int _stock = 0;
};

}  // namespace Brisela
