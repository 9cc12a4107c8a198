#include "platform/graphics/Sprite.h"

#include <cstring>
#include <map>
#include <set>

#include "platform/core/Log.h"
#include "platform/io/Resources.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace qm {
namespace {
std::map<std::string, std::shared_ptr<Sprite>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> c;
    return c;
}
}  // namespace

std::shared_ptr<Sprite> Sprite::FromBytes(const std::string& name, const unsigned char* data, size_t size) {
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &n, 4);
    if (!px) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->name_ = name;
    s->image_ = std::make_unique<TextureImage>(w, h, 4);
    std::memcpy(s->image_->Pixels().data(), px, static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(px);
    return s;
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view resourcePath) {
    if (resourcePath.empty()) return nullptr;
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    std::shared_ptr<Sprite> s;
    if (auto bytes = Resources::LoadBytes(resourcePath)) {
        s = FromBytes(std::string(resourcePath), bytes->data(), bytes->size());
        if (!s)
            Log::Warn("sprite " + std::string(resourcePath) + " does not decode: " + stbi_failure_reason());
    } else {
        Log::Warn("sprite not found: " + std::string(resourcePath));
    }
    cache.emplace(std::string(resourcePath), s);  // a miss is remembered too: one warning per path
    return s;
}

bool Sprite::IsCached(std::string_view resourcePath) {
    return Cache().contains(resourcePath);
}

void Sprite::ClearCache() {
    Cache().clear();
}

}  // namespace qm
