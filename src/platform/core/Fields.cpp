#include "platform/core/Fields.h"

#include <map>

namespace qm {
namespace {
std::map<std::type_index, EnumInfo>& Enums() {
    static std::map<std::type_index, EnumInfo> m;
    return m;
}
}  // namespace

const char* EnumInfo::NameOf(int v) const {
    for (auto& [n, val] : values)
        if (val == v) return n.c_str();
    return nullptr;
}

bool EnumInfo::ValueOf(std::string_view name, int& out) const {
    for (auto& [n, val] : values)
        if (n == name) {
            out = val;
            return true;
        }
    return false;
}

bool EnumRegistry::Add(std::type_index type, EnumInfo info) {
    Enums()[type] = std::move(info);
    return true;
}

const EnumInfo* EnumRegistry::Find(std::type_index type) {
    auto it = Enums().find(type);
    return it == Enums().end() ? nullptr : &it->second;
}

}  // namespace qm
