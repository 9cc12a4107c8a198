#pragma once
// The level's answerers: a lower module that must call a higher one declares a small
// interface low, the higher module implements it and provides itself here, and the lower
// one asks for it. One context per engine, so a test's fresh engine starts with an empty
// one and nothing leaks between tests. Providers withdraw themselves when they go (their
// OnDestroy); what is left goes with the engine.
//
//   engine.Context().Provide<PlayerBody>(*this);          // in Awake
//   engine.Context().Withdraw<PlayerBody>(*this);         // in OnDestroy
//   if (auto* body = engine.Context().GetOrNull<PlayerBody>()) ...   // quiet: may be absent
//   engine.Context().Get<PlayerBody>().DisableControl();  // loud: absence is a set-up mistake
//
// One answerer per interface at a time: a second provider is a mistake (two players), and
// withdrawing someone else's entry does nothing.
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace qm {

class LevelContext {
public:
    template <class T>
    void Provide(T& answerer) {
        ProvideEntry(typeid(T), static_cast<void*>(&answerer));
    }
    template <class T>
    void Withdraw(T& answerer) {
        WithdrawEntry(typeid(T), static_cast<void*>(&answerer));
    }
    template <class T>
    T* GetOrNull() const {
        return static_cast<T*>(FindEntry(typeid(T)));
    }
    // Logs what to provide (once per interface) and stops debug builds when absent; release
    // builds get null back and the caller's guard goes on.
    template <class T>
    T* Get() const {
        return static_cast<T*>(RequireEntry(typeid(T)));
    }

    // Interfaces with an answerer now, by their type names (the F3 overlay, tests).
    std::vector<std::string> ProvidedNames() const;
    // Drops every entry (a test's teardown of a context it filled by hand).
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        std::type_index type;
        void* answerer;
    };
    void ProvideEntry(const std::type_info& type, void* answerer);
    void WithdrawEntry(const std::type_info& type, void* answerer);
    void* FindEntry(const std::type_info& type) const;
    void* RequireEntry(const std::type_info& type) const;

    std::vector<Entry> entries_;  // a handful: a linear walk beats hashing
};

}  // namespace qm
