/*
 * Collects the nodes below this object when it awakes, puts them into a predictable order and
 * publishes them in a static list.
 */
#include "game/enemies/CopNavPoints.h"

#include <algorithm>
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"

namespace qm {

REGISTER_COMPONENT(CopNavPoints);

std::vector<Ref<Node>> CopNavPoints::copNavPoints;

namespace {

// Depth first: a child is listed before its own children, and the starting parent is left out.
void CollectUnder(Node& parent, std::vector<Node*>& out) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        Node* child = parent.GetChild(i);
        out.push_back(child);
        CollectUnder(*child, out);
    }
}

}  // namespace

void CopNavPoints::Awake() {
    std::vector<Node*> nodes;
    CollectUnder(node(), nodes);
    auto name = [](const Node* n) -> const std::string& { return n->Owner().name; };
    std::sort(nodes.begin(), nodes.end(), [&](Node* a, Node* b) { return name(a) < name(b); });
    // The stable sort keeps the name order among equal lengths, so "P2" precedes "P10", which
    // plain text order would reverse.
    std::stable_sort(nodes.begin(), nodes.end(),
                     [&](Node* a, Node* b) { return name(a).size() < name(b).size(); });
    copNavPoints.assign(nodes.begin(), nodes.end());
}

void CopNavPoints::OnDestroy() {
    copNavPoints.clear();
}

}  // namespace qm
