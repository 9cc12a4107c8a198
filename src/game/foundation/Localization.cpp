#include "game/foundation/Localization.h"

#include <charconv>
#include <unordered_set>

#include "game/foundation/MyConstants.h"
#include "game/foundation/SceneSingleton.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "platform/io/XmlDocument.h"
#include "platform/storage/PlayerPrefs.h"

namespace qm {

REGISTER_COMPONENT(Localization);

Ref<Localization> Localization::instance;

namespace {

constexpr const char* kLocalizationPref = "LOCALIZATION_PREF";

std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

void Localization::Reflect(Fields& f) {
    f("languageFiles", languageFiles);
}

void Localization::Awake() {
    if (!SceneSingleton::Claim(instance, *this, SecondCopy::RemovesItsObject)) return;
    gameObject()->GetEngine().DontDestroyOnLoad(gameObject());
    LoadLanguageFiles();
    MyConstants::InitQuests();
}

void Localization::OnDestroy() {
    SceneSingleton::Release(instance, *this);
}

void Localization::LoadLanguageFiles() {
    languages.clear();
    for (const std::string& file : languageFiles) {
        std::optional<std::string> xml = Resources::LoadText(file);
        if (!xml) {
            Log::Error("Localization: language file '" + file + "' not found under " +
                       Resources::AssetsRoot() + "/resources");
            continue;
        }
        std::optional<Lang> lang = ParseLanguage(*xml, file);
        if (!lang) continue;
        for (const Lang& other : languages)
            if (other.languageID == lang->languageID)
                Log::Warn("Localization: '" + file + "' repeats language ID " +
                          std::to_string(lang->languageID) + "; the earlier table answers first");
        languages.push_back(std::move(*lang));
    }
    ReportMissingKeys();
}

void Localization::ReportMissingKeys() const {
    for (const Lang& table : languages) {
        for (const Lang& other : languages) {
            if (&table == &other) continue;
            std::vector<std::string> missing = MissingKeys(table, other);
            if (missing.empty()) continue;
            std::string list;
            for (const std::string& k : missing) list += (list.empty() ? "" : ", ") + k;
            Log::Warn("Localization: table '" + table.languageString + "' lacks keys that '" +
                      other.languageString + "' has: " + list);
        }
    }
}

std::optional<Lang> Localization::ParseLanguage(std::string_view xml, std::string_view source) {
    const std::string where = "Localization: language file '" + std::string(source) + "'";
    std::string error;
    XmlDocument::Failure failure = XmlDocument::Failure::NotWellFormed;
    std::optional<XmlDocument::Element> root = XmlDocument::Parse(xml, &error, &failure);
    if (!root) {
        if (failure == XmlDocument::Failure::OverLimit)
            Log::Error(where + " is refused, it is not a table we can hold: " + error);
        else
            Log::Error(where + " is not well-formed XML: " + error);
        return std::nullopt;
    }
    if (root->name != "Language") {
        Log::Error(where + " has root <" + root->name + ">, expected <Language>");
        return std::nullopt;
    }
    const std::string* id = root->Attribute("ID");
    if (!id) {
        Log::Error(where + " has no \"ID\" attribute on <Language>");
        return std::nullopt;
    }
    Lang lang;
    std::string_view idText = TrimSpaces(*id);
    auto [end, ec] = std::from_chars(idText.data(), idText.data() + idText.size(), lang.languageID);
    if (ec != std::errc() || end != idText.data() + idText.size() || idText.empty()) {
        Log::Error(where + " has ID \"" + *id + "\", which is not a whole number");
        return std::nullopt;
    }
    if (const std::string* name = root->Attribute("LANG"))
        lang.languageString = *name;
    else
        Log::Warn(where + " has no \"LANG\" attribute; its texts are used all the same");

    std::unordered_set<std::string> seen;
    for (const XmlDocument::Element& entry : root->children) {
        const std::string* key = entry.Attribute("key");
        if (!key) {
            Log::Warn(where + ": an entry <" + entry.name + "> has no \"key\" attribute and is skipped");
            continue;
        }
        if (!seen.insert(*key).second)
            Log::Warn(where + ": key \"" + *key + "\" appears again; the first one is used");
        lang.textKeyValueList.push_back({*key, entry.text});
    }
    return lang;
}

std::vector<std::string> Localization::MissingKeys(const Lang& table, const Lang& other) {
    std::unordered_set<std::string_view> have;
    for (const TextKeyValue& e : table.textKeyValueList) have.insert(e.key);
    std::vector<std::string> missing;
    std::unordered_set<std::string_view> listed;
    for (const TextKeyValue& e : other.textKeyValueList)
        if (!have.contains(e.key) && listed.insert(e.key).second) missing.push_back(e.key);
    return missing;
}

std::string Localization::GetText(std::string_view key) {
    for (const Lang& lang : languages) {
        if (lang.languageID != currentLanguageID) continue;
        for (const TextKeyValue& e : lang.textKeyValueList)
            if (e.key == key) return e.value;
    }
    if (reportedMissing_.emplace(currentLanguageID, std::string(key)).second)
        Log::Warn("Localization: no text for key \"" + std::string(key) + "\" in language " +
                  std::to_string(currentLanguageID));
    return kUndefined;
}

std::string Localization::KeyOfText(std::string_view text) const {
    for (const Lang& lang : languages) {
        if (lang.languageID != currentLanguageID) continue;
        for (const TextKeyValue& e : lang.textKeyValueList)
            if (e.value == text) return e.key;
    }
    return {};
}

void Localization::SetLanguage(int32_t langIndex) {
    currentLanguageID = langIndex;
    PlayerPrefs::SetInt(kLocalizationPref, langIndex);
    MyConstants::UpdateQuestLocalization();
    OnLanguageChange.Raise();
}

std::string Localization::Get(std::string_view key) {
    if (!instance) return kUndefined;
    return instance->GetText(key);
}

}  // namespace qm
