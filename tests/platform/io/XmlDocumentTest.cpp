#include <gtest/gtest.h>

#include "platform/io/XmlDocument.h"

namespace qm {
namespace {

TEST(XmlDocument, ReadsElementsAttributesAndText) {
    auto root = XmlDocument::Parse(R"(<?xml version="1.0" encoding="utf-8"?>
<Language ID="7" LANG="Deutsch">
  <!-- a comment is not an entry -->
  <Text key="A">Tür &amp; Tor</Text>
  <Text key="B"> </Text>
  <Text key="C"><![CDATA[<b>]]> und <i>mehr</i></Text>
  <Empty/>
</Language>)");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name, "Language");
    ASSERT_NE(root->Attribute("LANG"), nullptr);
    EXPECT_EQ(*root->Attribute("LANG"), "Deutsch");
    EXPECT_EQ(root->Attribute("lang"), nullptr);
    ASSERT_EQ(root->children.size(), 4u);
    EXPECT_EQ(root->children[0].text, "Tür & Tor");
    EXPECT_EQ(root->children[1].text, " ");
    EXPECT_EQ(root->children[2].text, "<b> und mehr");
    EXPECT_EQ(root->children[3].name, "Empty");
    EXPECT_EQ(root->children[3].text, "");
}

TEST(XmlDocument, RejectsWhatIsNotADocument) {
    for (const char* bad : {"", "   ", "<a><b></a>", "<a>", "text only", "<a x=1/>"}) {
        std::string error;
        EXPECT_FALSE(XmlDocument::Parse(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

}  // namespace
}  // namespace qm
