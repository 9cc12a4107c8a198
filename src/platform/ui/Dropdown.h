#pragma once
// A choice among `options`: a click opens a list of rows below it, a click on a row picks it.
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace qm {

class Dropdown : public Selectable {
    QM_COMPONENT(Dropdown)
public:
    void Reflect(Fields& f) override;
    void Start() override { RefreshCaption(); }
    void OnDisable() override;

    std::vector<std::string> options;
    int value = 0;
    Ref<Text> captionText;
    float rowHeight = 60;
    Event onValueChanged;

    void SetValue(int v);
    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    // The row objects while the list is open (for tests and tools).
    std::vector<SceneObject*> Rows() const;

    void OnPointerClick(const PointerEventData& e) override;

private:
    void RefreshCaption();
    Ref<SceneObject> list_;
    std::vector<Subscription> rowClicks_;
};

}  // namespace qm
