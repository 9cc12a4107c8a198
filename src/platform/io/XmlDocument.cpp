#include "platform/io/XmlDocument.h"

#include <pugixml.hpp>

namespace qm {
namespace {

void AppendText(const pugi::xml_node& node, std::string& out) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            out += child.value();
        else if (child.type() == pugi::node_element)
            AppendText(child, out);
    }
}

XmlDocument::Element Convert(const pugi::xml_node& node) {
    XmlDocument::Element e;
    e.name = node.name();
    for (pugi::xml_attribute a : node.attributes()) e.attributes.emplace_back(a.name(), a.value());
    AppendText(node, e.text);
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element) e.children.push_back(Convert(child));
    return e;
}

}  // namespace

const std::string* XmlDocument::Element::Attribute(std::string_view attributeName) const {
    for (const auto& [n, v] : attributes)
        if (n == attributeName) return &v;
    return nullptr;
}

std::optional<XmlDocument::Element> XmlDocument::Parse(std::string_view xml, std::string* error) {
    pugi::xml_document doc;
    // A value made only of spaces (" ") is still a value.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size(), options, pugi::encoding_utf8);
    if (!result) {
        if (error) *error = std::string(result.description()) + " at offset " + std::to_string(result.offset);
        return std::nullopt;
    }
    pugi::xml_node root = doc.document_element();
    if (!root) {
        if (error) *error = "no root element";
        return std::nullopt;
    }
    return Convert(root);
}

}  // namespace qm
