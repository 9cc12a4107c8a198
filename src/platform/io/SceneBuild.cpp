// The end of every build: references resolved, or everything built taken down again.
#include "platform/io/SceneBuild.h"

#include "platform/core/Log.h"

namespace qm::scene_file {
namespace {

void Discard(BuildContext& ctx, SceneObject* extraRoot) {
    for (SceneObject* r : ctx.docRoots) ctx.engine.DestroyImmediate(r);
    if (extraRoot) ctx.engine.DestroyImmediate(extraRoot);
    ctx.docRoots.clear();
}

}  // namespace

bool FinishBuild(BuildContext& ctx, SceneObject* extraRoot, std::string* error) {
    if (!ctx.Failed()) ResolveRefs(ctx);
    if (!ctx.Failed()) return true;
    Discard(ctx, extraRoot);
    Log::Error(ctx.error);
    if (error) *error = ctx.error;
    return false;
}

}  // namespace qm::scene_file
