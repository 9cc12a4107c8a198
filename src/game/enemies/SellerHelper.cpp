#include "game/enemies/SellerHelper.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"

namespace qm {

REGISTER_COMPONENT(SellerHelper);

void SellerHelper::Reflect(Fields&) {}

}  // namespace qm
namespace qm {
void SellerHelper::Start() {}
void SellerHelper::OnEnable() {}
void SellerHelper::OnDisable() {}
void SellerHelper::ShopButtonOn() {}
void SellerHelper::BlasterShooted() {}
}  // namespace qm
namespace qm {
void SellerHelper::SellerInView() {}
}  // namespace qm
