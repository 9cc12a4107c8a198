#include "platform/core/LevelContext.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <set>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"

namespace qm {

namespace {

std::string Readable(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

}  // namespace

void LevelContext::ProvideEntry(const std::type_info& type, void* answerer) {
    QM_ASSERT(answerer, "provide a live answerer; withdraw the old one instead of providing null");
    for (Entry& e : entries_) {
        if (e.type != type) continue;
        if (e.answerer == answerer) return;
        QM_ASSERT(false, "one answerer per interface: withdraw the current one before providing another");
        Log::Error("level context: a second answerer for " + Readable(type.name()) + " replaces the first");
        e.answerer = answerer;
        return;
    }
    entries_.push_back({type, answerer});
}

void LevelContext::WithdrawEntry(const std::type_info& type, void* answerer) {
    std::erase_if(entries_, [&](const Entry& e) { return e.type == type && e.answerer == answerer; });
}

void* LevelContext::FindEntry(const std::type_info& type) const {
    for (const Entry& e : entries_)
        if (e.type == type) return e.answerer;
    return nullptr;
}

void* LevelContext::RequireEntry(const std::type_info& type) const {
    if (void* found = FindEntry(type)) return found;
    static std::set<std::type_index> told;
    if (told.insert(type).second)
        Log::Error("level context: nothing answers " + Readable(type.name()) +
                   "; the component that implements it provides itself on waking (or use GetOrNull where it "
                   "may be absent)");
    QM_ASSERT(false, "a level context lookup found no answerer: provide it first, or ask with GetOrNull");
    return nullptr;
}

std::vector<std::string> LevelContext::ProvidedNames() const {
    std::vector<std::string> names;
    for (const Entry& e : entries_) names.push_back(Readable(e.type.name()));
    return names;
}

}  // namespace qm
