#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/EngineSystems.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/PicturePreload.h"
#include "platform/graphics/Sprite.h"

namespace qm::test {
namespace {

// Names pictures as the level's components do: a field of its own and a list.
class Painted : public Component {
    QM_COMPONENT(Painted)
public:
    std::string texture, mesh = "Cube";
    std::vector<std::string> faces;
    void Reflect(Fields& f) override {
        f("texture", texture);
        f("mesh", mesh);
        f("faces", faces);
    }
};

// The pictures a dormant scene names are decoded over the frames a background load waits, each
// once and none that is no picture; what was decoded already is left out.
TEST(PicturePreloadTest, DecodesThePicturesADormantSceneNamesOnce) {
    Sprite::ClearCache();
    Engine engine;
    InstallEngineSystems(engine);
    SceneObject* root = engine.CreateDormant("Level");
    auto* a = root->AddComponent<Painted>();
    a->texture = "Textures/Asphalt";
    a->faces = {"Textures/Leaves", "Textures/Nothing", "Textures/Asphalt"};
    auto* b = engine.CreateDormant("Child", root)->AddComponent<Painted>();
    b->texture = "Textures/WoodFloor";
    const std::vector<std::string> named = PicturePreload::PicturesNamed({root});
    EXPECT_EQ(named, (std::vector<std::string>{"Textures/Asphalt", "Textures/Leaves", "Textures/WoodFloor"}));

    engine.PrepareScene({root});
    int frames = 0;
    while (engine.PrepareSceneStep()) ASSERT_LT(++frames, 10);
    for (const std::string& p : named) EXPECT_TRUE(Sprite::IsCached(p)) << p;
    EXPECT_FALSE(Sprite::IsCached("Textures/Nothing"));
    EXPECT_FALSE(Sprite::IsCached("Cube"));
    EXPECT_TRUE(PicturePreload::PicturesNamed({root}).empty());
}

}  // namespace
}  // namespace qm::test
