#pragma once
// The seller: looking at him offers the shop button; a cryo hit freezes him for 5 s, and
// while frozen he offers nothing.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace qm {

class Animator;
class CharacterFigure;

class SellerHelper : public Component {
    QM_COMPONENT(SellerHelper)
public:
    std::string IceTexture;
    std::string MainTexture;
    Ref<Animator> animator;
    bool isFreezed = false;
    float freezeTime = 5;

    void Reflect(Fields& f) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // The player's look ray rests on a seller: every enabled seller answers.
    static void SellerInView();
    void ShopButtonOn();
    void BlasterShooted();

private:
    Routine Freeze();
    void SetTexture(const std::string& texture);
    Ref<CharacterFigure> figure_;
};

}  // namespace qm
