// A component's fields read from its entry in a scene or template file.
#include <cstdio>
#include <set>

#include "platform/core/Log.h"
#include "platform/io/SceneBuild.h"

namespace qm::scene_file {
namespace {

// Hands a component its fields from a JSON entry: as Reflect names each field, the overload for
// its type looks the key up, checks the value and assigns it. An absent key or a refused value
// generally leaves the field as it was. Errors are reported to the shared build context, not
// thrown, and references are only queued there as paths. Each key asked for is recorded, so that
// ReadComponentFields can warn about the rest once Reflect has run.
class JsonReader final : public Fields {
public:
    JsonReader(const json& obj, BuildContext& ctx, std::string where, SceneObject* tildeRoot)
        : obj_(obj), ctx_(ctx), where_(std::move(where)), tildeRoot_(tildeRoot) {}

    const std::set<std::string>& Used() const { return used_; }

    // Booleans count as 1 or 0. A number written as 2.0 is refused, because the JSON library keeps
    // it as a float even though its value is whole.
    void operator()(const char* n, int& v) override {
        if (const json* j = Get(n)) {
            if (j->is_number_integer()) {
                if (!WholeInt(*j, v)) Fail(n, "number out of range");
            } else if (j->is_boolean()) {
                v = j->get<bool>() ? 1 : 0;
            } else {
                Fail(n, "expected a whole number");
            }
        }
    }
    void operator()(const char* n, float& v) override {
        if (const json* j = Get(n)) {
            if (!j->is_number()) {
                Fail(n, "expected a number");
            } else if (const std::string why = NumberProblem(j->get<double>(), IsExtent(n)); !why.empty()) {
                Fail(n, why);
            } else {
                // Narrowed only after the double itself has passed the check, so a value such as
                // 1e300 is turned down before it can overflow a float.
                v = j->get<float>();
            }
        }
    }
    void operator()(const char* n, bool& v) override {
        if (const json* j = Get(n)) {
            if (j->is_boolean())
                v = j->get<bool>();
            else if (j->is_number_integer())
                v = j->get<int64_t>() != 0;
            else
                Fail(n, "expected true or false");
        }
    }
    void operator()(const char* n, std::string& v) override {
        if (const json* j = Get(n)) {
            if (j->is_string())
                v = j->get<std::string>();
            else if (j->is_null())
                v.clear();
            else
                Fail(n, "expected a string");
        }
    }
    void operator()(const char* n, Vector2& v) override {
        // Filled in a local array first, so a list that fails halfway leaves v untouched.
        float a[2];
        if (Numbers(n, a, 2, 2)) v = {a[0], a[1]};
    }
    void operator()(const char* n, Vector3& v) override {
        float a[3];
        if (Numbers(n, a, 3, 3)) v = {a[0], a[1], a[2]};
    }
    void operator()(const char* n, Quaternion& v) override {
        float a[4];
        // Three numbers are read as Euler angles, four as x, y, z, w of a quaternion. The fourth
        // is normalized here, so the file need not hold an exact unit length.
        int c = Numbers(n, a, 3, 4);
        if (c == 3) v = Quaternion::Euler(a[0], a[1], a[2]);
        if (c == 4) v = Quaternion(a[0], a[1], a[2], a[3]).Normalized();
    }
    void operator()(const char* n, Color& v) override {
        // Only looks at the value's type; the string branch and Numbers each do their own Get,
        // which records the key as used.
        const json* j = Peek(n);
        if (j && j->is_string()) {
            Get(n);
            std::string s = j->get<std::string>();
            unsigned r = 0, g = 0, b = 0, a = 255;
            // Each pair of hex digits fills one channel. "#FF8000" parses three pairs, giving 255,
            // 128, 0, and alpha keeps its preset 255, so the colour becomes about (1, 0.5, 0, 1).
            int parsed = (s.size() == 7 || s.size() == 9) && s[0] == '#'
                             ? std::sscanf(s.c_str() + 1, "%2x%2x%2x%2x", &r, &g, &b, &a)
                             : 0;
            if (parsed < 3)
                Fail(n, "expected a colour like \"#RRGGBB\" or [r, g, b, a]");
            else
                v = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
            return;
        }
        float c[4] = {0, 0, 0, 1};
        int k = Numbers(n, c, 3, 4);
        if (k) v = {c[0], c[1], c[2], k == 4 ? c[3] : 1.0f};
    }
    void Enum(const char* n, int& v, const EnumInfo* info) override {
        const json* j = Get(n);
        if (!j) return;
        // A number is taken without looking it up among the enum's names; a name needs the info
        // table and fails without one.
        if (j->is_number_integer()) {
            if (!WholeInt(*j, v)) Fail(n, "number out of range");
        } else if (j->is_string()) {
            if (!info || !info->ValueOf(j->get<std::string>(), v))
                Fail(n, "unknown value \"" + j->get<std::string>() + "\"");
        } else {
            Fail(n, "expected a value name or number");
        }
    }
    void Reference(const char* n, RefBase& ref, RefPicker pick) override {
        const json* j = Get(n);
        if (!j) return;
        if (j->is_null() || (j->is_string() && j->get<std::string>().empty())) {
            ref.Reset();
        } else if (j->is_string()) {
            // The address of the field itself is queued, so the field must stay where it is until
            // the path has been resolved.
            ctx_.refs.push_back(
                {&ref, pick, j->get<std::string>(), tildeRoot_, where_ + ": field '" + n + "'"});
        } else {
            Fail(n, "expected an object path");
        }
    }
    void List(const char* n, ListAccess& list) override {
        const json* j = Get(n);
        if (!j) return;
        if (!j->is_array()) {
            Fail(n, "expected a list");
            return;
        }
        // element_ remembers one level only: an inner list would overwrite it and leave it null
        // for the rest of the outer element.
        if (element_) {
            Fail(n, "lists inside lists are not supported");
            return;
        }
        // Sized once, before any element is visited, because references inside elements queue
        // their addresses and a later resize could move them.
        list.Resize(j->size());
        for (size_t i = 0; i < j->size() && !ctx_.Failed(); ++i) {
            element_ = &(*j)[i];
            list.VisitElement(*this, i);
        }
        // Back to null, so that later lookups go to the entry again.
        element_ = nullptr;
    }

private:
    // Inside a list, an empty name means the current element; every other name is a key of the
    // entry.
    const json* Peek(const char* n) const {
        if (element_ && *n == 0) return element_;
        auto it = obj_.find(n);
        return it == obj_.end() ? nullptr : &*it;
    }
    const json* Get(const char* n) {
        const json* j = Peek(n);
        // List elements have no key of their own to record; the list's key was recorded when List
        // fetched it.
        if (j && !(element_ && *n == 0)) used_.insert(n);
        return j;
    }
    void Fail(const char* n, const std::string& what) {
        ctx_.Fail(where_, std::string("field '") + (*n ? n : "[]") + "': " + what);
    }
    // False, with the reason, when one number of a field may not stand.
    bool Checked(const char* n, const json& x) {
        const std::string why = NumberProblem(x.get<double>(), IsExtent(n));
        if (!why.empty()) Fail(n, why);
        return why.empty();
    }
    // Returns how many numbers were read, or 0 when the field is absent or has been refused, so
    // callers assign only on a nonzero result. The array's size is checked before the loop, which
    // keeps writes within the maxCount floats of out.
    int Numbers(const char* n, float* out, int minCount, int maxCount) {
        const json* j = Get(n);
        if (!j) return 0;
        if (j->is_object()) {
            const char* keys[] = {"x", "y", "z", "w"};
            const char* ckeys[] = {"r", "g", "b", "a"};
            int k = 0;
            // Stops at the first gap: with a minimum of 3, {"x": 1, "z": 3} counts only 1 and is
            // refused, while x, y and z without w count 3.
            for (; k < maxCount; ++k) {
                auto it = j->find(keys[k]);
                if (it == j->end()) it = j->find(ckeys[k]);
                if (it == j->end() || !it->is_number()) break;
                // Checked has already reported the reason, so this returns at once instead of
                // reaching the general message below.
                if (!Checked(n, *it)) return 0;
                out[k] = it->get<float>();
            }
            if (k >= minCount) return k;
        } else if (j->is_array() && static_cast<int>(j->size()) >= minCount &&
                   static_cast<int>(j->size()) <= maxCount) {
            int k = 0;
            for (auto& x : *j) {
                if (!x.is_number()) break;
                if (!Checked(n, x)) return 0;
                out[k++] = x.get<float>();
            }
            // A non-number ends the loop early: [1, "a", 3] gives k = 1 against a size of 3 and
            // falls through to the error.
            if (k == static_cast<int>(j->size())) return k;
        }
        Fail(n, "expected " + std::to_string(minCount) +
                    (minCount == maxCount ? "" : " or " + std::to_string(maxCount)) + " numbers");
        return 0;
    }

    const json& obj_;
    BuildContext& ctx_;
    std::string where_;
    SceneObject* tildeRoot_;
    const json* element_ = nullptr;
    std::set<std::string> used_;
};

}  // namespace

void ReadComponentFields(const json& entry, Component& component, BuildContext& ctx, const std::string& where,
                         SceneObject* tildeRoot) {
    JsonReader reader(entry, ctx, where, tildeRoot);
    component.Reflect(reader);
    // Must follow Reflect, which fills the used set. "type" and "enabled" are entry keys, not
    // reflected fields. A misspelt key only warns; the build goes on.
    for (auto& [k, val] : entry.items())
        if (k != "type" && k != "enabled" && !reader.Used().count(k))
            Log::Warn(ctx.file + ": " + where + ": unknown field '" + k + "' ignored");
}

}  // namespace qm::scene_file
