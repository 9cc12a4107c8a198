#pragma once
// The patrol points of the running chapter (or of a chapter-3 quest), shared by the
// neighbour's patrol, the first-night script and the probe. Points are objects tagged
// "NavPoint" whose parent is named after the chapter or quest number.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace qm {

class Node;

class EnemyPoints : public Component {
    QM_COMPONENT(EnemyPoints)
public:
    std::vector<Ref<Node>> _points;

    static const std::vector<Ref<Node>>& PointsList() { return _pointsList; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void InitPointList();
    void InitPointsChapterThree(int quest);
    // The points under parents named `group`, by name length, then by name.
    static std::vector<Ref<Node>> Collect(const std::string& group);

private:
    void Fill(const std::string& group);
    // The patrol sets a quest start changes, and the wait it asks of the neighbour.
    void OnQuestActions();

    static std::vector<Ref<Node>> _pointsList;
    Subscription questSub_;
};

}  // namespace qm
