#include "platform/render/TextMesh.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"

namespace qm {

REGISTER_COMPONENT(TextMesh);

void TextMesh::Reflect(Fields& f) {
    f("text", text);
    f("characterSize", characterSize);
    f("color", color);
    f("anchor", anchor);
}

}  // namespace qm
