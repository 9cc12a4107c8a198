#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzEntries.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/io/SceneFile.h"

namespace qm::fuzz {

int ReadScene(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // An engine of its own per input: nothing is woken, and everything goes with it.
    Engine engine;
    std::string error;
    std::vector<SceneObject*> roots;
    if (SceneFile::Build(engine, text, "fuzz.json", &error, roots)) {
        for (SceneObject* r : roots) Expect(r->layer >= 0 && r->layer < 32, "a layer read is one of the 32");
        for (const auto& o : engine.Objects()) {
            const Vector3 p = o->node.LocalPosition(), s = o->node.LocalScale();
            for (float x : {p.x, p.y, p.z, s.x, s.y, s.z})
                Expect(std::isfinite(x) && std::fabs(x) <= SceneFile::kMaxMagnitude,
                       "a position or scale read is within a million units");
            Expect(s.x != 0 && s.y != 0 && s.z != 0, "no scale read is 0");
        }
    } else {
        Expect(error.rfind("fuzz.json", 0) == 0, "a scene error starts with the file's name");
        Expect(engine.Objects().empty(), "a refused scene leaves nothing behind");
    }
    return 0;
}

}  // namespace qm::fuzz
