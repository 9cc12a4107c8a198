#pragma once
// The Controls page's list of actions: each row ("Bind_Jump") shows the action's two keys
// and its controller button. Clicking one waits for the next key (or button, in the
// controller's column) and binds it; Escape cancels; a key another action holds is refused
// with that action's name; the reset button brings the defaults back.
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/input/KeyBindings.h"

namespace qm {

class Button;
class Text;

class BindingList : public Component {
    QM_COMPONENT(BindingList)
public:
    Ref<SceneObject> rows;  // holds the "Bind_<Action>" rows
    Ref<Button> resetButton;
    Ref<Text> message;

    void Reflect(Fields& f) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // A click on a row's key (slot 0 or 1) or, with `slot` kPadSlot, its controller button.
    static constexpr int kPadSlot = KeyBindings::kKeysPerAction;
    void BeginWaiting(Action a, int slot);
    bool Waiting() const { return waiting_.has_value(); }
    // What waiting takes: the key or button that went down (from Update), or a cancel.
    void Take(Key k);
    void TakePad(PadButton b);
    void Cancel();
    void Refresh();

private:
    struct Row {
        Action action;
        Ref<Text> labels[kPadSlot + 1];
    };
    struct Wait {
        Action action;
        int slot;
    };
    void Say(const std::string& text);
    void Answer(Action a, const KeyBindings::Result& r);

    std::vector<Row> rows_;
    std::optional<Wait> waiting_;
    int startedFrame_ = -1;
    std::vector<Subscription> subs_;
};

}  // namespace qm
