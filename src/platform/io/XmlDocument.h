#pragma once
// A small read-only XML tree, so game code never touches the parser library.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qm {

class XmlDocument {
public:
    struct Element {
        std::string name;
        std::vector<std::pair<std::string, std::string>> attributes;
        // All character data inside the element, its children's included, whitespace kept.
        std::string text;
        std::vector<Element> children;

        // Null when the element has no such attribute.
        const std::string* Attribute(std::string_view attributeName) const;
    };

    // The root element of `xml`; nullopt with a readable reason in `error` when it is not
    // well-formed or has no element at all.
    static std::optional<Element> Parse(std::string_view xml, std::string* error = nullptr);
};

}  // namespace qm
