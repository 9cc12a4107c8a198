#pragma once
// The end of the game, after the final portal: the curtain closes, then the closing film
// plays (the closing camera's flight over the laboratory, the titles shown in turn over
// letterbox bars) and the game-over panel follows, its button back to the main menu.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace qm {

class Button;
class EndGame;
class Text;

class GameOverHelper : public Component {
    QM_COMPONENT(GameOverHelper)
public:
    static constexpr float kCurtainWait = 4;

    Ref<SceneObject> GameOverPanel;
    Ref<EndGame> portal;
    Ref<Button> ToMenu;
    // The closing film.
    Ref<SceneObject> filmCamera;  // hidden until the film; flies filmPath over filmSeconds
    std::vector<Vector3> filmPath;
    Vector3 filmLookAt;
    float filmSeconds = 10;
    Ref<SceneObject> filmFrame;  // the bars and the title line, shown while it plays
    Ref<Text> filmTitle;
    std::vector<std::string> filmTitles;  // language keys, shown at even shares of the film
    bool ended = false;

    void Reflect(Fields& f) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void EnablePanel();
    void ToMenuClick();
    // The film's camera place at share u (0..1) of its path: even legs, eased in and out.
    static Vector3 PathAt(const std::vector<Vector3>& path, float u);

private:
    void StopTheLevel();
    Routine EndSequence();
    Routine Film();
    Subscription entered_, toMenu_;
};

}  // namespace qm
