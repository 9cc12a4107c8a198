#pragma once
// Chapter 3's basement: the neighbour comes down now and then, waits on his points, and
// leaves by the exit again, over and over. The quest controller's starts of quests 8 and 9
// (re)start the cycle.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace qm {

class InitBasementQuest : public Component {
    QM_COMPONENT(InitBasementQuest)
public:
    Ref<Node> enemySpawnPoint;
    int number = 0;
    // Seconds away, then seconds down here: each drawn evenly from its range.
    float awayMin = 60, awayMax = 120, stayMin = 120, stayMax = 240;

    void Reflect(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void EnemyPatrol();

private:
    Routine Cycle();
    Subscription questActions_;
    bool cycling_ = false;
    bool announced_ = false;  // the first coming down is announced, once a level load
};

}  // namespace qm
